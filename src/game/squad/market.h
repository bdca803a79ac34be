#pragma once

// The market, where players are bought for gems: at random, from a daily offer, or by name.

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/records/player.h"

namespace pertasa {

class Card_Player;
class Image;
class Label;
class ScrollView;
class TowStatusBtn;

/// One player on offer, with his price.
class BuyPlayerOffer : public Component, public MsgReceiver {
public:
    int XCost = 0;

    void bind(Binder& b) override;
    /// Unless at `normalprice`, an `expensive` offer is 5% off and any other 30%.
    void Show(const player& P, bool expensive, bool normalprice);
    void Click();
    void MsgCallback(const MsgResult& Res) override;

private:
    Ref<Card_Player> playercard;
    Ref<Label> cost, Type, post_;
    Ref<Image> background;
};

/// The list of the players whose names contain a text.
class SearchAllPlayer : public Component {
public:
    PlayerList AllRecord;

    void bind(Binder& b) override;
    /// Searches for the text of the top bar's field.
    void Click();
    void Filter(std::string_view p);

private:
    Routine Draw();

    Ref<ScrollView> root;
    Ref<Node> empty_;
};

/// The market screen. The layout "BuyPlayerMenu" makes one.
class BuyPlayerMenu : public Component, public MsgReceiver {
public:
    /// The two stars of the day.
    struct PlayerOffer {
        PlayerList Players;
        int EndTime = 0;

        /// Draws and stores a new one; reads the stored one.
        void New();
        void Get();
    };

    PlayerOffer playerOffer;

    void bind(Binder& b) override;
    void Init();
    void SelectCommon() { askToBuy("SelectCommon"); }
    void SelectProf() { askToBuy("SelectProf"); }
    void SelectSuperStar();
    void BuyAction(const PlayerPtr& P, int cost, bool FromOffer);
    /// True asks for the video; false renews the offer after it.
    void RefrehBuyList(bool start);
    void NewOffer();
    void MsgCallback(const MsgResult& RES) override;

private:
    void update() override;
    void showTab(bool allPlayers);
    void showOffer();
    bool hasRoom() const;
    void askToBuy(std::string_view key);
    void buyRandom(CardType type);
    void askForGems();

    Ref<Label> Timer;
    std::vector<Ref<BuyPlayerOffer>> OfferPlayers;
    /// By rarity.
    std::vector<Ref<Label>> prices_;
    Ref<TowStatusBtn> Offerbtn, Allbtn;
    Ref<Node> Root_Offer;
    Ref<SearchAllPlayer> Root_Allbtn;
};

}  // namespace pertasa
