/*
 * Checks how a team picks its line-up, averages its ratings and spreads prizes over its cards, and
 * how sets decide a match. Arranging a team also reorders its player list with the line-up in
 * front, and the average level is then taken from the first seven. Cards are held by shared
 * pointers, so it matters whether a call moves a card or copies it. Where chance plays a part, a
 * test repeats the draw many times or checks only what is fixed.
 */
#include "game/records/legacy_records.h"
#include "tests/game/records/fixture.h"

namespace pertasa {
namespace {

using enum CardType;
using enum PlayerPost;
using testing::ElementsAre;

class Teams : public RecordsTest {};

TEST_F(Teams, ALineUpComesFirstAndKeepsEachCardOnce) {
    teamdata team = teamOf({S, WH, MB, OH, OH, L, MB, WH, S});
    const PlayerPtr kept = team.players.at(8);
    // Slots are taken in the order s, rh, ch, lh, oh, l, auotl. No card is called "sold", so rh is
    // skipped, and so is the second "8". That puts 8, 6, 1, 5, 2 in front, and the rest follow in
    // their old order.
    team.SyncWitchArange({.s = "8", .lh = "1", .ch = "6", .rh = "sold", .oh = "8", .l = "5", .auotl = "2"});
    EXPECT_THAT(team.playerIds(), ElementsAre("8", "6", "1", "5", "2", "0", "3", "4", "7"));
    EXPECT_EQ(team.players.at(0), kept);
}

TEST_F(Teams, ARandomLineUpFillsGapsWithOutfieldPlayersInListOrder) {
    teamdata team = teamOf({L, S, WH, MB, MB, PlayerPost::none, OH});
    const arange lineUp = team.MakeArange();
    // The only OH goes to oh, which leaves rh to card 5, the one left over, though it has no post.
    // The two MB cards may land either way round, so ch and auotl are not checked.
    EXPECT_EQ(lineUp.rh, "5");
    EXPECT_EQ(lineUp.oh, "6");
    EXPECT_EQ(lineUp.l, "0");
    EXPECT_TRUE(team.CheckArange());
}

TEST_F(Teams, TheBestLineUpWeighsRarityAgainstLevel) {
    teamdata team = teamOf({S, WH, OH, OH, L});
    team.players.insert(team.players.end(), {card("pro9", MB, Professional, 9), card("star3", MB, SuperStar, 3),
                                             card("star5", MB, SuperStar, 5)});
    team.MakeBestArange();
    // Rarity outweighs level: the SuperStar of level 3 takes the second MB slot, and the
    // Professional of level 9 stays out.
    EXPECT_THAT(team.playerIds(), ElementsAre("0", "2", "star5", "1", "3", "4", "star3", "pro9"));
    EXPECT_EQ(team.GetBestPlayer()->id, "star5");
}

TEST_F(Teams, TheBestLineUpSaysSoWhenItsFillersRunOut) {
    struct Row {
        teamdata team;
        arange made;
        int notLines;
    };
    const arange firstSeven{.s = "0", .lh = "1", .ch = "2", .rh = "3", .oh = "4", .l = "5", .auotl = "6"};
    std::vector<Row> rows;
    // A second OH and a second MB are lacking, and the cards left over are all liberos, who may
    // not fill those slots. The method then drops the posts and puts the cards into the slots in
    // list order, which places a libero at oh.
    rows.push_back({teamOf({S, WH, MB, OH, L, L, L, L}), firstSeven, 1});
    rows.push_back({teamOf({L, MB, S}), {.s = "0", .lh = "1", .ch = "2"}, 1});
    rows.push_back({teamdata(), {}, 1});
    rows.push_back({teamOf({S, WH, MB, OH, OH, L, MB}), firstSeven, 0});
    UlmoraBackEnd::Ins->DebugMode = true;
    for (Row& row : rows) {
        std::vector<std::string> lines;
        const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(row.team.MakeBestArange(), row.made);
        EXPECT_EQ(std::ranges::count(lines, "Not"), row.notLines) << row.team.players.size() << " players";
    }
}

TEST_F(Teams, SmallAndEmptyTeamsAreBorne) {
    for (const auto make : {&teamdata::MakeArange, &teamdata::MakeBestArange}) {
        teamdata three = teamOf({L, MB, S});
        EXPECT_EQ((three.*make)(), (arange{.s = "0", .lh = "1", .ch = "2"}));
        // Three cards leave four slots open, so this line-up does not pass as complete.
        EXPECT_FALSE(three.CheckArange());
        EXPECT_EQ((teamdata().*make)(), arange{});
    }
    teamdata none;
    EXPECT_FALSE(none.GetBestPlayer());
    EXPECT_EQ(none.Overal() + none.TeamPower() + none.AVGPlayerLevel(), 0);
    EXPECT_TRUE(none.distributionAction(5).empty());
}

TEST_F(Teams, RatingsCountTheLineUpOrTheWholeSquad) {
    teamdata team;
    for (int i = 0; i < 7; ++i) team.players.push_back(card(std::to_string(i), WH, Professional, 5));
    team.players.push_back(card("bench", L, Regular, 12));
    EXPECT_EQ(team.TeamPower(), 42);
    // Only the first seven count, and a fraction is rounded up: 35 / 7 is 5, and 36 / 7 below
    // gives 6. With the bench card of level 12, 47 / 8 would already give 6 here.
    EXPECT_EQ(team.AVGPlayerLevel(), 5);
    // The whole squad counts here, and the fraction is cut off: 317 / 8 gives 39.
    EXPECT_EQ(team.Overal(), (7 * 36 + 65) / 8);
    EXPECT_EQ(team.Abit.spick, 36);
    EXPECT_EQ(team.Abit.pass, (7 * 18 + 52) / 8);
    team.players.at(0)->level = 6;
    EXPECT_EQ(team.AVGPlayerLevel(), 6);
}

TEST_F(Teams, ASetterAndALiberoRateAsTheirPostsAndFillEveryAverage) {
    teamdata team;
    team.players = {card("s", S, Regular, 5), card("l", L, Regular, 7), card("x", S, Regular, 4)};
    EXPECT_EQ(team.AVGPlayerLevel(), 6);
    team.players.pop_back();
    EXPECT_EQ(team.Overal(), 21);
    EXPECT_THAT((std::array{team.Abit.spick, team.Abit.block, team.Abit.pass, team.Abit.srv, team.Abit.resive}),
                ElementsAre(12, 13, 17, 13, 19));
    team.players.push_back(card("y", OH, Regular, 3));
    EXPECT_EQ(team.AVGPlayerLevel(), 5);

    teamdata read;
    read.init_with_json(json(R"({"ballid": "00", "capitan": 3})"));
    EXPECT_EQ(std::tie(read.ballid, read.capitan), std::make_tuple("00", 3));
}

TEST_F(Teams, AMatchIsPlayedOnCopiesAndHandsBackOnlyWhatChanged) {
    teamdata mine = teamOf({S, WH});
    mine.ballid = "30";
    teamdata played;
    played.Clone(mine);
    EXPECT_EQ(played.ballid, "");
    played.players.at(1)->ChanegSkilCount(PlayerSkillType::SPK_Fire, -1);
    played.players.push_back(card("guest", L));
    // Two cards with 3 + 3 uses each: the use during the match took nothing from the originals.
    EXPECT_EQ(mine.SkilCount(), 12);

    // The guest is not in this team and is left out. The returned card lists only the technique
    // that changed, with 3 - 1 = 2 uses.
    const PlayerList changed = mine.ListOfChangedSkillCount(played);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_THAT(changed[0]->MySkill, ElementsAre(PlayerSkill{PlayerSkillType::SPK_Fire, 2, 1}));
    mine.ApplayPlayer_SkillCount(*changed[0]);
    mine.ApplayPlayer(*mine.players.at(1));
    EXPECT_EQ(mine.SkilCount(), 11);
}

TEST_F(Teams, PrizesLandWholeOnAFewCards) {
    teamdata team = teamOf({S, WH, MB, OH, OH, L, MB, WH});
    team.players.at(0)->level = 0;
    // Each set names the possible numbers of receiving cards. The comparison is exact, so each
    // number must also turn up at least once in the hundred rounds.
    const struct {
        int count;
        std::set<std::size_t> receivers;
    } cases[] = {{1, {1}}, {7, {2, 3}}, {8, {2, 3, 4}}, {19, {2, 3, 4, 5}}};
    for (const auto& [count, expected] : cases) {
        std::set<std::size_t> seen;
        for (int round = 0; round < 100; ++round) {
            int duplicates = 0, uses = 0;
            const auto cards = team.distribution(count, Regular);
            for (const BagReward_Card& row : cards) duplicates += row.count;
            seen.insert(cards.size());
            for (const BagReward_Action& row : team.distributionAction(count)) {
                uses += row.count;
                ASSERT_NE(row.id, "0") << "all of its techniques are locked";
            }
            ASSERT_EQ(duplicates, count);
            ASSERT_EQ(uses, count);
        }
        EXPECT_EQ(seen, expected) << count;
    }
    EXPECT_TRUE(team.distribution(5, SuperStar).empty());
}

TEST_F(Teams, NoTechniqueGetsTwoUsesInARowWhileThereIsAnother) {
    teamdata team = teamOf({WH});
    team.distributionActionAndApplay(20);
    // The twenty uses alternate between two techniques, and 3 + 10 gives 13. Once this one is
    // alone, it gets all of the next twenty: 13 + 20 = 33.
    EXPECT_EQ(team.players[0]->FindSkillCount(PlayerSkillType::SRV_Fire), 13);
    team.players[0]->MySkill.resize(1);
    team.distributionActionAndApplay(20);
    EXPECT_EQ(team.SkilCount(), 33);
}

TEST_F(Teams, WhateverIsLevelInAMatchGoesToTheAwayTeam) {
    Match match("H", "A", 3, 1);
    match.sets = {{1, 7, 3}, {2, 2, 7}, {3, 5, 5}, {4, 0, 0}};
    Match read;
    read.FromJson(Json::parse(match.ToJson().dump()));
    EXPECT_EQ(read, match);

    // Set 3 is level at 5 and goes to the away team, while set 4 has no points and counts for
    // neither. So the sets end 1 to 2, with 7 + 2 + 5 = 14 home points.
    const MatchResult final = match.MatchResultState();
    EXPECT_EQ(std::tie(final.HomeSetWins, final.AwaySetWins, final.HomePointWins, final.WinTeam),
              std::make_tuple(1, 2, 14, "A"));
    // With 7 points needed for a set, the 5 to 5 is still undecided, and the sets stay at 1 to 1.
    const MatchResult running = match.MatchResultState(7);
    EXPECT_EQ(std::tie(running.HomeSetWins, running.AwaySetWins, running.WinTeam), std::make_tuple(1, 1, ""));
}

TEST_F(Teams, SimulatedSetsGoByMeanLevel) {
    const Local_teamdata strong{.players = {card("a", S, Regular, 3)}}, weak{.players = {card("b", S)}};
    int homeSets = 0, sets = 0;
    Match match;
    for (int round = 0; round < 500; ++round) {
        // The same match is used again, so each run has to drop the sets of the last one, or the
        // wins would go past three.
        match.Similation(strong, weak);
        const MatchResult result = match.MatchResultState();
        ASSERT_EQ(std::max(result.HomeSetWins, result.AwaySetWins), 3);
        homeSets += result.HomeSetWins;
        sets += static_cast<int>(match.sets.size());
    }
    // The chance of a set is the share of the mean levels: 3 / (3 + 1) = 0.75. At least 1500 sets
    // are played, which makes 0.04 more than three standard deviations.
    EXPECT_NEAR(static_cast<double>(homeSets) / sets, 0.75, 0.04);
    match.Similation({}, {});
    EXPECT_GE(match.sets.size(), 3u);
}

TEST_F(Teams, AUsersTournamentIsARoundRobin) {
    TornomentCenter centre;
    centre.Init(json(R"({"RES": [{"_id": "t", "joineduserid": ["a", "b", "c"]}]})"));
    centre.GetTor("t")->FullMatch();
    Match played("b", "c", 2, 0);
    played.sets = {{1, 7, 2}};
    centre.UpdateMatch("t", played);
    centre.UpdateMatch("unknown", played);
    // Three users give three pairs. Only the match of "b" and "c" was replaced, and the update for
    // an unknown tournament changed nothing.
    EXPECT_THAT(centre.GetTor("t")->matchs, ElementsAre(Match("a", "b", 0, 0), Match("a", "c", 1, 0), played));
    EXPECT_FALSE(centre.GetTor("t")->ISAllMatchEnd());
}

}  // namespace
}  // namespace pertasa
