/*
 * Reads the data tables once at construction and then answers lookups by reference into what it
 * holds. Cards go through an index by id, items through a scan of their table, and a miss in
 * either gives one shared null value. The same tables also yield the count of national teams that
 * cannot fill a side.
 */
#include "backend/content.h"

#include <algorithm>

#include "engine/core/national_squads.h"
#include "engine/core/settings_file.h"

namespace pertasa::backend {

namespace {

const Json kNone;

}  // namespace

Content::Content(const Path& dataFolder)
    : config(mergeJsonFiles(contentPath("data/config"))),
      settings(readDocumentedSettings(contentPath("data/server_settings.json"))),
      cards(readJsonFile(contentPath("data/cards.json"))),
      items(readJsonFile(contentPath("data/item_costs.json"))) {
    overlaySettings(settings, dataFolder / "settings.json");
    const Json retired = readJsonFile(contentPath("data/retired_cards.json"));
    for (const Json& table : {cards, retired}) {
        // The first entry for an id stays, so a current card wins over a retired one with the same
        // id.
        for (const Json& card : table) cardsById_.emplace(card["id"].asString(), card);
    }
    teamsShortOfASide = countTeamsShortOfASide(readJsonFile(contentPath("data/teams.json")), cards, retired);
}

const Json& Content::card(std::string_view id) const {
    const auto found = cardsById_.find(id);
    return found == cardsById_.end() ? kNone : found->second;
}

const Json& Content::item(std::string_view sku, std::string_view id) const {
    const auto found = std::ranges::find_if(
        items, [&](const Json& row) { return row["sku"].asString() == sku && row["id"].asString() == id; });
    return found == items.end() ? kNone : *found;
}

int countTeamsShortOfASide(const Json& teams, const Json& cards, const Json& retired) {
    const auto squad = [&](std::string_view team) {
        const auto count = [&](const Json& table, bool isRetired) {
            return std::ranges::count_if(table, [&](const Json& card) {
                return nations::playsFor(team, card["id"].asString(), card["nation"].asString(), isRetired);
            });
        };
        return count(cards, false) + count(retired, true);
    };
    return static_cast<int>(std::ranges::count_if(
        teams, [&](const Json& team) { return squad(team["teamid"].asString()) < nations::kSmallestSquad; }));
}

const Json& entryFor(const Json& list, int level) {
    // With 5 entries, level 7 reads index 4 and level 0 reads index 0. The list must have an
    // entry, as the subtraction wraps around at size 0.
    return list[std::min<std::size_t>(std::max(level, 1), list.size()) - 1];
}

}  // namespace pertasa::backend
