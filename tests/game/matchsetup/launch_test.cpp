// From a mode's play button to the match, and from its summary back.

#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "game/frame/back_button.h"
#include "game/frame/object_pooling.h"
#include "game/match/difficulty.h"
#include "game/match/duel_targets.h"
#include "game/matchsetup/online_search.h"
#include "game/matchsetup/player_swap.h"
#include "game/matchsetup/pre_match.h"
#include "game/matchsetup/prize_window.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/server/realtime_client.h"
#include "game/squad/card_player.h"
#include "game/tournaments/my_day_match.h"
#include "game/tournaments/tournament_menu.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

using enum TeamName;

/// A user who has just entered the national league with Brazil.
NationalTorCtrl& enterNationalLeague(harness::Session& session) {
    // Everything starts from a fixed account, and the caller gets a reference into the menu's own
    // tree, so it reads and changes the live league rather than a copy.
    harness::given(session, Json::object({{"wins", 8}, {"level", 5}}));
    // The taps form one path: each target is awaited, given a second to settle and then tapped,
    // which brings up the next. Changing their order would leave the loop waiting for something
    // not yet on screen.
    for (const char* target : {"Down_Menu/Tournoment", "VNLCtrl/EnterBtn", "Okbtn", "\"برزیل\"", "Done"}) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    }
    return *Connector::ins->mainMenu->root_Tour->VNLCtrl;
}

// With three wins a friendly match is still a lesson, so the same call that normally leads to the
// pre-match screen goes straight to the court.
TEST_F(MatchSetup, ALessonStartsAtOnceAgainstTheTrainingTeam) {
    logIn(3);
    launcher().FindTeamWith_MMR(MatchType::Friendly);
    EXPECT_FALSE(shows("PreMatch"));
    EXPECT_TRUE(Connector::ins->mainMenu->topMenu->backBtn->node().isActive());
    session.until("Lessons");
    // A count of zero shows that the training team is made up without asking the server for an
    // opponent.
    EXPECT_EQ(callsOf("GetRandomeTeamData"), 0);
    EXPECT_EQ(match().AwayTeam->TeamData.teamname, "حریف تمرینی");
}

TEST_F(MatchSetup, ALessonLostByTwoPointsIsReportedAsALoss) {
    logIn(3);
    launcher().FindTeamWith_MMR(MatchType::Friendly);
    session.until("Lessons");
    // The score is written into the running set as well as passed to EndGame, so both sources
    // agree on 7 to 9 when the match is reported.
    match().currentSet().homeScore = 7;
    match().currentSet().awayScore = 9;
    match().EndGame(7, 9, false);
    session.wait(5);
    EXPECT_EQ(callsOf("endmatch"), 1);
    // The account began with 3 wins, so an unchanged total shows that the finished lesson was not
    // counted as a win.
    EXPECT_EQ(userWins(), 3);
}

TEST_F(MatchSetup, AnOpponentThatCannotPlayIsRefused) {
    logIn();
    // The replies fail at different depths: an empty body, text that is not JSON, and valid JSON
    // whose team is empty and whose player list holds a single bare id.
    for (const char* reply : {"", "oops", R"({"MyTeam": {}, "players": [{"id": "IRI1"}]})"}) {
        // The pointer is captured by value and refers to a string literal, so the callback stays
        // usable after this pass. It overwrites the content of whatever call comes through, not
        // only the search for an opponent.
        session.wire().tamper = [reply](const auto&, int&, std::string& content) { content = reply; };
        launcher().FindTeamWith_MMR(MatchType::Friendly);
        session.until("\"حریف پیدا نشد دوباره تلاش کنید\"");
        session.tap("\"باشه\"");
        // Both windows have to be gone, since one left over would also cover the search of the
        // next pass.
        EXPECT_FALSE(shows("PreMatch") || shows("loading")) << reply;
    }
}

TEST_F(MatchSetup, AnInjuredStarterBlocksPlayUntilHeIsSwapped) {
    logIn();
    launcher().FindTeamWith_MMR(MatchType::Friendly);
    session.until("PreMatch");
    session.shot("pre-match");
    session.tap("h2h_Playbtn");
    session.shot("line-ups");
    // The pointer shares the card with the user's team, so an injury set through it is seen by the
    // next press of the play button without reopening the line-ups.
    const PlayerPtr injured = Authorization::INS->user.MyTeam.players.at(6);
    injured->Injury.InjuredLevel = InjureLevel::Light;
    session.tap("h2h_Playbtn");
    session.until("\"در ترکیب تیم شما بازیکن مصدوم وجود دارد\"");
    session.tap("\"باشه\"");

    ObjectPooling::ins->implant_PreMatch_ChangePlayer([&](PreMatch_ChangePlayer& swap) { swap.init(*injured, true); });
    session.until("HomePlayer");
    session.shot("swap");
    // The start point is measured once and used for both drags, so the second one relies on the
    // card being back on its bench place after the first drop has missed.
    const Vec2 bench = Vec2(world().find("PreMatch_ChangePlayer")->getInTree<DragHdrl>()->node().position());
    const Vec2 court = session.require("HomePlayer").rect.centre();
    // A drop 70 units to the side of the court place must not count as a hit; the check that
    // follows finds the injured card still in place 6.
    session.drag(bench, court + Vec2(70, 0), 30);
    EXPECT_EQ(preMatch().hometeam().players.at(6), injured);
    // The same drag ending on the centre makes the swap. Its success is shown by the match
    // starting afterwards, because the injured card would otherwise block play again.
    session.drag(bench, court, 30);
    session.tap("BackBtn");
    session.tap("h2h_Playbtn");
    waitForPlay();
}

// The swap window for a court place lists the bench but never the card that was tapped to open it.
TEST_F(MatchSetup, TheSwapWindowLeavesTheTappedCardOffTheBench) {
    openFriendlyLineUps();
    const PlayerList& own = preMatch().hometeam().players;
    // The first arange::kSize cards are the court places, so the search begins behind them and
    // takes the first bench card whose post is not L.
    const auto benchCard = std::find_if(own.begin() + arange::kSize, own.end(),
                                        [](const PlayerPtr& card) { return card->post != PlayerPost::L; });
    // Without such a card the iterator would be the end of the list, and the lines below
    // dereference it.
    ASSERT_NE(benchCard, own.end());
    // The opponent fields the same card as one on the user's bench.
    preMatch().LastTeam.players.at(2) = (*benchCard)->copy();
    // Opens the swap window for the given card and collects the ids of its draggable cards. They
    // are read inside the callback, straight after init has filled the window.
    const auto benchIds = [&](const player& tapped, bool ismyteam) {
        std::vector<std::string> ids;
        ObjectPooling::ins->implant_PreMatch_ChangePlayer([&](PreMatch_ChangePlayer& swap) {
            swap.init(tapped, ismyteam);
            for (const auto& card : swap.node().getAllInTree<DragHdrl>())
                ids.push_back(card->node().get<Card_Player>()->MyPlayer->id);
        });
        session.wait(0.5f);
        return ids;
    };
    const std::string shared = (*benchCard)->id;
    // The tapped card belongs to the opponent but has the same id as one on the user's bench, so
    // that id must be missing from the list.
    EXPECT_THAT(benchIds(*preMatch().LastTeam.players.at(2), false), testing::Not(testing::Contains(shared)));
    // The same bench card must be listed when a different card is tapped, which shows that it was
    // left out above because of the tapped id and not for good.
    EXPECT_THAT(benchIds(*own.at(2), true), testing::Contains(shared));
}

TEST_F(MatchSetup, TheNationalSquadKeepsASwapAndMeetsTheComputerInTheSearchWindow) {
    NationalTorCtrl& league = enterNationalLeague(session);
    // The league may need some time after the last tap before it counts as started, so the test
    // polls for up to 10 seconds instead of checking once.
    ASSERT_TRUE(session.runUntil([&] { return league.isStartTour(); }, 10));
    league.GoWin();
    // The league has to be the running one before the pre-match screen is opened for it, so this
    // stops the test early rather than letting the swap act on some other squad.
    ASSERT_EQ(Connector::ins->mainMenu->root_Tour->runningNational().get(), &league);
    preMatch().ShowBaseLayer(brazil(), league.MyTeamData, MatchType::National, true);
    preMatch().Click();
    // Holding the pointer keeps the card at hand after it has left place 2, so its id can still be
    // compared with the one on the bench.
    const PlayerPtr starter = league.MyTeamData.players.at(2);
    std::string substitute;
    int benchPlace = 0;
    ObjectPooling::ins->implant_PreMatch_ChangePlayer([&](PreMatch_ChangePlayer& swap) {
        swap.init(*starter, true);
        substitute = swap.node().getInTree<DragHdrl>()->node().get<Card_Player>()->MyPlayer->id;
        // The place is looked up before EndDrag, because the swap moves the substitute onto the
        // court and a later lookup would no longer give the bench place.
        benchPlace = PreMatch_ChangePlayer::FindIndex(substitute, true);
        // The drop is called directly with place 0 of the window instead of being played as a
        // gesture, so this test does not depend on screen positions.
        swap.EndDrag(0);
    });
    session.wait(0.5f);
    ASSERT_GE(benchPlace, arange::kSize);
    // The swap must be an exchange in both the league's squad and the team on the pre-match
    // screen: the substitute stands in place 2 and the starter takes the bench place he left.
    for (const teamdata* team : {&league.MyTeamData, &preMatch().hometeam()}) {
        EXPECT_EQ(team->players.at(2)->id, substitute);
        EXPECT_EQ(team->players.at(benchPlace)->id, starter->id);
    }

    // A search that ends against the computer shows the squad on its side of the next fixture.
    const Match fixture = league.FindMyMatch(true);
    // An id of -1 stands for no fixture, and without one there would be no home or away side to
    // compare below.
    ASSERT_NE(fixture.matchid, -1);
    const Ref<OnlineSeacrh> window = ObjectPooling::ins->implant_onlineSeacrh();
    window->Show();
    // The request kind and the opponent are put in place before FindOpp, so the search can end
    // against the computer without a live connection having found anyone.
    UlmoraRealTimeClient::ins->lasttype = request_type::kRobot;
    launcher().LastTeam = brazil();
    window->FindOpp();
    session.step();
    // Team1 is the home side of the fixture and Team2 the away side. If the user's team plays
    // away, its name is expected under Team2 and Brazil's under Team1.
    const bool atHome = fixture.home == league.Myteam;
    EXPECT_THAT(session.textsOf(atHome ? "Team1" : "Team2"), testing::Contains(league.MyTeamData.teamname));
    EXPECT_THAT(session.textsOf(atHome ? "Team2" : "Team1"), testing::Contains(brazil().teamname));
}

TEST_F(MatchSetup, LeavingTheResultOfAClassicSearchReturnsToTheLadder) {
    openClassicLadder();
    const Ref<OnlineSeacrh> window = ObjectPooling::ins->implant_onlineSeacrh();
    window->Show();
    UlmoraRealTimeClient::ins->lasttype = request_type::kFirstClassic;
    window->AwayWin();
    session.step();
    session.tap("Back");
    session.wait(1);
    // The reference turns false once the window's node is destroyed, so this checks that the
    // window is gone and not merely hidden.
    EXPECT_FALSE(window);
    // The play button belongs to the ladder's window and the crest to the main menu, so the pair
    // tells a return to the ladder from a return to the menu.
    EXPECT_TRUE(shows("Play"));
    EXPECT_FALSE(shows("Crest"));
}

TEST_F(MatchSetup, HeadToHeadShowsTheOwnTeamAndPlaysAtNormalFirstInARun) {
    logIn();
    // Brazil is laid on both sides first, so the user's own team can only appear as the home team
    // if ShowH2hMath puts it there.
    preMatch().ShowBaseLayer(brazil(), brazil(), MatchType::DayMatch, true);
    // The callback captures nothing and reads the opponent from the pre-match screen when it runs,
    // so it uses the team shown at that moment.
    preMatch().ShowH2hMath(brazil(), 2, [] {
        launcher().GoH2hMatch(preMatch().LastTeam, H2H_OfferTeams{"someone", 2});
    });
    session.shot("pre-duel");
    // Addresses are compared, not contents: the screen must work on the user's own team object,
    // since a swap made on an equal copy would be lost to the account.
    EXPECT_EQ(&preMatch().hometeam(), &Authorization::INS->user.MyTeam);
    // The first press opens the line-ups and the second one starts the match.
    session.tap("h2h_Playbtn");
    session.tap("h2h_Playbtn");
    waitForPlay();
    EXPECT_EQ(match().MatchType, MatchType::H2H);
    EXPECT_EQ(launcher().CurrentMatch_Difficulty.Mode, MatchcDifficultyMode::Normal);

    // A story step right after a national match shows the user's own team too.
    preMatch().ShowBaseLayer(brazil(), brazil(), MatchType::National, false);
    preMatch().HndlChallange(StoryStep{1, "", "challenge", 30, {}}, brazil(), 0);
    EXPECT_EQ(&preMatch().hometeam(), &Authorization::INS->user.MyTeam);
    EXPECT_EQ(preMatch().matchType, MatchType::story);
    EXPECT_TRUE(preMatch().HometeamIsMy);

    // The second entry is deliberately no known difficulty, so the table below can cover a bad
    // name as well as good ones.
    config().Configs.set("Classic1Hardnees", Json::array({"Easy", "?", "Hard"}));
    using enum MatchcDifficultyMode;
    // Steps count from 1: step 1 gives the first entry, Easy. Step 0 lies before the list and step
    // 2 holds an unknown name, so both give VeryHard, while step 9 is past the end and takes the
    // last entry, Hard.
    for (const auto& [step, mode] : {std::pair{0, VeryHard}, {1, Easy}, {2, VeryHard}, {9, Hard}})
        EXPECT_EQ(classicDifficulty(1, step), mode) << step;
}

TEST_F(MatchSetup, AStoryChallengeGivesAStarForEachTargetMet) {
    using enum StepChallangeNam;
    logIn();
    const StoryStep step{1, "", "challenge", 30, {{win}, {DestroyTarget, 2}, {TargetCorner, 3}}};
    preMatch().HndlChallange(step, brazil(), 0);
    session.tap("Up");
    session.shot("pre-story");
    // One press of the Up button adds 5 seconds to the 30 of the step.
    EXPECT_EQ(preMatch().storySeconds(), 35);
    session.require("Timer").node->get<TextInput>()->setText("0");
    // Typing 0 does not give a match without time: the result is again the 30 seconds that the
    // step itself asks for.
    EXPECT_EQ(preMatch().storySeconds(), 30);

    launcher().GoStoryMatch(brazil(), 0, step);
    waitForPlay();
    match().Timer_Start();
    match().CollidToTargetPoint(SrvMachPoint::kCorner1Id, SrvMachPoint::kCorner1, true);
    // The walk goes over a copy of the list, because a hit may change the match's own list while
    // the loop is still running.
    for (const auto& target : std::vector(match().ALLSrvMachPoint))
        match().CollidToTargetPoint(target->Id, target->Type, true);
    point(HomeTeam);
    session.shot("story");
    // Nothing here ends the match by hand. It has to finish by itself when its 30 seconds are
    // over, hence the wait of up to 35.
    session.until("MatchSummary", 35);
    session.wait(2);
    session.shot("story-result");
    EXPECT_EQ(summary().StoryStars, 2);
    int lit = 0;
    // A star counts as lit when it has an image node named anim; the comparison adds 1 for each of
    // those and 0 for the others, so the picture is checked apart from the number.
    for (const auto& star : world().find("MatchSummary")->findNearest("Star")->getAllInTree<Image>())
        lit += star->node().name() == "anim";
    EXPECT_EQ(lit, 2);
}

TEST_F(MatchSetup, DoubledCoinsArePaidOnceAndOnlyWhenTheServerAgrees) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::Friendly});
    point(HomeTeam);
    match().EndGameRobotGame();
    session.tap("Continue");
    MatchPrizeWin& prizes = *matchScreen()._MatchPrizeWin;
    // Both amounts are read before the doubling. With 50 coins won and 500 owned, the window must
    // end at 100 but the server at 550, because the first 50 are already part of the 500.
    const int won = prizes.WinCoin, owned = harness::state(session)["server"]["coin"].asInt();

    // A payment that fails is offered again, since the video cannot be watched twice.
    session.wire().state = harness::NetState::down;
    prizes.EndDoubleCoinAds();
    session.until("\"بله\"", 60);
    // While the payment has not gone through, the window keeps the single amount, so the user
    // never sees coins that the server has not granted.
    EXPECT_EQ(prizes.WinCoin, won);
    EXPECT_FALSE(shows("DoubleBtn"));
    // The connection must be back before the offer is accepted, or the second attempt would fail
    // like the first.
    session.wire().state = harness::NetState::ok;
    session.tap("\"بله\"");
    session.wait(1);
    EXPECT_EQ(prizes.WinCoin, 2 * won);
    EXPECT_EQ(harness::state(session)["server"]["coin"].asInt(), owned + won);
    EXPECT_EQ(callsOf("stepAchievementGift"), 2);
}

// A head-to-head match is reported once its prize window has closed, so the window's doubling comes first.
TEST_F(MatchSetup, DoubledCoinsArePaidAheadOfAReportThatFollowsThePrizeWindow) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::H2H});
    point(HomeTeam);
    match().EndGameRobotGame();
    session.tap("Continue");
    session.until("DoubleBtn");
    MatchPrizeWin& prizes = *matchScreen()._MatchPrizeWin;
    const int won = prizes.WinCoin, owned = harness::state(session)["server"]["coin"].asInt();
    // With nothing won the checks on doubling would hold even if no payment were made, since twice
    // 0 is still 0.
    ASSERT_GT(won, 0);
    prizes.EndDoubleCoinAds();
    session.wait(1);
    // No offer to try again may appear, as this payment goes through at the first attempt.
    EXPECT_FALSE(shows("\"بله\""));
    EXPECT_EQ(prizes.WinCoin, 2 * won);
    EXPECT_EQ(harness::state(session)["server"]["coin"].asInt(), owned + won);
}

TEST_F(MatchSetup, TheCoachsChainedMessageClosesWithAHandAndAReport) {
    harness::stageMatch(session, {.wins = 0});
    // The second message takes the place of the first under the same button, so the same target is
    // tapped twice, with a pause for the change.
    for (int message = 0; message < 2; ++message) {
        session.tap("CoachBox/win");
        session.wait(0.4f);
    }
    EXPECT_TRUE(shows("finger"));
    // Time stands still while the hand points at the button, and hiding the hand is what sets it
    // running again.
    EXPECT_EQ(world().timeScale, 0);
    session.tap("HideHand");
    EXPECT_EQ(world().timeScale, 1);
    EXPECT_THAT(phone().recorded("design").back()["name"].asString(), testing::HasSubstr("7-SrvBtn_Click"));

    // The handle's demonstration holds the joystick only until the user acts.
    coach().Show("", GamePlayOnboarding_Step::PAS_DIR);
    session.wait(0.3f);
    EXPECT_FALSE(matchScreen().MovementJoystick->isEnabled());
    session.tap("ActionJoystick");
    EXPECT_TRUE(matchScreen().MovementJoystick->isEnabled());

    // The note on automatic reception has a callback of its own: its button points nowhere and the match waits.
    coach().AutoSrvMsg();
    session.until("CoachBox/win");
    session.tap("CoachBox/win");
    session.wait(0.4f);
    // The box has closed without bringing up the pointing hand, yet time stays at 0 until the
    // joystick is tapped. That is how this note differs from the messages at the start.
    EXPECT_FALSE(shows("CoachBox") || shows("finger"));
    EXPECT_EQ(world().timeScale, 0);
    session.tap("ActionJoystick");
    EXPECT_EQ(world().timeScale, 1);
}

TEST_F(MatchSetup, TheCoachsTargetComesFromAFullGaugeAndLeavesNoDuelTargets) {
    harness::stageMatch(session, {.wins = 8, .type = MatchType::H2H});
    CoachInGame& gauge = *matchScreen().CoachInGame_;
    // The button is tried after 0, 13, 26 and 39 added points and must do nothing each time. Only
    // after the fourth addition, 52 in total, does it start the coach's action.
    for (int ace = 0; ace < 4; ++ace) {
        session.tap("Coach");
        EXPECT_FALSE(gauge.inAction);
        gauge.Add(13);
    }
    session.tap("Coach");
    EXPECT_TRUE(gauge.inAction);
    session.shot("coach-target");
    matchScreen().HideHand();
    match().CollidToSrvMachPoint(0, 0, true);
    session.wait(2);
    // The action uses up the whole gauge, so the next one has to be earned from nothing.
    EXPECT_EQ(gauge.Amount, 0);
    EXPECT_TRUE(match().ALLSrvMachPoint.empty());

    // A speed other than 1 is set before pausing, so the test can tell a pause that restores the
    // earlier speed from one that simply returns to 1.
    world().timeScale = 1.3f;
    session.tap("Pause");
    EXPECT_EQ(world().timeScale, 0);
    session.tap("pauseSign");
    EXPECT_EQ(world().timeScale, 1.3f);
}

TEST_F(MatchSetup, ThePagesAndPanelsThatNoButtonOpensWork) {
    harness::stageMatch(session, {.wins = 8});
    const auto open = [&](const char* key) {
        Ref<Node> panel = instantiate(key, matchScreen().node());
        session.wait(0.5f);
        // The first 6 characters are the folder part match/, so match/BalancePanel gives a picture
        // named BalancePanel.
        session.shot(std::string(key).substr(6));
        return panel;
    };
    const auto write = [](const char* field, const char* text) {
        world().find(field)->getInTree<TextInput>()->setText(text);
    };
    const Ref<Node> balance = open("match/BalancePanel");
    // Three kinds of input are applied together: a usable number, a text that is no number, and a
    // value for MaxPoint that must not be taken over as typed, since 9 is expected after entering
    // 3.
    write("SrvAdd", "0.5");
    write("ActiveSupPos", "x");
    write("MaxPoint", "3");
    session.tap("\"Apply\"");
    EXPECT_EQ(match().GamePlayBalanceCtrl.SrvAdd, 0.5f);
    EXPECT_EQ(match().MaxPoint, 9);
    // This panel has to go first, because the next one has an Apply button with the same text and
    // the tap must reach the right one.
    balance->destroy();

    open("match/TechniquePanel");
    session.tap("root/Technique7");
    write("Angle", "12");
    session.tap("\"Apply\"");
    EXPECT_EQ(GamePlayBalance::GetAbityNumber(PlayerSkillType::SRV_Fire)[1], 12);

    const Ref<Node> sides = open("match/SidesPanel");
    session.tap("\"-1\"");
    EXPECT_EQ(match().AwayTeam->server().card().level, 4);
    sides->destroy();

    match().HandleStartTr();
    session.shot("rules");
    // The rules have two pages, so the first tap turns the page and the second one closes them.
    for (int page = 0; page < 2; ++page) session.tap("GameRoleObj");
    EXPECT_FALSE(shows("GameRoleObj"));

    match().ShowSrvTrain();
    session.shot("tip");
    session.tap("HideHand");
    EXPECT_FALSE(shows("Tips"));
    // Hiding the tip does not end it for good: it must come back within 1.2 seconds.
    session.until("Tips", 1.2f);
}

TEST_F(MatchSetup, TheSummaryShowsTheHomeSideOnTheRightAsItsStatisticsRowsDo) {
    playToSummary({.wins = 8, .type = MatchType::H2H}, HomeTeam);
    const auto centre = [&](std::string_view target) { return session.require(target).rect.centre().x; };
    // Each statistics row has the home figure on its right, and the rest of the window follows it.
    for (const auto& [home, away] : {std::pair{"statistic/row/textR", "statistic/row/textL"},
                                     {"top/M1/Name", "top/M2/Name"},
                                     {"top/M1/Logo", "top/M2/Logo"},
                                     {"homePoints", "awayPoints"}})
        EXPECT_GT(centre(home), centre(away)) << home;
}

TEST_F(MatchSetup, TheSummarysOnboardingPanelShowsTheTotalsAndContinuesWhileTimeStands) {
    harness::stageMatch(session, {.wins = 8, .type = MatchType::H2H});
    point(HomeTeam);
    match().EndGameRobotGame();
    session.until("MatchSummary");
    // Time is stopped only once the summary is up, so the panel's opening, its button and the way
    // on to the prize window must all work without game time passing.
    world().timeScale = 0;
    summary().GoOnbarding();
    session.wait(1);
    session.shot("summary-onboarding");
    const profile& user = Authorization::INS->user;
    // The figures are the account's totals and not what this match has paid.
    EXPECT_EQ(session.require("CValue").text, std::to_string(user.coin));
    EXPECT_EQ(session.require("GValue").text, std::to_string(user.gem));
    EXPECT_FALSE(shows("windows"));
    session.tap("GoOn");
    session.until("MatchPrizeWin");
    EXPECT_FALSE(shows("MatchSummary"));
}

TEST_F(MatchSetup, ThePrizeWindowShowsWhatEachKindOfMatchPays) {
    using enum MatchType;
    // The season score depends on the state of the menu, so the expected prizes are worked out
    // when a case is checked and not when the table is built.
    const auto win = [] {
        const bool season = Connector::ins->mainMenu->friendlyMode->CanAddSeasionScore();
        return MatchPrizes{
            .WinCoin = friendlyCoins(), .WinCup = kWinCups, .WinSeasion = season ? kSeasonScore : 0, .WinBag = 1};
    };
    const struct {
        int wins;
        MatchType type;
        bool won;
        std::function<MatchPrizes()> prizes;
    } cases[] = {
        {2, Friendly, false, [] { return MatchPrizes{.WinCoin = kLessonCoins, .WinGem = 4, .WinCup = kWinCups}; }},
        {3, H2H, true, [] { return MatchPrizes{.WinCoin = kLessonCoins, .WinGem = 4, .WinCup = kWinCups}; }},
        {10, DayMatch, true, [] { return MatchPrizes{}; }},
        {9, Friendly, false, [] { return MatchPrizes{}; }},
        {10, Friendly, false, [] { return MatchPrizes{.WinCup = -9}; }},
        {10, H2H, true, win},
        {10, Classic, true, [] { return MatchPrizes{}; }},
        // A duel against the computer pays as one against a user.
        {10, Online, true, win},
        {10, Online, false, [] { return MatchPrizes{.WinCup = -9}; }},
    };
    // The win counts sit on both sides of the limits: a friendly match lost with 9 wins costs
    // nothing, while the same loss with 10 wins costs 9 cups.
    for (const auto& c : cases) {
        harness::stageMatch(session, {.wins = c.wins, .type = c.type});
        point(c.won ? HomeTeam : AwayTeam);
        match().EndGameRobotGame();
        session.wait(3);
        // The summary is tapped away only where it appears, since the table mixes kinds of matches
        // that need not all show one.
        if (shows("MatchSummary")) session.tap("Continue");
        session.wait(1);
        const MatchPrizes& shown = *matchScreen()._MatchPrizeWin;
        EXPECT_EQ(shown, c.prizes()) << c.wins << " wins, " << nameOf(c.type) << (c.won ? " won" : " lost");
        // The window stays closed when every amount is 0. A loss of 9 cups is not 0, so it opens
        // the window as a prize would.
        EXPECT_EQ(shows("MatchPrizeWin"), shown != MatchPrizes{}) << nameOf(c.type);
        // Each row shows only while its amount is not 0, with the amount; the bag's row shows no number.
        const std::pair<const char*, int> amounts[] = {{"Coin", shown.WinCoin},     {"Gem", shown.WinGem},
                                                       {"Cup", shown.WinCup},       {"Ecash", shown.WinEcash},
                                                       {"Action", shown.WinAction}, {"seasion", shown.WinSeasion},
                                                       {"bag", shown.WinBag}};
        for (const auto& [name, amount] : amounts) {
            const std::string row = std::string(name) + "Row";
            EXPECT_EQ(shows(row), shows("MatchPrizeWin") && amount != 0) << name << " " << nameOf(c.type);
            if (shows(row) && std::string_view(name) != "bag") {
                EXPECT_THAT(session.textsOf(row), testing::Contains(std::to_string(amount))) << name;
            }
        }
        if (shows("MatchPrizeWin")) session.tap("MatchPrizeWin/box/column/row/Continue");
        harness::waitForMenu(session);
    }
}

TEST_F(MatchSetup, TheRankPopUpShowsAMoveOnTheDailyBoardForFiveSeconds) {
    logIn(6);
    profile& user = Authorization::INS->user;
    const struct {
        int wins, before, now;
        const char* move;
    } cases[] = {{6, 12, 9, "+3"}, {6, 9, 12, "-3"}, {6, 9, 9, ""}, {6, 0, 4, ""}, {5, 12, 9, ""}};
    // A lower rank is better, so moving from 12 to 9 reads +3. Nothing is shown for an unchanged
    // rank, for an earlier rank of 0, or after only 5 wins.
    for (const auto& c : cases) {
        user.userMetaData.WinMatchCount = c.wins;
        user.KZL19_DayLeaderBoard_rank = c.before;
        ObjectPooling::ins->implant_showRank([&](ShowRank& popup) { popup.Init(c.now); });
        session.wait(0.5f);
        const std::string seen = fmt::format("{} to {} after {} wins", c.before, c.now, c.wins);
        if (*c.move == 0) {
            EXPECT_FALSE(shows("ShowRank/row")) << seen;
            continue;
        }
        EXPECT_THAT(session.textsOf("ShowRank/row"),
                    testing::IsSupersetOf(std::vector<std::string>{std::to_string(c.now), c.move}))
            << seen;
        // Together with the half second above, this looks at 4.5 seconds, when the pop-up must
        // still be there. The next look, at 5.5 seconds, must find it gone.
        session.wait(4);
        EXPECT_TRUE(shows("ShowRank/row")) << seen;
        session.wait(1);
        EXPECT_FALSE(shows("ShowRank/row")) << seen;
    }
}

// The server's opponent is asked for by the account's level; two kits that clash as red and blue are both replaced
// by kits of the shop, and its levels follow the difficulty from the user's own.
TEST_F(MatchSetup, TheServersOpponentIsDressedAndLeveledForTheMatch) {
    logIn();
    std::vector<std::string> kits;
    for (const Game_ItemCost& kit : LocalDataCtrl::ins->ItemCostCtrl.GetSkuItem(ShopSKU::KitClub))
        kits.push_back(kit.item.id);
    // An empty shop list could never contain the replaced kits, so the failure is reported here,
    // where its cause is clear.
    ASSERT_FALSE(kits.empty());
    const struct {
        std::string home, away;
        bool replaced;
    } rows[] = {{"R", "B", true}, {"B", "R", true}, {"R", "R", false}, {"B", "B", false}, {"B", "W", false}};
    for (const auto& row : rows) {
        session.wire().tamper = [&](const harness::Wire::Call& call, int&, std::string& content) {
            // Other calls pass unchanged, and for this one just the two shirts are altered, so the
            // opponent remains a valid team that can be accepted.
            if (call.function != "GetRandomeTeamData") return;
            Json reply = Json::parse(content);
            Json team = reply["MyTeam"];
            // The team was taken out as a separate value, so the changed one has to be put back
            // into the reply before it is dumped.
            reply.set("MyTeam", team.set("homeshirt", row.home).set("awayshirt", row.away));
            content = reply.dump();
        };
        launcher().FindTeamWith_MMR(MatchType::Friendly);
        // The screen is hidden at the end of each pass, so this wait is met by the present search
        // and not by the screen of the one before.
        session.until("PreMatch");
        const std::string seen = row.home + row.away;
        EXPECT_EQ(session.wire().lastBody("GetRandomeTeamData"), Json::object({{"level", 4}})) << seen;
        const teamdata& opponent = launcher().LastTeam;
        if (row.replaced) {
            EXPECT_THAT(kits, testing::Contains(opponent.homeshirt)) << seen;
            EXPECT_THAT(kits, testing::Contains(opponent.awayshirt)) << seen;
        } else {
            EXPECT_EQ(opponent.homeshirt + opponent.awayshirt, seen);
        }
        const MatchDifficultyOption& option = launcher().CurrentMatch_Difficulty;
        const int base = Authorization::INS->user.MyTeam.AVGPlayerLevel();
        for (const PlayerPtr& card : opponent.players) {
            // The bounds are clamped to levels 1 to 12. With an average of 11 and a MaxLvl of 3
            // the sum would be 14, so 12 is the highest level allowed.
            EXPECT_GE(card->level, std::clamp(base + option.MinLvl, 1, 12)) << card->id;
            EXPECT_LE(card->level, std::clamp(base + option.MaxLvl, 1, 12)) << card->id;
        }
        // The friendly pre-match screen has no corner button.
        preMatch().setActive(false);
    }
}

// Who asks decides whether its box can be closed without an answer.
TEST_F(MatchSetup, EachBoxOfTheWayIntoAMatchCanBeClosedOnlyWhereItAsksNothing) {
    logIn();
    const PlayerPtr starter = Authorization::INS->user.MyTeam.players.at(3);
    const struct {
        std::string text;
        std::function<void()> ask;
        bool closes;
    } rows[] = {
        {"حریف پیدا نشد دوباره تلاش کنید",
         [&] {
             session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string&) {
                 if (call.function == "GetRandomeTeamData") status = 500;
             };
             launcher().FindTeamWith_MMR(MatchType::Friendly);
         },
         true},
        {"در ترکیب تیم شما بازیکن مصدوم وجود دارد",
         [&] {
             // The rows run in order, and each first undoes what the one before has left behind.
             // Here the failing reply is removed so that an opponent can be found again.
             session.wire().tamper = {};
             launcher().FindTeamWith_MMR(MatchType::Friendly);
             session.until("PreMatch");
             session.tap("h2h_Playbtn");
             starter->Injury.InjuredLevel = InjureLevel::Light;
             session.tap("h2h_Playbtn");
         },
         false},
        {" بازی تمرینی شما تمام شده\nبا دیدن ویدیو تبلیغاتی کوتاه 3 دست بازی تمرینی  بدست بیارید",
         [&] {
             // The starter is healed and the pre-match screen put away before going to the menu,
             // so the injury box cannot come up in place of the one this row expects.
             starter->Injury.InjuredLevel = InjureLevel::None;
             preMatch().preMatch_Player->setActive(false);
             Connector::ins->mainMenu->GoMain();
             session.until("Crest");
             // With no practice matches left, choosing practice brings up the offer of a video
             // instead of starting a match.
             store().setInt("OpenSRVMacthCount", 0);
             session.tap("Match1v1");
             session.until("OpenMacthCount");
             session.tap("Practice");
         },
         false},
        {"ارتباط با سرور برقرار نیست",
         [&] {
             session.wire().state = harness::NetState::down;
             // The client notices the lost connection only after a while. A request made before
             // that would not yet meet the state this row is about.
             ASSERT_TRUE(session.runUntil([] { return !UlmoraRealTimeClient::ins->IsConnect; }, 10));
             launcher().Request(0);
         },
         true},
    };
    for (const auto& row : rows) {
        row.ask();
        session.until('"' + row.text + '"');
        EXPECT_EQ(shows("MessageBox/window/close"), row.closes) << row.text;
        // A box has either an OK button or one to refuse. It is tapped whether or not the box has
        // a close button, so that the next row starts without a box in the way.
        session.tap(shows("Okbtn") ? "Okbtn" : "btnNo");
        session.wait(0.5f);
    }
}

// A daily match puts the user's side away when any record of this match says the user took "A", else at home.
TEST_F(MatchSetup, ADailyMatchPlaysOnTheSideThatItsRecordNames) {
    logIn();
    const struct {
        std::vector<My_Day_Match> records;
        bool atHome;
    } rows[] = {
        {{{"d1", "A"}}, false},
        {{{"d1", "H"}}, true},
        {{{"d2", "A"}}, true},
        {{{"d1", "H"}, {"d1", "A"}}, false},
        {{}, true},
    };
    // Only records with the id d1 matter: an A stored for d2 leaves the user at home, and of two
    // records for d1 the one with A decides even though it comes second.
    for (const auto& row : rows) {
        preMatch().ShowBaseLayer(brazil(), Authorization::INS->user.MyTeam, MatchType::DayMatch, true);
        Authorization::INS->user.My_DayMatch = row.records;
        launcher().LastDayMatchId = "d1";
        launcher().GoDayMatch();
        waitForPlay();
        const std::string seen =
            testing::PrintToString(row.records.size()) + " records, first " +
            (row.records.empty() ? "" : row.records.front().matchday_id + row.records.front().MyTeam);
        EXPECT_EQ(match().PlayerTeam == match().HomeTeam, row.atHome) << seen;
        EXPECT_EQ(match().MatchType, MatchType::DayMatch) << seen;
        EXPECT_EQ(launcher().LastTeam.teamname, brazil().teamname) << seen;
        // The home team carries the user's squad in each row, also where the player's side is not
        // the home team.
        EXPECT_EQ(match().HomeTeam->TeamData.teamname, Authorization::INS->user.MyTeam.teamname) << seen;
        Authorization::INS->user.My_DayMatch.clear();
        match().EndGame(1, 0, false);
        session.until("MatchSummary");
        session.wait(1);
        session.tap("Continue");
        session.wait(1);
        if (shows("MatchPrizeWin")) session.tap("MatchPrizeWin/box/column/row/Continue");
        harness::waitForMenu(session);
        // A box may be waiting in the menu after the match, and it would cover the way into the
        // next row.
        if (shows("Okbtn")) session.tap("Okbtn");
    }
}

// Each road keeps its own context and leaves the other roads' as they were, and only a road that chooses a
// difficulty changes it.
TEST_F(MatchSetup, EachRoadKeepsItsOwnContextAndLeavesTheOthers) {
    using enum MatchcDifficultyMode;
    logIn();
    const StoryStep step{2, "", "challenge", 45, {{StepChallangeNam::win}}};
    const struct {
        std::string road;
        std::function<void()> go;
        MatchType type;
    } rows[] = {
        {"offer",
         [] {
             launcher().GoH2hMatch(brazil(), H2H_OfferTeams{"offered", 3});
         },
         MatchType::H2H},
        {"revenge",
         [] {
             H2HClass duel;
             duel.OppUserID = "avenged";
             duel.Key = 5;
             launcher().GoH2hMatch(brazil(), duel);
         },
         MatchType::H2H},
        {"story", [&] { launcher().GoStoryMatch(brazil(), 7, step); }, MatchType::story},
        {"friendly", [] { launcher().GoBaceLayerMatch(); }, MatchType::Friendly},
    };
    // The order of the rows matters: the revenge looks for what the offer stored, and the story
    // for what the revenge stored.
    for (const auto& row : rows) {
        // The flag is cleared and the difficulty set to Hard before each road, so a flag found
        // true was set by this road, and Hard afterwards shows that it left the difficulty alone.
        launcher().RobotGame = false;
        launcher().CurrentMatch_Difficulty = launcher().difficultyCtrl->GetOption(Hard);
        row.go();
        EXPECT_TRUE(launcher().RobotGame) << row.road;
        waitForPlay();
        EXPECT_EQ(match().MatchType, row.type) << row.road;
        EXPECT_EQ(launcher().CurrentMatch_Difficulty.Mode, Hard) << row.road;
        EXPECT_EQ(match().AwayTeam->TeamData.teamname, launcher().LastTeam.teamname) << row.road;
        if (row.road == "offer") {
            EXPECT_EQ(launcher().Current_H2H.userid, "offered");
            EXPECT_FALSE(launcher().h2hIsRevenge);
        }
        if (row.road == "revenge") {
            EXPECT_EQ(launcher().Current_H2H_revenge.OppUserID, "avenged");
            EXPECT_TRUE(launcher().h2hIsRevenge);
            EXPECT_EQ(launcher().Current_H2H.userid, "offered") << "the offer's record stays";
        }
        if (row.road == "story") {
            EXPECT_EQ(launcher().LastStoryMStep, 7);
            EXPECT_EQ(launcher().CurrentStoryLevelData.time, 45);
            EXPECT_EQ(launcher().Current_H2H_revenge.OppUserID, "avenged") << "the revenge's record stays";
        }
        match().EndGame(0, 1, false);
        session.until("MatchSummary");
        session.wait(1);
        if (shows("MatchSummary")) session.tap("Continue");
        session.wait(1);
        if (shows("MatchPrizeWin")) session.tap("MatchPrizeWin/box/column/row/Continue");
        harness::waitForMenu(session);
        session.wait(1);
        while (shows("Okbtn")) session.tap("Okbtn");
    }
}

// Below four wins every opponent of the server plays at level 1 without techniques, and the first four friendly
// matches are lessons that ask the server nothing; from four wins the levels follow the difficulty.
TEST_F(MatchSetup, OpponentsBelowFourWinsPlayAtLevelOneWithoutTechniques) {
    using enum MatchType;
    const struct {
        MatchType type;
        int wins;
        bool levelOne;
    } rows[] = {{Online, 3, true}, {Classic, 3, true}, {Online, 4, false}, {Classic, 4, false}, {Friendly, 4, false}};
    for (const auto& row : rows) {
        // The cards are put at level 7, far enough above 1 that an opponent levelled by the
        // difficulty can be told from one forced down to level 1.
        harness::given(session, Json::parse(R"({"wins": 8, "level": 4, "cards": 10, "cardLevel": 7,
            "profile": {"ClassicTrnmentType1": {"Step": 3, "Loss": 0, "TakedGift": []}}})"));
        // A classic match is searched for from its ladder, so that window has to be open before
        // the search begins.
        if (row.type == Classic) {
            session.tap("Down_Menu/Tournoment");
            session.until("Tour1/Continu");
            session.tap("Tour1/Continu");
            session.until("Play");
        }
        // The account enters with 8 wins and gets the row's number only now, so the way through
        // the menus is the same for each row.
        Authorization::INS->user.userMetaData.WinMatchCount = row.wins;
        const int asked = callsOf("GetRandomeTeamData");
        // The old opponent is removed first, because the wait below ends as soon as the team has
        // players and would otherwise accept the one from the last row.
        launcher().LastTeam = teamdata();
        launcher().FindTeamWith_MMR(row.type);
        ASSERT_TRUE(session.runUntil([] { return !launcher().LastTeam.players.empty(); }, 5)) << nameOf(row.type);
        const std::string seen = fmt::format("{} after {} wins", nameOf(row.type), row.wins);
        EXPECT_EQ(callsOf("GetRandomeTeamData"), asked + 1) << seen;
        const MatchDifficultyOption& option = launcher().CurrentMatch_Difficulty;
        const int base = Authorization::INS->user.MyTeam.AVGPlayerLevel();
        for (const PlayerPtr& card : launcher().LastTeam.players) {
            if (row.levelOne) {
                EXPECT_EQ(card->level, 1) << seen << " " << card->id;
                EXPECT_TRUE(card->MySkill.empty()) << seen << " " << card->id;
            } else {
                EXPECT_GE(card->level, std::clamp(base + option.MinLvl, 1, 12)) << seen << " " << card->id;
                EXPECT_LE(card->level, std::clamp(base + option.MaxLvl, 1, 12)) << seen << " " << card->id;
            }
        }
        // With an average of 7, a MinLvl of -6 or less would bring the lower bound to 1, and an
        // opponent at level 1 would then satisfy both rules.
        ASSERT_GT(std::clamp(base + option.MinLvl, 1, 12), 1) << seen << ": the rows must tell the rules apart";
        // The search is called off before the next row, so it does not run on into a match.
        launcher().Cansel();
        session.wait(1);
    }
}

// A national match lifts the lowest level of its opponent's difficulty to 0 for that match only: later matches of
// that difficulty keep the level of the table.
TEST_F(MatchSetup, ANationalMatchSetsTheLowestLevelOfItsDifficultyToZero) {
    using enum MatchcDifficultyMode;
    NationalTorCtrl& league = enterNationalLeague(session);
    ASSERT_TRUE(session.runUntil([&] { return league.isStartTour(); }, 10));
    const Match fixture = league.FindMyMatch(true);
    ASSERT_NE(fixture.matchid, -1);
    // The opponent is whichever side of the fixture is not the user's, as the user's team may be
    // home or away.
    const std::string opponent = fixture.home == league.Myteam ? fixture.away : fixture.home;
    // The table names only this opponent, so the VeryHard found after the start must have been
    // looked up by the fixture.
    config().RemoteAIHardnes = AIHardnes{Json::object({{opponent, "VeryHard"}})};
    const int lowest = launcher().difficultyCtrl->GetOption(VeryHard).MinLvl;
    // If the table's level were 0 already, the checks at the end could not tell a changed
    // difficulty from an untouched one.
    ASSERT_NE(lowest, 0);
    preMatch().ShowBaseLayer(brazil(), league.MyTeamData, MatchType::National, true);
    launcher().GoNationalMatch();
    waitForPlay();
    EXPECT_EQ(match().MatchType, MatchType::National);
    EXPECT_EQ(launcher().CurrentMatch_Difficulty.Mode, VeryHard);
    // The match works on its own copy of the option: the copy has 0 as its lowest level, while the
    // option read again from the table still has the value noted before the match.
    EXPECT_EQ(launcher().CurrentMatch_Difficulty.MinLvl, 0);
    EXPECT_EQ(launcher().difficultyCtrl->GetOption(VeryHard).MinLvl, lowest);
}

}  // namespace
}  // namespace pertasa
