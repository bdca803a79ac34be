/*
 * Finds cards by id, draws random ones under conditions and gathers national squads. The draws all
 * go through drawCard, which looks only at BacePlayerList; the methods differ in the conditions
 * they pass and in whether they hand out the table's own card or a copy. Changing a card that was
 * not copied changes it for everyone who uses the table.
 */
#include "game/records/card_table.h"

#include "engine/core/national_squads.h"
#include "game/frame/extension_methods.h"
#include "game/records/draws.h"
#include "game/records/lists.h"

namespace pertasa {
namespace {

constexpr std::size_t kLargestSquad = 50;
constexpr int kSquadShuffleSwaps = 40;

// Filters first and draws afterwards, so every fitting card is equally likely. The check for an
// empty list is needed because drawOne must not get one.
PlayerPtr drawCard(const PlayerList& cards, const PlayerMainData::Ids& ignore,
                   const std::function<bool(const player&)>& fits) {
    const PlayerList candidates =
        filtered(cards, [&](const PlayerPtr& card) { return fits(*card) && !holds(ignore, card->id); });
    return candidates.empty() ? nullptr : drawOne(candidates);
}

// Keeps the null of a draw that found nothing.
PlayerPtr copyOf(const PlayerPtr& card) {
    return card ? card->copy() : nullptr;
}

/// An empty `wanted` or `refused` is no condition.
bool passes(std::string_view value, std::string_view wanted, std::string_view refused) {
    return (wanted.empty() || value == wanted) && (refused.empty() || value != refused);
}

// A refused nation cancels the wanted one: "Italy" with "Poland" refused accepts every nation
// except "Poland".
bool nationFits(const player& card, std::string_view nation, std::string_view notNation) {
    return passes(card.nation, notNation.empty() ? nation : "", notNation);
}

}  // namespace

// The current cards are searched first, so one of them wins over a retired card with the same id.
PlayerPtr PlayerMainData::FindPlayer(std::string_view ID) const {
    for (const PlayerList* cards : {&BacePlayerList, &DeletedPlayerList}) {
        const auto found = std::ranges::find(*cards, ID, &player::id);
        if (found != cards->end()) return *found;
    }
    return nullptr;
}

// Here `isstar` is about the card's type: false accepts both Regular and Professional.
PlayerPtr PlayerMainData::GetOnePlayerWith(std::string_view Nation, std::string_view NotNation, const Ids& Ignore,
                                           bool isstar) const {
    return drawCard(BacePlayerList, Ignore, [&](const player& card) {
        return (card.Type == CardType::SuperStar) == isstar && nationFits(card, Nation, NotNation);
    });
}

PlayerPtr PlayerMainData::GetOnePlayerWith(std::string_view Nation, std::string_view NotNation, const Ids& Ignore,
                                           CardType typ) const {
    return drawCard(BacePlayerList, Ignore,
                    [&](const player& card) { return card.Type == typ && nationFits(card, Nation, NotNation); });
}

// Here `isstar` is compared with the card's own IsStar flag, not with its type as in
// GetOnePlayerWith.
PlayerPtr PlayerMainData::GetOnePlayerWithPost(std::string_view Nation, std::string_view NotNation, const Ids& Ignore,
                                               PlayerPost Targettype, bool isstar) const {
    return drawCard(BacePlayerList, Ignore, [&](const player& card) {
        return card.post == Targettype && card.IsStar == isstar && nationFits(card, Nation, NotNation);
    });
}

PlayerPtr PlayerMainData::GetOnePlayerWithCardType(const Ids& Ignore, PlayerPost post, CardType type,
                                                   std::string_view TargetNational,
                                                   std::string_view ignoreNational) const {
    // Both nation conditions hold together here; the refused one does not cancel the wanted one.
    return copyOf(drawCard(BacePlayerList, Ignore, [&](const player& card) {
        return card.Type == type && (post == PlayerPost::none || card.post == post) &&
               passes(card.nation, TargetNational, ignoreNational);
    }));
}

// The rules {"Type": "SuperStar", "!Post": "L"} draw a SuperStar of any post but L. A missing rule
// is no condition, and keys other than the three names, plain or with "!", have no effect.
PlayerPtr PlayerMainData::GetOnePlayerWithCardType(const Ids& Ignore, const Rules& Ruls) const {
    const auto rule = [&](const std::string& key) { return Ruls.contains(key) ? Ruls.at(key) : std::string(); };
    const auto obeys = [&](const std::string& key, std::string_view value) {
        return passes(value, rule(key), rule("!" + key));
    };
    return copyOf(drawCard(BacePlayerList, Ignore, [&](const player& card) {
        return obeys("Nation", card.nation) && obeys("Post", nameOf(card.post)) && obeys("Type", nameOf(card.Type));
    }));
}

PlayerList PlayerMainData::FilterByNationIRI(bool isClassic) const {
    return FilterByNation(isClassic ? nations::kClassicIran : nations::kIran);
}

PlayerList PlayerMainData::FilterByNation(std::string_view filtertxt) const {
    const auto belongs = [&](bool retired) {
        // Captures by value, because `retired` is gone once `belongs` has returned this test.
        return [=](const PlayerPtr& card) { return nations::playsFor(filtertxt, card->id, card->nation, retired); };
    };
    PlayerList squad = filtered(BacePlayerList, belongs(false));
    std::ranges::copy_if(DeletedPlayerList, std::back_inserter(squad), belongs(true));
    // A squad of up to 50 keeps its order, with the retired cards at the end.
    if (squad.size() <= kLargestSquad) return squad;

    // The shuffle has to come before the cut: of 60 cards the last 10 go, and unshuffled these
    // would be the retired ones first. The cut reaches `squad` only as long as RandomeChangePos
    // returns a reference to it.
    ExtensionMethods::RandomeChangePos(squad, kSquadShuffleSwaps).resize(kLargestSquad);
    return squad;
}

}  // namespace pertasa
