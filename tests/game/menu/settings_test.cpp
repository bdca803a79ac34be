// The settings window of a guest: what it shows of the account, and how it answers the account's buttons.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/core/key_value_store.h"
#include "engine/ui/inspection.h"
#include "game/menu/menu_access.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::Contains;

// Looks through the paths of the visible widgets and needs both parts to match: a close button of
// another window lacks "MessageBox/", and an Okbtn in the box lacks the "/close" ending. With no
// box open the answer is false.
bool boxCanBeClosed() {
    return std::ranges::any_of(visibleWidgets(), [](const WidgetInfo& widget) {
        return widget.path.find("MessageBox/") != std::string::npos && widget.path.ends_with("/close");
    });
}

TEST(GuestSettings, ShowNoMailOfferRegisteringAndAnswerEachAccountButton) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}}));
    session.wait(1);
    ASSERT_TRUE(UlmoraBackEnd::Ins->CurrentUser.Guest);
    // The mail is the text "null", not an empty string, and it is set before the window opens so
    // that the window shows its "not specified" wording for it.
    UlmoraBackEnd::Ins->CurrentUser.Email = "null";
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    EXPECT_THAT(session.textsOf("Email"), Contains("مشخص نشده"));
    EXPECT_THAT(session.textsOf("UserID"), Contains(UlmoraBackEnd::Ins->CurrentUser.UserId));
    EXPECT_TRUE(session.find("SubmittBtn"));
    EXPECT_FALSE(session.find("ChangePassBtn"));

    // Each row: the button, the text of its box, which buttons the box offers, and whether it has a close button.
    const struct {
        std::string button, text;
        std::vector<std::string> answers;
        bool closes;
    } rows[] = {
        {"Edit", "باید ابتدا ثبت نام کنید", {"Okbtn"}, false},
        {"Account", "ابتدا ثبت نام کنید", {"Okbtn"}, true},
        {"LogOut", "آیا مایل به خرج از اکانت هستید؟", {"btnReverce_Yes", "btnReverce_No"}, true},
    };
    // Kept before the loop because the last row opens the log-out question; the comparison after
    // the loop shows that answering no left the same user in place.
    const std::string user = UlmoraBackEnd::Ins->CurrentUser.UserId;
    for (const auto& row : rows) {
        session.tap(row.button);
        session.until("MessageBox");
        session.wait(0.4f);
        EXPECT_THAT(session.textsOf("MessageBox"), Contains(row.text)) << row.button;
        for (const std::string& answer : row.answers) EXPECT_TRUE(session.find(answer)) << row.button << answer;
        EXPECT_EQ(boxCanBeClosed(), row.closes) << row.button;
        // The order of the answers matters here, since the last one is tapped: for LogOut that is
        // btnReverce_No, and with Yes last the row would log the guest out.
        session.tap(row.answers.back());
        session.wait(0.6f);
        // The box has to be gone before the next row, or that row's until("MessageBox") would be
        // met by the old box.
        EXPECT_FALSE(session.find("MessageBox")) << row.button;
    }
    EXPECT_EQ(UlmoraBackEnd::Ins->CurrentUser.UserId, user) << "no keeps the account";
    EXPECT_TRUE(session.find("Settings"));
}

TEST(GuestSettings, AYesToLoggingOutClearsTheDeviceAndReturnsToTheLogin) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}}));
    session.wait(1);
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    // Puts a known entry in the store, so its absence at the end shows that logging out removed
    // it.
    store().setFloat("sound_volume", 0.5f);
    session.tap("LogOut");
    session.until("MessageBox");
    session.wait(0.4f);
    session.tap("btnReverce_Yes");
    session.wait(3);
    // "null" is also the fallback, so this passes for a missing key as well as for a stored
    // "null".
    EXPECT_EQ(store().getString("CurrentUser", "null"), "null");
    EXPECT_FALSE(store().has("sound_volume"));
    EXPECT_TRUE(session.find("guest")) << "the login panel";
}

}  // namespace
}  // namespace pertasa
