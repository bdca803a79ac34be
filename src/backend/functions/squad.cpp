// What a user does with the cards that he owns.

#include "backend/bounds.h"
#include "backend/profile.h"

namespace pertasa::backend {

namespace {

constexpr int kFreeServePrice = 100, kFreeServeSeconds = 86400;

Json& ownedCard(Call& call, const Json& id) {
    Json* card = findCard(call.profile(), textOf(id));
    if (!card) throw Refusal::status(404, "no such card");
    return *card;
}

/// Whatever the request says of prices, they come from the server's own table.
Json levelUp(Call& call) {
    const std::string id = call.text("idplayer");
    const int next = ownedCard(call, id)["level"].asInt() + 1;
    const std::string table = "LevelUp_" + call.core.content.card(id)["type"].asString("Regular");
    if (next > static_cast<int>(call.config()[table + "_Card"].size())) throw Refusal::status(409, "top level");
    const auto step = [&](const char* column) { return entryFor(call.config()[table + column], next).asInt(); };

    spend(call.profile(), "coin", step("_Coin"), "upcoin");
    add(call.profile(), "xp", step("_Xp"));
    add(call.profile().edit("MetaData"), "LevelUpPlayerCount", 1);
    Json& card = ownedCard(call, id);
    spend(card, "Card", step("_Card"), "cardneed");
    card.set("level", next);
    return Json::object({{"level", next}});
}

Json setInjury(Call& call) {
    const std::int64_t now = call.core.now().unix;
    ownedCard(call, call.body["pid"])
        .set("injury",
             Json::object(
                 {{"starttime", now}, {"lasttype", call.amount("typ")}, {"lasttime", now + call.amount("len")}}));
    return {};
}

Json endInjury(Call& call) {
    const int cost = call.amount("cost");
    Json& card = ownedCard(call, call.body["pid"]);
    const bool injured =
        card["injury"]["lasttime"].asLong() > call.core.now().unix || card["injury"].has("InjuredLevel");
    card.erase("injury");
    if (injured) spend(call.profile(), "gem", cost, "gemneed");
    return {};
}

Json buyFreeServes(Call& call) {
    // A day of free serves from now on, in place of whatever was free before.
    Json& free = ownedCard(call, listOf(call.body["PlayerList"])[0]["id"]).edit("freeTec");
    free.set("srv", call.core.now().unix + kFreeServeSeconds);
    free.set("spk", 0);
    spend(call.profile(), "gem", kFreeServePrice, "need");
    return {};
}

/// A buying club offers up to a tenth more than the card's value at its level, and the user keeps nine tenths.
int mostForCard(const Call& call, const Json& card) {
    const std::string type = call.core.content.card(card["id"].asString())["type"].asString();
    const char* list = type == "SuperStar"      ? "sellPlayerValue_legend"
                       : type == "Professional" ? "sellPlayerValue_star"
                                                : "sellPlayerValue_common";
    const Json& values = call.config()[list];
    const int level = std::max(card["level"].asInt(), 1);
    if (level > static_cast<int>(values.size())) return 0;
    return static_cast<int>(values[static_cast<std::size_t>(level - 1)].asLong() * 99 / 100 + 1);
}

/// A card that is already gone pays nothing, so a repeat is harmless.
Json sellCard(Call& call) {
    const std::string id = call.text("playerId");
    const Json* sold = findCard(call.profile(), id);
    const int price = sold ? boundedAmount(call, "cost", mostForCard(call, *sold)) : call.amount("cost");
    const auto isSold = [&](const Json& card) { return card["id"].asString() == id; };
    if (std::erase_if(call.profile().edit("players").editElements(), isSold) > 0) add(call.profile(), "coin", price);
    return {};
}

Json consumeEventCash(Call& call) {
    spend(call.profile(), "eCash", call.amount("cost"), "need");
    spend(call.profile(), "gem", call.amount("costGem"), "need");
    return {};
}

const Function functions[] = {
    {"LevelUp", levelUp, {field::text("idplayer")}},
    {"Set_Injury", setInjury, {field::text("pid"), field::amount("typ"), field::amount("len")}},
    {"End_Injury", endInjury, {field::text("pid"), field::amount("cost")}},
    {"freeTec", buyFreeServes, {field::cards("PlayerList")}},
    {"SellPlayer", sellCard, {field::text("playerId"), field::amount("cost")}},
    {"Consume_eCash", consumeEventCash, {field::amount("cost"), field::amount("costGem")}}};

}  // namespace

}  // namespace pertasa::backend
