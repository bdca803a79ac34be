#pragma once

#include <optional>

#include "backend/road.h"

namespace pertasa::backend {

/// Pays what the game has rolled for a bag: the three currencies, "new_player", "items", "cards" and "actions".
void grantBagContents(Call& call);
/// Adds the card that {"id", "level"} names, unless it is owned, with what a new player starts with.
void grantNewPlayer(Call& call, const Json& given);
/// Adds the kits, logos and balls of [{"sku", "id"}] that are not owned yet. Refuses one that the item table lacks.
void grantItems(Call& call, const Json& items);
/// Refuses an item that is not of this kind of the item table, which is the kind that the bag's roll draws from.
void checkItemKind(const Call& call, const Json& items, std::string_view kind);
/// The gems for which the shop sells a bag of this kind ("bag1" is the product "Bag1"); nothing for a kind that it
/// does not sell.
std::optional<int> shopBagPrice(const Json& config, std::string_view kind);
/// Whether the profile has this kit, logo or ball, counting those that everybody has.
bool ownsItem(const Json& profile, std::string_view sku, std::string_view id);

}  // namespace pertasa::backend
