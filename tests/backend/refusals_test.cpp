// Requests that the game could not have sent, each outside the rule of one field for this user at this moment: each is
// refused whole, and the stored account stays as it was.

#include <fmt/core.h>

#include "backend/calendar.h"
#include "tests/backend/request_rows.h"

namespace pertasa::backend {
namespace {

class Refusals : public RequestTable {
protected:
    struct Row : RequestRow {
        /// The word of a refusal that answers 200; empty for any other.
        std::string_view word = {};
    };

    void check(const Row& row) {
        SCOPED_TRACE(row.what);
        startGuest(row.what, 6);
        const Asked asked = ask(row);
        if (!row.word.empty()) {
            EXPECT_EQ(asked.response.body, row.word);
        }
        expectUnchanged(asked.before);
    }
};

TEST_F(Refusals, EachFieldOutsideTheGamesRuleForThisUserIsRefused) {
    const int tomorrow = Moment::of(clock).day() + 1;
    const std::vector<Row> rows = {
        {"login ladder's next step on the day of a claim",
         "",
         {{"DailyLogin_TakeReward", R"({"level": 1, "gift": 10})"}},
         {"DailyLogin_TakeReward", R"({"level": 2, "gift": 20})"},
         409},
        {"login ladder's step other than today's, at today's gift",
         "",
         {},
         {"DailyLogin_TakeReward", R"({"level": 7, "gift": 10})"},
         409},
        {"key bag with two head-to-head kits",
         R"({"h2hKey": 60})",
         {},
         {"H2h_OpenBag", R"({"items": [{"sku": "KitClub", "id": "ARS_H"}, {"sku": "KitClub", "id": "ARS_A"}]})"},
         409},
        {"shop bag with two new players where its table promises one",
         R"({"gem": 90})",
         {},
         {"ApplayBag", R"({"sku": "Bag2", "new_players": [{"id": "IRI3", "level": 1}, {"id": "IRI12", "level": 1}]})"},
         409},
        {"shop bag of a product of another list", R"({"gem": 1000})", {}, {"ApplayBag", R"({"sku": "Coin1"})"}, 400},
        {"story's first win with more technique uses than its province gives",
         "",
         {},
         {"Story_EndMatch",
          R"({"Step": 1, "star": 3, "WinCoin": 0, "WinEcash": 0, "actions": [{"id": "IRI1", "type": "SRV_Fire", "count": 1000}]})"},
         409},
        {"story step past the map", "", {}, {"Story_EndMatch", R"({"Step": 187, "star": 0})"}, 400},
        {"daily match of another day",
         "",
         {},
         {"Start_DayMatch", fmt::format(R"({{"daymatchid": {}1, "myteam": "H"}})", tomorrow)},
         404},
        {"wheel's other slot on the day of a spin",
         "",
         {{"openSpin", R"({"id": 0})"}},
         {"openSpin", R"({"id": 24})"},
         200,
         "early"},
        {"classic report of a ladder that does not exist",
         "",
         {},
         {"endClassicTrnment", R"({"type": 3, "point": 1})"},
         400},
        {"slot past the last", "", {}, {"openBag", R"({"place": 4, "cost": -1})"}, 400},
        {"first squad with a card of no table",
         R"({"players": []})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "XYZ1"}]})"},
         400},
        {"season day past the season's end",
         R"({"gem": 40})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_FreeDay", R"({"day": 15, "cost": 20})"},
         404},
        {"timed coins before their timer has run out",
         R"({"timegiftlast": 4102444800})",
         {},
         {"open_time_gift", R"({"type": "coin", "isdouble": false})"},
         200,
         "early"},
        {"duplicates bought for a card that is not owned",
         R"({"gem": 100, "players": []})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 1, "cost": 5, "sku": "Gem"})"},
         404},
        {"card levelled past its table's top level",
         R"({"coin": 999999, "players": [{"id": "IRI3", "level": 12, "Card": 999}]})",
         {},
         {"LevelUp", R"({"idplayer": "IRI3"})"},
         409},
        {"free serves for a card that is not owned",
         R"({"gem": 100, "players": []})",
         {},
         {"freeTec", R"({"PlayerList": [{"id": "IRI1"}]})"},
         404},
        {"season step not yet reached",
         R"({"myseason": [{"id": 1, "step": 3, "score": 0}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_takePrize", R"({"step": 4})"},
         403},
        {"season's premium track when it is not held",
         R"({"myseason": [{"id": 1, "step": 3, "score": 0}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_takePrize", R"({"step": 1, "isvip": true})"},
         403},
        {"key bag for fewer keys than its price",
         R"({"h2hKey": 0})",
         {},
         {"H2h_OpenBag", R"({"items": []})"},
         200,
         "keyneeed"},
    };
    for (const Row& row : rows) check(row);
}

/// A bag of a giver, held to that giver's own prize; what another call made due, held to that call's own moment; and
/// what the stored account alone decides.
TEST_F(Refusals, EachGiversBagAndEachStoredLimitHoldsToItsOwnRule) {
    const Step freeEntry{"StartNationaltour", R"({"eCash": 0})"};
    std::vector<Step> elevenNationalWins = {freeEntry};
    elevenNationalWins.insert(elevenNationalWins.end(), 11, {"VNL_EndMatch", "{}"});
    // The season's third step gives a bag of 225, the third place of a national tournament 20 gems, and a classic
    // ladder at its second step 50 and 70 coins.
    const std::vector<Row> rows = {
        {"season step's bag above the step's own bag",
         R"({"myseason": [{"id": 1, "step": 3, "score": 0}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}, {"seasion_takePrize", R"({"step": 3})"}},
         {"openBag", R"({"place": -1, "DirectBagType": "seasion", "rW_Coin_UP": 226})"},
         409},
        {"national closing bag above its place's prize",
         "",
         {freeEntry, {"NationalTor_End", R"({"myrank": 2, "tor_type": "VNL"})"}},
         {"openBag", R"({"place": -1, "DirectBagType": "tour", "rW_Gem_UP": 21})"},
         409},
        {"classic closing bag above the prizes up to its step",
         R"({"ClassicTrnmentType1": {"Step": 2, "Loss": 3, "TakedGift": []}})",
         {{"CloseTrnment", R"({"type": 1, "coin": 0})"}},
         {"openBag", R"({"place": -1, "DirectBagType": "tour", "rW_Coin_UP": 121})"},
         409},
        {"leaderboard prize that the profile does not hold",
         R"({"remote_prize": [{"id": "won", "type": "day_top", "bag": "bag3", "data": "1"}]})",
         {},
         {"take_remote_prize", R"({"id": "never won"})"},
         200},
        {"old points converted where there are none", R"({"tpoint": 0})", {}, {"ConverTpToGem", "{}"}, 200},
        {"national win past the stages of its entry", "", elevenNationalWins, {"VNL_EndMatch", "{}"}, 409},
        {"match report of fewer than no spikes",
         "",
         {},
         {"endmatch", R"({"point": 1, "stepAchievementCount": -1})"},
         400},
        {"season score before the wins that let a match add it",
         R"({"MetaData": {"WinMatchCount": 7}})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"endmatch", R"({"point": 1, "canAddScore": true})"},
         409},
    };
    for (const Row& row : rows) check(row);
}

/// The timed challenges open at their level, and below it pay nothing even where the settings open them.
TEST_F(Refusals, AChallengeBelowItsLevelIsRefused) {
    server->setSetting("challengeGifts", true);
    server->withAccount(user.id, [](Account& account) { account.record.set("level", prizes::kChallengeLevel - 1); });
    const Account before = stored(user);
    EXPECT_EQ(call("ChallangeComplete", R"({"type": 5, "cont": "Gem"})").status, 403);
    EXPECT_EQ(stored(user), before);
}

}  // namespace
}  // namespace pertasa::backend
