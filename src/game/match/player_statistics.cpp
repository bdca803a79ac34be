/*
 * Counts what each player does in a match and derives the figures from those counts. SetStatics
 * adds one to an action of a player, creating his entry the first time, and each figure is a sum
 * over a range of PlayerStaticsActions. The enum's order is therefore part of the logic: a value
 * inserted in the wrong block changes points, errors and scores.
 */
#include "game/match/player_statistics.h"

#include <algorithm>

#include "game/rally/player_handler.h"

namespace pertasa {

// Six actions, two points and one error give 6 + 5 * (2 - 1) = 11; more errors than points can
// take the score below zero.
int PlayerStatics::Score() const {
    constexpr int kActionsPerPoint = 5;
    return sum(PlayerStaticsActions::ServeActions, PlayerStaticsActions::BlockActions) +
           kActionsPerPoint * (Point() - Error());
}

int PlayerStatics::sum(PlayerStaticsActions first, PlayerStaticsActions last) const {
    int total = 0;
    for (const auto& [action, count] : Statics) {
        if (action >= first && action <= last) total += count;
    }
    return total;
}

void PlayerStaticHandler::SetStatics(const Player_Handler& athlete, PlayerStaticsActions action) {
    SetStatics(athlete.card().id, action);
}

void PlayerStaticHandler::SetStatics(std::string_view playerId, PlayerStaticsActions action) {
    auto found = std::ranges::find(playerStaticsCollection, playerId, &PlayerStatics::PlayerId);
    // The insertion may move the vector's elements, so pointers from an earlier GetStatics no
    // longer hold.
    if (found == playerStaticsCollection.end())
        found = playerStaticsCollection.insert(found, {std::string(playerId), {}});
    ++found->Statics[action];
}

const PlayerStatics* PlayerStaticHandler::GetStatics(std::string_view playerId) const {
    const auto found = std::ranges::find(playerStaticsCollection, playerId, &PlayerStatics::PlayerId);
    return found == playerStaticsCollection.end() ? nullptr : &*found;
}

std::string PlayerStaticHandler::GetBest() const {
    const auto best = std::ranges::max_element(playerStaticsCollection, {}, &PlayerStatics::Point);
    return best == playerStaticsCollection.end() ? std::string() : best->PlayerId;
}

int PlayerStaticHandler::of(std::string_view id, Figure figure) const {
    const PlayerStatics* statistics = GetStatics(id);
    return statistics ? (statistics->*figure)() : 0;
}

int PlayerStaticHandler::total(Figure figure) const {
    int sum = 0;
    for (const PlayerStatics& statistics : playerStaticsCollection) sum += (statistics.*figure)();
    return sum;
}

}  // namespace pertasa
