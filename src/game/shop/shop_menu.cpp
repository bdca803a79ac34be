/*
 * Fills and steers the shop screen. Init removes ended offers before it draws the cards, the
 * player tiles and the pack, and then chooses the bag tab, so a caller who wants another tab has
 * to choose it afterwards. Server offers wait in OfferJson until the next drawing, while the
 * device's own come from offerSystem(). Video rewards change the offers in a callback and then go
 * to the store through the home view. The last purchase stays in LastBuyData and LastToken, from
 * which a message box's answer can send it again.
 */
#include "game/shop/shop_menu.h"

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/language.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/down_menu.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/ab_tests.h"
#include "game/rewards/adverts.h"
#include "game/shop/card_offer.h"
#include "game/shop/offer_popup.h"
#include "game/shop/offer_system.h"
#include "game/shop/pack_icon.h"
#include "game/shop/shop_item.h"
#include "game/shop/time_gift.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(ShopMenu);
PERTASA_SCRIPT(ShopMenuWin);
PERTASA_SCRIPT(ShopWin);

namespace {

/// A server offer with this id silences the device's own player offers.
constexpr std::string_view kNoLocalOffers = "sss";
/// With no offer beside them the bags fill the tab.
constexpr float kLoneBagsScale = 1.4f;

}  // namespace

void askForGems(const Component* asker) {
    showMessage("upgem", "یاقوت شما کم است\n" + localized("BuyingMonitization"), MsgBoxType::question, asker);
}

void ShopMenu::bind(Binder& b) {
    b.field("main", rect);
    b.field("alarm", alarm);
    b.field("RootOffer", RootOffer);
    b.field("bagGrid", bagGrid_);
    b.field("giftTimer", giftTimer_);
    b.field("OfferShop", OfferShop);
    b.field("CardOfferObj", CardOfferObj);
    b.field("AllTabs", AllTabs);
    b.field("AllTabButtons", AllTabButtons);
    b.action("ChangeMenuTab", &ShopMenu::ChangeMenuTab);
    b.action("showDoubleGem", &ShopMenu::showDoubleGem);
    b.action("ResetDirectBag", &ShopMenu::ResetDirectBag);
}

// A failed reply leaves the former offers in place. Nothing is redrawn here: new offers appear the
// next time drawOffers runs.
void ShopMenu::onShopOffersLoaded(const Reply& reply) {
    if (reply.ok()) OfferJson = reply.json();
}

// Before the tutorial has ended the shop is not switched on and a tip appears instead, but the
// drawing below is done all the same.
void ShopMenu::Init() {
    home().down_Menu->Active(false);
    offerSystem().DeleteEndTimeOffer();
    if (Connector::ins->IsEndToturial()) {
        topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
        setActive(true);
    } else {
        ObjectPooling::ins->implant_TipAutoHide();
    }
    ABTestHndlr::ins->SendAllTest_DesignEvent("ShopAction:Windows:Init");
    drawShopItems(node());
    drawOffers();
    drawPackOffer();
    GoBag();
    rect->setPosition(0);
    show(alarm, home().timeGemGift->Alarm->isActive());
}

void ShopMenu::drawOffers() {
    // The row's own sections stay; only the tiles of the last opening go.
    constexpr std::array kSections{
        "DirectCard",         "Coin", "Gem", "Bag", "Pack", "eCash", "Starter", "Mega", "BAG1", "BAG2", "BAG3", "BAG4",
        "Offer_Popup_Windows"};
    for (const auto& child : RootOffer->children()) {
        if (std::ranges::find(kSections, child->name()) == kSections.end()) child->destroy();
    }
    for (const auto& tile : CardOfferObj) hide(tile);

    // The server's offers are read first, because one of them can switch off the device's player
    // offers, which the second loop adds. Card offers are not affected by it.
    bool localPlayersWanted = true;
    for (const LocalOfferNode& offer : OfferJsonToOfferNode()) {
        if (offer.Data["id"].asString() == kNoLocalOffers) localPlayersWanted = false;
        if (offer.Type == LocalOfferType::BuyPlayer) addPlayerTile(offer, true);
    }
    std::size_t cardOffers = 0;
    // A copy, since a tile whose time is over removes its offer.
    for (const LocalOfferNode& offer : std::vector(offerSystem().AllOfer)) {
        if (offer.Type == LocalOfferType::BuyPlayer && localPlayersWanted) addPlayerTile(offer, false);
        // With more card offers than places, the surplus is left out.
        if (offer.Type == LocalOfferType::Card && cardOffers < CardOfferObj.size()) {
            CardOfferObj.at(cardOffers++)->Init(offer);
        }
    }
    // Card offers are kept up to date, but not shown.
    CardOfferObj.front()->section().setActive(false);
}

void ShopMenu::addPlayerTile(const LocalOfferNode& offer, bool isServerOffer) {
    if (user().MyTeam.PlayerInMyTeam(offer.playerId())) return;
    const auto tile = instantiate<OfferBuyPlayer>("OfferBuyPlayer", *RootOffer);
    tile->Init(offer, isServerOffer);
    // Each new tile goes to the front, so the row shows them in reverse: server offers A and B
    // followed by a local C stand as C, B, A.
    tile->node().setSiblingIndex(0);
}

// Offers the first pack in this order that has not been bought: with StarterBag and GoldBag
// bought, it is MegaBag. With all five bought the offer stays hidden, and the bags get four
// columns at scale 1.4 instead of two at 1.
void ShopMenu::drawPackOffer() {
    using enum ShopSKU;
    hide(OfferShop);
    for (const ShopSKU pack : {StarterBag, GoldBag, MegaBag, ChampionBag, KingBag}) {
        if (user().IsBuyItem(nameOf(pack))) continue;
        OfferShop->init(*home().GetStarterPackBySKU(pack), OfferWindowType::InShop);
        break;
    }
    // Read from the node and not from the loop, so the grid follows what init left visible.
    const bool hasOffer = OfferShop->node().isActive();
    bagGrid_->columns = hasOffer ? 2 : 4;
    const float scale = hasOffer ? 1 : kLoneBagsScale;
    bagGrid_->node().localScale = Vec3(scale);
    showTextsAt(bagGrid_->node(), scale);
    bagGrid_->changed();
}

void ShopMenu::ChangeMenuTab(int _tabIndex) {
    // The tab in view needs no change. An index outside AllTabs, a negative one included, makes
    // at() throw.
    if (AllTabs.at(_tabIndex)->isActiveInTree()) return;
    for (std::size_t i = 0; i < AllTabs.size(); ++i) {
        const bool chosen = std::cmp_equal(i, _tabIndex);
        AllTabs.at(i)->setActive(chosen);
        AllTabButtons.at(i)->setPicture(ResourceCtrl::GetLogo(chosen ? "Tab_Shop2" : "Tab_Shop1"));
    }
}

void ShopMenu::update() {
    giftTimer_->setText(home().timeGemGift->caption());
}

void ShopMenu::GoEcash(BackBtn::BackType backBtnType) {
    home()._ShopMenuWin->init();
    topBar().backBtn->ChegeStatus(backBtnType);
}

void ShopMenu::showDoubleGem() {
    if (!home().timeGemGift->CanTakeOffer()) return;
    ObjectPooling::ins->implant_doubleGemAds([](doubleGemAds& window) { window.Show(); });
}

void ShopMenu::ResetDirectBag() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::ResetDirectBag, *this, [] {
        offerSystem().ChangeDirectCards();
        home().GoStore();
    });
}

void ShopMenu::RefrehBuyList(int Index) {
    // Index is captured by value, since the callback may run after this call has returned.
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::RefrehBuyList, *this, [Index] {
        offerSystem().ChangeBuyOffer(Index);
        home().GoStore();
    });
}

// The two purchase keys repeat the last purchase whatever the answer; only the question about gems
// looks at it.
void ShopMenu::MsgCallback(const MsgResult& RES) {
    if (RES.Key == "ApplayCoin") ApplayCoin(LastBuyData, LastToken);
    if (RES.Key == "ApplayBag") ApplayBag(LastBuyData, LastToken);
    if (RES.Key == "upgem" && RES.Result) {
        // Init chooses the bag tab, so the gem tab has to be chosen after it.
        Init();
        GoGem();
    }
}

void ShopMenuWin::init() {
    drawShopItems(node());
    setActive(true);
}

void ShopWin::onCreate() {
    if (const Ref<Node> list = node().find("Scroll View")) AllItem = list->getAllInTree<ShopItem>(Search::All);
}

}  // namespace pertasa
