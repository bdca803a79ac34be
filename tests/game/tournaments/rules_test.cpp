/*
 * Checks the tournament rules on plain state objects, without a session or screens. The national
 * tests draw a state, decide its fixtures by hand and let makeStage add the next ones, then read
 * places, tables and texts from the result. The stored text is part of that path, since playUntil
 * writes and reads the state after each stage. The remaining tests cover the opening days, the
 * classic ladder and the daily matches, mostly as tables of inputs with the expected result beside
 * them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/match/difficulty_option.h"
#include "game/tournaments/classic_tournament.h"
#include "game/tournaments/day_matches.h"
#include "game/tournaments/my_day_match.h"
#include "game/tournaments/national_state.h"
#include "game/tournaments/national_windows.h"

namespace pertasa {
namespace {

/// The draw needs the world's random generator.
class NationalTournament : public testing::Test {
    World world;
};

// The type and the user's team are set before the draw is made. The 18 codes are fixed here, so
// these tests don't depend on the local team table.
NationalState drawn(NationalTorType type, std::string myteam) {
    NationalState state;
    state._NationalTorType = type;
    state.Myteam = std::move(myteam);
    state.CreateStartTourMatch({"IRI", "IRI_C", "BRZ", "POL", "FRA", "ITA", "USA", "RUS", "SER", "ARG", "JAP", "GER",
                                "CAN", "CUB", "CHN", "AUS", "EGY", "KOR"});
    return state;
}

// Replaces the sets the match had: first those won by the home side, then those won by the away
// side. decide(match, 2, 3) gives two sets of 25:20 and three of 20:25.
void decide(Match& match, int homeSets, int awaySets) {
    match.sets.assign(homeSets, {0, 25, 20});
    match.sets.insert(match.sets.end(), awaySets, {0, 20, 25});
}

/// Plays stages until `end`, storing and reading the state after each. The user wins up to `lastWin`.
void playUntil(NationalState& state, int end, int lastWin) {
    // An ASSERT that fails in here leaves only this function, and the calling test goes on with a
    // state that stopped early.
    while (state.CurLevel < end) {
        for (Match& match : state.AllMatch) {
            if (match.torlevel != state.CurLevel) continue;
            // The home side wins when the user isn't playing. In his own matches the two
            // comparisons must agree: away at stage 9 with lastWin 8 is false == false, so the
            // home side wins and he is out.
            const bool homeWins =
                !match.isTeam(state.Myteam) || (match.home == state.Myteam) == (state.CurLevel <= lastWin);
            decide(match, homeWins ? 3 : 0, homeWins ? 0 : 3);
        }
        // The stage is raised before the state is stored, so the text is read back at the point
        // where the next fixtures are still to be made.
        ++state.CurLevel;
        // Keeps a copy to compare with, as readText overwrites the state.
        const NationalState before = state;
        state.readText(before.toText());
        ASSERT_EQ(state.AllMatch, before.AllMatch);
        ASSERT_EQ(state.pools, before.pools);
        ASSERT_EQ(state.Myteam, before.Myteam);
        state.makeStage();
        // A second call has nothing to add; otherwise reopening a stage would double its fixtures.
        ASSERT_FALSE(state.makeStage());
    }
}

TEST_F(NationalTournament, RunsFromTheDrawToTheUsersPlace) {
    using enum NationalTorType;
    // The columns are the type, the last stage the user wins, and his place: 0 for the champion, 1
    // for the runner-up, -1 for none. A lost VNL semifinal still gives 2, while WorldCup gives -1
    // for any loss before its final.
    for (const auto& [type, lastWin, place] : {std::tuple(VNL, 11, 0),
                                               {VNL, 10, 1},
                                               {VNL, 8, 2},
                                               {VNL, 0, -1},
                                               {WorldCup, 7, 0},
                                               {WorldCup, 6, 1},
                                               {WorldCup, 5, -1},
                                               {WorldCup, 3, -1}}) {
        NationalState state = drawn(type, "IRI_C");
        // The end is one past the final, which is stage 11 in VNL and 7 in WorldCup.
        playUntil(state, type == VNL ? 12 : 8, lastWin);
        // The number of fixtures is the same however far the user gets.
        EXPECT_EQ(state.AllMatch.size(), type == VNL ? 39u : 40u);
        EXPECT_EQ(state.myPlace(), place) << nameOf(type) << lastWin;
    }
}

TEST_F(NationalTournament, TheMainWindowNamesTheResultAndOffersTheClosingGift) {
    using enum NationalTorType;
    // The gift belongs to VNL alone and needs a place: its beaten semifinalist gets one, the
    // WorldCup champion doesn't. The spaces at the end of the lines are part of the expected text.
    for (const auto& [type, lastWin, line, gift] : {std::tuple(VNL, 11, "تیم شما قهرمان شد  ", true),
                                                    {VNL, 10, "تیم شما نایب قهرمان شد  ", true},
                                                    {VNL, 8, "تیم شما در مرحله نیمه نهایی حذف شد  ", true},
                                                    {VNL, 0, "تیم شما در مرحله گروهی حذف شد", false},
                                                    {WorldCup, 7, "تیم شما قهرمان شد  ", false},
                                                    {WorldCup, 6, "تیم شما نایب قهرمان شد  ", false},
                                                    {WorldCup, 5, "", false},
                                                    {WorldCup, 4, "تیم شما در مرحله گروهی حذف شد", false}}) {
        NationalState state = drawn(type, "IRI");
        playUntil(state, type == VNL ? 12 : 8, lastWin);
        EXPECT_EQ(nationalOutcome(state), line) << nameOf(type) << lastWin;
        EXPECT_EQ(hasClosingGift(state), gift) << nameOf(type) << lastWin;
    }
    // 5 and 6 are the two sides of the border between the group rounds.
    for (const auto& [stage, name] : {std::pair(1, "  مرحله اول گروهی  "),
                                      {5, "  مرحله اول گروهی  "},
                                      {6, "  مرحله دوم گروهی  "},
                                      {9, "  نیمه نهایی  "},
                                      {11, "  فینال  "}}) {
        EXPECT_EQ(leagueStageName(stage), name) << stage;
    }
}

TEST_F(NationalTournament, AFiveSetMatchSharesItsPoints) {
    NationalState state = drawn(NationalTorType::VNL, "IRI");
    // The user loses this one 2:3 and keeps one point; his opponent gets two. The 3:1 below is
    // worth three to its winner, so the order is 3, 2, 1.
    decide(state.AllMatch.at(0), 2, 3);
    decide(state.AllMatch.at(1), 3, 1);
    const std::vector<Rank> table = state.ClacTabel(0);
    EXPECT_EQ(table.at(0).Point, 3);
    EXPECT_EQ(std::pair(table.at(1).Point, table.at(1).mathW), std::pair(2, 1));
    EXPECT_EQ(std::tuple(table.at(2).Team, table.at(2).Point, table.at(2).mathW), std::tuple("IRI", 1, 0));
}

TEST_F(NationalTournament, ADamagedStateStepsBackOrIsNoTournament) {
    NationalState state = drawn(NationalTorType::VNL, "IRI");
    playUntil(state, 3, 0);
    // Stages 3 and 4 have no results yet, so the state claims to be further than its matches show
    // and falls back to 3.
    state.CurLevel = 5;
    state.CheckDataProblem();
    EXPECT_EQ(state.CurLevel, 3);

    // Goes on from the repaired stage 3, with the user winning from here.
    playUntil(state, 8, 11);
    state.CurLevel = 11;
    state.CheckDataProblem();
    EXPECT_EQ(state.CurLevel, 9);

    // Text cut off in the middle empties the fixtures, so none of the earlier ones stay behind.
    state.readText(R"({"AllMatch":[{"match)");
    EXPECT_TRUE(state.AllMatch.empty());
}

TEST_F(NationalTournament, CountsDownToItsOpeningDays) {
    // The fields are the open days, today's number and the seconds of today already gone. From day
    // 1 to day 3 is two days less one hour: 172,800 - 3,600 = 169,200.
    EXPECT_EQ((OpeningDays{{3, 4}, 1, 3600}.CalcToStart()), 86400 + 82800);
    // Day 3 has passed, so the count runs into the next week: 3 - 5 + 7 = 5 days.
    EXPECT_EQ((OpeningDays{{3, 4}, 5, 3600}.CalcToStart()), 5 * 86400 - 3600);
    // The end is the close of day 4, so days 3 and 4 both count.
    EXPECT_EQ((OpeningDays{{3, 4}, 3, 3600}.CalcToEnd()), 2 * 86400 - 3600);
}

TEST_F(NationalTournament, TheStoredTextIsJoinedPieceByPieceWithItsCodesUnquoted) {
    NationalState state;
    state.Myteam = "IRI_C";
    state.pools.at(0) = {"IRI_C", "BRZ"};
    state.AllMatch = {Match("IRI_C", "BRZ", 1, 1), Match("FRA", "POL", 34, 6)};
    // The set's number comes first in the constructor but last in the text.
    state.AllMatch.at(0).sets = {Set{1, 25, 20}};
    state.CurLevel = 2;
    state.InjuryShid = 4;
    state.PlayCount = 3;
    const std::string text = state.toText();
    // Compared character by character, order of keys included. Codes stand bare in the pools and
    // in playrteam but quoted in the matches, so the text is not strict JSON and readText has to
    // take it in this form.
    EXPECT_EQ(text, R"({"AllMatch":[{"matchid":1,"home":"IRI_C","away":"BRZ","torlevel":1,"sets":[{"homeScore":25,)"
                    R"("awayScore":20,"setNUM":1}]},{"matchid":34,"home":"FRA","away":"POL","torlevel":6,"sets":[]}],)"
                    R"("pools":[{"Name":"PoolA","teams":[IRI_C,BRZ]},{"Name":"PoolB","teams":[]},)"
                    R"({"Name":"PoolC","teams":[]},{"Name":"PoolD","teams":[]}],"CurLevel":2,"InjuryShid":4,)"
                    R"("PlayCount":3,"playrteam":IRI_C})");
    NationalState back;
    back.readText(text);
    EXPECT_EQ(std::tuple(back.AllMatch, back.pools, back.CurLevel, back.InjuryShid, back.PlayCount, back.Myteam),
              std::tuple(state.AllMatch, state.pools, 2, 4, 3, std::string("IRI_C")));
    // A state from before the shield and the match count were stored.
    back.readText(R"({"AllMatch":[{"matchid":1,"home":"IRI","away":"BRZ","torlevel":1,"sets":[]}],"pools":[],)"
                  R"("CurLevel":1,"playrteam":IRI})");
    // The same object held 3 and 4 from the read above, so the zeros show that missing keys are
    // reset and not carried over.
    EXPECT_EQ(std::tuple(back.PlayCount, back.InjuryShid, back.Myteam), std::tuple(0, 0, std::string("IRI")));
}

TEST_F(NationalTournament, AFixtureIsTheLastOfItsIdAndTheUsersMatchTheLastOfHisStage) {
    NationalState state;
    state.Myteam = "IRI";
    state.CurLevel = 1;
    // Two fixtures share id 1 and stage 1 on purpose, so that the choice between them can be seen.
    state.AllMatch = {Match("IRI", "BRZ", 1, 1), Match("IRI", "FRA", 1, 1), Match("POL", "USA", 2, 1)};
    EXPECT_EQ(state.FindMatch(1).away, "FRA");
    EXPECT_EQ(state.FindMyMatch(true).away, "FRA");
    // With points on the FRA fixture, the search for an open match passes over it and finds BRZ.
    state.AllMatch.at(1).sets.assign(3, Set{0, 25, 20});
    EXPECT_EQ(state.FindMyMatch(true).away, "BRZ") << "only a fixture without points counts";
    EXPECT_EQ(state.FindMyMatch(false).away, "FRA");
    // An unknown id gives a match with id -1, which callers test for.
    EXPECT_EQ(state.FindMatch(7).matchid, -1);
}

TEST_F(NationalTournament, AGroupCountsPointsWinsAndRatiosOfPlayedMatchesOnly) {
    struct Case {
        int homeSets, awaySets;
        int points, wins;
        float setRatio;
    };
    // The user's team is at home in the first fixture of its group.
    for (const auto& [homeSets, awaySets, points, wins, setRatio] : {Case{3, 0, 3, 1, 3},
                                                                     {3, 1, 3, 1, 3},
                                                                     {3, 2, 2, 1, 1.5f},
                                                                     {2, 3, 1, 0, 2.0f / 3},
                                                                     {1, 3, 0, 0, 1.0f / 3},
                                                                     {0, 3, 0, 0, 0},
                                                                     {2, 2, 0, 0, 0}}) {
        NationalState state = drawn(NationalTorType::VNL, "IRI");
        decide(state.AllMatch.at(0), homeSets, awaySets);
        for (const Rank& row : state.ClacTabel(0)) {
            if (row.Team != "IRI") continue;
            const int counted = std::max(homeSets, awaySets) >= 3;
            EXPECT_EQ(std::tuple(row.Point, row.mathW, row.Math), std::tuple(points, wins, counted))
                << homeSets << awaySets;
            // Ratios such as 2/3 have no exact float, hence the tolerant comparison.
            EXPECT_FLOAT_EQ(row.SetRatio, setRatio) << homeSets << awaySets;
        }
    }
}

TEST_F(NationalTournament, OpensOnItsDaysAndCountsToTheirEnd) {
    EXPECT_TRUE((OpeningDays{{3, 4}, 4, 0}.isOpen()));
    EXPECT_FALSE((OpeningDays{{3, 4}, 5, 0}.isOpen()));
    // With all seven days open the answer is a full week, and the 5,000 seconds already gone are
    // not taken off.
    EXPECT_EQ((OpeningDays{{0, 1, 2, 3, 4, 5, 6}, 2, 5000}.CalcToEnd()), 604800);
    EXPECT_EQ((OpeningDays{{3, 4}, 4, 3600}.CalcToEnd()), 86400 - 3600);
    // The last day listed is 1, which lies in the next week: five days from day 3.
    EXPECT_EQ((OpeningDays{{5, 1}, 3, 0}.CalcToEnd()), (1 - 3 + 7) * 86400);
}

TEST(ClassicLadder, StaysWithinItsMarksAndSumsItsPrizes) {
    ClassicTrnment ladder;
    ladder.read(Json::parse(R"({"Step":0,"Loss":3})"));
    ladder.book(false);
    // Three losses are the upper mark; another loss leaves the count there.
    EXPECT_EQ(ladder.Loss, 3);
    // The sum includes the prize of the current step: 10, then 10 + 20, then 10 + 20 + 30. The
    // step after that adds nothing, because the list has ended, and it is the one with the gift.
    for (const int prize : {10, 30, 60, 60}) {
        EXPECT_EQ(ladder.collected({10, 20, 30}), prize);
        EXPECT_EQ(ladder.ThisStepHasGift(), ladder.Step == 3);
        ladder.book(true);
    }
}

TEST(DayMatches, AnOfferIsReadWithItsDifficultiesByNameOrAllNormal) {
    using enum MatchcDifficultyMode;
    const auto read = [](std::string_view h, std::string_view a) {
        Day_Match match;
        match.Init(Json::parse(fmt::format(
            R"({{"_id": "4", "H_Difficulty": "{}", "A_Difficulty": "{}", "H2_Difficulty": "Hard",
                "A2_Difficulty": "VeryEasy", "GemPlayCost": 7}})",
            h, a)));
        return match;
    };
    // The order is H, A, H2, A2. One unreadable name turns all four to Normal, even the valid Hard
    // and VeryEasy. Names are case-sensitive, and a number is not taken for a name.
    for (const auto& [h, a, wanted] : {std::tuple("Easy", "Noob", std::array{Easy, Noob, Hard, VeryEasy}),
                                       {"Easy", "2", std::array{Normal, Normal, Normal, Normal}},
                                       {"easy", "Noob", std::array{Normal, Normal, Normal, Normal}},
                                       {"", "Noob", std::array{Normal, Normal, Normal, Normal}}}) {
        EXPECT_EQ(read(h, a).difficulty, wanted) << h << " " << a;
    }
    const Day_Match match = read("Easy", "Noob");
    // The offer names only a gem price; the coin price and the start time are absent and read as
    // 0.
    EXPECT_EQ(std::tuple(match._id, match.price.gem, match.price.coin, match.StartTime), std::tuple("4", 7, 0, 0));
}

TEST(DayMatches, AWinIsPaidInTheFirstCurrencyThatTheSideAwards) {
    // Coins come before gems and gems before event money, and a zero is passed over. Only one
    // currency is paid, even when all three are set.
    for (const auto& [coin, gem, eCash, currency, amount] : {std::tuple(3, 5, 7, CurrencyType::Coin, 3),
                                                             {0, 5, 7, CurrencyType::Gem, 5},
                                                             {0, 0, 7, CurrencyType::eCash, 7},
                                                             {0, 0, 0, CurrencyType::Gem, 0}}) {
        const CurrencyToPay prize = Day_Match::Amounts{coin, gem, eCash}.first();
        EXPECT_EQ(prize.Amount, amount) << coin << gem << eCash;
        // When nothing is awarded, the currency has no meaning and is left unchecked.
        if (amount > 0) {
            EXPECT_EQ(prize.Currency, currency) << coin << gem << eCash;
        }
    }
}

TEST(DayMatches, ARecordIsWonBySetsAndUnplayedSetsAndTiesGoAway) {
    const Set home{1, 25, 20}, away{2, 20, 25}, unplayed{3, 0, 0};
    // One home set beside two unplayed ones is 1:0 and wins. 1:1 and an empty list are ties, which
    // go to the away side.
    for (const auto& [sets, homeWins] : {std::pair(std::vector{home, home, away}, true),
                                         {std::vector{home, away}, false},
                                         {std::vector{home, unplayed, unplayed}, true},
                                         {std::vector<Set>{}, false}}) {
        for (const char* side : {"H", "A"}) {
            const My_Day_Match record{.matchday_id = "7", .MyTeam = side, .sets = sets};
            // The record answers for the user's side, so the expected result turns over for "A": a
            // tie is a win there and a loss for "H".
            EXPECT_EQ(record.MeIsWin(), homeWins == (std::string(side) == "H")) << side << sets.size();
        }
    }
}

}  // namespace
}  // namespace pertasa
