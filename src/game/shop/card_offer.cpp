/*
 * Draws the tiles that sell duplicates of owned cards, and the window that confirms a purchase.
 * Init puts an offer on a tile and starts its countdown. Click opens the confirmation, whose buy
 * calls addCard back on the tile, and a good answer from the server leads to receive. The tile
 * works on its own copy of the offer, so a purchase is marked both there and in the offer system's
 * list. While Cliked is set, the countdown does not remove the tile.
 */
#include "game/shop/card_offer.h"

#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/rewards/bag_contents.h"
#include "game/shop/offer_system.h"
#include "game/shop/shop_texts.h"
#include "game/squad/card_player.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(OfferDirectCard);
PERTASA_SCRIPT(BuyCardPlayerWin);
PERTASA_SCRIPT(OfferBuyPlayer);

namespace {

// Currencies other than Coin, including none and Rial, get the gem picture.
const Picture* pictureOf(OfferSku sku) {
    return ResourceCtrl::GetSprCurrency(sku == OfferSku::Coin ? CurrencyType::Coin : CurrencyType::Gem);
}

}  // namespace

// The list needs at least three labels, as at() throws beyond its end.
void describeCard(const std::vector<Ref<Label>>& labels, const player& card) {
    labels.at(0)->setText(localized(nameOf(card.Type)));
    labels.at(1)->setText(localized(nameOf(card.post)));
    labels.at(2)->setText(localized(card.nation));
}

void OfferDirectCard::bind(Binder& b) {
    b.field("Card", Card);
    b.field("cost_txt", cost_txt);
    b.field("count_txt", count_txt);
    b.field("Timer_txt", Timer_txt);
    b.field("data", data);
    b.field("currency", currency_);
    b.field("adsBtn", adsBtn);
    b.field("BuyedObj", BuyedObj);
    b.action("Click", &OfferDirectCard::Click);
}

void OfferDirectCard::Init(const LocalOfferNode& offer) {
    setActive(true);
    // Ends the countdown of an earlier offer, so that two loops do not write the same timer.
    stopRoutines();
    Myoffer = offer;
    plyr = user().MyTeam.findPlayer(offer.playerId());
    if (!plyr) return;

    showCard();
    cost_txt->setText(shopNumber(offer.Cost));
    count_txt->setNumber(count());
    currency_->setPicture(pictureOf(offer.Sku));
    Timer_txt->setText(ExtensionMethods::IntToShortTime(offer.Toend()));
    data->setText(localized(nameOf(plyr->Type)));
    show(adsBtn, !offer.UseAds);
    DownRefresh();
    startRoutine(countDown());
}

void OfferDirectCard::showCard() {
    Card->Init(*plyr, Card_Player::PlayerCardType::None, false);
    Card->ChengePgbarStatus(true);
}

void OfferDirectCard::DownRefresh() {
    show(currency_, !Myoffer.Buyed);
    show(cost_txt, !Myoffer.Buyed);
    show(BuyedObj, Myoffer.Buyed);
}

Routine OfferDirectCard::countDown() {
    while (Myoffer.Toend() > 0 || Cliked) {
        Timer_txt->setText(ExtensionMethods::IntToShortTime(Myoffer.Toend()));
        co_await seconds(1);
    }
    // The expired offer leaves the stored list first; then the tile goes, and with it the whole
    // row it stands in.
    offerSystem().DeleteEndTimeOffer();
    setActive(false);
    section().setActive(false);
}

void OfferDirectCard::Click() {
    if (!plyr || Myoffer.Buyed) return;
    Cliked = true;
    // The offer's values are captured as copies and the tile as a Ref, which buy tests before
    // using it.
    ObjectPooling::ins->implant_BuyCardPlayerWin(
        [card = plyr, offer = Myoffer, amount = count(), tile = Ref<OfferDirectCard>(this)](BuyCardPlayerWin& window) {
            window.Init(*card, offer.Cost, amount, offer.Sku, tile);
        });
}

void OfferDirectCard::addCard() {
    if ((costsCoins() ? user().coin : user().gem) < Myoffer.Cost) return showShortage();
    const Json body =
        Json::object({{"id", plyr->id}, {"count", count()}, {"cost", Myoffer.Cost}, {"sku", Myoffer.Sku}});
    requestWithOverlay("addCard", body, *this, [this](const Reply& reply) {
        if (!reply.ok()) return showNetworkProblem();
        // An ok reply can still carry a refusal for lack of funds, so its content is looked at
        // before anything is booked.
        reply.content == "CostNeed" ? showShortage() : receive();
    });
}

void OfferDirectCard::showShortage() const {
    showWarning(costsCoins() ? "سکه شما کم است\nمیتونی از فروشگاه سکه بخری"
                             : "یاقوت شما کم است\n میتونی از فروشگاه یاقوت بخری");
}

void OfferDirectCard::receive() {
    const int price = Myoffer.Cost;
    Cliked = false;
    user().MyTeam.ApplayPlayer(plyr->id, count());
    // Marks the entry in the saved list. Myoffer is a copy and needs its own mark before
    // DownRefresh can swap the price for BuyedObj.
    offerSystem().BuyedOfferCard(Myoffer);
    Myoffer.Buyed = true;
    DownRefresh();
    costsCoins() ? topBar().addTimingCoin(-price) : topBar().addTimingGem(-price);
    showPrizes({BagReward_Card{plyr->id, count()}.To_BagGiftViewNode()});
    plyr->Card += count();
    showCard();

    const Json event = Json::object({{"id", plyr->id}, {"Cost", price}, {"Count", count()}, {"level", plyr->level}});
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, event, "BuyCardOffer");
    // One purchase makes two flows: the currency is spent and the cards are gained.
    analytics::resourceEvent(analytics::Flow::Sink, nameOf(Myoffer.Sku), static_cast<float>(price), "Buy", "Buy");
    analytics::resourceEvent(analytics::Flow::Source, "Card", static_cast<float>(count()), "Buy", "Buy");
}

void BuyCardPlayerWin::bind(Binder& b) {
    b.field("playercard", playercard);
    b.field("Data", Data);
    b.field("Count", Count);
    b.field("Btn_Count_Txt", Btn_Count_Txt);
    b.field("Btn_Cost_Txt", Btn_Cost_Txt);
    b.field("Btn_Ico", Btn_Ico);
    b.action("buy", &BuyCardPlayerWin::buy);
}

void BuyCardPlayerWin::Init(const player& card, int cost, int count, OfferSku sku, Ref<OfferDirectCard> root) {
    Root = std::move(root);
    playercard->Init(card, Card_Player::PlayerCardType::None, true);
    describeCard(Data, card);
    for (const auto& label : {Count, Btn_Count_Txt}) label->setText(ExtensionMethods::times(count));
    Btn_Cost_Txt->setNumber(cost);
    Btn_Ico->setPicture(pictureOf(sku));
    setActive(true);
}

void BuyCardPlayerWin::buy() {
    // The request belongs to the tile, not to this window, so the window can close at once without
    // waiting for the answer.
    if (Root) Root->addCard();
    Close();
}

}  // namespace pertasa
