/*
 * Holds the price table of one-off items and answers questions about it: a single item, a
 * product's items by price, the contents of a team pack, or a random item that the user still
 * lacks. Init fills the table, and the other methods only read it.
 */
#include "game/records/item_costs.h"

#include "game/records/draws.h"
#include "game/records/lists.h"
#include "game/server/authorization.h"

namespace pertasa {
namespace {

/// The product is `club` + "_Pack", and its kits are `club` + "_H" and "_A".
struct TeamPack {
    std::string_view club, logo, ball;
};

// "PER_Pack" holds the kits "PER_H" and "PER_A", logo "1023" and ball "30". Prices come from the
// table of items, so each id needs a row there as well.
constexpr TeamPack kTeamPacks[] = {
    {"PER", "1023", "30"}, {"EST", "1020", "31"}, {"RLM", "1001", "32"}, {"FCB", "1011", "33"}, {"JUV", "1004", "34"},
    {"MAU", "1005", "35"}, {"BRZ", "1103", "36"}, {"IRI", "1100", "37"}, {"POL", "1110", "38"}, {"ITA", "1109", "39"},
};

}  // namespace

// Nothing is changed when it returns false. A bag that cannot be read becomes `inpack`.
bool Game_ItemCost::init_with_json(const Json& node) {
    const auto sku = node["sku"].tryEnum<ShopSKU>();
    if (!sku) return false;
    item = {*sku, node["id"].asString()};
    type = node["type"].asEnum(BagType::inpack);
    cost = node["cost"].asInt();
    return true;
}

Json Game_ItemCost::ToJson() const {
    // The bag is written as its number, so reordering BagType changes what is written.
    return Json::object({{"sku", item.sku}, {"id", item.id}, {"type", static_cast<int>(type)}, {"cost", cost}});
}

Bag_Gift_View_Node Game_ItemCost::To_BagGiftViewNode() const {
    return {BagGiftType::Item, nameOf(item.sku), item.id};
}

void ItemCostCtrl::Init(const Json& rows) {
    // The table is shipped with the game: a row that cannot be read ends it, and here that includes a bag that
    // does not exist (an owned item of the profile is kept whatever its bag).
    for (const Json& element : rows) {
        Game_ItemCost row;
        if (!row.init_with_json(element)) return;
        // Looks at the JSON again, because init_with_json has already turned an unknown bag into
        // `inpack`. A row with no "type" at all is accepted.
        if (element.has("type") && !element["type"].tryEnum<BagType>()) return;
        allCost.push_back(row);
    }
}

// Searches from the end, so the later of two rows for the same item counts. The empty row has cost
// 0 and an empty id.
Game_ItemCost ItemCostCtrl::FindItem(ShopSKU sku, std::string_view id) const {
    const auto row =
        std::ranges::find(allCost.rbegin(), allCost.rend(), Game_Item{sku, std::string(id)}, &Game_ItemCost::item);
    return row == allCost.rend() ? Game_ItemCost{} : *row;
}

// The pointer leads into `allCost` and holds only until that list changes.
const Game_ItemCost* ItemCostCtrl::GetFoBag(BagType t) const {
    std::vector<const Game_ItemCost*> lacking;
    for (const Game_ItemCost& row : allCost) {
        if (row.type == t && !Authorization::INS->user.IsBuy_On_Item(row.item)) lacking.push_back(&row);
    }
    return lacking.empty() ? nullptr : drawOne(lacking);
}

std::vector<Game_ItemCost> ItemCostCtrl::GetSkuItem(ShopSKU SK) const {
    auto rows = filtered(allCost, [&](const Game_ItemCost& row) { return row.item.sku == SK; });
    // The `>=` also holds for equal prices, so this comparison does not meet the strict ordering
    // that std::sort requires.
    exchangeSort(rows, [](const Game_ItemCost& a, const Game_ItemCost& b) { return a.cost >= b.cost; });
    return rows;
}

std::vector<Game_ItemCost> ItemCostCtrl::GetTeamPackItems(std::string_view SK) const {
    for (const TeamPack& pack : kTeamPacks) {
        const std::string club(pack.club);
        if (SK != club + "_Pack") continue;
        // An item without a row comes back as an empty one, so a known pack always gives four
        // entries in this order.
        return {FindItem(ShopSKU::KitClub, club + "_H"), FindItem(ShopSKU::KitClub, club + "_A"),
                FindItem(ShopSKU::Logo, pack.logo), FindItem(ShopSKU::Ball, pack.ball)};
    }
    return {};
}

}  // namespace pertasa
