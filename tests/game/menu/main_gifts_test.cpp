// The gifts that other screens hand to the main screen: technique uses spread over the team, and a season's player.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/ui/inspection.h"
#include "game/frame/language.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/records/local_data.h"
#include "game/shop/shop_menu.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::Contains;

// Calls the main screen's gift methods directly, as another screen would, and checks the request
// recorded on the wire, the message box that follows and the team afterwards. Both tests make the
// server's side fail, one by taking the network down and one by rewriting the reply. In both, the
// team must come out without the gift.
class MainGifts : public testing::Test {
protected:
    void start() {
        harness::given(session, Json::object({{"wins", 6}, {"coin", 1000}}));
        session.wait(1);
    }
    // Gives the newest call of the function, or null if there was none, so callers assert on the
    // pointer before they read the body.
    const harness::Wire::Call* lastCall(std::string_view function) {
        for (auto call = session.wire().calls.rbegin(); call != session.wire().calls.rend(); ++call) {
            if (call->function == function) return &*call;
        }
        return nullptr;
    }

    harness::Session session;
};

TEST_F(MainGifts, TechniqueUsesAloneAreAskedWithAnEmptyCardListAndAFailureChangesNothing) {
    start();
    // The whole team is compared as one JSON text, so a change to any field that it writes out
    // would show.
    const std::string before = user().MyTeam.tojson().dump();
    session.wire().state = harness::NetState::down;
    home().Applay_DirectCardAction_Gift(3, 0);
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    // The request is recorded even while the network is down, so its body can still be checked.
    const auto* asked = lastCall("stepAchievementGift");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->body["coin"].asInt(), 0);
    EXPECT_EQ(asked->body["Type"].asString(), "ads");
    // The card list must be sent as an empty array; the size alone would not tell that from
    // another kind of value.
    EXPECT_TRUE(asked->body["card"].isArray());
    EXPECT_EQ(asked->body["card"].size(), 0u);
    EXPECT_FALSE(asked->body["actions"].empty());
    EXPECT_EQ(user().MyTeam.tojson().dump(), before);
}

TEST_F(MainGifts, ASeasonPlayerThatTheGemsDoNotCoverAsksToBuyGemsWhateverTheStatus) {
    start();
    const PlayerPtr prize = cardTable().FindPlayer("FRA4");
    for (const int status : {200, 409}) {
        // Only AddPlayer's reply is rewritten. The body "gemneed" is the same for 200 and 409, so
        // the box must depend on it and not on the status. The status is captured by value because
        // the handler is stored in the wire and runs later.
        session.wire().tamper = [status](const harness::Wire::Call& call, int& code, std::string& content) {
            if (call.function != "AddPlayer") return;
            code = status;
            content = "gemneed";
        };
        home().AddSeasionBuyPlayer(*prize);
        session.until("MessageBox");
        session.wait(0.4f);
        const auto* asked = lastCall("AddPlayer");
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->body["cost"].asInt(), 0);
        ASSERT_EQ(asked->body["listplayer"].size(), 1u);
        EXPECT_EQ(asked->body["listplayer"][0]["id"].asString(), prize->id);
        EXPECT_THAT(session.textsOf("MessageBox"), Contains("یاقوت شما کم است\n" + localized("BuyingMonitization")))
            << status;
        // Looks for a close button inside the message box only, so those of other windows don't
        // count.
        EXPECT_FALSE(std::ranges::any_of(visibleWidgets(), [](const WidgetInfo& widget) {
            return widget.path.find("MessageBox/") != std::string::npos && widget.path.ends_with("/close");
        })) << status;
        EXPECT_EQ(std::ranges::count(user().MyTeam.playerIds(), prize->id), 0) << status;
        // The yes button has one of two names, depending on whether the box shows its buttons
        // mirrored. A yes must lead to the shop.
        session.tap(session.find("btnYes") ? "btnYes" : "btnReverce_Yes");
        session.wait(1);
        EXPECT_TRUE(Connector::ins->shopMenu->node().isActiveInTree()) << status;
        // Leaves the shop, so that the second status also starts from the home view.
        home().GoMain();
        session.wait(0.5f);
    }
}

}  // namespace
}  // namespace pertasa
