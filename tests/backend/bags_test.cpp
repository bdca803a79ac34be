#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

class Bags : public ServerTest {
protected:
    Bags() {
        give(
            R"({"coin": 0, "gem": 10, "players": [{"id": "IRI1", "Card": 1, "MySkill": [{"Type": "SRV_Fire", "Count": 3}]}]})");
    }

    /// A friendly win leaves a bag of this length in the second slot, as the game gives it.
    void addBag(int length) {
        const Json gems = profile()["gem"];
        setWins(winsBeforeBagOf(length));
        ok("endmatch", R"({"point": 1})");
        give(Json::object({{"gem", gems}}).dump());
        ok("addBag", fmt::format(R"({{"bag": {{"type": "clock", "len": {}, "place": 1}}}})", length));
    }
    /// The coins are those of a clock bag at the first level.
    std::string open(int place, int cost, std::string_view more = "") {
        return call("openBag", fmt::format(R"({{"place": {}, "cost": {}, "rW_Coin_UP": 80 {}}})", place, cost, more))
            .body;
    }
};

TEST_F(Bags, AFreeOpeningWaitsForTheTimerAndPaysOnce) {
    addBag(300);
    addBag(300);
    EXPECT_EQ(open(1, 0), "faild");
    ok("startBag", R"({"place": 1})");
    clock.advance(297);
    ok("startBag", R"({"place": 1})");
    EXPECT_EQ(open(1, 0), "faild");
    clock.advance(1);

    const std::string_view contents =
        R"(, "cards": [{"id": "IRI1", "count": 4}], "items": [{"sku": "KitClub", "id": "G", "type": 28}],
        "actions": [{"id": "IRI1", "type": "SRV_Fire", "count": 2}])";
    EXPECT_EQ(open(1, 0, contents), "{}");
    EXPECT_EQ(open(1, 0, contents), "{}");
    EXPECT_EQ(open(2, 0), "faild");
    const Json stored = profile();
    EXPECT_EQ(stored["coin"].asInt(), 80);
    EXPECT_EQ(stored["players"][0]["Card"].asInt(), 5);
    EXPECT_EQ(stored["players"][0]["MySkill"][0]["Count"].asInt(), 5);
    EXPECT_EQ(stored["MetaData"]["OpenBagCount"].asInt(), 1);
    EXPECT_TRUE(stored["Bag_Award"].empty());

    EXPECT_EQ(call("ChengeItem", R"({"item": {"sku": "KitClub", "id": "Y"}, "LastKit": "H"})").status, 404);
    ok("ChengeItem", R"({"item": {"sku": "KitClub", "id": "G"}, "LastKit": "H"})");
    EXPECT_EQ(profile()["MyTeam"]["homeshirt"].asString(), "G");
}

/// Gems skip the wait at the price that the slot shows: a gem for every ten minutes left and one more.
TEST_F(Bags, GemsOrAVideoSkipTheWait) {
    give(R"({"gem": 19})");
    addBag(10800);
    EXPECT_EQ(open(1, 20, R"(, "rW_Gem_UP": 2)"), "GemNeed");
    EXPECT_EQ(call("openBag", R"({"place": 1, "cost": -2})").status, 400);
    const Account before = stored(user);
    EXPECT_EQ(call("openBag", R"({"place": 1, "cost": 18, "rW_Coin_UP": 80})").status, 409);
    EXPECT_EQ(stored(user), before);
    EXPECT_EQ(open(1, 19), "{}");
    addBag(10800);
    EXPECT_EQ(open(1, -1), "{}");
    EXPECT_EQ(profile()["gem"].asInt(), 0);
    EXPECT_EQ(profile()["coin"].asInt(), 160);

    // Ten minutes into its timer, a standard bag shows a gem less.
    give(R"({"gem": 17})");
    addBag(10800);
    ok("startBag", R"({"place": 1})");
    clock.advance(600);
    EXPECT_EQ(call("openBag", R"({"place": 1, "cost": 16})").status, 409);
    EXPECT_EQ(open(1, 17), "{}");
}

/// A slot bag is of the length that its win leaves on the phone: a friendly win from the fifth on, 3 s at the fifth and
/// 300 s at the sixth; an online win, which counts no win, from the sixth on, 3 s while the count is six; any other
/// win, or a later one, the standard length. The standard length may always stand for a quick one.
TEST_F(Bags, ABagIsOfTheLengthThatItsWinLeaves) {
    constexpr std::string_view kFriendly = R"({"point": 1})", kOnline = R"({"type": 0, "point": 1})";
    const int standard = prizes::kSlotBagSeconds;
    const struct {
        int wins;
        std::string_view report;
        int length, status;
    } rows[] = {
        {4, kFriendly, 3, 200},
        {4, kFriendly, standard, 200},
        {4, kFriendly, 300, 409},
        {4, kFriendly, 0, 409},
        {4, kFriendly, 1, 409},
        {5, kFriendly, 300, 200},
        {5, kFriendly, 3, 409},
        {9, kFriendly, standard, 200},
        {9, kFriendly, 3, 409},
        {9, kFriendly, 300, 409},
        {9, kFriendly, 7 * 24 * 60 * 60, 409},
        {3, kFriendly, standard, 409},
        {6, kOnline, 3, 200},
        {6, kOnline, 300, 409},
        {7, kOnline, 3, 409},
        {7, kOnline, standard, 200},
        {5, kOnline, standard, 409},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} wins, {}, {} s", row.wins, row.report, row.length));
        user = newGuest(fmt::format("{} {} {}", row.wins, row.report, row.length));
        setWins(row.wins);
        ok("endmatch", row.report);
        const Account before = stored(user);
        const std::string bag = fmt::format(R"({{"bag": {{"type": "clock", "len": {}, "place": 0}}}})", row.length);
        EXPECT_EQ(call("addBag", bag).status, row.status);
        if (row.status != 200) {
            EXPECT_EQ(stored(user), before);
        }
    }
    // Each win leaves one bag: the fifth win's quick bag is not given twice.
    user = newGuest("twice");
    setWins(4);
    ok("endmatch", kFriendly);
    ok("addBag", R"({"bag": {"type": "clock", "len": 3, "place": 0}})");
    EXPECT_EQ(call("addBag", R"({"bag": {"type": "clock", "len": 3, "place": 1}})").status, 409);
}

TEST_F(Bags, AGiversStateTellsARepeat) {
    // Every step of the map's third province has stars.
    give(
        R"({"StepAchievement": {"step": 3, "count": 20}, "storyMode": {"stars": [{"level": 12, "count": 2}, {"level": 13, "count": 2}, {"level": 14, "count": 2}, {"level": 15, "count": 2}, {"level": 16, "count": 2}, {"level": 17, "count": 2}]}})");
    for (int win = 0; win < 6; ++win) ok("endmatch", R"({"point": 1})");
    for (const std::string_view giver : {"Ostani", "StepAchivment", "WinDay"}) {
        give(R"({"coin": 0})");
        for (int i = 0; i < 2; ++i) {
            const Json reply = Json::parse(open(-1, 0, fmt::format(R"(, "DirectBagType": "{}", "Alt_ID": 2)", giver)));
            ASSERT_TRUE(reply.isObject());
            EXPECT_EQ(reply.has("StepAchievement"), giver == "StepAchivment");
        }
        EXPECT_EQ(profile()["coin"].asInt(), 80) << giver;
    }
}

TEST_F(Bags, DuplicatesAreFreeOnceAfterAnOpeningOrPaidInTheNamedCurrency) {
    const std::string_view free = R"({"id": "IRI1", "count": 2, "cost": 0})";
    EXPECT_EQ(call("addCard", free).status, 409);
    addBag(prizes::kSlotBagSeconds);
    open(1, -1);
    ok("addCard", free);
    EXPECT_EQ(call("addCard", free).status, 409);
    give(R"({"coin": 0, "gem": 25})");
    EXPECT_EQ(call("addCard", R"({"id": "IRI1", "count": 4, "cost": 180, "sku": "Coin"})").body, "CostNeed");
    ok("addCard", R"({"id": "IRI1", "count": 4, "cost": 20, "sku": "Gem"})");
    EXPECT_EQ(profile()["players"][0]["Card"].asInt(), 7);
    EXPECT_EQ(profile()["gem"].asInt(), 5);
}

/// The video after an opening gives the mean of the bag's card rows and a five, between 2 and 10: never more than
/// five, or the bag's largest row.
TEST_F(Bags, TheDuplicatesAfterAnOpeningAreAtMostTheBagsOwn) {
    const auto extra = [&](std::string_view contents, int count) {
        addBag(prizes::kSlotBagSeconds);
        open(1, -1, contents);
        return call("addCard", fmt::format(R"({{"id": "IRI1", "count": {}, "cost": 0}})", count)).status;
    };
    EXPECT_EQ(extra("", 6), 409);
    EXPECT_EQ(profile()["players"][0]["Card"].asInt(), 1);
    EXPECT_EQ(extra("", 5), 200);
    EXPECT_EQ(extra(R"(, "cards": [{"id": "IRI1", "count": 6}])", 7), 409);
    EXPECT_EQ(extra(R"(, "cards": [{"id": "IRI1", "count": 6}])", 6), 200);
    EXPECT_EQ(profile()["players"][0]["Card"].asInt(), 1 + 5 + 6 + 6 + 6);
}

}  // namespace
}  // namespace pertasa::backend
