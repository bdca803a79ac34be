// What gems buy, and the gifts that come with time. Prices and amounts are the server's own, not the request's.

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <span>

#include "backend/bags.h"
#include "backend/bounds.h"
#include "backend/profile.h"

namespace pertasa::backend {

namespace {

/// The game's clock may be a little ahead.
constexpr int kTimerSlack = 2;
constexpr int kSecondsBetweenSpins = 86400;

struct Slot {
    int angle;
    /// A total of the profile, or "energy".
    std::string_view prize;
    int amount;
};

constexpr Slot kWheel[] = {{0, "coin", 100},    {24, "eCash", 10},   {48, "coin", 10000}, {72, "coin", 20},
                           {96, "gem", 20},     {120, "eCash", 100}, {144, "energy", 20}, {168, "gem", 10},
                           {192, "coin", 500},  {216, "coin", 50},   {240, "gem", 5},     {264, "eCash", 1000},
                           {288, "coin", 1000}, {312, "energy", 2},  {336, "gem", 200}};

constexpr std::array<std::string_view, 4> kShopCoins = {"Coin1", "Coin2", "Coin3", "Coin4"};
constexpr std::array<std::string_view, 4> kShopBags = {"Bag1", "Bag2", "Bag3", "Bag4"};

/// The shop's name of a bag kind, as "Bag1" sells "bag1".
std::string productOf(std::string_view kind) {
    std::string sku(kind);
    if (!sku.empty()) sku.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sku.front())));
    return sku;
}

/// The product as the game showed it: the variant of its configuration at the price and count that the request names,
/// or the user's own, the cheapest of them, where it names no price.
const Json& shownProduct(const Call& call, const std::string& sku) {
    static const Json kNone;
    const bool named = call.body.has("price");
    const int price = call.amount("price"), count = call.amount("count");
    const Json* shown = nullptr;
    for (const Json* product :
         named ? configVariants(call.config(), sku) : userVariants(call.config(), call.account, sku)) {
        if (!product->isObject()) continue;
        const bool isShown = !named || ((*product)["Price"].asInt() == price &&
                                        (!call.body.has("count") || (*product)["Count"].asInt() == count));
        if (isShown && (!shown || (*product)["Price"].asInt() < (*shown)["Price"].asInt())) shown = product;
    }
    if (!shown && named && !configVariants(call.config(), sku).empty())
        throw Refusal::status(409, "not the price of the product");
    return shown ? *shown : kNone;
}

/// Takes the gems for the product that the request names, which must be one of these, and records the purchase.
const Json& buyProduct(Call& call, std::span<const std::string_view> onSale) {
    const std::string sku = call.text("sku");
    if (std::ranges::count(onSale, sku) == 0) throw Refusal::badRequest("no such product");
    const Json& product = shownProduct(call, sku);
    if (!product.isObject()) throw Refusal::badRequest("no such product");

    spend(call.profile(), "gem", product["Price"].asInt(), "gemNeed");
    call.profile()
        .edit("buy_item")
        .push(Json::object({{"Sku", sku},
                            {"count", product["Count"]},
                            {"price", product["Price"]},
                            {"time", call.core.clock.unixSeconds()}}));
    return product;
}

Json applyCoin(Call& call) {
    add(call.profile(), "coin", buyProduct(call, kShopCoins)["Count"].asInt());
    return {};
}

/// A bag of the shop holds what its kind ("Bag1" sells "bag1") holds at the user's level, with the new card that
/// its table promises.
Json applyBag(Call& call) {
    buyProduct(call, kShopBags);
    std::string kind = call.text("sku");
    kind.front() = 'b';
    const Allowance most = bagAllowance(call.config(), kind, call.account.level());
    checkBagContents(call, most);
    const Json& newPlayers = listOf(call.body["new_players"]);
    if (static_cast<int>(newPlayers.size()) > most.newPlayers) throw aboveBound("new players");
    for (Json card : newPlayers) {
        checkNewCard(call, card, most);
        grantNewPlayer(call, card.set("level", 1).set("Card", 1));
    }
    grantBagContents(call);
    return Json::object({{"rW_Gem_UP", call.amount("rW_Gem_UP")}, {"rW_Coin_UP", call.amount("rW_Coin_UP")}});
}

/// If the profile's timer has run out, starts it anew and gives true.
bool restartTimer(Call& call, std::string_view timer, int seconds) {
    const std::int64_t now = call.core.clock.unixSeconds();
    if (call.profile()[timer].asLong() > now + kTimerSlack) return false;
    call.profile().set(timer, now + seconds);
    return true;
}

Json openTimeGift(Call& call) {
    const std::string currency = call.text("type");
    if (currency != "gem" && currency != "coin") throw Refusal::badRequest("type");
    const bool isGems = currency == "gem";
    const Json& gift = call.settings()[isGems ? "gemGift" : "coinGift"];
    const std::string_view timer = isGems ? "gemtimegiftlast" : "timegiftlast";
    if (!restartTimer(call, timer, gift["seconds"].asInt())) throw Refusal::word("early");

    const int amount = gift["amount"].asInt() * (isGems && call.body["isdouble"].asBool() ? 2 : 1);
    add(call.profile(), currency, amount);
    return Json::object({{"coin_gift", amount}, {std::string(timer), call.profile()[timer]}});
}

Json& energyOf(Call& call) {
    return call.profile().edit("storyMode").edit("energy");
}

Json openSpin(Call& call) {
    const Slot* slot = std::ranges::find(kWheel, call.amount("id"), &Slot::angle);
    if (slot == std::end(kWheel)) throw Refusal::badRequest("no such slot");
    const bool isEnergy = slot->prize == "energy";

    if (restartTimer(call, "timeSpainlast", kSecondsBetweenSpins)) {
        isEnergy ? add(energyOf(call), "lastGift", slot->amount) : add(call.profile(), slot->prize, slot->amount);
        call.account.secrets.set("lastSpinSlot", slot->angle);
    } else if (call.account.secrets["lastSpinSlot"] != Json(slot->angle)) {
        // The same slot again is the repeat of a report whose answer was lost.
        throw Refusal::word("early");
    }
    Json reply = Json::object({{"timeSpainlast", call.profile()["timeSpainlast"]}});
    if (isEnergy) reply.set("energy", energyOf(call));
    return reply;
}

}  // namespace

std::optional<int> shopBagPrice(const Json& config, std::string_view kind) {
    const std::string sku = productOf(kind);
    if (std::ranges::count(kShopBags, sku) == 0) return std::nullopt;
    std::optional<int> lowest;
    for (const Json* product : configVariants(config, sku)) {
        if (product->isObject()) lowest = std::min(lowest.value_or(INT_MAX), (*product)["Price"].asInt());
    }
    return lowest;
}

namespace {

/// A bag of the shop sends its new player in a list of its own, and never as "new_player".
const Function functions[] = {
    {"ApplayCoin", applyCoin, {field::text("sku"), field::amount("price"), field::amount("count")}},
    {"ApplayBag",
     applyBag,
     {field::text("sku"), field::amount("price"), field::amount("count"), field::amount("rW_Coin_UP"),
      field::amount("rW_Gem_UP"), field::amount("rW_eCash_UP"), field::duplicates("cards"), field::uses("actions"),
      field::items("items"), field::cards("new_players")}},
    {"open_time_gift", openTimeGift, {field::word("type", {"coin", "gem"}), field::flag("isdouble")}},
    {"openSpin", openSpin, {field::amount("id")}}};

}  // namespace

}  // namespace pertasa::backend
