/*
 * Draws the pieces of the season's track and the windows that announce the season and list its
 * premium gifts. A day fills its slots with steps, and each step hands its two gifts their state,
 * worked out from user().myseason. Taps go the other way, to the season controller, which sends
 * the request. The line is drawn in two stages: filling a step puts its line out, and the day
 * lights it afterwards, so the steps have to be filled first. Both windows take their data from
 * lastSeason().
 */
#include "game/progress/season_windows.h"

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/extension_methods.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/progress/season_ctrl.h"
#include "game/records/ab_tests.h"
#include "game/rewards/bag_information.h"

namespace pertasa {

using namespace menus;
using ExtensionMethods::IntToShortTime;

PERTASA_SCRIPT(SeasionGiftNode);
PERTASA_SCRIPT(SeasionPassNode);
PERTASA_SCRIPT(SeasionDayNode);
PERTASA_SCRIPT(NewSeasionWin);
PERTASA_SCRIPT(Seasionwin);

namespace {

const Picture* pictureOf(const Bag_Gift_View_Node& gift) {
    switch (gift.Type) {
        case BagGiftType::Gem: return findPicture("icons/gem");
        case BagGiftType::eCash: return findPicture("icons/cash");
        case BagGiftType::Card: return findPicture("icons/card");
        case BagGiftType::Action: return findPicture("icons/technique");
        case BagGiftType::NewPlayer:
            return findPicture(gift.Amount == "SuperStar" ? "cards/back-gold" : "cards/back-silver");
        case BagGiftType::Bag: return ResourceCtrl::GetBag(gift.Amount);
        // Serves coins and any type not named above.
        default: return findPicture("icons/coin");
    }
}

std::string captionOf(const Bag_Gift_View_Node& gift) {
    if (gift.Type == BagGiftType::NewPlayer) return "بازیکن جدید";
    // An amount of 50 reads "50 ×". A bag's amount is a name, so its caption stays empty, which
    // makes init hide the label.
    return gift.Type == BagGiftType::Bag ? "" : gift.Amount + " ×";
}

}  // namespace

void SeasionGiftNode::bind(Binder& b) {
    b.field("count", count);
    b.field("icon", icon_);
    b.field("lockIco", lockIco);
    b.field("tickIco", tickIco);
    b.field("alarm", alarm);
    b.action("Click", &SeasionGiftNode::Click);
}

void SeasionGiftNode::init(const Bag_Gift_View_Node& gift, bool istake, bool isfree, bool IsVip, int index) {
    bag_Gift_View_Node = gift;
    taken_ = istake;
    // For a premium gift the caller has already counted in whether the user holds the premium
    // pass.
    unlocked_ = isfree;
    premium_ = IsVip;
    index_ = index;
    icon_->setPicture(pictureOf(gift));
    count->setText(captionOf(gift));
    // Words get the small size and numbers the large one.
    count->style.size = gift.Type == BagGiftType::NewPlayer || gift.Type == BagGiftType::Bag ? 20 : 35;
    count->box().changed();
    count->setActive(!count->text().empty());
    showState();
}

void SeasionGiftNode::showState() {
    lockIco->setActive(!unlocked_);
    tickIco->setActive(taken_);
    alarm->setActive(false);
}

void SeasionGiftNode::open() {
    // Only the tick has to change, so the node needs no new init once the server has granted the
    // prize.
    taken_ = true;
    showState();
}

void SeasionGiftNode::Click() {
    // Not filled by init yet, so there is no step to ask for.
    if (index_ == -1) return;
    if (unlocked_) {
        // The list of premium gifts shows them unlocked to users without the pass, so being
        // unlocked is not enough here. A gift already taken still goes on to takePrize, which
        // warns the user.
        if (!premium_ || user().myseason.isVip)
            home().seasonCtrl->takePrize(index_, premium_, bag_Gift_View_Node, *this);
        return;
    }
    // A locked gift can only be looked into, and only if it is a bag of a known type.
    const auto bag = parseEnum<BagType>(bag_Gift_View_Node.Amount);
    if (bag_Gift_View_Node.Type != BagGiftType::Bag || !bag) return;
    ObjectPooling::ins->implant_Bag_inf([bag](BagInf& window) { window.DrawJustInf(*bag, userLevel()); });
}

void SeasionPassNode::bind(Binder& b) {
    b.field("gift", gift);
    b.field("giftpremium", giftpremium);
    b.field("step", step_);
    b.field("reached", reached_);
    b.field("lineIn", lineIn_);
    b.field("lineOut", lineOut_);
}

void SeasionPassNode::lightLine(bool in, bool out) {
    // False leaves a half as it is, so calls for neighbouring segments add up. Only init puts the
    // halves out.
    if (in) lineIn_->setActive(true);
    if (out) lineOut_->setActive(true);
}

bool SeasionPassNode::IsOpen() const {
    // The record holds the last step reached: at 5, step 5 is open and step 6 is not.
    return user().myseason.step >= number_;
}

void SeasionPassNode::init(const SeasonDayStep& step) {
    const Myseason& record = user().myseason;
    number_ = step.step;
    step_->setNumber(number_);
    reached_->setActive(IsOpen());
    // The line belongs to the day, which lights it.
    lineIn_->setActive(false);
    lineOut_->setActive(false);
    gift->init(step.gift, record.isTake(number_, false), IsOpen(), false, number_);
    // The premium gift needs both the step and the pass, while the free one needs the step alone.
    giftpremium->init(step.giftPremium, record.isTake(number_, true), IsOpen() && record.isVip, true, number_);
}

void SeasionPassNode::showPremiumOnly(const SeasonDayStep& step) {
    // Comes first, since the lines below override the parts of it that differ in this list.
    init(step);
    // Lights both halves of the steps already passed: with the record at 5, steps 1 to 4 are lit
    // and step 5 is not.
    lightLine(number_ < user().myseason.step, number_ < user().myseason.step);
    gift->setActive(false);
    // Shown as neither taken nor locked, whatever the record says.
    giftpremium->init(step.giftPremium, false, true, true, number_);
}

void SeasionDayNode::bind(Binder& b) {
    b.field("mynodenode", mynodenode);
    b.field("day", day);
    b.field("OpenBtn", OpenBtn);
    b.field("price", price_);
    b.field("closed", closed_);
    b.action("OpenDay", &SeasionDayNode::OpenDay);
}

void SeasionDayNode::init(const SeasonDay& shown, int minActive) {
    myday = shown;
    day->setText(fmt::format(" روز {}", myday.day));
    closed_->setActive(!myday.isFrre());
    // If days 3, 4 and 5 are closed, only day 3 gets the button. A price below 0 means that none
    // is configured, and then no day can be bought.
    OpenBtn->setActive(!myday.isFrre() && myday.day == minActive && SeasionCtrl::dayPrice() >= 0);
    price_->setText(ExtensionMethods::grouped(SeasionCtrl::dayPrice()));
    for (std::size_t i = 0; i < mynodenode.size(); ++i) {
        // Slots beyond the day's steps are hidden, and GetMyStepsCount later counts those left
        // active.
        mynodenode.at(i)->setActive(i < myday.allstep.size());
        if (i < myday.allstep.size()) mynodenode.at(i)->init(myday.allstep.at(i));
    }
    // Has to follow the loop, which puts out the lines and settles how many slots are in use.
    DoFillsProgress();
}

int SeasionDayNode::GetMyStepsCount() const {
    return static_cast<int>(
        std::ranges::count_if(mynodenode, [](const auto& slot) { return slot->node().isActive(); }));
}

void SeasionDayNode::DoFillsProgress() {
    DoStepCount(GetMyStepsCount(), user().myseason.step);
}

/// A full day lights the line of each step it has opened. A shorter one has a segment more than steps: it lights the
/// way to each step once it is reached, and the way on to the next day once that day's first step is.
void SeasionDayNode::DoStepCount(int stepCount, int maxStepUnlocked) {
    const auto slot = [this](int i) { return mynodenode.at(static_cast<std::size_t>(i)); };
    if (stepCount == 3) {
        // Here each step owns both halves of its line: in a day of steps 4 to 6 with the record at
        // 5, steps 4 and 5 light up whole and 6 stays dark.
        for (int i = 0; i < 3; ++i) slot(i)->lightLine(slot(i)->IsOpen(), slot(i)->IsOpen());
        return;
    }
    if (stepCount < 1 || stepCount > 2) return;
    // Two steps make three segments: 0 leads into the first step, 1 joins the two, and 2 leaves
    // the second. Segment 1 is made of halves from both slots, and the end segments have one half
    // each.
    const auto lightSegment = [&](int segment) {
        if (segment > 0) slot(segment - 1)->lightLine(false, true);
        if (segment < stepCount) slot(segment)->lightLine(true, false);
    };
    for (int i = 0; i < stepCount; ++i) {
        const int number = slot(i)->number();
        // For steps 7 and 8 with the record at 8, segments 0 and 1 are lit. Segment 2 waits for
        // step 9, the first of the next day.
        if (maxStepUnlocked >= number) lightSegment(i);
        if (maxStepUnlocked >= number + 1) lightSegment(i + 1);
    }
}

void SeasionDayNode::OpenDay() {
    // Tested again at the tap, since the day may have opened after the button was drawn.
    if (!myday.isFrre()) home().seasonCtrl->FreeDay(myday.day);
}

void NewSeasionWin::bind(Binder& b) {
    b.field("timer", timer);
    b.field("namTxt", namTxt);
    b.field("ruls", ruls);
}

void NewSeasionWin::init() {
    namTxt->setText(lastSeason().ToName());
    ruls->setText(lastSeason().OneLineTxt());
    // Written once, so the time does not run down while the window is open.
    timer->setText(IntToShortTime(lastSeason().toend()));
    setActive(true);
}

void Seasionwin::bind(Binder& b) {
    b.field("time", time);
    b.field("root", root);
}

void Seasionwin::init() {
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("Pass:{}PremiumWin:Init", lastSeason().id));
    // The list is built anew each time, so steps of an earlier opening must go first.
    root->content().destroyChildren();
    for (const SeasonDay& day : lastSeason().allDays) {
        for (const SeasonDayStep& step : day.allstep) {
            // Steps are added day by day, which keeps the order of the track.
            instantiate<SeasionPassNode>("progress/SeasonStep", root->content())->showPremiumOnly(step);
        }
    }
    time->setText(IntToShortTime(lastSeason().toend()));
    setActive(true);
}

}  // namespace pertasa
