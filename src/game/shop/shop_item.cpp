/*
 * Draws one article of the shop and starts its purchase. Each currency has a ladder of packs, and
 * a pack's place on it decides its advertised discount, its bonus and whether it is priced in
 * gems. Init fills the parts of the layout from the product's server data and decides whether the
 * article can still be bought. Click relies on that decision and hands coins and bags to ShopMenu,
 * a bag by way of its information window.
 */
#include "game/shop/shop_item.h"

#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/language.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/records/ab_tests.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_information.h"
#include "game/rewards/bag_records.h"
#include "game/shop/shop_menu.h"
#include "game/shop/shop_texts.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(ShopItem);

namespace {

using enum ShopSKU;

/// The packs of one currency, from the smallest.
struct Ladder {
    // The configured list has one percentage per pack, in the order of `packs`. The entry of the
    // smallest pack is not used.
    std::string_view discountKey;
    std::vector<ShopSKU> packs;
};

const Ladder kGems{"shopGemDiscountPercentV2", {Gem1, Gem2, Gem3, Gem4, Gem5, Gem6, Gem7}};
const Ladder kCoins{"shopCoinDiscountPercentV2", {Coin1, Coin2, Coin3, Coin4}};
const Ladder kEventCash{"shopTpDiscountPercentV2", {Tp1, Tp2, Tp3, Tp4, Tp5}};

/// By shop bag.
constexpr std::string_view kNewPlayerLines[] = {"بدون بازیکن جدید", "احتمال وجود بازیکن جدید", "بازیکن افسانه ای جدید",
                                                "بازیکن ایرانی جدید"};

// Test the result as an optional, not as a number: Coin1 stands on rung 0 and still counts as
// found.
std::optional<std::size_t> rungOf(const Ladder& ladder, ShopSKU sku) {
    const auto found = std::ranges::find(ladder.packs, sku);
    return found == ladder.packs.end() ? std::nullopt : std::optional<std::size_t>(found - ladder.packs.begin());
}

// Needs Bag1 to Bag4 to follow one another in the enum, as does the index into kNewPlayerLines.
bool isShopBag(ShopSKU sku) {
    return sku >= Bag1 && sku <= Bag4;
}

bool isCurrency(ShopSKU sku) {
    return sku == Gem1S || rungOf(kGems, sku) || rungOf(kCoins, sku) || rungOf(kEventCash, sku);
}

}  // namespace

std::optional<int> advertisedDiscount(ShopSKU sku) {
    for (const Ladder* ladder : {&kGems, &kCoins, &kEventCash}) {
        // Products off the ladder and its smallest pack both become 0 here, and neither has a
        // discount. Gem3 is on rung 2 and takes the third percentage; if the list has only two,
        // there is none.
        const std::size_t rung = rungOf(*ladder, sku).value_or(0);
        const std::vector<int> percents = config().FindConfig_intList(ladder->discountKey);
        if (rung > 0 && rung < percents.size()) return percents.at(rung);
    }
    return {};
}

// How much more the pack holds than its price would buy at the rate of the next smaller pack. If
// that one gives 100 for 1000, a unit costs 10; a pack of 250 for 2000 would then hold 200, so the
// bonus is 50. Coins and the smallest packs have none.
std::optional<int> bonusAmount(ShopSKU sku) {
    for (const Ladder* ladder : {&kGems, &kEventCash}) {
        const std::size_t rung = rungOf(*ladder, sku).value_or(0);
        if (rung == 0) continue;
        const ShopData own = serverdata::GetSKUData(sku);
        // Gem7 is measured against its own rate and not against Gem6, so no extra amount comes
        // out.
        const ShopData reference = sku == Gem7 ? own : serverdata::GetSKUData(ladder->packs.at(rung - 1));
        // Either zero would lead to a division by zero below, the count at once and the price
        // through the unit price.
        if (reference.Count == 0 || reference.Price == 0) return {};
        const float unitPrice = static_cast<float>(reference.Price) / static_cast<float>(reference.Count);
        return truncateToInt(static_cast<float>(own.Count) - static_cast<float>(own.Price) / unitPrice);
    }
    return {};
}

void drawShopItems(const Node& root) {
    for (const auto& item : root.getAllInTree<ShopItem>(Search::All)) item->Init();
}

void ShopItem::bind(Binder& b) {
    b.value("SKU", SKU);
    b.value("OnePurchiesMode", OnePurchiesMode);
    b.action("Click", &ShopItem::Click);
}

void ShopItem::Init() {
    const ShopData D = serverdata::GetSKUData(SKU);
    const bool costsGems = isShopBag(SKU) || rungOf(kCoins, SKU);
    write("Count", shopNumber(D.Count));
    write("Price", shopNumber(D.Price) + (costsGems ? "" : " ت"));
    write("Button/Price", "  فقط  " + shopNumber(D.Price));
    reveal("gem", costsGems);
    if (isCurrency(SKU)) {
        showHeader();
    } else {
        write("title", localized(D.SKU));
    }
    // Comes after the general "Count" text, which it replaces with the line about new players.
    if (isShopBag(SKU)) showBagContents();
    showPicture();
    showBonus();
    showRibbon();
    CanBuy = !OnePurchiesMode || !user().IsBuyItem(nameOf(SKU));
    reveal("buyed", false);
}

void ShopItem::Click() {
    // Sent before the test of CanBuy, so refused clicks are counted too.
    ABTestHndlr::ins->SendAllTest_DesignEvent("ShopAction:ClickItem:" + nameOf(SKU));
    if (!CanBuy) return showWarning("شما یکبار این ایتم رو خریدید");

    const ShopData D = serverdata::GetSKUData(SKU);
    if (rungOf(kCoins, SKU)) {
        Connector::ins->shopMenu->ApplayCoin(D, "");
    } else if (isShopBag(SKU)) {
        // The window asks for confirmation after Click has returned, so both callbacks hold copies
        // of the product.
        ObjectPooling::ins->implant_Bag_inf([D](BagInf& window) {
            window.DrawForBuy(D, [D] { Connector::ins->shopMenu->ApplayBag(D, "buyWithGem"); });
        });
    }
}

void ShopItem::showHeader() const {
    write("Header/title (1)", "نخفیف");
    // These two keep the percentage of their layout.
    if (SKU == Tp5 || SKU == Gem1S) return;
    const auto percent = advertisedDiscount(SKU);
    reveal("Header", percent.has_value());
    if (percent) write("Header/title", std::to_string(*percent) + "%");
}

void ShopItem::showBagContents() const {
    // Valid for shop bags only. Bag3 gives index 2; any other product would fall outside the four
    // lines.
    write("Count", kNewPlayerLines[static_cast<int>(SKU) - static_cast<int>(Bag1)]);
    const auto table = Bag_IN::FindBag(ShopMenu::GetBagTypeByShopData({nameOf(SKU)}));
    if (!table) return;
    // One row serves all cards: the first list that is not empty wins, from regular through
    // professional to superstar.
    const auto& cards = !table->rW_maxCard_UP.empty()                ? table->rW_maxCard_UP
                        : !table->rW_maxCard_professional_UP.empty() ? table->rW_maxCard_professional_UP
                                                                     : table->rW_maxCard_superStar_UP;
    const auto atLevel = [](const std::vector<int>& list) {
        // Levels count from 1 and lists from 0, so level 1 reads the first entry.
        return std::to_string(ExtensionMethods::ZeroPick(list, userLevel() - 1));
    };
    write("Prize/1/V", atLevel(table->rW_Coin_UP));
    write("Prize/2/V", atLevel(table->rW_Gem_UP));
    write("Prize/3/V", atLevel(cards));
    write("Prize/4/V", atLevel(table->rW_maxAction_UP));
}

void ShopItem::showPicture() const {
    const Picture* picture = ResourceCtrl::GetShopImage(nameOf(SKU));
    const Ref<Node> icon = node().findNearest("Ico");
    // A bag shows its bag picture, but only if a shop image exists under its name as well.
    if (picture && icon) icon->get<Image>()->setPicture(isShopBag(SKU) ? ResourceCtrl::GetBag(nameOf(SKU)) : picture);
}

void ShopItem::showBonus() const {
    const auto bonus = bonusAmount(SKU);
    reveal("gift", bonus.has_value());
    write("gift/amount", std::to_string(bonus.value_or(0)));
    write("gift/caption", rungOf(kEventCash, SKU) ? "بسته تمرین اضافه" : "جم اضافه");
}

void ShopItem::showRibbon() const {
    const bool isFavourite = SKU == Gem3 || SKU == Coin3 || SKU == Tp3;
    reveal("Top", isFavourite || SKU == Gem6);
    write("Top/txt", isFavourite ? "محبوب ترین" : "باارزش ترین");
}

// Layouts differ between articles, and a part that is not there is skipped. That lets Init write
// every text without asking which layout it has.
void ShopItem::write(std::string_view part, std::string_view text) const {
    if (const auto found = node().findNearest(part)) found->get<Label>()->setText(text);
}

void ShopItem::reveal(std::string_view part, bool shown) const {
    show(node().findNearest(part), shown);
}

}  // namespace pertasa
