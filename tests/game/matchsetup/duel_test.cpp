// Online duels, against a scripted user on the real server or against the computer.

#include <set>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/frame/object_pooling.h"
#include "game/match/arena.h"
#include "game/match/duel_targets.h"
#include "game/match/joystick_parts.h"
#include "game/match/match_camera.h"
#include "game/matchsetup/online_search.h"
#include "game/matchsetup/prize_window.h"
#include "game/menu/coach_box.h"
#include "game/rally/rally_context.h"
#include "game/server/authorization.h"
#include "game/server/chat_client.h"
#include "game/server/realtime_client.h"
#include "tests/backend/socket_client.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

// Plays duels end to end: the user's side runs through the game's own launcher, screens and match,
// while a second account speaks the server's protocol as the opponent. A duel is made by both
// sides asking for the same match type, after which the peer joins, reports ready and sends events
// tied to the match id it last heard. Where no peer asks, the computer takes over, or the server's
// events are handed straight to the client's callbacks. The session carries its account and menu
// from one duel to the next, so a duel is left through its summary before another search.
constexpr std::string_view kNobodyFound = "\"حریف پیدا نشد دوباره تلاش کنید\"";

// Holds the two sides of a duel. The game under the session plays the account that logged in last,
// and the peer plays the one before it.
class OnlineDuel : public MatchSetup {
protected:
    /// The other user's account is made first, on the same device.
    void SetUp() override {
        // The first account is copied before the second login replaces CurrentUser. The peer needs
        // the first one's id and token, and the game stays logged in as the second.
        logIn();
        const UlmoraUser other = UlmoraBackEnd::Ins->CurrentUser;
        logIn();
        peer.emplace(session.server(), other.UserId, other.token);
        ASSERT_TRUE(session.runUntil([] { return UlmoraRealTimeClient::ins->IsConnect; }, 5));
    }

    // The comma runs listen() on each poll and then looks the event up. An entry left from an
    // earlier duel satisfies this at once, so loops that call meet() again clear peer->last first.
    bool peerHears(const std::string& event, float seconds = 10) {
        return session.runUntil([&] { return peer->listen(), peer->last.contains(event); }, seconds);
    }
    // Adds the id from the last MatchFound to the body, so the peer must have heard that event
    // first. The short wait lets the request take effect before the next step.
    void tell(std::string_view request, Json body = Json::object()) {
        peer->emit(request, body.set("matchId", peer->last["MatchFound"]["matchId"]));
        session.wait(0.2f);
    }
    // Wraps a match event in the sendEvent request. The parameter is JSON text and is parsed here,
    // so an event meant to be bad has to be bad in its values, not in its syntax.
    void peerSends(std::string_view event, std::string_view parameter) {
        tell("sendEvent", Json::object({{"evname", event}, {"parameter", Json::parse(parameter)}}));
    }
    // Both sides must ask for the same type. The peer joins only after MatchFound, which gives
    // tell() its match id, and reports ready only after MatchStart. A failed ASSERT leaves just
    // this helper, so the calling test goes on.
    void meet(int type) {
        launcher().Request(type);
        peer->emit("matchRequest", Json::object({{"type", type}}));
        ASSERT_TRUE(peerHears("MatchFound"));
        tell("JoinMatchRequest");
        ASSERT_TRUE(peerHears("MatchStart"));
        tell("imReady");
        ASSERT_TRUE(peerHears("matchReady"));
        waitForPlay();
    }
    // Goes from the summary back to the menu. The prize window does not follow every match, so its
    // Continue is tapped only when it shows.
    void leaveThroughSummary() {
        session.tap("Continue");
        if (shows("MatchPrizeWin")) session.tap("Continue");
        harness::waitForMenu(session);
        // The result of a match against the computer shows until it is left.
        if (launcher().RobotGame) {
            session.until("onlineSeacrh");
            // A won result may offer at random to double the prize, and Back is then missing, so
            // the button is picked by what shows.
            session.tap(shows("2ble") ? "2bleBack" : "Back");
            session.wait(1);
        }
        EXPECT_FALSE(shows("onlineSeacrh"));
    }
    // Reports a hit straight to the match, without a ball in flight, so the score depends on
    // neither aim nor timing.
    void hitOwn(const SrvMachPoint& target) { match().CollidToSrvMachPoint(target.Id, target.Type, true); }

    // Empty until SetUp has an account's id and token to connect with.
    std::optional<backend::Client> peer;
};

TEST_F(OnlineDuel, ScoresAndStickersTravelAndTheServersClockDecides) {
    meet(0);
    // With this string set, the home point counts 3. The peer then reads myscore 3 and the set
    // below holds 3 for the home side.
    match().MatchSTRING = "M-SRV|";
    match().TakePoint(TeamName::HomeTeam);
    session.wait(0.2f);
    peer->listen();
    EXPECT_EQ(peer->last["Matchevent"]["parameter"]["myscore"].asInt(), 3);

    // The peer reports its own total of 2, which lands as the away score: 3 to 2 in the check
    // below.
    peerSends("setscore", R"({"myscore": 2, "matchSTRING": "O-SRV|M-SCORE", "point": 2})");
    peerSends("sendPsrv", R"({"type": "SRV_IDL1"})");
    tell("sendStiker", Json::object({{"stikerID", "cool"}}));
    session.tap("stickerButton");
    session.shot("score-race");
    session.tap("laugh");
    EXPECT_TRUE(shows("ShowStiker") && shows("ShowMyStiker"));
    EXPECT_TRUE(peerHears("resiveStiker"));
    EXPECT_EQ(match().currentSet(), (Set{0, 3, 2}));

    // Neither side gives up and nothing here calls EndGame, so the result has to come from the
    // server. The 120 s leave room for the match to run out.
    ASSERT_TRUE(peerHears("MatchResult", 120));
    session.until("MatchSummary");
    EXPECT_TRUE(summary().IsWin);
    leaveThroughSummary();
}

// Runs the same resignation twice, connected and cut off. The home point puts the user ahead, so a
// summary that went by the score would show a win.
TEST_F(OnlineDuel, WhoeverGivesUpLosesEvenWhileAheadOrOffline) {
    for (const auto net : {harness::NetState::ok, harness::NetState::down}) {
        // Without this, the second round would take the first round's MatchFound for its own and
        // join with the old match id.
        peer->last.clear();
        meet(0);
        point(TeamName::HomeTeam);
        session.wire().state = net;
        session.wait(1);
        match().LosseReauest();
        session.until("MatchSummary");
        EXPECT_FALSE(summary().IsWin);
        // The connection returns before the summary is left, so only the resignation itself
        // happens offline.
        session.wire().state = harness::NetState::ok;
        leaveThroughSummary();
    }
}

TEST_F(OnlineDuel, TheDriverStillPlaysADuelToItsSummaryWhenTheServerEndedItInTheFrameOfGivingUp) {
    meet(0);
    match().LosseReauest();
    session.until("MatchSummary");
    // The summary is already up when the pilot starts, so it has to accept a match that is over
    // instead of waiting for play or throwing.
    EXPECT_NO_THROW(harness::Pilot(session, 0).playToSummary());
}

TEST_F(OnlineDuel, ALostConnectionEndsTheSearch) {
    launcher().Request(1);
    // The request leaves 2 s after the tap, so at 3 s the search is already with the server when
    // the connection drops.
    session.wait(3);
    session.shot("search");
    session.wire().state = harness::NetState::down;
    session.until(kNobodyFound);
    EXPECT_FALSE(shows("onlineSeacrh"));
    // The wait is longer than the 25 s after which a search falls back to the computer, so a
    // fallback still armed would have put the user in a match by now.
    session.wait(30);
    EXPECT_FALSE(Connector::ins->InMatch);
}

// A tip normally stops the match by setting the time scale to 0. That cannot be done to another
// user's match, so in a duel the tip is held back and must not be used up either.
TEST_F(OnlineDuel, NoTipStopsTheClockOfADuelWithAUser) {
    using Step = GamePlayOnboarding_Step;
    constexpr std::string_view kTechniqueTaught = "_TrainMsg_GamePlay";
    meet(0);
    // Without the key the technique counts as not yet taught, so its lesson is due when the button
    // is set below.
    store().erase(kTechniqueTaught);
    TrainMsg_GamePlay& coach = *matchScreen().TrainMsg_GamePlay_;
    const std::string tip = "قدرت مربی وقتی پر بشه میتونی ازش استفاده کنی";
    // The coach, the skill button and the serve tip are set off in turn before one step, and none
    // of them may slow the world or open a box.
    coach.ShowOneTime(tip, Step::coath);
    matchScreen().actionJoystickBtns.at(0)->SET({PlayerSkillType::SRV_Fire, 2, 1}, 12, false);
    matchScreen().TrainTip->ShowSRVmath(5, 6);
    session.step();
    EXPECT_EQ(world().timeScale, 1);
    EXPECT_TRUE(match().TimerStart);
    EXPECT_FALSE(shows("CoachBox") || shows("Tips"));
    EXPECT_FALSE(store().has(kTechniqueTaught)) << "the technique's lesson waits for another match";
    tell("LossRequest");
    session.until("MatchSummary", 20);
    leaveThroughSummary();

    // The tip waits for a match that can stand still.
    harness::stageMatch(session, {.wins = -1});
    // The same text shows now, which proves that the refused call in the duel did not mark it as
    // seen.
    coach.ShowOneTime(tip, Step::coath);
    EXPECT_EQ(world().timeScale, 0);
    EXPECT_THAT(session.textsOf("CoachBox"), testing::Contains(tip));
}

// Sends the peer's events in two batches. Bad ones must leave the targets as they were, and the
// good ones after them must still work, so a dropped event may not break the replay.
TEST_F(OnlineDuel, ThePeersServesAreReplayedAndItsBadEventsDropped) {
    meet(request_type::kServeDuel);
    session.wait(5);
    const std::size_t before = match().ALLSrvMachPoint.size();
    // The first target has a type no other target here uses, the second a letter where a
    // coordinate belongs. Neither may join the list.
    peerSends("newSrvMatchPoint", R"j({"type": 7, "position": "(5, 0, 1)"})j");
    peerSends("newSrvMatchPoint", R"j({"type": 1, "position": "(5, x, 1)"})j");
    peerSends("sendPsrv", R"({"type": "no such state"})");
    peerSends("sendSrvAction", R"({"type": "JumpSrv", "x": 99})");
    peerSends("opp_SetPlayerPos", R"j({"position": "(-9, 0, 1)", "positionRnd": "(0.5, 3)"})j");
    peerSends("sendSrvAction", R"({"type": "SimpleSrv"})");
    session.wait(3);
    EXPECT_EQ(match().ALLSrvMachPoint.size(), before);

    // An id that fits no player comes right before the good serve, which must still add its target
    // and fly its ball.
    peerSends("selectAndSendMylayer", R"({"id": "nobody"})");
    peerSends("newSrvMatchPoint", R"j({"type": 1, "position": "(5.00, 0.00, 1.00)", "lastSrvMatchPoint": 9})j");
    // The ball is sent to the very spot of the new target and has 4 s to get there. The target
    // must outlast that, since this device only replays the serve.
    peerSends("sendBallWay", R"j({"tar": "(5, 0, 1)", "alpha": 30, "gravity": -9, "startPos": "(-9, 3, 1)"})j");
    session.wait(4);
    ASSERT_EQ(match().ALLSrvMachPoint.size(), before + 1) << "only the other device may report its hit";
    // The event that made the target carried no id, so the id is read from the match. The doubled
    // braces are fmt's way to print single ones.
    peerSends("collidToSrvMachPoint", fmt::format(R"({{"id": {}, "type": 1}})", match().ALLSrvMachPoint.back()->Id));
    EXPECT_EQ(match().ALLSrvMachPoint.size(), before);
    // The peer's hit takes the target away but gives the home side nothing.
    EXPECT_EQ(match().currentSet().homeScore, 0);
}

TEST_F(OnlineDuel, HitsFillTheGoldMeterAndTheGoldBallDoublesOneServe) {
    launcher().Request(request_type::kPractice);
    session.until("SelectSrvPlayer", 35);
    session.shot("picker");
    waitForPlay();
    ASSERT_TRUE(session.runUntil([] { return match().TimerStart; }, 10));
    EXPECT_EQ(match().Macthtime, 90);
    session.shot("practice");

    // Each serve's ball ends on a corner, which is worth 5 and gives 35 gold, and 40 more for the second in a row.
    std::vector<int> gains;
    for (int serve = 0; serve < 4; ++serve) {
        // The gain per serve is the difference in the home score, so points from earlier serves do
        // not blur it.
        const int before = match().currentSet().homeScore;
        hitOwn(*arena().Konj1);
        gains.push_back(match().currentSet().homeScore - before);
        match().GoForNewPoint();
    }
    // Gold stands at 35 after the first hit and at 35 + 35 + 40 = 110 after the second. The third
    // serve then scores 2 x 5 = 10, and the fourth is back at 5, so the gold ball lasts one serve.
    EXPECT_THAT(gains, testing::ElementsAre(5, 5, 10, 5));

    // Index 0 is looked up again for each hit, because a hit takes its target off the list. A
    // second later three targets must stand.
    for (int i = 0; i < 2; ++i) hitOwn(*match().ALLSrvMachPoint.at(0));
    session.wait(1);
    EXPECT_EQ(match().ALLSrvMachPoint.size(), 3);
}

// Watches the camera during a serve duel with the computer, then stages a match of another type in
// the same session to catch anything the duel left in the arena.
TEST_F(OnlineDuel, TheComputerServesAllThroughItsDuelAndLeavesNothingBehind) {
    launcher().Request(request_type::kServeDuel);
    waitForPlay();
    harness::Pilot pilot(session, 1);
    // The serve's view stands behind the server, wherever he stands on the end line.
    float farthestOff = 0;
    std::set<float> serverPlaces;
    pilot.playUntil([&] {
        // Samples are taken only in the serve's view, as the camera does not follow the server's
        // place in the others.
        if (matchCamera().MyPOS == CameraControll::CamPOS::OnlineSrvPoint) {
            const float serverZ = match().MySrvPlayer->position().z;
            farthestOff = std::max(farthestOff, std::abs(matchCamera().Cam->node().position().z - serverZ));
            serverPlaces.insert(serverZ);
        }
        // Stops with the clock running and the ball in play, so the screenshot below shows a live
        // duel.
        return match().elapsedSeconds() > 45 && match().TimerStart && match().LastBallSate == BallState::InGame;
    });
    // The offset starts at 0 and would pass with no sample taken. Three different server places
    // prove that the view was seen and that the camera had to move with him.
    EXPECT_GE(serverPlaces.size(), 3u);
    EXPECT_LT(farthestOff, 0.01);
    session.wait(0.5f);
    session.shot("duel");
    pilot.playToSummary();
    EXPECT_GT(match().MyScore, 0);
    EXPECT_GT(match().AwayScore, 0);
    leaveThroughSummary();

    harness::stageMatch(session, {.wins = -1, .type = MatchType::H2H});
    EXPECT_EQ(match().Macthtime, 100);
    // All three must be false: no gold ball, no serving player on the court and no target still in
    // the list.
    EXPECT_FALSE(shows("GoldBall") || match().MySrvPlayer->node().isActive() || !match().ALLSrvMachPoint.empty());
    EXPECT_EQ(match().HomeTeam->node().getAllInTree<Player_Handler>().size(), 6);
    harness::Pilot(session, 1).playToSummary();
}

// Covers a hit whose target has already gone, reported with an id that no target has.
TEST_F(OnlineDuel, AHitOnATargetThatIsGoneScoresNothingAndRemovesNothing) {
    launcher().Request(request_type::kPractice);
    waitForPlay();
    ASSERT_TRUE(session.runUntil([] { return match().TimerStart; }, 10));
    const std::size_t targets = match().ALLSrvMachPoint.size();
    // Cleared first, so that finding it true below can only come from this hit.
    match().ChangeServPlayerPos = false;
    match().CollidToSrvMachPoint(9999, 1, true);
    EXPECT_EQ(match().currentSet().homeScore, 0);
    EXPECT_EQ(match().ALLSrvMachPoint.size(), targets);
    // It still counts as a hit: the server takes a new spot.
    EXPECT_TRUE(match().ChangeServPlayerPos);
}

// Pushes the movement pad while the home team is serving and expects neither the aim nor the arrow
// to turn.
TEST_F(OnlineDuel, TheServeIsNotAimedInADuel) {
    launcher().Request(request_type::kServeDuel);
    waitForPlay();
    Team_handler& home = *match().HomeTeam;
    ASSERT_TRUE(session.runUntil([&] { return home.MyTeam.ActionState == TeamState_Action::P_Servicing; }, 10));
    const float aim = home.SRV_Z_POS;
    const Quat arrow = match().arrow->node().localRotation;
    const Rect pad = matchScreen().MovementJoystick->node().get<Box>()->canvasRect();
    // Each push runs from the pad's centre to its edge. On a pad 200 wide, (-1, 0) ends 100 to the
    // left, and (-1, 1) ends in a corner. The values are compared exactly, since even a slight
    // turn would be aiming.
    for (const Vec2& push : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, -1), Vec2(-1, 1)}) {
        input().pointerDown(7, pad.centre());
        input().pointerMove(7, pad.centre() + push * pad.size() / 2.0f);
        session.wait(0.3f);
        input().pointerUp(7);
        session.wait(0.1f);
        EXPECT_EQ(home.SRV_Z_POS, aim) << push.x << ", " << push.y;
        EXPECT_EQ(match().arrow->node().localRotation, arrow) << push.x << ", " << push.y;
    }
}

// Plays two duels with the computer: a won one that is reported and paid, and a lost one whose
// report fails at first. The peer never asks, so each search falls back to the computer.
TEST_F(OnlineDuel, ADuelAgainstTheComputerIsReportedAndPaidAsADuelWithAUser) {
    const int coins = Authorization::INS->user.coin;
    launcher().Request(0);
    waitForPlay();
    EXPECT_EQ(callsOf("GetRandomeTeamData"), 1);
    EXPECT_TRUE(launcher().RobotGame);
    match().EndGame(3, 1, false);
    session.until("MatchSummary");
    session.tap("Continue");
    session.until("MatchPrizeWin");
    EXPECT_EQ(matchScreen()._MatchPrizeWin->WinCoin, friendlyCoins());
    session.tap("MatchPrizeWin/box/column/row/Continue");
    harness::waitForMenu(session);

    ASSERT_EQ(callsOf("endmatch"), 1);
    const Json report = std::ranges::find(session.wire().calls, "endmatch", &harness::Wire::Call::function)->body;
    // The report names the match type of a duel with a user although the computer played it.
    EXPECT_EQ(report["type"].asInt(), static_cast<int>(MatchType::Online));
    EXPECT_EQ(report["point"].asInt(), 1);
    EXPECT_EQ(Authorization::INS->user.coin, coins + friendlyCoins());
    // The search window shows the result over the menu until it is left.
    session.until("Team1/WinText");
    EXPECT_FALSE(shows("Team2/WinText"));
    session.shot("robot-duel-result");
    session.tap(shows("2ble") ? "2bleBack" : "Back");
    session.wait(1);
    EXPECT_FALSE(shows("onlineSeacrh"));
    EXPECT_TRUE(shows("Crest"));

    // A report that fails is sent again from its box, once the user is back in the menu.
    session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string&) {
        if (call.function == "endmatch") status = 500;
    };
    launcher().Request(0);
    waitForPlay();
    match().EndGame(1, 3, false);
    session.until("MatchSummary");
    session.tap("Continue");
    if (shows("MatchPrizeWin")) session.tap("MatchPrizeWin/box/column/row/Continue");
    session.until("\"امتیاز شما ذخیره نشد\"");
    // The tamper goes before the box is confirmed, because confirming sends the report again and
    // it would fail once more.
    session.wire().tamper = {};
    session.tap("\"باشه\"");
    session.wait(2);
    // One report from the won duel, one that failed and one sent again make 3.
    EXPECT_EQ(callsOf("endmatch"), 3);
    EXPECT_FALSE(shows("loading"));
    session.until("Team2/WinText");
    // A lost duel offers no doubling, so Back can be tapped without looking.
    session.tap("Back");
    session.wait(1);
    EXPECT_TRUE(shows("Crest"));
}

// Feeds late or stray events to the client, first in the menu with no search running, then in a
// match against the computer.
TEST_F(OnlineDuel, EventsOfADuelThatIsNotRunningChangeNothing) {
    UlmoraRealTimeClient& client = *UlmoraRealTimeClient::ins;
    const Json result = Json::parse(R"({"result": [{"userId": "someone", "score": 3}]})");
    client.MatchFound_callback(Json::object({{"matchId", "old"}}));
    session.wait(1);
    client.MatchStart_callback(Json::parse(R"({"matchId": "old", "oppuser": {"UserId": "someone"}, "myturn": true})"));
    client.MatchResult_callback(result);
    session.wait(2);
    EXPECT_EQ(callsOf("GetOppTeamData"), 0);
    EXPECT_FALSE(shows("onlineSeacrh") || shows("MatchSummary"));

    // A match against the computer has no peer whose result could end it.
    harness::stageMatch(session, {.wins = -1});
    for (const auto* handler : {&client.MatchResult_callback, &client.userLossRequest_callback}) (*handler)(result);
    // The time of 1 is shorter than the wait below, so a match that took it for its clock would be
    // over when the checks run.
    client.matchReady_callback(Json::object({{"time", 1}}));
    session.wait(2);
    EXPECT_TRUE(Connector::ins->InMatch);
    EXPECT_FALSE(shows("MatchSummary"));
}

TEST_F(OnlineDuel, AnOpponentsTeamThatCannotBeReadEndsTheSearch) {
    // The call still succeeds, but its content is not JSON, so the failure comes from reading the
    // team and not from the connection.
    session.wire().tamper = [](const harness::Wire::Call& call, int&, std::string& content) {
        if (call.function == "GetOppTeamData") content = "oops";
    };
    launcher().Request(0);
    peer->emit("matchRequest", Json::object({{"type", 0}}));
    ASSERT_TRUE(peerHears("MatchFound"));
    tell("JoinMatchRequest");
    session.until(kNobodyFound);
    session.tap("\"باشه\"");
    session.wait(2);
    // The peer has already joined, so the search ends with a match half made. Neither the window,
    // the loading screen nor the match flag may stay behind.
    EXPECT_FALSE(shows("onlineSeacrh") || shows("loading") || Connector::ins->InMatch);
}

// Accepts an invitation that does not exist, then a real one. The two accounts are made friends
// first, and the invitation is sent after that.
TEST_F(OnlineDuel, AnAcceptedInvitationLeadsIntoTheDuelAndARefusedOneEndsTheSearch) {
    const Ref<OnlineSeacrh> window = ObjectPooling::ins->implant_onlineSeacrh();
    window->MyReqID = "nobody's";
    window->Acc();
    session.until(kNobodyFound);
    session.tap("\"باشه\"");
    EXPECT_FALSE(shows("onlineSeacrh") || shows("loading"));

    const std::string me = UlmoraBackEnd::Ins->CurrentUser.UserId;
    peer->emit("FriendRequest", Json::object({{"friend_userid", me}}));
    Json friendship;
    // The answer's first element is a string that holds JSON itself, so it is parsed again before
    // the relation's id is taken. The id stays missing until the answer arrives, and the wait
    // below relies on that.
    UlmoraRealTimeClient::ins->emit("GetFriendRequest", {}, [&](const Json& answer) {
        friendship = Json::parse(answer[0].asString())[0]["rel_id"];
    });
    ASSERT_TRUE(session.runUntil([&] { return friendship.exists(); }, 5));
    UlmoraChat::AcceptFriend(friendship.asString(), [](const std::string&) {});
    session.wait(0.5f);
    const Json invitation = peer->emit("Send_FriendlyMatch", Json::object({{"friendUserId", me}}));
    ObjectPooling::ins->implant_onlineSeacrh()->MyReqID = invitation["requestId"].asString();
    // The id was set through a separate call, so this one has to return the same window for the
    // acceptance to carry it.
    ObjectPooling::ins->implant_onlineSeacrh()->Acc();
    ASSERT_TRUE(peerHears("MatchFound"));
    tell("JoinMatchRequest");
    ASSERT_TRUE(peerHears("MatchStart"));
    tell("imReady");
    waitForPlay();
    EXPECT_FALSE(launcher().RobotGame);
    tell("LossRequest");
    session.until("MatchSummary", 20);
    EXPECT_TRUE(summary().IsWin);
    leaveThroughSummary();
}

TEST_F(OnlineDuel, TheResultViewsShowTheWinnerAndTheMoveOnTheDailyBoard) {
    const Ref<OnlineSeacrh> window = ObjectPooling::ins->implant_onlineSeacrh();
    window->Show();
    const auto winnerIs = [&](std::string_view half) { return shows(std::string(half) + "/WinText"); };
    // Only the first two stages may offer to double the prize, about once in four.
    for (const auto& [type, offers] : {std::pair{2, false}, {0, true}}) {
        // The stage is read from the last requested type, so setting it here spares playing a
        // match for each stage.
        UlmoraRealTimeClient::ins->lasttype = type;
        int offered = 0;
        // At one in four, 40 draws give about 10 offers. None at all would come up about once in
        // 100,000 runs, and the upper limit of 20 is twice the expected number.
        for (int draw = 0; draw < 40; ++draw) {
            window->HomeWin();
            session.step();
            offered += shows("2ble");
            EXPECT_NE(shows("2ble"), shows("Back"));
        }
        EXPECT_EQ(offered > 0, offers) << type;
        EXPECT_LT(offered, 20) << type;
    }
    EXPECT_TRUE(winnerIs("Team1") && !winnerIs("Team2"));
    window->AwayWin();
    session.step();
    EXPECT_TRUE(winnerIs("Team2") && !winnerIs("Team1"));
    EXPECT_TRUE(shows("Back") && !shows("2ble"));

    // A rank of 0 before means there is nothing to compare with, so the board stays hidden
    // although the rank now is 5.
    window->SetRank(0, 5);
    session.step();
    EXPECT_FALSE(shows("DayRank"));
    // A smaller rank is better, so the move is the old rank minus the new one: from 7 to 5 gives
    // +2, from 5 to 7 gives -2.
    for (const auto& [before, now, move] : {std::tuple{7, 5, "+2"}, {5, 7, "-2"}, {5, 5, "0"}}) {
        window->SetRank(before, now);
        session.step();
        EXPECT_THAT(session.textsOf("DayRank"), testing::Contains(std::to_string(now)));
        EXPECT_THAT(session.textsOf("DayRank"), testing::Contains(move));
    }
    session.shot("search-result");

    // Leaving a result goes home, and the next search has a window of its own.
    session.tap("Back");
    session.wait(1);
    // The window is destroyed and not just hidden, so the reference to it turns empty.
    EXPECT_FALSE(window);
    EXPECT_TRUE(shows("Crest"));
}

// The other device's events apply as they arrive, the user's own echoes do not; a result takes the user's entry for
// the own score and the last other entry for the opponent's, and the debug log names each event with its body.
TEST_F(OnlineDuel, TheOtherDevicesEventsApplyAndTheResultTakesTheLastEntryOfEachSide) {
    UlmoraRealTimeClient& client = *UlmoraRealTimeClient::ins;
    const std::string me = UlmoraBackEnd::Ins->CurrentUser.UserId;
    const auto entry = [](std::string id, int score) { return Json::object({{"userId", id}, {"score", score}}); };
    const auto message = [&](std::string_view name) {
        const Ref<Node> label = ObjectPooling::ins->implant_onlineSeacrh()->node().findNearest(name);
        return label->isActive() ? label->getInTree<Label>(Search::All)->text() : std::string();
    };
    // The first row has two entries of other users and takes the later one, 6. A side with no
    // entry gets 0, as in the other two rows.
    const struct {
        Json result;
        bool resigned;
        int own, opponent;
    } rows[] = {
        {Json::array({entry("someone", 2), entry(me, 4), entry("another", 6)}), false, 4, 6},
        {Json::array({entry("someone", 3)}), false, 0, 3},
        {Json::array({entry(me, 1)}), true, 1, 0},
    };
    for (const auto& row : rows) {
        peer->last.clear();
        meet(0);
        const std::string other = launcher().LastUser.UserId;
        // Declared before the sink that writes into it, so it is destroyed after the sink.
        std::vector<std::string> lines;
        const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        for (const bool debug : {false, true}) {
            launcher().DebugMode = debug;
            lines.clear();
            const int before = match().currentSet().awayScore;
            const auto score = [&](const std::string& sender, int value) {
                client.Matchevent_callback(Json::object(
                    {{"senderId", sender},
                     {"evname", "setscore"},
                     {"parameter", Json::object({{"myscore", value}, {"matchSTRING", ""}, {"point", 1}})}}));
                session.step();
            };
            // The echo carries 7, a score the opponent never sends here, so applying it by mistake
            // would show at once.
            score(me, 7);
            EXPECT_EQ(match().currentSet().awayScore, before) << "an echo of the user's own event";
            // The flag adds 0 or 1, so the score is 2 without debug and 3 with it. The log check
            // looks for 3, which the echo's line cannot match.
            score(other, 2 + debug);
            EXPECT_EQ(match().currentSet().awayScore, 2 + debug);
            const bool logged = std::ranges::any_of(lines, [](const std::string& line) {
                return line.starts_with("Matchevent: ") && line.find("setscore") != std::string::npos &&
                       line.find("\"myscore\":3") != std::string::npos;
            });
            EXPECT_EQ(logged, debug);
            // The echo and the real event both reach the callback, yet only one of them gets this
            // line.
            EXPECT_EQ(std::ranges::count(lines, "evname: setscore"), debug ? 1 : 0);
        }
        launcher().DebugMode = false;
        client.userDisconnectt_callback(Json::object());
        session.step();
        EXPECT_EQ(message("OPPIsOffline"), "حریف از بازی خارج شد");

        (row.resigned ? client.userLossRequest_callback
                      : client.MatchResult_callback)(Json::object({{"result", row.result}}));
        session.until("MatchSummary");
        EXPECT_EQ(std::pair(match().MyScore, match().AwayScore), std::pair(row.own, row.opponent)) << row.result.dump();
        if (row.resigned) {
            // The resignation has to replace the disconnect message, as both use the same label.
            EXPECT_EQ(message("OPPIsOffline"), "حریف اعلام شکست کرد");
        }
        leaveThroughSummary();
    }
}

// A search arms the computer's match 25 s after the server's answer only where the server allows robots, and an
// opponent found before then disarms it; a search that the server ends says so and closes its window.
TEST_F(OnlineDuel, TheComputersMatchComesTwentyFiveSecondsIntoASearchOnlyWhereRobotsAreAllowed) {
    const struct {
        bool robots;
        float peerAfter;  // seconds into the search that the other user asks, 0 for never
        bool fallback;
    } rows[] = {{true, 25.5f, false}, {true, 0, true}, {false, 0, false}};
    // Waits while the other user's device stays connected.
    const auto idle = [&](float seconds) { session.runUntil([&] { return peer->listen(), false; }, seconds); };
    for (const auto& row : rows) {
        peer->last.clear();
        Authorization::INS->server.RobotGame = row.robots;
        const int before = callsOf("GetRandomeTeamData");
        launcher().Request(0);
        const std::string seen = fmt::format("robots {} peer at {}", row.robots, row.peerAfter);
        if (row.peerAfter > 0) {
            // The request leaves at 2 s and the fallback would come near 27 s, so a peer asking at
            // 25.5 s is just in time.
            idle(row.peerAfter);
            peer->emit("matchRequest", Json::object({{"type", 0}}));
            ASSERT_TRUE(peerHears("MatchFound", 2)) << seen;
            tell("JoinMatchRequest");
            EXPECT_TRUE(peerHears("MatchStart", 0.5f)) << "the user joins within half a second";
            tell("imReady");
            waitForPlay();
            // This runs past the moment the fallback was due, so a computer's team requested now
            // would mean that it was not disarmed.
            session.wait(5);
            EXPECT_EQ(callsOf("GetRandomeTeamData"), before) << seen;
            tell("LossRequest");
            session.until("MatchSummary", 20);
            leaveThroughSummary();
            continue;
        }
        // The request leaves 2 s after the tap, and its answer arms the fallback for 25 s.
        idle(26.5f);
        EXPECT_EQ(callsOf("GetRandomeTeamData"), before) << seen;
        // The two waits end at 26.5 s and 27.5 s, on either side of the 27 s at which the
        // computer's team is due.
        idle(1);
        EXPECT_EQ(callsOf("GetRandomeTeamData"), before + row.fallback) << seen;
        if (row.fallback) {
            waitForPlay();
            match().EndGame(3, 1, false);
            session.until("MatchSummary");
            leaveThroughSummary();
        } else {
            // The server's search ends after 40 s without an opponent.
            session.until(kNobodyFound, 15);
            EXPECT_FALSE(shows("onlineSeacrh"));
            EXPECT_TRUE(shows("MessageBox/window/close"));
            session.tap("\"باشه\"");
        }
    }
}

// The request for an opponent leaves 2 s after the tap, with the account's level as its rating; a search ended
// before then asks nothing.
TEST_F(OnlineDuel, TheRequestForAnOpponentLeavesTwoSecondsAfterTheTap) {
    const auto requests = [&] { return session.wire().eventsOf("matchRequest"); };
    const std::size_t before = requests().size();
    launcher().Request(1);
    // 1.9 s and then 2.1 s after the tap lie closely around the delay, so a request that is early
    // or late fails.
    session.wait(1.9f);
    EXPECT_EQ(requests().size(), before);
    session.wait(0.2f);
    ASSERT_EQ(requests().size(), before + 1);
    const int level = UlmoraBackEnd::Ins->CurrentUser.level;
    EXPECT_EQ(requests().back(), Json::object({{"matchMakingName", "test"}, {"mmr", level}, {"type", 1}}));
    launcher().Cansel();
    session.wait(1);

    launcher().Request(4);
    session.wait(1);
    // The search is left at 1 s, before its request went out. The cancel still reaches the server,
    // with the type that was searched.
    launcher().Cansel();
    EXPECT_EQ(session.wire().eventsOf("cancelMatchMaking").back(), Json::object({{"type", 4}}));
    // Together with the 1 s above this passes the 2 s mark, so a request still pending would be
    // counted below.
    session.wait(3);
    EXPECT_EQ(requests().size(), before + 1);
}

// A sticker carries the match and its sender; the server's extra time lengthens the match clock.
TEST_F(OnlineDuel, AStickerNamesItsMatchAndSenderAndExtraTimeLengthensTheClock) {
    meet(0);
    UlmoraRealTimeClient& client = *UlmoraRealTimeClient::ins;
    const std::string me = UlmoraBackEnd::Ins->CurrentUser.UserId;
    // A sticker with the user's own id as its sender is an echo and must not appear as the
    // opponent's.
    client.resiveStiker_callback(Json::object({{"senderId", me}, {"stikerID", "cool"}}));
    session.step();
    EXPECT_FALSE(shows("ShowStiker"));
    session.tap("stickerButton");
    session.tap("laugh");
    const std::vector<Json> sent = session.wire().eventsOf("sendStiker");
    // Exactly one, so the echo above was not sent on and the tap was not sent twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["matchId"].asString(), client.LastMatchId);
    EXPECT_EQ(sent[0]["senderId"].asString(), me);
    EXPECT_FALSE(sent[0]["stikerID"].asString().empty());
    ASSERT_TRUE(peerHears("resiveStiker"));
    EXPECT_EQ(peer->last["resiveStiker"]["senderId"].asString(), me);
    EXPECT_EQ(peer->last["resiveStiker"]["stikerID"], sent[0]["stikerID"]);

    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    launcher().DebugMode = true;
    // Debug mode is on only around this one event, so the captured lines belong to it.
    const int clock = match().Macthtime;
    client.extratime_callback(Json::object({{"time", 30}}));
    session.step();
    launcher().DebugMode = false;
    EXPECT_EQ(match().Macthtime, clock + 30);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("extratime") != std::string::npos && line.find("\"time\":30") != std::string::npos;
    }));
    tell("LossRequest");
    session.until("MatchSummary", 20);
    leaveThroughSummary();
}

// The match events of a duel with a user leave with their envelope and hand back the server's acknowledgement; a
// match against the computer sends none, and no acknowledgement comes.
TEST_F(OnlineDuel, OnlyADuelWithAUserSendsItsMatchEvents) {
    meet(0);
    const std::size_t before = session.wire().eventsOf("sendEvent").size();
    std::vector<std::string> acknowledged;
    const Json parameter = Json::object({{"type", "SRV_IDL2"}});
    launcher().SendEvent("sendPsrv", parameter, [&](const std::string& ack) { acknowledged.push_back(ack); });
    session.wait(0.5f);
    const std::vector<Json> sent = session.wire().eventsOf("sendEvent");
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), Json::object({{"senderId", UlmoraBackEnd::Ins->CurrentUser.UserId},
                                         {"matchId", UlmoraRealTimeClient::ins->LastMatchId},
                                         {"evname", "sendPsrv"},
                                         {"parameter", parameter}}));
    // The count also shows that the acknowledgement is handed back once and not repeated.
    EXPECT_EQ(acknowledged.size(), 1u);
    tell("LossRequest");
    session.until("MatchSummary", 20);
    leaveThroughSummary();

    // No peer asks this time, so the search falls back to the computer, which the ASSERT below
    // confirms before anything is counted.
    launcher().Request(request_type::kServeDuel);
    waitForPlay();
    ASSERT_TRUE(launcher().RobotGame);
    const std::size_t robot = session.wire().eventsOf("sendEvent").size();
    launcher().SendEvent("sendPsrv", parameter, [&](const std::string& ack) { acknowledged.push_back(ack); });
    // Besides the explicit event, 20 s of real play give the match its own occasions to send. The
    // count must not move for either.
    harness::Pilot(session, 1).playUntil([] { return match().elapsedSeconds() > 20; });
    session.wait(1);
    EXPECT_EQ(session.wire().eventsOf("sendEvent").size(), robot);
    EXPECT_EQ(acknowledged.size(), 1u);
}

}  // namespace
}  // namespace pertasa
