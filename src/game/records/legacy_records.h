#pragma once

// Tournaments between users and the match history, as older servers keep them. No screen shows them at present.

#include <string>
#include <string_view>
#include <vector>

#include "game/records/match_record.h"
#include "game/records/teamdata.h"

namespace pertasa {

/// A round robin between users.
struct tornoment {
    std::string id;
    int capcity = 0;
    std::string creatoruserid;
    std::vector<std::string> joineduserid;
    int len = 0;
    std::vector<Match> matchs;
    std::string name;
    int rewardtype = 0;
    int tornomentstartunix = 0;

    /// A missing key leaves its field as it was; the two lists are always replaced.
    void init_with_json(const Json& s);
    Json ToJson() const;
    bool ISAllMatchEnd() const;
    /// Replaces the matches by one for each pair of users.
    void FullMatch();
};

/// The team of a user who has made a tournament.
struct TornomentTeamData {
    std::string id, userid, username, onesignal_userid;
    teamdata team;

    void InitJson(const Json& J);
};

/// The tournaments that a user can see. An unknown tournament id changes nothing.
struct TornomentCenter {
    std::vector<tornoment> All_Tornoment;
    std::vector<TornomentTeamData> Tornoment_Team_Data;

    void Init(const Json& s);
    /// A position in Tornoment_Team_Data, or -1.
    int GetTeamDataForCreator(std::string_view id) const;
    tornoment* GetTor(std::string_view tid);
    void UpdateMatch(std::string_view tid, const Match& m);
    void ApplayTor(const tornoment& t);
    void removeTor(std::string_view tid);
};

/// The crossed semi-finals of two groups.
struct zarbdari {
    std::string Gr_A_1, Gr_A_2, Gr_B_1, Gr_B_2;
    std::vector<Match> matchs;

    void init_with_json(const Json& s);
};

/// A user's part in tournaments.
struct my_tornoment_state {
    int championcount = 0, joincount = 0;
    std::vector<int> nowtornoment;

    void init_with_json(const Json& s);
};

/// One match of the history.
struct match_history_List {
    std::string teamname;
    int logoid = 0, setwin = 0, setloss = 0;
    std::string userid;

    void Init(const Json& J);
};

/// A user's totals and last ten matches.
struct match_history {
    int dayGoalOpen = 0, dayGoalTakeReward = 0, openNextdayGoal = 0, loss = 0, win = 0;
    std::vector<match_history_List> history;

    void Init(const Json& J);
    void AddRunTime(int w, int l, const match_history_List& F);
};

}  // namespace pertasa
