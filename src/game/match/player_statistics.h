#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace pertasa {

class Player_Handler;

PERTASA_ENUM(PlayerStaticsActions, ServeActions, RecieveActions, PassActions, SpikeActions, BlockActions, ServePoints,
             RecievePoints, PassPoints, SpikePoints, BlockPoints, ServeErrors, RecieveErrors, PassErrors, SpikeErrors,
             BlockErrors, Errors);

/// What one player has done in a match.
struct PlayerStatics {
    std::string PlayerId;
    std::map<PlayerStaticsActions, int> Statics;

    int Point() const { return sum(PlayerStaticsActions::ServePoints, PlayerStaticsActions::BlockPoints); }
    int Error() const { return sum(PlayerStaticsActions::ServeErrors, PlayerStaticsActions::Errors); }
    int Score() const;
    int Ace() const { return sum(PlayerStaticsActions::ServePoints, PlayerStaticsActions::ServePoints); }
    int Spike() const { return sum(PlayerStaticsActions::SpikePoints, PlayerStaticsActions::SpikePoints); }
    int Block() const { return sum(PlayerStaticsActions::BlockPoints, PlayerStaticsActions::BlockPoints); }

private:
    int sum(PlayerStaticsActions first, PlayerStaticsActions last) const;
};

/// The statistics of one side's players in one match.
class PlayerStaticHandler {
public:
    /// In the order in which they were first counted.
    std::vector<PlayerStatics> playerStaticsCollection;

    void SetStatics(const Player_Handler& athlete, PlayerStaticsActions action);
    void SetStatics(std::string_view playerId, PlayerStaticsActions action);
    /// Null for a player who was never counted.
    const PlayerStatics* GetStatics(std::string_view playerId) const;
    int GetPoint(std::string_view id) const { return of(id, &PlayerStatics::Point); }
    int GetScore(std::string_view id) const { return of(id, &PlayerStatics::Score); }
    int GetError(std::string_view id) const { return of(id, &PlayerStatics::Error); }

    int GetSrvPoint() const { return total(&PlayerStatics::Ace); }
    int GetSpkPoint() const { return total(&PlayerStatics::Spike); }
    int GetBlkPoint() const { return total(&PlayerStatics::Block); }
    int GetErr() const { return total(&PlayerStatics::Error); }
    /// The id of the player with the most points, the earlier one of equals; empty when nothing was counted.
    std::string GetBest() const;

private:
    using Figure = int (PlayerStatics::*)() const;

    int of(std::string_view id, Figure figure) const;
    int total(Figure figure) const;
};

}  // namespace pertasa
