// Bags in slots and from givers. The game rolls what they hold, within the prize table of the bag; the server keeps
// the timers and tells repeats.

#include "backend/bags.h"

#include <algorithm>
#include <climits>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

constexpr int kSlots = 4;
constexpr int kDirectPlace = -1, kPaidByVideo = -1;
/// The game's clock may be a little ahead.
constexpr int kTimerSlack = 2;
constexpr int kNewPlayerUses = 5, kTopCardLevel = 12;

constexpr int kMostMapBags = 1000;
constexpr int kLadderBagStep = 3, kLadderPause = 4 * 60 * 60;
constexpr int kWinDayBagStep = 6;
constexpr int kRoadSteps = 5;
constexpr std::string_view kFreeRoadStep = "-";
/// The only bag that a won match leaves in a slot.
constexpr std::string_view kSlotBag = "clock";
/// A video after an opening adds up to this many duplicates of one card of the squad, of any rarity.
constexpr int kMostExtraCards = 10;
/// It is the mean of the bag's card rows and of this many, so never more than the largest of them.
constexpr int kExtraCardsBesideRows = 5;
/// The map's later bags are a level or two above the user's.
constexpr int kMapBagsOneUp = 5, kMapBagsTwoUp = 9;
constexpr int kStepsInProvince = 6;

int slotOf(const Json& value) {
    const int place = amountOf(value);
    if (place >= kSlots) throw Refusal::badRequest("no such slot");
    return place;
}

Json* bagAt(Json& profile, int place) {
    for (Json& bag : profile.edit("Bag_Award").editElements()) {
        if (bag["place"].asInt() == place) return &bag;
    }
    return nullptr;
}

Json addBag(Call& call) {
    const Json& bag = call.body["bag"];
    if (!bag.isObject()) throw Refusal::badRequest("bag");
    const int place = slotOf(bag["place"]);
    if (bagAt(call.profile(), place)) return {};
    if (textOf(bag["type"]) != kSlotBag || amountOf(bag["baglevel"]) > call.account.level()) throw aboveBound("bags");
    const int length = amountOf(bag["len"]);
    if (!takeSlotBag(call.account, length)) throw Refusal::status(409, "no won match leaves such a bag");
    call.profile()
        .edit("Bag_Award")
        .push(Json::object({{"type", textOf(bag["type"])},
                            {"len", length},
                            {"startUnix", 0},
                            {"endUnix", 0},
                            {"place", place},
                            {"baglevel", amountOf(bag["baglevel"])}}));
    return {};
}

Json startBag(Call& call) {
    Json* bag = bagAt(call.profile(), slotOf(call.body["place"]));
    if (!bag) throw Refusal::status(404, "the slot is empty");
    const std::int64_t now = call.core.clock.unixSeconds();
    if ((*bag)["endUnix"].asLong() == 0) bag->set("startUnix", now).set("endUnix", now + (*bag)["len"].asInt());
    return {};
}

Allowance slotAllowance(const Call& call, const Json& bag);

/// The price that the slot shows: by the whole length before its timer starts, then by the seconds left.
int openNowPrice(const Call& call, const Json& bag) {
    const std::int64_t end = bag["endUnix"].asLong();
    const std::int64_t left = end == 0 ? bag["len"].asLong() : end - call.core.clock.unixSeconds() - kTimerSlack;
    return prizes::finishNowCost(static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX)));
}

Json openSlot(Call& call) {
    const int place = slotOf(call.body["place"]);
    const Json* bag = bagAt(call.profile(), place);
    if (!bag && call.account.secrets["lastOpenedSlot"] == Json(place)) return {};
    if (!bag) throw Refusal::word("faild");

    checkBagContents(call, slotAllowance(call, *bag));
    checkItemKind(call, call.body["items"], kSlotBag);
    if (call.body["cost"].asInt() != kPaidByVideo) {
        const std::int64_t end = (*bag)["endUnix"].asLong();
        const bool isReady = end > 0 && end <= call.core.clock.unixSeconds() + kTimerSlack;
        if (call.amount("cost") == 0 && !isReady) throw Refusal::word("faild");
        if (call.amount("cost") > 0 && call.amount("cost") < openNowPrice(call, *bag))
            throw Refusal::status(409, "less than the open-now price");
        spend(call.profile(), "gem", call.amount("cost"), "GemNeed");
    }
    std::erase_if(call.profile().edit("Bag_Award").editElements(),
                  [&](const Json& other) { return other["place"].asInt() == place; });
    call.account.secrets.set("lastOpenedSlot", place);
    add(call.profile().edit("MetaData"), "OpenBagCount", 1);
    grantBagContents(call);
    return {};
}

/// As the game picks a slot's table: a clock bag by its own level, the first three bags by the user's, others at 1.
Allowance slotAllowance(const Call& call, const Json& bag) {
    const std::string type = bag["type"].asString();
    const bool byUser = type == "bag1" || type == "bag2" || type == "bag3";
    const int level = type == kSlotBag ? bag["baglevel"].asInt() : byUser ? call.account.level() : 1;
    Allowance most = bagAllowance(call.config(), type, level);
    // A clock bag brings a kit, a logo or a ball too, but never a whole card.
    most.items = type == kSlotBag ? 1 : 0;
    most.newPlayers = 0;
    return most;
}

/// The configured road, once the user has won enough matches to see it; only its free steps are given.
bool isRoadStepOpen(const Call& call, int road, int step) {
    return std::ranges::any_of(configVariants(call.config(), "LegendryRoadSystem"), [&](const Json* system) {
        return (*system)["active"].asBool() && road == (*system)["id"].asInt() &&
               call.account.wins() >= (*system)["openWinCount"].asInt() &&
               (*system)["skus"][static_cast<std::size_t>(step)].asString() == kFreeRoadStep;
    });
}

/// Moves the giver on. False when its state shows that this bag has been paid.
bool advanceGiver(Call& call, std::string_view giver) {
    Json& profile = call.profile();
    if (giver == "Ostani") {
        return markTaken(profile.edit("storyMode").edit("takedBag"), call.amount("Alt_ID"));
    }
    if (giver == "WinDay") {
        if (!markTaken(profile.edit("Winday").edit("TakedGift"), kWinDayBagStep)) return false;
        const Json& day = profile["Winday"];
        if (day["step"].asInt() < kWinDayBagStep || day["ToEnd"].asLong() <= call.core.now().unix)
            throw Refusal::status(409, "the day's wins have not reached the bag");
    }
    if (giver == "StepAchivment") {
        if (profile["StepAchievement"]["step"].asInt() != kLadderBagStep) return false;
        if (profile["StepAchievement"]["count"].asInt() < prizes::spikeLadder().at(kLadderBagStep).target)
            throw Refusal::status(409, "the ladder's spikes have not reached the bag");
        profile.edit("StepAchievement")
            .set("step", 0)
            .set("count", 0)
            .set("openUnixTime", call.core.clock.unixSeconds() + kLadderPause);
    }
    if (giver == "LegendryRoad") {
        const int road = call.amount("Alt_ID");
        const int taken = profile["legendryRoad"]["id"].asInt(-1) == road ? profile["legendryRoad"]["step"].asInt() : 0;
        if (taken >= kRoadSteps) return false;
        if (!isRoadStepOpen(call, road, taken)) throw Refusal::status(409, "no such step of the road is open");
        profile.set("legendryRoad", Json::object({{"step", taken + 1}, {"id", road}}));
    }
    return true;
}

/// A bag of the road: the prize of its next step at the user's level.
Allowance roadAllowance(const Call& call) {
    const Json& road = call.account.profile["legendryRoad"];
    const int taken = road["id"].asInt(-1) == call.amount("Alt_ID") ? road["step"].asInt() : 0;
    const auto step = static_cast<std::size_t>(std::clamp(taken, 0, kRoadSteps - 1));
    return largestAllowance(call.config(), "LegendryRoad",
                            [&](const Json& steps) { return prizeAllowance(steps[step], call.account.level()); });
}

/// A province's bag is won with stars on each of its steps, which the story keeps by step counted from 0.
bool isProvinceWon(const Json& story, int province) {
    for (int step = province * kStepsInProvince; step < (province + 1) * kStepsInProvince; ++step) {
        const bool starred = std::ranges::any_of(
            story["stars"], [&](const Json& won) { return won["level"].asInt() == step && won["count"].asInt() > 0; });
        if (!starred) return false;
    }
    return true;
}

/// What the giver's bag may hold. A giver whose bag another call made due pays only that; without one, a repeat of
/// its last bag pays nothing.
std::optional<Allowance> directAllowance(Call& call, const std::string& giver) {
    const int level = call.account.level();
    if (giver == "Ostani") {
        const int map = call.amount("Alt_ID");
        if (map >= kMostMapBags) throw Refusal::badRequest("Alt_ID");
        if (!isProvinceWon(call.profile()["storyMode"], map)) throw Refusal::status(409, "the province is not won");
        return bagAllowance(call.config(), kSlotBag, level + (map >= kMapBagsTwoUp ? 2 : map >= kMapBagsOneUp ? 1 : 0));
    }
    if (giver == "WinDay" || giver == "StepAchivment") return bagAllowance(call.config(), kSlotBag, level);
    if (giver == "LegendryRoad") return roadAllowance(call);
    if (giver != "LevelUp" && giver != "seasion" && giver != "Remote" && giver != "tour") {
        // A bag that no giver owes is sold: at the shop's price of its kind, and it holds what that kind holds at the
        // user's level, with a new player only where that kind's table promises one.
        const auto price = shopBagPrice(call.config(), call.text("bag_type"));
        if (call.amount("cost") == 0) throw Refusal::status(409, "no such bag is due");
        if (!price || call.amount("cost") < *price) throw Refusal::status(409, "not the shop's price of the bag");
        return bagAllowance(call.config(), call.text("bag_type"), level);
    }
    if (auto owed = takeOwed(call.account, "bag:" + giver)) return owed;
    if (call.account.secrets["lastDirectBag"].asString() == giver) return std::nullopt;
    throw Refusal::status(409, "no such bag is due");
}

Json openBag(Call& call) {
    if (call.body["place"].asInt() != kDirectPlace) return openSlot(call);
    const std::string giver = call.text("DirectBagType");
    const auto most = directAllowance(call, giver);
    if (most && advanceGiver(call, giver)) {
        checkBagContents(call, *most);
        spend(call.profile(), "gem", call.amount("cost"), "GemNeed");
        grantBagContents(call);
        call.account.secrets.set("lastDirectBag", giver);
    }
    return giver == "StepAchivment" ? Json::object({{"StepAchievement", call.profile()["StepAchievement"]}}) : Json();
}

/// The entries of a list by card level that the device may read, or the offers' own value where none has one. The
/// most generous is taken: the largest for `Most::Largest`, else the smallest.
enum class Most { Largest, Smallest };
int offerValue(const Json& config, std::string_view key, int level, int fallback, Most most) {
    std::optional<int> chosen;
    for (const Json* list : configVariants(config, key)) {
        const Json& entry = (*list)[static_cast<std::size_t>(level)];
        if (!entry.isNumber()) continue;
        chosen = most == Most::Largest ? std::max(chosen.value_or(INT_MIN), entry.asInt())
                                       : std::min(chosen.value_or(INT_MAX), entry.asInt());
    }
    return chosen.value_or(fallback);
}

/// A card offer holds at most four steps of duplicates, each at least at the base price. The card may have risen since
/// the offer was made, so every level up to its own counts.
void checkCardOffer(const Call& call, const Json& card) {
    const Json& config = call.config();
    int mostCards = 0, lowestPrice = INT_MAX;
    for (int level = 1; level <= std::max(card["level"].asInt(), 1); ++level) {
        const int step = offerValue(config, "OfferCardStep", level, prizes::kCardOfferStep, Most::Largest);
        mostCards = std::max(mostCards, static_cast<int>(static_cast<float>(step) * prizes::kMostOfferSteps));
        lowestPrice =
            std::min(lowestPrice, offerValue(config, "CardGemCost", level, prizes::kCardOfferPrice, Most::Smallest));
    }
    const int factor =
        call.text("sku") != "Coin" ? 1 : lowestConfigInt(config, "CoinOfferFactor", prizes::kCoinsPerOfferGem);
    if (call.amount("count") > mostCards) throw aboveBound("duplicates");
    if (call.amount("cost") < std::int64_t{call.amount("count")} * std::max(lowestPrice, 0) * std::max(factor, 0))
        throw Refusal::status(409, "not the price of the duplicates");
}

/// Bought with the currency "sku" at a card offer's price, or free after the video that follows a bag's opening.
Json addDuplicates(Call& call) {
    Json* card = findCard(call.profile(), call.text("id"));
    if (!card) throw Refusal::status(404, "no such card");
    if (call.amount("cost") == 0 && call.amount("count") > 0) {
        const auto owed = takeOwed(call.account, "extraCards");
        if (!owed || call.amount("count") > owed->allCards()) throw aboveBound("duplicates");
    } else if (call.amount("cost") > 0) {
        checkCardOffer(call, *card);
    }
    add(*card, "Card", call.amount("count"));
    spend(call.profile(), call.text("sku") == "Coin" ? "coin" : "gem", call.amount("cost"), "CostNeed");
    return {};
}

Json wearItem(Call& call) {
    const std::string sku = textOf(call.body["item"]["sku"]), id = textOf(call.body["item"]["id"]);
    if (!ownsItem(call.profile(), sku, id)) throw Refusal::status(404, "the item is not owned");
    const char* kit = call.text("LastKit") == "H" ? "homeshirt" : "awayshirt";
    call.profile().edit("MyTeam").set(sku == "Ball" ? "ballid" : sku == "Logo" ? "logoid" : kit, id);
    return {};
}

const Function functions[] = {
    {"addBag", addBag, {field::record("bag", {"type", "len", "place", "baglevel"})}},
    {"startBag", startBag, {field::amount("place")}},
    {"openBag",
     openBag,
     {field::number("place", kDirectPlace, INT_MAX), field::number("cost", kPaidByVideo, INT_MAX),
      field::text("bag_type"), field::text("DirectBagType"), field::amount("Alt_ID"), field::amount("rW_Coin_UP"),
      field::amount("rW_Gem_UP"), field::amount("rW_eCash_UP"), field::duplicates("cards"), field::uses("actions"),
      field::items("items"), field::card("new_player")}},
    {"addCard", addDuplicates, {field::text("id"), field::amount("count"), field::amount("cost"), field::text("sku")}},
    {"ChengeItem", wearItem, {field::record("item", {"sku", "id"}), field::text("LastKit")}}};

}  // namespace

bool ownsItem(const Json& profile, std::string_view sku, std::string_view id) {
    if ((sku == "KitClub" && (id == "R" || id == "B")) || (sku == "Ball" && id == "1")) return true;
    return std::ranges::any_of(profile["Buyed_One_Item"], [&](const Json& item) {
        return item["sku"].asString() == sku && item["id"].asString() == id;
    });
}

void grantNewPlayer(Call& call, const Json& given) {
    const std::string id = textOf(given["id"]);
    if (findCard(call.profile(), id)) return;
    Json card = newCard(call.core.content, id);
    // A bag's new player comes at level 1, or a superstar at its card table's level.
    const int level = amountOf(given["level"]);
    if (level > std::max(call.core.content.card(id)["level"].asInt(), 1)) throw aboveBound("new player's level");
    card.set("level", std::clamp(level, 1, kTopCardLevel)).set("Card", 1);
    for (Json& technique : card.edit("MySkill").editElements()) add(technique, "Count", kNewPlayerUses);
    call.profile().edit("players").push(card);
}

void checkItemKind(const Call& call, const Json& items, std::string_view kind) {
    for (const Json& item : listOf(items)) {
        if (call.core.content.item(textOf(item["sku"]), textOf(item["id"]))["type"].asString() != kind)
            throw aboveBound("items of this kind");
    }
}

void grantItems(Call& call, const Json& items) {
    Json& profile = call.profile();
    for (const Json& item : listOf(items)) {
        const std::string sku = textOf(item["sku"]), id = textOf(item["id"]);
        if (!call.core.content.item(sku, id).exists()) throw Refusal::status(404, "no such item");
        if (!ownsItem(profile, sku, id)) profile.edit("Buyed_One_Item").push(Json::object({{"sku", sku}, {"id", id}}));
    }
}

namespace {

/// The duplicates that the video after an opening of these card rows gives at most.
int extraCardsAfter(const Json& cards) {
    int largest = kExtraCardsBesideRows;
    for (const Json& row : listOf(cards)) largest = std::max(largest, amountOf(row["count"]));
    return std::min(largest, kMostExtraCards);
}

}  // namespace

void grantBagContents(Call& call) {
    Json& profile = call.profile();
    forgetOwed(call.account, "extraCards");
    owe(call.account, "extraCards", {.cards = extraCardsAfter(call.body["cards"])});
    add(profile, "gem", call.amount("rW_Gem_UP"));
    add(profile, "coin", call.amount("rW_Coin_UP"));
    add(profile, "eCash", call.amount("rW_eCash_UP"));
    if (call.body.has("new_player")) grantNewPlayer(call, call.body["new_player"]);
    grantItems(call, call.body["items"]);
    grantDuplicates(profile, call.body["cards"]);
    grantTechniqueUses(profile, call.body["actions"]);
}

}  // namespace pertasa::backend
