/*
 * Advertises offers in a pop-up with two faces, one for starter packs and one for local offers.
 * init reads a pack and its players through the icon, while InitLocalOffer keeps a copy of the
 * offer and picks its cards by kind. The presence of that copy decides whose remaining time update
 * shows, so init clears it. Both call update themselves once the contents are filled, so the time
 * is there from the start. Popup_Offer_Shop wraps the pop-up and closes itself when the icon it
 * was given is inactive.
 */
#include "game/shop/offer_popup.h"

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/language.h"
#include "game/frame/node_helpers.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/progress/season.h"
#include "game/records/local_data.h"
#include "game/shop/pack_icon.h"
#include "game/shop/packs.h"
#include "game/shop/shop_texts.h"
#include "game/squad/abilities.h"
#include "game/squad/card_player.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(Offer_Popup_Layout);
PERTASA_SCRIPT(Offer_Popup);
PERTASA_SCRIPT(Popup_Offer_Shop);

namespace {

/// By the number of players; the first also serves for too many.
constexpr float kWindowWidths[] = {730, 810, 922, 1095};
constexpr Vec2 kRoomySize{230, 305}, kNarrowSize{165, 305};
constexpr int kAdvertisedUses = 5, kFormerPriceFactor = 5, kLocalOfferLevel = 3;

std::string_view GetRarityPersian(CardType type) {
    return type == CardType::Regular ? "مبتدی" : type == CardType::Professional ? "حرفه ای" : "افسانه ای";
}

// Maps a cost to its product; a cost not listed here falls back to off9900.
ShopSKU productCosting(int cost) {
    switch (cost) {
        case 11900: return ShopSKU::off11900;
        case 12900: return ShopSKU::off12900;
        case 19900: return ShopSKU::off19900;
        default: return ShopSKU::off9900;
    }
}

// The caller sets the result in the middle of a sentence, so it is empty when neither technique is
// free.
std::string freeTechniquesOf(const SeasonRuls& rule) {
    if (rule.FreeTechSPK && rule.FreeTechSRV) return " تکنیک نا محدودشان ";
    if (rule.FreeTechSPK) return " تکنیک اسپک نا محدودشان ";
    return rule.FreeTechSRV ? " تکنیک سرویس نا محدودشان " : "";
}

}  // namespace

int formerPrice(int price, int discount) {
    const auto now = static_cast<float>(price);
    // Scales the price up by what the discount left of it: 80 at 20 percent gives (1.25 - 1) * 80
    // + 80 = 100. The discount must stay below 100, where the divisor becomes zero.
    return roundToInt((100.0f / static_cast<float>(100 - discount) - 1) * now + now);
}

void Offer_Popup_Layout::bind(Binder& b) {
    b.field("PlrCard", PlrCard);
    b.field("TxtPlayerName", TxtPlayerName);
    b.field("TxtPlayerRarity", TxtPlayerRarity);
    b.field("ActionObjList", ActionObjList);
}

void Offer_Popup_Layout::Init(const player& plr, int maxCount) {
    setActive(true);
    PlrCard->Init(plr, Card_Player::PlayerCardType::showInf, false);
    // Without this a second Init would add its techniques to the earlier ones.
    ActionObjList->destroyChildren();
    for (const PlayerSkill& skill : plr.MySkill) {
        instantiate<PlayerSkillShow>("OfferedTechnique", *ActionObjList)->ShowManualForBag(skill.Type, kAdvertisedUses);
    }
    TxtPlayerName->setText(plr.fr_name);
    TxtPlayerRarity->setText(GetRarityPersian(plr.Type));
    TxtPlayerRarity->color = ResourceCtrl::CardTypeColor(plr.Type);
    // Two or three players get the narrow size; one, or four and more, the roomy one.
    node().get<Box>()->setSize(maxCount == 2 || maxCount == 3 ? kNarrowSize : kRoomySize);
}

void Offer_Popup::bind(Binder& b) {
    b.field("Window", Window);
    b.field("starter", starter);
    b.field("localoffer", localoffer);
    b.field("CloseBTN", CloseBTN);
    b.field("ImgPackIco", ImgPackIco);
    b.field("amounts", amounts_);
    b.field("offerTitle", title_);
    b.field("subtitle", subtitle_);
    b.field("price", price_);
    b.field("formerPrice", formerPrice_);
    b.field("discount", discount_);
    b.field("TxtTimeToEnd", TxtTimeToEnd);
    b.field("TxtPercentOff", TxtPercentOff);
    b.field("AllLayoutPlayer", AllLayoutPlayer);
    b.field("localCards", localCards_);
    b.field("localRarities", localRarities_);
}

void Offer_Popup::init(StarterPackIco& icon, OfferWindowType windowType) {
    starterPackIco = &icon;
    offer.reset();
    setActive(icon.node().isActive());
    if (!node().isActive()) return;

    const Pack& pack = *findPack(icon.sku);
    const int price = serverdata::GetSKUData(pack.sku).Price;
    show(starter);
    hide(localoffer);
    show(CloseBTN, windowType != OfferWindowType::InShop);
    ImgPackIco->setPicture(ResourceCtrl::GetBag(pack.bag));
    amounts_->show(pack.bag);
    price_->setText(onlyForTomans(price));
    // Five times the price, which agrees with the fixed 80 percent below: 10000 now is a fifth of
    // 50000.
    formerPrice_->setText(shopNumber(price * kFormerPriceFactor) + " تومان");
    title_->setText(pack.title);
    subtitle_->setText("فرصت خرید:");
    discount_->setText("80% تخفیف");
    TxtPercentOff->setText("%" + std::to_string(pack.percentOff));
    ShowNewPlayer(icon.newPlayers);
    update();
}

void Offer_Popup::ShowNewPlayer(const PlayerList& players) {
    // The index is the number of players, so two give 922. Four or more would run past the table
    // and take the first width, 730.
    Window->width = Length::fixed(kWindowWidths[players.size() < std::size(kWindowWidths) ? players.size() : 0]);
    Window->changed();
    for (std::size_t i = 0; i < AllLayoutPlayer.size(); ++i) {
        // Hidden first, because Init shows again just the layouts that have a player. Players
        // beyond the last layout are left out.
        hide(AllLayoutPlayer.at(i));
        if (i < players.size())
            AllLayoutPlayer.at(i)->Init(*atLevel(*players.at(i), 1), static_cast<int>(players.size()));
    }
}

void Offer_Popup::InitLocalOffer(const LocalOfferNode& myoffer) {
    offer = myoffer;
    hide(starter);
    show(localoffer);
    // Without ids the pop-up is not switched on, since setActive comes last.
    if (myoffer.playerIds().empty()) return;

    PlayerList cards;
    if (myoffer.Type == LocalOfferType::BuyMultiPlayer) cards = describeNewPlayers();
    if (myoffer.Type == LocalOfferType::infinitTec) cards = describeFreeTechniques();
    for (std::size_t i = 0; i < localCards_.size(); ++i) {
        show(localCards_.at(i), i < cards.size());
        if (i >= cards.size()) continue;
        localCards_.at(i)->Init(cards.at(i), Card_Player::PlayerCardType::showInf, false);
        localRarities_.at(i)->setText("بازیکن " + localized(nameOf(cards.at(i)->Type)));
    }
    showLocalPrice();
    update();
    setActive(true);
}

PlayerList Offer_Popup::describeNewPlayers() const {
    const Season& season = lastSeason();
    PlayerList cards;
    for (const std::string& id : offer->playerIds()) {
        // Ids missing from the card table are skipped, so fewer cards than ids can come back.
        if (const PlayerPtr builtIn = cardTable().FindPlayer(id)) cards.push_back(atLevel(*builtIn, kLocalOfferLevel));
    }
    for (const PlayerPtr& card : cards) {
        for (const SeasonRuls& rule : season.allRuls) card->SyncWithSeasionRuls(rule, season.endtunix);
    }
    // The other branch reads both lists with front(), so both must have an entry. The heading
    // takes the nation of the first card, and the sentence takes the first rule alone.
    if (season.allRuls.empty() || cards.empty()) {
        title_->setText("پیشنهاد ویژه");
        subtitle_->setText("");
    } else {
        title_->setText("پیشنهاد ویژه بازیکنان " + localized(cards.front()->nation));
        subtitle_->setText("این بازیکنان و بخر و از " + freeTechniquesOf(season.allRuls.front()) +
                           " تا اخر فصل استفاده کن");
    }
    return cards;
}

PlayerList Offer_Popup::describeFreeTechniques() const {
    title_->setText("نا محدود کننده تکنیک");
    subtitle_->setText("تکنیک این بازیکنان را برای 5 روز نا محدود کن");
    PlayerList cards;
    for (const std::string& id : offer->playerIds()) {
        if (const PlayerPtr own = user().MyTeam.findPlayer(id)) cards.push_back(own);
    }
    return cards;
}

void Offer_Popup::showLocalPrice() const {
    // The cost just selects the product; the price shown comes from that product's data.
    const int price = serverdata::GetSKUData(productCosting(offer->Cost)).Price, discount = offer->discount();
    // Keeps formerPrice within its range: 0 takes nothing off and 100 would divide by zero.
    const bool isReduced = discount > 0 && discount < 100;
    price_->setText("   خرید             فقط " + shopNumber(price) + " تومان");
    discount_->setText(isReduced ? "تخفیف % " + std::to_string(discount) : "");
    if (isReduced) formerPrice_->setText(shopNumber(formerPrice(price, discount)) + "   تومان");
}

void Offer_Popup::update() {
    // A local offer goes before an icon left from an earlier init.
    if (offer || starterPackIco)
        TxtTimeToEnd->setText(ExtensionMethods::IntToShortTime(offer ? offer->Toend() : starterPackIco->Toend()));
}

void Popup_Offer_Shop::bind(Binder& b) {
    b.field("popupOffer", popupOffer);
    b.action("Close", &Popup_Offer_Shop::Close);
}

void Popup_Offer_Shop::Init(StarterPackIco& starterPackIco) {
    popupOffer->init(starterPackIco, OfferWindowType::InStart);
    if (!starterPackIco.node().isActive()) Close();
}

}  // namespace pertasa
