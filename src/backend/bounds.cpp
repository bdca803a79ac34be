/*
 * Works out the most that a player may receive and the prices that he may pay, and refuses
 * requests outside of that with status 409. Limits come from the configuration, where one key can
 * have several variants; they are merged into an Allowance that the contents of a request are
 * checked against. Prizes earned now and collected later wait in the account's secrets, to be
 * taken once. The functions change only the Account they are given, so the caller has to store it.
 */
#include "backend/bounds.h"

#include <algorithm>
#include <climits>

#include "backend/core.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

/// Prizes that wait longer than this many are dropped, oldest first.
constexpr std::size_t kMostOwed = 20;
// The bags that a profile can hold at once; oweSlotBag measures the free places against it.
constexpr int kSlots = 4;
/// A doubling of a match's coins taken before its report: the coins, until the next won match.
constexpr std::string_view kDoubledAhead = "doubledAhead";
/// The kind of a bag whose giver filled its prize.
constexpr std::string_view kPrizeNode = "direct";

/// The configuration names the prize table of most bags by their type; two have a second edition.
std::string tableOf(std::string_view type) {
    // "MegaBag" gives "MegaBagV2_In", and "bag1" gives "bag1_In".
    return std::string(type) + (type == "StarterBag" || type == "MegaBag" ? "V2_In" : "_In");
}

int sumOf(const Json& counts) {
    int sum = 0;
    // A negative count is taken as 0, so that it cannot offset another: 2 and -1 make 2.
    for (const auto& [name, count] : counts.members()) sum += std::max(count.asInt(), 0);
    return sum;
}

void checkAtMost(int amount, int most, std::string_view what) {
    if (amount > most) throw aboveBound(what);
}

/// The larger of each amount of the two.
Allowance largestOf(const Allowance& one, const Allowance& other) {
    // Each field is compared by itself, so 100 coins with 1 gem and 50 coins with 5 gems give 100
    // coins and 5 gems. The new types are bits, and are united. A field added to Allowance must be
    // added here too, or the merge drops it.
    return {.coin = std::max(one.coin, other.coin),
            .gem = std::max(one.gem, other.gem),
            .eCash = std::max(one.eCash, other.eCash),
            .cards = std::max(one.cards, other.cards),
            .actions = std::max(one.actions, other.actions),
            .newPlayers = std::max(one.newPlayers, other.newPlayers),
            .items = std::max(one.items, other.items),
            .newTypes = one.newTypes | other.newTypes,
            .professionalCards = std::max(one.professionalCards, other.professionalCards),
            .superStarCards = std::max(one.superStarCards, other.superStarCards)};
}

}  // namespace

int newCardType(std::string_view type) {
    // Every other type, an unknown one included, counts as regular.
    return type == "SuperStar" ? kNewSuperStar : type == "Professional" ? kNewProfessional : kNewRegular;
}

bool Allowance::within(const Allowance& most) const {
    // Covers only duplicates and technique uses, the parts that askedCards fills. Coins, gems, new
    // players and items are compared by the callers.
    return cards <= most.cards && professionalCards <= most.professionalCards &&
           superStarCards <= most.superStarCards && actions <= most.actions;
}

Json Allowance::toJson() const {
    // This is the form in which a prize waits in the secrets, so each key must be read back under
    // the same name in fromJson.
    return Json::object({{"coin", coin},
                         {"gem", gem},
                         {"eCash", eCash},
                         {"cards", cards},
                         {"professionalCards", professionalCards},
                         {"superStarCards", superStarCards},
                         {"actions", actions},
                         {"newPlayers", newPlayers},
                         {"items", items},
                         {"newTypes", newTypes}});
}

Allowance Allowance::fromJson(const Json& json) {
    // A prize owed before new cards had types brings a card of any.
    constexpr int kAnyType = kNewRegular | kNewProfessional | kNewSuperStar;
    return {.coin = json["coin"].asInt(),
            .gem = json["gem"].asInt(),
            .eCash = json["eCash"].asInt(),
            .cards = json["cards"].asInt(),
            .actions = json["actions"].asInt(),
            .newPlayers = json["newPlayers"].asInt(),
            .items = json["items"].asInt(),
            .newTypes = json["newTypes"].asInt(kAnyType),
            // One owed before duplicates had rarities brings them of any.
            .professionalCards = json["professionalCards"].asInt(json["cards"].asInt()),
            .superStarCards = json["superStarCards"].asInt(json["cards"].asInt())};
}

Allowance askedCards(const Call& call, std::string_view duplicates, std::string_view uses) {
    Allowance asked{.actions = totalCount(call.body[uses])};
    for (const Json& grant : listOf(call.body[duplicates])) {
        // The rarity comes from the server's own card table, not from the request, so a super
        // star's duplicates cannot be passed off as regular ones.
        const std::string type = call.core.content.card(grant["id"].asString())["type"].asString();
        int& rarity = type == "SuperStar"      ? asked.superStarCards
                      : type == "Professional" ? asked.professionalCards
                                               : asked.cards;
        // Added in 64 bits and capped: INT_MAX plus 1 stays INT_MAX. A sum that wrapped round
        // would come out small or negative and pass the check.
        rarity = static_cast<int>(std::min<std::int64_t>(std::int64_t{rarity} + amountOf(grant["count"]), INT_MAX));
    }
    return asked;
}

Refusal aboveBound(std::string_view what) {
    return Refusal::status(409, fmt::format("more {} than is allowed", what));
}

std::vector<const Json*> configVariants(const Json& config, std::string_view key) {
    std::vector<const Json*> variants;
    if (config[key].exists()) variants.push_back(&config[key]);
    // Takes the plain key and every name that ends in "_" and the key, whoever that variant is
    // for. For "Price" both "Price" and "A_b_Price" are found. The pointers lead into `config`,
    // which must outlive them unchanged.
    const std::string behindPrefix = fmt::format("_{}", key);
    for (const auto& [name, value] : config.members()) {
        if (name.size() > behindPrefix.size() && name.ends_with(behindPrefix)) variants.push_back(&value);
    }
    return variants;
}

std::vector<const Json*> userVariants(const Json& config, const Account& account, std::string_view key) {
    std::vector<const Json*> variants;
    const auto consider = [&](std::string prefix) {
        const Json& entry = config[prefix.append("_").append(key)];
        if (entry.exists()) variants.push_back(&entry);
    };
    // A test "A" with group "b" looks for "A_b_" and the key, a segment "s" for "s_" and the key.
    // The plain key counts only when none of these exists.
    for (const auto& [test, group] : account.secrets["testGroups"].members()) consider(test + "_" + group.asString());
    for (const Json& segment : account.profile["all_seg"]) consider(segment.asString());
    if (variants.empty() && config[key].exists()) variants.push_back(&config[key]);
    return variants;
}

int configInt(const Json& entry, int fallback) {
    // An entry is either the bare number or an object that holds it under "value". In both forms
    // -1 means that the fallback applies.
    const int value = entry.has("value") ? entry["value"].asInt(fallback) : entry.asInt(fallback);
    return value == -1 ? fallback : value;
}

namespace {

int lowestOf(const std::vector<const Json*>& variants, int fallback) {
    std::optional<int> lowest;
    // A variant of -1 takes part as the fallback: -1 and 50 with a fallback of 30 give 30.
    // Starting from INT_MAX lets the first variant set the value.
    for (const Json* variant : variants) lowest = std::min(lowest.value_or(INT_MAX), configInt(*variant, fallback));
    return lowest.value_or(fallback);
}

}  // namespace

int userPrice(const Json& config, const Account& account, std::string_view key, int fallback) {
    // A user who is in several tests or segments gets the lowest of their prices.
    return lowestOf(userVariants(config, account, key), fallback);
}

int shownPrice(const Call& call, std::string_view field, std::string_view key, int fallback) {
    // A request that does not name its price is charged the user's own.
    if (!call.body.has(field)) return userPrice(call.config(), call.account, key, fallback);
    const int named = call.amount(field);
    const auto isPrice = [&](const Json* variant) { return configInt(*variant, fallback) == named; };
    // The named price may be that of any variant, not just of this user's. With variants of 100
    // and 80, both pass and 90 is refused.
    if (std::ranges::none_of(configVariants(call.config(), key), isPrice))
        throw Refusal::status(409, fmt::format("not the price of {}", key));
    return named;
}

int lowestConfigInt(const Json& config, std::string_view key, int fallback) {
    // Unlike userPrice, this looks at the variants of all users, so it is a lower limit for
    // everybody.
    return lowestOf(configVariants(config, key), fallback);
}

int boundedAmount(const Call& call, std::string_view key, int most) {
    // Returns the checked amount, so that the caller pays out the same number that was compared.
    // An amount equal to the limit passes.
    const int amount = call.amount(key);
    checkAtMost(amount, most, key);
    return amount;
}

int totalCount(const Json& grants) {
    // Summed in 64 bits and capped at the end, so that many large counts cannot wrap round to a
    // small total.
    std::int64_t total = 0;
    for (const Json& grant : listOf(grants)) total += amountOf(grant["count"]);
    return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

Allowance withSuperstarFor(Allowance most, int duplicates) {
    // Where a prize can hold duplicates of super stars, a player who owns none may get a first
    // super star instead. This makes room for one new player and sets the bit for it; checkNewCard
    // decides whether the player qualifies.
    if (duplicates <= 0) return most;
    most.newPlayers = std::max(most.newPlayers, 1);
    most.newTypes |= kFirstSuperStar;
    return most;
}

Allowance largestAllowance(const Json& config, std::string_view key,
                           const std::function<Allowance(const Json&)>& allowanceOf) {
    // With no variant in the configuration the allowance stays empty.
    Allowance most;
    for (const Json* variant : configVariants(config, key)) most = largestOf(most, allowanceOf(*variant));
    return most;
}

Allowance bagAllowance(const Json& config, std::string_view type, int level) {
    // The user's own variant is not looked up: the merged limit is at least as high as that of
    // each variant at this level.
    return largestAllowance(config, tableOf(type), [level](const Json& table) { return prizeAllowance(table, level); });
}

int largestEntry(const Json& config, std::string_view key, int level) {
    int largest = 0;
    for (const Json* list : configVariants(config, key)) largest = std::max(largest, entryFor(*list, level).asInt());
    return largest;
}

Allowance prizeAllowance(const Json& table, int level) {
    // A table that is missing or malformed allows nothing.
    if (!table.isObject()) return {};
    // The lists are read by the account's level, and a negative entry is taken as 0.
    const auto at = [&](const char* list) { return std::max(entryFor(table[list], level).asInt(), 0); };
    // The counts of new cards are either an object or a list, of which the first element is used.
    const Json& newCards = table["rW_New"].isArray() ? table["rW_New"][std::size_t{0}] : table["rW_New"];
    int newTypes = 0;
    for (const auto& [name, type] :
         {std::pair{"regular", kNewRegular}, {"professional", kNewProfessional}, {"superStar", kNewSuperStar}}) {
        // A type whose count is 0 is not allowed, even when the table names it.
        if (newCards[name].asInt() > 0) newTypes |= type;
    }
    const Allowance most{.coin = at("rW_Coin_UP"),
                         .gem = at("rW_Gem_UP"),
                         .eCash = at("rW_eCash_UP"),
                         .cards = at("rW_maxCard_UP"),
                         .actions = at("rW_maxAction_UP"),
                         .newPlayers = sumOf(newCards),
                         .newTypes = newTypes,
                         .professionalCards = at("rW_maxCard_professional_UP"),
                         .superStarCards = at("rW_maxCard_superStar_UP")};
    // Comes last, because it has to raise the number of new players and the types that were read
    // from the table.
    return withSuperstarFor(most, at("rW_maxCard_superStar_UP"));
}

void checkBagContents(const Call& call, const Allowance& most) {
    // Only checks, and throws at the first excess. It must run before the contents are granted,
    // since nothing here takes them back.
    boundedAmount(call, "rW_Coin_UP", most.coin);
    boundedAmount(call, "rW_Gem_UP", most.gem);
    boundedAmount(call, "rW_eCash_UP", most.eCash);
    if (!askedCards(call, "cards", "actions").within(most)) throw aboveBound("duplicates or technique uses");
    // The request has room for one new player, so it counts as 1 or 0.
    checkAtMost(call.body.has("new_player") ? 1 : 0, most.newPlayers, "new players");
    if (call.body.has("new_player")) {
        checkNewCard(call, call.body["new_player"], most);
        // A bag rolled from its table gives its new player at the first level; a prize that its giver filled, at the
        // level that the giver drew it.
        if (call.text("bag_type") != kPrizeNode && amountOf(call.body["new_player"]["level"]) > 1)
            throw aboveBound("new player's level");
    }
    checkAtMost(static_cast<int>(listOf(call.body["items"]).size()), most.items, "items");
}

void checkNewCard(const Call& call, const Json& given, const Allowance& most) {
    const Content& content = call.core.content;
    // The type is looked up by id in the server's content, and a card without one counts as
    // regular.
    const std::string type = content.card(textOf(given["id"]))["type"].asString("Regular");
    const int bit = newCardType(type);
    if ((most.newTypes & bit) != 0) return;
    const auto isStar = [&](const Json& card) {
        return content.card(card["id"].asString())["type"].asString() == "SuperStar";
    };
    // The one exception to the allowed types. The prize must leave room for a first super star,
    // the card must be on the list of first ones, and none of the player's cards may be a super
    // star.
    const bool isFirstStar = bit == kNewSuperStar && (most.newTypes & kFirstSuperStar) != 0 &&
                             std::ranges::count(prizes::kFirstSuperStars, textOf(given["id"])) > 0 &&
                             std::ranges::none_of(call.account.profile["players"], isStar);
    if (!isFirstStar) throw aboveBound("new players of this type");
}

void checkGift(const Call& call, const Allowance& most) {
    boundedAmount(call, "coin", most.coin);
    // The same check as for a bag, but a gift has its duplicates under "card" instead of "cards".
    if (!askedCards(call, "card", "actions").within(most)) throw aboveBound("duplicates or technique uses");
}

void owe(Account& account, std::string_view kind, const Allowance& allowance) {
    auto& owed = account.secrets.edit("owed").edit(kind).editElements();
    // Makes room before adding, so a list never grows past the limit: with 20 waiting, the 21st
    // pushes out the first.
    if (owed.size() >= kMostOwed) owed.erase(owed.begin());
    owed.push_back(allowance.toJson());
}

std::optional<Allowance> takeOwed(Account& account, std::string_view kind) {
    if (account.secrets["owed"][kind].empty()) return std::nullopt;
    auto& owed = account.secrets.edit("owed").edit(kind).editElements();
    // Read before the entry is erased, which would leave the reference dangling. Once erased, the
    // prize cannot be taken again.
    const Allowance oldest = Allowance::fromJson(owed.front());
    owed.erase(owed.begin());
    return oldest;
}

void forgetOwed(Account& account, std::string_view kind) {
    if (account.secrets["owed"].has(kind)) account.secrets.edit("owed").erase(kind);
}

void oweDoubleCoins(const Json& config, Account& account, int coins) {
    // Only the latest match can be doubled, so an offer that was not used ends here.
    forgetOwed(account, "doubleCoins");
    // The coins of this match were doubled before its report came. The mark is cleared and nothing
    // is owed, or they could be doubled twice.
    if (account.secrets.has(kDoubledAhead)) {
        account.secrets.erase(kDoubledAhead);
        return;
    }
    // A report without a coin count is owed what a match pays at the account's level.
    owe(account, "doubleCoins", {.coin = coins > 0 ? coins : matchCoins(config, account)});
}

void takeDoubleCoins(const Json& config, Account& account, int coins) {
    // The match has been reported, so its own coins are the limit: with 50 owed, 60 is refused.
    if (const auto owed = takeOwed(account, "doubleCoins")) {
        if (coins > owed->coin) throw aboveBound("coins");
        return;
    }
    // No report yet, so the limit is the most that a win can pay. The mark allows one such
    // doubling until oweDoubleCoins clears it.
    if (account.secrets.has(kDoubledAhead) || coins > mostWinCoins(config, account)) throw aboveBound("coins");
    account.secrets.set(kDoubledAhead, coins);
}

int matchCoins(const Json& config, const Account& account) {
    // The coins of a lesson are the least that this returns, also when the configuration has no
    // such list.
    return std::max(prizes::kLessonCoins, largestEntry(config, "BaceLayer_Prize_Coin", account.level()));
}

int mostWinCoins(const Json& config, const Account& account) {
    // Takes the larger of the two prize lists, since the kind of match is not known before its
    // report.
    return std::max(matchCoins(config, account), largestEntry(config, "Ostani_Prize_Coin", account.level()));
}

namespace {

/// The lengths of the bags owed, oldest first. A count kept before the lengths were is of standard bags.
std::vector<Json>& owedSlotBags(Json& secrets) {
    // Runs once for each account: an old count of 3 becomes three bags of the standard length, and
    // the count is erased.
    if (!secrets["slotBags"].isArray()) {
        const int count = std::max(secrets["slotBagsOwed"].asInt(), 0);
        secrets.set("slotBags", Json::arrayOf(std::vector<int>(count, prizes::kSlotBagSeconds)));
        secrets.erase("slotBagsOwed");
    }
    return secrets.edit("slotBags").editElements();
}

}  // namespace

void oweSlotBag(Account& account, int seconds) {
    if (seconds <= 0) return;
    // With 3 of the 4 slots filled, 1 is free. A profile with more bags than slots gives 0, not a
    // negative number.
    const int freeSlots = std::max(kSlots - static_cast<int>(account.profile["Bag_Award"].size()), 0);
    std::vector<Json>& owed = owedSlotBags(account.secrets);
    owed.emplace_back(seconds);
    // A win with every slot full leaves no bag on the phone.
    if (owed.size() > static_cast<std::size_t>(freeSlots)) owed.erase(owed.begin(), owed.end() - freeSlots);
}

bool takeSlotBag(Account& account, int seconds) {
    std::vector<Json>& owed = owedSlotBags(account.secrets);
    auto bag = std::ranges::find(owed, Json(seconds));
    // An exact length is preferred. A request for the standard length may also take the oldest bag
    // of another length, but not the other way round.
    if (bag == owed.end() && seconds == prizes::kSlotBagSeconds && !owed.empty()) bag = owed.begin();
    // Nothing was removed in this case, and the caller has to refuse the bag.
    if (bag == owed.end()) return false;
    owed.erase(bag);
    return true;
}

}  // namespace pertasa::backend
