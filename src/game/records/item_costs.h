#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/rewards/prize_rows.h"
#include "game/shop/shop_sku.h"

namespace pertasa {

/// Names a one-off item: a kit, logo, ball or arena.
struct Game_Item {
    ShopSKU sku{};
    std::string id;

    bool operator==(const Game_Item&) const = default;
};

/// An item with its price in gems and where it comes from.
struct Game_ItemCost {
    Game_Item item;
    int cost = 0;
    BagType type = BagType::inpack;

    /// False when "sku" names no product.
    bool init_with_json(const Json& node);
    Json ToJson() const;
    Bag_Gift_View_Node To_BagGiftViewNode() const;
};

/// The table of one-off items.
class ItemCostCtrl {
public:
    std::vector<Game_ItemCost> allCost;

    void Init(const Json& rows);
    /// An empty row when there is no such item.
    Game_ItemCost FindItem(ShopSKU sku, std::string_view id) const;
    /// A random item of this bag that the user lacks, or null.
    const Game_ItemCost* GetFoBag(BagType t) const;
    /// The dearest first.
    std::vector<Game_ItemCost> GetSkuItem(ShopSKU SK) const;
    /// The home kit, away kit, logo and ball of a team pack; nothing for another product.
    std::vector<Game_ItemCost> GetTeamPackItems(std::string_view SK) const;
};

}  // namespace pertasa
