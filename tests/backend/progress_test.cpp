#include "backend/bags.h"
#include "backend/calendar.h"
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

constexpr std::string_view kWin = R"({"point": 1, "canAddScore": true, "stepAchievementCount": 3})";

class ProgressServer : public ServerTest {
protected:
    /// The game lets a match add season score only from the eighth win on.
    void SetUp() override {
        setWins(prizes::kLessonWins + prizes::kSeasonScoreWinsPastLessons);
        ok("seasion_Submit", R"({"seasonId": 1})");
    }
};

TEST_F(ProgressServer, ScoreBecomesStepsAndEachGiftIsPaidOnce) {
    EXPECT_EQ(ok("endmatch", kWin)["score"].asInt(), 15);
    EXPECT_EQ(call("seasion_nextStep").body, "need");
    EXPECT_NE(call("seasion_takePrize", R"({"step": 1})").status, 200);
    EXPECT_EQ(ok("endmatch", R"({"point": 1})")["score"].asInt(), 15);
    ok("endmatch", kWin);
    EXPECT_EQ(ok("seasion_nextStep").dump(), R"({"step":1,"score":0})");

    const int coins = profile()["coin"].asInt();
    EXPECT_EQ(ok("seasion_takePrize", R"({"step": 1, "amount": "99999"})")["coin"].asInt(), coins + 60);
    EXPECT_EQ(call("seasion_takePrize", R"({"step": 1})").body, "taked");
    EXPECT_NE(call("seasion_takePrize", R"({"step": 1, "isvip": true})").status, 200);
    EXPECT_EQ(ok("seasion_Submit", R"({"seasonId": 1})")["step"].asInt(), 1);

    give(R"({"myseason": [{"id": 1, "step": 30, "score": 0}]})");
    EXPECT_EQ(ok("endmatch", kWin)["score"].asInt(), 0);
}

/// The track shows an open button only on the first closed day, so no later day is sold.
TEST_F(ProgressServer, OnlyTheFirstClosedDayIsSoldAtTheConfiguredPriceOnce) {
    give(R"({"gem": 30})");
    const Account before = stored(user);
    EXPECT_EQ(call("seasion_FreeDay", R"({"day": 3, "cost": 20})").status, 403);
    EXPECT_EQ(stored(user), before);
    for (const auto& [day, gemsLeft] : {std::pair{1, 30}, {2, 10}, {2, 10}}) {
        EXPECT_EQ(ok("seasion_FreeDay", fmt::format(R"({{"day": {}, "cost": 20}})", day))["gem"].asInt(), gemsLeft);
    }
    EXPECT_EQ(call("seasion_FreeDay", R"({"day": 3})").body, "need");
    EXPECT_EQ(profile()["myseason"][0]["freeday"].dump(), "[0,1,2]");
}

/// Just before midnight a phone whose copy of the server's clock runs a little ahead counts the next day as come, and
/// its open button moves on to the day after.
TEST_F(ProgressServer, TheFirstClosedDayOfAPhoneAMomentAheadIsSoldToo) {
    give(R"({"gem": 40})");
    ok("seasion_Submit", R"({"seasonId": 1})");
    clock.advance(kSecondsPerDay / 2 - 30);
    EXPECT_EQ(call("seasion_FreeDay", R"({"day": 4, "cost": 20})").status, 403);
    EXPECT_EQ(ok("seasion_FreeDay", R"({"day": 3, "cost": 20})")["gem"].asInt(), 20);
}

TEST_F(ProgressServer, TheSeasonRollsOn) {
    clock.advance(29.0 * kSecondsPerDay);
    const Json season = ok("get_RemoteConfig")["curraSeasion"];
    EXPECT_EQ(season["id"].asInt(), 3);
    EXPECT_NE(call("seasion_Submit", R"({"seasonId": 1})").status, 200);
    EXPECT_EQ(ok("seasion_Submit", R"({"seasonId": 3})")["freeday"].dump(), "[0,1,2]");
}

TEST_F(ProgressServer, TheSpikeLadderPaysOnlyAReachedStepAndCountsNothingWhileItWaits) {
    const auto claim = [&] { return ok("stepAchievementGift", R"({"Type": "StepAchievement", "coin": 10})"); };
    const int coins = profile()["coin"].asInt();
    ok("endmatch", kWin);
    EXPECT_EQ(claim()["coin"].asInt(), coins);
    ok("endmatch", kWin);
    EXPECT_EQ(claim()["StepAchievement"]["step"].asInt(), 1);
    EXPECT_EQ(claim()["coin"].asInt(), coins + 10);

    give(R"({"StepAchievement": {"step": 0, "count": 0, "openUnixTime": 2000000000}})");
    EXPECT_EQ(ok("endmatch", kWin)["StepAchievement"]["count"].asInt(), 0);
}

TEST_F(ProgressServer, AnItemCostsWhatTheTableSaysOnce) {
    give(R"({"gem": 25})");
    for (int purchases = 0; purchases < 2; ++purchases)
        ok("BuyItem", R"({"item": {"sku": "KitClub", "id": "W", "cost": 1}})");
    EXPECT_EQ(profile()["gem"].asInt(), 5);
    EXPECT_NE(call("BuyItem", R"({"item": {"sku": "KitClub", "id": "IRI_H", "type": 9}})").status, 200);
    // The item panel sells a head-to-head bag's item at its price, and no item of the slot bags or the packs.
    give(R"({"gem": 1000})");
    ok("BuyItem", R"({"item": {"sku": "KitClub", "id": "ARS_H", "type": 11, "cost": 100}, "LastKit": "H"})");
    EXPECT_EQ(profile()["gem"].asInt(), 900);
    EXPECT_TRUE(ownsItem(profile(), "KitClub", "ARS_H"));
    for (const std::string_view id : {"G", "PER_H"}) {
        const Account before = stored(user);
        EXPECT_NE(call("BuyItem", fmt::format(R"({{"item": {{"sku": "KitClub", "id": "{}"}}}})", id)).status, 200)
            << id;
        EXPECT_EQ(stored(user), before) << id;
    }
}

/// A step is reached only on a day that is open, by the calendar or for gems; a win counts no score before it.
TEST_F(ProgressServer, AStepOfADayThatIsNotOpenIsNotReached) {
    give(R"({"myseason": [{"id": 1, "step": 3, "score": 30, "freeday": [0, 1]}]})");
    EXPECT_EQ(ok("endmatch", kWin)["score"].asInt(), 30);
    const Account before = stored(user);
    EXPECT_EQ(call("seasion_nextStep").body, "need");
    EXPECT_EQ(stored(user), before);

    clock.advance(kSecondsPerDay);
    EXPECT_EQ(ok("endmatch", kWin)["score"].asInt(), 45);
    EXPECT_EQ(ok("seasion_nextStep")["step"].asInt(), 4);
    ok("endmatch", kWin);
    EXPECT_EQ(ok("seasion_nextStep")["step"].asInt(), 5);
    EXPECT_EQ(ok("endmatch", kWin)["score"].asInt(), 0);

    give(R"({"gem": 20})");
    ok("seasion_FreeDay", R"({"day": 3, "cost": 20})");
    EXPECT_EQ(ok("endmatch", kWin)["score"].asInt(), 15);
}

TEST_F(ProgressServer, TheDaysWinnerGetsACupAndAPrizeAndIsListedWithoutSecrets) {
    ok("endmatch", kWin);
    clock.advance(kSecondsPerDay);
    const Json winners = ok("Prev_Day_Gift");
    EXPECT_EQ(winners[0]["rank"]["rank"].asInt(-1), 0);
    EXPECT_EQ(winners.dump().find("token"), std::string::npos);
    EXPECT_EQ(profile()["cups"]["Day"].asInt(), 1);
    const Json prize = profile()["remote_prize"][0];
    EXPECT_EQ(prize["data"].asString(), "1");
    for (int claims = 0; claims < 2; ++claims) ok("take_remote_prize", Json::object({{"id", prize["id"]}}).dump());
    EXPECT_TRUE(profile()["remote_prize"].empty());
}

}  // namespace
}  // namespace pertasa::backend
