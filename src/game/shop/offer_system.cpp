/*
 * Creates, replaces, expires and stores the offers made on this device. Init loads the saved list,
 * drops what has ended and makes offers 1 and 2 of a kind that has none left. Tiles later report
 * purchases, and the two Change methods put new offers in place of old ones. Player offer 1 must
 * be made before offer 2, because P1IsStar and P1ILevel carry its outcome into the second draw.
 * Changes to the list end in Save, so the store keeps up with it.
 */
#include "game/shop/offer_system.h"

#include "engine/core/key_value_store.h"
#include "engine/core/prize_tables.h"
#include "engine/scene/binder.h"
#include "game/menu/menu_access.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(OfferSystem);

namespace {

constexpr std::string_view kStoreKey = "AllLocalOffer";
constexpr int kWinsForOffers = 6;
constexpr int kCardOfferSeconds = 43200, kPlayerOfferSeconds = 86400;
constexpr int kLowestLevel = 3, kFirstStrongLevel = 6, kHighestLevel = 9;
constexpr int kTopGrade = 5;

int scaled(int value, float factor) {
    return truncateToInt(static_cast<float>(value) * factor);
}

std::optional<int> configuredAt(std::string_view key, int index) {
    const std::vector<int> list = config().FindConfig_intList(key);
    return index >= 0 && std::cmp_less(index, list.size()) ? std::optional(list.at(index)) : std::nullopt;
}

/// -1 counts as missing.
int configuredOr(std::string_view key, int fallback) {
    const int value = config().FindConfigInt(key);
    return value == -1 ? fallback : value;
}

LocalOfferNode blankOffer(LocalOfferType type, OfferSku currency, int endtime, int lifetime) {
    LocalOfferNode offer;
    offer.StartTime = serverNow();
    // A given end time wins over the lifetime, so a replacement can end when its predecessor would
    // have.
    offer.Endtime = endtime == OfferSystem::kUsualEnd ? offer.StartTime + lifetime : endtime;
    offer.Sku = currency;
    offer.Type = type;
    return offer;
}

PlayerPtr drawCard(const PlayerMainData::Ids& ignore, CardType type, std::string_view nation = {}) {
    return cardTable().GetOnePlayerWithCardType(ignore, PlayerPost::none, type, nation);
}

}  // namespace

// Prices each duplicate by its place in the count needed, so the last ones cost more. With a base
// of 100, 10 needed, 5 held and 3 bought, the limits are 2, 6 and 8: card 5 costs 103 and cards 6
// and 7 cost 107 each, 317 in all.
int cardBundlePrice(int basePrice, int need, int held, int amount) {
    int price = 0;
    // The count held comes from the server and may be the largest number.
    for (std::int64_t card = held; card < std::int64_t{held} + amount; ++card) {
        const float markup = card < scaled(need, 0.2f)   ? 1
                             : card < scaled(need, 0.6f) ? 1.03f
                             : card < scaled(need, 0.8f) ? 1.07f
                                                         : 1.13f;
        price += scaled(basePrice, markup);
    }
    return price;
}

// Takes 3 percent off for each grade below the top: a base of 1000 at grade 3 gives 1000 * 0.03 *
// 2 = 60, and grade 5 gives nothing.
int gradeDiscount(int basePrice, int grade) {
    return truncateToInt(static_cast<float>(basePrice) * 0.03f * static_cast<float>(kTopGrade - grade));
}

OfferSystem& offerSystem() {
    return *Authorization::INS->offerSystem;
}

void OfferSystem::Init() {
    playerOfferTurn = {};
    AllOfer = readOffers(Json::parse(store().getString(kStoreKey, "null")));
    // Runs before hasOffer is asked, or ended offers would block new ones.
    DeleteEndTimeOffer();
    if (user().MyTeam.players.empty() || wins() < config().FindConfigInt("Promot_OfferShop", kWinsForOffers)) return;

    // One remaining card offer, even a bought one, is enough to hold back a new pair.
    if (!hasOffer(LocalOfferType::Card)) {
        for (const int index : {1, 2}) NewOfferCard(index, kUsualEnd);
    }
    if (!hasOffer(LocalOfferType::BuyPlayer)) {
        for (const int index : {1, 2}) {
            if (const auto offer = NewOffer(index)) AllOfer.push_back(*offer);
        }
    }
    Save();
}

bool OfferSystem::hasOffer(LocalOfferType type) const {
    return std::ranges::count(AllOfer, type, &LocalOfferNode::Type) > 0;
}

void OfferSystem::Save() const {
    store().setString(kStoreKey, Json::arrayOf(AllOfer, &LocalOfferNode::ToJson).dump());
}

void OfferSystem::DeleteEndTimeOffer() {
    std::erase_if(AllOfer, [](const LocalOfferNode& offer) { return serverNow() >= offer.Endtime; });
    Save();
}

void OfferSystem::BuyedOfferCard(const LocalOfferNode& offer) {
    for (LocalOfferNode& listed : AllOfer) {
        if (listed.Type == LocalOfferType::Card && listed.playerId() == offer.playerId()) listed.Buyed = true;
    }
    Save();
}

void OfferSystem::NewOfferCard(int index, int endtime) {
    // A card offer that cannot be made adds nothing, but the list is saved all the same.
    if (auto offer = makeCardOffer(index, endtime)) AllOfer.push_back(std::move(*offer));
    Save();
}

std::optional<LocalOfferNode> OfferSystem::makeCardOffer(int index, int endtime) {
    const teamdata& team = user().MyTeam;
    // TakeOut needs a team with players, hence the test before it. The id can belong to someone
    // who has left since; then no offer is made.
    const PlayerPtr card = team.players.empty() ? nullptr : team.findPlayer(playerOfferTurn.TakeOut());
    if (!card) return {};
    const int amount = scaled(configuredAt("OfferCardStep", card->level).value_or(prizes::kCardOfferStep),
                              rng().range(prizes::kFewestOfferSteps, prizes::kMostOfferSteps));
    const auto nextLevel = LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(card->nextLevel(), card->Type);
    if (!nextLevel) return {};

    auto offer =
        blankOffer(LocalOfferType::Card, index == 1 ? OfferSku::Gem : OfferSku::Coin, endtime, kCardOfferSeconds);
    const int basePrice = configuredAt("CardGemCost", card->level).value_or(prizes::kCardOfferPrice);
    offer.Cost = cardBundlePrice(basePrice, nextLevel->cardsFor(card->Type), card->Card, amount);
    // The bundle is priced in gems first: 317 gems at a factor of 10 would be 3170 coins.
    if (offer.Sku == OfferSku::Coin) offer.Cost *= configuredOr("CoinOfferFactor", prizes::kCoinsPerOfferGem);
    offer.Data = Json::object({{"Id", card->id}, {"Amount", amount}});
    return offer;
}

std::optional<LocalOfferNode> OfferSystem::NewOffer(int index, int endtime) {
    // Owned and listed players are both excluded, which also makes a re-roll bring a different
    // player.
    PlayerMainData::Ids ignore = user().MyTeam.playerIds();
    for (const LocalOfferNode& offer : AllOfer) ignore.push_back(offer.playerId());

    PlayerPtr card;
    if (index == 1) {
        card = drawCard(ignore, CardType::SuperStar, "IRI");
        if (!card) card = drawCard(ignore, CardType::SuperStar);
        if (card) P1IsStar = true;
    } else {
        // P1IsStar lets this offer come out as a Professional; without it the draw asks for a
        // SuperStar.
        card = drawCard(ignore, P1IsStar && rng().range(0, 2) == 0 ? CardType::Professional : CardType::SuperStar);
    }
    if (!card) return {};

    const int level = drawLevel(index);
    const bool isStar = card->Type == CardType::SuperStar;
    // The price lists start at level 1, so level 3 reads entry 2. A list too short for the level
    // means no offer.
    const auto basePrice = configuredAt(isStar ? "OfferPlayer_Bace_SuperStart" : "OfferPlayer_Bace_Other", level - 1);
    if (!basePrice) return {};

    const int lifetime = configuredOr("OfferPlayer_time", kPlayerOfferSeconds);
    auto offer = blankOffer(LocalOfferType::BuyPlayer, OfferSku::Gem, endtime, lifetime);
    offer.Cost = scaled(*basePrice - gradeDiscount(*basePrice, card->type_level), rng().range(1.0f, 1.02f));
    // Three techniques at the lowest level, and one more for every two levels.
    const int techniques = 3 + (level - kLowestLevel) / 2;
    // Level 3 gives 3 techniques, level 6 gives 4 and level 9 gives 6. The discount is 0, as the
    // grade's reduction is already in the cost.
    offer.Data =
        Json::object({{"Id", card->id}, {"Discount", 0}, {"Level", level}, {"Technic", techniques}, {"Index", index}});
    return offer;
}

// Draws from the team's average level upwards, after clamping it to the bounds. An average of 5
// makes offer 1 call range(5, 10). If that yields 7, above the first strong level, offer 2 is a
// weak one from range(5, 6); 6 or less makes it a strong one from range(6, 10).
int OfferSystem::drawLevel(int index) {
    const auto between = [](int lowest, int highest) {
        return rng().range(std::clamp(user().MyTeam.AVGPlayerLevel(), lowest, highest), highest + 1);
    };
    if (index == 1) return P1ILevel = between(kLowestLevel, kHighestLevel);
    return P1ILevel > kFirstStrongLevel ? between(kLowestLevel, kFirstStrongLevel - 1)
                                        : between(kFirstStrongLevel, kHighestLevel);
}

void OfferSystem::ChangeDirectCards() {
    const auto isCard = [](const LocalOfferNode& offer) { return offer.Type == LocalOfferType::Card; };
    const auto last = std::find_if(AllOfer.rbegin(), AllOfer.rend(), isCard);
    const int endtime = last == AllOfer.rend() ? 0 : last->Endtime;
    std::erase_if(AllOfer, isCard);
    for (const int index : {1, 2}) NewOfferCard(index, endtime);
    // Marks the new pair as re-rolled and leaves player offers as they are. NewOfferCard has saved
    // without this mark, so Save must follow.
    for (LocalOfferNode& offer : AllOfer) offer.UseAds |= isCard(offer);
    Save();
}

void OfferSystem::ChangeBuyOffer(int Index) {
    for (LocalOfferNode& offer : AllOfer) {
        if (offer.Type != LocalOfferType::BuyPlayer || offer.Data["Index"].asInt() != Index) continue;
        // Replaces in place, which keeps the list's length while the loop runs. When no other
        // offer can be made, the old one stays with its re-roll state unchanged.
        if (const auto other = NewOffer(Index, offer.Endtime)) {
            offer = *other;
            offer.UseAds = true;
        }
    }
    Save();
}

}  // namespace pertasa
