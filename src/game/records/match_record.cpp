/*
 * Adds up the sets of a match, decides matches without play by a weighted draw, and turns matches
 * into Json and back. Both forms of MatchResultState share one summing loop and differ in which
 * sets they count as won. A simulated match fills `sets` just as a played one does, so its result
 * is read in the same way.
 */
#include "game/records/match_record.h"

#include "engine/scene/world.h"
#include "game/records/lists.h"
#include "game/records/team_table.h"

namespace pertasa {
namespace {

constexpr int kSetsToWin = 3;
constexpr int kSimulatedSetPoints = 7;
constexpr int kSetShuffleSwaps = 8;

// Points count from every set, but only a decided set adds a set win. With 25:20 and 3:1, and 25
// points needed, the points are 28:21 and the sets 1:0.
template <class IsDecided>
MatchResult totalsOf(const std::vector<Set>& sets, IsDecided isDecided) {
    MatchResult result;
    for (const Set& set : sets) {
        result.HomePointWins += set.homeScore;
        result.AwayPointWins += set.awayScore;
        if (isDecided(set)) ++(set.homeScore > set.awayScore ? result.HomeSetWins : result.AwaySetWins);
    }
    return result;
}

// The division drops the fraction: levels 3, 4 and 4 give 3. A team without cards gives 0 instead
// of dividing by zero.
int meanLevel(const Local_teamdata& team) {
    int sum = 0;
    for (const PlayerPtr& card : team.players) sum += card->level;
    return team.players.empty() ? 0 : sum / static_cast<int>(team.players.size());
}

}  // namespace

std::vector<Set> readSets(const Json& array) {
    return readList(array, [](const Json& set) {
        return Set{set["setNUM"].asInt(), set["homeScore"].asInt(), set["awayScore"].asInt()};
    });
}

void Match::SetHomeTeam(std::string_view h) {
    // Only the ids change places. Scores already in `sets` stay where they are, so this is for a
    // match without sets.
    if (away == h) std::swap(home, away);
}

MatchResult Match::MatchResultState() const {
    // A set at 0:0 counts as not yet played and gives nobody a win.
    MatchResult result = totalsOf(sets, [](const Set& set) { return set.homeScore != 0 || set.awayScore != 0; });
    const bool homeWon = result.HomeSetWins > result.AwaySetWins;
    result.WinTeam = homeWon ? home : away;
    result.LoseTeam = homeWon ? away : home;
    return result;
}

MatchResult Match::MatchResultState(int maxpoit) const {
    return totalsOf(sets, [&](const Set& set) { return std::max(set.homeScore, set.awayScore) >= maxpoit; });
}

void Match::Similation(const Local_teamdata& Home, const Local_teamdata& Away) {
    int homeTickets = std::max(meanLevel(Home), 0);
    int awayTickets = std::max(meanLevel(Away), 0);
    // Without this, two teams of mean level 0 would leave no ticket to draw.
    if (homeTickets + awayTickets <= 0) homeTickets = awayTickets = 1;

    sets.clear();
    // Each team has one ticket for each mean level: 6 against 2 makes eight tickets, so home takes
    // about three sets in four.
    std::vector<char> tickets(static_cast<std::size_t>(homeTickets), 'H');
    tickets.resize(tickets.size() + static_cast<std::size_t>(awayTickets), 'A');
    const auto drawTicket = [&] { return rng().range(0, static_cast<int>(tickets.size())); };
    // Play stops at a side's third win, so a match has three to five sets.
    for (int homeWins = 0, awayWins = 0; std::max(homeWins, awayWins) < kSetsToWin;) {
        // The tickets stay shuffled from one set to the next.
        int drawn = drawTicket();
        for (int swap = 0; swap < kSetShuffleSwaps; ++swap) {
            const int other = drawTicket();
            std::swap(tickets.at(static_cast<std::size_t>(drawn)), tickets.at(static_cast<std::size_t>(other)));
            // Drawn anew after each swap; the position left by the last round decides the set.
            drawn = drawTicket();
        }
        const bool toHome = tickets.at(static_cast<std::size_t>(drawn)) == 'H';
        const int loserPoints = rng().range(2, 5);
        sets.push_back(toHome ? Set{0, kSimulatedSetPoints, loserPoints} : Set{0, loserPoints, kSimulatedSetPoints});
        ++(toHome ? homeWins : awayWins);
    }
}

Json Match::ToJson() const {
    return Json::object(
        {{"matchid", matchid}, {"home", home}, {"away", away}, {"torlevel", torlevel}, {"sets", ToJsonSets()}});
}

Json Match::ToJsonSets() const {
    return Json::arrayOf(sets, [](const Set& set) {
        // These keys must match those that readSets looks up.
        return Json::object({{"homeScore", set.homeScore}, {"awayScore", set.awayScore}, {"setNUM", set.setNUM}});
    });
}

void Match::FromJson(const Json& J) {
    matchid = J["matchid"].asInt();
    home = J["home"].asString();
    away = J["away"].asString();
    torlevel = J["torlevel"].asInt();
    sets = readSets(J["sets"]);
}

}  // namespace pertasa
