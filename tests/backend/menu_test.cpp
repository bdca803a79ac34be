/*
 * Tests what the menu screens ask of the server: levelling up, free coins, the message inbox and
 * the gifts of adverts. Each test sets the profile with `give`, sends its requests and then reads
 * the stored state again, since a refused request must leave no trace there, whatever its reply
 * says.
 */
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

using MenuServer = ServerTest;

TEST_F(MenuServer, ALevelCostsItsXpAndGivesBackAUsableLogin) {
    // Entry 1 is the experience that a new guest, who is at level 1, needs for level 2. One point
    // less fails; three points more leave 3 behind, too few for another level.
    const int needed = ok("get_RemoteConfig")["MaxLevelXP"][1].asInt();
    give(Json::object({{"xp", needed - 1}}).dump());
    const Account poor = stored(user);
    EXPECT_EQ(call("Userlevelup").body, "fail");
    EXPECT_EQ(stored(user), poor);

    give(Json::object({{"xp", needed + 3}, {"coin", 7}}).dump());
    const Json reply = ok("Userlevelup");
    EXPECT_EQ(reply["xp"].asInt(), 3);
    EXPECT_EQ(reply["userdata"]["level"].asInt(), 2);
    EXPECT_EQ(reply["userdata"]["api_token"].asString(), user.token);
    EXPECT_EQ(profile()["coin"].asInt(), 7);
    const Account levelled = stored(user);
    EXPECT_EQ(call("Userlevelup").body, "fail");
    EXPECT_EQ(stored(user), levelled);
}

TEST_F(MenuServer, FreeCoinsGoToTheTokensOwnerByTheirKind) {
    const User other = newGuest("other");
    give(R"({"coin": 0})");
    const int advert = ok("get_RemoteConfig")["Ads_Prize"][0].asInt();
    // Names another user and a large amount on purpose: the coins must reach the token's owner,
    // and the advert's amount comes from the configuration, not from the 9999.
    const Json claim = Json::object({{"id", other.id}, {"type", "video_bylvl"}, {"lastTpoffer", 9999}});
    EXPECT_EQ(ok("video_ads", claim.dump())["coin_gift"].asInt(), advert);
    EXPECT_EQ(ok("video_ads", R"({"type": "chanel"})")["coin_gift"].asInt(), 300);
    EXPECT_EQ(call("video_ads", R"({"type": "coin", "lastTpoffer": -5})").status, 400);
    EXPECT_EQ(call("video_ads", R"({"type": "coin", "lastTpoffer": 40})").status, 409);
    // The doubled gem gift comes with the gift's own request, never as an advert's gift.
    const int gems = profile()["gem"].asInt();
    EXPECT_EQ(call("video_ads", R"({"type": "doubleGem", "lastTpoffer": 0})").status, 400);
    EXPECT_EQ(profile()["coin"].asInt(), advert + 300);
    EXPECT_EQ(profile()["gem"].asInt(), gems);
}

TEST_F(MenuServer, AWinnerGetsOneMessageForEachPeriodAndCanMarkAndDeleteIt) {
    ok("endmatch", R"({"point": 1})");
    clock.advance(8 * 86400);
    const Json inbox = ok("get_user_profile")["profile"]["msg"];
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_NE(inbox[0]["id"], inbox[1]["id"]);
    EXPECT_NE(inbox[0]["type"], inbox[1]["type"]);
    // The default of -1 keeps a missing rank from passing as 0, the first place.
    EXPECT_EQ(inbox[0]["meta"]["rank"].asInt(-1), 0);

    // The -1 names no message, so one is marked as used and none as seen.
    ok("chengeMsgStatus", Json::object({{"seen", -1}, {"use", inbox[1]["id"]}}).dump());
    // The second deletion finds nothing and must not remove the other message, which then stands
    // at index 0.
    for (int repeat = 0; repeat < 2; ++repeat) ok("deleteMsg", Json::object({{"id", inbox[0]["id"]}}).dump());
    ASSERT_EQ(profile()["msg"].size(), 1u);
    EXPECT_TRUE(profile()["msg"][0]["used"].asBool());
    EXPECT_FALSE(profile()["msg"][0]["seen"].asBool());
}

TEST_F(MenuServer, AnAdvertsGiftIsAppliedWholeOrNotAtAll) {
    give(R"({"players": [{"id": "A", "Card": 1, "MySkill": [{"Type": "SRV_Fire", "Count": 2}]}]})");
    ok("video_ads", R"({"type": "video_bylvl"})");
    ok("stepAchievementGift", R"({"Type": "ads", "actions": [{"id": "A", "type": "SRV_Fire", "count": 3}]})");
    // The four duplicates would be fine on their own, but the negative uses beside them spoil the
    // whole gift: the card keeps 1 duplicate and the 2 + 3 = 5 uses from before.
    EXPECT_EQ(call("stepAchievementGift", R"({"Type": "ads", "card": [{"id": "A", "count": 4}],
                                              "actions": [{"id": "A", "type": "SRV_Fire", "count": -1}]})")
                  .status,
              400);
    EXPECT_EQ(profile()["players"][0]["Card"].asInt(), 1);
    EXPECT_EQ(profile()["players"][0]["MySkill"][0]["Count"].asInt(), 5);
}

TEST_F(MenuServer, TheDevelopersFunctionsAreRefusedByDefault) {
    for (const char* function : {"Reset_Account", "Test_Func", "Test_Func_2"}) {
        EXPECT_EQ(call(function, R"({"": ""})").status, 403) << function;
    }
}

}  // namespace
}  // namespace pertasa::backend
