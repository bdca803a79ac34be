/*
 * Draws the bag slots of the home view and plays the flight of a newly won bag into its slot. Draw
 * copies the bag it is given and picks one of four looks; update then runs the countdown from that
 * copy until the bag is ready, and a click goes to the bag system under the slot's Num. The flight
 * takes its bag from rr, empties the target slot while it plays, and ends by asking the bag system
 * to redraw the slots, which fills that slot.
 */
#include "game/rewards/bag_slots.h"

#include "engine/audio/audio.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/train_msg.h"
#include "game/rewards/bag_system.h"

namespace pertasa {
namespace {

constexpr int kHour = 60 * 60;
constexpr int kNamedHours[] = {3, 8, 24};

constexpr float kAppearSeconds = 0.45f, kHoverSeconds = 0.35f, kFlySeconds = 0.5f;
/// Above the slots, and its size there.
const Vec3 kAppearsAt{0, 260, 0};
constexpr float kHoverScale = 2.2f;

// Whole hours from the list are written with the word for hours, other lengths as a short time:
// 28800 seconds is 8 hours and is named, while 7200 is 2 hours, which is not in the list.
std::string lengthText(int seconds) {
    if (seconds % kHour == 0 && holds(kNamedHours, seconds / kHour)) return std::to_string(seconds / kHour) + " ساعت";
    return ExtensionMethods::IntToShortTime(seconds);
}

}  // namespace

PERTASA_SCRIPT(Bag_Ico);
PERTASA_SCRIPT(BagGiveAnim);

void Bag_Ico::bind(Binder& b) {
    b.value("Num", Num);
    b.field("NoneRoot", NoneRoot);
    b.field("NotStartedRoot", NotStartedRoot);
    b.field("StartedRoot", StartedRoot);
    b.field("OpenRoot", OpenRoot);
    b.field("Timer", Timer);
    b.field("BagLen", BagLen);
    b.field("OpenGem", OpenGem);
    b.field("ico", ico);
    b.action("Click", &Bag_Ico::Click);
}

void Bag_Ico::Draw(const Bag_RW* RW) {
    MyRW = RW ? std::optional(*RW) : std::nullopt;
    CanTick = RW && RW->isStarted() && RW->secondsLeft() > 0;
    if (!RW) return showLook(NoneRoot);

    for (const Ref<Image>& picture : ico) picture->setPicture(ResourceCtrl::GetBag(RW->Type));
    BagLen->setText(lengthText(RW->Len));
    showTimeLeft(RW->secondsLeft());
    showLook(!RW->isStarted() ? NotStartedRoot : CanTick ? StartedRoot : OpenRoot);
}

void Bag_Ico::showLook(const Ref<Node>& look) {
    for (const Ref<Node>& other : {NoneRoot, NotStartedRoot, StartedRoot, OpenRoot}) other->setActive(other == look);
}

void Bag_Ico::showTimeLeft(int seconds) {
    TotlaTime = seconds;
    Timer->setText(ExtensionMethods::IntToShortTime(seconds));
    for (const Ref<Label>& price : OpenGem) price->setNumber(ExtensionMethods::finishNowCost(seconds));
}

void Bag_Ico::update() {
    // TotlaTime holds the seconds last drawn, so the labels are rewritten only when the number
    // changes, not in each frame.
    if (!CanTick || MyRW->secondsLeft() == TotlaTime) return;
    showTimeLeft(MyRW->secondsLeft());
    if (TotlaTime > 0) return;
    CanTick = false;
    showLook(OpenRoot);
    if (!TrainMsg::CheckIsTrainComplete(OnBoardingType::Bag)) Connector::ins->trainMsg->BagPart3();
}

void Bag_Ico::Click() {
    TrainMsg& coach = *Connector::ins->trainMsg;
    if (MyRW) {
        coach.ClickSign();
        bags().SelectPlace(Num);
    }
    coach.HideHand();
}

void BagGiveAnim::bind(Binder& b) {
    b.field("bag", bag);
    b.field("slot", slots_);
}

void BagGiveAnim::StartAnim() {
    waitsToShow_ = rr && !node().isActiveInTree();
    if (!rr || waitsToShow_) return;
    // End comes before startRoutine, since it stops this component's routines and would stop the
    // new one too. Taking the bag out of rr keeps a second call from replaying it.
    End();
    startRoutine(fly(*std::exchange(rr, std::nullopt)));
}

void BagGiveAnim::onEnable() {
    if (waitsToShow_) StartAnim();
}

Routine BagGiveAnim::fly(Bag_RW given) {
    flying_ = true;
    Bag_Ico& slot = *slots_.at(given.Place);
    slot.Draw(nullptr);
    Node& flyer = bag->node();
    bag->setPicture(ResourceCtrl::GetBag(given.Type));
    flyer.localPosition = kAppearsAt;
    flyer.setActive(true);
    audio().playOnce(findClip("prize"));
    tweenScale(flyer, kHoverScale, kAppearSeconds).from(0.0f).ease(Ease::OutBack);
    co_await seconds(kAppearSeconds + kHoverSeconds);

    tweenScale(flyer, 1.0f, kFlySeconds).ease(Ease::InQuad);
    tweenPosition(flyer, slot.node().position(), kFlySeconds).ease(Ease::InBack);
    co_await seconds(kFlySeconds);
    tweenScale(slot.node(), 1.0f, 0.3f).from(1.15f).ease(Ease::OutBack);
    End();
}

void BagGiveAnim::End() {
    // Reached from the routine's last step, from onDisable and from StartAnim; clearing flying_
    // makes a call without a running flight do nothing.
    if (!std::exchange(flying_, false) || node().isDoomed()) return;
    stopRoutines();
    killTweens(bag->node());
    bag->setActive(false);
    bags().Draw();
}

}  // namespace pertasa
