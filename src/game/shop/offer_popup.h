#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/records/player.h"
#include "game/shop/local_offers.h"

namespace pertasa {

class Box;
class Card_Player;
class Image;
class Label;
class PackAmounts;
class StarterPackIco;

PERTASA_ENUM(OfferWindowType, None, InShop, InStart);

/// One player of a pack, with his techniques.
class Offer_Popup_Layout : public Component {
public:
    void bind(Binder& b) override;
    /// `maxCount` is the number of players who share the pop-up.
    void Init(const player& plr, int maxCount);

private:
    Ref<Card_Player> PlrCard;
    Ref<Label> TxtPlayerName, TxtPlayerRarity;
    Ref<Node> ActionObjList;
};

/// Advertises a pack or a local offer, in a window of its own or in the shop. It shows the price, but sells nothing.
class Offer_Popup : public Component {
public:
    void bind(Binder& b) override;
    /// Stays hidden while the icon is.
    void init(StarterPackIco& icon, OfferWindowType windowType);
    void InitLocalOffer(const LocalOfferNode& myoffer);

private:
    void update() override;
    void ShowNewPlayer(const PlayerList& players);
    PlayerList describeNewPlayers() const;
    PlayerList describeFreeTechniques() const;
    void showLocalPrice() const;

    /// One of these two is on show.
    Ref<StarterPackIco> starterPackIco;
    std::optional<LocalOfferNode> offer;

    Ref<Box> Window;
    Ref<Node> starter, localoffer, CloseBTN;
    Ref<Image> ImgPackIco;
    Ref<PackAmounts> amounts_;
    Ref<Label> title_, subtitle_, price_, formerPrice_, discount_, TxtTimeToEnd, TxtPercentOff;
    std::vector<Ref<Offer_Popup_Layout>> AllLayoutPlayer;
    std::vector<Ref<Card_Player>> localCards_;
    std::vector<Ref<Label>> localRarities_;
};

/// The window round an Offer_Popup.
class Popup_Offer_Shop : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init(StarterPackIco& starterPackIco);
    void InitLocalOffer(const LocalOfferNode& myoffer) { popupOffer->InitLocalOffer(myoffer); }
    void Close() override { destroyNode(); }

private:
    Ref<Offer_Popup> popupOffer;
};

/// What a price was before this discount, in percent, was taken off.
int formerPrice(int price, int discount);

}  // namespace pertasa
