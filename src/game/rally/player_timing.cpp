/*
 * Works out where and when an athlete can meet the flying ball, and books his technique so that
 * the clip ends as the ball arrives. Receiving, passing and spiking share one path: crossingOf
 * finds the point and time, leadInto takes off the clip's length, startTechniqueAfter books the
 * start and moveCtrl runs him to the spot. next_technique is set before the booking, since
 * RunAction reads it when the delay ends. Around this path the code resets the user's charge,
 * shows the power bar and gives the coach's hints.
 */
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

/// A receiver this near to his spot needs no time to react.
constexpr float kAlreadyThere = 0.5f;
/// Story matches have no stamina, and serves are received as with this much.
constexpr float kStoryStamina = 50;

}  // namespace

// Computed from the ball's last shot and present gravity, so the result is out of date once the
// ball is struck again. It is empty when the ball has no landing at the technique's contact
// height, and callers then book nothing.
std::optional<Player_Handler::Crossing> Player_Handler::crossingOf(const Technique& technique) const {
    const Ball& ball = matchBall();
    const Ball::BallWay& shot = ball.LastBallWay;
    const float height = technique.contactHeight();
    const float time = Ball::ReturnTime(shot.alpha, shot.v0, shot.StartPos.y, height, ball.NowGravity);
    const Vec3 point = Ball::FindFallPos(shot.v0, height, shot.alpha, shot.StartPos, shot.StartRot, ball.NowGravity);
    if (point == Ball::kNoLanding) return std::nullopt;
    return Crossing{point, time};
}

// Also hands the agility to Anim, so that clip and sum use the same value. A clip of 1.2 seconds
// at agility 1.5 takes 0.8, so a ball due in 2 seconds asks for a start after 1.2. The result is
// zero or negative when the ball comes sooner than the clip can end.
float Player_Handler::leadInto(const Technique& technique, const Crossing& crossing, float agility) {
    Anim->aggility = agility;
    return crossing.time - technique.Anim_Len / agility;
}

void Player_Handler::showPowerBar() {
    match().powerBall->Show_PgBar(node(), team_handler->MyTeam.MyCourt);
}

float Player_Handler::reactionPause(bool fromServe) const {
    // Bands 2 and 3 share an entry: a stamina of 45 and one of 30 both read entry 2, while 10
    // reads entry 3. A serve in a story match counts as 50 and so reads entry 2 too.
    constexpr std::array<std::size_t, 5> kEntryOfBand{0, 1, 2, 2, 3};
    const float fitness = fromServe && match().MatchType == MatchType::story ? kStoryStamina : stamina();
    return (fromServe ? balance().Delay : balance().SPKdelay).at(kEntryOfBand.at(staminaBand(fitness)));
}

// `tec` is taken by value because the routine outlives the call that starts it; a reference could
// dangle after the first wait.
Routine Player_Handler::GoSatate_ResiveBall_WithTechnique(std::string tec, bool fromsrv, float FirstDelay) {
    co_await seconds(FirstDelay);
    const int automatic = config().FindConfigInt("AutoRSV", 0);
    if (team_handler->isUsersSide() && isFriendly()) startRoutine(CheckTrain(automatic));
    if (automatic == 0 && !team_handler->AutoController) {
        match().LockPgBar = false;
        showPowerBar();
    }
    closeContactAreas();
    // Checked after the wait, since the rally may have ended during it.
    if (match().LastBallSate != BallState::InGame) co_return;

    const Ref<Technique> reception = Play_data.next_technique = technique(tec);
    const Team_Game_Arange& formation = *team_handler->ArangeCtrl;
    const auto crossing = crossingOf(*reception);
    // A ball that does not come down to the contact height, or does so outside his own court, is
    // left alone: no start is booked and he does not run.
    if (!crossing || !formation.InMyCourt(crossing->point)) co_return;

    // The middle reception plays at its plain speed whatever the card; the others follow the
    // agility of the card's type.
    float untilStart = leadInto(*reception, *crossing, tec == "Rsv_Middle" ? 1 : balance().GetAgility(card().Type));
    const Vec3 spot = team_handler->Tctrl->spotFor(*reception, formation.MyZone->forward, crossing->point);
    if (glm::distance(position(), spot) > kAlreadyThere) {
        // The run starts after this pause, so a longer one also leaves less time to reach the
        // spot.
        const float pause = reactionPause(fromsrv) + FirstDelay;
        Anim->delay();
        co_await seconds(pause);
        // The contact time does not move, so the pause comes out of the time left: 1.2 seconds
        // with a pause of 0.3 leaves 0.9.
        untilStart -= pause;
    }
    startTechniqueAfter(untilStart);
    moveCtrl->MoveTo(spot);
}

// The lesson is read after the wait, so the hint fits the step reached by then and not the one at
// the start.
Routine Player_Handler::CheckTrain(int AutoRSV) {
    co_await seconds(1);
    if (lesson() == Lesson::RSV) {
        coach().Show("برای دریافت کردن از این دکمه استفاده کن", Lesson::RSV);
    } else if (userWins() == 0 && AutoRSV == 1) {
        coach().ShowOneTime("یک نکته مهم قبل پاس دادن بهت بگم \n دریافت توپ خودکار انجام میشه", Lesson::autoRSV);
    }
}

void Player_Handler::GoSatate_PassBall(bool IsUP) {
    resetCharge();
    match().LockPgBar = false;
    PassStartPos = Vec3(0);
    closeContactAreas();
    // The upper end of the range is not drawn. With IsUP the draw is 0 or 1, an even chance of the
    // high pass; without it the draw is 0 and the pass is low.
    const bool overhead = rng().range(0, IsUP ? 2 : 1) == 1;
    const Ref<Technique> pass = Play_data.next_technique = technique(overhead ? "Pass_Up" : "Pass_Down");
    const auto crossing = crossingOf(*pass);
    if (!crossing) return;

    startTechniqueAfter(leadInto(*pass, *crossing, balance().GetAgility(card().Type)));
    // Recorded once the pass is booked. Without a crossing it keeps the zero set above.
    PassStartPos = position();
    const Vec3 spot = team_handler->Tctrl->spotFor(*pass, team_handler->ArangeCtrl->MyZone->side, crossing->point);
    const float topSpeed = balance().speed.at(0) + (card().post == PlayerPost::S ? balance().extraSpeed : 0);
    moveCtrl->MoveTo(spot, Player_Move::MoveType::Run_Front, true, topSpeed);
    if (!team_handler->AutoController) offerPass();
}

void Player_Handler::offerPass() {
    // With automatic passing the user has nothing to charge, so this returns before the bar is
    // shown.
    if (config().FindConfigInt("AutoPass", 0) != 0) {
        if (userWins() == 0) coach().ShowOneTime("پاس خودکار داده میشه", Lesson::autoPass);
        return;
    }
    if (lesson() == Lesson::Pass && match().TrueActionCount == 1) {
        setMovementJoystick(true);
        coach().ShowOneTime("دکمه پاس و فشار دادی با دکمه جهت به مهاجم چپ پاس بده", Lesson::PAS_DIR);
    } else if (lesson() == Lesson::Pass && match().TrueActionCount == 0) {
        setMovementJoystick(false);
        coach().Show("دکمه پاس و پر کن تا به یکی از مهاجم ها پاس بدی", Lesson::Pass);
    }
    if (lesson() != Lesson::SPK) showPowerBar();
}

// Tells whether a spike was booked; it is false when the ball has no crossing or comes too soon
// for the clip.
bool Player_Handler::GoSatate_SpackBall() {
    const bool byUser = !team_handler->AutoController;
    if (team_handler->isUsersSide() && isFriendly()) {
        resetCharge();
        if (lesson() == Lesson::SPK) startRoutine(SPKTraine());
    }
    if (byUser) {
        match().ActionJoystickDownAmount = 0;
        match().LockPgBar = false;
    }
    if (team_handler->isUsersSide()) match().SyncActionButton(*this, PlayerSkillAction::SPK);
    setFacing(Player_Rotition_mode::lookForward);
    moveCtrl->StartRotationSync();
    closeContactAreas();

    const bool takenUp = runToSpike();
    // In a friendly match before the first win, the bar is held back until the spike lesson. It
    // does not depend on takenUp, so the user may see it without a booked spike.
    if (byUser && (!isFriendly() || userWins() != 0 || lesson() == Lesson::SPK)) showPowerBar();
    return takenUp;
}

// The net stands at x = 0, so the size of x is the distance from it. Close to the net, or to where
// the pass began, he spikes standing; elsewhere he jumps. Height is left out of the second
// distance because the pass starts well above the floor.
std::string_view Player_Handler::chooseSpike() const {
    const bool nearNet = std::abs(position().x) <= balance().DistancePlayerNearTorForSpackThereshold;
    const bool nearSetter = floorDistance(matchBall().LastBallWay.StartPos, position()) <=
                            balance().DistanceNearSeeterAndTargetHiterThreshold;
    return nearNet || nearSetter ? "Spk_Up" : "Spk_JumpH0";
}

bool Player_Handler::runToSpike() {
    const Ref<Technique> spike = Play_data.next_technique = technique(chooseSpike());
    const auto crossing = crossingOf(*spike);
    if (!crossing) return false;
    const float untilStart = leadInto(*spike, *crossing, balance().GetAgility(card().Type));
    // With no time left the clip could not end before the ball arrives, so the spike is given up.
    if (untilStart <= 0) {
        Anim->NotSpack();
        return false;
    }
    startTechniqueAfter(untilStart);
    moveCtrl->MoveTo(team_handler->Tctrl->spotFor(*spike, team_handler->ArangeCtrl->MyZone->forward, crossing->point));
    // The other side's block is told after the spike is booked, so it does not answer one that was
    // given up.
    team_handler->OppTeam->SyncBloackWithPass(crossing->point);
    return true;
}

// TrueActionCount is read after the wait: 0 brings the hint about charging, 1 the two about
// aiming, and later actions none.
Routine Player_Handler::SPKTraine() {
    co_await realSeconds(0.6f);
    if (match().TrueActionCount == 0) {
        coach().ShowOneTime("حالا وقتشه \n به اندازه دکمه اسپک و فشار بده", Lesson::SPK);
    } else if (match().TrueActionCount == 1) {
        coach().ShowOneTime("حالا با اسپک باید هدف (سیبل) رو بزنی", Lesson::SPK_DIR, [] {
            coach().ShowOneTime(
                "با کمک دکمه جهت، سیبل رو هدف قرار بده \n نکته! جهت رو قبل ضربه و هم زمان میتونی تنظیم کنی",
                Lesson::SPK_DIR, [] {});
        });
    }
}

// Finds where to stand so that the contact point comes to Src after a turn about the vertical;
// height is kept. With an offset of (1, -1, 0), Front adds (-1, -1, 0), Righ (0, -1, -1), Left (0,
// -1, 1), and Back the offset as it is.
Vec3 Player_Handler::GetTargetPos(Vec3 Src, Vec3 ActionPoint, GetPos P) const {
    const Vec3 offset = position() - ActionPoint;
    switch (P) {
        case GetPos::Front: return Src + Vec3(-offset.x, offset.y, -offset.z);
        case GetPos::Righ: return Src + Vec3(offset.z, offset.y, -offset.x);
        case GetPos::Left: return Src + Vec3(-offset.z, offset.y, offset.x);
        case GetPos::Back: break;
    }
    return Src + offset;
}

}  // namespace pertasa
