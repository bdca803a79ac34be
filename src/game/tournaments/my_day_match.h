#pragma once

#include <string>
#include <vector>

#include "game/records/match_record.h"

namespace pertasa {

/// The user's record of one started daily match. Only the server changes it.
struct My_Day_Match {
    std::string matchday_id;
    /// The side that the user took: "H" or "A".
    std::string MyTeam;
    bool Revenge = false;
    /// Empty until a result is reported.
    std::vector<Set> sets;

    /// A record without sets counts as a win of the away side.
    bool MeIsWin() const {
        Match played;
        played.sets = sets;
        const MatchResult result = played.MatchResultState();
        return MyTeam == (result.HomeSetWins > result.AwaySetWins ? "H" : "A");
    }

    void Init(const Json& j) {
        matchday_id = j["matchday_id"].asString();
        MyTeam = j["MyTeam"].asString();
        Revenge = j["Revenge"].asBool();
        sets = readSets(j["sets"]);
    }
};

}  // namespace pertasa
