// The season's window. Its track runs from the right, as rows do.

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/back_button.h"
#include "game/frame/extension_methods.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/season_ctrl.h"
#include "game/progress/season_windows.h"
#include "game/records/ab_tests.h"

namespace pertasa {

using namespace menus;
using ExtensionMethods::IntToShortTime;

namespace {

/// Earlier steps are in view without scrolling.
constexpr int kFirstStepToSnap = 4;
/// How far in from the start of the view the track puts the user's step.
constexpr float kSnapOffset = 200;
/// The floating last step goes when the track is this near to its end.
constexpr float kNearTheEnd = 0.08f;

}  // namespace

void SeasionCtrl::bind(Binder& b) {
    b.field("title", title_);
    b.field("BuySeasion", BuySeasion);
    b.field("permumtxt", permumtxt);
    b.field("Scoretxt", Scoretxt);
    b.field("currentStep", currentStep);
    b.field("fillImg", fillImg);
    b.field("Ruletxt", Ruletxt);
    b.field("ToNext", ToNext);
    b.field("ToNexttxt", ToNexttxt);
    b.field("ScrollRect", ScrollRect);
    b.field("NodeGotolastIndex", NodeGotolastIndex);
    b.action("Buy", &SeasionCtrl::Buy);
    b.action("CheckToActiveLastIndex", &SeasionCtrl::CheckToActiveLastIndex);
    b.action("ClickButtonGotoLastIndex", &SeasionCtrl::ClickButtonGotoLastIndex);
}

void SeasionCtrl::draw(bool jumpToNow) {
    setActive(true);
    // Stops a snapTo that is still waiting, since the step it aims at is about to be destroyed.
    stopRoutines();
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("Pass:{}:Init", Lastseason.id));
    topBar().Init(TopMenuType::Sesion);
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    drawHeading();

    Node& track = ScrollRect->content();
    track.destroyChildren();
    // These refer to the nodes just destroyed. The loop makes one node for each day, and Refresh
    // then fills them and rebuilds PassNodeList.
    AllSeasion.clear();
    for (std::size_t i = 0; i < Lastseason.allDays.size(); ++i) {
        AllSeasion.push_back(instantiate<SeasionDayNode>("progress/SeasonDay", track));
    }
    instantiate("progress/SeasonEnd", track);
    Refresh();
    // Has to follow Refresh, which writes the day's number into the same label.
    if (!AllSeasion.empty()) AllSeasion.front()->day->setText("خوش آمدید!");
    // Position 1 is the start of the track and 0 its end.
    ScrollRect->setPosition(1);
    CheckToActiveLastIndex();

    // Capped to the last step, so that a record at step 32 of a track of 30 still finds a node.
    // The search needs the list that Refresh has just built.
    const int reached = std::min(user().myseason.step, Lastseason.maxStep());
    const auto target = std::ranges::find(PassNodeList, reached, [](const auto& step) { return step->number(); });
    if (jumpToNow && reached >= kFirstStepToSnap && target != PassNodeList.end()) startRoutine(snapTo(*target));
}

void SeasionCtrl::drawHeading() {
    const bool ended = Lastseason.toend() < 0;
    title_->setText(Lastseason.ToName());
    BuySeasion->setActive(Lastseason.toend() > 0);
    permumtxt->setText(user().myseason.isVip ? "فصل ویژه فعال است" : "جایزه‌های فصل ویژه");
    const std::string rules = Lastseason.rulesText("\n");
    Ruletxt->setText(rules.empty() ? "بدون شرط" : rules);
    topBar().seasionRul->setText(ended ? "این فصل تمام شده و فصل بعدی به زودی آغاز میشود" : Lastseason.OneLineTxt());
    topBar().seasionTimer->node().parent()->setActive(Lastseason.istart() && !ended);
    // This node also tells update which of its two clocks to run.
    ToNext->setActive(!Lastseason.istart());
    if (!Lastseason.istart()) home().friendlyMode->SeasionBtnGoToNext();
    if (ended) home().friendlyMode->SeasionBtnGoEnd();
}

void SeasionCtrl::update() {
    if (!ToNext->isActive()) return topBar().seasionTimer->setText(IntToShortTime(Lastseason.toend()));
    // The season has begun while the window was open. The redraw hides ToNext, so this line is not
    // reached again and the draw happens once.
    if (Lastseason.istart()) return draw(true);
    ToNexttxt->setText(" تا شروع فصل بعدی \n" + IntToShortTime(Lastseason.startunix - serverNow()));
}

void SeasionCtrl::SetScore() {
    const Myseason& record = user().myseason;
    Scoretxt->setText(fmt::format("{}/{}", record.score, stepScore()));
    // Shows the step being worked on, kept within the track: with 30 steps, a record at 0 shows 1,
    // at 7 shows 8, and at 30 still 30. An empty season shows 1.
    currentStep->setNumber(std::max(1, std::min(record.step + 1, Lastseason.maxStep())));
    // The score of a step can be 0 or negative when the setting is bad or absent, so the divisor
    // is held at 1 or more.
    fillImg->setValue(static_cast<float>(record.score) / static_cast<float>(std::max(1, stepScore())));
}

int SeasionCtrl::firstClosedDay() const {
    const auto closed = std::ranges::find(Lastseason.allDays, false, &SeasonDay::isFrre);
    // Days count from 1, so 0 matches none of them, and no day offers to be opened early.
    return closed == Lastseason.allDays.end() ? 0 : closed->day;
}

void SeasionCtrl::Refresh() {
    SetScore();
    PassNodeList.clear();
    const int minActive = firstClosedDay();
    // The nodes date from the last draw, while the season may have been loaded again since with
    // another number of days. The shorter length keeps both lookups in range.
    for (std::size_t i = 0; i < std::min(AllSeasion.size(), Lastseason.allDays.size()); ++i) {
        AllSeasion.at(i)->init(Lastseason.allDays.at(i), minActive);
        for (const auto& slot : AllSeasion.at(i)->mynodenode) {
            // A day with two steps hides its third slot. Leaving it out keeps the snap and the
            // pulse to steps that exist.
            if (slot->node().isActive()) PassNodeList.push_back(slot);
        }
    }
    CheckRows();
    // Runs on the rebuilt list and leaves the pulse off; init starts it again.
    stopPulse();
}

void SeasionCtrl::CheckRows() {
    // Three days give the indexes 2 and 1. Testing i > 1 before the subtraction keeps the unsigned
    // index from wrapping when there are no days.
    for (std::size_t i = AllSeasion.size(); i > 1; --i) AllSeasion.at(i - 1)->DoFillsProgress();
}

Routine SeasionCtrl::snapTo(Ref<SeasionPassNode> target) {
    co_await seconds(0.1f);
    const float from = ScrollRect->position();
    // Moves the track only to learn where the step lies. The old position is put back below, so
    // that the tween starts from there.
    ScrollRect->reveal(*target->node().get<Box>());
    // From the middle of the view to a little way in from its start, its right edge, so that the steps ahead show.
    const float view = ScrollRect->node().get<Box>()->size().x;
    // The distance the track can scroll, which turns lengths into positions. With a view of 1000
    // and a track of 5000 it is 4000, and the shift is (500 - 200) / 4000 = 0.075. A track no
    // wider than its view gets no shift, which also avoids dividing by zero.
    const float range = ScrollRect->content().get<Box>()->size().x - view;
    const float ahead = range > 0 ? (view / 2 - kSnapOffset) / range : 0;
    const float to = std::clamp(ScrollRect->position() - ahead, 0.0f, 1.0f);
    ScrollRect->setPosition(from);
    tweenScroll(*ScrollRect, to, 0.5f);
}

void SeasionCtrl::CheckToActiveLastIndex() {
    // A last step above 0 means that the last day exists and has steps, which both calls to back()
    // below rely on.
    const bool shown = Lastseason.maxStep() > 0 && ScrollRect->position() > kNearTheEnd;
    NodeGotolastIndex->node().parent()->setActive(shown);
    if (shown) NodeGotolastIndex->init(Lastseason.allDays.back().allstep.back());
}

void SeasionCtrl::ClickButtonGotoLastIndex() {
    tweenScroll(*ScrollRect, 0, 1).ease(Ease::OutCirc);
}

void SeasionCtrl::stopPulse() {
    for (const auto& step : PassNodeList) {
        killTweens(step->node());
        // A tween stopped halfway can leave the step enlarged.
        step->node().localScale = Vec3(1);
    }
}

void SeasionCtrl::SetFirstGivableGiftAnim() {
    stopPulse();
    // The list is in track order, so this is the earliest reached step with a free or premium gift
    // still to take. Only that one pulses.
    const auto first =
        std::ranges::find_if(PassNodeList, [](const auto& step) { return step->IsOpen() && step->IsReadyToTake(); });
    if (first == PassNodeList.end()) return;
    tweenScale((*first)->node(), 1.04f, 0.5f).ease(Ease::OutCirc).loops(Tween::kForever, Loop::Yoyo);
}

}  // namespace pertasa
