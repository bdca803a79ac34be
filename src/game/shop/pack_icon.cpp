/*
 * Runs the home view's icon of an advertised pack through its sales periods. InitV2 is the entry:
 * it loads the stored period, starts a new one if that is over, draws the icon, starts the
 * countdown and queues the first pop-up. The store keeps the end time and the ids of the players,
 * while newPlayers holds copies of the cards made from those ids. Check hides the icon when time
 * runs out, and only another InitV2 can begin the next period.
 */
#include "game/shop/pack_icon.h"

#include "engine/core/key_value_store.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/menu/train_msg.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_records.h"
#include "game/shop/offer_popup.h"
#include "game/shop/packs.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(StarterPackIco);

namespace {

using Ids = std::vector<std::string>;

// The keys do not carry the pack's name, so the store remembers the period of one pack at a time.
// kPackKey tells whose it is.
constexpr std::string_view kPackKey = "LastStarterPackType", kEndKey = "EndTimeUnix";
/// The players of all periods of this pack, and those of the present one.
constexpr std::string_view kAllPlayersKey = "AllOfferPlayer", kPlayersKey = "LastOfferPlayer";
// Three days of 86,400 seconds.
constexpr int kPeriodSeconds = 259200;
constexpr int kTechniqueUses = 5;

// The ids are stored as one text with commas between them, so an id must not contain a comma.
Ids LoadStringList(std::string_view key) {
    return store().has(key) ? split(store().getString(key), ',') : Ids();
}

void SaveStringList(const Ids& list, std::string_view key) {
    store().setString(key, join(list, ","));
}

/// With `starsByPost` there is a superstar for each of three posts, whatever the table's count.
PlayerList choosePlayers(BagType bag, const Ids& ignore, bool starsByPost) {
    // The type of the second argument of `take` picks the selector's overload: a number asks for
    // up to that many cards, a post for the first card that plays there. A post without a
    // candidate adds nothing.
    const auto table = Bag_IN::FindBag(bag);
    if (!table) return {};
    const playerSelectorForOffer selector;
    PlayerList chosen;
    const auto take = [&](CardType rarity, auto countOrPost) {
        std::ranges::copy(selector.GetPlayersByBagtypeAndRarity(bag, rarity, countOrPost, ignore),
                          std::back_inserter(chosen));
    };
    take(CardType::Regular, table->rW_NewRegularCard);
    take(CardType::Professional, table->rW_NewProfessionalCard);
    if (starsByPost) {
        for (const PlayerPost post : {PlayerPost::WH, PlayerPost::OH, PlayerPost::L}) take(CardType::SuperStar, post);
    } else {
        take(CardType::SuperStar, table->rW_NewSuperStarCard);
    }
    return chosen;
}

}  // namespace

bool isCoachPointing() {
    return Connector::ins->trainMsg->Hand->isActive();
}

void StarterPackIco::bind(Binder& b) {
    b.value("sku", sku);
    b.field("title", title);
    b.field("time", time);
    b.field("picture", picture_);
    b.action("Click", &StarterPackIco::Click);
}

bool StarterPackIco::isOnOffer() const {
    return config().FindConfigInt("activeStartPack") == 1 && !user().IsBuyItem(nameOf(sku)) && findPack(sku) &&
           !serverdata::GetSKUData(sku).SKU.empty();
}

void StarterPackIco::InitV2() {
    // A pause leaves the icon as it stands, neither hidden nor reloaded.
    if (arePackOffersPaused()) return;
    if (!isOnOffer()) return Deactive();

    loadPeriod();
    if (EndTimeUnix < serverNow()) startPeriod();
    // The store keeps ids only, so cards reloaded from the table need their technique uses again
    // on each call. They are copies, so the table's own cards stay unchanged.
    for (const PlayerPtr& card : newPlayers) {
        if (card->SkillCount() == 0) card->AddSkilCount(kTechniqueUses);
    }
    // Must follow loadPeriod, which compares the stored name with this pack. Written earlier, it
    // would pass off another pack's period as this one's.
    store().setString(kPackKey, nameOf(sku));

    title->setText(findPack(sku)->title);
    picture_->setPicture(ResourceCtrl::GetBag(findPack(sku)->bag));
    setActive(true);
    cancelCalls();
    callEvery("countdown", 1, 1, [this] { Check(); });
    // InitV2 may run again before the turn comes; popupWaits_ keeps it from queuing a second
    // showing. When the turn comes, the icon may be gone or hidden, and `opened` is then answered
    // with no window.
    if (!AutoShow && !popupWaits_) {
        popupWaits_ = true;
        Connector::ins->windowTurns.add([icon = Ref<StarterPackIco>(this)](const WindowTurns::Opened& opened) {
            if (!icon) return opened({});
            icon->popupWaits_ = false;
            if (!icon->node().isActive()) return opened({});
            icon->openPopup(opened);
        });
    }
    Check();
}

void StarterPackIco::loadPeriod() {
    if (store().getString(kPackKey) != nameOf(sku)) {
        for (const std::string_view key : {kEndKey, kAllPlayersKey, kPlayersKey}) store().erase(key);
    }
    EndTimeUnix = store().getInt(kEndKey);
    newPlayers.clear();
    for (const std::string& id : LoadStringList(kPlayersKey)) {
        if (const PlayerPtr card = cardTable().FindPlayer(id)) newPlayers.push_back(card->copy());
    }
}

// Players of earlier periods are left out until none remain, then the history is cleared and the
// choice starts over. With three unowned regular cards A, B, C and a table that asks for two
// regulars, the periods give A and B, then C, then A and B again. The second try takes the table's
// count of superstars even for KingBag.
void StarterPackIco::startPeriod() {
    EndTimeUnix = serverNow() + kPeriodSeconds;
    store().setInt(kEndKey, EndTimeUnix);

    const BagType bag = findPack(sku)->bag;
    Ids allOfferPlayer = LoadStringList(kAllPlayersKey), LastOfferPlayer;
    newPlayers = choosePlayers(bag, allOfferPlayer, bag == BagType::KingBag);
    if (newPlayers.empty()) {
        allOfferPlayer.clear();
        newPlayers = choosePlayers(bag, allOfferPlayer, false);
    }
    for (const PlayerPtr& card : newPlayers) {
        allOfferPlayer.push_back(card->id);
        LastOfferPlayer.push_back(card->id);
    }
    SaveStringList(allOfferPlayer, kAllPlayersKey);
    SaveStringList(LastOfferPlayer, kPlayersKey);
}

// Negative once the period is over.
int StarterPackIco::Toend() const {
    return EndTimeUnix - serverNow();
}

void StarterPackIco::Check() {
    time->setText(ExtensionMethods::IntToShortTime(Toend()));
    if (Toend() <= 0) Deactive();
}

void StarterPackIco::Deactive() {
    cancelCalls();
    setActive(false);
}

void StarterPackIco::Click() {
    openPopup({});
}

void StarterPackIco::openPopup(const WindowTurns::Opened& opened) {
    // AutoShow stays false here, so a later InitV2 can queue the pop-up again. Click passes an
    // empty `opened`, which is why it is tested before each call.
    if (isCoachPointing()) return opened ? opened({}) : void();
    AutoShow = true;
    ObjectPooling::ins->implant_Offer_Popup([icon = Ref<StarterPackIco>(this), opened](Popup_Offer_Shop& window) {
        window.Init(*icon);
        if (opened) opened(WindowTurns::whileShown(window.node()));
    });
}

}  // namespace pertasa
