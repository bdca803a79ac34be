#pragma once

// How much a request may ask to be paid. The game rolls its prizes and names their amounts; the server holds each to
// what its configuration and its records allow for that call and that user, and refuses more with 409, changing
// nothing.

#include <functional>
#include <optional>
#include <vector>

#include "backend/road.h"

namespace pertasa::backend {

/// The types of whole new card that a prize may bring, as bits. The first superstar comes only to a club that has
/// none, for the superstar duplicates of the same prize.
enum NewCardType : int { kNewRegular = 1, kNewProfessional = 2, kNewSuperStar = 4, kFirstSuperStar = 8 };

/// The `NewCardType` of a card table's type ("Regular", "Professional", "SuperStar").
int newCardType(std::string_view type);

/// The most that one payment may hold.
struct Allowance {
    int coin = 0, gem = 0, eCash = 0;
    /// Duplicates of regular cards, technique uses in all, whole new cards, and kits, logos or balls.
    int cards = 0, actions = 0, newPlayers = 0, items = 0;
    /// The `NewCardType`s of the new cards.
    int newTypes = 0;
    /// Duplicates of professionals and of superstars: the game spreads each rarity's over cards of that rarity.
    int professionalCards = 0, superStarCards = 0;

    int allCards() const { return cards + professionalCards + superStarCards; }
    /// Whether these duplicates and technique uses are within the other's, rarity by rarity.
    bool within(const Allowance& most) const;
    Json toJson() const;
    static Allowance fromJson(const Json& json);
};

/// The duplicates and technique uses that a request names in these fields, by the rarity of each card.
Allowance askedCards(const Call& call, std::string_view duplicates, std::string_view uses);

Refusal aboveBound(std::string_view what);

/// The entries of the configuration that a device may read for this key: the bare one and those behind the prefix of
/// an A/B test's group or of a segment ("T_B_Key", "whale_Key"). Some segments live on the device alone, so a price or
/// a threshold is held to the most favourable of them.
std::vector<const Json*> configVariants(const Json& config, std::string_view key);
/// The variants of the key that this user's device reads, by the groups of A/B tests ("Test_B_Key") and the segments
/// ("whale_Key") that the server has dealt and stored for the user; the bare entry where none of them has one.
std::vector<const Json*> userVariants(const Json& config, const Account& account, std::string_view key);
/// A whole number of the configuration as the device reads it: an entry for later app versions ({"version",
/// "value"}) by its value, and -1, which the game reads as missing, or no number, as `fallback`.
int configInt(const Json& entry, int fallback);
/// The price of the key that the user's device shows: the lowest of the user's own variants; `fallback` without one.
int userPrice(const Json& config, const Account& account, std::string_view key, int fallback);
/// The price that a request names for what the game showed, which must be that of one of the key's variants. Without
/// one named, the user's own price.
int shownPrice(const Call& call, std::string_view field, std::string_view key, int fallback);
/// The smallest whole number of any variant of the key, counting an entry for later app versions ({"version",
/// "value"}) too; `fallback` where there is none, or where the game reads -1 as missing and falls back to it.
int lowestConfigInt(const Json& config, std::string_view key, int fallback);
/// The amount that the request names, refused above `most`.
int boundedAmount(const Call& call, std::string_view key, int most);
/// The sum of the "count" of each grant, as in [{"id", "count"}].
int totalCount(const Json& grants);

/// Superstar duplicates come with a superstar to use them, for a club that has none.
Allowance withSuperstarFor(Allowance most, int duplicates);
/// What a prize table such as {"rW_Coin_UP": [by level]...} gives at most at this level.
Allowance prizeAllowance(const Json& table, int level);
/// The largest of what each variant of the key allows, each read by `allowanceOf`.
Allowance largestAllowance(const Json& config, std::string_view key,
                           const std::function<Allowance(const Json&)>& allowanceOf);
/// The largest entry for this level (or index) of any variant of a list by level; 0 without one.
int largestEntry(const Json& config, std::string_view key, int level);
/// What a bag of this type holds at most at this level, by the configuration's prize table; nothing without one.
Allowance bagAllowance(const Json& config, std::string_view type, int level);
/// Refuses what a bag's opening names ("rW_Gem_UP" and the other totals, "cards", "actions", "new_player", "items")
/// beyond the allowance.
void checkBagContents(const Call& call, const Allowance& most);
/// Refuses a new card ({"id"}) of a type that the allowance does not bring. A first superstar, which a prize of
/// superstar duplicates brings to a club without one, is one of those that the game draws for it.
void checkNewCard(const Call& call, const Json& given, const Allowance& most);
/// Refuses a gift's "coin", "card" and "actions" beyond the allowance.
void checkGift(const Call& call, const Allowance& most);

/// A prize that one function grants and a later call of the game pays, such as the bag of a new user level. An
/// account keeps a few of each kind, oldest first.
void owe(Account& account, std::string_view kind, const Allowance& allowance);
/// The oldest prize of this kind, which is then no longer owed.
std::optional<Allowance> takeOwed(Account& account, std::string_view kind);
void forgetOwed(Account& account, std::string_view kind);

/// Coins that a match's prize window may double after a video: those of the last won match, or a friendly win's
/// where it paid none. A doubling that came ahead of this report was this match's, so nothing more is owed.
void oweDoubleCoins(const Json& config, Account& account, int coins);
/// Takes a doubling of a match's coins. Most modes report a match only once its prize window has closed, so the
/// window's doubling may come first: one such doubling, of at most a win's coins, waits for the next won match.
void takeDoubleCoins(const Json& config, Account& account, int coins);
/// The coins that a friendly or online win pays at the user's level.
int matchCoins(const Json& config, const Account& account);
/// The most coins that any win that the user may report next pays: a story's first win pays the most.
int mostWinCoins(const Json& config, const Account& account);
/// Lets one bag of this length into a free slot after a won match; a length of 0 lets none.
void oweSlotBag(Account& account, int seconds);
/// Takes a bag of this length that a won match let in: any such bag at the standard length, which is the longest, and
/// a quicker one only where its own win let it. False where none is owed.
bool takeSlotBag(Account& account, int seconds);

}  // namespace pertasa::backend
