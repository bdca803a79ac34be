// The classic ladder's window: its gifts, boxes, closing and the one rematch, against the real server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/core/key_value_store.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/tournaments/classic_tournament.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using namespace tournaments;

// Works on bare ladders, with no session, through all 13 steps for both types.
TEST(ClassicWindow, GivesTechniqueUsesAtItsThreeGiftStepsByType) {
    // Uses by step for type 1 and type 2; every other step gives none.
    const std::map<int, std::pair<int, int>> gifts = {{3, {5, 8}}, {6, {8, 12}}, {10, {12, 15}}};
    for (const int type : {1, 2}) {
        for (int step = 1; step <= 13; ++step) {
            ClassicTrnment ladder;
            ladder.read(Json::parse(fmt::format(R"({{"Step": {}, "Loss": 0}})", step)));
            ladder.Type = type;
            const auto gift = gifts.find(step);
            // Step 6 gives 8 uses for type 1 and 12 for type 2, while step 7 is not in the table
            // and gives 0.
            const int uses = gift == gifts.end() ? 0 : type == 1 ? gift->second.first : gift->second.second;
            EXPECT_EQ(ladder.giftAt(step), uses) << type << " " << step;
            EXPECT_EQ(ladder.ThisStepHasGift(), uses > 0) << type << " " << step;
            // Marks this very step as taken. The gift must then no longer be offered, whether the
            // step had one or not.
            ladder.TakedGift = {step};
            EXPECT_FALSE(ladder.ThisStepHasGift()) << type << " " << step;
        }
    }
}

// Starts from a ladder stored in the profile and opens its window through the button that
// continues it.
class ClassicLadderWindow : public testing::Test {
protected:
    // The stored ladder needs both its step and its losses, or it does not count as running and
    // the button tapped here does not appear. Each call gives the account anew, so coins, gems and
    // gifts start afresh.
    void open(int type, std::string_view ladder) {
        Json wanted = Json::parse(R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500})");
        Json profile = Json::object();
        profile.set(fmt::format("ClassicTrnmentType{}", type), Json::parse(ladder));
        wanted.set("profile", profile);
        harness::given(session, wanted);
        session.wait(1);
        if (session.find("PromoteBanner/box/close")) session.tap("PromoteBanner/box/close");
        tap("Down_Menu/Tournoment");
        tap(fmt::format("Tour{}/Continu", type));
        session.wait(1);
    }
    void tap(std::string_view target) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    }
    Json sent(std::string_view function) { return session.wire().lastBody(function); }
    // Returns the hub's live ladder and not a copy, so calling it after a wait shows the newest
    // state. A type other than 1 means the second card.
    ClassicTrnment& ladder(int type) { return (type == 1 ? hub().Tour1 : hub().Tour2)->MyTor; }

    harness::Session session;
};

TEST_F(ClassicLadderWindow, TheGiftStepsBadgesShowTheirUsesAndTheButtonTakesTheGiftBeforeAMatch) {
    struct Row {
        int type, step, uses;
        std::vector<std::string> badges;
    };
    for (const Row& row : {Row{2, 10, 15, {"8", "12", "15"}}, Row{1, 3, 5, {"5", "8", "12"}}}) {
        SCOPED_TRACE(row.type);
        open(row.type, fmt::format(R"({{"Step": {}, "Loss": 0, "TakedGift": []}})", row.step));
        // Each badge's number stands beside the marks' own numbers 1 to 12 and the two win counts.
        const auto texts = session.textsOf("Classic");
        for (const std::string& badge : row.badges) {
            const int value = std::stoi(badge);
            // Works out how often the number is there anyway. At step 10 the badge "8" is also a
            // mark's number, so it must be found twice, while "15" is above 12 and is found once.
            // A badge equal to the wins so far, one less than the step, would be found twice more.
            const int others = (value <= 12 ? 1 : 0) + (value == row.step - 1 ? 2 : 0);
            EXPECT_EQ(std::ranges::count(texts, badge), others + 1) << badge;
        }
        EXPECT_THAT(session.textsOf("Play"), testing::ElementsAre("دریافت جازه"));
        // Taken before the tap, so the growth afterwards is the gift alone.
        const int uses = user().MyTeam.SkilCount();
        session.wire().calls.clear();
        tap("Play");
        session.wait(2);
        const Json body = sent("stepAchievementGift");
        EXPECT_EQ(body["coin"].asInt(), 0);
        EXPECT_EQ(body["card"].dump(), "[]");
        EXPECT_EQ(body["Type"].asString(), fmt::format("Classic{}", row.type));
        EXPECT_EQ(body["num"].asInt(), row.step);
        int total = 0;
        for (const Json& action : body["actions"]) {
            EXPECT_TRUE(action.has("id") && action.has("type")) << action.dump();
            // The uses may be spread over several techniques, so only their sum is fixed: 15 for
            // the first row and 5 for the second.
            total += action["count"].asInt();
        }
        EXPECT_EQ(total, row.uses);
        EXPECT_EQ(user().MyTeam.SkilCount(), uses + row.uses);
        EXPECT_THAT(ladder(row.type).TakedGift, testing::ElementsAre(row.step));
        EXPECT_THAT(session.textsOf("Play"), testing::ElementsAre("رقابت"));
        // The same button starts a match once the gift is taken, so this makes sure that the one
        // tap took the gift and did not look for an opponent as well.
        EXPECT_EQ(std::ranges::count(session.wire().calls, "GetRandomeTeamData", &harness::Wire::Call::function), 0);
        harness::agree(session);
    }
}

TEST_F(ClassicLadderWindow, ClosingPaysWhatWasCollectedAndEndsTheLadder) {
    // The ladder, and how many of the coin list's entries it has collected.
    for (const auto& [ladder, entries] : {std::pair(R"({"Step": 1, "Loss": 3})", 1),
                                          {R"({"Step": 13, "Loss": 0})", 13},
                                          {R"({"Step": 5, "Loss": 3})", 5}}) {
        SCOPED_TRACE(ladder);
        open(1, ladder);
        // Three losses or the last step end the play, so the window offers only the gift of
        // closing.
        EXPECT_FALSE(session.find("Play"));
        const int coins = user().coin;
        const auto list = config().FindConfig_intList("ClassicTour1_Coin");
        int collected = 0;
        // Adds the list from its start, one entry for each step reached: a ladder at step 5 gets
        // the first five. The second bound stops at the end of a list shorter than the 13 steps.
        for (int i = 0; i < entries && i < std::ssize(list); ++i) collected += list[i];
        session.wire().calls.clear();
        tap("GetGift");
        session.wait(2);
        // The request carries 0 coins, although the user is paid the collected sum, as the check
        // after the popups shows.
        EXPECT_EQ(sent("CloseTrnment").dump(), R"({"type":1,"coin":0})");
        // The loop's own variable hides the method of the same name, so it has to be called
        // through this.
        const ClassicTrnment& state = this->ladder(1);
        EXPECT_EQ(std::tuple(state.inTor, state.Step, state.Loss, state.TakedGift.size()), std::tuple(false, 0, 0, 0u));
        session.wait(8);
        // Which windows follow depends on what was won, so each button is tapped only if it is
        // there, with time for the next window to open.
        for (const char* button : {"OpenPackWin/close", "close", "ok"}) {
            if (session.find(button)) session.tap(button);
            session.wait(2);
        }
        EXPECT_EQ(user().coin, coins + collected);
        harness::agree(session);
    }
}

TEST_F(ClassicLadderWindow, TheThirdLossOffersOneRematchForEightSeconds) {
    open(1, R"({"Step": 4, "Loss": 2})");
    // The key remembers that the offer was made. Without it the next loss may bring the offer, and
    // once it is shown the key must read 1.
    store().erase("ReMatchOffer_1");
    // Ends a match of type 1 as lost, which takes the ladder from 2 losses to 3 without playing
    // it.
    Authorization::INS->endClassicTrnment(1, 0, {});
    session.until("ReSet");
    // The first three numbers are read a second apart, which leaves time to accept before the
    // count runs out.
    for (const char* count : {"8", "7", "6"}) {
        EXPECT_THAT(session.textsOf("ReSet"), testing::Contains(count));
        session.wait(1);
    }
    EXPECT_EQ(store().getInt("ReMatchOffer_1"), 1);
    session.wire().calls.clear();
    tap("MoreMatch");
    session.wait(8);
    EXPECT_EQ(sent("MoreMatchTrnment").dump(), R"({"type":1})");
    // The rematch takes back the third loss, so the ladder is at 2 again and play goes on.
    EXPECT_EQ(ladder(1).Loss, 2);
    EXPECT_TRUE(session.find("Play"));
    EXPECT_FALSE(session.find("ReSet"));

    // The same loss once more, but now the key is set: the losses stay at 3, and the window goes
    // straight to closing the ladder.
    Authorization::INS->endClassicTrnment(1, 0, {});
    session.wait(2);
    EXPECT_EQ(ladder(1).Loss, 3);
    EXPECT_FALSE(session.find("ReSet")) << "one offer a tournament";
    EXPECT_TRUE(session.find("GetGift"));
}

}  // namespace
}  // namespace pertasa
