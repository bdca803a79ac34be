#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/records/teamdata.h"
#include "game/server/account.h"

namespace pertasa {

/// One row of a leaderboard.
struct UlmoraLeaderBoardRank {
    int rank = 0;
    std::string userid, username;
    int score = 0;
    std::optional<Avatar> avatar;
    int level = 0;
    teamdata MyTeam;
};

struct UlmoraLeaderBoardResponse {
    Reply Response;
    /// Empty unless the status is 200.
    std::vector<UlmoraLeaderBoardRank> AllRank;
};

/// Reads one leaderboard. Each query calls back once; `owner` is as for Http::post.
struct UlmoraLeaderBoard {
    using Callback = std::function<void(const UlmoraLeaderBoardResponse&)>;

    static constexpr std::string_view kDay = "KZL19_DayLeaderBoard", kWeek = "KZL19_WeakLeaderBoard",
                                      kTotal = "KZL19_TotalLeaderBoard";

    explicit UlmoraLeaderBoard(std::string_view id) : Id(id) {}

    std::string Id;

    void GetPlayerRankInBackground(const Component* owner, Callback result) const;
    void GetOtherPlayerRankInBackground(std::string_view userid, const Component* owner, Callback result) const;
    void GetTopPlayersInBackground(const Component* owner, Callback result) const;
    void GetPlayersAroundMeInBackground(const Component* owner, Callback result) const;
};

/// A score for a named event.
struct UlmoraGameEvent {
    std::string eventname;

    void SendInBackground(int Score, const Component* owner, Http::Callback result) const;
};

}  // namespace pertasa
