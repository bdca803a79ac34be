/*
 * Loads the built-in cards, teams and item costs from content files in a routine that runs over
 * several frames, then answers questions about user levels from the remote config. The card files
 * come first because the teams are built from the card table, and `loaded_` turns true only after
 * the last table.
 */
#include "game/records/local_data.h"

#include "engine/core/files.h"
#include "engine/scene/binder.h"
#include "game/records/remote_config.h"

namespace pertasa {
namespace {

constexpr std::size_t kCardsPerFrame = 10;

/// Spreads the work over frames, so that the splash keeps moving.
Routine loadCards(Path file, PlayerList* cards) {
    const Json elements = readJsonFile(file);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The card joins the list before it is read, so the one that causes the error is already
        // in the list.
        cards->push_back(std::make_shared<player>());
        if (!cards->back()->init_with_json(elements[i])) {
            throw ContentError(file, "the card \"" + elements[i]["id"].asString() + "\" has no readable post");
        }
        if (i % kCardsPerFrame == 0) co_await nextFrame();
    }
}

/// Element 0 of a list by user level is unused, unless it is the only one. Null for an empty list.
const Json& entryAt(const Json& list, int index) {
    if (list.size() < 2) return list[std::size_t{0}];
    // In a list of five, index 0 reads element 1 and index 9 reads element 4, so levels beyond the
    // list keep its last entry.
    return list[static_cast<std::size_t>(std::clamp(index, 1, static_cast<int>(list.size()) - 1))];
}

}  // namespace

PERTASA_SCRIPT(LocalDataCtrl);

void LocalDataCtrl::onCreate() {
    ins = this;
    startRoutine(load());
}

Routine LocalDataCtrl::load() {
    co_await loadCards(contentPath("data/cards.json"), &playerMainData.BacePlayerList);
    co_await loadCards(contentPath("data/retired_cards.json"), &playerMainData.DeletedPlayerList);
    co_await nextFrame();
    // FullTeam is handed the card table, so both card files must be in it by now.
    localTeam.FullTeam(readJsonFile(contentPath("data/teams.json")), playerMainData);
    co_await nextFrame();
    ItemCostCtrl.Init(readJsonFile(contentPath("data/item_costs.json")));
    loaded_ = true;
}

int LocalDataCtrl::MaxLevelXP(int MyLevel) const {
    return entryAt(config().FindConfigJson("MaxLevelXP"), MyLevel).asInt();
}

std::string LocalDataCtrl::MyTitleXP(int MyLevel) const {
    return entryAt(config().FindConfigJson("XPTitle"), MyLevel - 1).asString(RemoteConfig::kMissing);
}

}  // namespace pertasa
