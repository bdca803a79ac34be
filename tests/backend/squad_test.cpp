// Levelling, healing, buying and selling cards.

#include <fmt/format.h>

#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

// Each test starts from this profile, so the totals below are counted from 50 coins, 100 gems and
// 3 duplicates.
class Squad : public ServerTest {
protected:
    /// A `Professional` card, whose second level takes 2 duplicates and 50 coins and gives 8 XP.
    Squad() { give(R"({"coin": 50, "gem": 100, "xp": 0, "players": [{"id": "IRI3", "level": 1, "Card": 3}]})"); }

    Json card() { return profile()["players"][0]; }
};

TEST_F(Squad, ALevelUpIsPricedByTheServerAndTakesAllOrNothing) {
    // The request claims a price of 0 and 9999 XP, and neither is believed: 3 - 2 leaves 1
    // duplicate, 50 - 50 leaves 0 coins, and XP rises by 8.
    const auto levelUp = [this] {
        return call("LevelUp", R"({"idplayer": "IRI3", "coin": 0, "xp": 9999, "mode": 1})");
    };
    EXPECT_EQ(levelUp().body, R"({"level":2})");
    EXPECT_EQ(card()["Card"].asInt(), 1);
    EXPECT_EQ(profile()["coin"].asInt(), 0);
    EXPECT_EQ(profile()["xp"].asInt(), 8);

    // Both coins and duplicates are short here, and the coins are named first. With 1000 coins the
    // duplicates are what is missing, and the coins must stay untouched.
    EXPECT_EQ(levelUp().body, "upcoin");
    give(R"({"coin": 1000})");
    const Json before = profile();
    EXPECT_EQ(levelUp().body, "cardneed");
    EXPECT_EQ(profile(), before);

    // A card that is not owned is refused, and so is one at level 12 although its coins and
    // duplicates are plentiful.
    EXPECT_NE(call("LevelUp", R"({"idplayer": "IRI1"})").status, 200);
    give(R"({"coin": 999999, "players": [{"id": "IRI3", "level": 12, "Card": 999}]})");
    EXPECT_NE(levelUp().status, 200);
}

TEST_F(Squad, HealingCostsGemsOnlyWhileTheCardIsInjured) {
    ok("Set_Injury", R"({"pid": "IRI3", "len": 1200, "typ": 1})");
    const Account injured = stored(user);
    EXPECT_EQ(call("End_Injury", R"({"pid": "IRI3", "cost": 101})").body, "gemneed");
    EXPECT_EQ(stored(user), injured);
    // A negative cost would add gems if it were simply subtracted.
    EXPECT_NE(call("End_Injury", R"({"pid": "IRI3", "cost": -5})").status, 200);
    EXPECT_TRUE(card().has("injury"));
    // The second call succeeds but finds no injury, so 3 gems go once: 100 - 3 = 97.
    for (int repeat = 0; repeat < 2; ++repeat) ok("End_Injury", R"({"pid": "IRI3", "cost": 3})");
    EXPECT_FALSE(card().has("injury"));
    EXPECT_EQ(profile()["gem"].asInt(), 97);
}

// A day from the call, whatever was free before; the price and the length are the server's.
TEST_F(Squad, FreeServesLastADayFromNowAndEndAFreeSpike) {
    // Both times lie far beyond the clock's present, so a length added to the old value would show
    // in the result.
    give(R"({"gem": 100, "players": [{"id": "IRI3", "freeTec": {"srv": 2000000000, "spk": 1999999999}}]})");
    const char* body = R"({"PlayerList": [{"id": "IRI3", "typ": "srv"}], "cost": 0, "len": 99999999})";
    ok("freeTec", body);
    EXPECT_EQ(card()["freeTec"].dump(), fmt::format(R"({{"srv":{},"spk":0}})", 1767873600 + 86400));
    EXPECT_EQ(profile()["gem"].asInt(), 0);
    EXPECT_EQ(call("freeTec", body).body, "need");
}

TEST_F(Squad, ASalePaysOnceAndAGemPaymentNeedsTheGems) {
    // The repeated sale finds no card and pays nothing: 50 + 270 = 320.
    for (int repeat = 0; repeat < 2; ++repeat) ok("SellPlayer", R"({"playerId": "IRI3", "cost": 270})");
    EXPECT_TRUE(profile()["players"].empty());
    EXPECT_EQ(profile()["coin"].asInt(), 320);

    // A payment is a negative number here: -101 exceeds the 100 gems, 5 is no payment, and -3
    // leaves 97.
    EXPECT_NE(call("video_ads", R"({"type": "gem", "lastTpoffer": -101})").status, 200);
    const Account sold = stored(user);
    EXPECT_NE(call("video_ads", R"({"type": "gem", "lastTpoffer": 5})").status, 200);
    EXPECT_EQ(stored(user), sold);
    ok("video_ads", R"({"type": "gem", "lastTpoffer": -3})");
    EXPECT_EQ(profile()["gem"].asInt(), 97);
}

}  // namespace
}  // namespace pertasa::backend
