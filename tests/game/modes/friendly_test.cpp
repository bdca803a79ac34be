// The friendly lobby: what it reports, and what it refuses.

#include "game/menu/main_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/season_ctrl.h"
#include "game/records/remote_config.h"
#include "game/records/server_data.h"
#include "game/server/authorization.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

// Drives the lobby inside a whole game session. lobby() and user() reach the live objects, so a
// test can set a field such as WinMatchCount and see its effect at the next call. What the game
// sent is read back from the session's recorded wire calls. Tests that report a result stage a
// match first; the others just log in.
class FriendlyLobby : public MatchSetup {
protected:
    static FriendlyMode& lobby() { return *Connector::ins->mainMenu->friendlyMode; }
    static profile& user() { return Authorization::INS->user; }

    /// Reports a result of the running match, and gives the body that was sent.
    Json report(int own, int other) {
        lobby().EndMatchAction(own, other, {});
        // LastEndMatchAction turns nonzero for an unreadable reply too (-1), so the wait also ends
        // when a report fails. EXPECT is used because ASSERT cannot return from a method that
        // gives a value.
        EXPECT_TRUE(session.runUntil([] { return lobby().LastEndMatchAction != 0; }, 40));
        const auto& calls = session.wire().calls;
        // Searching from the back finds the newest report, which matters when one test sends
        // several. The result is dereferenced at once, so an endmatch call has to be on record.
        return std::ranges::find(calls.rbegin(), calls.rend(), "endmatch", &harness::Wire::Call::function)->body;
    }
};

TEST_F(FriendlyLobby, OnlyAWinIsPaidAndItsStarsAreTheLeadUpToThree) {
    harness::stageMatch(session, {.wins = 0});
    struct Case {
        int own, other, point, coins, stars;
    };
    // The very first win earns no stars.
    for (const Case c : {Case{3, 0, 1, 40, 0}, {5, 0, 1, 40, 3}, {4, 4, 0, 0, 0}, {3, 5, 0, 0, -2}, {0, 4, 0, 0, -3}}) {
        SCOPED_TRACE(testing::Message() << c.own << " : " << c.other);
        // Taken anew for each row, since the wins add up: the first row runs at no wins and the
        // second already at one, which is why 3 : 0 earns no stars but 5 : 0 earns 3. The lead is
        // cut at both ends, so 0 : 4 costs 3 stars and not 4.
        const int wins = userWins();
        const Json body = report(c.own, c.other);
        EXPECT_EQ(body["point"].asInt(), c.point);
        EXPECT_EQ(body["winCoin"].asInt(), c.coins);
        EXPECT_EQ(body["star"].asInt(), c.stars);
        EXPECT_EQ(userWins(), wins + c.point);
    }
}

TEST_F(FriendlyLobby, ThePlayButtonCountsTheLessonsAndThenCallsToCompete) {
    logIn();
    struct Case {
        int wins;
        std::string_view label;
        float size;
    };
    for (const Case c : {Case{0, "بازی تدارکاتی 1/4", 30}, {3, "بازی تدارکاتی 4/4", 30}, {4, "رقابت", 50}}) {
        // The lesson number is the wins plus one: 3 wins show 4/4, and the fourth win changes the
        // label and its size.
        user().userMetaData.WinMatchCount = c.wins;
        lobby().WriteBtnTxt();
        EXPECT_EQ(lobby().txt->text(), c.label) << c.wins;
        EXPECT_EQ(lobby().txt->style.size, c.size) << c.wins;
    }
}

TEST_F(FriendlyLobby, AFullSeasonBarTakesItsStepAndCountsTheRestFromNothing) {
    logIn();
    config().Configs.set("seasonMaxScore", 100);
    Myseason& season = user().myseason;
    season.score = 90;
    const int step = season.step;
    // Going from 90 to 130 passes the limit of 100, so one step is taken and 130 - 100 = 30 is
    // counted up from 0.
    lobby().SetScoreWithAnim(130);
    std::vector<int> shown;
    EXPECT_TRUE(session.runUntil(
        [&] {
            if (shown.empty() || shown.back() != season.score) shown.push_back(season.score);
            // The size test keeps the wait from ending on a score that jumps straight to 30, which
            // would leave just 90 and 30 in the list.
            return shown.size() > 4 && season.score == 30;
        },
        5));
    // The bar shows 102 for its pause, but the score that reached the step is spent at once.
    EXPECT_EQ(shown, (std::vector<int>{90, 94, 98, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
    EXPECT_EQ(season.step, step + 1);
    EXPECT_EQ(callsOf("seasion_nextStep"), 1);
}

TEST_F(FriendlyLobby, SeasonScoreIsPromisedOnlyWhereTheServerAddsIt) {
    logIn();
    Season& season = Connector::ins->mainMenu->seasonCtrl->Lastseason;
    // A season that takes no score would make the unpromised rows pass for the wrong reason.
    ASSERT_TRUE(season.canAddScore());
    const int last = season.maxStep();
    struct Case {
        int wins, step;
        bool promised;
    };
    // Past the lessons' three wins it takes five more; the last step leaves no step to play for.
    for (const Case c : {Case{7, 0, false}, {8, 0, true}, {8, last - 1, true}, {8, last, false}}) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins at step " << c.step);
        user().userMetaData.WinMatchCount = c.wins;
        user().myseason.step = c.step;
        // Days 0 through dayDuration are all added as free days, so the rows differ in wins and
        // step alone, whatever day the test runs on.
        for (int day = 0; day <= season.dayDuration; ++day) user().myseason.addFreeDay(day);
        EXPECT_EQ(lobby().CanAddSeasionScore(), c.promised);
    }
}

TEST_F(FriendlyLobby, AReportCarriesItsFixedKeysInTheirOrder) {
    harness::stageMatch(session, {.wins = 8});
    const Json body = report(3, 1);
    std::vector<std::string> keys;
    for (const Json::Member& member : body.members()) keys.push_back(member.key);
    EXPECT_THAT(keys, testing::ElementsAre("point", "winCoin", "wineCash", "played", "ttt", "canAddScore", "isDouble",
                                           "version", "star", "stepAchievementCount", "api_token"));
    EXPECT_EQ(body["wineCash"].asInt(), 0);
    EXPECT_EQ(body["ttt"].asInt(), 1);
    EXPECT_FALSE(body["isDouble"].asBool());
    EXPECT_EQ(body["version"].asInt(), 3);
    EXPECT_EQ(body["star"].asInt(), 2);
    EXPECT_EQ(body["played"].size(), 0u);
}

TEST_F(FriendlyLobby, TheSeasonButtonWaitsWithItsCountdownOrItsPromiseAndRefusesLearners) {
    logIn();
    Season& season = Connector::ins->mainMenu->seasonCtrl->Lastseason;
    // 7200 s are two hours exactly; with no minutes to show, the text keeps the space after its
    // hours.
    season.startunix = serverNow() + 7200;
    lobby().SeasionBtnGoToNext();
    session.step();
    EXPECT_THAT(session.textsOf("Season"), testing::IsSupersetOf({"مانده تا فصل جدید", "2h "}));
    lobby().SeasionBtnGoEnd();
    session.step();
    EXPECT_THAT(session.textsOf("Season"), testing::Contains("به زودی فصل جدید آغاز میشود"));
    EXPECT_THAT(session.textsOf("Season"), testing::Not(testing::Contains("2h ")));

    user().userMetaData.WinMatchCount = 3;
    session.tap("Season");
    session.until("\"ابتدا بازی تدارکاتی را تمام کنید\"");
}

TEST_F(FriendlyLobby, WithoutASeasonTheButtonAndItsBadgeAreHidden) {
    logIn();
    const Ref<Node> badge = lobby().node().find("Season/Alarm");
    badge->setActive(true);
    Connector::ins->mainMenu->seasonCtrl->Lastseason.isActive = false;
    lobby().Init();
    EXPECT_FALSE(lobby().node().find("Season")->isActive());
    EXPECT_FALSE(badge->isActive());
}

TEST_F(FriendlyLobby, AnUnreadableReplyKeepsTheTotalsAndOffersToSendAgain) {
    harness::stageMatch(session, {.wins = 8});
    const int coins = user().coin;
    // The status is left alone, and just the body stops being JSON. At 9 : 2 a readable reply
    // would have added a win.
    session.wire().tamper = [](const auto&, int&, std::string& content) { content = "<html>"; };
    report(9, 2);
    EXPECT_EQ(lobby().LastEndMatchAction, -1);
    EXPECT_EQ(userWins(), 8);
    EXPECT_EQ(user().coin, coins);
    session.until("\"امتیاز شما ذخیره نشد\"");
}

TEST_F(FriendlyLobby, ALiberoAmongTheFirstFiveStartsNoMatch) {
    logIn();
    PlayerList& lineUp = user().MyTeam.players;
    // lineUp refers to the live team, so the swap puts the sixth player among the first five
    // before Play is tapped.
    std::swap(lineUp.at(0), lineUp.at(5));
    session.tap("Play");
    session.until("\" ترکیب تیم شما مشکل دارد لطفا لیبرو رو جابه جا کنید\"");
    EXPECT_EQ(callsOf("GetRandomeTeamData"), 0);
}

}  // namespace
}  // namespace pertasa
