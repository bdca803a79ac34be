// The friendly lobby's view of the season pass.

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/prize_tables.h"
#include "engine/ui/button.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/menu/main_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/season_ctrl.h"
#include "game/server/authorization.h"

namespace pertasa {

namespace {

constexpr int kCountingSteps = 10;
constexpr float kCountingPause = 0.1f, kPauseAtFullBar = 1;
/// Wins after the lessons.
constexpr int kWinsForBadge = 3;

Myseason& progress() {
    return Authorization::INS->user.myseason;
}

int winsPastLessons() {
    return Authorization::INS->user.userMetaData.WinMatchCount - Connector::ins->OnboaringMacthcount;
}

SeasionCtrl& seasonPass() {
    return *Connector::ins->mainMenu->seasonCtrl;
}

}  // namespace

void FriendlyMode::Init() {
    const Season& season = lastSeason();
    SeasionBtnStatus(season.isActive);
    show(seasionrul, season.isActive);
    // A badge left on would come back with the next season's button, whatever its prizes.
    if (!season.isActive) return hide(Alarm);
    SetScore();
    seasionrul->setText(season.OneLineTxt());
    namTxt->setText(season.ToName());
}

void FriendlyMode::SetScore() {
    showScore(progress().score);
    if (lastSeason().canAddScore())
        setSeasonLook(progress().step < lastSeason().maxStep() ? SeasonLook::Running : SeasonLook::Done);
    SeasionAlarm();
}

void FriendlyMode::showScore(int score) {
    const int full = SeasionCtrl::stepScore();
    Scoretxt->setText(fmt::format("{}/{}", score, full));
    fillImg->setValue(full < 1 ? 0 : static_cast<float>(score) / static_cast<float>(full));
    currentStep->setNumber(std::max(1, std::min(progress().step + 1, lastSeason().maxStep())));
}

void FriendlyMode::SeasionAlarm() {
    if (winsPastLessons() >= kWinsForBadge) Alarm->setActive(!progress().istakeAllPrize(false));
}

void FriendlyMode::setSeasonLook(SeasonLook look) {
    back->setPicture(look == SeasonLook::Done ? "ui/panel-lit" : "ui/panel");
    running_->setActive(look == SeasonLook::Running);
    waiting_->setActive(look == SeasonLook::Waiting);
    done_->setActive(look == SeasonLook::Done);
}

void FriendlyMode::SeasionBtnStatus(bool act) {
    show(back, act);
}

void FriendlyMode::SeasionBtnGoToNext() {
    setSeasonLook(SeasonLook::Waiting);
    txt1->setText("مانده تا فصل جدید");
    txt2->setText(ExtensionMethods::IntToShortTime(lastSeason().startunix - serverNow()));
    show(txt2);
    show(ico);
}

void FriendlyMode::SeasionBtnGoEnd() {
    setSeasonLook(SeasonLook::Waiting);
    txt1->setText("به زودی فصل جدید آغاز میشود");
    hide(txt2);
    hide(ico);
}

void FriendlyMode::PassClick() {
    winsPastLessons() > 0 ? seasonPass().init(true) : showWarning("ابتدا بازی تدارکاتی را تمام کنید");
}

bool FriendlyMode::CanAddSeasionScore() const {
    const Season& season = lastSeason();
    // Past the last step there is no day, though day 0 counts as open: the server adds nothing there.
    const int nextStepDay = season.getStepDay(progress().step + 1);
    return winsPastLessons() >= prizes::kSeasonScoreWinsPastLessons && season.canAddScore() && nextStepDay > 0 &&
           progress().isFreeStepDay(nextStepDay);
}

void FriendlyMode::SetScoreWithAnim(int num) {
    startRoutine(ScoreAnim(num));
}

/// Counts the bar up to `end`, taking a step with the server each time it fills.
Routine FriendlyMode::ScoreAnim(int end) {
    const int full = SeasionCtrl::stepScore();
    if (full < 1) co_return;
    for (int score = progress().score;; score = 0) {
        const int stride = std::max(1, (end - score) / kCountingSteps);
        for (;; score = std::min(end, score + stride)) {
            showScore(progress().score = score);
            if (score >= std::min(end, full)) break;
            co_await seconds(kCountingPause);
        }
        SeasionAlarm();
        if (score < full) co_return;

        ++progress().step;
        showScore(score);
        // Leaving the home view ends this routine, and a score left full would then take the step a second time.
        progress().score = 0;
        seasonPass().seasion_nextStep(false);
        co_await seconds(kPauseAtFullBar);
        end -= full;
    }
}

}  // namespace pertasa
