/*
 * Reports story matches and energy changes to a test server and checks what the replies and the
 * stored profile then hold. The tests run their calls in sequence on one user, so a later expected
 * number includes what earlier calls took. Time moves only when a test advances the clock, which
 * makes the regrowth of energy exact.
 */
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

class StoryServer : public ServerTest {
protected:
    StoryServer() {
        give(R"({"coin": 0, "eCash": 0, "gem": 10,
                 "players": [{"id": "IRI1", "MySkill": [{"Type": "SRV_Fire", "Count": 3}]}]})");
    }

    // The extra text goes inside the closing brace, so it must begin with a comma.
    Json report(int step, int stars, std::string_view more = "") {
        return ok("Story_EndMatch",
                  fmt::format(R"({{"Step": {}, "star": {}, "WinCoin": 50, "WinEcash": 5 {}}})", step, stars, more));
    }
    // Energy lies in two parts, and the sum is what the player can spend. A value of 0 reads it
    // with the regrowth up to now.
    int energyAfter(int value, int cost = 0) {
        const Json energy =
            ok("setEnergy", fmt::format(R"({{"value": {}, "cost": {}}})", value, cost))["storyMode"]["energy"];
        return energy["Lastvalue"].asInt() + energy["lastGift"].asInt();
    }
};

TEST_F(StoryServer, OnlyTheFirstWinOfTheNextStepPays) {
    // Neither a loss nor a win that skips ahead to step 3 pays.
    EXPECT_EQ(report(1, 0)["coin"].asInt(), 0);
    EXPECT_EQ(report(3, 3)["coin"].asInt(), 0);
    constexpr std::string_view kFirstWin = R"(, "actions": [{"id": "IRI1", "type": "SRV_Fire", "count": 3}],
        "played": [{"id": "IRI1", "MySkill": [{"Type": "SRV_Fire", "Count": 1}]}])";
    const Json won = report(1, 2, kFirstWin), repeated = report(1, 2, kFirstWin);
    EXPECT_EQ(won["coin"].asInt(), 50);
    EXPECT_EQ(repeated, won);

    // One star does not lower the two already earned.
    const Json replayed = report(1, 1);
    EXPECT_EQ(replayed["coin"].asInt(), 0);
    EXPECT_EQ(replayed["storyMode"]["Step"].asInt(), 1);
    EXPECT_EQ(replayed["storyMode"]["stars"], Json::parse(R"([{"level": 0, "count": 2}])"));
    // Five reports cost four times 30, for the repeated win is not charged again.
    EXPECT_EQ(energyAfter(0), 250 - 4 * 30);
    EXPECT_EQ(profile()["coin"].asInt(), 50);
    EXPECT_EQ(profile()["eCash"].asInt(), 5);
    // The match left 1 use and the win gives 3, added once.
    EXPECT_EQ(profile()["players"][std::size_t{0}]["MySkill"][std::size_t{0}]["Count"].asInt(), 4);
}

TEST_F(StoryServer, EnergyGrowsBackAndIsBoughtOnce) {
    EXPECT_EQ(energyAfter(-1000), 0);
    // A point takes 50 seconds: 75 give one, and the 25 left over count towards the second.
    clock.advance(75);
    EXPECT_EQ(energyAfter(0), 1);
    clock.advance(25);
    EXPECT_EQ(energyAfter(0), 2);

    EXPECT_EQ(call("setEnergy", R"({"value": 248, "cost": 82})").body, "gemneed");
    give(R"({"gem": 100})");
    // 2 + 248 fills the store to 250, and the same purchase again takes no gems: 100 - 82 = 18.
    EXPECT_EQ(energyAfter(248, 82), 250);
    EXPECT_EQ(energyAfter(248, 82), 250);
    EXPECT_EQ(profile()["gem"].asInt(), 18);

    // A loss without its energy is a match left unfinished, which takes what is left; a win without it is refused.
    EXPECT_EQ(energyAfter(-232), 18);
    EXPECT_EQ(report(1, 0)["storyMode"]["energy"]["Lastvalue"].asInt(), 0);
    EXPECT_EQ(call("Story_EndMatch", R"({"Step": 1, "star": 3, "WinCoin": 50, "WinEcash": 5})").status, 409);
    give(R"({"gem": 100})");
    EXPECT_EQ(energyAfter(250, 84), 250);

    // The advert's points go beyond the maximum, and a match takes them first.
    EXPECT_EQ(energyAfter(30), 280);
    // The match's 30 come wholly out of the 30 extra points.
    const Json energy = report(1, 0, R"(, "played": [])")["storyMode"]["energy"];
    EXPECT_EQ(energy["lastGift"].asInt(), 0);
    EXPECT_EQ(energy["Lastvalue"].asInt(), 250);
}

}  // namespace
}  // namespace pertasa::backend
