/*
 * Checks the head-to-head mode in two ways: plain rules are called directly with tables of cases,
 * and the screen is driven through a harness session. The fixture gives its account 200 keys and
 * starts the mode; its tests then tap widgets, let the session's clock run and compare the offers,
 * the keys and the requests recorded on the wire. Replies, network state or stored values are
 * changed beforehand where a test needs a failing path. Requests and key counts take session time,
 * so results are read after a wait or an until.
 */
#include "game/modes/h2h.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "game/menu/menu_access.h"
#include "game/modes/h2h_rows.h"

namespace pertasa {
namespace {

using namespace menus;
using harness::NetState;

// The flag keeps a stage that has just been filled: 4 is {4, 4} with it and {0, 5} without. The
// stages of 4, 5, 6, 7, 8 and 9 add up to 39, so 48 stands 9 into a stage of 10. At 479 the last
// stage is full, and without the flag there is no next one to show.
TEST(CupStages, AWinFillsItsStageAndTheTabShowsTheNext) {
    EXPECT_EQ(cupStageOf(0, true), (CupStage{0, 4}));
    EXPECT_EQ(cupStageOf(4, true), (CupStage{4, 4}));
    EXPECT_EQ(cupStageOf(4, false), (CupStage{0, 5}));
    EXPECT_EQ(cupStageOf(6, false), (CupStage{2, 5}));
    EXPECT_EQ(cupStageOf(48, false), (CupStage{9, 10}));
    EXPECT_EQ(cupStageOf(479, true), (CupStage{10, 10}));
    EXPECT_EQ(cupStageOf(479, false), std::nullopt);
}

TEST(PlayedDuels, TheRevengeDecidesTheKeysAndTheTip) {
    constexpr int unplayed = H2HClass::kNotPlayed;
    struct Case {
        int revengeH, revengeA, now, keys;
        bool waits;
        std::string_view tip;
    };
    // The revenge window ends at second 1000; the stake is 40.
    for (const Case c : {Case{unplayed, unplayed, 999, 25, true, "حریف بازی نکرد "},
                         {unplayed, unplayed, 1000, 25, false, "حریف بازی نکرد "},
                         {3, unplayed, 1000, 25, false, "حریف بازی نکرد "},
                         {1, 3, 10, 10, false, "حریف بازی را برد"},
                         {3, 1, 10, 25, false, "حریف بازی را باخت"},
                         {2, 2, 10, 40, false, "حریف بازی را باخت"}}) {
        SCOPED_TRACE(testing::Message() << c.revengeH << " : " << c.revengeA << " at " << c.now);
        // Only the revenge score and the clock vary; the stake of 40 and the earlier 3 and 1 stay.
        // An unplayed revenge gives 25 keys whether or not its time is over, while awaitsRevenge
        // turns false at second 1000 itself.
        const H2HClass duel{"me", 40, "them", 1000, 3, 1, c.revengeH, c.revengeA};
        EXPECT_EQ(duel.keysForStarter(), c.keys);
        EXPECT_EQ(duel.awaitsRevenge(c.now), c.waits);
        EXPECT_EQ(duel.outcomeText(), c.tip);
    }
}

class HeadToHead : public testing::Test {
protected:
    HeadToHead() {
        harness::given(session, Json::parse(R"({"wins": 5, "level": 3, "profile": {"h2hKey": 200}})"));
        duels().Init();
    }

    // Looked up through the global at each call, so tests can go on using it after a restart.
    static H2H& duels() { return *Authorization::INS->h2hobj; }
    void fetchOffers() {
        session.tap("fetch");
        session.until("Offer1");
    }
    // The callback edits the saved values between the two runs, so the mode meets them as it opens
    // again.
    void reopenAfterARestart(const std::function<void(KeyValueStore&)>& whileOff) {
        session.restart(whileOff);
        harness::waitForMenu(session);
        session.tap("RightButtons/H2H");
    }
    /// Lets a count of keys come to its end.
    int settledKeys() {
        session.wait(7);
        return user().h2hKey;
    }
    // Searches from the newest call backwards. A function that was never called gives a default
    // Json, so a comparison fails instead of reading past the end.
    Json lastSent(std::string_view function) {
        const auto& calls = session.wire().calls;
        const auto call = std::ranges::find(calls.rbegin(), calls.rend(), function, &harness::Wire::Call::function);
        return call == calls.rend() ? Json() : call->body;
    }

    harness::Session session;
};

TEST_F(HeadToHead, TheKeyBagsPopupListsTheGemsAndCoinsOfTheTenLevels) {
    session.tap("prizes");
    session.until("KeyBags");
    const int prizes[10][2] = {{4, 180},  {6, 220},  {8, 250},  {10, 300}, {14, 350},
                               {16, 400}, {18, 500}, {20, 600}, {22, 700}, {24, 700}};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        // Levels count from 1, rows and gift nodes from 0: level 1 reads prizes[0] and "Gift (0)".
        const auto [gems, coins] = prizes[level - 1];
        EXPECT_THAT(
            session.textsOf(fmt::format("gifts/Gift ({})", level - 1)),
            testing::ElementsAre(fmt::format("جایزه سطح {}", level), std::to_string(gems), std::to_string(coins)));
    }
}

TEST_F(HeadToHead, ATabRefreshesTheDuelsOnlyMoreThanTenSecondsAfterTheLastRequest) {
    const auto refreshes = [&] {
        return std::ranges::count(session.wire().calls, "H2h_GetNowData", &harness::Wire::Call::function);
    };
    duels().Init();
    session.wait(0.5f);
    // Taken after Init has had half a second, so that its own request belongs to the baseline.
    const auto before = refreshes();
    // The opening counts as a request: a tab 9.5 s later asks nothing, one 12 s later asks once.
    for (const auto& [after, sent] : {std::pair{9.0f, 0}, {2.0f, 1}}) {
        session.wait(after);
        session.tap("revenge");
        session.wait(0.5f);
        // The count is cumulative. The tap that asked nothing must not restart the ten seconds, or
        // the second tap, only 2.5 s later, would ask nothing either.
        EXPECT_EQ(refreshes() - before, sent) << after;
    }
}

TEST_F(HeadToHead, SurplusAndBrokenOffersAreLeftOut) {
    session.wire().tamper = [](const harness::Wire::Call& call, int&, std::string& content) {
        if (call.function != "H2h_GetTeam") return;
        Json reply = Json::parse(content);
        // The extra offer is a copy of a good one under another user id, so only its being surplus
        // can keep it out.
        reply.edit("allteam").push(Json(reply["allteam"][1]).set("userid", "fifth"));
        content = reply.dump();
    };
    fetchOffers();
    EXPECT_EQ(duels().AllOfferMatch.size(), 4);
    reopenAfterARestart([](KeyValueStore& store) { store.setString("H2h_GetTeam[1]", "{broken"); });
    ASSERT_EQ(duels().AllOfferMatch.size(), 3);
    // The broken record leaves no gap: the offer with index 2 moves to position 1, so index and
    // position may differ.
    EXPECT_EQ(duels().AllOfferMatch[1].index, 2);
}

TEST_F(HeadToHead, AMatchThatWasLeftIsLostAtTheNextOpening) {
    fetchOffers();
    const std::string opponent = duels().AllOfferMatch.at(2).userid;
    reopenAfterARestart([&](KeyValueStore& store) { store.setString("Started_H2H_Match", opponent); });
    session.until("\"شما به دلیل ترک بازی بازنده شدید\"");
    // The loss takes 20 of the 200 keys, the same amount that the report carries as -20.
    EXPECT_EQ(settledKeys(), 180);
    const Json sent = lastSent("H2h_EndMath");
    EXPECT_EQ(sent.dump(), Json::object({{"OppUserID", opponent},
                                         {"hscore", 0},
                                         {"ascore", 15},
                                         {"key", -20},
                                         {"FakeMacth", true},
                                         {"api_token", sent["api_token"]}})
                               .dump());
    EXPECT_EQ(duels().AllOfferMatch.at(2).Ascore, 15);
    // The mark must go once the loss is settled, or the next opening would find it again.
    EXPECT_FALSE(store().has("Started_H2H_Match"));
}

TEST_F(HeadToHead, AWinWhoseReplyIsLostIsPaidOnceAndNotFinedWhenThePeriodHasEnded) {
    fetchOffers();
    // A copy, because the offer's key is still needed after EndMatch and the later waits.
    const H2H_OfferTeams offer = duels().AllOfferMatch.at(0);
    session.skip(5 * 3600);
    session.wire().state = NetState::loseReply;
    duels().EndMatch(offer.userid, 9, 4, offer.Key);
    session.until("MessageBox");
    session.tap("MessageBox/window/close");
    // The offer's keys are added once although the reply was lost, and the 75 that H2h_EndPlayTime
    // reports are taken off.
    EXPECT_EQ(settledKeys(), 200 + offer.Key - 75);
    EXPECT_EQ(lastSent("H2h_EndPlayTime")["key"].asInt(), 75);
    EXPECT_EQ(user().h2hwin, 1);
    harness::agree(session);
}

TEST_F(HeadToHead, ThreePlayedOffersAllowANewPeriodWithoutAFine) {
    fetchOffers();
    const std::vector<H2H_OfferTeams> first = duels().AllOfferMatch;
    for (int played = 0; played < 3; ++played) {
        // With 0, 1 or 2 offers played, the press must leave the old offers in place.
        session.tapAt(session.require("newOffers").rect.centre());
        EXPECT_EQ(duels().AllOfferMatch.at(0).userid, first[0].userid);
        duels().EndMatch(first[played].userid, 1, 2, first[played].Key);
        harness::waitForMenu(session);
    }
    session.tap("newOffers");
    session.until("Offer1/open");
    EXPECT_NE(duels().AllOfferMatch.at(0).userid, first[0].userid);
    EXPECT_EQ(settledKeys(), 200);
}

TEST_F(HeadToHead, ARevengeWaitsForItsTeamAndCanBeTradedForKeys) {
    session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string&) {
        if (call.function == "H2h_GetDataTeam") status = 500;
    };
    fetchOffers();
    duels().EndMatch(duels().AllOfferMatch.at(0).userid, 1, 2, 0);
    session.tap("revenge");
    session.tap("Revenge1");
    // The team request fails with status 500, so the tap must leave the duels on screen.
    EXPECT_TRUE(duels().node().isActive());

    session.require("Revenge1").node->get<H2H_revengeTeam>()->getKey();
    session.until("NoRevenu");
    // The count goes on behind another screen.
    home().GoMain();
    // Trading the revenge adds 15 to the 200 keys.
    EXPECT_EQ(settledKeys(), 215);
}

}  // namespace
}  // namespace pertasa
