/*
 * Lets the user name the team, either as a forced onboarding step or later as a rename. Init sets
 * the mode, Click checks the text and sends it to the server, and rename stores the accepted name,
 * refreshes what shows it and closes the window.
 */
#include "game/progress/team_name.h"

#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/text_input.h"
#include "game/frame/message_box.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/menu/train_msg.h"
#include "game/progress/profile_window.h"
#include "game/records/ab_tests.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(SetTeamName);

namespace {

// Both bounds are allowed. The message in objectionTo spells out the same numbers and must change
// with them.
constexpr int kShortestName = 3, kLongestName = 15;

/// Empty for a name that will do.
std::string_view objectionTo(const std::string& name) {
    if (name.empty()) return "یک نام وارد کنید";
    // Counted in UTF-16 units, so a Persian letter counts as one and most emoji as two or more.
    const int length = utf16Length(name);
    if (length < kShortestName || length > kLongestName) return "طول نام وارد شده باید بین 3 تا 15 کاراکتر باشد";
    return name == user().MyTeam.teamname ? "یک  نام جدید وارد کنید" : "";
}

}  // namespace

void SetTeamName::bind(Binder& b) {
    b.field("MyName", MyName);
    b.field("close", close_);
    b.action("Click", &SetTeamName::Click);
    b.action("Close", [this] {
        // This blocks the button during onboarding; rename calls Close directly and still gets
        // through.
        if (!forfirst) Close();
    });
}

void SetTeamName::Init(bool ForFirst) {
    forfirst = ForFirst;
    if (forfirst) {
        ABTestHndlr::ins->SendAllTest_OnboardingEvent("41-EnterName_Show");
    } else {
        MyName->setText(user().MyTeam.teamname);
    }
    setActive(true);
    close_->setActive(!forfirst);
}

void SetTeamName::Click() {
    const std::string name = MyName->text();
    if (const std::string_view objection = objectionTo(name); !objection.empty()) {
        return showMessage("", objection, MsgBoxType::info, nullptr, false);
    }
    requestWithOverlay("SetTeamNameSlogan", Json::object({{"teamname", name}}), *this,
                       [this, name](const Reply& reply) {
                           // On failure the window stays open with its text, so the user can try
                           // again.
                           if (reply.ok()) rename(name);
                       });
}

void SetTeamName::rename(const std::string& name) {
    user().MyTeam.teamname = name;
    home().showCrest();
    // During onboarding no profile window is looked up; later there may be none, hence the check.
    const Ref<Node> window = forfirst ? Ref<Node>() : ObjectPooling::ins->lastOpened("Profile");
    if (window) window->get<Profile>()->information->Init();
    Close();
}

void SetTeamName::Close() {
    if (forfirst) {
        ABTestHndlr::ins->SendAllTest_OnboardingEvent("42-EnterName_Close");
        // Onboarding continues from here, so closing without this call would leave the lesson
        // waiting.
        Connector::ins->trainMsg->SetNamePart2();
    }
    destroyNode();
}

}  // namespace pertasa
