/*
 * Reads and edits player profiles held as JSON. The functions that change one look up a card, and
 * often a technique in it, by scanning a list for a matching key, then write through the pointer
 * they get straight into the caller's profile; saving it is left to the caller. Grants and prices
 * go through one clamping helper, and entries of a report or grant that match nothing owned are
 * skipped.
 */
#include "backend/profile.h"

#include <algorithm>
#include <array>
#include <climits>

namespace pertasa::backend {

namespace {

// Gives the first match as a pointer into the list itself, so a change through it lands in the
// holder. The pointer must not be used once that list is replaced.
Json* findBy(Json& list, std::string_view key, std::string_view value) {
    auto& elements = list.editElements();
    const auto found = std::ranges::find_if(elements, [&](const Json& e) { return e[key].asString() == value; });
    return found == elements.end() ? nullptr : &*found;
}

}  // namespace

int add(Json& holder, std::string_view total, std::int64_t change) {
    // The sum is taken in 64 bits and clamped before it is narrowed: 2147483647 + 10 stays
    // 2147483647, and 5 - 8 gives 0.
    const auto sum = static_cast<int>(std::clamp<std::int64_t>(holder[total].asInt() + change, 0, INT_MAX));
    holder.set(total, sum);
    return sum;
}

bool markTaken(Json& list, int number) {
    if (std::ranges::count(list, Json(number)) > 0) return false;
    list.push(number);
    return true;
}

void spend(Json& holder, std::string_view total, int price, std::string refusalWord) {
    // Checked first, because add would stop at 0 and let a total of 30 pay a price of 50. A total
    // equal to the price is enough.
    if (holder[total].asInt() < price) throw Refusal::word(std::move(refusalWord));
    add(holder, total, -price);
}

Json* findCard(Json& profile, std::string_view id) {
    return findBy(profile.edit("players"), "id", id);
}

Json newCard(const Content& content, std::string_view id) {
    const Json& builtIn = content.card(id);
    if (!builtIn.exists()) throw Refusal::badRequest("unknown card");
    Json card = Json::object({{"id", id},
                              {"level", 1},
                              {"Card", builtIn["Card"].asInt()},
                              {"freeTec", Json::object({{"srv", 0}, {"spk", 0}})}});
    // The card has no techniques yet, so each one starts with its built-in count.
    syncTechniques(card, builtIn);
    return card;
}

// Rebuilds the list in the built-in order, so an owned technique that is not offered drops out.
// With 3 uses owned and 5 built in, the card keeps 3; the active level comes from the built-in
// card.
void syncTechniques(Json& card, const Json& builtIn) {
    Json techniques = Json::array();
    for (const Json& offered : builtIn["MySkill"]) {
        const Json* owned = findBy(card.edit("MySkill"), "Type", offered["Type"].asString());
        techniques.push(Json::object({{"Type", offered["Type"]},
                                      {"Count", (owned ? *owned : offered)["Count"].asInt()},
                                      {"ActiveLevel", offered["ActiveLevel"].asInt(1)}}));
    }
    // Replaced only after the loop, which looks up the old counts in this same list.
    card.set("MySkill", techniques);
}

void applyPlayed(Json& profile, const Json& played) {
    for (const Json& reported : listOf(played)) {
        Json* card = findCard(profile, textOf(reported["id"]));
        if (!card) continue;
        for (const Json& technique : listOf(reported["MySkill"])) {
            // With 5 uses owned, a reported 3 leaves 3 and a reported 9 leaves 5.
            Json* owned = findBy(card->edit("MySkill"), "Type", textOf(technique["Type"]));
            // A match only spends uses, so a report never raises them.
            if (owned) owned->set("Count", std::min(amountOf(technique["Count"]), (*owned)["Count"].asInt()));
        }
    }
}

void grantDuplicates(Json& profile, const Json& grants) {
    for (const Json& grant : listOf(grants)) {
        const int count = amountOf(grant["count"]);
        if (Json* card = findCard(profile, textOf(grant["id"]))) add(*card, "Card", count);
    }
}

void grantTechniqueUses(Json& profile, const Json& grants) {
    for (const Json& grant : listOf(grants)) {
        const int count = amountOf(grant["count"]);
        Json* card = findCard(profile, textOf(grant["id"]));
        // A card that is not owned gives a null technique too, so one check covers both cases.
        Json* technique = card ? findBy(card->edit("MySkill"), "Type", textOf(grant["type"])) : nullptr;
        if (technique) add(*technique, "Count", count);
    }
}

Json lineUpOf(const Json& given) {
    if (!given.isObject()) throw Refusal::badRequest("bad line-up");
    Json lineUp;
    for (const std::string_view slot : kLineUpSlots) lineUp.set(slot, textOf(given[slot]));
    return lineUp;
}

Json cardsInTeamOrder(const Json& profile) {
    Json cards = profile["players"];
    // Sorts by the position of the slot that names the card: "rh" is 1 and comes before "ch" at 2.
    // A card in no slot gets the end position, and the stable sort keeps such cards in their
    // stored order.
    std::ranges::stable_sort(cards.editElements(), {}, [&](const Json& card) {
        return std::ranges::find_if(kLineUpSlots,
                                    [&](std::string_view slot) { return profile["Arrange"][slot] == card["id"]; });
    });
    return cards;
}

Json ownRecord(const Account& account, std::string_view token) {
    Json record = account.record;
    // The settings window expects this very text for an account without an address.
    return record.set("api_token", token)
        .set("userId", account.id)
        .set("email", account.record["email"].asString("null"));
}

}  // namespace pertasa::backend
