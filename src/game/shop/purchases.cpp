// What the shop sells for gems: coins, and bags whose contents are rolled here.

#include "engine/device/phone.h"
#include "game/match/difficulty.h"
#include "game/matchsetup/launcher.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/rewards/bag_contents.h"
#include "game/rewards/bag_system.h"
#include "game/shop/packs.h"
#include "game/shop/shop_menu.h"

namespace pertasa {

using namespace menus;

namespace {

constexpr int kBagRequestVersion = 3;

// The currency is fixed, so this suits only goods that are paid for in gems.
void SendBuyWithGemEvent(const ShopData& D) {
    const Json data = Json::object({{"SKU", D.SKU},
                                    {"level", userLevel()},
                                    {"LoginCount", user().userMetaData.LoginCount},
                                    {"Currency", "Gem"},
                                    {"Price", D.Price}});
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, data, "BuyItem");
}

// The contents are rolled before the request, which reports them to the backend. `new_players` is
// an array in either case, with one entry or none.
Json bagRequest(const ShopData& D, const std::string& token, const BagContents& contents) {
    const Json rolled = contents.toJson();
    return Json::object({{"items", rolled["items"]},
                         {"cards", rolled["cards"]},
                         {"actions", rolled["actions"]},
                         {"bag_type", ShopMenu::GetBagTypeByShopData(D)},
                         {"price", std::to_string(D.Price)},
                         {"sku", D.SKU},
                         {"token", token},
                         {"count", D.Count},
                         {"market", UlmoraBackEnd::Ins->mymarket},
                         {"rW_Coin_UP", rolled["rW_Coin_UP"]},
                         {"rW_Gem_UP", rolled["rW_Gem_UP"]},
                         {"rW_eCash_UP", rolled["rW_eCash_UP"]},
                         {"version", kBagRequestVersion},
                         {"new_players", contents.newPlayer ? Json::array({rolled["new_player"]}) : Json::array()}});
}

}  // namespace

// Reads nothing but the SKU, so a ShopData with only that field filled will do. Bag2 to Bag4 have
// no row among the packs and would end as bag1 without their own tests. "KingBag" is found as a
// pack; "Bag1" and names that do not parse give bag1.
BagType ShopMenu::GetBagTypeByShopData(const ShopData& D) {
    if (D.SKU == "Bag2") return BagType::bag2;
    if (D.SKU == "Bag3") return BagType::bag3;
    if (D.SKU == "Bag4") return BagType::bag4;
    const Pack* pack = findPack(parseEnum<ShopSKU>(D.SKU).value_or(ShopSKU::Bag1));
    return pack ? pack->bag : BagType::bag1;
}

void ShopMenu::ApplayCoin(ShopData D, std::string token) {
    // With 40 gems and a price of 50 nothing is sent, and LastBuyData keeps the earlier purchase.
    if (user().gem < D.Price) return askForGems(this);
    LastBuyData = D;
    LastToken = token;
    const Json body = Json::object({{"price", std::to_string(D.Price)},
                                    {"sku", D.SKU},
                                    {"count", D.Count},
                                    {"token", token},
                                    {"market", UlmoraBackEnd::Ins->mymarket}});
    sendPurchase("ApplayCoin", body, [D](const Json&) {
        // Runs only after the backend has accepted, so a failed request leaves the shown coins and
        // gems alone.
        topBar().addTimingCoin(D.Count);
        topBar().addTimingGem(-D.Price);
        showNotice("تبریک خرید شما موفق بود");
    });
}

void ShopMenu::ApplayBag(const ShopData& D, const std::string& token) {
    LastBuyData = D;
    LastToken = token;
    const BagType type = GetBagTypeByShopData(D);
    const auto prize = Bag_IN::FindBagAndLvl(type, userLevel());
    // Without its table the bag would cost gems and hold nothing.
    if (!prize) return showNetworkProblem();

    BagContents contents = rollContents(*prize);
    contents.itemType = contents.itemId = "Purchase";
    // Has to come before bagRequest, which reads the new player from the contents. Not every bag
    // yields one.
    if (const PlayerPtr card = Bag_Reward_System::GetPlayerForBag(type)) contents.addNewPlayer(*card);
    // The callback keeps a copy of the same contents that the request reports, so the user is
    // shown what was rolled and not a second roll.
    sendPurchase("ApplayBag", bagRequest(D, token, contents),
                 [this, contents](const Json& reply) { receiveBag(contents, reply); });
}

// The shared path of both purchases. The caller must set LastBuyData first, because the handler
// records and reports that member and not the request's body. A failed reply or a lack of gems
// ends early, before anything is recorded and before onAccepted is called.
void ShopMenu::sendPurchase(const std::string& function, Json body, std::function<void(const Json&)> onAccepted) {
    requestWithOverlay(function, std::move(body), *this,
                       [this, function, onAccepted = std::move(onAccepted)](const Reply& reply) {
                           if (!reply.ok()) {
                               analytics::errorEvent(analytics::Severity::Debug, function + "_Fail");
                               return showNetworkProblem(function, this, false);
                           }
                           // This answer is a bare word, so it is compared as text before the
                           // reply is read as JSON.
                           if (reply.content == "gemNeed") return askForGems(this);
                           user().AddToBuyGods(LastBuyData);
                           SendBuyWithGemEvent(LastBuyData);
                           // Starts the pause in which InitV2 of the pack icons returns at once.
                           pausePackOffers();
                           onAccepted(reply.json());
                       });
}

// The backend has the last word on gems and coins; the other contents stay as rolled. If 100 coins
// were rolled and the reply says 80, `reported` holds 100 and `prize` 80.
void ShopMenu::receiveBag(BagContents contents, const Json& reply) {
    const BagType type = GetBagTypeByShopData(LastBuyData);
    // Must be copied before the next two lines overwrite the rolled amounts.
    contents.reported = contents.prize;
    contents.prize.rW_Gem_UP = reply["rW_Gem_UP"].asInt();
    contents.prize.rW_Coin_UP = reply["rW_Coin_UP"].asInt();
    if (contents.newPlayer) Connector::ins->ShowNewPlayersVisual({contents.newPlayer});
    showOpenedBag(contents.credit(LastBuyData.Price), type);
    if (type == BagType::bag3) launcher().difficultyCtrl->difficulty_Turn.BuyMode();
}

}  // namespace pertasa
