/*
 * Runs the window of free gifts: a ladder of rewarded adverts, one-time gifts for visiting
 * channels, and ways to the wheel, gift codes and invitations. Init loads the ladder's progress
 * from the store. EdndAds then gives the current rung's reward and climbs, which stores the new
 * step and the time at which the next rung opens. While that wait is recorded, update keeps
 * checking it and redraws the buttons when it ends.
 */
#include "game/menu/free_coin.h"

#include <fmt/format.h>

#include "engine/core/key_value_store.h"
#include "engine/core/prize_tables.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/frame/extension_methods.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/records/ab_tests.h"
#include "game/records/remote_config.h"
#include "game/server/gift_windows.h"
#include "game/shop/wheel.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(FreeCoin);

namespace {

using Rung = prizes::AdvertRung;
// A rung's waitSeconds counts from its own reward, so it holds back the rung after it. The last
// rung's wait holds back the new start from rung 0.
constexpr const auto& kLadder = prizes::kAdvertLadder;
constexpr int kRungs = kLadder.size();

// Despite its name, the first key holds the server time at which the wait ends, not the time of an
// advert. The second holds how many rungs have been rewarded.
constexpr std::string_view kUnlockKey = "LastAdsWatched", kStepKey = "LastAdsWatchedStep",
                           kOpenedKey = "FreeCoinAdsAlarm";
/// Time for the link to open before the gift appears.
constexpr float kChannelGiftDelay = 1;
constexpr int kFramesPerTimerCheck = 10;

void reportAdvert(std::string_view place) {
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet,
                                          Json::object({{"level", userLevel()}, {"place", place}}), "Ads");
}

bool receiveCoins(const Reply& reply) {
    const auto coins = receiveFreeCoins(reply);
    if (coins) analytics::resourceEvent(analytics::Flow::Source, "Coin", static_cast<float>(*coins), "Ads", "Ads");
    // The test is for a value, not for its size, so a gift of 0 coins would still count as
    // received.
    return coins.has_value();
}

}  // namespace

// Init sets the opened flag, so this turns false once the window has been shown and stays so until
// the flag is cleared.
bool FreeCoin::hasUnseenAdvert() {
    return store().getInt(kUnlockKey) <= serverNow() && store().getInt(kOpenedKey) == 0;
}

void FreeCoin::bind(Binder& b) {
    b.field("VedioGift_btn", VedioGift_btn);
    b.field("AdsValue", VedioGift_txt);
    b.field("alarmFreeCoin", alarmFreeCoin);
    b.field("Tick", Tick);
    b.field("alarmInstagram", alarmInstagram);
    b.field("alarmDiscord", alarmDiscord);
    b.field("SpineGiftAlarm", SpineGiftAlarm);
    b.field("Timer", Timer);
    b.field("SpineGiftTimer", SpineGiftTimer);
    b.action("Init", &FreeCoin::Init);
    b.action("V", &FreeCoin::V);
    b.action("T", [this] { visit("telegram"); });
    b.action("discord", [this] { visit("discord"); });
    b.action("I", [this] { visit("instagram"); });
    b.action("GoSpine", [this] {
        // The wheel belongs to the main screen, and can only come to the front of what is there too.
        node().setParent(home().node());
        home().GoSpin(true);
    });
    b.action("Code", [] { ObjectPooling::ins->implant_applayGiftCode(); });
    b.action("Invite", [] { invitefriend::shareinvitefriend(); });
    b.action("Close", &FreeCoin::Close);
}

void FreeCoin::Init() {
    ABTestHndlr::ins->SendAllTest_DesignEvent("FreeCoin:Init");
    const std::vector<int> prizes = config().FindConfig_intList("Ads_Prize");
    VedioGift_txt.at(0)->setText(prizes.empty() ? ""
                                                : ExtensionMethods::plus(ExtensionMethods::Pick(prizes, userLevel())));
    // Starts at 1 because rung 0 pays coins, with an amount that depends on the user's level.
    for (int step = 1; step < kRungs; ++step)
        VedioGift_txt.at(step)->setText(ExtensionMethods::plus(kLadder.at(step).techniqueUses));
    InitSpineGift();

    LastAdsWatched = store().getInt(kUnlockKey);
    // kRungs itself is a valid step: all rungs are rewarded and the last wait is still running.
    LastAdsWatchedStep = std::clamp(store().getInt(kStepKey), 0, kRungs);
    home().CheckFreeCoinNeedAlarm();
    CheckLastAdsTime();
    CheckAdsBtn();
    // CheckAdsBtn may just have switched on the mark of the open rung, so the marks are hidden
    // after it.
    hideAdvertMarks();
    store().setInt(kOpenedKey, 1);
    showChannelMarks();
    setActive(true);
}

void FreeCoin::InitSpineGift() {
    // The wheel's own flag is fresh only while the wheel shows.
    SpineGiftAlarm->setActive(home().spin->Gettoend() <= 0);
}

int FreeCoin::GetTimeToEnd() const {
    // With an unlock time of 1600, this gives 200 at 1400. Zero or less means that the wait is
    // over.
    return LastAdsWatched - serverNow();
}

void FreeCoin::update() {
    const int toFreeTurn = home().spin->Gettoend();
    SpineGiftTimer->setText(toFreeTurn <= 0 ? "بازش کن" : ExtensionMethods::IntToShortTime(toFreeTurn));
    if (LastAdsWatched != 0 && world().frameCount() % kFramesPerTimerCheck == 0) CheckLastAdsTime();
    if (UlmoraBackEnd::Ins->TestMode && input().wasPressed(Key::Backspace)) {
        // Only the stored values go; the fields keep theirs until Init reads the store again.
        for (const std::string_view key : {kUnlockKey, kStepKey, kOpenedKey}) store().erase(key);
    }
}

void FreeCoin::CheckLastAdsTime() {
    Timer->setText(ExtensionMethods::IntToShortTime(GetTimeToEnd()));
    if (GetTimeToEnd() > 0) return;
    // The wait after the last rung is over, so the ladder starts again. This happens before
    // CheckAdsBtn, which then draws rung 0 as the open one.
    if (LastAdsWatchedStep >= kRungs) {
        LastAdsWatched = LastAdsWatchedStep = 0;
        store().erase(kUnlockKey);
        store().erase(kStepKey);
    }
    CheckAdsBtn();
}

void FreeCoin::CheckAdsBtn() {
    // Once a wait is recorded the timer stays, empty when it has run out, until the ladder starts over.
    show(Timer->node().parent(), LastAdsWatched != 0);
    for (int step = 0; step < kRungs; ++step) {
        // At step 2, rungs 0 and 1 are ticked and rung 2 is next.
        const bool rewarded = LastAdsWatchedStep > step;
        Tick.at(step)->setActive(rewarded);
        show(Tick.at(step)->parent()->find("C"), !rewarded);
    }
    DoCheckActiveButtons();
}

void FreeCoin::DoCheckActiveButtons() {
    for (int step = 0; step < kRungs; ++step) {
        // At most one rung is open, and none at step kRungs.
        const bool open = step == LastAdsWatchedStep && GetTimeToEnd() <= 0;
        VedioGift_btn.at(step)->setInteractable(open);
        alarmFreeCoin.at(step)->setActive(open);
    }
}

void FreeCoin::hideAdvertMarks() {
    for (const auto& mark : alarmFreeCoin) hide(mark);
}

void FreeCoin::V(int index) {
    hideAdvertMarks();
    if (LastAdsWatchedStep >= index) return;
    LastAdsWatchedStep < kRungs ? home().RequestAds() : showWarning("تا انتهای زمان صبر کنید");
}

void FreeCoin::EdndAds() {
    reportAdvert(LastAdsWatchedStep == 0 ? "freeCoin" : "freeAction");
    // Coins come from the server, so rung 0 climbs only when the reply brings them; without them
    // it stays open. The later rewards are applied here, so those rungs climb at once.
    if (LastAdsWatchedStep == 0) {
        const Json body = Json::object({{"id", user().userid}, {"type", "video_bylvl"}, {"lastTpoffer", 0}});
        requestWithOverlay("video_ads", body, *this, [this](const Reply& reply) {
            if (receiveCoins(reply)) climb(kLadder[0].waitSeconds);
        });
    } else if (LastAdsWatchedStep < kRungs) {
        const Rung& rung = kLadder.at(LastAdsWatchedStep);
        home().Applay_DirectCardAction_Gift(rung.techniqueUses, 0);
        climb(rung.waitSeconds);
    }
    home().CheckFreeCoinNeedAlarm();
}

void FreeCoin::climb(int waitSeconds) {
    // The step is raised before SetTimer, whose checks compare it with kRungs and draw the ticks
    // from it.
    store().setInt(kStepKey, ++LastAdsWatchedStep);
    SetTimer(waitSeconds);
}

void FreeCoin::SetTimer(int second) {
    store().setInt(kUnlockKey, LastAdsWatched = serverNow() + second);
    CheckLastAdsTime();
    // Needed as well, because CheckLastAdsTime returns before its own redraw while time remains.
    CheckAdsBtn();
}

void FreeCoin::visit(std::string_view channel) {
    // The channel's name is itself the store key, and with "Link" added it is the settings key:
    // "discord" leads to "discordLink". The link opens whether or not the gift was already taken.
    if (store().getInt(channel) == 1) {
        showMessage("", "شما قبلا این جایزه را گرفتید", MsgBoxType::info, nullptr);
    } else {
        // Claimed at the tap: the server pays an account no more gifts than there are channels, so a gift whose
        // reply was lost is not asked for again.
        store().setInt(channel, 1);
        menuLoading().StartLoading();
        callAfter(kChannelGiftDelay, [this] { open_giftserver(); });
    }
    phone().openLink(settings()[fmt::format("{}Link", channel)].asString());
}

void FreeCoin::open_giftserver() {
    reportAdvert("freeCoin");
    ABTestHndlr::ins->SendAllTest_DesignEvent("FreeCoin:Ads:Click");
    requestWithOverlay("video_ads", Json::object({{"type", "chanel"}}), *this, [this](const Reply& reply) {
        if (!receiveCoins(reply)) return;
        ABTestHndlr::ins->SendAllTest_DesignEvent("FreeCoin:Ads:Gift");
        showChannelMarks();
    });
}

void FreeCoin::showChannelMarks() {
    alarmInstagram->setActive(store().getInt("instagram") == 0);
    alarmDiscord->setActive(store().getInt("discord") == 0);
}

void FreeCoin::Close() {
    home().CheckFreeCoinNeedAlarm();
    destroyNode();
}

}  // namespace pertasa
