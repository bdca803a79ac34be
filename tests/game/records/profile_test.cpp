/*
 * Feeds JSON to the user's profile, the server's record, the configuration and the segment rules,
 * and checks what can be read back. A second reading into the same record has to replace all that
 * the first one left. Configuration lookups also depend on other shared records: the user's
 * segments, the tests joined and the account. Requests are checked in the session's list of calls,
 * and log lines through a LogSink that is in scope at the time.
 */
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "tests/game/records/fixture.h"

namespace pertasa {
namespace {

using enum PlayerPost;
using testing::ElementsAre;

class UserRecords : public RecordsTest {
protected:
    static metaDataHndlr::metaData& segments() { return metaDataHndlr::ins->Metadata; }
};

TEST_F(UserRecords, ASecondProfileLeavesNothingOfTheFirst) {
    user().init_with_json(json(R"({"MyTeam": {"logoid": "1023", "ballid": "0"}, "players": [{"id": "IRI1", "level": 2}],
        "buy_item": [{"Sku": "BRZ_Pack"}, {"Sku": "Coin2"}, {"Sku": "Bag1"}], "cups": {"VNL": 2}, "myseason": [{"id": 7, "step": 3}],
        "remote_prize": [{"type": "month_top"}, {"type": "day_top"}],
        "Buyed_One_Item": [{"sku": "Hat", "id": "1"}, {"sku": "Logo", "id": "1023", "type": 9}]})"));
    user().FullTeamPackItem();
    user().SetCurrentSeasion(7);
    // The stored logo 1023 comes first and is not added again as the team's logo, and the Hat row
    // is dropped. Then come "R", "B" and "1", which the second profile below gets too, and last
    // the four items of BRZ_Pack.
    EXPECT_EQ(Json::arrayOf(user().Buyed_One_Item, &Game_Item::id).dump(),
              R"(["1023","R","B","1","BRZ_H","BRZ_A","1103","36"])");
    EXPECT_EQ(user().MyTeam.ballid, "1");
    EXPECT_EQ(user().remote_prize.size(), 1u);
    EXPECT_EQ(user().GetIAPCount(), 1);
    EXPECT_EQ(user().getCupCount("VNL"), 2);
    EXPECT_EQ(user().myseason.step, 3);

    // With hardly any keys here, whatever is found afterwards must be a default and not a
    // leftover. Logo 1000 is in no stored list, so it is added from the team itself.
    user().init_with_json(json(R"({"MyTeam": {"logoid": "1000"}})"));
    EXPECT_EQ(Json::arrayOf(user().Buyed_One_Item, &Game_Item::id).dump(), R"(["R","B","1","1000"])");
    EXPECT_TRUE(user().MyTeam.players.empty() && user().buy_goods.empty() && user().cups.empty() &&
                user().Allmyseason.empty());
    EXPECT_EQ(std::tie(user().h2hPlayTime, user().shareId, user().LegendryRoadUser.id),
              std::make_tuple(-1, "null", -1));
}

TEST_F(UserRecords, TheSlotOfASoldCardGoesToABenchPlayerWhoMayStandThere) {
    user().CheckArrangeAndPlayer();
    user().MyTeam = teamOf({S, WH, MB, OH, OH, L, MB, L, WH});
    user().MyArrange = {"0", "1", "2", "3", "4", "5", "6"};
    user().CheckArrangeAndPlayer();
    EXPECT_TRUE(sent("SetArrange").empty());

    // This takes out the setter and the libero of the line-up and leaves 7, a libero, and 8, a WH,
    // on the bench. Card 7 takes the slot l, so 8 has to stand in for the setter.
    user().MyTeam.removePlayer("0");
    user().MyTeam.removePlayer("5");
    user().CheckArrangeAndPlayer();
    // The player list has its own slot order: s, rh, ch, lh, oh, l, auotl. So 3 comes second here,
    // though the request names lh before rh.
    EXPECT_THAT(user().MyTeam.playerIds(), ElementsAre("8", "3", "2", "1", "4", "7", "6"));
    ASSERT_EQ(sent("SetArrange").size(), 1u);
    EXPECT_EQ(sent("SetArrange")[0]["arange"].dump(),
              R"({"s":"8","lh":"1","ch":"2","rh":"3","oh":"4","l":"7","auotl":"6"})");

    // Its reply, and a failure too, only ends the overlay; a failed call is left for the next login.
    for (const harness::NetState net : {harness::NetState::ok, harness::NetState::down}) {
        session.wire().state = net;
        Connector::ins->loading->StartLoading();
        // After the first pass six cards are left for seven slots, and the second pass finds
        // nothing more to remove. The line-up stays incomplete, so each pass sends it again.
        user().MyTeam.removePlayer("8");
        user().CheckArrangeAndPlayer();
        session.wait(3);
        EXPECT_FALSE(Connector::ins->loading->node().isActive());
        EXPECT_FALSE(session.find("MessageBox").has_value());
    }
    session.wire().state = harness::NetState::ok;
    session.wait(3);
    // One request from before the loop and one from each pass: the failed one is not repeated when
    // the network is back.
    EXPECT_EQ(sent("SetArrange").size(), 3u);
}

TEST_F(UserRecords, RobotsSleepFromThreeToEight) {
    serverdata& server = Authorization::INS->server;
    std::vector<int> without;
    // The flag is judged by the local hour at the time of reading, so the same reply is read again
    // after each skipped hour. Twenty-four passes meet each hour once. The order expected below
    // needs a session that does not start in the hours 4 to 7: from 5, say, the list would begin
    // with 5.
    for (int hour = 0; hour < 24; ++hour, session.skip(3600)) {
        server.init_with_json(json(R"({"RobotGame": true, "TopDayLeaderBoardGift": [500, 300]})"));
        if (!server.RobotGame) without.push_back(wallClock().localHour());
    }
    EXPECT_THAT(without, ElementsAre(3, 4, 5, 6, 7));
    EXPECT_THAT(server.TopDayLeaderBoardGift, ElementsAre(500, 300));
    EXPECT_EQ(server.StoryModeStars.back(), 465);
}

TEST_F(UserRecords, WholeNumbersTakeTheLastPrefixAndAllElseTheFirst) {
    config().SetConfig(json(R"({"K": 1, "T_B_K": 2, "a_K": 3, "b_K": 4, "T_notset_K": 5, "b_N": null, "N": [6]})"));
    EXPECT_EQ(config().FindConfigInt("K"), 1);
    segments().AllMySegment = {"a", "b"};
    // Each segment gives a prefix, in list order. Both a_K and b_K exist, and a float takes the
    // first, 3.
    EXPECT_EQ(config().FindConfigFloat("K"), 3);
    ABTestHndlr::ins->AllRunTest.emplace_back(json(R"({"testName": "T"})"));
    // A joined test comes before the segments, and without a group it counts as "notset", so
    // T_notset_K wins over a_K.
    EXPECT_EQ(config().FindConfigString("K"), "5");
    ABTestHndlr::ins->AllRunTest[0].myTestGroup = "B";
    EXPECT_EQ(config().FindConfigFloat("K"), 2);
    // T_B_K, a_K and b_K all exist: the float above took the first, and a whole number takes the
    // last.
    EXPECT_EQ(config().FindConfigInt("K"), 4);
    // b_N is null, which counts as missing, so the plain N is used.
    EXPECT_THAT(config().FindConfig_intList("N"), ElementsAre(6));
    EXPECT_EQ(config().FindConfigString("absent"), "null");
    std::vector<std::string> lines;
    {
        const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(config().FindConfigFloat("absent"), -1);
    }
    EXPECT_THAT(lines, ElementsAre("Not Found absent"));
}

TEST_F(UserRecords, AValueOfAnotherKindReadsAsTheJsonReaderReadsItAndNullIsAMiss) {
    config().SetConfig(json(R"({"word": "abc", "five": "5", "half": "2.5", "box": {"a": 1}, "none": null,
        "number": 5, "list": ["1", "x", 3]})"));
    // The default of 9 is for a missing or null value only; text that is no number reads as 0.
    EXPECT_EQ(config().FindConfigInt("word", 9), 0);
    EXPECT_EQ(config().FindConfigInt("five", 9), 5);
    EXPECT_EQ(config().FindConfigFloat("half"), 2.5f);
    EXPECT_EQ(config().FindConfigString("box"), "");
    EXPECT_EQ(config().FindConfigString("number"), "5");
    EXPECT_EQ(config().FindConfigInt("none", 9), 9);
    EXPECT_EQ(config().FindConfigString("none"), "null");
    EXPECT_FALSE(config().FindConfigBool("none"));
    EXPECT_FALSE(config().FindConfigJson("none").exists());
    EXPECT_THAT(config().FindConfig_intList("list"), ElementsAre(1, 0, 3));
    EXPECT_TRUE(config().FindConfig_StringList("none").empty());
    EXPECT_TRUE(config().FindConfig_floatList("box").empty());
}

TEST_F(UserRecords, SomeValuesDependOnTheAccount) {
    auto& account = UlmoraBackEnd::Ins->CurrentUser;
    const Json document = json(R"({"K": {"version": 1.1, "value": 7}, "AfterMatchLeaderboard": false})");
    for (const bool newer : {false, true}) {
        account.creationVersion = newer ? 1.1f : 1.0f;
        account.level = newer ? 6 : 5;
        config().SetConfig(document);
        // The version limit is inclusive: an account created at 1.1 gets 7, and one created at 1.0
        // gets the caller's default of 3.
        EXPECT_EQ(config().FindConfigInt("K", 3), newer ? 7 : 3);
        EXPECT_EQ(config().FindConfigBool("AfterMatchLeaderboard"), newer);
    }
}

TEST_F(UserRecords, SegmentsCountMoneyOnlyAndAreSentWhenTheServerLacksOne) {
    // Only the gem purchases count as money: TotalBuy is 60000 + 50000 = 110000 and MaxBuy is
    // 60000, so both conditions of "whale" hold. The 200000 of Coin3 would break both.
    user().buy_goods = {{"Gem3", 1, 60000}, {"Gem4", 1, 50000}, {"Coin3", 1, 200000}};
    const Json rules = json(R"([
        {"segname": "whale", "ifs": [{"key": "TotalBuy", "operation": "==", "value": 110000}, {"key": "MaxBuy", "operation": "<=", "value": 60000}]},
        {"segname": "typo", "ifs": [{"key": "TotalBuy", "operation": "=>", "value": 0}]},
        {"segname": "all", "ifs": [{"key": "WinRate", "operation": ">", "value": 99}]}])");
    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    segments().fullSegment(rules);
    ASSERT_EQ(sent("Update_Seg_DB").size(), 1u);
    // The operator "=>" is not a known one, so "typo" fails although the total is above 0.
    EXPECT_EQ(sent("Update_Seg_DB")[0]["all_seg"].dump(), R"(["whale","all"])");

    // Only a segment that the server lacks causes a request; a different order or the extra "old"
    // does not.
    metaDataHndlr::ins->AllServerSegment = json(R"(["all", "old", "whale"])");
    segments().fullSegment(rules);
    EXPECT_EQ(sent("Update_Seg_DB").size(), 1u);
    // Written whether or not the game is in debug mode.
    EXPECT_FALSE(UlmoraBackEnd::Ins->DebugMode);
    EXPECT_EQ(std::ranges::count(lines, "Run 'Update_Seg_DB'.... "), 1);
    EXPECT_EQ(std::ranges::count(lines, "Run 'Update_Seg_DB' NotNeed.... "), 1);

    // A condition without an operation and a value ends the calculation with an error event and
    // leaves the earlier segments in place.
    segments().fullSegment(json(R"([{"segname": "x", "ifs": [{"key": "Shoes"}]}])"));
    EXPECT_THAT(segments().AllMySegment, ElementsAre("whale", "all"));
    EXPECT_EQ(phone().recorded("error").at(0)["message"].asString(), "SegmentErrore");
}

TEST_F(UserRecords, AServerRecordWithoutItsKeysReadsEmptyButForTheStoreLinks) {
    // The links that the build holds for each store.
    settings().set("bazaarLink", "https://first.example");
    settings().set("myketLink", "https://second.example");
    settings().set("thirdStoreLink", "https://third.example");
    serverdata server;
    // Fills the fields first, so that the checks in the loop show a reset and not a record that
    // was empty from the start.
    server.init_with_json(json(R"({"FirstAdsSDK": "a", "RobotGame": true, "now_unix": 1700000000, "now_second": 50,
        "TopDayLeaderBoardGift": [5], "TopWeakLeaderBoardGift": [6], "CafeShortLink": "c", "MyketShortLink": "m",
        "GoogleShortLink": "g", "ServerPlayer": [{"id": "SRV1", "post": "WH", "type": "SuperStar"}]})"));
    ASSERT_EQ(std::tie(server.CafeShortLink, server.MyketShortLink, server.GoogleShortLink),
              std::make_tuple("c", "m", "g"));
    ASSERT_EQ(server.ServerPlayer.size(), 1u);
    for (const char* reply : {"{}", R"({"FirstAdsSDK": null, "RobotGame": null, "CafeShortLink": null,
                                       "MyketShortLink": null, "GoogleShortLink": null})"}) {
        SCOPED_TRACE(reply);
        server.init_with_json(json(reply));
        EXPECT_EQ(server.FirstAdsSDK, "");
        EXPECT_FALSE(server.RobotGame);
        EXPECT_EQ(std::tie(server.Start_unix, server.Start_second), std::make_tuple(0, 0));
        EXPECT_TRUE(server.TopDayLeaderBoardGift.empty() && server.TopWeakLeaderBoardGift.empty());
        EXPECT_TRUE(server.ServerPlayer.empty());
        // Not each list falls back to empty: this one has a built-in entry.
        EXPECT_THAT(server.MinimumPlayer, ElementsAre(16));
        EXPECT_EQ(std::tie(server.CafeShortLink, server.MyketShortLink, server.GoogleShortLink),
                  std::make_tuple("https://first.example", "https://second.example", "https://third.example"));
    }
    for (const char* link : {"bazaarLink", "myketLink", "thirdStoreLink"}) settings().set(link, "");
}

}  // namespace
}  // namespace pertasa
