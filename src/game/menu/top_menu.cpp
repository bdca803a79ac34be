/*
 * Fills the bar over the menus from the user's profile and writes changed totals back into it.
 * Coins, gems and cash share one mechanism: a Counter holds a pointer to the profile member it
 * stands for, so set and add serve all three. Init redraws everything from the profile and then
 * arranges the groups for the screen. Gains are counted in over time, the three counters by a
 * tween and XP by a chain of named delayed calls that ends in UpdateXP. The steps of a count land
 * in the profile too, so code that reads a total meanwhile gets a partial one.
 */
#include "game/menu/top_menu.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/frame/extension_methods.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/menu_access.h"
#include "game/menu/message_system.h"
#include "game/records/local_data.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(TopMenu);

namespace {

constexpr float kCountDelay = 0.5f, kCountSeconds = 2;
constexpr int kMostXpSteps = 10;
// A full count of ten steps shows the first at once and the tenth after 0.9 seconds. It settles
// two pauses later, at 1.1 seconds.
constexpr float kXpStepSeconds = 0.1f;
constexpr float kDropDownSeconds = 3;
constexpr std::string_view kXpCall = "xp", kAutoHideCall = "autoHide";

void write(const std::vector<Ref<Label>>& labels, std::string_view text) {
    for (const auto& label : labels) label->setText(text);
}

}  // namespace

void TopMenu::bind(Binder& b) {
    // set and add reach the profile through these pointers, so they must be in place before either
    // runs.
    coins_.total = &profile::coin;
    gems_.total = &profile::gem;
    cash_.total = &profile::eCash;
    coins_.hiddenAtFirst = gems_.hiddenAtFirst = true;
    b.field("Coin", coins_.labels);
    b.field("Gem", gems_.labels);
    b.field("eCash", cash_.labels);
    b.field("backBtn", backBtn);
    b.field("seasionTimer", seasionTimer);
    b.field("seasionRul", seasionRul);
    b.field("SearchBuyPlayer", SearchBuyPlayer);
    b.field("Type1", Type1);
    b.field("Type2", Type2);
    b.field("Type3", Type3);
    b.field("arrow", arrow);
    b.field("NavigateMenu", NavigateMenu);
    b.field("GemRoot", GemRoot);
    b.field("CoinRoot", CoinRoot);
    b.field("cupRoot", cupRoot);
    b.field("eCashRoot", eCashRoot);
    b.field("XpRoot", XpRoot);
    b.field("KeyRoot", KeyRoot);
    b.field("StoryRoot", StoryRoot);
    b.field("Cup", Cup);
    b.field("Key", Key);
    b.field("Xp", Xp);
    b.field("Level", Level);
    b.field("Title", Title);
    b.field("XpBar", XpBar);
    b.action("ChengeNavigateMenu", &TopMenu::ChengeNavigateMenu);
    b.action("showMessage", &TopMenu::showMessage);
}

// Each setter gets the profile's own value, so this redraws the bar without ending a count that is
// under way.
void TopMenu::Init(TopMenuType t) {
    CheckAlarm();
    myType = t;
    Setcoin(user().coin);
    SetGem(user().gem);
    SeteCash(user().eCash);
    SetLevel();
    SetXp(user().xp);
    SetPlayerTitle();
    UpdateLogo();
    hide(SearchBuyPlayer);
    arrange();
}

// Main and tour show gems, coins and XP in the first group, while BuyPlayer shows that group with
// the gems alone. H2h and Story use the second group, and Sesion the third.
void TopMenu::arrange() {
    using enum TopMenuType;
    const bool full = myType == Main || myType == tour, inMode = myType == H2h || myType == Story;
    Type1->setActive(full || myType == BuyPlayer);
    Type2->setActive(inMode);
    // The bar of a mode leaves the season's group as it was.
    if (!inMode) Type3->setActive(myType == Sesion);
    // Reads the state that was set just above, so it has to come after it.
    if (Type1->isActive()) {
        GemRoot->setActive(true);
        CoinRoot->setActive(full);
        XpRoot->setActive(full);
    } else {
        backBtn->ChegeStatus(BackBtn::BackType::Home);
    }
    if (full) {
        eCashRoot->setActive(true);
        cupRoot->setActive(false);
    }
    if (inMode) {
        KeyRoot->setActive(myType == H2h);
        StoryRoot->setActive(myType == Story);
    }
    if (myType == H2h) setTopKey(user().h2hKey);
    if (myType == Story) Setcoin(user().coin);
}

// The exchange writes the profile and yields the old value, and only a real difference ends a
// running count. With hiddenAtFirst and no win yet, the labels read 0 while the profile holds the
// true value.
void TopMenu::set(Counter& counter, int value) {
    if (std::exchange(user().*counter.total, value) != value) counter.count.kill();
    write(counter.labels, ExtensionMethods::withCommas(counter.hiddenAtFirst && wins() < 1 ? 0 : value));
}

// The new end builds on the running count's end, not on the partial total. From 100, a change of
// 50 aims at 150. If 30 more arrive when the profile stands at 120, the new count runs from 120 to
// 180.
void TopMenu::add(Counter& counter, int change) {
    const int start = user().*counter.total;
    // The change comes from a reply, so the count saturates rather than overflows.
    counter.end = truncateToInt(static_cast<double>(counter.count.isAlive() ? counter.end : start) + change);
    // The old count may end only now, since the line above still asks whether it is alive.
    counter.count.kill();
    // Each step works from the fixed start rather than from the moving profile, so rounding does
    // not add up and the last step lands on the end exactly.
    const auto step = [&counter, start](float done) {
        const int value = roundToInt(start + (static_cast<double>(counter.end) - start) * done);
        // A count's steps use the bare pattern, which writes nothing for 0.
        write(counter.labels, ExtensionMethods::grouped(user().*counter.total = value));
    };
    counter.count = tweenNumber(*Type1, 0, 1, kCountSeconds, step).delay(kCountDelay).ease(Ease::OutCubic);
}

void TopMenu::addTimingGem(int x) {
    add(gems_, x);
    if (UlmoraBackEnd::Ins->DebugMode) logInfo("addTimingGem:{0} to {1}", user().gem, gems_.end);
}

void TopMenu::SetXp(int x) {
    if (x != user().xp) {
        cancelCalls(kXpCall);
        xpEnd_.reset();
    }
    showXp(x);
}

// With 30 of 120 XP the text is 30/120 and the bar stands at 0.25. A level without a positive
// maximum shows a full bar instead of dividing by zero.
void TopMenu::showXp(int xp) {
    user().xp = xp;
    const int most = LocalDataCtrl::ins->MaxLevelXP(userLevel());
    Xp->setText(fmt::format("{}/{}", xp, most));
    XpBar->setValue(most > 0 ? static_cast<float>(xp) / static_cast<float>(most) : 1);
}

// Delayed calls, unlike a routine, also run while a match has the bar switched off.
void TopMenu::addTimingXp(int x) {
    // A gain during a count moves that count's end: if 135 is pending, 20 more make it 155,
    // however much already shows.
    xpEnd_ = xpEnd_.value_or(user().xp) + x;
    cancelCalls(kXpCall);
    const int gain = *xpEnd_ - user().xp;
    // A gain of 35 makes ten steps of 3, which cover 30, and the settling call adds the other 5. A
    // gain of 4 makes four steps of 1. A loss makes no steps and goes straight to the settling
    // call.
    stepXp(std::clamp(gain, 0, kMostXpSteps), std::max(gain / kMostXpSteps, 1));
}

void TopMenu::stepXp(int stepsLeft, int stepSize) {
    if (stepsLeft < 0) {
        // The end is present here, because SetXp cancels this call whenever it empties it. It is
        // emptied before UpdateXP, so the next gain starts from the profile again.
        showXp(*std::exchange(xpEnd_, std::nullopt));
        return UpdateXP();
    }
    if (stepsLeft > 0) showXp(user().xp + stepSize);
    callAfter(kXpCall, kXpStepSeconds, [this, stepsLeft, stepSize] { stepXp(stepsLeft - 1, stepSize); });
}

void TopMenu::UpdateXP() {
    SetXp(user().xp);
    SetLevel();
    SetPlayerTitle();
    home().CheckLevelUp();
}

void TopMenu::SetLevel() {
    Level->setNumber(userLevel());
}

void TopMenu::SetPlayerTitle() {
    Title->setText(LocalDataCtrl::ins->MyTitleXP(userLevel()));
}

void TopMenu::UpdateLogo() {
    backBtn->Logoico->setPicture(ResourceCtrl::GetLogo(user().MyTeam.logoid));
}

void TopMenu::setTopKey(int target) {
    Key->setNumber(user().h2hKey = target);
}

void TopMenu::setTopEnerty() {
    Cup->setNumber(std::max(user().energy, 0));
}

void TopMenu::ChengeSearchBuyPlayerStatue(bool s) {
    show(SearchBuyPlayer, s);
}

void TopMenu::ChengeNavigateMenu() {
    if (isShown(home().preMath) || isShown(home().preMathPlayer)) return;
    const bool opens = !NavigateMenu->isActive();
    // Drops the pending closing, or the timer of an earlier opening could shut a menu that has
    // just been opened again.
    cancelCalls(kAutoHideCall);
    NavigateMenu->setActive(opens);
    arrow->localScale = {1, opens ? 1 : -1, 1};
    if (!opens) return;
    // Closed meanwhile without its button, it stays closed and its arrow stays as it was.
    callAfter(kAutoHideCall, kDropDownSeconds, [this] {
        if (NavigateMenu->isActive()) ChengeNavigateMenu();
    });
}

void TopMenu::CheckAlarm() {
    AlarmHndlr& badges = *AlarmHndlr::ins;
    const auto unread = std::ranges::count(home().messageSystem->Allmsg, false, &msg::seen);
    if (unread == 0) {
        badges.OffAlarm(AlarmType::MessageTop);
        return badges.OffAlarm(AlarmType::Message);
    }
    badges.SetAlarm(*node().find("Type1/Setting/AlarmPos"), AlarmType::MessageTop, std::to_string(unread));
    badges.SetAlarm(*NavigateMenu->find("Back/Message/AlarmPos"), AlarmType::Message, std::to_string(unread));
}

// Only the drop-down's badge goes off here. The one on the bar stays until CheckAlarm finds
// nothing unread.
void TopMenu::showMessage() {
    AlarmHndlr::ins->OffAlarm(AlarmType::Message);
    hide(ObjectPooling::ins->lastOpened("option"));
    NavigateMenu->setActive(false);
    home().messageSystem->Show();
}

}  // namespace pertasa
