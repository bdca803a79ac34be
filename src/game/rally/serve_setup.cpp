/*
 * Brings a side from the end of one point to the moment its server can strike. Start_ServiceAction
 * clears the last rally, turns the rotation and exchanges liberos, places the athletes, and then
 * starts the aiming and the clock for the user or the serving routine for the computer. A computer
 * side that is tired takes a time-out instead, and that routine runs the whole setup again. The
 * rotation must be settled before anything is placed or shown, because it decides who the server
 * is.
 */
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

constexpr std::string_view kServeClock = "NotSrvAction";
constexpr std::string_view kComputerServe = "AutoPlay_Service";
constexpr int kServeSeconds = 8;
constexpr int kRotations = 6;
/// The front-row place that a libero reaches first.
constexpr std::size_t kFrontLeft = 3;
/// The rotation in which the wing hitters change sides.
constexpr int kCrossedRotation = 3;
constexpr float kAimReach = 23;
/// The mean stamina at which the computer takes its time-out.
constexpr float kExhausted = 40;

bool hasServeClock() {
    // The clock first runs at six wins past onboarding.
    return winsPastOnboarding() > 5;
}

/// Puts the waiting card on court, and the athlete's card in its place.
void exchangeWithSeventh(GamePlay_Team& team, Player_Handler& athlete) {
    // The card is copied before Initilize gives the athlete the new one, as it would be lost
    // otherwise. The athlete object stays where it is, so places and roles in the team that refer
    // to it remain valid. OutPlayer must not be null.
    PlayerPtr leaving = athlete.card().copy();
    athlete.Initilize(*team.OutPlayer);
    team.OutPlayer = std::move(leaving);
    match().UpdateName();
}

}  // namespace

void Team_handler::Start_ServiceAction(bool srvmatch, bool moveplayer) {
    MovmentApperance& pad = *matchScreen().MovmentApperance_;
    srvmatch ? pad.ChangetoBoth() : pad.ChangetoVertival();
    if (WheelCount != kCrossedRotation) restoreWingHitters();
    // Belongs ahead of the routines and the clock started below, since it stops the side's
    // routines and cancels the clock.
    clearLastRally();
    if (!isScoreless(match().PlayedMatch.sets.at(0))) commentator().Add_To_Temp("SRV_Pre");
    commentator().Talk(5);
    carryOverRotation();

    if (MyTeam.MyCourt == PlayCourt::CourtB) {
        matchCamera().GoBSRV();
    } else if (srvmatch) {
        matchCamera().GoOnlineSrvPoint();
    } else {
        matchCamera().GoASRV();
    }
    if (srvmatch) {
        placeDuelServer(moveplayer);
    } else {
        rotateForServe();
    }
    takeServePositions(srvmatch);

    if (!AutoController) {
        startRoutine(StateController_Service());
    } else if (!checkRobotTimeout()) {
        startRoutine(kComputerServe, AutoPlay_Service());
    }
    if (!AutoController && !srvmatch) StartSRVTimer();
    showServeControls(srvmatch);

    // Both sides are refreshed, since sufferTechnique may have cut a receiver's speed to 1 during
    // the last rally.
    for (const Team_handler* team : {this, OppTeam.get()}) {
        for (const auto& athlete : team->MyTeam.TeamPlayer) athlete->refreshSpeed();
    }
    if (WheelCount == kCrossedRotation && !srvmatch) {
        std::swap(MyTeam.Lhiter, MyTeam.RHiter);
        reversHitter = true;
    }
    match().RefreshfName();
}

void Team_handler::restoreWingHitters() {
    // The exchange clears the flag along with the swap, so a second call changes nothing.
    if (std::exchange(reversHitter, false)) std::swap(MyTeam.Lhiter, MyTeam.RHiter);
}

void Team_handler::clearLastRally() {
    Ball& ball = matchBall();
    ball.ColidToNet = 0;
    ball.inair = ball.UnderToor = ball.toNet = false;
    ball.SetSkillEffect(PlayerSkillType::none);
    match().ActionJoystickDownAmount = 0;
    match().LockPgBar = false;
    match().LastBallSate = BallState::OutGame;
    matchScreen().ClearLog();
    matchScreen().RetryPoint->setActive(false);

    stopRoutines();
    cancelCalls(kServeClock);
    SpackPowerFull = OppTeam->SpackPowerFull = 1;
    EasyBallForResive = false;
    // Arms Action_Service for one new swing.
    IsFirst_Service_Line = true;
    MaxSrvBoard = kAimReach;
    // The serving side starts with no touches of its own, the receivers with the full number.
    RemainingDast = 0;
    OppTeam->RemainingDast = kTouches;
    TrueResive = 1;
}

/// The user's friendly matches go on in the rotation in which the last one ended, but the athletes start in line-up
/// order. It happens at the side's first serve only, so that a replayed point does not turn them again.
void Team_handler::carryOverRotation() {
    if (!isFriendly() || AutoController || !isScoreless(match().PlayedMatch.sets.at(0))) return;
    if (std::exchange(rotationCarriedOver_, true)) return;
    // The count restarts at 1 and Wheel raises it again: a carried rotation of 3 takes two turns,
    // one of 1 takes none. The liberos are checked after each turn, as in a played match.
    for (const int carried = std::exchange(WheelCount, 1); WheelCount < carried;) {
        Wheel();
        CheckLibroOut();
    }
}

void Team_handler::rotateForServe() {
    Reset_Post();
    if (std::exchange(MyTeam.WhileInTurn, false)) {
        Wheel();
        // Passes over inactive athletes. The limit ends the search after more than a full round if
        // nobody is active.
        for (int extra = 0; extra < 7 && !server().ActivePlayer; ++extra) Wheel();
        // The streak of serves belongs to one server, so a turn resets it.
        TrueSRV = 0;
    } else {
        if (winsPastOnboarding() >= 2 && !isScoreless(match().currentSet())) ++TrueSRV;
        if (TrueSRV >= 1 && !AutoController && winsPastOnboarding() == 2) {
            coach().ShowOneTime("2x یعنی 2 بار سرویس زدن پشت هم\n نکته:با افزایش ضریب x سرعت پر شدن بار زیادتر میشود",
                                Lesson::SpeedBarIncrease);
        }
    }
    CheckLibroOut();
    // CheckLibroOut goes by the card's post, this test by the role. The athlete in the front row
    // takes over the CHiter role and the former CHiter becomes the libero, after which the basic
    // places are set anew.
    if (MyTeam.TeamPlayer.at(kFrontLeft) == MyTeam.Libro) {
        std::swap(MyTeam.CHiter, MyTeam.Libro);
        Set_basic_Post();
    }
    SRV_Z_POS = 0;
}

void Team_handler::Wheel() {
    WheelCount = WheelCount >= kRotations ? 1 : WheelCount + 1;
    // The first athlete goes to the end and the second becomes the first: 1 2 3 4 5 6 turns into 2
    // 3 4 5 6 1, while the count goes from 6 back to 1.
    std::rotate(MyTeam.TeamPlayer.begin(), MyTeam.TeamPlayer.begin() + 1, MyTeam.TeamPlayer.end());
}

// Does two exchanges at once: the serving side's libero leaves on reaching the front row, and the
// receivers' waiting libero comes in for the athlete in their server's place. Returns whether
// either happened.
bool Team_handler::CheckLibroOut() {
    Player_Handler& front = *MyTeam.TeamPlayer.at(kFrontLeft);
    const bool leaves = front.card().post == PlayerPost::L;
    if (leaves) exchangeWithSeventh(MyTeam, front);

    GamePlay_Team& receivers = OppTeam->MyTeam;
    const bool returns = receivers.OutPlayer->post == PlayerPost::L;
    if (returns) {
        exchangeWithSeventh(receivers, OppTeam->server());
        // Makes the receivers turn before their first serve of the set, which takes the libero who
        // just came in out of the server's place.
        if (isScoreless(match().currentSet())) receivers.WhileInTurn = true;
    }
    return leaves || returns;
}

void Team_handler::placeDuelServer(bool moveplayer) {
    if (moveplayer) {
        match().MoveServerPlayer();
    } else {
        const Vec2 cell = server().CurrentSRVPoint;
        // The cell's second number is centred on 2: cell (0, 2) stands at x -8.6, z 0, and cell
        // (1, 3) at x -9.6, z 1.
        server().moveCtrl->JumpToPos(Vec3(-8.6f - cell.x, 0, cell.y - 2));
        match().SendMySrvPos();
    }
    matchCamera().SetOnlineSrvPoint(server().position());
}

void Team_handler::takeServePositions(bool duel) {
    Set_Point_Post();
    MyTeam.State = TeamState::Service;
    MyTeam.ActionState = TeamState_Action::P_Servicing;
    ArangeCtrl->Set_Srv_Arange();
    // Noted once the places are set; launchServe measures the serve's length from here.
    SendSrvBacePosition = server().position();
    Connector::ins->ExBall->SetWithMe(server().node(), false);
    server().GoState_PSRV(true);
    if (duel) return;
    for (std::size_t i = 1; i < MyTeam.TeamPlayer.size(); ++i) {
        // Places 1 to 3 are passed as front row, the later ones as back row.
        MyTeam.TeamPlayer.at(i)->GoState_IDL_SEND_SRV(i <= kFrontLeft);
    }
}

void Team_handler::showServeControls(bool duel) {
    if (MyTeam.MyTeamName == TeamName::HomeTeam) {
        scoreBoard().HomeStartService();
    } else {
        scoreBoard().AwayStartService();
    }
    if (Show_Srv_Fall_Pos) Show_Srv_Fall_Pos->setActive(true);
    setMovementJoystick(!AutoController);
    nameAction(isUsersSide() && !AutoController ? "سرویس" : "دریافت");
    match().SyncActionButton(server(), isUsersSide() ? PlayerSkillAction::SRV : PlayerSkillAction::NONE);
    if (!AutoController) showServeAim(duel);
    match().UpdateName();
    ShowOnePlayerLevel(server(), MyTeam.MyTeamName);
    offerBenchButtons();
}

void Team_handler::showServeAim(bool duel) {
    PowerBall& bar = *match().powerBall;
    bar.Show_PgBar(server().node(), MyTeam.MyCourt);
    if (userWins() == 0) bar.help->setActive(true);
    bar.SetExtra(TrueSRV);
    match().arrow->Show(server().position(), kArrowHeadDegrees, !duel, !duel);
    aimArrowAlongCourt(MaxSrvBoard);

    if (match().MatchType != MatchType::story) return;
    CubeArea& zone = *match().cubeArea;
    if (hasChallenge(StepChallangeNam::Srv_DynamicArea)) {
        // A moving area gets its new place before it is shown; the static one stays where it was.
        zone.NewRandmoePos();
        zone.setActive(isChallengeOpen(StepChallangeNam::Srv_DynamicArea));
    } else {
        zone.setActive(isChallengeOpen(StepChallangeNam::Srv_StaticArea));
    }
}

void Team_handler::offerBenchButtons() const {
    const bool offered = match().MatchType != MatchType::story && winsPastOnboarding() > 2;
    // While the libero waits outside, the seventh card is reserved for CheckLibroOut, so no
    // substitution is offered.
    matchScreen().Change_Subtn_Satus(offered && !AutoController && MyTeam.OutPlayer->post != PlayerPost::L);
    matchScreen().Change_TimeOutBtn_Satus(offered && match().PlayerTeam->UsedTimeOut == 0);
}

void Team_handler::StartSRVTimer() {
    if (MyTeam.State != TeamState::Service || !hasServeClock()) return;
    // A clock that is still pending is dropped first, or two of them could each give away a point.
    cancelCalls(kServeClock);
    callAfter(kServeClock, kServeSeconds, [this] { NotSrvAction(); });
    matchScreen().sRVCounter->Show(kServeSeconds, server().node());
}

void Team_handler::stopServeClock() {
    cancelCalls(kServeClock);
    matchScreen().sRVCounter->setActive(false);
}

void Team_handler::NotSrvAction() {
    match().cubeArea->setActive(false);
    match().TakePoint(OppTeam->MyTeam.MyTeamName);
}

// Returns true if a time-out was started, in which case the caller must not serve. The computer
// gets one per UsedTimeOut count, and only from OpenCoathWin wins on. A mean of exactly 40 is
// enough: six athletes with 240 in total do stop the game.
bool Team_handler::checkRobotTimeout() {
    if (!AutoController || UsedTimeOut > 0 || winsPastOnboarding() < config().OpenCoathWin) return false;
    float total = 0;
    for (const auto& athlete : MyTeam.TeamPlayer) total += athlete->stamina();
    if (total / static_cast<float>(MyTeam.TeamPlayer.size()) > kExhausted) return false;
    TimeOutAction(0.5f, false);
    return true;
}

void Team_handler::TimeOutAction(float delay, bool isMy) {
    ++UsedTimeOut;
    startRoutine(GoTimeOut(delay, isMy));
}

Routine Team_handler::GoTimeOut(float delay, bool isMy) {
    // Stops the pending computer serve by its name, as it would otherwise be struck during the
    // break.
    stopRoutines(kComputerServe);
    stopServeClock();
    co_await seconds(delay);
    if (AutoController) server().IDL();
    matchScreen().FadeAnim(0, 1.8f, isMy ? "وقت استراحت برای تیم شما" : "وقت استراحت تیم حریف");
    co_await seconds(1.9f);
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->updateStamina(StaminaCtrl::kFull);
    co_await seconds(0.1f);
    // Stands last because clearLastRally stops the side's routines, this one among them.
    // UsedTimeOut is already above 0, so the new setup goes on to serve instead of taking another
    // break.
    if (AutoController) Start_ServiceAction(false, false);
}

}  // namespace pertasa
