// The built-in tables, and what other screens count on in their data.

#include "game/frame/language.h"
#include "tests/game/records/fixture.h"

namespace pertasa {
namespace {

using enum PlayerPost;
using testing::ElementsAre;

class Tables : public RecordsTest {
protected:
    static LocalDataCtrl& tables() { return *LocalDataCtrl::ins; }
};

TEST_F(Tables, EveryTeamFieldsAFullLineUpInItsOwnKits) {
    ASSERT_TRUE(tables().isLoaded());
    ASSERT_GE(tables().localTeam.AllTeam.size(), 17u);
    for (const Local_teamdata& builtIn : tables().localTeam.AllTeam) {
        SCOPED_TRACE(builtIn.teamid);
        teamdata team = tables().localTeam.LocalTeamToTeam(builtIn.teamid);
        EXPECT_EQ(team.players.size(), builtIn.teamid == "IRI_C" ? 19u : 13u);
        // Arranging moves the chosen seven to the front of the players, so the first kSize entries
        // are the slots in the order s, rh, ch, lh, oh, l, auotl.
        team.MakeBestArange();
        std::vector<PlayerPost> posts;
        posts.reserve(arange::kSize);
        for (int slot = 0; slot < arange::kSize; ++slot) posts.push_back(team.players.at(slot)->post);
        EXPECT_THAT(posts, ElementsAre(S, OH, MB, WH, OH, L, MB));
        // Pointers are compared: a built team holds its own copies, so a change to its cards does
        // not reach the shared table.
        EXPECT_NE(team.players[0], cardTable().FindPlayer(team.players[0]->id));
        for (const std::string& key : {builtIn.teamid, builtIn.teamid + "_T", "Logo" + team.logoid,
                                       "KitClub" + team.homeshirt, "KitClub" + team.awayshirt}) {
            EXPECT_NE(localized(key), "") << key;
        }
    }
    EXPECT_TRUE(tables().localTeam.LocalTeamToTeam("MARS").players.empty());
}

TEST_F(Tables, EveryKindOfCardCanBeDrawnAtHomeAndAbroad) {
    for (const PlayerPost post : {S, WH, MB, OH, L}) {
        for (const CardType type : enumValues<CardType>()) {
            SCOPED_TRACE(nameOf(post) + " " + nameOf(type));
            const PlayerPtr home = cardTable().GetOnePlayerWithCardType({}, post, type, "IRI");
            // The same draw by a list of filters, where "!Nation" refuses a nation instead of
            // asking for it.
            const PlayerPtr abroad = cardTable().GetOnePlayerWithCardType(
                {}, {{"!Nation", "IRI"}, {"Nation", ""}, {"Post", nameOf(post)}, {"Type", nameOf(type)}});
            ASSERT_TRUE(home && abroad);
            EXPECT_EQ(std::tie(home->post, home->Type, abroad->post, abroad->Type), std::tie(post, type, post, type));
            EXPECT_EQ(home->nation, "IRI");
            EXPECT_NE(abroad->nation, "IRI");
            // A draw, too, hands out a copy and not the table's own card.
            EXPECT_NE(home, cardTable().FindPlayer(home->id));
        }
    }
}

TEST_F(Tables, DrawsSkipIgnoredAndRetiredCards) {
    PlayerMainData::Ids drawn;
    // Each drawn id joins the ignored ones, so the loop takes the cards one by one and ends when
    // the draw returns null. If ignored cards could come again, it might never end.
    while (const PlayerPtr next = cardTable().GetOnePlayerWith("IRI", "FRA", drawn, false)) {
        ASSERT_NE(next->nation, "FRA");
        drawn.push_back(next->id);
    }
    EXPECT_THAT(drawn, testing::Contains("EGY1")) << "a refused nation overrides the wanted one";
    EXPECT_THAT(drawn, testing::Not(testing::Contains("NULLID")));
    EXPECT_EQ(cardTable().FilterByNation("").size(), 50u);
}

TEST_F(Tables, TheFirstSquadsCandidatesAreDistinctAndOfTheirPosts) {
    const Json lists = mergeJsonFiles(contentPath("data/config"))["FirstTeamList"];
    std::set<std::string> seen;
    int step = 0;
    // These are the posts of the lists P1 to P8. The set of seen ids is kept across them, so a
    // card offered as WH in P2 may not come back in P4 or P8.
    for (const PlayerPost post : {S, WH, MB, WH, OH, L, MB, WH}) {
        const Json& ids = lists["P" + std::to_string(++step)];
        EXPECT_FALSE(ids.empty());
        for (const Json& id : ids) {
            const PlayerPtr candidate = cardTable().FindPlayer(id.asString());
            ASSERT_TRUE(candidate && seen.insert(candidate->id).second) << id.dump();
            EXPECT_EQ(candidate->post, post);
        }
    }
}

TEST_F(Tables, EveryProductHasAPriceAndEveryPackItsItems) {
    config().SetConfig(mergeJsonFiles(contentPath("data/config")));
    for (const ShopSKU sku : enumValues<ShopSKU>()) {
        // The skip goes by the order in which ShopSKU declares its values, so a product added
        // between Ball and Arena would go unchecked here.
        if (sku >= ShopSKU::Ball && sku <= ShopSKU::Arena) continue;
        EXPECT_EQ(serverdata::GetSKUData(sku).SKU, nameOf(sku));
        EXPECT_GT(serverdata::GetSKUData(sku).Price, 0) << nameOf(sku);
        const auto items = tables().ItemCostCtrl.GetTeamPackItems(nameOf(sku));
        EXPECT_EQ(items.size(), nameOf(sku).ends_with("_Pack") ? 4u : 0u);
        for (const Game_ItemCost& row : items) EXPECT_NE(row.item.id, "") << nameOf(sku);
    }
}

TEST_F(Tables, ItemsListDearestFirstEndAtAnUnreadableRowAndBagsGiveOnlyWhatIsLacking) {
    ItemCostCtrl items;
    items.Init(json(
        R"([{"sku": "Ball", "id": "a", "cost": 5, "type": "clock"}, {"sku": "Ball", "id": "b", "cost": 5, "type": 28},
        {"sku": "Ball", "id": "c", "cost": 5}, {"sku": "Hat", "id": "d"}, {"sku": "Logo", "id": "a", "cost": 9}])"));
    // All three rows cost 5, and among equal costs the later row comes first.
    EXPECT_EQ(Json::arrayOf(items.GetSkuItem(ShopSKU::Ball), [](const auto& row) { return row.item.id; }).dump(),
              R"(["c","b","a"])");
    EXPECT_EQ(items.FindItem(ShopSKU::Ball, "c").ToJson().dump(), R"({"sku":"Ball","id":"c","type":3,"cost":5})");
    // The loading ends at the row that it cannot read.
    EXPECT_EQ(items.allCost.size(), 3U);
    // This Logo row stands behind the Hat that ended the loading, so the search finds nothing and
    // gives a row with cost 0.
    EXPECT_EQ(items.FindItem(ShopSKU::Logo, "a").cost, 0);
    // A bag type that is no bag's name is as unreadable as an unknown item.
    ItemCostCtrl unknownBag;
    unknownBag.Init(json(R"([{"sku": "Logo", "id": "5"}, {"sku": "Ball", "id": "7", "type": "NoSuchBag"},
        {"sku": "Ball", "id": "8"}])"));
    EXPECT_EQ(Json::arrayOf(unknownBag.allCost, [](const auto& row) { return row.item.id; }).dump(), R"(["5"])");

    user().Buyed_One_Item = {{ShopSKU::Ball, "a"}, {ShopSKU::Logo, "b"}};
    // Ball "a" is owned, and the number 28 names the same bag as "clock", so "b" can still be
    // given. The owned "b" is a Logo: an item counts as owned only if both sku and id match.
    EXPECT_EQ(items.GetFoBag(BagType::clock)->item.id, "b");
    user().Buyed_One_Item.push_back({ShopSKU::Ball, "b"});
    // Ball "c" is not offered in its place, since its row does not name this bag.
    EXPECT_FALSE(items.GetFoBag(BagType::clock));
}

TEST_F(Tables, ListsByUserLevelSkipTheirFirstEntry) {
    // Without a configuration there is no list, and the answers are 0 and the text "null".
    EXPECT_EQ(tables().MaxLevelXP(3), 0);
    EXPECT_EQ(tables().MyTitleXP(3), "null");
    config().SetConfig(json(R"({"MaxLevelXP": [1, 20, 30], "XPTitle": ["only"]})"));
    // Level 0 already reads the second entry, 20, and a level past the end gets the last one. In a
    // list of one, that single entry is used.
    EXPECT_EQ(tables().MaxLevelXP(0), 20);
    EXPECT_EQ(tables().MaxLevelXP(99), 30);
    EXPECT_EQ(tables().MyTitleXP(5), "only");
}

}  // namespace
}  // namespace pertasa
