// The user's first four matches each teach one skill, and end as soon as it is learnt.

#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/rally/power_bar.h"
#include "game/rally/target_zone.h"
#include "game/rally/team_handler.h"
#include "game/records/remote_config.h"
#include "game/server/backend_client.h"

namespace pertasa {

namespace {

using Step = GamePlayOnboarding_Step;

void showAthletes(const Team_handler& side, bool shown) {
    for (const auto& athlete : side.MyTeam.TeamPlayer) athlete->ChangeActivation(shown);
}

void showOnlyServer(const Team_handler& side) {
    showAthletes(side, false);
    side.server().ChangeActivation(true);
    side.server().GoState_PSRV(false);
}

/// The lessons' steps in the developers' log.
template <class... Args>
void lessonLog(fmt::format_string<Args...> format, Args&&... args) {
    if (UlmoraBackEnd::Ins->DebugMode) logInfo(format, std::forward<Args>(args)...);
}

/// A message of the coach, in his voice.
void coachSays(std::string_view content, std::string_view sound, Step step, std::function<void()> then = {}) {
    match().playCoachLine(sound);
    coach().Show(content, step, std::move(then));
}

void introduceServe() {
    // The second message is handed over as the first one's follow-up, since starting both at once
    // would have the coach talk over himself.
    coachSays("اولین حرکتی که باید یاد بگیری سرویس", "SRV_01", Step::Msg,
              [] { coachSays("برای زدن سرویس \n باید دکمه سرویس و به اندازه فشار بدی", "SRV_02", Step::SRV, [] {}); });
}

// The serve lesson begins with the movement joystick switched off; it comes back in the follow-up,
// together with the message about the target.
void introduceAiming() {
    coachSays("با دکمه جهت میتونی به سرویس جهت بدی", "SRV_03", Step::SRV_DIR, [] {
        coachSays("حالا با سرویس جهت دار سیبل رو بزن", "SRV_04", Step::SRV_DIR);
        matchScreen().MovementJoystick->ChangeStatus(true);
    });
}

}  // namespace

// Starts a lesson or ends it: `End` takes none of the branches below, and just clears the count,
// hides the score board, records the step and updates the bar.
void GamePlayCtrl::StepOnBoaring(GamePlayOnboarding_Step step) {
    lessonLog("StepOnBoaring:{}", nameOf(step));
    TrueActionCount = 0;
    scoreBoard().setActive(false);
    CompleteGamePlayOnboarding_Step = step;
    // `SRV_DIR` is -2, a hint inside the serve lesson; as a place on the bar it would hide every
    // node.
    if (step != Step::SRV_DIR) matchScreen().TrainStepCtrl_->set(static_cast<int>(step));

    if (step == Step::SRV) {
        matchScreen().MovementJoystick->ChangeStatus(false);
        introduceServe();
        showAthletes(*AwayTeam, false);
        showOnlyServer(*HomeTeam);
    } else if (step == Step::RSV || step == Step::Pass || step == Step::SPK) {
        // The new point comes before the athletes are shown or hidden, so that the lesson has the
        // last word on who is on court.
        if (step != Step::RSV) letOpponentServeToUser();
        showOnlyServer(*AwayTeam);
        showAthletes(*HomeTeam, true);
        if (step == Step::Pass) coach().AutoSrvMsg();
    } else if (step == Step::BLK) {
        lessonLog("BLK");
        // The side named here serves next, so in the blocking lesson the user's side serves and
        // the attack can come from across the net.
        LastScoredTeam = TeamName::HomeTeam;
        GoForNewPoint();
        showAthletes(*HomeTeam, true);
        showAthletes(*AwayTeam, true);
    }
    // `set` painted the running node full; with the count at 0 this empties it again, to 0/3 for
    // the serve and 0/2 for the other lessons.
    matchScreen().TrainStepCtrl_->UpdateSetFill(TrueActionCount, step);
}

void GamePlayCtrl::playCoachLine(std::string_view sound) {
    coachVoice_->play(findClip(sound));
}

void GamePlayCtrl::letOpponentServeToUser() {
    LastScoredTeam = TeamName::AwayTeam;
    GoForNewPoint();
}

void GamePlayCtrl::CheckCompleteGamePlayOnboarding_Step() {
    switch (CompleteGamePlayOnboarding_Step) {
        case Step::SRV: checkServeLesson(); break;
        case Step::SPK: checkSpikeLesson(); break;
        // A reception is counted by this call itself, and then finishes as a pass does, at a count
        // of 2.
        case Step::RSV: ++TrueActionCount; [[fallthrough]];
        case Step::Pass:
            LastScoredTeam = TeamName::AwayTeam;
            if (TrueActionCount < 2) break;
            powerBall->Hide_PgBar();
            StepOnBoaring(Step::End);
            break;
        case Step::BLK:
            lessonLog("CompleteGamePlayOnboarding_Step BLK {}", TrueActionCount);
            LastScoredTeam = TeamName::HomeTeam;
            if (TrueActionCount >= 2) StepOnBoaring(Step::End);
            break;
        default: return;
    }
    // After a finish the step is already `End`, which `UpdateSetFill` ignores, so the cleared
    // count does not empty the finished node.
    matchScreen().TrainStepCtrl_->UpdateSetFill(TrueActionCount, CompleteGamePlayOnboarding_Step);
}

// One point, and then a serve into each of two circles.
void GamePlayCtrl::checkServeLesson() {
    // Reads who won the rally and gives the next serve to the user in one go, even when he lost;
    // only a rally that he won goes on to the checks.
    if (std::exchange(LastScoredTeam, TeamName::HomeTeam) != TeamName::HomeTeam) return;
    if (TrueActionCount == 0) {
        lessonLog("TrueActionCount++  ->0");
        TrueActionCount = 1;
        cubeArea->NewRandmoePosCircle();
        if (config().FindConfigInt("FreeSrvDir", 0) == 1) introduceAiming();
    } else if (TrueActionCount == 2) {
        cubeArea->NewRandmoePosCircle();
    } else if (TrueActionCount > 2) {
        cubeArea->setActive(false);
        StepOnBoaring(Step::End);
    }
}

// One point, and then a spike into the circle.
void GamePlayCtrl::checkSpikeLesson() {
    const bool userScored = std::exchange(LastScoredTeam, TeamName::AwayTeam) == TeamName::HomeTeam;
    if (TrueActionCount == 0 && userScored) {
        TrueActionCount = 1;
        cubeArea->NewRandmoePosCircle();
    } else if (TrueActionCount > 1) {
        cubeArea->setActive(false);
        // With the count at 2 the circle is gone, but the lesson still waits for a rally that the
        // user wins with a spike as the last action. Until then the count stays and each rally is
        // checked again.
        if (userScored && lastacton == TeamState_Action::Spaking) StepOnBoaring(Step::End);
    }
}

void GamePlayCtrl::NextStepOnBoaring() {
    StepOnBoaring(Step::End);
    // The sides' routines may still be in the middle of a rally and time may be slowed, so both
    // are reset along with the coach's message.
    HomeTeam->stopRoutines();
    AwayTeam->stopRoutines();
    world().timeScale = 1;
    coach().dismiss();
}

}  // namespace pertasa
