/*
 * Draws two kinds of sales tile: one for an offer made on the device, one for an advertised pack.
 * NormalPackOffer works on its own copy of an offer, taken by Init or SetOffer; both then go
 * through Check(true), which shows the tile, starts its countdown and may open the pop-up by way
 * of Click. OfferStarterPackShop has no countdown. It reads the pack's StarterPackIco whenever
 * Init runs, so that icon has to be set up first.
 */
#include "game/shop/offer_tiles.h"

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/shop/offer_popup.h"
#include "game/shop/offer_system.h"
#include "game/shop/pack_icon.h"
#include "game/shop/packs.h"
#include "game/shop/shop_texts.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(NormalPackOffer);
PERTASA_SCRIPT(OfferStarterPackShop);

void NormalPackOffer::bind(Binder& b) {
    b.field("nam", nam);
    b.field("ico", ico);
    b.field("disCount", disCount);
    b.field("time", time);
    b.action("Click", &NormalPackOffer::Click);
}

void NormalPackOffer::Init() {
    const auto& offers = offerSystem().AllOfer;
    const auto found = std::ranges::find_if(offers, [](const LocalOfferNode& offer) {
        return offer.Type == LocalOfferType::infinitTec && offer.Sku == OfferSku::Rial;
    });
    if (found == offers.end()) return setActive(false);
    myoffer = *found;
    Check(true);
}

void NormalPackOffer::SetOffer(const LocalOfferNode& offer) {
    myoffer = offer;
    nam->setText("پیشنهاد ویژه");
    if (offer.Type == LocalOfferType::BuyPlayer) {
        nam->setText("پیشنهاد بازیکن");
        ico->setPicture("icons/card");
    } else if (offer.Type == LocalOfferType::infinitTec) {
        nam->setText("نا محدود کننده");
        ico->setPicture("icons/technique");
    }
    disCount->setNumber(offer.discount());
    disCount->node().parent()->setActive(offer.discount() > 0);
    CheckValidForBuy() ? Check(true) : setActive(false);
}

// All the offer's players must pass. BuyMultiPlayer wants none of them in the team, infinitTec
// wants each one there and still without free techniques, and other types pass whoever is owned.
// One owned player out of three is enough to refuse a BuyMultiPlayer offer.
bool NormalPackOffer::CheckValidForBuy() const {
    return std::ranges::all_of(myoffer.playerIds(), [this](const std::string& id) {
        const PlayerPtr own = user().MyTeam.findPlayer(id);
        if (myoffer.Type == LocalOfferType::BuyMultiPlayer) return own == nullptr;
        return myoffer.Type != LocalOfferType::infinitTec || (own && !own->IsFreeTech());
    });
}

void NormalPackOffer::Check(bool fromInit) {
    time->setText(ExtensionMethods::IntToShortTime(myoffer.Toend()));
    if (myoffer.Toend() <= 0) {
        cancelCalls();
        setActive(false);
    } else if (fromInit) {
        setActive(true);
        // Init and SetOffer can run again on a live tile, so the old countdown goes before a new
        // one starts.
        cancelCalls();
        callEvery("countdown", 1, 1, [this] { Check(false); });
        if (!AutoShow) Click();
    }
}

void NormalPackOffer::Click() {
    if (isCoachPointing()) return;
    // Set only past the coach test, so a showing that the coach blocked is tried again at the next
    // Init or SetOffer.
    AutoShow = true;
    ObjectPooling::ins->implant_Offer_Popup(
        [offer = myoffer](Popup_Offer_Shop& window) { window.InitLocalOffer(offer); });
}

void OfferStarterPackShop::bind(Binder& b) {
    b.value("sku", sku);
    b.field("amounts", amounts_);
    b.field("Txtprice", Txtprice);
    b.field("TxtTimeToEnd", TxtTimeToEnd);
}

void OfferStarterPackShop::Init() {
    const StarterPackIco& icon = *home().GetStarterPackBySKU(sku);
    if (!icon.node().isActive()) return setActive(false);
    amounts_->show(findPack(icon.sku)->bag);
    Txtprice->setText(onlyForTomans(serverdata::GetSKUData(sku).Price));
    TxtTimeToEnd->setText(icon.Toend() > 0 ? ExtensionMethods::IntToShortTime(icon.Toend()) : "زمان این بسته تمام شده");
    setActive(icon.Toend() > 0);
}

}  // namespace pertasa
