#pragma once

#include "engine/scene/node.h"
#include "game/records/match_record.h"
#include "game/records/teamdata.h"

namespace pertasa {

class classicTournament;

/// One national tournament.
class NationalTorCtrl : public Component {
public:
    // TODO
    bool isStartTour() const { return false; }
    bool isOpenDay() const { return false; }
    teamdata MyTeamData;
    std::string Myteam;
    arange MyTeamArange;
    /// The user's next fixture; its id is -1 when there is none.
    Match FindMyMatch(bool /*unplayed*/) const { return {}; }
    void SaveTeam() {}
    void EndMatch(const PlayerList& /*AllChanedPlayer*/) {}
};

/// One of the day's matches. An empty id is the user's team.
struct Day_Match {
    std::string HomeID, AwayID;
};

/// The daily matches.
class NationalLegue_Day : public Component {
public:
    // TODO
    std::vector<Day_Match> All_DAY_Match;
    void SetResult(const std::string& /*tor_id*/, const Match& /*m*/) {}
};

/// The hub of the tournaments.
class TrnmentMenu : public Component {
public:
    // TODO
    Ref<NationalTorCtrl> VNLCtrl;
    Ref<classicTournament> Tour1, Tour2;
    Ref<Node> _TeamManament, nationalTorMatchWin, classicTorMatchWin;
    Ref<NationalLegue_Day> nationalLegue_Day;
    /// The national tournament whose match is being played.
    Ref<NationalTorCtrl> runningNational() const { return {}; }
    /// The type of the classic tournament whose match is being played.
    int runningClassicType() const { return 0; }
    /// The user's step in the first or second classic tournament; 0 without one.
    int classicStep(bool /*second*/) const { return 0; }
    void Init() {}
    void Hide() {}
};

}  // namespace pertasa
