#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"

namespace pertasa::backend {

class Core;
struct Account;

PERTASA_ENUM(Board, KZL19_DayLeaderBoard, KZL19_WeakLeaderBoard, KZL19_TotalLeaderBoard);

/// The leaderboards. Scores are kept for each day and week, so a new period starts empty and an old one can be read.
class Boards {
public:
    struct Standing {
        /// From 1. Of equal scores, the one reached first is ahead.
        int rank;
        std::string accountId;
        int score;
    };

    /// How a day or a week ended.
    struct Outcome {
        Board board;
        /// The first three places, or as many as there were.
        std::vector<Standing> winners;
    };

    explicit Boards(Core& core) : core_(core) {}

    /// `periodsAgo` 1 is yesterday or last week.
    std::vector<Standing> places(Board board, int firstRank, int count, int periodsAgo = 0) const;
    std::optional<Standing> standingOf(Board board, std::string_view accountId) const;
    /// The account's score in the running period, without the count of those ahead that a rank costs.
    std::optional<int> scoreOf(Board board, std::string_view accountId) const;
    /// Books a match on all three boards. Call it before the account's own count of wins changes.
    void addResult(const Account& account, bool won);
    /// Runs OnPeriodEnd for the days and weeks that have ended since the last call, oldest first.
    void closeEndedPeriods();
    /// After a transaction that was not stored: what it closed is open again.
    void forgetClosedPeriods() { openFrom_ = {}; }

private:
    int period(Board board) const;

    Core& core_;
    /// The day and week before which every period is closed. Scores are booked only in the running period, so
    /// nothing needs closing until the running period changes, and most requests look no further.
    std::optional<std::pair<int, int>> openFrom_;
};

}  // namespace pertasa::backend
