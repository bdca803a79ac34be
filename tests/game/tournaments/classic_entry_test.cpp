// The classic ladder's entry card: what it reads from the profile and the configuration, and how a start is asked.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/shop/shop_menu.h"
#include "game/tournaments/classic_tournament.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using namespace tournaments;

// Reads stored text straight into a ladder, with no session or server.
TEST(ClassicEntry, ReadsARunningLadderOnlyWithBothItsStepAndItsLosses) {
    struct Row {
        const char* stored;
        bool running;
        int step, loss;
        std::vector<int> gifts;
    };
    // A running ladder's step is held between 1 and 13: a stored 0 reads as 1 and a stored 20 as
    // 13. With either number missing the ladder is not running, and the number that was stored is
    // dropped too, so a lone step of 5 reads as 0.
    const Row rows[] = {
        {R"({"Step": 0, "Loss": 0})", true, 1, 0, {}},
        {R"({"Step": 20, "Loss": 1})", true, 13, 1, {}},
        {R"({"Step": 13, "Loss": 3, "TakedGift": [3, 6, 10]})", true, 13, 3, {3, 6, 10}},
        {R"({"Step": 5, "Loss": 2, "TakedGift": [3]})", true, 5, 2, {3}},
        {R"({"Step": 5})", false, 0, 0, {}},
        {R"({"Loss": 1})", false, 0, 0, {}},
        {"{}", false, 0, 0, {}},
    };
    for (const Row& row : rows) {
        ClassicTrnment ladder;
        ladder.read(Json::parse(row.stored));
        EXPECT_EQ(std::tuple(ladder.inTor, ladder.Step, ladder.Loss, ladder.TakedGift),
                  std::tuple(row.running, row.step, row.loss, row.gifts))
            << row.stored;
    }
}

// Opens the tournament menu as a player would and reads the entry cards there. The session lasts
// for the whole test, so a test that loops gives its account anew and comes back to the menu
// through start.
class ClassicEntryCard : public testing::Test {
protected:
    // The profile is where a test puts a stored ladder; left empty, the user has none running.
    // Server settings must be made before this call, as the card is read once the menu is open.
    void start(int level, const Json& profile = Json::object()) {
        Json wanted = Json::parse(R"({"wins": 8, "coin": 2000, "gem": 500})");
        wanted.set("level", level);
        wanted.set("profile", profile);
        harness::given(session, wanted);
        session.wait(1);
        // The banner may or may not appear for the account, so it is closed only when found; left
        // open, it could stand in the way of the tap below.
        if (session.find("PromoteBanner/box/close")) session.tap("PromoteBanner/box/close");
        tap("Down_Menu/Tournoment");
        session.wait(1);
    }
    // Waits for the target to appear and then a second more, so that the tap does not land on
    // something still opening.
    void tap(std::string_view target) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    }
    // Counts the node itself and then everything below it. A mark that exists but is hidden,
    // itself or through a parent, adds nothing.
    static int marksShown(const Node& node) {
        int count = node.name() == "Tik" && node.isActiveInTree() ? 1 : 0;
        for (const Ref<Node>& child : node.children()) count += marksShown(*child);
        return count;
    }
    bool shows(std::string_view target) const { return session.find(target).has_value(); }

    harness::Session session;
};

TEST_F(ClassicEntryCard, ShowsItsPriceOrItsOpeningLevelAndTheWholeLaddersPrize) {
    // The configuration, the user's level, and what the first type's card shows.
    struct Row {
        int openLevel;  // 0: not configured
        int enterCost;  // 0: not configured
        int level;
        bool priced;
        std::string price, opening;
    };
    // The first two rows stand on either side of the opening level used when none is configured: 4
    // is enough and 3 is not. The last row has no price either, which the card reads as -1.
    const Row rows[] = {
        {0, 1500, 4, true, "1500", "سطح 4"},
        {0, 1500, 3, false, "1500", "سطح 4"},
        {6, 20, 6, true, "20", "سطح 6"},
        {6, 0, 5, false, "-1", "سطح 6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.openLevel << " " << row.enterCost << " " << row.level);
        // An empty value stands for a setting that is not there. It is sent each round, so a level
        // or price from the row before does not linger.
        session.server().configure("Classic_Openlevel", row.openLevel ? Json(row.openLevel) : Json());
        session.server().configure("ClassicTour1_EnterCost", row.enterCost ? Json(row.enterCost) : Json());
        // The card must show the sum over the whole ladder: 1000 + 2000 + 3000 + 500 is "6,500",
        // and the two card counts below give 1 + 2, so "3". A sum that stopped after two steps
        // would read "3,000", which is refused further down.
        session.server().configure("ClassicTour1_Coin", Json::parse("[1000, 2000, 3000, 500]"));
        session.server().configure("ClassicTour1_Card", Json::parse("[1, 2]"));
        session.server().configure("ClassicTour1_Professional_Card", Json::parse("[0, 0]"));
        start(row.level);
        const classicTournament& entry = *hub().Tour1;
        EXPECT_FALSE(entry.MyTor.inTor);
        EXPECT_EQ(entry.MyTor.Enter, row.enterCost ? row.enterCost : -1);
        EXPECT_EQ(shows("Tour1/EnterBtn"), row.priced);
        EXPECT_EQ(shows("Tour1/MinLevelBtn"), !row.priced);
        EXPECT_FALSE(shows("Tour1/Continu"));
        // The one row of buttons that is visible decides the text: the price when the level is
        // high enough, the opening level when it is not.
        EXPECT_THAT(session.textsOf(row.priced ? "Tour1/EnterBtn" : "Tour1/MinLevelBtn"),
                    testing::Contains(row.priced ? row.price : row.opening));
        // The whole ladder's coins and cards; no professional cards, whose sum is 0.
        const auto texts = session.textsOf("Tour1");
        EXPECT_EQ(std::ranges::count(texts, "6,500") + std::ranges::count(texts, "3"), 2);
        EXPECT_EQ(std::ranges::count(texts, "0") + std::ranges::count(texts, "3,000"), 0);
    }
}

TEST_F(ClassicEntryCard, ARunningLadderShowsOneMarkForEachLoss) {
    for (const int losses : {0, 1, 2, 3}) {
        SCOPED_TRACE(losses);
        Json profile = Json::object();
        // The doubled braces are fmt's way of writing single ones, so 2 losses give {"Step": 4,
        // "Loss": 2}.
        profile.set("ClassicTrnmentType1", Json::parse(fmt::format(R"({{"Step": 4, "Loss": {}}})", losses)));
        // Level 2 is below the default opening level of 4, so a new ladder would be locked and
        // only the running one can explain the button that continues it.
        start(2, profile);
        EXPECT_TRUE(shows("Tour1/Continu")) << "the opening level does not hide a running ladder";
        EXPECT_FALSE(shows("Tour1/EnterBtn"));
        EXPECT_FALSE(shows("Tour1/MinLevelBtn"));
        EXPECT_EQ(marksShown(hub().Tour1->node()), losses);
        EXPECT_FALSE(hub().Tour2->MyTor.inTor) << "no second type in the profile";
    }
}

TEST_F(ClassicEntryCard, AStartIsAskedThenPaidOrRefusedWithItsOwnBox) {
    const std::string shortText = "جم شما کم است\n" + localized("BuyingMonitization");
    const std::string failedText = "اتصال با سرور برقرار نشد\n از یاقوت شما کم نشده است ";
    // The server's answer (0: its own), the box that follows, and whether the ladder starts.
    struct Row {
        int status;
        const char* content;
        const std::string* box;
        bool started;
    };
    // The server is out of reach, then answers that gems are short, then answers for itself. A
    // null box marks the round in which the ladder must start.
    const Row rows[] = {{503, "", &failedText, false}, {200, "gemNeed", &shortText, false}, {0, "", nullptr, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        session.server().configure("ClassicTour1_EnterCost", 120);
        start(5);
        // Set beforehand, so the test can tell a start that clears the old rematch offer from a
        // refusal that must leave it alone.
        store().setInt("ReMatchOffer_1", 1);
        session.wire().calls.clear();
        // Changes the answer to this one call only. A status of 0 returns early and lets the
        // server's own answer through. The function refers to a row that belongs to this test, so
        // it is taken off again at the end of the round.
        session.wire().tamper = [&row](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function != "CreateClassicTrnment" || !row.status) return;
            status = row.status;
            content = row.content;
        };
        tap("Tour1/EnterBtn");
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(" آیا مایل به شروع تورنومنت هستید؟ "));
        tap("btnYes");
        session.wait(2);
        // Finds the first call by its function name. The list was emptied before the tap, so a
        // call found here belongs to this round.
        const auto call =
            std::ranges::find(session.wire().calls, "CreateClassicTrnment", &harness::Wire::Call::function);
        ASSERT_NE(call, session.wire().calls.end());
        EXPECT_EQ(call->body["type"].asInt(), 1);
        EXPECT_EQ(call->body["version"].asInt(), 2);
        // A reference to the card's own ladder, so the checks below see the state after the answer
        // and not a copy from before.
        const ClassicTrnment& ladder = hub().Tour1->MyTor;
        if (row.box) {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(*row.box));
            EXPECT_EQ(user().gem, 500);
            EXPECT_FALSE(ladder.inTor);
            EXPECT_TRUE(store().has("ReMatchOffer_1"));
            // The two refusals end in different boxes, one with a yes button and one with an OK
            // button, so whichever is there is tapped.
            session.tap(session.find("btnYes") ? "btnYes" : "Okbtn");
            session.wait(1);
            EXPECT_TRUE(Connector::ins->shopMenu->node().isActiveInTree()) << "either box leads to the shop";
        } else {
            session.wait(4);
            EXPECT_EQ(std::tuple(ladder.inTor, ladder.Step, ladder.Loss), std::tuple(true, 1, 0));
            // The price of 120 is taken from the 500 gems given at the start; in the refused
            // rounds all 500 must remain.
            EXPECT_EQ(user().gem, 380);
            EXPECT_FALSE(store().has("ReMatchOffer_1"));
            EXPECT_TRUE(hub().classicTorMatchWin);
        }
        session.wire().tamper = nullptr;
    }
}

}  // namespace
}  // namespace pertasa
