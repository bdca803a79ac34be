// From the launcher's call to the first rally.

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/match_objects.h"
#include "game/frame/node_helpers.h"
#include "game/frame/resource_ctrl.h"
#include "game/frame/sounds.h"
#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/ball_parts.h"
#include "game/match/decisions.h"
#include "game/match/duel_targets.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/match_summary.h"
#include "game/menu/main_menu.h"
#include "game/modes/story.h"
#include "game/progress/rank_change.h"
#include "game/progress/season.h"
#include "game/rally/power_bar.h"
#include "game/rally/target_zone.h"
#include "game/rally/team_handler.h"
#include "game/records/ab_tests.h"
#include "game/records/remote_config.h"
#include "game/records/segments.h"
#include "game/server/authorization.h"
#include "game/server/realtime_client.h"
#include "game/stage/ball_look.h"

namespace pertasa {

PERTASA_SCRIPT(GamePlayCtrl);

namespace {

// The time scale of a serve duel; a full match runs at 1.
constexpr float kDuelPace = 1.5f;
/// By the user's wins.
constexpr std::array kStartEvents{"5-Match1_Start",  "14-Match2_Start", "24-Match3_Start", "34-Match4_Start",
                                  "44-Match5_Start", "63-Match6_Start", "66-Match7_Start", "69-Match8_Start",
                                  "72-Match9_Start", "76-Match10_Start"};

// The loading routine runs on over later frames, when the caller's references may no longer be
// valid, so it gets team data of its own.
std::shared_ptr<teamdata> copyOf(const teamdata& team) {
    auto copy = std::make_shared<teamdata>();
    copy->Clone(team);
    return copy;
}

/// The first role that the athlete holds, as his label writes it.
std::string_view roleMark(const GamePlay_Team& team, const Ref<Player_Handler>& athlete) {
    // The order decides when an athlete holds several roles: one who is both Setter and RHiter is
    // marked "/S".
    const std::array<std::pair<const Ref<Player_Handler>*, std::string_view>, 6> marks{{{&team.Setter, "/S"},
                                                                                        {&team.Lhiter, "/LH"},
                                                                                        {&team.RHiter, "/RH"},
                                                                                        {&team.CHiter, "/CH"},
                                                                                        {&team.OHiter, "/OH"},
                                                                                        {&team.Libro, "/L"}}};
    for (const auto& [holder, mark] : marks) {
        // An unfilled role is passed over first, so that an empty athlete cannot match an empty
        // role.
        if (*holder && *holder == athlete) return mark;
    }
    // An empty mark tells RefreshfName to leave the label's text as it is.
    return {};
}

}  // namespace

void GamePlayCtrl::bind(Binder& b) {
    b.field("GamePlayRoot", GamePlayRoot);
    b.field("skillHndlr", skillHndlr);
    b.field("powerBall", powerBall);
    b.field("arrow", arrow);
    b.field("MySrvPlayer", MySrvPlayer);
    b.field("OppSrvPlayer", OppSrvPlayer);
    b.field("OppBall", OppBall);
    b.field("OppExtraBall", OppExtraBall);
    b.value("BarAccelerationCarve", BarAccelerationCarve);
    b.field("coachVoice", coachVoice_);
    b.action("awayTeamSubing", &GamePlayCtrl::awayTeamSubing);
}

void GamePlayCtrl::onCreate() {
    GamePlayBalanceCtrl.FullActions();
}

Team_handler& GamePlayCtrl::side(TeamName name) const {
    return name == TeamName::HomeTeam ? *HomeTeam : *AwayTeam;
}

// Asks for the home team's present court, so the answer follows a change of ends. Both teams have
// to be loaded, and the courts are first given out in takeCourts.
Team_handler& GamePlayCtrl::sideOn(PlayCourt court) const {
    return HomeTeam->MyTeam.MyCourt == court ? *HomeTeam : *AwayTeam;
}

void GamePlayCtrl::awayTeamSubing() {
    AwayTeam->subing();
}

// Resets what the last match left behind, then hands over to LoadLevelWithProgress, which prepares
// the hall and the teams over several frames and starts WaitToOppConnect. OppReady later completes
// the start. The team data is only read here; the unnamed TeamName argument has no effect.
void GamePlayCtrl::SetupGame(const teamdata& HTData, const teamdata& ATData, pertasa::MatchType Type, int maxnumber,
                             TeamName, bool IsHomeIsMy) {
    Connector& hub = *Connector::ins;
    GamePlayBalanceCtrl.StaminaActivation = true;
    MatchType = Type;
    MaxPoint = maxnumber;
    _MatchWinStatus = hub.GetMatchWinStatus(Type);
    show(hub.mainMenu->GamePlayLoading);
    hub.InMatch = true;
    hub.BackMusic->Pause();
    resetDuelCounters();
    // Delayed calls of an earlier match, such as the "Ti" call that OppReady plans, must not fire
    // into this one.
    cancelCalls();
    TimerStart = false;
    clearScreen();

    // The whole record is replaced first, so the match id and the opening set have to be written
    // after this line.
    PlayedMatch = {};
    if (Type == MatchType::National) PlayedMatch.matchid = launcher().LastNationalMatchId;
    const StoryStep& level = launcher().CurrentStoryLevelData;
    // Only a story level can give a head start: a Pint_KeppDiff value of 3 makes the opening set
    // {0, 3, 0}, and any other match type begins with {0, 0, 0}.
    const int headStart = Type == MatchType::story ? level.GetchallangeMaxValue(StepChallangeNam::Pint_KeppDiff) : 0;
    PlayedMatch.sets = {{0, headStart, 0}};
    CurSetsOfMatch = 0;

    startRoutine(LoadLevelWithProgress(copyOf(HTData), copyOf(ATData), IsHomeIsMy));
    matchScreen().CoachInGame_->inti();
}

// Puts away whatever the previous match left on the screen. It runs before anything is loaded, so
// on a first match it may touch only the screen, the power bar and the arrow, not the teams or the
// ball.
void GamePlayCtrl::clearScreen() {
    Canvas_GamePlay& screen = matchScreen();
    screen.TrainStepCtrl_->setActive(false);
    screen.PointAnim->setActive(false);
    for (const auto& part : {screen.BackBtn, screen.helpJoy, screen.GameRoleObj, screen.DeadTime, screen.RetryPoint})
        part->setActive(false);
    hideLabels();
    powerBall->Hide_PgBar();
    arrow->HideAction();
    screen.JoyStickActionctrl->SetNam("");
    screen.TestMode();
}

Routine GamePlayCtrl::LoadLevelWithProgress(std::shared_ptr<teamdata> home, std::shared_ptr<teamdata> away,
                                            bool IsHomeIsMy) {
    // The match objects are made once and used again by later matches, which go straight on to the
    // preparation below.
    if (!FullLoad) co_await loadMatchObjects();
    // Both teams stay inactive while they are prepared; OppReady switches them on.
    HomeTeam->setActive(false);
    AwayTeam->setActive(false);
    if (MatchType == MatchType::Online) {
        // The kind of online match follows from the last request type, and it is settled before
        // the hall and the sides are prepared.
        const bool duel = request_type::isServeDuel(UlmoraRealTimeClient::ins->lasttype);
        onlineType = duel ? OnlineType::SrvMatch : OnlineType::FullMtach;
    }
    prepareArena();
    // The data is moved out of the shared copies, so home and away hold nothing useful after this
    // line.
    prepareSides(std::move(*home), std::move(*away));
    while (!HomeTeam->loadKit || !AwayTeam->loadKit) co_await nextFrame();
    // Comes after the wait for both kits. In a serve duel the user takes the home side, whatever
    // IsHomeIsMy says.
    takeCourts(IsHomeIsMy || isServeDuel());

    // Targets of an earlier match go before prepareDuel or StartTimer can put up new ones.
    removeTargets();
    matchBall().GetFallPos(isServeDuel());
    if (isServeDuel()) {
        prepareDuel();
    } else {
        co_await nextFrame();
        // Only full matches leave this mark; a serve duel goes through prepareDuel instead.
        markMatchStarted();
    }
    // Runs as a routine of its own, so the announcement below does not wait for the opponent.
    startRoutine(WaitToOppConnect());
    announceMatch();
}

/// One object a frame, so that the loading view keeps moving.
Routine GamePlayCtrl::loadMatchObjects() {
    GamePlayObjectPooling& factory = *GamePlayObjectPooling::ins;
    Connector& hub = *Connector::ins;
    bool fansDone = false;
    // The callback writes to a local of this routine. That holds because the loop at the end keeps
    // the routine alive until the fans have arrived.
    GamePlayObjectPooling::implant_Fans([&fansDone](const Ref<Node>&) { fansDone = true; });
    factory.implant_CameraController([&hub](CameraControll& camera) { hub.CameraCtrl = camera; });
    co_await nextFrame();
    factory.implant_ExtraBall([&hub](ExtrnalBall& carrier) { hub.ExBall = carrier; });
    co_await nextFrame();
    // The hall and the scoreboard are hidden as soon as they arrive; prepareArena and later steps
    // decide when they show.
    factory.implant_Arena([&hub](Node& hall) { (hub.Arena = hall)->setActive(false); });
    co_await nextFrame();
    factory.implant_scoreBoard([&hub](ScoreBoard& board) { (hub.scoreBoard = board)->setActive(false); });
    co_await nextFrame();
    loadSide(HomeTeam, "HomeTeam", {0, 0, 0});
    co_await nextFrame();
    loadSide(AwayTeam, "AwayTeam", {9, 0, 0});
    // The ball is returned directly instead of through a callback, so the closing wait does not
    // ask for it.
    hub.ball = GamePlayObjectPooling::implant_BallV2(*GamePlayRoot)->get<Ball>();

    while (!fansDone || !hub.CameraCtrl || !hub.ExBall || !hub.Arena || !hub.scoreBoard || !HomeTeam || !AwayTeam)
        co_await nextFrame();
    // Needs the hall, so it can only be read after the wait.
    cubeArea = arena().SibleArea;
    // Set last: the flag makes later matches skip this routine, so it may be true only when every
    // object is there.
    FullLoad = true;
}

// The callback may run after this method has returned. It therefore holds copies of the name and
// the position, while the side is held by reference and has to be a member that outlives the
// loading, as HomeTeam and AwayTeam do.
void GamePlayCtrl::loadSide(Ref<Team_handler>& side, const std::string& name, Vec3 position) {
    GamePlayObjectPooling::ins->implant_Team(*GamePlayRoot, [this, &side, name, position](Node& team) {
        team.setName(name);
        team.setPosition(position);
        team.setActive(false);
        side = team.get<Team_handler>();
        side->Tctrl =
            GamePlayObjectPooling::ins->implant_TechniqueController(*GamePlayRoot)->get<TechniqueController>();
    });
}

void GamePlayCtrl::prepareArena() {
    ArenaChenger& hall = arena();
    hall.setActive(true);
    // A user without a win plays in hall 0; from the first win on, the hall is drawn at random.
    hall.ChengAreanID(userWins() == 0 ? 0 : rng().range(0, ArenaChenger::kHalls));
    matchCamera().setActive(true);
    Connector::ins->HideMenuRoot();
    // The decisions collected in the last match would otherwise be carried into this one.
    skillHndlr->allDecision.clear();

    // These parts are shown again one by one when their moment comes: the ball in OppReady, the
    // area cube only if a story level asks for it.
    for (Component* part : std::initializer_list<Component*>{&summary(), &scoreBoard(), &*matchScreen().TrainTip,
                                                             &matchBall(), &*cubeArea, &*hall.Konj1, &*hall.Konj2,
                                                             &*MySrvPlayer, &*OppSrvPlayer, &*OppBall, &*OppExtraBall})
        part->setActive(false);
    OppBall->GoldBall(false);
    matchBall().GoldBall(false);
    matchBall().SetEffect("0");
    matchBall().node().get<BallLook>()->setTexture(
        ResourceCtrl::GetBallTexture(Authorization::INS->user.MyTeam.ballid));
    matchScreen().GoldBallStatus(false);

    hallSounds().setActive(true);
    hallSounds().PlayRandom(SoundGropeType::Ambiance, false, true);
}

void GamePlayCtrl::prepareSides(teamdata home, teamdata away) {
    const MatchDifficultyOption& difficulty = launcher().CurrentMatch_Difficulty;
    launcher().DicPercent = difficulty.EffectPercent / 100;
    // Which side plays by itself is settled later, in takeCourts, so both sides receive the
    // difficulty's percentages.
    for (const auto& team : {HomeTeam, AwayTeam}) {
        team->SRV_UsePercent = difficulty.SRV_UsePercent;
        team->Spk_UsePercent = difficulty.Spk_UsePercent;
    }
    // Home cards of a nation with a rule in the last season gain its levels: with lvlup 2, a card
    // of level 10 plays at 12. A nation without a rule changes nothing. This has to come before
    // the data is moved into the team.
    for (const PlayerPtr& card : home.players) {
        if (const SeasonRuls* rule = lastSeason().ruleOf(card->nation)) card->level += rule->lvlup;
    }
    // Compared here because both team records are moved away just below.
    const bool kitsClash = metaDataHndlr::GetKitColor(home.homeshirt) == metaDataHndlr::GetKitColor(away.homeshirt);

    HomeTeam->TeamData = std::move(home);
    AwayTeam->TeamData = std::move(away);
    HomeTeam->OppTeam = AwayTeam;
    AwayTeam->OppTeam = HomeTeam;
    HomeTeam->Initilize_Team(TeamName::HomeTeam, 0);
    // The away side changes to kit 1 when both home shirts have the same colour; the home side
    // keeps kit 0.
    AwayTeam->Initilize_Team(TeamName::AwayTeam, kitsClash ? 1 : 0);
}

// Exactly one side is controlled automatically, and PlayerTeam points to the other. The home team
// starts on CourtA whether or not it is the user's.
void GamePlayCtrl::takeCourts(bool userAtHome) {
    HomeTeam->AutoController = !userAtHome;
    AwayTeam->AutoController = userAtHome;
    PlayerTeam = userAtHome ? HomeTeam : AwayTeam;
    for (const auto& team : {HomeTeam, AwayTeam}) {
        team->InitPlayer();
        team->ArangeCtrl->Debugmode = false;
    }
    HomeTeam->SetCourt(PlayCourt::CourtA);
    AwayTeam->SetCourt(PlayCourt::CourtB);
    // There is no last point yet, so the home team is entered as the last scorer to give the first
    // rally a defined start.
    LastScoredTeam = TeamName::HomeTeam;
    LastBallSate = BallState::OutGame;
}

/// A mode that finds its mark at the next start knows that the match was abandoned.
void GamePlayCtrl::markMatchStarted() const {
    const RealtimeGameCtrl& start = launcher();
    // A revenge is also an H2H match, so it is tested first; in the other order it would be stored
    // under the plain H2H key. Types not named here leave no mark.
    if (MatchType == MatchType::H2H && start.h2hIsRevenge) {
        store().setString("Started_H2H_Match_revenge", start.Current_H2H_revenge.StarterUserID);
    } else if (MatchType == MatchType::H2H) {
        store().setString("Started_H2H_Match", start.Current_H2H.userid);
    } else if (MatchType == MatchType::story) {
        store().setInt(Story::kOpenMatchKey, start.LastStoryMStep);
    } else if (MatchType == MatchType::National) {
        store().setInt("SetLast_National", PlayedMatch.matchid);
    }
}

void GamePlayCtrl::announceMatch() {
    // Only a story match adds its step, so step 12 ends the event name with ": 12".
    const std::string step = MatchType == MatchType::story ? ": " + std::to_string(launcher().LastStoryMStep) : "";
    ABTestHndlr::ins->SendAllTest_DesignEvent("Match:Start:" + nameOf(MatchType) + step);
    // The table covers zero to nine wins: three wins send "34-Match4_Start", while ten or more
    // send nothing. Without the test, at() would throw for an experienced user.
    if (userWins() < std::ssize(kStartEvents))
        ABTestHndlr::ins->SendAllTest_OnboardingEvent(kStartEvents.at(userWins()));

    // The greetings are handed over before Talk; a friendly match adds its own to the common one.
    commentator().Add_To_Temp("Hello");
    if (MatchType == MatchType::Friendly) commentator().Add_To_Temp("Hello_Friendly");
    commentator().Talk(100, "Start");

    Canvas_GamePlay& screen = matchScreen();
    screen.TrainTip->CanShowBLKTraining = false;
    CompleteGamePlayOnboarding_Step = GamePlayOnboarding_Step::None;
    screen.difi->setText(nameOf(launcher().CurrentMatch_Difficulty.Mode));
    screen.difi->setActive(UlmoraBackEnd::Ins->TestMode);
    // Takes the standing before the match, and only for a user with at least one win and with the
    // setting switched on.
    if (config().FindConfigBool("AfterMatchLeaderboard") && userWins() > 0) screen._ChangeLeaderBoard->GetPrePoint();
}

Routine GamePlayCtrl::WaitToOppConnect() {
    co_await nextFrame();
    summary().Reset();
    matchScreen().setActive(false);
    matchScreen().setActive(true);
    matchCamera().GoCenter();
    scoreBoard().init();
    // Brought to the front so that the wait for the opponent lies above the rest of the screen.
    matchScreen().OppReady->moveToFront();
    matchScreen().OppReady->setActive(true);
    // A robot has no connection to wait for, so the launcher is told directly; against a real
    // opponent it reports that this side is ready.
    if (launcher().RobotGame) {
        launcher().RobotMatchReady();
    } else {
        launcher().EmitAimReady();
    }
}

// Ends the wait and brings the match to its first point. A duel opens with a countdown and leaves
// the away team and the timer alone here, while a full match starts both at once.
void GamePlayCtrl::OppReady() {
    endLoading();
    matchScreen().OppReady->setActive(false);
    matchBall().setActive(true);
    // A kinematic body is not moved by forces or gravity, so the ball stays put when it appears.
    matchBall().MyRig->kinematic = true;
    HomeTeam->setActive(true);
    HomeTeam->StartGame();
    // The duel's first serve is set up during the countdown, and by then the match must have its length.
    if (launcher().RobotGame) Macthtime = robotMatchLength();
    if (isServeDuel()) {
        openDuel();
        matchScreen().countdown->Show();
    } else {
        AwayTeam->setActive(true);
        AwayTeam->StartGame();
        UpdateName();
        StartTimer();
    }

    startLesson();
    const Set& last = PlayedMatch.sets.back();
    // In a match played in sets, the stored set may already be full: with MaxPoint at 15 and a
    // score of 15 on either side, a new set has to open, not another point.
    if (_MatchWinStatus == MatchWinStatus::Set && std::max(last.homeScore, last.awayScore) >= MaxPoint) {
        GoForNewSet();
    } else {
        GoForNewPoint();
    }
    hide(Connector::ins->mainMenu->GamePlayLoading);
    startStaminaCycle();
    // The coach's tip comes a moment later, after the first point has been set up.
    callAfter("Ti", 0.3f, [this] { Ti(); });
}

/// Each of the user's first four matches teaches one skill.
void GamePlayCtrl::startLesson() {
    using enum GamePlayOnboarding_Step;
    constexpr std::array kLessons{SRV, Pass, SPK, BLK};
    // Step and bar are cleared before the test, so a user past the lessons keeps nothing of an
    // earlier one.
    CompleteGamePlayOnboarding_Step = None;
    matchScreen().TrainStepCtrl_->setActive(false);
    if (userWins() >= std::ssize(kLessons)) return;
    matchScreen().TrainStepCtrl_->setActive(true);
    // The number of wins picks the lesson: none gives SRV, one Pass, two SPK and three BLK; from
    // four on, the return above is taken.
    StepOnBoaring(kLessons.at(userWins()));
}

void GamePlayCtrl::StartTimer() {
    TotalTime = 0;
    // Start time by the server's clock, not the device's.
    StarUnix = serverNow();
    if (isServeDuel()) {
        // With no opposing server on the court, the first away label would have no athlete to
        // name.
        if (!OppSrvPlayer->node().isActive()) matchScreen().AwayAllFlowUI.at(0)->setActive(false);
        matchScreen().GoldBallStatus(true);
        // The pause saves this scale and brings it back, so a resumed duel keeps its pace.
        world().timeScale = kDuelPace;
        startDuelClock();
    } else {
        world().timeScale = 1;
        if (MatchType == MatchType::Online && launcher().RobotGame) runrobotpointX();
    }
    // Any other clock starts with the first serve.
    if (MatchType == MatchType::Online) TimerStart = true;
    scoreBoard().ResetTimer();
    matchScreen().ActiveJoystic(true);
    if (MatchType == MatchType::story) showStoryTargets();
}

void GamePlayCtrl::showStoryTargets() {
    using enum StepChallangeNam;
    const StoryStep& level = launcher().CurrentStoryLevelData;
    scoreBoard().HndlChallange();
    if (level.isChallenge(Srv_StaticArea) || level.isChallenge(Spk_StaticArea)) {
        // Both kinds of area get a new place, but only the serve area shows at once; for
        // Spk_StaticArea it stays hidden here.
        cubeArea->NewRandmoePos();
        cubeArea->setActive(level.isChallenge(Srv_StaticArea));
    } else if (level.isChallenge(DestroyTarget)) {
        const int wanted = level.GetchallangeMaxValue(DestroyTarget);
        // At most four targets stand at the start: 5 or more wanted give 4, 4 and 3 give 3, 2
        // gives 2, and 0 gives none.
        for (int left = wanted >= 5 ? 4 : std::min(wanted, 3); left > 0; --left) NewSrvMatchPoint();
    }
    // Tested apart from the chain above, so a level can combine the corners with an area or with
    // targets.
    if (level.isChallenge(TargetCorner)) {
        activekonji(false, SrvMachPoint::kCorner1);
        activekonji(false, SrvMachPoint::kCorner2);
    }
}

void GamePlayCtrl::removeTargets() {
    // The exchange empties the member first, so nothing can reach a target through the list while
    // it is being destroyed. Entries whose target is already gone are skipped.
    for (const auto& target : std::exchange(ALLSrvMachPoint, {})) {
        if (target) target->destroyNode();
    }
}

void GamePlayCtrl::HandleStartTr() {
    Node& rules = *matchScreen().GameRoleObj;
    constexpr int kPages = 2;
    rules.moveToFront();
    // Counting from 0, the first call shows page 1, the second page 2, and the third closes the
    // rules.
    rules.setActive(++HandleStartTrCount <= kPages);
    for (int page = 1; page <= kPages; ++page)
        rules.findNearest("windows/" + std::to_string(page))->setActive(page == HandleStartTrCount);
}

void GamePlayCtrl::Ti() {
    // Both tips ask for an exact number of wins, so they belong to one stage of progress. If
    // OpenCoathWin is also 3, the energy tip goes first and the coach's tip is not reached.
    if (winsPastOnboarding() == 3) {
        coach().ShowOneTime("بالای سر هر بازیکن نوار انرژی وجود دارد که با فعالیت در بازی انرژی آن کاهش پیدا میکند",
                            GamePlayOnboarding_Step::Energy);
    } else if (winsPastOnboarding() == config().OpenCoathWin) {
        coach().ShowOneTime("قدرت مربی وقتی پر بشه میتونی ازش استفاده کنی", GamePlayOnboarding_Step::coath);
    }
}

void GamePlayCtrl::forEachLabel(const std::function<void(UiFlowObject&, Player_Handler&, PlayCourt)>& visit) const {
    for (const auto& team : {HomeTeam, AwayTeam}) {
        const auto& labels = team == HomeTeam ? matchScreen().HomeAllFlowUI : matchScreen().AwayAllFlowUI;
        // Label and athlete are paired by index. The labels set the count, so a team with fewer
        // athletes than labels makes at() throw.
        for (std::size_t i = 0; i < labels.size(); ++i)
            visit(*labels.at(i), *team->MyTeam.TeamPlayer.at(i), team->MyTeam.MyCourt);
    }
}

void GamePlayCtrl::UpdateName() {
    if (winsPastOnboarding() <= 0) return;
    forEachLabel([](UiFlowObject& label, Player_Handler& athlete, PlayCourt court) {
        // An athlete who is not on the court gets no label, and his link to one is left untouched.
        if (!athlete.node().isActiveInTree()) return label.setActive(false);
        label.Show(athlete.card(), athlete.stamina(), court, athlete.Play_data.Physics_ctrl.BlackCollidArea->node());
        // Gives the athlete his label, so that later changes can reach it without a search by
        // index.
        athlete.FlowUI = label;
    });
}

void GamePlayCtrl::RefreshfName() {
    // Asks for one win only, while UpdateName waits until the lessons are over.
    if (userWins() <= 0) return;
    for (const auto& team : {HomeTeam, AwayTeam}) {
        const auto& labels = team == HomeTeam ? matchScreen().HomeAllFlowUI : matchScreen().AwayAllFlowUI;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Ref<Player_Handler>& athlete = team->MyTeam.TeamPlayer.at(i);
            labels.at(i)->RefreshData(athlete->card(), team->MyTeam.MyCourt);
            // The mark replaces the text with index and role: the athlete at index 2 who holds
            // CHiter reads "2/CH". Without a role, the text from RefreshData stays.
            if (const std::string_view mark = roleMark(team->MyTeam, athlete); !mark.empty())
                labels.at(i)->setText(std::to_string(i).append(mark));
        }
    }
}

void GamePlayCtrl::hideLabels() {
    for (const auto& label : matchScreen().HomeAllFlowUI) label->setActive(false);
    for (const auto& label : matchScreen().AwayAllFlowUI) label->setActive(false);
}

}  // namespace pertasa
