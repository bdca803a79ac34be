#pragma once

// Rules about a profile's totals and cards that many functions share.

#include <array>

#include "backend/road.h"

namespace pertasa::backend {

/// Changes a total such as "coin", keeping it between 0 and 2^31 - 1, and gives the new value.
int add(Json& holder, std::string_view total, std::int64_t change);
/// Takes a price, or refuses with the bare word when the total is too small.
void spend(Json& holder, std::string_view total, int price, std::string refusalWord);

/// Adds the number to the list; false if it was there.
bool markTaken(Json& list, int number);

/// The owned card, to change in place; null if the profile has none with this id.
Json* findCard(Json& profile, std::string_view id);
/// A built-in card as it is stored for a new owner. Refuses an unknown id.
Json newCard(const Content& content, std::string_view id);
/// Gives the card the built-in card's techniques, keeping the uses of those that it had.
void syncTechniques(Json& card, const Json& builtIn);
/// Takes the technique counts, and nothing else, from the cards of a match report; none of them rises.
void applyPlayed(Json& profile, const Json& played);
/// Add what [{"id", "count"}] and [{"id", "type", "count"}] list. A card or technique that is not owned is passed over.
void grantDuplicates(Json& profile, const Json& grants);
void grantTechniqueUses(Json& profile, const Json& grants);
/// The keys of a line-up's seven slots.
inline constexpr std::array<std::string_view, 7> kLineUpSlots{"s", "rh", "ch", "lh", "oh", "l", "auotl"};
/// The seven slots of a line-up that a request names, and nothing else of it.
Json lineUpOf(const Json& given);
/// The cards in line-up order, then the bench.
Json cardsInTeamOrder(const Json& profile);

/// The account record for its owner, which always carries the token.
Json ownRecord(const Account& account, std::string_view token);

}  // namespace pertasa::backend
