// The head-to-head duels as the user sees and reports them, worked out from their rules: the rows of won duels and
// of revenges, the keys they pay and what they send, the two reports, a left match and a re-sent report.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "game/menu/menu_access.h"
#include "game/modes/h2h.h"
#include "game/rewards/bag_system.h"

namespace pertasa {
namespace {

using namespace menus;

// Marks a score half that is not played yet. It is below 0 because 0 is a real score; one half at
// -1 is enough for the match to count as unplayed, as the row 3 : -1 of the won duels shows.
constexpr int kUnplayed = -1;

// Runs a game session with its own server, on an account with 200 keys and a freshly fetched set
// of offers. Tests reach the game in two ways: show() hands it duel records directly and redraws,
// while the EndMatch calls send real reports whose replies answerKeys() or another tamper function
// can replace. What the game sent is then read from the recorded calls, and what it kept from
// user(), store() or the server's account. The waits let replies and counting animations end
// before totals are compared.
class H2HDuels : public testing::Test {
protected:
    H2HDuels() {
        // The account has to be set up before Init reads it, and the offers have to be on the
        // screen before their user ids are copied into opponents.
        harness::given(session, Json::parse(R"({"wins": 5, "level": 3, "profile": {"h2hKey": 200}})"));
        duels().Init();
        session.tap("fetch");
        session.until("Offer1");
        session.wait(0.5f);
        for (const H2H_OfferTeams& offer : duels().AllOfferMatch) opponents.push_back(offer.userid);
        me = UlmoraBackEnd::Ins->CurrentUser.UserId;
    }

    static H2H& duels() { return *Authorization::INS->h2hobj; }
    static int now() { return Authorization::INS->server.Now_unix; }
    // H stays the starter's score in both matches and A the opponent's: a revenge of 1 : 3 is one
    // that the starter lost. time is the moment the revenge window closes, in Unix seconds.
    static Json duel(const std::string& starter, const std::string& opponent, int time, std::pair<int, int> first,
                     std::pair<int, int> revenge, int key) {
        return Json::object({{"OppUserID", opponent},
                             {"StarterUserID", starter},
                             {"time", time},
                             {"result1stMatch", Json::object({{"H", first.first}, {"A", first.second}})},
                             {"result2stMatch", Json::object({{"H", revenge.first}, {"A", revenge.second}})},
                             {"Key", key}});
    }
    // The given array replaces the duels held before, so each row of a test starts from its own
    // record alone.
    void show(const Json& duels_) {
        duels().FullAllMatch(duels_);
        duels().Refresh();
        session.step();
        session.step();
    }
    // The clock texts can end in a space, as 1h does when no minutes follow, which the expected
    // texts leave out.
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    std::vector<std::string> textsOf(std::string_view target) {
        std::vector<std::string> texts = session.textsOf(target);
        for (std::string& text : texts) text = trimmed(text);
        return texts;
    }
    Json lastSent(std::string_view function) {
        const auto& calls = session.wire().calls;
        const auto call = std::ranges::find(calls.rbegin(), calls.rend(), function, &harness::Wire::Call::function);
        return call == calls.rend() ? Json() : call->body;
    }
    /// A duel that another user started and won against this one, as the server keeps it: its revenge is open.
    std::string openRevenge() {
        const std::string starter = "rival";
        // Written straight into the server's account: the game is not told, but a revenge report
        // for this starter then finds its duel. The stake of 17 is the key that the tests pass to
        // EndMatch_Revenge.
        session.server().withAccount(me, [&](backend::Account& account) {
            account.secrets.edit("duels").push(duel(starter, me, now(), {3, 1}, {kUnplayed, kUnplayed}, 17));
        });
        return starter;
    }
    int keptBags() {
        int kept = 0;
        session.server().withAccount(
            me, [&](backend::Account& account) { kept = static_cast<int>(account.profile["Bag_Award"].size()); });
        return kept;
    }
    /// The body without its token.
    Json lastBody(std::string_view function) { return session.wire().lastBody(function); }
    int settledKeys() {
        // Keys are counted up or down over time, so the total is read after the count has ended.
        session.wait(15);
        return user().h2hKey;
    }
    void answerKeys(std::string_view function, Json reply) {
        // function is copied into a string because the lambda outlives the view it came from.
        // Setting it replaces the tamper function before it, and calls to other functions pass
        // unchanged.
        session.wire().tamper = [function = std::string(function), reply](const harness::Wire::Call& call, int& status,
                                                                          std::string& content) {
            if (call.function != function) return;
            status = 200;
            content = reply.dump();
        };
    }

    harness::Session session;
    std::vector<std::string> opponents;
    std::string me;
};

TEST_F(H2HDuels, AWonDuelWaitsForTheRevengeThenPaysByItsOutcome) {
    // Keys at a stake of 40: 10 when the opponent won the revenge, 25 when the opponent lost it or
    // let its window close unplayed, and the whole stake for a draw, which the last row confirms
    // with a stake of 7.
    struct Row {
        int windowLeft;
        std::pair<int, int> revenge;
        int stake;
        bool waits;
        std::string_view tip;
        int keys;
    };
    // 3725 + 30 s are 1 h 2 min 35 s, so a few seconds may pass and the text is still 1h 2m. A
    // played revenge no longer waits, even with its window open.
    for (const Row& r : {Row{3725 + 30, {kUnplayed, kUnplayed}, 40, true, "", 25},
                         {-1, {kUnplayed, kUnplayed}, 40, false, "حریف بازی نکرد", 25},
                         {-1, {3, kUnplayed}, 40, false, "حریف بازی نکرد", 25},
                         {3725, {1, 3}, 40, false, "حریف بازی را برد", 10},
                         {3725, {3, 1}, 40, false, "حریف بازی را باخت", 25},
                         {3725, {2, 2}, 40, false, "حریف بازی را باخت", 40},
                         {3725, {2, 2}, 7, false, "حریف بازی را باخت", 7}}) {
        SCOPED_TRACE(testing::Message() << r.windowLeft << " " << r.revenge.first << ":" << r.revenge.second);
        show(Json::array({duel(me, opponents[0], now() + r.windowLeft, {3, 1}, r.revenge, r.stake)}));
        ASSERT_TRUE(session.find("WonDuel"));
        EXPECT_EQ(session.find("WonDuel/inWait").has_value(), r.waits);
        EXPECT_EQ(session.find("WonDuel/collect").has_value(), !r.waits);
        const std::vector<std::string> texts = textsOf("WonDuel");
        EXPECT_THAT(texts, testing::Contains(std::to_string(r.keys)));
        if (r.waits) {
            EXPECT_THAT(texts, testing::Contains("1h 2m"));
        } else {
            EXPECT_THAT(texts, testing::Contains(std::string(r.tip)));
        }
    }
}

TEST_F(H2HDuels, OnlyDuelsTheUserStartedAndWonGetARow) {
    const int later = now() + 3600;
    // The window and the stake are the same throughout, so a row depends on who started and on the
    // score: a lost or drawn first match gives none, nor does a 3 : 1 between two other users.
    const std::tuple<Json, bool> rows[] = {
        {duel(me, opponents[0], later, {3, 1}, {kUnplayed, kUnplayed}, 25), true},
        {duel(me, opponents[0], later, {1, 3}, {kUnplayed, kUnplayed}, 25), false},
        {duel(me, opponents[0], later, {2, 2}, {kUnplayed, kUnplayed}, 25), false},
        {duel(opponents[1], opponents[0], later, {3, 1}, {kUnplayed, kUnplayed}, 25), false}};
    for (const auto& [record, row] : rows) {
        SCOPED_TRACE(record.dump());
        show(Json::array({record}));
        EXPECT_EQ(session.find("WonDuel").has_value(), row);
    }
}

TEST_F(H2HDuels, ACollectedDuelSendsItsKeysAndCountsThem) {
    const std::tuple<std::pair<int, int>, int, int> rows[] = {
        {{1, 3}, 40, 10}, {{3, 1}, 40, 25}, {{2, 2}, 40, 40}, {{kUnplayed, kUnplayed}, 40, 25}};
    // The reply carries no total, so the game adds the paid keys itself: from 200 to 210, 235, 275
    // and 300.
    int keys = 200;
    for (const auto& [revenge, stake, paid] : rows) {
        SCOPED_TRACE(paid);
        answerKeys("H2h_GetKey", Json::object({{"H2H", Json::array()}}));
        // A window that closed a second ago makes even the unplayed duel ready to collect.
        show(Json::array({duel(me, opponents[1], now() - 1, {3, 1}, revenge, stake)}));
        session.tap("take");
        session.wait(0.5f);
        EXPECT_EQ(lastBody("H2h_GetKey").dump(),
                  Json::object({{"oppUserId", opponents[1]}, {"key", paid}, {"type", "match"}}).dump());
        keys += paid;
        EXPECT_EQ(settledKeys(), keys);
        EXPECT_FALSE(session.find("WonDuel"));
    }
}

TEST_F(H2HDuels, ARevengeRowCountsDownItsWindowAndItsKeysAreTheRecords) {
    // Seconds are dropped, and with days the minutes too: 93630 s are a day and 2 h, and 3755 s
    // are 1 h 2 min 35 s.
    const std::pair<int, std::string_view> clocks[] = {{93600 + 30, "1d 2h"}, {3725 + 30, "1h 2m"}};
    for (const auto& [left, text] : clocks) {
        SCOPED_TRACE(left);
        show(Json::array({duel(opponents[2], me, now() + left, {3, 1}, {kUnplayed, kUnplayed}, 33)}));
        session.tap("revenge");
        session.step();
        ASSERT_TRUE(session.find("Revenge1"));
        EXPECT_THAT(textsOf("Revenge1"), testing::Contains(std::string(text)));
        EXPECT_THAT(textsOf("Revenge1"), testing::Contains(duels().GetTeam(opponents[2])->teamname));
        EXPECT_FALSE(session.find("NoRevenu"));
        session.tap("math");
    }
    // Played or closed revenges are not offered.
    for (const Json& record : {duel(opponents[2], me, now() + 600, {3, 1}, {2, 1}, 33),
                               duel(opponents[2], me, now(), {3, 1}, {kUnplayed, kUnplayed}, 33)}) {
        // The first record has time left but a played revenge; the second is unplayed with no time
        // left, and a window that ends at this very second counts as closed.
        show(Json::array({record}));
        session.tap("revenge");
        session.step();
        EXPECT_FALSE(session.find("Revenge1")) << record.dump();
        EXPECT_TRUE(session.find("NoRevenu"));
        session.tap("math");
    }
    // The window ends while it shows.
    show(Json::array({duel(opponents[2], me, now() + 3, {3, 1}, {kUnplayed, kUnplayed}, 33)}));
    session.tap("revenge");
    session.step();
    ASSERT_TRUE(session.find("Revenge1"));
    // 4 s outlast the window of 3 s. The test refreshes nothing here, so the screen has to drop
    // the row by itself.
    session.wait(4);
    EXPECT_FALSE(session.find("Revenge1"));
    EXPECT_TRUE(session.find("NoRevenu"));
}

TEST_F(H2HDuels, TheTwoReportsNameTheirFieldsAndTotalsEachInItsOwnWay) {
    const H2H_OfferTeams offer = duels().AllOfferMatch.at(1);
    answerKeys("H2h_EndMath",
               Json::object({{"H2H", Json::array()}, {"h2hKey", 260}, {"h2hwin", 7}, {"coin", 0}, {"xp", 0}}));
    duels().EndMatch(offer.userid, 12, 9, offer.Key);
    session.wait(0.5f);
    EXPECT_EQ(lastBody("H2h_EndMath").dump(), Json::object({{"OppUserID", offer.userid},
                                                            {"hscore", 12},
                                                            {"ascore", 9},
                                                            {"key", offer.Key},
                                                            {"FakeMacth", offer.FakeMacth}})
                                                  .dump());
    // The reply's h2hKey becomes the total: 260 replaces 200 rather than being added to it.
    EXPECT_EQ(settledKeys(), 260);
    EXPECT_EQ(user().h2hwin, 7);
    EXPECT_EQ(duels().AllOfferMatch.at(1).Hscore, 12);
    EXPECT_EQ(duels().AllOfferMatch.at(1).Ascore, 9);
    const Json stored = Json::parse(store().getString("H2h_GetTeam[1]"));
    EXPECT_EQ(stored["Hscore"].asInt(), 12);
    EXPECT_EQ(stored["Ascore"].asInt(), 9);

    answerKeys("H2h_Revenge", Json::object({{"H2H", Json::array()}, {"key", 150}}));
    const std::string starter = openRevenge();
    duels().EndMatch_Revenge(starter, 4, 11, 17);
    session.wait(0.5f);
    EXPECT_EQ(lastBody("H2h_Revenge").dump(),
              Json::object({{"oppUserId", starter}, {"hscore", 4}, {"ascore", 11}, {"key", 17}}).dump());
    // Here the total comes as key, and 150 lowers it from 260. The reply names no h2hwin, so the 7
    // wins stay although 4 : 11 won the revenge.
    EXPECT_EQ(settledKeys(), 150);
    EXPECT_EQ(user().h2hwin, 7);
}

TEST_F(H2HDuels, AWonMatchAddsAClockBagAndADrawOrLossNone) {
    // In a revenge the user plays as A, so 4 : 9 wins there and 9 : 4 loses, the other way round
    // from an offered match. A draw adds no bag in either.
    struct Row {
        bool revenge;
        int hscore, ascore, bags;
    };
    const auto bagsAsked = [&] {
        return static_cast<int>(std::ranges::count(session.wire().calls, "addBag", &harness::Wire::Call::function));
    };
    int expected = bagsAsked();
    const int askedBefore = expected, keptBefore = keptBags();
    const std::string starter = openRevenge();
    for (const Row& r :
         {Row{false, 9, 4, 1}, {false, 4, 4, 0}, {false, 4, 9, 0}, {true, 4, 9, 1}, {true, 9, 4, 0}, {true, 5, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << r.revenge << " " << r.hscore << ":" << r.ascore);
        const std::string function = r.revenge ? "H2h_Revenge" : "H2h_EndMath";
        // One reply serves both reports: it gives the total as h2hKey and as key, and repeats the
        // present win count so that the totals stay where they are.
        answerKeys(function, Json::object({{"H2H", Json::array()},
                                           {"h2hKey", 200},
                                           {"key", 200},
                                           {"h2hwin", user().h2hwin},
                                           {"coin", 0},
                                           {"xp", 0}}));
        if (r.revenge) {
            duels().EndMatch_Revenge(starter, r.hscore, r.ascore, 17);
        } else {
            duels().EndMatch(opponents[0], r.hscore, r.ascore, 20);
        }
        session.wait(1);
        expected += r.bags;
        EXPECT_EQ(bagsAsked(), expected);
        // The server booked the win, so it keeps each bag that the game asks for.
        EXPECT_EQ(keptBags() - keptBefore, expected - askedBefore);
        session.wait(7);
    }
}

TEST_F(H2HDuels, ALeftRevengeIsReportedAsTheStartersFifteenToNothing) {
    // The marker names the opponent of a revenge that was begun and not ended; opening the duels
    // then finds it, reports a loss and removes it.
    session.restart([&](KeyValueStore& store) { store.setString("Started_H2H_Match_revenge", opponents[2]); });
    harness::waitForMenu(session);
    session.tap("RightButtons/H2H");
    session.until("\"شما به دلیل ترک بازی بازنده شدید\"");
    // 15 : 0 is a loss for the user, because hscore is the starter's.
    EXPECT_EQ(lastBody("H2h_Revenge").dump(),
              Json::object({{"oppUserId", opponents[2]}, {"hscore", 15}, {"ascore", 0}, {"key", -20}}).dump());
    EXPECT_FALSE(store().has("Started_H2H_Match_revenge"));
}

TEST_F(H2HDuels, AnyAnswerToAFailedReportSendsTheSameReportAgain) {
    for (const bool revenge : {false, true}) {
        SCOPED_TRACE(revenge);
        const std::string function = revenge ? "H2h_Revenge" : "H2h_EndMath";
        int refusals = 1;
        session.wire().tamper = [&](const harness::Wire::Call& call, int& status, std::string&) {
            // refusals-- runs just for the watched function, so the first report fails (1 > 0) and
            // the next one passes (0 > 0 is false).
            if (call.function == function && refusals-- > 0) status = 500;
        };
        if (revenge) {
            duels().EndMatch_Revenge(openRevenge(), 4, 11, 17);
        } else {
            duels().EndMatch(opponents[0], 2, 5, duels().AllOfferMatch[0].Key);
        }
        session.until("MessageBox");
        const Json first = lastBody(function);
        const auto count = [&] {
            return std::ranges::count(session.wire().calls, function, &harness::Wire::Call::function);
        };
        const auto before = count();
        session.tap("MessageBox/window/close");
        session.wait(1);
        EXPECT_EQ(count(), before + 1);
        EXPECT_EQ(lastBody(function).dump(), first.dump());
        session.wait(7);
    }
}

TEST_F(H2HDuels, ADrawPaysNothingAndOnlyANilDrawLeavesTheOfferToPlay) {
    // The order matters, for both rounds use offer 0: after 0 : 0 it can still be opened, after 2
    // : 2 it cannot.
    for (const auto& [score, playable] : {std::pair{0, true}, {2, false}}) {
        SCOPED_TRACE(score);
        const H2H_OfferTeams offer = duels().AllOfferMatch.at(0);
        const int coins = user().coin, wins = user().h2hwin;
        duels().EndMatch(offer.userid, score, score, offer.Key);
        harness::waitForMenu(session);
        session.wait(7);
        EXPECT_EQ(user().coin, coins);
        EXPECT_EQ(user().h2hwin, wins);
        EXPECT_EQ(duels().AllOfferMatch.at(0).Hscore, score);
        session.tap("Offer1");
        if (playable) {
            session.until("h2h_Playbtn");
            session.tap("BackBtn");
            session.until("Offer1");
        } else {
            session.until("\"شما با این تیم بازی کرده اید\"");
            session.tap("Okbtn");
        }
    }
}

TEST_F(H2HDuels, AFailedReportOnlyDropsItsMarker) {
    for (const bool revenge : {false, true}) {
        SCOPED_TRACE(revenge);
        const std::string function = revenge ? "H2h_Revenge" : "H2h_EndMath";
        const std::string marker = revenge ? "Started_H2H_Match_revenge" : "Started_H2H_Match";
        session.wire().tamper = [&](const harness::Wire::Call& call, int& status, std::string&) {
            if (call.function == function) status = 500;
        };
        store().setString(marker, opponents[0]);
        const H2H_OfferTeams offer = duels().AllOfferMatch.at(0);
        const std::string stored = store().getString("H2h_GetTeam[0]");
        const int keys = user().h2hKey, wins = user().h2hwin, coins = user().coin;
        const int bags = session.wire().callsOf("addBag");
        if (revenge) {
            duels().EndMatch_Revenge(openRevenge(), 4, 11, 17);
        } else {
            duels().EndMatch(offer.userid, 12, 9, offer.Key);
        }
        session.until("MessageBox");
        // The marker goes while the box is still open; were a revenge marker kept, the next
        // opening would report the match as left.
        EXPECT_FALSE(store().has(marker));
        // With the failure lifted, a report sent without the user's answer would go through and
        // change the totals, so the 10 s also show that none is sent.
        session.wire().tamper = nullptr;
        session.wait(10);
        EXPECT_EQ(user().h2hKey, keys);
        EXPECT_EQ(user().h2hwin, wins);
        EXPECT_EQ(user().coin, coins);
        EXPECT_EQ(session.wire().callsOf("addBag"), bags);
        EXPECT_EQ(duels().AllOfferMatch.at(0).Hscore, offer.Hscore);
        EXPECT_EQ(duels().AllOfferMatch.at(0).Ascore, offer.Ascore);
        EXPECT_EQ(store().getString("H2h_GetTeam[0]"), stored);
        // Closing the box sends the report again, which now goes through.
        session.tap("MessageBox/window/close");
        session.wait(8);
    }
}

}  // namespace
}  // namespace pertasa
