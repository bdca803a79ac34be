#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/records/teamdata.h"

namespace pertasa {

class PlayerMainData;

/// One built-in team.
struct Local_teamdata {
    std::string teamid, teamname;
    int logoid = 0;
    /// Stars, 0 to 5.
    float rate = 0;
    std::string homeshirt, awayshirt;
    PlayerList players;

    void init_with_player_with_json(const Json& node);
    /// Makes this team a copy of `t` with new cards.
    void Clone(const Local_teamdata& t);
};

/// The computer's teams.
class LocalTeam {
public:
    /// Their cards are the card table's own.
    std::vector<Local_teamdata> AllTeam;

    /// Reads the teams and gives each the cards of its nation.
    void FullTeam(const Json& teams, const PlayerMainData& cards);
    /// Both give a copy with new cards, or a team without cards for an unknown id.
    Local_teamdata GetTeam(std::string_view id) const;
    teamdata LocalTeamToTeam(std::string_view id) const;
};

}  // namespace pertasa
