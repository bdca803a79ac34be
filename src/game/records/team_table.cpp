/*
 * Builds the table of built-in teams and hands out copies of them. FullTeam reads each team's look
 * and then attaches the cards of its nation, which stay shared with the card table. The lookups
 * therefore replace the cards with new ones before a match can change them.
 */
#include "game/records/team_table.h"

#include "game/records/card_table.h"

namespace pertasa {
namespace {

/// Iran's cards are shared out between two teams.
PlayerList squadOf(std::string_view teamid, const PlayerMainData& cards) {
    if (teamid == "IRI_C") return cards.FilterByNationIRI(true);
    if (teamid == "IRI") return cards.FilterByNationIRI(false);
    return cards.FilterByNation(teamid);
}

}  // namespace

void Local_teamdata::init_with_player_with_json(const Json& node) {
    teamid = node["teamid"].asString();
    teamname = node["teamname"].asString();
    logoid = node["logoid"].asInt();
    rate = node["rate"].asFloat();
    homeshirt = node["homeshirt"].asString();
    awayshirt = node["awayshirt"].asString();
    players.clear();
}

void Local_teamdata::Clone(const Local_teamdata& t) {
    *this = t;
    // The assignment above copied only pointers; without this step both teams would share their
    // cards.
    players = copyCards(players);
}

void LocalTeam::FullTeam(const Json& teams, const PlayerMainData& cards) {
    // Appends without clearing the table first.
    for (const Json& element : teams) {
        Local_teamdata& team = AllTeam.emplace_back();
        team.init_with_player_with_json(element);
        team.players = squadOf(team.teamid, cards);
    }
}

Local_teamdata LocalTeam::GetTeam(std::string_view id) const {
    Local_teamdata team;
    // Searches from the end, so the latest of several teams with one id wins.
    const auto found = std::ranges::find(AllTeam.rbegin(), AllTeam.rend(), id, &Local_teamdata::teamid);
    if (found != AllTeam.rend()) team.Clone(*found);
    return team;
}

teamdata LocalTeam::LocalTeamToTeam(std::string_view id) const {
    Local_teamdata builtIn = GetTeam(id);
    teamdata team;
    team.teamname = builtIn.teamname;
    team.logoid = std::to_string(builtIn.logoid);
    team.homeshirt = builtIn.homeshirt;
    team.awayshirt = builtIn.awayshirt;
    // Moving is enough, as GetTeam has already made these cards anew.
    team.players = std::move(builtIn.players);
    return team;
}

}  // namespace pertasa
