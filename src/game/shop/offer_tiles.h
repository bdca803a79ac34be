#pragma once

#include "engine/scene/node.h"
#include "game/shop/local_offers.h"
#include "game/shop/shop_sku.h"

namespace pertasa {

class Image;
class Label;
class PackAmounts;

/// The home view's tile of one local offer. The first time that it is shown, it opens the offer's pop-up.
class NormalPackOffer : public Component {
public:
    void bind(Binder& b) override;
    /// Shows the first offer of free techniques that is priced in money, if there is one.
    void Init();
    void SetOffer(const LocalOfferNode& offer);
    /// False when the user has already got what it offers, or lacks the players that it is for.
    bool CheckValidForBuy() const;
    void Click();

private:
    void Check(bool fromInit);

    LocalOfferNode myoffer;
    bool AutoShow = false;
    Ref<Label> nam, disCount, time;
    Ref<Image> ico;
};

/// The shop's small tile of a pack. It shows only while the pack's icon does.
class OfferStarterPackShop : public Component {
public:
    ShopSKU sku = ShopSKU::StarterBag;

    void bind(Binder& b) override;
    void Init();

private:
    Ref<PackAmounts> amounts_;
    Ref<Label> Txtprice, TxtTimeToEnd;
};

}  // namespace pertasa
