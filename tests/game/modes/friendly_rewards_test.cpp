// The friendly lobby's rewards worked out from their rules: the onboarding events of the play button, the coin prize
// by level, and the clock bag of each early win.

#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/device/phone.h"
#include "game/frame/connector.h"
#include "game/matchsetup/launcher.h"
#include "game/menu/main_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

class FriendlyRewards : public MatchSetup {
protected:
    // Looked up through Connector::ins at each call instead of being kept, so after a
    // session.restart() the tests reach whatever lobby is current then.
    static FriendlyMode& lobby() { return *Connector::ins->mainMenu->friendlyMode; }
    static profile& user() { return Authorization::INS->user; }
    // Returns the names of all design events recorded so far, not just the new ones. Callers note
    // the size before an action and read only from that index on.
    static std::vector<std::string> designEvents() {
        std::vector<std::string> names;
        for (const Json& event : phone().recorded("design")) names.push_back(event["name"].asString());
        return names;
    }
    // Ends a match with the given score, runs the session until LastEndMatchAction leaves zero,
    // and returns a copy of the request body sent to "endmatch". A nonzero value is all it waits
    // for; a test that needs a certain outcome checks the value itself.
    Json report(int own, int other) {
        lobby().EndMatchAction(own, other, {});
        EXPECT_TRUE(session.runUntil([] { return lobby().LastEndMatchAction != 0; }, 40));
        const auto& calls = session.wire().calls;
        // Searched from the back because a test may report several matches in one session, and the
        // newest request is the one wanted.
        return std::ranges::find(calls.rbegin(), calls.rend(), "endmatch", &harness::Wire::Call::function)->body;
    }
};

TEST_F(FriendlyRewards, ThePlayButtonNamesEachOfTheFirstTenMatchesInItsEvent) {
    logIn();
    // Indexed by the wins before the match, so 3 wins gives "33-MatchBtn4_Click". The leading
    // numbers do not rise evenly, so they are written out instead of computed.
    const std::string_view events[] = {
        "4-MatchBtn1_Click",  "13-MatchBtn2_Click", "23-MatchBtn3_Click", "33-MatchBtn4_Click", "43-MatchBtn5_Click",
        "62-MatchBtn6_Click", "65-MatchBtn7_Click", "68-MatchBtn8_Click", "71-MatchBtn9_Click", "74-MatchBtn10_Click"};
    // Runs past the ten names on purpose: 10, 11 and 12 wins must send no MatchBtn event.
    for (int wins = 0; wins <= 12; ++wins) {
        SCOPED_TRACE(wins);
        user().userMetaData.WinMatchCount = wins;
        const std::size_t before = designEvents().size();
        lobby().PlayMatch();
        std::vector<std::string> sent;
        const std::vector<std::string> all = designEvents();
        for (std::size_t k = before; k < all.size(); ++k)
            if (all[k].find("MatchBtn") != std::string::npos) sent.push_back(all[k]);
        if (wins < 10) {
            // ElementsAre also fixes the count, so a second MatchBtn event from one press fails
            // the row.
            EXPECT_THAT(sent, testing::ElementsAre(testing::HasSubstr(std::string(events[wins]))));
        } else {
            EXPECT_THAT(sent, testing::IsEmpty());
        }
        // Whatever the request opened, the next row starts from a fresh start of the game.
        session.wait(1);
        session.restart();
        harness::waitForMenu(session);
    }
}

TEST_F(FriendlyRewards, AWinsCoinsComeFromTheListAtTheUsersLevel) {
    harness::stageMatch(session, {.wins = 8});
    // "BaceLayer_Prize_Coin" is picked at the level, clamped to the list's ends.
    config().Configs.set("BaceLayer_Prize_Coin",
                         Json::parse("[40, 50, 60, 75, 90, 110, 130, 150, 175, 200, 230, 260]"));
    const int level = UlmoraBackEnd::Ins->CurrentUser.level;
    // Level 1 takes the first entry, so level n takes entry n - 1 counted from zero: level 5 reads
    // index 4, which is 90. Level 0 is raised to the first entry, and 13 and 40 fall back to the
    // twelfth, 260.
    for (const auto& [at, coins] : {std::pair{0, 40}, {1, 40}, {2, 50}, {5, 90}, {12, 260}, {13, 260}, {40, 260}}) {
        SCOPED_TRACE(at);
        // Writes the level to the client's user and to the server's account record, so that both
        // sides hold the same level when the match is reported.
        const auto setLevel = [&](int to) {
            UlmoraBackEnd::Ins->CurrentUser.level = to;
            session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                         [&](backend::Account& account) { account.record.set("level", to); });
        };
        setLevel(at);
        const Json body = report(3, 1);
        EXPECT_EQ(body["winCoin"].asInt(), coins);
        EXPECT_EQ(lobby().LastEndMatchAction, 1);
        // The starting level goes back on both sides before the wait, so nothing that runs during
        // it sees the row's level. The body checked above is a copy and is not affected.
        setLevel(level);
        session.wait(3);
    }
}

TEST_F(FriendlyRewards, TheEarlyWinsGiveClockBagsOfTheirOwnLength) {
    // Wins are counted after the report's reply.
    for (const auto& [winsAfter, length] : {std::pair{4, -1}, {5, 3}, {6, 300}, {7, 10800}, {9, 10800}}) {
        SCOPED_TRACE(winsAfter);
        // Staged one win short, because the won 3:1 report adds the missing one: for the 5th win
        // the match starts at 4.
        harness::stageMatch(session, {.wins = winsAfter - 1});
        report(3, 1);
        // Stops the test if the win was not counted, since the bag expected below depends on this
        // number.
        ASSERT_EQ(user().userMetaData.WinMatchCount, winsAfter);
        // A copy, not a reference: the bag is added to the same list, and a reference would show
        // the grown size on both sides of the comparison.
        const std::vector<Bag_RW> before = Connector::ins->bag_Reward_System->AllMyReward;
        lobby().EndMatch_Part2();
        session.wait(2);
        const std::vector<Bag_RW>& after = Connector::ins->bag_Reward_System->AllMyReward;
        if (length < 0) {
            EXPECT_EQ(after.size(), before.size());
        } else {
            // An assertion rather than an expectation, so that back() is read only when exactly
            // one bag was added.
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back().Len, length);
        }
    }
}

TEST_F(FriendlyRewards, TheAfterMatchStepNamesTheResultAndOpensTheSeasonOnceAtItsWin) {
    struct Row {
        int winsBefore, own, other;
        bool won, season;
    };
    // The season window comes at the win that makes "Promot_Seasion" (4) past the three lessons: the 7th.
    for (const Row& r : {Row{6, 3, 1, true, true},
                         {7, 3, 1, true, false},
                         {5, 3, 1, true, false},
                         {6, 2, 2, false, false},
                         {6, 1, 3, false, false}}) {
        SCOPED_TRACE(testing::Message() << r.winsBefore << " " << r.own << ":" << r.other);
        harness::stageMatch(session, {.wins = r.winsBefore});
        report(r.own, r.other);
        const std::size_t before = designEvents().size();
        // Both marks are taken after the report and before EndMatch_Part2, so that only what the
        // after-match step sends is examined. An index is kept because it still holds when the
        // list of calls grows, while an iterator might not.
        const auto sentBefore = session.wire().calls.size();
        lobby().EndMatch_Part2();
        session.wait(2);
        const std::string mode(nameOf(RealtimeGameCtrl::ins->CurrentMatch_Difficulty.Mode));
        const std::vector<std::string> all = designEvents();
        const std::vector<std::string> events(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_THAT(events, testing::Contains(
                                testing::HasSubstr(fmt::format("MatchResult:{}:{}", mode, r.won ? "Win" : "Loss"))));
        // The opposite result must be absent too, otherwise a step that sent both names would
        // pass.
        EXPECT_THAT(events, testing::Not(testing::Contains(
                                testing::HasSubstr(fmt::format("MatchResult:{}:{}", mode, r.won ? "Loss" : "Win")))));
        // Still in the match scene, the window waits under the hidden menu.
        EXPECT_EQ(static_cast<bool>(world().find("Seasionwin")), r.season);
        // The result event names the wins after the report, the scores and the mode.
        const auto& calls = session.wire().calls;
        // Several analytic events may share the function name, so the "txt" field picks out the
        // result event, and the search starts at the mark to pass over those sent earlier.
        const auto result = std::find_if(
            calls.begin() + static_cast<std::ptrdiff_t>(sentBefore), calls.end(), [](const harness::Wire::Call& call) {
                return call.function == "SendAnalyticEvent" && call.body["txt"].asString() == "Match:Result";
            });
        ASSERT_NE(result, calls.end());
        const Json& data = result->body["data"];
        // Only a win raises the count: 6 wins and a 3:1 give 7, while 2:2 and 1:3 leave it at 6.
        EXPECT_EQ(data["WinCount"].asInt(), r.winsBefore + (r.won ? 1 : 0));
        EXPECT_EQ(data["hscore"].asInt(), r.own);
        EXPECT_EQ(data["ascore"].asInt(), r.other);
        EXPECT_EQ(data["diff"].asString(), mode);
        EXPECT_TRUE(data["extra"].has("sys"));
    }
}

}  // namespace
}  // namespace pertasa
