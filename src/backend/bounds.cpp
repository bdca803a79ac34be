#include "backend/bounds.h"

#include <algorithm>
#include <climits>

#include "backend/core.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

/// Prizes that wait longer than this many are dropped, oldest first.
constexpr std::size_t kMostOwed = 20;
constexpr int kSlots = 4;

/// The configuration names the prize table of most bags by their type; two have a second edition.
std::string tableOf(std::string_view type) {
    return std::string(type) + (type == "StarterBag" || type == "MegaBag" ? "V2_In" : "_In");
}

int sumOf(const Json& counts) {
    int sum = 0;
    for (const auto& [name, count] : counts.members()) sum += std::max(count.asInt(), 0);
    return sum;
}

void checkAtMost(int amount, int most, std::string_view what) {
    if (amount > most) throw aboveBound(what);
}

/// The larger of each amount of the two.
Allowance largestOf(const Allowance& one, const Allowance& other) {
    return {.coin = std::max(one.coin, other.coin),
            .gem = std::max(one.gem, other.gem),
            .eCash = std::max(one.eCash, other.eCash),
            .cards = std::max(one.cards, other.cards),
            .actions = std::max(one.actions, other.actions),
            .newPlayers = std::max(one.newPlayers, other.newPlayers),
            .items = std::max(one.items, other.items)};
}

}  // namespace

Json Allowance::toJson() const {
    return Json::object({{"coin", coin},
                         {"gem", gem},
                         {"eCash", eCash},
                         {"cards", cards},
                         {"actions", actions},
                         {"newPlayers", newPlayers},
                         {"items", items}});
}

Allowance Allowance::fromJson(const Json& json) {
    return {json["coin"].asInt(),    json["gem"].asInt(),        json["eCash"].asInt(), json["cards"].asInt(),
            json["actions"].asInt(), json["newPlayers"].asInt(), json["items"].asInt()};
}

Refusal aboveBound(std::string_view what) {
    return Refusal::status(409, fmt::format("more {} than is allowed", what));
}

std::vector<const Json*> configVariants(const Json& config, std::string_view key) {
    std::vector<const Json*> variants;
    if (config[key].exists()) variants.push_back(&config[key]);
    const std::string behindPrefix = fmt::format("_{}", key);
    for (const auto& [name, value] : config.members()) {
        if (name.size() > behindPrefix.size() && name.ends_with(behindPrefix)) variants.push_back(&value);
    }
    return variants;
}

int lowestConfigInt(const Json& config, std::string_view key, int fallback) {
    std::optional<int> lowest;
    for (const Json* variant : configVariants(config, key)) {
        const int value = variant->has("value") ? (*variant)["value"].asInt() : variant->asInt(fallback);
        lowest = std::min(lowest.value_or(INT_MAX), value == -1 ? fallback : value);
    }
    return lowest.value_or(fallback);
}

int boundedAmount(const Call& call, std::string_view key, int most) {
    const int amount = call.amount(key);
    checkAtMost(amount, most, key);
    return amount;
}

int totalCount(const Json& grants) {
    std::int64_t total = 0;
    for (const Json& grant : listOf(grants)) total += amountOf(grant["count"]);
    return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

int superstarFor(int duplicates) {
    return duplicates > 0 ? 1 : 0;
}

Allowance largestAllowance(const Json& config, std::string_view key,
                           const std::function<Allowance(const Json&)>& allowanceOf) {
    Allowance most;
    for (const Json* variant : configVariants(config, key)) most = largestOf(most, allowanceOf(*variant));
    return most;
}

Allowance bagAllowance(const Json& config, std::string_view type, int level) {
    return largestAllowance(config, tableOf(type), [level](const Json& table) { return prizeAllowance(table, level); });
}

int largestEntry(const Json& config, std::string_view key, int level) {
    int largest = 0;
    for (const Json* list : configVariants(config, key)) largest = std::max(largest, entryFor(*list, level).asInt());
    return largest;
}

Allowance prizeAllowance(const Json& table, int level) {
    if (!table.isObject()) return {};
    const auto at = [&](const char* list) { return std::max(entryFor(table[list], level).asInt(), 0); };
    const Json& newCards = table["rW_New"].isArray() ? table["rW_New"][std::size_t{0}] : table["rW_New"];
    return {.coin = at("rW_Coin_UP"),
            .gem = at("rW_Gem_UP"),
            .eCash = at("rW_eCash_UP"),
            .cards = at("rW_maxCard_UP") + at("rW_maxCard_professional_UP") + at("rW_maxCard_superStar_UP"),
            .actions = at("rW_maxAction_UP"),
            .newPlayers = sumOf(newCards) + superstarFor(at("rW_maxCard_superStar_UP"))};
}

void checkBagContents(const Call& call, const Allowance& most) {
    boundedAmount(call, "rW_Coin_UP", most.coin);
    boundedAmount(call, "rW_Gem_UP", most.gem);
    boundedAmount(call, "rW_eCash_UP", most.eCash);
    checkAtMost(totalCount(call.body["cards"]), most.cards, "cards");
    checkAtMost(totalCount(call.body["actions"]), most.actions, "technique uses");
    checkAtMost(call.body.has("new_player") ? 1 : 0, most.newPlayers, "new players");
    checkAtMost(static_cast<int>(listOf(call.body["items"]).size()), most.items, "items");
}

void checkGift(const Call& call, const Allowance& most) {
    boundedAmount(call, "coin", most.coin);
    checkAtMost(totalCount(call.body["card"]), most.cards, "cards");
    checkAtMost(totalCount(call.body["actions"]), most.actions, "technique uses");
}

void owe(Account& account, std::string_view kind, const Allowance& allowance) {
    auto& owed = account.secrets.edit("owed").edit(kind).editElements();
    if (owed.size() >= kMostOwed) owed.erase(owed.begin());
    owed.push_back(allowance.toJson());
}

std::optional<Allowance> takeOwed(Account& account, std::string_view kind) {
    if (account.secrets["owed"][kind].empty()) return std::nullopt;
    auto& owed = account.secrets.edit("owed").edit(kind).editElements();
    const Allowance oldest = Allowance::fromJson(owed.front());
    owed.erase(owed.begin());
    return oldest;
}

void forgetOwed(Account& account, std::string_view kind) {
    if (account.secrets["owed"].has(kind)) account.secrets.edit("owed").erase(kind);
}

void oweDoubleCoins(const Json& config, Account& account, int coins) {
    forgetOwed(account, "doubleCoins");
    owe(account, "doubleCoins", {.coin = coins > 0 ? coins : matchCoins(config, account)});
}

int matchCoins(const Json& config, const Account& account) {
    return std::max(prizes::kLessonCoins, largestEntry(config, "BaceLayer_Prize_Coin", account.level()));
}

void oweSlotBag(Account& account) {
    const int freeSlots = kSlots - static_cast<int>(account.profile["Bag_Award"].size());
    Json& secrets = account.secrets;
    secrets.set("slotBagsOwed", std::clamp(secrets["slotBagsOwed"].asInt() + 1, 0, std::max(freeSlots, 0)));
}

}  // namespace pertasa::backend
