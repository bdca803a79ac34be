#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/records/player.h"
#include "game/shop/local_offers.h"

namespace pertasa {

class Card_Player;
class Image;
class Label;

/// The tile of an offer of duplicates. One whose player has left the team ignores taps.
class OfferDirectCard : public Component {
public:
    void bind(Binder& b) override;
    void Init(const LocalOfferNode& offer);
    /// Asks for a confirmation.
    void Click();
    /// Buys the offer.
    void addCard();
    /// The row of the tiles, with its heading.
    Node& section() const { return *node().parent()->parent(); }

private:
    Routine countDown();
    void showCard();
    void DownRefresh();
    void showShortage() const;
    void receive();
    int count() const { return Myoffer.Data["Amount"].asInt(); }
    bool costsCoins() const { return Myoffer.Sku == OfferSku::Coin; }

    LocalOfferNode Myoffer;
    PlayerPtr plyr;
    /// A confirmation has been opened, so the tile must outlast its time.
    bool Cliked = false;

    Ref<Card_Player> Card;
    Ref<Label> cost_txt, count_txt, Timer_txt, data;
    Ref<Image> currency_;
    Ref<Node> adsBtn, BuyedObj;
};

/// Confirms the purchase of an offer of duplicates.
class BuyCardPlayerWin : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init(const player& card, int cost, int count, OfferSku sku, Ref<OfferDirectCard> root);
    void buy();
    void Close() override { destroyNode(); }

private:
    Ref<OfferDirectCard> Root;
    Ref<Card_Player> playercard;
    std::vector<Ref<Label>> Data;
    Ref<Label> Count, Btn_Count_Txt, Btn_Cost_Txt;
    Ref<Image> Btn_Ico;
};

/// The tile of a player offer. These are not on show, so it hides itself.
class OfferBuyPlayer : public Component {
public:
    void Init(const LocalOfferNode& /*offer*/, bool /*isServerOffer*/) { setActive(false); }
};

/// Writes a card's type, post and nation into the first three labels.
void describeCard(const std::vector<Ref<Label>>& labels, const player& card);

}  // namespace pertasa
