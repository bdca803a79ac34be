#include "backend/content.h"

#include <algorithm>

#include "engine/core/settings_file.h"

namespace pertasa::backend {

Content::Content(const Path& dataFolder)
    : config(mergeJsonFiles(contentPath("data/config"))),
      settings(readDocumentedSettings(contentPath("data/server_settings.json"))),
      cards(readJsonFile(contentPath("data/cards.json"))) {
    overlaySettings(settings, dataFolder / "settings.json");
    for (const Json& table : {cards, readJsonFile(contentPath("data/retired_cards.json"))}) {
        for (const Json& card : table) cardsById_.emplace(card["id"].asString(), card);
    }
}

const Json& Content::card(std::string_view id) const {
    static const Json none;
    const auto found = cardsById_.find(id);
    return found == cardsById_.end() ? none : found->second;
}

const Json& entryFor(const Json& list, int level) {
    return list[std::min<std::size_t>(std::max(level, 1), list.size()) - 1];
}

}  // namespace pertasa::backend
