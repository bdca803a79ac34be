#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/shop/shop_sku.h"

namespace pertasa {

struct ShopData;

/// The discount that a currency card advertises; nothing for one that has none in the configuration.
std::optional<int> advertisedDiscount(ShopSKU sku);
/// How much more a card gives than its money would buy at the rate of the next smaller one.
std::optional<int> bonusAmount(ShopSKU sku);

/// The card of one product. It fills those of its parts that its layout has, found by name.
class ShopItem : public Component {
public:
    ShopSKU SKU = ShopSKU::Gem1;
    /// The product can be bought only once.
    bool OnePurchiesMode = false;
    bool CanBuy = true;

    void bind(Binder& b) override;
    void Init();
    void Click();

private:
    void showHeader() const;
    void showBagContents() const;
    void showPicture() const;
    void showBonus() const;
    void showRibbon() const;
    void write(std::string_view part, std::string_view text) const;
    void reveal(std::string_view part, bool shown) const;
};

/// Draws every card at or below a node.
void drawShopItems(const Node& root);

}  // namespace pertasa
