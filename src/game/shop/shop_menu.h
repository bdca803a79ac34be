#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/node.h"
#include "game/frame/back_button.h"
#include "game/frame/message_box.h"
#include "game/records/server_data.h"
#include "game/rewards/prize_rows.h"
#include "game/server/login_listener.h"
#include "game/shop/local_offers.h"

namespace pertasa {

class Box;
class Image;
class Label;
class OfferDirectCard;
class Offer_Popup;
class ScrollView;
struct BagContents;

/// The shop: tabs of bags, of gems and coins, and of team packs. Only coins and bags can be bought, for gems.
class ShopMenu : public Component, public MsgReceiver, public LoginListener {
public:
    /// The server's own offers.
    Json OfferJson;
    /// Mirrors the badge of the timed gem gift.
    Ref<Node> alarm;

    void bind(Binder& b) override;
    void MsgCallback(const MsgResult& RES) override;
    void onShopOffersLoaded(const Reply& reply) override;

    /// Opens the shop on its first tab and refreshes all that it shows.
    void Init();
    /// These only choose a tab.
    void GoBag() { ChangeMenuTab(0); }
    void GoGem() { ChangeMenuTab(1); }
    void GoCoin() { ChangeMenuTab(1); }
    void GoPack() { ChangeMenuTab(2); }
    /// Opens the event-cash packs over the present screen, to which the back button then leads.
    void GoEcash(BackBtn::BackType backBtnType = BackBtn::BackType::TourRoot);
    void showDoubleGem();

    /// Each replaces offers once a video has been watched.
    void ResetDirectBag();
    void RefrehBuyList(int Index);
    /// Without the unreadable ones.
    std::vector<LocalOfferNode> OfferJsonToOfferNode() const { return readOffers(OfferJson); }

    // purchases.cpp
    void ApplayCoin(ShopData D, std::string token);
    void ApplayBag(const ShopData& D, const std::string& token);
    static BagType GetBagTypeByShopData(const ShopData& D);

private:
    void update() override;
    void ChangeMenuTab(int _tabIndex);
    void drawOffers();
    void drawPackOffer();
    void addPlayerTile(const LocalOfferNode& offer, bool isServerOffer);

    /// Sends the last purchase, and deals with every answer but a success.
    void sendPurchase(const std::string& function, Json body, std::function<void(const Json&)> onAccepted);
    void receiveBag(BagContents contents, const Json& reply);

    /// The last purchase, kept for its repeat.
    ShopData LastBuyData;
    std::string LastToken;

    Ref<ScrollView> rect;
    Ref<Node> RootOffer;
    Ref<Box> bagGrid_;
    Ref<Label> giftTimer_;
    Ref<Offer_Popup> OfferShop;
    std::vector<Ref<OfferDirectCard>> CardOfferObj;
    std::vector<Ref<Node>> AllTabs;
    std::vector<Ref<Image>> AllTabButtons;
};

/// The shop's window for event cash. The top bar's back button closes it.
class ShopMenuWin : public Component {
public:
    void init();
};

class ShopItem;

/// A plain list of products, which no screen opens.
class ShopWin : public Component {
public:
    /// The cards under the child "Scroll View".
    std::vector<Ref<ShopItem>> AllItem;

    void onCreate() override;
};

/// Tells that the gems do not suffice, and asks whether to get more. The answer has the key "upgem".
void askForGems(const Component* asker);

}  // namespace pertasa
