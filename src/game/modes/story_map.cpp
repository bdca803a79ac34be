/*
 * Draws the province map from the story's progress and plays the change when a new step opens.
 * Story::InitAllOstan resets the provinces, places the star marker and the scroll position, then
 * calls ChengeScroll, which switches on just the provinces near the view. A province fills in its
 * step widgets the first time it is switched on after SetData, so a reset does not redraw steps
 * far from the view. The widgets read step and stars from the shared myStoryDATA when they draw,
 * so it must be up to date before they are called.
 */
#include "game/modes/story_map.h"

#include <fmt/core.h>

#include "engine/scene/binder.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/node_helpers.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/story.h"

namespace pertasa {

PERTASA_SCRIPT(MapLevelNode);
PERTASA_SCRIPT(Ostan);
PERTASA_SCRIPT(NextLevel);

namespace {

constexpr float kUnearnedBagShade = 0.2f;
constexpr float kLineSeconds = 0.55f, kBagSeconds = 0.5f, kLockSeconds = 1;
const Vec3 kFlagOffset{0, 48, 0};
/// Canvas pixels of the star gate that the jump to a province leaves out of its shift.
constexpr float kGateInset = 60;

Story& story() {
    return *menus::home().storymode;
}

Color shade(float light) {
    return {light, light, light, 1};
}

}  // namespace

void MapLevelNode::bind(Binder& b) {
    b.field("Logo", Logo);
    b.field("button", button_);
    b.optionalField("Line", Line);
    b.optionalField("blueLine", blueLine_);
    b.field("Nam", Nam);
    b.field("Leveltxt", Leveltxt);
    b.field("Lock", Lock);
    b.field("number", number_);
    b.field("stepNumber", stepNumber_);
    b.field("Stars", Stars);
    b.action("Click", &MapLevelNode::Click);
}

// Steps count from 0 and are shown from 1. With the story at step 7, steps 0 to 7 are drawn open
// and step 8 closed.
void MapLevelNode::init(int level) {
    mylev = level;
    const teamdata opponent = story().TeamGenerator.GetTeamWidoutPlayer(level);
    Nam->setText(opponent.teamname);
    Logo->setPicture(ResourceCtrl::GetLogo(opponent.logoid));
    Leveltxt->setNumber(story().myStoryDATA.stepAt(level).level);
    stepNumber_->setNumber(mylev + 1);
    hide(blueLine_);
    story().myStoryDATA.step < mylev ? DeActive() : Active(true);
}

// Leaves the lock alone, so callers decide about it. With 2 stars earned, the first two images are
// filled and the rest are empty.
void MapLevelNode::showOpen(bool open) {
    number_->setActive(open);
    button_->setPicture(open ? "story/step-open" : "story/step-closed");
    Logo->color = shade(open ? 1 : 0.45f);
    if (Line) Line->setPicture(open ? "story/line-open" : "story/line-closed");
    for (int i = 0; const auto& star : Stars) {
        star->setActive(open);
        star->setPicture(i++ < story().myStoryDATA.GetMystart(mylev) ? "icons/star" : "icons/star-empty");
    }
}

void MapLevelNode::Active(bool lockoff) {
    if (lockoff) Lock->setActive(false);
    showOpen(true);
}

void MapLevelNode::DeActive() {
    // A running openLock tween would go on shrinking the lock and hide it on completion. openLock
    // also leaves the scale at 0, so it is put back to 1 here.
    killTweens(*Lock);
    Lock->localScale = Vec3(1);
    Lock->setActive(true);
    showOpen(false);
}

void MapLevelNode::Click() {
    story().ClickStep(mylev);
}

void MapLevelNode::fillLine(float seconds) {
    if (!blueLine_) return;
    blueLine_->amount = 0;
    blueLine_->setActive(true);
    tweenNumber(node(), 0, 1, seconds, [this](float part) { blueLine_->amount = part; }).ease(Ease::Linear);
}

void MapLevelNode::openLock(float seconds) {
    tweenScale(*Lock, 0.0f, seconds).ease(Ease::InBack).onComplete([this] { Lock->setActive(false); });
}

void Ostan::bind(Binder& b) {
    b.field("AllNode", AllNode);
    b.field("cup", cup);
    b.field("content", content_);
    b.field("NowFlag", NowFlag);
    b.field("nam", nam);
    b.action("OpenBag", &Ostan::OpenBag);
}

// Index must be set before placeFlag and BagState, which both derive their steps from it. Clearing
// inited makes the next ChangeStatue(true) initialise the step widgets again.
void Ostan::SetData(const std::string& n, int x) {
    nam->setText(n);
    Index = x;
    inited = false;
    // Stops a SyncFlag still under way, whose completion would raise the flag a second time.
    killTweens(*NowFlag);
    placeFlag();
    BagState();
    ChangeStatue(false);
}

void Ostan::ChangeStatue(bool Active) {
    // The exchange runs only when switching on, so hiding a province does not count as
    // initialising it. With six steps to a province, Index 2 numbers its widgets 12 to 17.
    if (Active && !std::exchange(inited, true)) {
        for (int step = Index * kStepsInProvince; const auto& widget : AllNode) widget->init(step++);
    }
    content_->setActive(Active);
}

bool Ostan::placeFlag() {
    // Step 14 in the province with Index 2 gives place 2, its third widget. A negative place, or
    // one past the last widget, means the flag belongs to another province.
    const int place = story().myStoryDATA.step - Index * kStepsInProvince;
    const bool isHere = place >= 0 && place < kStepsInProvince;
    NowFlag->setActive(isHere);
    // SyncFlag may have left the scale at 0.
    NowFlag->localScale = Vec3(1);
    if (isHere) NowFlag->localPosition = AllNode.at(place)->node().localPosition + kFlagOffset;
    return isHere;
}

bool Ostan::BagState() {
    bool earned = true;
    for (int i = 0; i < kStepsInProvince; ++i)
        earned = earned && story().myStoryDATA.GetMystart(Index * kStepsInProvince + i) > 0;
    cup->color = shade(earned ? 1 : kUnearnedBagShade);
    cup->setPicture(ResourceCtrl::GetBag(Story::BagTypeForOstan(Index)));
    return earned;
}

// A visible flag first shrinks for a second and is placed again afterwards; a hidden one is placed
// at once. placeFlag reads the current step when it runs, so the flag of a finished province stays
// down.
void Ostan::SyncFlag() {
    BagState();
    const auto raise = [this] {
        if (placeFlag()) tweenScale(*NowFlag, 1.0f, 0.4f).from(0.0f).ease(Ease::OutBack);
    };
    if (!NowFlag->isActive()) return raise();
    tweenScale(*NowFlag, 0.0f, 1).ease(Ease::InBack).onComplete(raise);
}

void Ostan::OpenBag() {
    // At step 18 the limit is 18 / 6 - 1 = 2, so provinces 0 and 1 are refused and province 2,
    // just finished, goes on to the star check.
    if (Index < story().myStoryDATA.step / kStepsInProvince - 1)
        return showWarning("فقط آخرین بسته را میتوانید دریافت کنید");
    if (!BagState()) return showWarning(" برای دریافت بسته جایزه \n تمام مراحل استان را به پایان برسان ");
    story().OpenBag(Index);
}

void NextLevel::bind(Binder& b) {
    b.field("star", star);
    b.field("nam", nam);
}

void NextLevel::init(const std::string& na, int S, int mstar) {
    nam->setText(na);
    star->setText(fmt::format("{}/{}", mstar, S));
}

// `needed` must ascend. With totals 10, 25 and 45, 24 stars give 1 and 25 stars give 2, because a
// total that is met exactly counts as reached.
int starGateOf(const std::vector<int>& needed, int stars) {
    return static_cast<int>(std::ranges::upper_bound(needed, stars) - needed.begin());
}

// Each tenth of the scroll range stands for one province: 0.35 gives 3.
int scrollWindowOf(float position) {
    return static_cast<int>(position / 0.1f);
}

// Provinces count from 0, so for user level 7 province 4 gives 7, province 5 gives 8 and province
// 9 gives 9.
int provinceBagLevel(int userLevel, int province) {
    return userLevel + (province >= 9 ? 2 : province >= 5 ? 1 : 0);
}

void Story::InitAllOstan() {
    const Vec2 view = scroll_->box().size();
    for (int i = 0; const auto& province : AllOstan) {
        province->node().get<Box>()->setSize(view);
        province->SetData(TeamGenerator.provinceName(i), i);
        ++i;
    }
    animating_ = false;
    TakeCupParticle->setActive(false);
    InitTabloo(true);
    // No position between 0 and 1 yields -1, so ChengeScroll cannot take its early return. It must
    // follow InitTabloo, which may move the view.
    LastIndex = -1;
    ChengeScroll();
}

void Story::InitTabloo(bool withJump) {
    const std::vector<int>& needed = Authorization::INS->server.StoryModeStars;
    const int stars = myStoryDATA.TotalStars(), provinces = static_cast<int>(AllOstan.size());
    const int gate = starGateOf(needed, stars);
    marker_->setActive(gate < provinces);
    if (gate < provinces) {
        // With the gate at 2, index 3 puts the marker behind provinces 0, 1 and 2.
        marker_->node().setSiblingIndex(gate + 1);
        marker_->init(TeamGenerator.provinceName(gate + 1), needed.at(gate), stars);
    }
    // After an animation the marker is refreshed without moving the view.
    if (!withJump) return;
    const int current = myStoryDATA.step / kStepsInProvince;
    if (current == 0) return scroll_->setPosition(0);
    // The last province before the gate stands a little right of the middle, when the gate is wide.
    const int lastBeforeGate = gate < provinces ? gate : provinces - 2;
    // A marker 300 wide shifts the view by 300 * 0.5 - 60 = 90; past the gate there is no shift.
    const float shift = lastBeforeGate >= current ? marker_->node().get<Box>()->size().x * 0.5f - kGateInset : 0;
    // After the last step of the last province, current is one past the final index.
    scroll_->reveal(*AllOstan.at(std::min(current, provinces - 1))->node().get<Box>(), shift);
}

void Story::ChengeScroll() {
    if (myStoryDATA.allLevel.empty()) return;
    const int near = scrollWindowOf(scroll_->position());
    // Scrolling within one window changes nothing. A new window of 3 keeps provinces 2, 3 and 4
    // active.
    if (std::exchange(LastIndex, near) == near) return;
    for (int i = 0; const auto& province : AllOstan) province->ChangeStatue(std::abs(i++ - near) <= 1);
}

Ref<MapLevelNode> Story::widgetOf(int step) const {
    // Negative steps need their own test, as -1 / 6 is 0 and would pass for the first province.
    if (step < 0 || step / kStepsInProvince >= std::ssize(AllOstan)) return {};
    return AllOstan.at(step / kStepsInProvince)->AllNode.at(step % kStepsInProvince);
}

void Story::UpdateStep(int X) {
    if (const auto widget = widgetOf(X)) widget->Active(false);
}

// `lev` and `step` are the new current province and its place within it. Place 0 means the
// previous province was just finished, so its bag lights up; otherwise the line to the new step
// fills.
Routine Story::OpenNodeAnim(int lev, int step) {
    animating_ = true;
    menus::topBar().UpdateXP();
    // Empty after the last step of the last province.
    const Ref<MapLevelNode> opened = widgetOf(lev * kStepsInProvince + step);
    Ref<Ostan> finished;
    if (step == 0 && lev > 0 && lev <= std::ssize(AllOstan)) finished = AllOstan.at(lev - 1);
    co_await seconds(0.8f);

    if (finished) {
        const Ref<Image> bag = finished->cup;
        // Starts from the bag's present brightness; shade gives the three colour channels one
        // value, so reading red is enough.
        tweenNumber(bag->node(), bag->color.r, 1, kBagSeconds, [bag](float light) { bag->color = shade(light); });
        co_await seconds(kBagSeconds + 0.5f);
        TakeCupParticle->setPosition(bag->node().position());
        TakeCupParticle->setActive(true);
        tweenScale(*TakeCupParticle, 1.0f, kLockSeconds).from(0.2f);
        tweenTurn(*TakeCupParticle, {0, 0, 90}, kLockSeconds);
    } else if (opened) {
        opened->fillLine(kLineSeconds);
        co_await seconds(kLineSeconds);
    }
    // Draws the step open but keeps the lock, which openLock then shrinks away.
    if (opened) opened->Active(false);
    co_await seconds(0.1f);

    if (opened) {
        opened->openLock(kLockSeconds);
        AllOstan.at(lev)->SyncFlag();
    }
    // The finished province lowers its flag while the new one raises its own.
    if (finished) finished->SyncFlag();
    co_await seconds(kLockSeconds);
    TakeCupParticle->setActive(false);
    InitTabloo(false);
    animating_ = false;
}

}  // namespace pertasa
