// The reports of friendly and classic matches and of duels against the computer. Two real matches can send the same
// body, so none counts as a repeat.

#include <fmt/core.h>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "backend/realtime/duels.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

constexpr int kLessons = 4, kLessonGems = 4;
constexpr int kWinXp = 10, kLossXp = 2;
constexpr int kLastClassicStep = 13, kMostClassicLosses = 3;
constexpr int kOnlineMatch = 0;

void addStandings(const Call& call, Json& reply) {
    const Boards& boards = call.core.boards;
    const auto day = boards.standingOf(Board::KZL19_DayLeaderBoard, call.account.id);
    reply.set(nameOf(Board::KZL19_DayLeaderBoard), day ? day->score : 0);
    if (day) reply.set("KZL19_DayLeaderBoard_Rank", day->rank);
    // Only the day's rank is read, and a rank costs a count of those ahead.
    for (const Board board : {Board::KZL19_WeakLeaderBoard, Board::KZL19_TotalLeaderBoard})
        reply.set(nameOf(board), boards.scoreOf(board, call.account.id).value_or(0));
    // The two kinds of report read the week's score under different spellings.
    reply.set("KZL19_WeakLeaderBoar", reply["KZL19_WeakLeaderBoard"]);
}

/// The phone's own report names the kind of match. Only a duel against the computer is reported so, and it pays what
/// a duel between two users pays.
Json endOnlineMatch(Call& call) {
    if (call.amount("type") != kOnlineMatch) throw Refusal::badRequest("no such kind of match");
    const bool won = call.amount("point") > 0;
    payOnlineResult(call.core, call.account, won);
    if (won) oweSlotBag(call.account, prizes::onlineWinBagSeconds(call.account.wins()));
    Json reply = Json::object();
    addStandings(call, reply);
    for (const char* total : {"xp", "coin"}) reply.set(total, call.profile()[total]);
    return reply;
}

/// A friendly win pays at most the coins of the user's level, and a match pays no event cash.
Json endMatch(Call& call) {
    if (call.body.has("type")) return endOnlineMatch(call);
    // The game lets a match add season score only from some wins past the lessons on.
    if (call.body["canAddScore"].asBool() &&
        call.account.wins() < prizes::kLessonWins + prizes::kSeasonScoreWinsPastLessons)
        throw Refusal::status(409, "no season score before its wins");
    const bool won = call.amount("point") > 0;
    const int coins = boundedAmount(call, "winCoin", won ? matchCoins(call.config(), call.account) : 0);
    boundedAmount(call, "wineCash", 0);
    Json& profile = call.profile();
    applyPlayed(profile, call.body["played"]);
    call.core.boards.addResult(call.account, won);
    if (won) {
        oweDoubleCoins(call.config(), call.account, matchCoins(call.config(), call.account));
        oweSlotBag(call.account, prizes::friendlyWinBagSeconds(call.account.wins() + 1));
    }

    add(profile, "coin", coins);
    add(profile, "gem", won && call.account.wins() < kLessons ? kLessonGems : 0);
    add(profile, "xp", won ? kWinXp : kLossXp);
    add(profile.edit("MetaData"), won ? "WinMatchCount" : "LossMatchCount", 1);

    Json reply = Json::object({{"score", 0}});
    addStandings(call, reply);
    OnFriendlyMatch::runAll(call, reply);
    for (const char* total : {"xp", "coin", "gem", "eCash", "MetaData"}) reply.set(total, profile[total]);
    return reply;
}

Json endClassicMatch(Call& call) {
    const int type = call.amount("type");
    if (type != 1 && type != 2) throw Refusal::badRequest("no such tournament");
    const bool won = call.amount("point") > 0;
    applyPlayed(call.profile(), call.body["played"]);
    const std::string ladder = fmt::format("ClassicTrnmentType{}", type);
    const char* counter = won ? "Step" : "Loss";
    const int limit = won ? kLastClassicStep : kMostClassicLosses;
    if (call.profile().has(ladder) && call.profile()[ladder][counter].asInt() < limit) {
        add(call.profile().edit(ladder), counter, 1);
    }
    if (won) oweDoubleCoins(call.config(), call.account, matchCoins(call.config(), call.account));
    return {};
}

const Function functions[] = {
    {"endmatch",
     endMatch,
     {field::amount("point"), field::amount("winCoin"), field::amount("wineCash", 0), field::played("played"),
      field::amount("type"), field::amount("stepAchievementCount"), field::flag("canAddScore")}},
    {"endClassicTrnment", endClassicMatch, {field::amount("point"), field::amount("type"), field::played("played")}},
};

}  // namespace

}  // namespace pertasa::backend
