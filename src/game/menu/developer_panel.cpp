// The developers' buttons on the home view, which shows them only in test mode.

#include <cmath>

#include <fmt/format.h>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/rate_us.h"
#include "game/matchsetup/launcher.h"
#include "game/menu/menu_access.h"
#include "game/menu/train_msg.h"
#include "game/records/ab_tests.h"
#include "game/rewards/bag_system.h"
#include "game/shop/offer_system.h"

namespace pertasa {
namespace {

using namespace menus;

/// Buttons for trying things out.
class MenuDeveloperPanel : public Component {
public:
    void bind(Binder& b) override {
        b.field("DiffTxt", DiffTxt);
        b.field("DicPercent", DicPercent);
        b.action("SetHard", &MenuDeveloperPanel::SetHard);
        b.action("SetDicPercent", &MenuDeveloperPanel::SetDicPercent);
        b.action("Reset", &MenuDeveloperPanel::Reset);
        b.action("Event", &MenuDeveloperPanel::Event);
        b.action("SetTest", &MenuDeveloperPanel::SetTest);
        b.action("BussinessEvent", [] { analytics::businessEvent("USD", 100, "Gem", "Gem1", "Test"); });
        b.action("BussinessEvent1", [] { analytics::errorEvent(analytics::Severity::Error, "FailToLoad"); });
        b.action("Test1", [this] { timeCall("Test_Func"); });
        b.action("Test2", [this] { timeCall("Test_Func_2"); });
        b.action("Test3", [] { Authorization::INS->offerSystem->Ref(); });
        b.action("TestAction", &MenuDeveloperPanel::TestAction);
        b.action("OpenActionBag", [] { user().MyTeam.distributionActionAndApplay(7); });
    }

private:
    // Drawn at each showing, since the launcher's DicPercent can change while the panel is hidden.
    void onEnable() override { draw(); }

    void draw() {
        DiffTxt->setText(nameOf(optDiff));
        DicPercent->setText(fmt::format("{:.1f}", launcher().DicPercent));
    }

    void SetHard() {
        using enum MatchcDifficultyMode;
        // Noob stands at both ends so that the step after VeryHard wraps around without a special
        // case. The search finds the first Noob, so from there the next is VeryEasy. Every mode
        // that optDiff can hold must be in this list, because the code reads the entry after the
        // one found.
        constexpr std::array kLadder{Noob, VeryEasy, Easy, Normal, Hard, VeryHard, Noob};
        optDiff = *(std::ranges::find(kLadder, optDiff) + 1);
        draw();
    }

    void SetDicPercent() {
        // Only a tenth from 0.1 to 0.9 steps on; 1.0 and any other value start again at 0.1.
        const int tenths = roundToInt(launcher().DicPercent * 10);
        // A tenth held as a float may be slightly off after the multiplication, hence the
        // tolerance. 0.3 gives 3 tenths and moves on to 0.4, while 0.35 lies half a tenth away
        // from a whole number and goes back to 0.1.
        const bool onStep = std::abs(launcher().DicPercent * 10 - static_cast<float>(tenths)) < 1e-3f;
        launcher().DicPercent = static_cast<float>(onStep && tenths >= 1 && tenths < 10 ? tenths + 1 : 1) / 10;
        draw();
    }

    // The local resets are done before the request is sent and do not wait for its reply. The
    // profile is fetched again only in the reply, once the server has dealt with the account.
    void Reset() {
        Connector::ins->trainMsg->Rest();
        RateUs::Ins->likeSystem.Reset();
        store().setInt("sds", 1);
        requestWithOverlay("Reset_Account", Json::object({{"", ""}}), *this, [](const Reply& reply) {
            if (UlmoraBackEnd::Ins->DebugMode) logInfo("{}", reply.content);
            store().erase("UsedTecForFirstTry");
            Authorization::INS->get_user_profile(false);
        });
    }

    void timeCall(std::string_view function) {
        const Json body = Json::object({{"deviceSn", UlmoraBackEnd::Ins->DeviceSN}});
        // The start time is captured while the handler is being built, before the request goes
        // out, so the difference spans the whole round trip. A start of 12.00 and an end of 12.35
        // log 0.35.
        requestWithOverlay(function, body, *this, [start = world().realTime()](const Reply& reply) {
            const double end = world().realTime();
            if (!UlmoraBackEnd::Ins->DebugMode) return;
            logInfo("{} Start: {:.2f} End: {:.2f} Dirution: {:.2f}", reply.content, start, end, end - start);
        });
    }

    void Event() {
        Json data = Json::object({{"WinCount", wins()}});
        UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, data, "Match:Request");
        // The scores are added to the same object only now, so the first event carries WinCount
        // alone and this one carries all three values.
        UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, data.set("hscore", 8).set("ascore", 3),
                                              "Match:Result");
    }

    void TestAction() { bags().OpenDirectBag_WithGift(BagType::clock, {.rW_maxAction_UP = 3}, DirectBagType::none); }

    // Puts the running tests and their saved records into the same group, so that the two agree
    // when SaveTestNode is called.
    void SetTest(const std::string& a) {
        ABTestHndlr& tests = *ABTestHndlr::ins;
        for (Test& test : tests.AllRunTest) test.myTestGroup = a;
        for (ABTestSavedNode& saved : tests.AllTestSavedNode) saved.myTestGroup = a;
        tests.SaveTestNode();
    }

    Ref<Label> DiffTxt, DicPercent;
    MatchcDifficultyMode optDiff = MatchcDifficultyMode::Easy;
};

PERTASA_SCRIPT(MenuDeveloperPanel);

}  // namespace
}  // namespace pertasa
