/*
 * Keeps the leaderboard scores in one table, with a row for each board, period and account. A
 * result is booked in the running period of every board, and the reading methods find their rows
 * through the same period numbers. When a day or week is over, its first places are handed to the
 * OnPeriodEnd handlers, and a counter in the database remembers how far that has come. A copy of
 * the running periods in memory spares most calls that search.
 */
#include "backend/boards.h"

#include <climits>

#include "backend/road.h"

namespace pertasa::backend {

namespace {

constexpr int kWinPoints = 14, kLossPoints = -9;
/// A beginner loses no points.
constexpr int kWinsBeforeLossesCount = 10;
constexpr int kWinners = 3;

}  // namespace

int Boards::period(Board board) const {
    // The total board has the one period 0, so it never ends and is not among the boards that get
    // closed.
    if (board == Board::KZL19_TotalLeaderBoard) return 0;
    return board == Board::KZL19_DayLeaderBoard ? core_.now().day() : core_.now().week();
}

std::vector<Boards::Standing> Boards::places(Board board, int firstRank, int count, int periodsAgo) const {
    std::vector<Standing> standings;
    // This order decides ties and must agree with the comparison in standingOf. Rank 11 with a
    // count of 10 skips ten rows and returns places 11 to 20.
    for (const Json& row : core_.database.query("SELECT account, score FROM scores WHERE board = ? AND period = ? "
                                                "ORDER BY score DESC, at, account LIMIT ? OFFSET ?",
                                                {board, period(board) - periodsAgo, count, firstRank - 1})) {
        standings.push_back({firstRank++, row["account"].asString(), row["score"].asInt()});
    }
    return standings;
}

std::optional<Boards::Standing> Boards::standingOf(Board board, std::string_view accountId) const {
    // Counts the rows that are ahead, and the account's own row as well, so the leader gets 1.
    // With scores of 28, 14 at time 5 and 14 at time 9, the last one counts three rows and is
    // third.
    const Json row = core_.database.first(
        "SELECT score, (SELECT count(*) FROM scores other WHERE board = ?1 AND period = ?2 AND (other.score > "
        "own.score OR "
        "(other.score = own.score AND (other.at, other.account) <= (own.at, own.account)))) AS place "
        "FROM scores own WHERE board = ?1 AND period = ?2 AND account = ?3",
        {board, period(board), accountId});
    if (!row.exists()) return std::nullopt;
    return Standing{row["place"].asInt(), std::string(accountId), row["score"].asInt()};
}

std::optional<int> Boards::scoreOf(Board board, std::string_view accountId) const {
    const Json row = core_.database.first("SELECT score FROM scores WHERE board = ? AND period = ? AND account = ?",
                                          {board, period(board), accountId});
    if (!row.exists()) return std::nullopt;
    return row["score"].asInt();
}

void Boards::addResult(const Account& account, bool won) {
    // Such a loss leaves no trace: it neither makes a row nor renews the time of one.
    if (!won && account.wins() < kWinsBeforeLossesCount) return;
    for (const Board board : enumValues<Board>()) {
        // A score stays between 0 and INT_MAX: a loss at 5 points gives 0, not -4. The time is
        // renewed with each booking, which places the account behind others that already had the
        // same score.
        core_.database.execute(
            "INSERT INTO scores VALUES (?1, ?2, ?3, max(0, ?4), ?5) ON CONFLICT (board, period, account) "
            "DO UPDATE SET score = min(?6, max(0, score + ?4)), at = ?5",
            {board, period(board), account.id, won ? kWinPoints : kLossPoints, core_.now().unix, INT_MAX});
    }
}

void Boards::closeEndedPeriods() {
    const std::pair running{period(Board::KZL19_DayLeaderBoard), period(Board::KZL19_WeakLeaderBoard)};
    if (openFrom_ == running) return;
    Database& database = core_.database;
    // The counter named after a board holds its last closed period.
    for (const Board board : {Board::KZL19_DayLeaderBoard, Board::KZL19_WeakLeaderBoard}) {
        for (const Json& ended :
             database.query("SELECT DISTINCT period FROM scores WHERE board = ?1 AND period < ?2 AND "
                            "period > coalesce((SELECT value FROM counters WHERE name = ?1), 0) ORDER BY period",
                            {board, period(board)})) {
            // One transaction for each period, so the handlers' database changes and the counter
            // are stored together, and a failure later in the loop leaves earlier periods closed.
            database.transaction([&] {
                // `places` counts back from the running period: with 23 running, period 20 is 3
                // ago.
                const Outcome outcome{board, places(board, 1, kWinners, period(board) - ended["period"].asInt())};
                OnPeriodEnd::runAll(core_, outcome);
                database.execute("REPLACE INTO counters VALUES (?, ?)", {board, ended["period"]});
            });
        }
    }
    // Set only when all went through; after an exception the next call searches again.
    openFrom_ = running;
}

}  // namespace pertasa::backend
