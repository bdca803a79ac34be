/*
 * Runs a side's block, from choosing the blockers to deciding whether they can touch the ball.
 * Start_DefenceAction takes three front-row players, and SyncBloackWithPass later lines them up
 * with the pass and may drop one. The automatic side jumps on a timer with a verdict drawn
 * beforehand; the user's side charges the joystick in BlokerController and is judged on release.
 * The verdict is kept in LastBLK_ResOfCompare, and BLK_No makes CheckBlockState switch off the
 * blockers' colliders.
 */
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

/// How long before the set arrives the blockers jump: on time, and too early.
constexpr float kGoodLead = 0.75f, kEarlyLead = 1;
/// How long before it arrives the lesson asks for the jump.
constexpr float kLessonLead = 0.7f;
constexpr float kAimSpeed = 4, kAimReach = 20;
/// The charge at which the user's blockers leave the floor.
constexpr float kJumpCharge = 5;

/// The percent of well-timed blocks that reach the ball.
float blockChance(CardType centreBlocker) {
    // The draw in judgeUsersBlock goes up to 100 and passes when it is at or below the chance, so
    // a well-charged block cannot fail here.
    if (inOnboarding()) return 100;
    return centreBlocker == CardType::SuperStar ? 80 : centreBlocker == CardType::Professional ? 70 : 60;
}

}  // namespace

std::vector<Ref<Player_Handler>> Team_handler::blockers() const {
    // BloackArange sets a blocker it does not need to null, so the list can be shorter than three.
    std::vector present{CBloker, RBloker, LBloker};
    std::erase(present, nullptr);
    return present;
}

void Team_handler::Start_DefenceAction(bool FromSrv) {
    if (!AutoController) resetCharge();
    // FindBlokers reads the places this call fills. After a serve they already hold the serving
    // line-up, which must be kept.
    if (!FromSrv) ArangeCtrl->InGameDefenceArange();
    JumpingBlokers = false;
    const auto frontRow = ArangeCtrl->FindBlokers();
    RBloker = frontRow.at(0);
    CBloker = frontRow.at(1);
    LBloker = frontRow.at(2);
    // Must follow the three assignments above, since it marks whoever blockers() returns.
    BlokerCheckMoveIDL();
    if (FromSrv) Set_Point_Post();
    MyTeam.State = TeamState::Defencing;
    MyTeam.ActionState = TeamState_Action::Bloking;
    if (AutoController) return;

    match().SyncActionButton(*CBloker, PlayerSkillAction::BLK);
    nameAction("دفاع");
    setMovementJoystick(false);
    startRoutine(BlokerController());
}

void Team_handler::BlokerCheckMoveIDL() {
    // Everyone is cleared first, so that a player who blocked last time does not keep the mark.
    for (const auto& athlete : MyTeam.TeamPlayer) {
        athlete->STOP_CheckEndBlokerMove();
        athlete->IsBloker = false;
    }
    for (const auto& blocker : blockers()) {
        blocker->Start_CheckEndBlokerMove();
        blocker->IsBloker = true;
    }
}

Routine Team_handler::BlokerController() {
    co_await seconds(0.3f);
    PowerBall& bar = *match().powerBall;
    if (!inOnboarding() || lesson() == Lesson::BLK) bar.Show_PgBar(CBloker->node(), MyTeam.MyCourt);
    const float goodSize = balance().GetBlkThSize();
    // A fraction of the full charge; judgeUsersBlock multiplies it by 100 before comparing.
    BlokerTh0 = inOnboarding() ? 0.5f : drawOne(balance().blockTh);
    // The value passed lies half a size above the threshold, so an area centred on it begins at
    // the threshold: 0.5 with a size of 0.2 gives 0.6.
    bar.SetTargetArea(0, BlokerTh0 + goodSize / 2, goodSize);

    for (; MyTeam.ActionState == TeamState_Action::Bloking; co_await nextFrame()) {
        if (JumpingBlokers) {
            if (steerAim(kAimSpeed)) aimArrowAlongCourt(kAimReach);
        } else if (match().ActionJoystickDownAmount > kJumpCharge && !balance().autoJumpBlk && userWins() >= 1) {
            ChengeBlokerStatue(true);
            // The charge starts again at take-off, so the one judged on release was built up in
            // the air.
            match().ActionJoystickDownAmount = 0;
        }
    }
}

void Team_handler::ChengeBlokerStatue(bool ForStart) {
    // Ending a jump that never began changes nothing, so callers need not check first.
    if (!ForStart && !JumpingBlokers) return;
    SRV_Z_POS = 0;
    JumpingBlokers = ForStart;
    if (!ForStart) return match().arrow->HideAction();

    for (const auto& blocker : blockers()) blocker->JumpBlock();
    ++(AutoController ? summary().Team2BLK_Jump : summary().Team1BLK_Jump);
    if (!AutoController) scoreBoard().HndlChallange_Reload_point();
}

void Team_handler::ActionJoystickUp() {
    // A release before take-off is not judged.
    if (MyTeam.ActionState == TeamState_Action::Bloking && JumpingBlokers) CheckBlockState();
}

void Team_handler::SyncBloackWithPass(Vec3 pos) {
    Node& marker = ArangeCtrl->MyZone->My_Blk_Place_Ctrl->node();
    // Wide passes are met one unit nearer the middle: z of 3 puts the marker at 2, -4 puts it at
    // -3, and 2 stays at 2.
    const float inward = std::abs(pos.z) > 2.5f ? std::copysign(1.0f, pos.z) : 0;
    marker.setPosition({marker.position().x, 0, pos.z - inward});
    // Reads the marker just placed and settles who blocks, so it has to run before the jumps are
    // timed; a dropped blocker must not jump.
    ArangeCtrl->BloackArange();
    if (AutoController || (isFriendly() && winsPastOnboarding() < 0) || balance().autoJumpBlk) timeBlockJump();
    if (!AutoController && isFriendly() && lesson() == Lesson::BLK) {
        startRoutine(BLKTR(matchBall().LastBallWay.time - kLessonLead));
    }
    ArangeCtrl->Support(pos.z);
}

void Team_handler::timeBlockJump() {
    if (AutoController) {
        // Drawn afresh for the automatic side alone; the user's side goes on with the stored
        // decision.
        Last_GetBlockDecision = match().skillHndlr->GetBlockDecision();
        const bool reaches =
            Last_GetBlockDecision == BlockDecision::Block || Last_GetBlockDecision == BlockDecision::BlockOut;
        LastBLK_ResOfCompare = reaches ? CompareResult::BLK_Center : CompareResult::BLK_No;
    }
    // Spikes other than the simple one cannot be blocked, whatever was decided above.
    if (OppTeam->LastSPKSkillType != PlayerSkillType::SimpleSpick) LastBLK_ResOfCompare = CompareResult::BLK_No;
    const bool early = Last_GetBlockDecision == BlockDecision::BadTiming && (AutoController || !balance().autoJumpBlk);
    // For a ball that arrives in 1.8 seconds, the blockers wait 1.05 seconds for a timely jump and
    // 0.8 for an early one.
    const float wait = matchBall().LastBallWay.time - (early ? kEarlyLead : kGoodLead);
    for (const auto& blocker : blockers()) blocker->JumpAfterTime(wait);
}

Routine Team_handler::BLKTR(float X) {
    co_await seconds(X);
    if (match().TrueActionCount == 0) {
        coach().ShowOneTime(
            "دفاع کردن نیاز به دقت زیادی داره \n در زمان مناسب دفاع را به اندازه مناسب فشار بده \n (محدوده سبز دفاع "
            "خوب)",
            Lesson::BLK);
    }
}

void Team_handler::CheckBlockState() {
    Calc_BestBlk();
    if (!AutoController) {
        // The automatic side has its verdict from timeBlockJump already; the user's is made now,
        // from the charge at release.
        LastBLK_ResOfCompare = judgeUsersBlock();
    } else if (OppTeam->LastSPKSkillType != PlayerSkillType::SimpleSpick) {
        LastBLK_ResOfCompare = CompareResult::BLK_No;
    }
    if (LastBLK_ResOfCompare == CompareResult::BLK_No) BlokerDisbleCollid();
}

CompareResult Team_handler::judgeUsersBlock() const {
    // The charge must exceed the threshold: at 0.5, a charge of 50 fails and 51 goes on to the
    // draw.
    if (!CBloker || match().ActionJoystickDownAmount <= BlokerTh0 * 100) {
        matchScreen().PrintDebug("BelowArea");
        return CompareResult::BLK_No;
    }
    const float chance = blockChance(CBloker->card().Type);
    const float drawn = rng().range(0.0f, 100.0f);
    const CompareResult outcome = drawn <= chance ? CompareResult::BLK_Center : CompareResult::BLK_No;
    matchScreen().PrintDebug(fmt::format("InArea:{0} rnd:{1} {2}", chance, drawn, nameOf(outcome)));
    return outcome;
}

void Team_handler::Calc_BestBlk() {
    // A random pick among those present, not the strongest. With no blocker the previous pick
    // stays.
    if (const auto present = blockers(); !present.empty()) PowerFullBloker = drawOne(present);
}

void Team_handler::CalcLastBlk() {
    // The comparison below reads PowerFullBloker's card, so a blocker must have been picked by
    // then.
    Calc_BestBlk();
    LastBLK_ResOfCompare =
        match().CHECK_Skill_Battle(PowerFullBloker->card(), OppTeam->LastSpackParametr, PlayerSkillAction::BLK,
                                   PlayerSkillAction::SPK, MyTeam.MyTeamName, false);
    matchScreen().PrintDebug(fmt::format("LastBLK_ResOfCompare:{0}", nameOf(LastBLK_ResOfCompare)));
}

void Team_handler::BlokerDisbleCollid() {
    for (const auto& blocker : blockers()) blocker->Play_data.Physics_ctrl.DeActiveBlack();
}

}  // namespace pertasa
