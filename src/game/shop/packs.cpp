/*
 * Holds the fixed table of advertised packs and what is worked out from it: the lookup by SKU, the
 * choice of new players and the rows of amounts. The selector reads the configured player ids when
 * it is constructed, and both of its public overloads narrow the list made by `candidates`. The
 * pause after a purchase is kept in the store as the moment when it ends.
 */
#include "game/shop/packs.h"

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/menu/menu_access.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_records.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(PackAmounts);

namespace {

// A pack needs a row here to be found by findPack and to get a player list in the selector.
constexpr Pack kPacks[] = {{ShopSKU::StarterBag, BagType::StarterBag, "بسته آغازین", 90},
                           {ShopSKU::MegaBag, BagType::MegaBag, "بسته افسانه ای", 70},
                           {ShopSKU::GoldBag, BagType::GoldBag, "بسته طلایی", 80},
                           {ShopSKU::ChampionBag, BagType::ChampionBag, "بسته قهرمانی", 60},
                           {ShopSKU::KingBag, BagType::KingBag, "بسته پادشاهی", 50}};

constexpr std::string_view kPauseKey = "BlockOfferUnix";
constexpr int kPauseSeconds = 180;

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run.
const Pack* findPack(ShopSKU sku) {
    const Pack* found = std::ranges::find(kPacks, sku, &Pack::sku);
    return found == std::end(kPacks) ? nullptr : found;
}

void pausePackOffers() {
    store().setInt(kPauseKey, serverNow() + kPauseSeconds);
}

bool arePackOffersPaused() {
    // A purchase at second 1000 stores 1180: offers are paused up to 1179 and free again at 1180.
    return store().getInt(kPauseKey) > serverNow();
}

playerSelectorForOffer::playerSelectorForOffer() {
    for (const Pack& pack : kPacks) {
        skuList[pack.bag] = stringList(config().FindConfigJson(Bag_IN::keyOf(pack.bag))["offerPlayer"]);
    }
}

// Skips ids that have no built-in card, cards of another rarity, and players who are owned or
// ignored. The configured order is kept, and both overloads rely on it to take the first ones.
PlayerList playerSelectorForOffer::candidates(BagType bagType, CardType rarityType, const Ids& ignore) const {
    PlayerList cards;
    if (!skuList.contains(bagType)) return cards;
    for (const std::string& id : skuList.at(bagType)) {
        const PlayerPtr card = cardTable().FindPlayer(id);
        if (!card || card->Type != rarityType || user().MyTeam.PlayerInMyTeam(id) || holds(ignore, id)) continue;
        cards.push_back(card->copy());
    }
    return cards;
}

PlayerList playerSelectorForOffer::GetPlayersByBagtypeAndRarity(BagType bagType, CardType rarityType, int playerCount,
                                                                const Ids& ignore) const {
    PlayerList cards = candidates(bagType, rarityType, ignore);
    // The clamp keeps resize from padding the list with null cards. With three candidates, a count
    // of 5 gives three and a count of -1 gives none.
    cards.resize(std::clamp(playerCount, 0, static_cast<int>(cards.size())));
    return cards;
}

PlayerList playerSelectorForOffer::GetPlayersByBagtypeAndRarity(BagType bagType, CardType rarityType, PlayerPost post,
                                                                const Ids& ignore) const {
    for (const PlayerPtr& card : candidates(bagType, rarityType, ignore)) {
        if (card->post == post) return {card};
    }
    return {};
}

void PackAmounts::bind(Binder& b) {
    b.field("TxtGem", TxtGem);
    b.field("TxtCoin", TxtCoin);
    b.field("TxtEcash", TxtEcash);
    b.field("TxtAction", TxtAction);
    b.field("TxtCardRegular", TxtCardRegular);
    b.field("TxtCardProfishinal", TxtCardProfishinal);
    b.field("TxtCardSuperStar", TxtCardSuperStar);
}

void PackAmounts::show(BagType bag) const {
    const bag_prize_In table = Bag_IN::FindBag(bag).value_or(bag_prize_In(Json()));
    const auto write = [](const Ref<Label>& label, const std::vector<int>& byLevel) {
        label->node().parent()->setActive(!byLevel.empty());
        // The lists go by level, and a pack is advertised with the amount of the first entry,
        // whatever the user's level. The label's parent is the row that gets hidden.
        if (!byLevel.empty()) label->setNumber(byLevel.front());
    };
    write(TxtGem, table.rW_Gem_UP);
    write(TxtCoin, table.rW_Coin_UP);
    write(TxtEcash, table.rW_eCash_UP);
    write(TxtAction, table.rW_maxAction_UP);
    write(TxtCardRegular, table.rW_maxCard_UP);
    write(TxtCardProfishinal, table.rW_maxCard_professional_UP);
    write(TxtCardSuperStar, table.rW_maxCard_superStar_UP);
}

}  // namespace pertasa
