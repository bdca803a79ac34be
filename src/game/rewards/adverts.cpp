/*
 * Plays rewarded videos and passes the outcome back to the screen that asked. A separate path asks
 * the server to pay a gift and shows the coins it reports. If that request fails, the network
 * message carries a key, and MsgCallback uses it to send the same request again.
 */
#include "game/rewards/adverts.h"

#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/rewards/bag_contents.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(ADSCtrl);

void ADSCtrl::ShowAds(adstype t, Component& asker, std::function<void()> reward, std::function<void()> withdraw) {
    // The dark overlay stands until the video arrives, and is gone whatever it brings.
    if (t != adstype::Baner) menuLoading().StartLoading();
    // The purpose's own name serves as the zone when the settings give none.
    const std::string zone = settings()["advertZones"][nameOf(t)].asString(nameOf(t));
    service<Adverts>().show(zone,
                            whileAlive([this, t, asker = Ref<Component>(asker), reward = std::move(reward),
                                        withdraw = std::move(withdraw)](Adverts::Outcome outcome) {
                                // Comes before the outcome is looked at, so the overlay ends on
                                // every path.
                                endLoading();
                                // After a failed second chance the summary's buttons come back, which says enough.
                                if (outcome == Adverts::Outcome::Failed && t != adstype::ReSet) Alarm();
                                // Any outcome but Rewarded, including a video closed early, leads
                                // to `withdraw`.
                                const auto& step = outcome == Adverts::Outcome::Rewarded ? reward : withdraw;
                                // The asker may be gone by now, and `withdraw` is empty by
                                // default; calling an empty std::function would throw.
                                if (asker && step) step();
                            }),
                            whileAlive([this] { endLoading(); }));
}

void ADSCtrl::Alarm() {
    ObjectPooling& factory = *ObjectPooling::ins;
    const Ref<MsgCtrl> box =
        isShown(Connector::ins->MenuRoot) ? factory.implant_msgctrl() : factory.implant_Gameplay_msgctrl();
    box->ShowMessage("ss", "برای دریافت جایزه باید ویدیو را کامل ببینید", MsgBoxType::info, this, true);
}

void ADSCtrl::open_giftserver(std::string type, int value) {
    // Kept for a retry. There is one slot, so a later call replaces the request that a retry would
    // repeat.
    LastType = type;
    LastValue = value;
    menuLoading().StartLoading();
    const Json body = Json::object({{"id", Authorization::INS->user.id}, {"type", type}, {"lastTpoffer", value}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("video_ads", body, this, [this, type](const Reply& reply) {
        endLoading();
        if (!reply.ok()) return showNetworkProblem("notapplay", this);
        // This kind ends here: no coins are read from the reply and no gift window opens.
        if (type == "tp") return;
        const int coins = reply.json()["coin_gift"].asInt();
        Connector::ins->mainMenu->topMenu->addTimingCoin(coins);
        showCurrencyGift(coins);
    });
}

void ADSCtrl::MsgCallback(const MsgResult& Res) {
    if (Res.Key == "notapplay") open_giftserver(LastType, LastValue);
}

}  // namespace pertasa
