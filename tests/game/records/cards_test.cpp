#include <climits>

#include "game/progress/season.h"
#include "tests/game/records/fixture.h"

namespace pertasa {
namespace {

using enum CardType;
using enum PlayerPost;
using PlayerSkillType::SRV_Fire, PlayerSkillType::SRV_Storm, PlayerSkillType::SPK_Fire, PlayerSkillType::SPK_Storm;
using testing::ElementsAre;

class Cards : public RecordsTest {};

TEST_F(Cards, AbilitiesFollowTypeLevelAndPost) {
    const struct {
        PlayerPost post;
        CardType type;
        int level;
        std::array<int, 6> expected;
    } cases[] = {
        {WH, Regular, 5, {17, 11, 8, 17, 16, 16}},
        {S, Professional, 1, {11, 11, 14, 9, 11, 13}},
        {L, SuperStar, 12, {49, 99, 79, 49, 49, 99}},
        {MB, Regular, 0, {4, 3, 2, 4, 5, 4}},
        // 0.7 times 30 is 21 only in single precision.
        {S, SuperStar, 1, {24, 24, 30, 21, 24, 28}},
        {PlayerPost::none, Regular, 5, {}},
    };
    for (const auto& [post, type, level, expected] : cases) {
        const PlayerPtr p = card("x", post, type, level);
        EXPECT_EQ((std::array{p->service, p->resive, p->pass, p->spack, p->block, p->speed}), expected) << nameOf(post);
    }
}

TEST_F(Cards, TheServerFormIsLaidOverTheBuiltInCard) {
    cardTable().BacePlayerList.push_back(readBuiltInCards(json(R"([{"id": "X1", "post": "WH", "type": "Professional",
        "MySkill": [{"Type": "SRV_Fire", "Count": 2, "ActiveLevel": 4}, {"Type": "SPK_Storm", "Count": 9, "ActiveLevel": 3}]}])"))
                                             .at(0));

    const PlayerList owned = readServerCards(json(R"([{"id": "X1", "level": 4, "Card": 7, "freeTec": {"spk": 50},
        "injury": {"InjuredLevel": 2, "lasttime": 9},
        "MySkill": [{"Type": "SRV_Fire", "Count": "5"}, {"Type": "Nonsense", "Count": 1}, "SPK_Fire"]}, {"id": "gone", "level": 2}])"));

    EXPECT_THAT(owned.at(0)->MySkill, ElementsAre(PlayerSkill{SRV_Fire, 5, 1}, PlayerSkill{SPK_Storm, 9, 3}));
    EXPECT_EQ(owned.at(0)->Overal(), 30);
    EXPECT_EQ(owned.at(0)->ToJsonForServer().dump(),
              R"({"id":"X1","level":4,"Card":7,"freeTec":{"srv":0,"spk":50},)"
              R"("MySkill":[{"Type":"SRV_Fire","Count":"5"},{"Type":"SPK_Storm","Count":"9"}],)"
              R"("injury":{"starttime":0,"lasttime":9,"InjuredLevel":2}})");
    EXPECT_EQ(cardTable().FindPlayer("X1")->FindSkillCount(SRV_Fire), 2);
    EXPECT_EQ(owned.at(1)->id, "NULLID");
    EXPECT_EQ(owned.at(1)->level, 2);
    EXPECT_FALSE(owned.at(1)->ToJsonForServer().has("injury"));
}

TEST_F(Cards, ALevelOutOfAnyRangeSaturatesTheShownLevelAndTheScore) {
    for (const CardType type : {Regular, SuperStar}) {
        const PlayerPtr p = card("x", WH, type, INT_MAX);
        EXPECT_EQ(p->Showlevel(), INT_MAX);
        EXPECT_EQ(p->Score(), INT_MAX);
        EXPECT_EQ(p->service, card("x", WH, type, 50)->service);
    }
}

TEST_F(Cards, AServerCardWithoutAPostIsSkipped) {
    const PlayerList cards =
        readBuiltInCards(json(R"([{"id": "a", "post": "keeper"}, {"id": "b", "post": "L", "type": "?"}])"));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->id, "b");
    EXPECT_EQ(cards[0]->Type, Regular);
}

TEST_F(Cards, TechniquesOfEqualLevelTakeTheOrderOfAnExchangeSort) {
    player p;
    p.MySkill = {{SRV_Fire, 0, 3}, {SRV_Storm, 0, 1}, {SPK_Fire, 0, 3}, {SPK_Storm, 0, 1}};
    p.SortSkill();
    EXPECT_THAT(p.MySkill, ElementsAre(PlayerSkill{SRV_Storm, 0, 1}, PlayerSkill{SPK_Storm, 0, 1},
                                       PlayerSkill{SPK_Fire, 0, 3}, PlayerSkill{SRV_Fire, 0, 3}));
}

TEST_F(Cards, EachTechniqueServesTheActionInItsName) {
    for (const PlayerSkillType type : enumValues<PlayerSkillType>()) {
        const std::string name = nameOf(type);
        if (name.find('_') == 3) {
            EXPECT_EQ(nameOf(PlayerSkill{type}.GetSkillTeamState()), name.substr(0, 3)) << name;
        }
    }
    EXPECT_EQ(PlayerSkill{PlayerSkillType::FastPass}.GetSkillTeamState(), PlayerSkillAction::PAS);
    EXPECT_EQ(PlayerSkill{PlayerSkillType::CurveSrvDownSimple}.GetSkillTeamState(), PlayerSkillAction::NONE);
}

TEST_F(Cards, InjuriesAndFreeTechniquesRunOnTheServersClock) {
    Authorization::INS->server.Now_unix = 1000;
    EXPECT_TRUE(injury(2, 0, 1001).isInjuty());
    EXPECT_FALSE(injury(2, 0, 1000).isInjuty());
    EXPECT_TRUE(injury(InjureLevel::Light, 0, 0).isInjuty());

    const PlayerPtr p = card("x", WH, Regular, 12);
    p->nation = "IRI";
    p->SyncWithSeasionRuls({.nation = "BRZ", .lvlup = 1, .FreeTechSPK = true}, 1000);
    EXPECT_FALSE(p->IsFreeTech());
    p->SyncWithSeasionRuls({.nation = "IRI", .lvlup = 2, .FreeTechSRV = true}, 1000);
    EXPECT_EQ(p->level, 14);
    EXPECT_TRUE(p->IsFreeTech(PlayerSkillAction::SRV));
    EXPECT_FALSE(p->IsFreeTech(PlayerSkillAction::SPK));
}

TEST_F(Cards, TheLevelUpTableRepeatsTheLastAmountOfAShortList) {
    CardLevelUpCtrl& table = LocalDataCtrl::ins->cardLevelUpCtrl;
    const PlayerPtr p = card("x", WH);
    p->Card = 4;
    EXPECT_FALSE(table.GetLevel(1, Regular));
    EXPECT_FALSE(p->HaveNeedCard());

    table.Init();
    EXPECT_EQ(table.GetLevel(5, SuperStar)->LevelUp_Cost, 10);

    config().SetConfig(json(R"({"LevelUp_Regular_Card": [2, 4, 8], "LevelUp_Regular_Coin": [100, 200]})"));
    table.Init();
    EXPECT_EQ(table.GetLevel(0, Regular)->LevelUp_Cost, 100);
    EXPECT_EQ(table.GetLevel(50, Regular)->Level, 3);
    EXPECT_EQ(table.GetLevel(3, Regular)->LevelUp_Cost, 200);
    EXPECT_EQ(table.GetLevel(3, Professional)->LevelUp_Cost, 0);
    EXPECT_TRUE(p->HaveNeedCard());
    p->level = 2;
    EXPECT_FALSE(p->HaveNeedCard());
}

}  // namespace
}  // namespace pertasa
