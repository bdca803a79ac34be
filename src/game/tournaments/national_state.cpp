/*
 * Holds the rules of a national tournament: it draws the groups, makes each later stage from
 * earlier results, ranks the groups and turns the whole state into text and back. Fixture ids
 * carry the structure, since group membership and knockout pairings are both worked out from them.
 * CurLevel names the stage in play; makeStage() fills it when it has no fixtures, which requires
 * the stages before it to be finished. Standings are not stored but counted anew from AllMatch
 * whenever they are needed.
 */
#include "game/tournaments/national_state.h"

#include <ranges>
#include <regex>

#include <fmt/format.h>

#include "game/frame/extension_methods.h"

namespace pertasa {

using ExtensionMethods::Shake;
using ExtensionMethods::ZeroPick;

namespace {

// Indices into pools, left unscoped so that they work in arithmetic such as C + i / 3.
enum { A, B, C, D };
using Pairing = std::pair<int, int>;

/// Places within a group, round by round.
constexpr Pairing kLeagueRounds[] = {{0, 5}, {1, 4}, {2, 3}, {0, 4}, {5, 3}, {2, 1}, {0, 3}, {4, 2},
                                     {5, 1}, {0, 2}, {3, 1}, {5, 4}, {0, 1}, {2, 5}, {4, 3}};
// One fixture a stage for a group of three, so each team sits out one of the stages 6 to 8.
constexpr Pairing kSecondGroupRounds[] = {{0, 1}, {1, 2}, {0, 2}};
// Two fixtures a stage for a group of four, over the stages 1 to 3.
constexpr Pairing kWorldCupRounds[] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {0, 3}, {1, 2}};
constexpr int kSetsToWin = 3, kDay = 86400;

// The divisor is at least 1, so three sets won and none lost give 3.0 instead of a division by
// zero.
float ratio(int won, int lost) {
    return static_cast<float>(won) / static_cast<float>(std::max(lost, 1));
}

// Adds one match to a team's row, seen from that team's side. A match of other teams, or one in
// which neither side has three sets yet, changes nothing.
void count(Rank& row, const Match& match) {
    const MatchResult result = match.MatchResultState();
    if (!match.isTeam(row.Team) || std::max(result.HomeSetWins, result.AwaySetWins) < kSetsToWin) return;
    const bool atHome = match.home == row.Team;
    const int won = atHome ? result.HomeSetWins : result.AwaySetWins;
    const int lost = atHome ? result.AwaySetWins : result.HomeSetWins;
    ++row.Math;
    row.SetWon += won;
    row.SetLost += lost;
    row.PointWon += atHome ? result.HomePointWins : result.AwayPointWins;
    row.PointLost += atHome ? result.AwayPointWins : result.HomePointWins;
    row.mathW += won == kSetsToWin;
    // A win by 3:0 or 3:1 gives 3 points and a win by 3:2 gives 2. The loser gets 1 point for 2:3
    // and otherwise none.
    row.Point += won == kSetsToWin ? (lost == 2 ? 2 : 3) : won == 2;
    row.SetRatio = ratio(row.SetWon, row.SetLost);
    row.PointRatio = ratio(row.PointWon, row.PointLost);
}

std::string poolName(int pool) {
    return fmt::format("Pool{}", static_cast<char>('A' + pool));
}

/// The stored text has its team codes without quotes.
std::string withQuotedCodes(std::string_view text) {
    // Turns [IRI,JAP] into ["IRI","JAP"]. The closing delimiter is only looked at, not consumed,
    // because the same comma must also open the match for the next code. Text already in quotes
    // does not match, as a quote then follows the delimiter.
    static const std::regex code(R"(([\[,:])([A-Z][A-Z_]*)(?=[\],}]))");
    return std::regex_replace(std::string(text), code, "$1\"$2\"");
}

}  // namespace

// A match without sets counts as unplayed too, since all_of is true for an empty list.
bool isUnplayed(const Match& match) {
    return std::ranges::all_of(match.sets, [](const Set& set) { return set.homeScore == 0 && set.awayScore == 0; });
}

void NationalState::addFixture(std::string home, std::string away, int id, int stage) {
    AllMatch.emplace_back(std::move(home), std::move(away), id, stage);
    if (isWorldCup()) AllMatch.back().SetHomeTeam(Myteam);
}

void NationalState::CreateStartTourMatch(std::vector<std::string> teams) {
    pools = {};
    AllMatch.clear();
    // The user's team leaves the list because the draws place it themselves; left in, it could be
    // drawn a second time. IRI_C is not drawn as an opponent.
    std::erase_if(teams, [this](const std::string& code) {
        return code == Myteam || code == "IRI_C" || (code == "IRI" && Myteam == "IRI_C");
    });
    isWorldCup() ? drawWorldCup(std::move(teams)) : drawLeague(std::move(teams));
    CurLevel = 1;
    PlayCount = InjuryShid = 0;
}

void NationalState::drawLeague(std::vector<std::string> teams) {
    Shake(teams, 30);
    pools.at(A).push_back(Myteam);
    // The user's team already stands first in group A, so A takes the five odd indices and B the
    // six even ones, which makes six teams each. At least eleven teams must be left in the list,
    // or at() throws.
    for (int i = 0; i < 11; ++i) pools.at(i % 2 ? A : B).push_back(teams.at(i));
    int id = 0;
    for (const auto& pool : {pools.at(A), pools.at(B)}) {
        for (const auto& [home, away] : kLeagueRounds) {
            // Group A gets the ids 1 to 15 and B 16 to 30, with three fixtures per group and
            // stage. For a counter of 19 the id is 20 and the stage 19 % 15 / 3 + 1 = 2. poolOf()
            // relies on this numbering.
            addFixture(pool.at(home), pool.at(away), id + 1, id % 15 / 3 + 1);
            ++id;
        }
    }
}

void NationalState::drawWorldCup(std::vector<std::string> teams) {
    std::vector<std::string> second{"IRI", "JAP", "CHN", "AUS"}, first{"BRZ", "FRA", "POL", "USA"};
    Shake(second, 5);
    Shake(first, 5);
    const auto isSeed = [&](const std::string& code) {
        return std::ranges::count(first, code) + std::ranges::count(second, code) > 0;
    };
    // Seeds are placed from their own lists, so they must not come up again among the drawn teams.
    std::erase_if(teams, isSeed);
    Shake(teams, 30);
    // At the front of the list an unseeded user's team always lands in group A, in third place of
    // the draw order.
    if (!isSeed(Myteam)) teams.insert(teams.begin(), Myteam);
    int id = 0;
    for (int i = A; i <= D; ++i) {
        const auto& pool = pools.at(i) = {first.at(i), second.at(i), teams.at(2 * static_cast<std::size_t>(i)),
                                          teams.at(2 * static_cast<std::size_t>(i) + 1)};
        for (const auto& [home, away] : kWorldCupRounds) {
            // Six ids per group, 1 to 24 in all, and two fixtures per group and stage. A counter
            // of 9 gives id 10 and stage 9 % 6 / 2 + 1 = 2.
            addFixture(pool.at(home), pool.at(away), id + 1, id % 6 / 2 + 1);
            ++id;
        }
    }
}

// A stage that already has fixtures is left alone, so repeated calls do not duplicate it.
bool NationalState::makeStage() {
    if (!fixturesOf(CurLevel).empty()) return false;
    return isWorldCup() ? makeWorldCupStage() : makeLeagueStage();
}

bool NationalState::makeLeagueStage() {
    switch (CurLevel) {
        case 6:
            // Each second group mixes both first groups, and the top three of each go through.
            pools.at(C) = {placed(A, 1), placed(A, 3), placed(B, 2)};
            pools.at(D) = {placed(B, 1), placed(A, 2), placed(B, 3)};
            for (int i = 0; i < 6; ++i) {
                const auto& pool = pools.at(C + i / 3);
                const auto [home, away] = kSecondGroupRounds[i % 3];
                // Ids 31 to 33 belong to group C and 34 to 36 to D, as poolOf() expects. Both
                // groups play on the stages 6, 7 and 8.
                addFixture(pool.at(home), pool.at(away), 31 + i, 6 + i % 3);
            }
            return true;
        case 9:
            // Both semi-finals are made at stage 9 although the second is played at stage 10, so
            // stage 10 finds its fixture ready.
            addFixture(placed(C, 1), placed(D, 2), kSemiFinals, 9);
            addFixture(placed(D, 1), placed(C, 2), kSemiFinals + 1, 10);
            return true;
        case 11: addFixture(winner(kSemiFinals), winner(kSemiFinals + 1), finalId(), 11); return true;
        default: return false;
    }
}

bool NationalState::makeWorldCupStage() {
    switch (CurLevel) {
        case 4:
            for (int i = 0; i < 8; ++i) {
                const int pool = i < 4 ? A : C, place = i % 4 + 1;
                // Crosses neighbouring groups, best against last: A1 meets B4, A2 meets B3, and
                // from i = 4 on C1 meets D4.
                addFixture(placed(pool, place), placed(pool + 1, 5 - place), kRoundOf16 + i, 4);
            }
            return true;
        case 5:
            // Pairs from the outside in: id 33 takes the winners of 25 and 32, id 36 those of 28
            // and 29.
            for (int i = 0; i < 4; ++i)
                addFixture(winner(kRoundOf16 + i), winner(kRoundOf16 + 7 - i), kQuarterFinals + i, 5);
            return true;
        case 6: {
            std::vector<std::string> left;
            left.reserve(4);
            for (int i = 0; i < 4; ++i) left.push_back(winner(kQuarterFinals + i));
            // The semi-finals are drawn at random, so making them twice can give different
            // pairings.
            Shake(left, 5);
            for (int i = 0; i < 2; ++i)
                addFixture(left.at(2 * static_cast<std::size_t>(i)), left.at(2 * static_cast<std::size_t>(i) + 1),
                           kSemiFinals + i, 6);
            return true;
        }
        case 7:
            addFixture(loser(kSemiFinals), loser(kSemiFinals + 1), kThirdPlace, 7);
            addFixture(winner(kSemiFinals), winner(kSemiFinals + 1), finalId(), 7);
            return true;
        default: return false;
    }
}

void NationalState::CheckDataProblem() {
    const auto lacks = [this](int id) { return FindMatch(id).matchid == -1; };
    // The checks run from the last stage down, so one pass can fall through several: stage 12
    // without a final becomes 11, and 11 without the first semi-final becomes 9.
    if (CurLevel >= 12 && lacks(39)) CurLevel = 11;
    if ((CurLevel == 11 && lacks(37)) || (CurLevel == 10 && lacks(38))) CurLevel = 9;
    if (CurLevel >= 6 && CurLevel <= 9 && (pools.at(C).empty() || pools.at(D).empty())) CurLevel = 6;
    // Up to stage 5, the current stage steps back while the one before it has a match with fewer
    // than three sets. At stage 1 this ends, because no fixture has stage 0.
    const auto isOpen = [](const Match& match) { return std::ssize(match.sets) < kSetsToWin; };
    while (CurLevel <= 5 && std::ranges::any_of(fixturesOf(CurLevel - 1), isOpen)) --CurLevel;
}

Match NationalState::FindMatch(int id) const {
    // Of two fixtures with one id, the later counts.
    const auto found = std::ranges::find(AllMatch | std::views::reverse, id, &Match::matchid);
    return found == AllMatch.rend() ? Match{} : *found;
}

Match NationalState::FindMyMatch(bool checknotplay) const {
    Match mine;
    for (const Match& match : fixturesOf(CurLevel)) {
        if (match.isTeam(Myteam) && (!checknotplay || isUnplayed(match))) mine = match;
    }
    return mine;
}

std::vector<Match> NationalState::fixturesOf(int stage) const {
    std::vector<Match> found;
    std::ranges::copy_if(AllMatch, std::back_inserter(found),
                         [stage](const Match& match) { return match.torlevel == stage; });
    return found;
}

bool NationalState::playsFrom(int stage) const {
    return std::ranges::any_of(AllMatch,
                               [&](const Match& match) { return match.torlevel >= stage && match.isTeam(Myteam); });
}

// Inverts the numbering of the draws: in the league 16 gives group B and 34 gives D. Knockout ids
// yield 4 or more, so ClacTabel() counts them for no group.
int NationalState::poolOf(int id) const {
    if (isWorldCup()) return (id - 1) / 6;
    return id <= 30 ? (id - 1) / 15 : C + (id - 31) / 3;
}

std::vector<Rank> NationalState::ClacTabel(int pool) const {
    std::vector<Rank> table;
    for (const std::string& code : pools.at(pool)) {
        Rank& row = table.emplace_back();
        row.Team = code;
        for (const Match& match : AllMatch) {
            if (poolOf(match.matchid) == pool) count(row, match);
        }
    }
    // An exchange sort, whose order of level teams decides who goes through.
    const auto merit = [](const Rank& row) { return std::tuple(row.Point, row.SetRatio, row.PointRatio); };
    // Teams are ranked by points, then set ratio, then point ratio. Level teams can change order
    // here: X and Y with 3 points before Z with 6 end as Z, Y, X, because X swaps with Z. A stable
    // sort would send other teams through.
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (merit(table.at(j)) > merit(table.at(i))) std::swap(table.at(i), table.at(j));
        }
        table.at(i).Rand = static_cast<int>(i) + 1;
    }
    return table;
}

std::string NationalState::placed(int pool, int place) const {
    return ZeroPick(ClacTabel(pool), place - 1).Team;
}

int NationalState::myPlace() const {
    if (!isOver()) return kNoPlace;
    if (winner(finalId()) == Myteam) return 0;
    if (loser(finalId()) == Myteam) return 1;
    // The world cup has a match for third place. The league has none, so whoever reached stage 9
    // without playing in the final shares this prize.
    return (isWorldCup() ? winner(kThirdPlace) == Myteam : playsFrom(9)) ? 2 : kNoPlace;
}

// Group and team codes are joined without quotes, so the result is not valid JSON until readText()
// has put them back.
std::string NationalState::toText() const {
    std::vector<std::string> fixtures, groups;
    for (const Match& match : AllMatch) fixtures.push_back(match.ToJson().dump());
    for (int i = A; i <= D; ++i) {
        groups.push_back(fmt::format(R"({{"Name":"{}","teams":[{}]}})", poolName(i), fmt::join(pools.at(i), ",")));
    }
    return fmt::format(
        R"({{"AllMatch":[{}],"pools":[{}],"CurLevel":{},"InjuryShid":{},"PlayCount":{},"playrteam":{}}})",
        fmt::join(fixtures, ","), fmt::join(groups, ","), CurLevel, InjuryShid, PlayCount, Myteam);
}

void NationalState::readText(std::string_view text) {
    AllMatch.clear();
    pools = {};
    CurLevel = 0;
    const Json stored = Json::parse(withQuotedCodes(text));
    // The lists and the stage are already cleared here, so an empty text ends as no tournament.
    // The team code and the two counters keep their old values.
    if (stored["AllMatch"].empty()) return;
    for (const Json& fixture : stored["AllMatch"]) AllMatch.emplace_back().FromJson(fixture);
    for (const Json& group : stored["pools"]) {
        for (int i = A; i <= D; ++i) {
            if (group["Name"].asString() != poolName(i)) continue;
            for (const Json& code : group["teams"]) pools.at(i).push_back(code.asString());
        }
    }
    CurLevel = stored["CurLevel"].asInt();
    PlayCount = stored["PlayCount"].asInt();
    InjuryShid = stored["InjuryShid"].asInt();
    Myteam = stored["playrteam"].asString();
}

bool OpeningDays::isOpen() const {
    return std::ranges::count(days, weekday) > 0;
}

int OpeningDays::CalcToStart() const {
    // The list must not be empty. With days 3 and 4, on weekday 1 at second 3600, this gives 2 *
    // 86400 - 3600 = 169200 seconds; on weekday 5 the start lies five days ahead, in the next
    // week.
    const int ahead = days.front() - weekday;
    return (ahead > 0 ? ahead : ahead < 0 ? ahead + 7 : 1) * kDay - secondOfDay;
}

int OpeningDays::CalcToEnd() const {
    if (isAlwaysOpen()) return 7 * kDay;
    // The last day counts in full: on weekday 3 at second 3600, with 4 as the last day, 2 * 86400
    // - 3600 = 169200 seconds are left.
    const int ahead = days.back() - weekday;
    return (ahead + (ahead < 0 ? 7 : 1)) * kDay - secondOfDay;
}

}  // namespace pertasa
