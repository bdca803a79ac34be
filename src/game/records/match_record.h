#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace pertasa {

struct Local_teamdata;

/// The score of one set.
struct Set {
    int setNUM = 0;
    int homeScore = 0;
    int awayScore = 0;

    bool operator==(const Set&) const = default;
};

std::vector<Set> readSets(const Json& array);

/// The totals of a match. The two team ids are empty while it is undecided.
struct MatchResult {
    int HomeSetWins = 0, AwaySetWins = 0;
    int HomePointWins = 0, AwayPointWins = 0;
    std::string WinTeam, LoseTeam;
};

/// One match between two teams named by id: running, a fixture or a result.
struct Match {
    Match() = default;
    Match(std::string h, std::string a, int id, int lev)
        : matchid(id), home(std::move(h)), away(std::move(a)), torlevel(lev) {}

    /// The number within its tournament.
    int matchid = -1;
    std::string home, away;
    /// The tournament's stage.
    int torlevel = 0;
    std::vector<Set> sets;

    /// Turns the fixture round when `h` is the away team.
    void SetHomeTeam(std::string_view h);
    bool isTeam(std::string_view h) const { return home == h || away == h; }
    /// The summary of a finished match. Whatever is level goes to the away team.
    MatchResult MatchResultState() const;
    /// The running score, in which a set counts once a side has `maxpoit`.
    MatchResult MatchResultState(int maxpoit) const;
    /// Decides the match without playing it; each set goes by the teams' mean levels.
    void Similation(const Local_teamdata& Home, const Local_teamdata& Away);

    Json ToJson() const;
    Json ToJsonSets() const;
    void FromJson(const Json& J);
    void Clone(const Match& c) { *this = c; }
    bool operator==(const Match&) const = default;
};

}  // namespace pertasa
