/*
 * Keeps the story's energy running between server replies and refills it for gems or for a video.
 * Energy holds no ticking total: it works the present value out of the last snapshot, so
 * InitEnergy has to supply that first. Both refills go through BuyEnergy::sendEnergy, whose reply
 * carries the new energy to the story, and the price then comes off the gems in the top bar.
 */
#include "game/modes/energy.h"

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/core/prize_tables.h"
#include "engine/scene/binder.h"
#include "engine/scene/tween.h"
#include "engine/scene/world.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/story.h"
#include "game/records/ab_tests.h"
#include "game/records/remote_config.h"
#include "game/rewards/adverts.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(Energy);
PERTASA_SCRIPT(BuyEnergy);

namespace {

constexpr std::string_view kLastVideoKey = "LastAdsEnergyOffer";
constexpr int kVideoPause = prizes::kEnergyVideoPause, kVideoBelow = 50, kVideoPoints = prizes::kEnergyVideoPoints;

Story& story() {
    return *home().storymode;
}

}  // namespace

int refillCost(int toFill) {
    return prizes::energyRefillCost(toFill);
}

bool videoRefillOffered(int secondsSinceLast, int energy) {
    // The pause is over at exactly kVideoPause seconds. At 49 points the video is offered, at 50
    // it is not.
    return secondsSinceLast >= kVideoPause && energy < kVideoBelow;
}

void Energy::bind(Binder& b) {
    b.field("value_txt", value_txt);
    b.field("pg_txt", pg_txt);
    b.field("countdown", countdown_);
    b.field("bolt", bolt_);
    b.field("AdsBtn", AdsBtn);
    b.action("AdsClick", &Energy::AdsClick);
}

void Energy::InitEnergy(const EnergySnapshot& snapshot) {
    // The maximum and the pace come first, as showValue works with both.
    maxEnergy = config().FindConfigInt("ostaniMaxEnergy");
    EachEnergyTime = config().FindConfigInt("ostaniTimeEnergy");
    snapshot_ = snapshot;
    showValue();
}

int Energy::GetNowEnergy() const {
    return snapshot_.valueAt(serverNow(), maxEnergy, EachEnergyTime);
}

int Energy::ToFull() const {
    // Counted in double, as the product could overflow an int. At 50 seconds a point and a maximum
    // of 250, 240 points give 500 seconds and 260 give -500.
    return truncateToInt(static_cast<double>(EachEnergyTime) * (static_cast<double>(maxEnergy) - GetNowEnergy()));
}

void Energy::showValue() {
    // Remembers what is on display, so that update can tell when a new point has come in.
    CurrentNumber = GetNowEnergy();
    value_txt->setText(fmt::format("{}/{}", CurrentNumber, maxEnergy));
    // At the maximum or above, update and onEnable do nothing more until InitEnergy brings another
    // snapshot.
    isInited = CurrentNumber < maxEnergy;
    countdown_->setActive(isInited);
    CheckAdsBtn();
}

void Energy::onEnable() {
    if (isInited) showValue();
}

void Energy::update() {
    if (!isInited) return;
    const int elapsed = serverNow() - snapshot_.lastEdit;
    // At 50 seconds a point, 120 seconds after the last edit leave a remainder of 20, so 30 are
    // shown. The check for 0 keeps the remainder from dividing by zero.
    pg_txt->setNumber(EachEnergyTime - (EachEnergyTime == 0 ? elapsed : elapsed % EachEnergyTime));
    // The value differs from the one on display until the middle of the swell, so without the
    // check for a running tween each frame would start another.
    if (GetNowEnergy() == CurrentNumber || isTweening(*bolt_)) return;
    // The new point shows at the height of the bolt's swell.
    sequence(*bolt_)
        .append(tweenScale(*bolt_, 1.3f, 1))
        .appendCall([this] { showValue(); })
        .append(tweenScale(*bolt_, 1.0f, 1));
}

void Energy::CheckAdsBtn() {
    AdsBtn->setActive(videoRefillOffered(serverNow() - store().getInt(kLastVideoKey), GetNowEnergy()));
}

void Energy::AdsClick() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::AddEnergy, *this, [] {
        // Stored in server time, because CheckAdsBtn measures the pause by the same clock.
        store().setInt(kLastVideoKey, serverNow());
        story().buyEnergy->sendEnergy(kVideoPoints, 0);
    });
}

void BuyEnergy::bind(Binder& b) {
    b.field("energytxt", energytxt);
    b.field("GemCost", GemCost);
    b.field("GemNow", GemNow);
    b.field("shop", shop_);
    b.action("Click", &BuyEnergy::Click);
    b.action("goShop", &BuyEnergy::goShop);
    b.action("Close", [this] { setActive(false); });
}

void BuyEnergy::init() {
    ABTestHndlr::ins->SendAllTest_DesignEvent("BuyEnergy:InitWindows");
    const Energy& counter = *story().energyCtrl;
    // Amount and price are fixed when the window opens. Points that come in while it is open
    // change neither of them.
    ToFill = counter.maxEnergy - counter.GetNowEnergy();
    setActive(ToFill > 0);
    if (ToFill <= 0) return;
    node().moveToFront();
    Cost = refillCost(ToFill);
    GemNow->setNumber(user().gem);
    GemCost->setNumber(Cost);
    energytxt->setText(fmt::format("{}/{}", counter.GetNowEnergy(), counter.maxEnergy));
    shop_->setActive(user().gem <= Cost);
}

void BuyEnergy::Click() {
    ABTestHndlr::ins->SendAllTest_DesignEvent("BuyEnergy:ReFillBtn");
    sendEnergy(ToFill, Cost);
}

void BuyEnergy::sendEnergy(int x, int c) {
    requestWithOverlay("setEnergy", Json::object({{"value", x}, {"cost", c}}), *this, [this, c](const Reply& reply) {
        if (reply.ok() && reply.content == "gemneed") return;
        const Json energy = reply.json()["storyMode"]["energy"];
        // A reply without an energy object counts as a failure, so no gems come off the bar and
        // the window stays open.
        if (!reply.ok() || !energy.isObject()) return showNetworkProblem();
        ABTestHndlr::ins->SendAllTest_DesignEvent("BuyEnergy:ReFillSuccessful");
        story().applyEnergy(energy);
        topBar().addTimingGem(-c);
        setActive(false);
    });
}

void BuyEnergy::goShop() {
    setActive(false);
    home().GoStore();
    story().setActive(false);
    ABTestHndlr::ins->SendAllTest_DesignEvent("BuyEnergy:GoShopBtn");
}

void BuyEnergy::update() {
    if (!UlmoraBackEnd::Ins->TestMode) return;
    if (input().wasReleased(Key('t'))) sendEnergy(Story::MatchEnergy, 0);
    if (input().wasReleased(Key('y'))) sendEnergy(-Story::MatchEnergy, 0);
}

}  // namespace pertasa
