// What the tournaments count on in the built-in tables and the remote configuration.

#include "engine/core/files.h"
#include "game/frame/language.h"
#include "game/match/difficulty_option.h"
#include "tests/game/records/fixture.h"

namespace pertasa {
namespace {

using testing::IsSupersetOf;

// The nation tests read the local tables through LocalDataCtrl::ins, the key tests the merged
// configuration files. Both are content, so a failure here usually calls for a change of data.
class TournamentContent : public RecordsTest {
protected:
    static const Json& config() {
        // Merged once, on the first call; every later call gets the same constant object.
        static const Json merged = mergeJsonFiles(contentPath("data/config"));
        return merged;
    }
    // Static, so that all_of can take it as a predicate further down.
    static bool isDifficulty(const Json& name) { return parseEnum<MatchcDifficultyMode>(name.asString()).has_value(); }
};

TEST_F(TournamentContent, EveryNationCanBeDrawnAndPlayedThroughATournament) {
    const auto& teams = LocalDataCtrl::ins->localTeam.AllTeam;
    std::vector<std::string> codes;
    codes.reserve(teams.size());
    for (const Local_teamdata& team : teams) codes.push_back(team.teamid);
    // A lower bound, so a new nation doesn't break the test.
    EXPECT_GE(codes.size(), 17u) << "16 nations and the classic Iran";
    EXPECT_THAT(codes, IsSupersetOf({"IRI", "IRI_C", "BRZ", "FRA", "POL", "USA", "JAP", "CHN", "AUS"}));

    for (const Local_teamdata& team : teams) {
        SCOPED_TRACE(team.teamid);
        EXPECT_TRUE(team.rate > 0 && team.rate <= 5);
        // A team added to the local table needs a row under its own code here too.
        EXPECT_TRUE(isDifficulty(config()["Nation_Teams_Hardness"][team.teamid]));
        int liberos = 0, openAtFirstLevel = 0;
        for (const PlayerPtr& card : team.players) {
            // Three letters are compared, so "IRI_C" is cut to "IRI" and may hold the cards of
            // "IRI".
            EXPECT_EQ(card->nation.substr(0, 3), team.teamid.substr(0, 3)) << card->id << ": national teams only";
            EXPECT_GE(card->level, 1) << card->id;
            liberos += card->post == PlayerPost::L;
            // Counts cards, not skills: a card with two skills at level 1 adds one.
            openAtFirstLevel +=
                std::ranges::any_of(card->MySkill, [](const PlayerSkill& s) { return s.ActiveLevel <= 1; });
        }
        EXPECT_GE(liberos, 2) << "a spare libero";
        EXPECT_GE(openAtFirstLevel, 3);
    }
    for (const auto& [code, logo] : {std::pair("IRI", 1100), {"BRZ", 1103}, {"ITA", 1109}, {"POL", 1110}}) {
        EXPECT_EQ(LocalDataCtrl::ins->localTeam.GetTeam(code).logoid, logo) << code;
    }
    const Local_teamdata france = LocalDataCtrl::ins->localTeam.GetTeam("FRA");
    // The shirts start with FRN although the team's code is FRA, so their names can't be built
    // from the code.
    EXPECT_EQ(france.homeshirt + " " + france.awayshirt, "FRN_H FRN_A");
}

TEST_F(TournamentContent, TheTournamentsRemoteKeysHoldWhatTheScreensRead) {
    for (const char* list : {"Nation_Coin", "Nation_Card", "Nation_Professional_Card", "Nation_SuperStar_Card",
                             "Nation_Technic", "Nation_Gem", "Nation_eCash"}) {
        EXPECT_EQ(config()[list].size(), 3u) << list;
    }
    for (const char* kind : {"train", "tec"}) {
        for (const char* id : {"1", "2", "3", "4"}) {
            const Json& row = config()["VNL_Opt"][kind][id];
            EXPECT_GT(row["cost"].asInt(), 0) << kind << id;
            EXPECT_THAT((std::array{"Gem", "eCash"}), testing::Contains(row["unit"].asString())) << kind << id;
        }
    }
    const Json& days = config()["LivOps_VNL"];
    // The loop below would pass on an empty list, so the test stops here.
    ASSERT_GT(days.size(), 0u);
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Each day must be at least one above the day before it: 3, 4 passes, while 5, 1 fails
        // because 1 is below 6.
        EXPECT_TRUE(days[i].asInt() >= (i == 0 ? 0 : days[i - 1].asInt() + 1) && days[i].asInt() <= 6)
            << "the open days run forward within one week, or the end clock is a day short";
    }

    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        EXPECT_GT(config()[fmt::format("ClassicTour{}_EnterCost", type)].asInt(), 0);
        for (const char* list : {"Coin", "Card", "Professional_Card", "SuperStar_Card"})
            EXPECT_EQ(config()[fmt::format("ClassicTour{}_{}", type, list)].size(), 13u) << list;
        // The key is spelled "Hardnees" in the configuration; another spelling finds no list.
        const Json& difficulties = config()[fmt::format("Classic{}Hardnees", type)];
        EXPECT_EQ(difficulties.size(), 12u);
        // all_of holds for an empty list, so the size check above is needed as well.
        EXPECT_TRUE(std::ranges::all_of(difficulties, isDifficulty));
    }
    EXPECT_EQ(config()["DayMatchWinStatus"].asString(), "Point");
    EXPECT_EQ(config()["MatchWinStatus"].asString(), "Point");
    EXPECT_NE(localized("msg_networkproblem"), "") << "the daily matches' own key";
}

}  // namespace
}  // namespace pertasa
