#pragma once

#include <map>
#include <string>

#include "engine/core/files.h"

namespace pertasa::backend {

/// What the server reads from data/: the same tables and configuration as the game, and its own settings.
struct Content {
    /// A settings.json in the data folder is laid over data/server_settings.json. Throws ContentError.
    explicit Content(const Path& dataFolder);

    /// The built-in card, current or retired; null if there is none.
    const Json& card(std::string_view id) const;
    /// The row of the item table, with "type" and "cost"; null if there is none.
    const Json& item(std::string_view sku, std::string_view id) const;

    Json config;
    Json settings;
    Json cards;
    Json items;
    /// The built-in national teams too short of cards to field a side, against which the game gives a match up.
    int teamsShortOfASide = 0;

private:
    std::map<std::string, Json, std::less<>> cardsById_;
};

/// How many of the teams of a team table have fewer cards than a side takes, of the current and the retired cards.
int countTeamsShortOfASide(const Json& teams, const Json& cards, const Json& retired);

/// The entry of a list for a level or step counted from 1; the last entry serves all higher ones.
const Json& entryFor(const Json& list, int level);

}  // namespace pertasa::backend
