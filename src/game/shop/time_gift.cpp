/*
 * Runs two gifts that open by the server's clock, one of gems and one of coins, each with its own
 * time in the user's record. Opening one sends a request; the reply brings the amount and the next
 * time, which is stored before the gift is shown. The gem gift also keeps a countdown and a badge,
 * which the shop copies, and is taken through a window that gives it plain or doubled.
 */
#include "game/shop/time_gift.h"

#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/badges.h"
#include "game/frame/extension_methods.h"
#include "game/frame/notifications.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/rewards/adverts.h"
#include "game/rewards/bag_contents.h"
#include "game/shop/shop_menu.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(TimeGemGift);
PERTASA_SCRIPT(doubleGemAds);
PERTASA_SCRIPT(TimeGift);

namespace {

constexpr std::string_view kCountdown = "countdown";

// Handles what both gifts share. The word "early" is looked for before the JSON, since it is no
// object and would otherwise be reported as a network problem. On either failure onGranted is not
// called and the stored time stays.
void requestGift(Json body, const Component& owner, std::function<void(const Json&)> onGranted) {
    requestWithOverlay("open_time_gift", std::move(body), owner,
                       [onGranted = std::move(onGranted)](const Reply& reply) {
                           if (reply.ok() && reply.content == "early")
                               return showWarning("زمان باز شدن جایزه ساعتی نرسیده است");
                           if (!reply.ok() || !reply.json().isObject()) return showNetworkProblem();
                           onGranted(reply.json());
                           // Comes after onGranted, which has stored the next time by then.
                           NotificationHndlr::InitLunchNotification();
                       });
}

}  // namespace

void TimeGemGift::bind(Binder& b) {
    b.field("TimeGiftTimer", TimeGiftTimer);
    b.field("Alarm", Alarm);
    b.field("clockObj", clockObj);
    b.action("Click", [] { Connector::ins->shopMenu->showDoubleGem(); });
}

int TimeGemGift::Gettoend() const {
    return user().gemtimegiftlast - serverNow();
}

std::string TimeGemGift::caption() const {
    return CanTakeOffer() ? "بازش کن" : ExtensionMethods::IntToShortTime(Gettoend());
}

void TimeGemGift::init_gift() {
    // A countdown from an earlier call must not go on beside the new one.
    cancelCalls(kCountdown);
    show();
    // Not an update, which would stop while another screen hides the home view.
    if (!isendtime) callEvery(kCountdown, kFrameSeconds, kFrameSeconds, [this] { show(); });
}

void TimeGemGift::show() {
    isendtime = CanTakeOffer();
    TimeGiftTimer->setText(caption());
    Alarm->setActive(isendtime);
    clockObj->setActive(!isendtime);
    // The countdown ends itself here, in the first call that finds no time left.
    if (isendtime) cancelCalls(kCountdown);
}

void TimeGemGift::open_gift(bool isdouble) {
    if (!CanTakeOffer()) return;
    requestGift(Json::object({{"type", "gem"}, {"isdouble", isdouble}}), *this, [this](const Json& reply) {
        // Must come before receive, whose init_gift reads this time to decide whether to count
        // down.
        user().gemtimegiftlast = reply["gemtimegiftlast"].asInt();
        receive(reply["coin_gift"].asInt());
    });
}

void TimeGemGift::receive(int gems) {
    showCurrencyGift(0, gems);
    topBar().addTimingGem(gems);
    // Sets the badge by the new time, so switching it off and copying it to the shop have to
    // follow.
    init_gift();
    // An opened gift asks for no attention until the menu starts again, even when its next time has already come.
    Alarm->setActive(false);
    AlarmHndlr::ins->OffAlarm(AlarmType::GemTab);
    AlarmHndlr::ins->OffAlarm(AlarmType::FreeGem);
    Connector::ins->shopMenu->alarm->setActive(Alarm->isActive());
    analytics::resourceEvent(analytics::Flow::Source, "Gem", static_cast<float>(gems), "Ads", "Ads");
}

void doubleGemAds::bind(Binder& b) {
    b.action("TakeGift", &doubleGemAds::TakeGift);
    b.action("TakeDoubleGift", &doubleGemAds::TakeDoubleGift);
}

void doubleGemAds::Show() {
    setActive(home().timeGemGift->CanTakeOffer());
}

void doubleGemAds::TakeDoubleGift() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::doubleGem, *this, [this] { take(true); });
}

void doubleGemAds::take(bool doubled) {
    // The request belongs to the TimeGemGift, so this window can be destroyed before the reply
    // comes.
    home().timeGemGift->open_gift(doubled);
    Close();
}

void TimeGift::bind(Binder& b) {
    b.action("open_gift", &TimeGift::open_gift);
}

int TimeGift::Gettoend() const {
    return user().timegiftlast - serverNow();
}

void TimeGift::open_gift() {
    if (Gettoend() > 0) return;
    requestGift(Json::object({{"type", "coin"}}), *this, [](const Json& reply) {
        const int coins = reply["coin_gift"].asInt();
        user().timegiftlast = reply["timegiftlast"].asInt();
        showCurrencyGift(coins);
        topBar().addTimingCoin(coins);
    });
}

}  // namespace pertasa
