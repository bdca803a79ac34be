// Line-ups, and the order of a team's list that follows from them.

#include <map>
#include <optional>

#include "engine/core/log.h"
#include "game/records/draws.h"
#include "game/records/lists.h"
#include "game/records/teamdata.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using enum PlayerPost;
using Slot = std::string arange::*;

/// A slot with the post that suits it, in the order in which the automatic line-ups choose.
struct SlotRole {
    const char* key;
    Slot slot;
    PlayerPost post;
};
constexpr SlotRole kRoles[] = {{"s", &arange::s, S},         {"lh", &arange::lh, WH}, {"ch", &arange::ch, MB},
                               {"rh", &arange::rh, OH},      {"oh", &arange::oh, OH}, {"l", &arange::l, L},
                               {"auotl", &arange::auotl, MB}};

/// The order in which slots that found nobody of their post get someone else.
constexpr Slot kFillOrder[] = {&arange::s,  &arange::lh, &arange::rh,   &arange::ch,
                               &arange::oh, &arange::l,  &arange::auotl};

/// The line-up's first slots, in which a libero may not stand.
constexpr int kSlotsBeforeLibero = 5;

std::map<PlayerPost, PlayerList> byPost(const PlayerList& cards) {
    std::map<PlayerPost, PlayerList> groups;
    for (const PlayerPtr& card : cards) groups[card->post].push_back(card);
    return groups;
}

PlayerPtr takeFirst(PlayerList& cards) {
    PlayerPtr first = cards.at(0);
    cards.erase(cards.begin());
    return first;
}

/// The last resort: the first cards whatever their posts, as far as they go.
arange firstSeven(const PlayerList& cards) {
    arange lineUp;
    for (std::size_t i = 0; i < std::min(cards.size(), std::size(kRoles)); ++i) lineUp.*kRoles[i].slot = cards[i]->id;
    return lineUp;
}

/// Gives each empty slot one of the `spares`; nothing when they run out.
std::optional<arange> completed(arange lineUp, PlayerList spares, PlayerPtr (*take)(PlayerList&)) {
    for (const Slot slot : kFillOrder) {
        if (!(lineUp.*slot).empty()) continue;
        if (spares.empty()) return std::nullopt;
        lineUp.*slot = take(spares)->id;
    }
    return lineUp;
}

int strengthOf(const player& card) {
    if (card.Type == CardType::SuperStar) return card.level + 10;
    return card.level + (card.Type == CardType::Professional ? 3 : 0);
}

}  // namespace

Json arange::tojson() const {
    Json json = Json::object();
    for (const SlotRole& role : kRoles) json.set(role.key, this->*role.slot);
    return json;
}

void arange::init_with_json(const Json& x) {
    for (const SlotRole& role : kRoles) this->*role.slot = x[role.key].asString();
}

bool teamdata::CheckArange() const {
    return players.size() >= kSlotsBeforeLibero && std::none_of(players.begin(), players.begin() + kSlotsBeforeLibero,
                                                                [](const PlayerPtr& card) { return card->post == L; });
}

void teamdata::SyncWitchArange(const arange& arg) {
    const auto ids = arg.ids();
    // A card named twice takes its first slot, and the bench ranks after every slot.
    std::ranges::stable_sort(players, {},
                             [&](const PlayerPtr& card) { return std::ranges::find(ids, card->id) - ids.begin(); });
}

arange teamdata::MakeArange() {
    auto candidates = byPost(players);
    if (candidates[OH].size() < 2) candidates[OH].clear();

    arange lineUp;
    for (const SlotRole& role : kRoles) {
        if (!candidates[role.post].empty()) lineUp.*role.slot = takeOne(candidates[role.post])->id;
    }
    const auto isSpare = [&](const PlayerPtr& card) { return card->post != L && !holds(lineUp.ids(), card->id); };
    lineUp = completed(lineUp, filtered(players, isSpare), takeFirst).value_or(firstSeven(players));
    SyncWitchArange(lineUp);
    return lineUp;
}

arange teamdata::MakeBestArange() {
    auto candidates = byPost(players);
    for (auto& [post, cards] : candidates) SortList(cards);

    arange lineUp;
    for (const SlotRole& role : kRoles) {
        if (!candidates[role.post].empty()) lineUp.*role.slot = takeFirst(candidates[role.post])->id;
    }
    PlayerList spares;
    for (const PlayerPost post : {S, WH, MB, OH}) std::ranges::copy(candidates[post], std::back_inserter(spares));
    if (const auto filled = completed(lineUp, spares, takeOne<PlayerPtr>)) {
        lineUp = *filled;
    } else {
        if (UlmoraBackEnd::Ins && UlmoraBackEnd::Ins->DebugMode) logInfo("Not");
        lineUp = firstSeven(players);
    }
    SyncWitchArange(lineUp);
    return lineUp;
}

PlayerList& teamdata::SortList(PlayerList& S) {
    exchangeSort(S, [](const PlayerPtr& a, const PlayerPtr& b) { return strengthOf(*a) > strengthOf(*b); });
    return S;
}

}  // namespace pertasa
