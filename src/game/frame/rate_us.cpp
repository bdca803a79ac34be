/*
 * Counts wins in the device's store and decides when to ask for a rating. Init loads both
 * counters, AddLevel raises the wins, and CheckForLine shows the window once isShowLike has found
 * a prompt due and used it up. ShowLike notes the rating after the page has opened, and that
 * stored mark holds back later prompts.
 */
#include "game/frame/rate_us.h"

#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/frame/notifications.h"
#include "game/records/ab_tests.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

constexpr std::string_view kWinsKey = "LikeSystem";
constexpr std::string_view kPromptsKey = "LikeSystemLevel";
constexpr std::string_view kRatedKey = "LikeSystem_IsLike";
constexpr int kWinsForPrompt[] = {8, 15, 25, 40};
constexpr int kMostWinsCounted = 51;

// With IsSavePrefs off every value reads as 0, so counting starts afresh and the user counts as
// not having rated.
int storedInt(std::string_view key) {
    return UlmoraBackEnd::Ins->IsSavePrefs ? store().getInt(key) : 0;
}

}  // namespace

PERTASA_SCRIPT(RateUs);

void RateUs::LikeSystem::Init() {
    Now = storedInt(kWinsKey);
    Level = storedInt(kPromptsKey);
}

// A step that would pass 51 is dropped whole, not cut short: with Now at 50, adding 1 gives 51,
// while adding 2 leaves 50.
void RateUs::LikeSystem::AddLevel(int x) {
    if (Now > kMostWinsCounted - x) return;
    Now += x;
    store().setInt(kWinsKey, Now);
}

bool RateUs::LikeSystem::isShowLike() {
    if (storedInt(kRatedKey) != 0 || Level >= std::ssize(kWinsForPrompt)) return false;
    // Level picks the threshold. The first prompt needs 8 wins; showing it makes Level 1, so the
    // next waits for 15 in all, as the wins aren't cleared in between.
    if (Now < kWinsForPrompt[std::max(Level, 0)]) return false;
    store().setInt(kPromptsKey, ++Level);
    return true;
}

void RateUs::LikeSystem::Reset() {
    store().erase(kPromptsKey);
    store().erase(kWinsKey);
}

void RateUs::bind(Binder& b) {
    b.field("Win", Win);
    b.action("ShowLike", [this] { ShowLike(); });
}

void RateUs::onCreate() {
    Ins = this;
    likeSystem.Init();
}

bool RateUs::CheckForLine() {
    // The onboarding is asked first, so that it uses no prompt up.
    const int wins = Authorization::INS->user.userMetaData.WinMatchCount;
    if (wins <= Connector::ins->OnboaringMacthcount || !likeSystem.isShowLike()) return false;
    // isShowLike has already raised Level, so the first prompt is number 1 here.
    const int prompt = likeSystem.Level;
    ABTestHndlr::ins->SendAllTest_DesignEvent(prompt == 1 ? "Onboarding:ShowRateUs"
                                                          : "ShowRateUs:" + std::to_string(prompt));
    node().moveToFront();
    Win->setActive(true);
    return true;
}

void RateUs::ShowLike(bool) {
    ABTestHndlr::ins->SendAllTest_DesignEvent("ClickRate:" + std::to_string(likeSystem.Level));
    // A build that knows no rating page has rated nothing, so the later prompts still come.
    if (!MarketConnector::Rate()) return;
    store().setInt(kRatedKey, 1);
    NotificationHndlr::Set_Referal_Notif();
}

bool MarketConnector::Rate() {
    return phone().openLink(settings()["rateLink"].asString());
}

void MarketConnector::OpenDeveloperWeb() {
    phone().openLink(settings()["developerLink"].asString());
}

}  // namespace pertasa
