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

private:
    std::map<std::string, Json, std::less<>> cardsById_;
};

/// The entry of a list for a level or step counted from 1; the last entry serves all higher ones.
const Json& entryFor(const Json& list, int level);

}  // namespace pertasa::backend
