#pragma once

// The five packs that are advertised one at a time, each with new players that change every few days.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/records/player.h"
#include "game/rewards/prize_rows.h"
#include "game/shop/shop_sku.h"

namespace pertasa {

class Label;

struct Pack {
    ShopSKU sku;
    BagType bag;
    std::string_view title;
    int percentOff;
};

/// Null for any other product.
const Pack* findPack(ShopSKU sku);

/// No pack is advertised for a while after a purchase.
void pausePackOffers();
bool arePackOffersPaused();

/// Chooses a pack's players from its configured list, in that list's order. It gives copies of built-in cards that the
/// user lacks and that are not in `ignore`.
class playerSelectorForOffer {
public:
    using Ids = std::vector<std::string>;

    /// Reads the lists.
    playerSelectorForOffer();

    PlayerList GetPlayersByBagtypeAndRarity(BagType bagType, CardType rarityType, int playerCount,
                                            const Ids& ignore) const;
    /// At most one.
    PlayerList GetPlayersByBagtypeAndRarity(BagType bagType, CardType rarityType, PlayerPost post,
                                            const Ids& ignore) const;

private:
    PlayerList candidates(BagType bagType, CardType rarityType, const Ids& ignore) const;

    std::map<BagType, Ids> skuList;
};

/// The seven amounts that a pack holds, each in a row of its own.
class PackAmounts : public Component {
public:
    void bind(Binder& b) override;
    /// Hides the rows of what the pack lacks.
    void show(BagType bag) const;

private:
    Ref<Label> TxtGem, TxtCoin, TxtEcash, TxtAction, TxtCardRegular, TxtCardProfishinal, TxtCardSuperStar;
};

}  // namespace pertasa
