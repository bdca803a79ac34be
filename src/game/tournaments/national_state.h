#pragma once

// The rules of a national tournament, with no window and no server: draw, stages, standings and the stored text.

#include <array>

#include "game/records/match_record.h"

namespace pertasa {

PERTASA_ENUM(NationalTorType, VNL, WorldCup);

/// One row of a group's standings.
struct Rank {
    /// The place, from 1.
    int Rand = 0;
    std::string Team;
    int Math = 0, mathW = 0, Point = 0;
    int SetWon = 0, SetLost = 0, PointWon = 0, PointLost = 0;
    float SetRatio = 0, PointRatio = 0;
};

/// The fixtures and counters of one league or world cup.
struct NationalState {
    /// The league's knockout has the semi-finals and 39 as its final; the world cup's 39 is for third place.
    static constexpr int kRoundOf16 = 25, kQuarterFinals = 33, kSemiFinals = 37, kThirdPlace = 39;
    static constexpr int kNoPlace = -1;

    NationalTorType _NationalTorType = NationalTorType::VNL;
    std::vector<Match> AllMatch;
    /// The team codes of the groups A to D, in draw order.
    std::array<std::vector<std::string>, 4> pools;
    /// The stage, from 1; 0 without a tournament.
    int CurLevel = 0;
    int PlayCount = 0;
    /// Nobody is injured while PlayCount is at most this.
    int InjuryShid = 0;
    std::string Myteam = "IRI";

    bool isWorldCup() const { return _NationalTorType == NationalTorType::WorldCup; }
    bool isOver() const { return CurLevel > (isWorldCup() ? 7 : 11); }
    int finalId() const { return isWorldCup() ? 40 : 39; }

    /// Draws the groups from these built-in teams and makes their fixtures.
    void CreateStartTourMatch(std::vector<std::string> teams);
    /// Makes the fixtures that the current stage lacks. False if there was nothing to make.
    bool makeStage();
    /// Steps the stage back to where the fixtures agree with it.
    void CheckDataProblem();

    /// Both give a match with the id -1 when there is none.
    Match FindMatch(int id) const;
    Match FindMyMatch(bool checknotplay) const;
    std::vector<Match> fixturesOf(int stage) const;
    bool playsFrom(int stage) const;
    std::vector<Rank> ClacTabel(int pool) const;
    /// 0 for the champion, 1 for the runner-up, 2 for the other prize winners, otherwise kNoPlace.
    int myPlace() const;
    void AddInjuriShild(int m) { InjuryShid = std::max(InjuryShid, PlayCount) + m; }

    std::string toText() const;
    /// A text that holds no tournament leaves none.
    void readText(std::string_view text);

private:
    void addFixture(std::string home, std::string away, int id, int stage);
    void drawLeague(std::vector<std::string> teams);
    void drawWorldCup(std::vector<std::string> teams);
    bool makeLeagueStage();
    bool makeWorldCupStage();
    std::string placed(int pool, int place) const;
    std::string winner(int id) const { return FindMatch(id).MatchResultState().WinTeam; }
    std::string loser(int id) const { return FindMatch(id).MatchResultState().LoseTeam; }
    int poolOf(int id) const;
};

bool isUnplayed(const Match& match);

/// The weekdays on which a national tournament can be entered, seen from one moment.
struct OpeningDays {
    std::vector<int> days;
    int weekday = 0, secondOfDay = 0;

    bool isOpen() const;
    bool isAlwaysOpen() const { return days.size() > 6; }
    int CalcToStart() const;
    int CalcToEnd() const;
};

}  // namespace pertasa
