/*
 * Gives the lessons their means: it shows the coach's messages, keeps a hand on a target, lays
 * masks and hints over the menus and stores which topics are done. A message and a hint each hold
 * one callback, which the closing tap takes out and runs, and so one step leads to the next. For a
 * hint, ActiveSing first picks the topic's group, ShowSign then shows one child of it, and
 * ClickSign closes it.
 */
#include "game/menu/train_msg.h"

#include "engine/animation/animator.h"
#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/modes/friendly_mode.h"

namespace pertasa {

PERTASA_SCRIPT(TrainMsg);

namespace {

// LevelUp gives TRKEY_LevelUp. Renaming a topic would lose the progress stored under its old name.
std::string keyOf(OnBoardingType topic) {
    return "TRKEY_" + nameOf(topic);
}

// While this is false nothing is stored or erased, and every topic reads as not complete.
bool storesProgress() {
    return UlmoraBackEnd::Ins->IsSavePrefs;
}

void hideChildren(const Node& parent) {
    for (const auto& child : parent.children()) child->setActive(false);
}

/// The topmost widget of this name that is showing.
Ref<Box> shownWidget(std::string_view name) {
    // The loop runs to the end, so the last match in the tree's order wins. Without a match the
    // result stays empty.
    Ref<Box> found;
    for (const auto& box : Connector::ins->MenuRoot->getAllInTree<Box>()) {
        if (box->node().name() == name) found = box;
    }
    return found;
}

/// The callback may set the next one.
void runOnce(TrainMsg::Callback& callback) {
    // The callback is emptied before it runs. Emptying it afterwards would wipe out a next one
    // that it has just set.
    if (const auto call = std::exchange(callback, {})) call();
}

}  // namespace

void TrainMsg::bind(Binder& b) {
    b.field("Msg", Msg);
    b.field("Hand", Hand);
    b.field("sign", sign);
    b.field("masks", masks_);
    b.field("title", title);
    b.field("txt", text_);
    b.field("Pic", Pic);
    b.action("Click", &TrainMsg::Click);
    b.action("EndClickAnim", &TrainMsg::Click);
    b.action("ClickSign", &TrainMsg::ClickSign);
    b.action("ShowMsg", [] { ObjectPooling::ins->implant_TipAutoHide("بخش مشخص شده را انتخاب کنید"); });
    b.action("GoMatch", [] { menus::home().friendlyMode->PlayMatch(); });
}

void TrainMsg::SetComplate(OnBoardingType t) {
    if (storesProgress()) store().setInt(keyOf(t), 1);
}

void TrainMsg::SetNoComplte(OnBoardingType t) {
    if (storesProgress()) store().erase(keyOf(t));
}

bool TrainMsg::CheckIsTrainComplete(OnBoardingType t) {
    return storesProgress() && store().getInt(keyOf(t)) != 0;
}

void TrainMsg::Rest() {
    using enum OnBoardingType;
    for (const OnBoardingType topic : {freeGem, LevelUp, Bag, Subution, Spine, Technic, ostani}) SetNoComplte(topic);
}

void TrainMsg::ShowMSGAction(std::string_view text, std::string_view heading, CoachEmotion emotion, Callback callBack) {
    Pic->setPicture("coach/" + nameOf(emotion));
    // A message shown over another one replaces its callback without running it.
    ClK = std::move(callBack);
    text_->setText(text);
    title->setText(heading);
    sign->setActive(false);
    Msg->setActive(true);
    Msg->get<Animator>()->play("TrMsg");
}

void TrainMsg::ShowMSGAction(std::string_view text, std::string_view heading, Callback callBack) {
    ShowMSGAction(text, heading, CoachEmotion::Coach_Welcome, std::move(callBack));
}

void TrainMsg::ShowMSGAction(std::string_view text, Callback callBack) {
    ShowMSGAction(text, "کمک مربی", std::move(callBack));
}

void TrainMsg::Click() {
    // Hidden before the callback runs, because that may show the next message, which would
    // otherwise be closed at once.
    Msg->setActive(false);
    runOnce(ClK);
}

void TrainMsg::HideHand() {
    Hand->setActive(false);
    hideChildren(*masks_);
}

void TrainMsg::pointAt(Node& target, float degrees, std::string_view mask) {
    // Clears the mask of the step before, so that two never lie over each other.
    HideHand();
    pointedAt_ = target;
    Hand->setActive(true);
    Hand->setLocalEulerAngles({0, 0, degrees});
    Hand->get<Animator>()->play("OpenBagHand");
    if (mask.empty()) return;
    const Ref<Node> veil = masks_->find(mask);
    veil->get<Veil>()->target = target.get<Box>();
    veil->setActive(true);
}

// Unlike the other steps it leaves the hand's turn and the masks as they are.
void TrainMsg::HandForBaginfBtn(Node& rootPlace) {
    pointedAt_ = rootPlace;
    Hand->setActive(true);
    Hand->get<Animator>()->play("OpenBagHand");
    node().moveToFront();
}

// The hand keeps to its target, which may be sliding in with its bar or window.
void TrainMsg::lateUpdate() {
    if (!Hand->isActive()) return;
    // Only the opacity changes, since switching the hand off would stop this method at its first
    // line and the hand could not come back when its target does.
    Hand->get<Box>()->opacity = isShown(pointedAt_) ? 1 : 0;
    if (isShown(pointedAt_)) Hand->setPosition(Vec3(pointedAt_->get<Box>()->canvasRect().centre(), 0));
}

Node& TrainMsg::ActiveSing(OnBoardingType t) {
    hideChildren(*sign);
    Node& hints = *sign->find(nameOf(t));
    hints.setActive(true);
    hideChildren(hints);
    // The group comes back with all its hints hidden, ready to be the root for ShowSign.
    return hints;
}

void TrainMsg::ShowSign(Node& root, int child, Callback callBack) {
    sign->setActive(true);
    hideChildren(root);
    Node& hint = *root.child(child);
    hint.setActive(true);
    hint.getInTree<Veil>()->target = shownWidget(hint.tag);
    ClKSign = std::move(callBack);
}

void TrainMsg::ClickSign() {
    // For other topics a tap leaves the hint standing and keeps its callback.
    if (ActiveTraingType != OnBoardingType::Subution && ActiveTraingType != OnBoardingType::LevelUp) return;
    sign->setActive(false);
    runOnce(ClKSign);
}

}  // namespace pertasa
