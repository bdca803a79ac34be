// The story's opponents, read from the opponents file and checked against it entry by entry.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/core/files.h"
#include "game/menu/menu_access.h"
#include "game/modes/story.h"
#include "game/records/card_table.h"
#include "game/records/local_data.h"

namespace pertasa {
namespace {

using namespace menus;

// Opens story mode first, because the team generator is reached through the story object. Expected
// values are read from the data file itself, so a change to the data needs no change here.
class StoryOpponents : public testing::Test {
protected:
    StoryOpponents() {
        harness::given(session, Json::parse(R"({"wins": 8, "level": 4})"));
        session.wait(1);
        home().GoStoryMode();
        session.wait(1);
    }
    static StoryTeamGen& teams() { return home().storymode->TeamGenerator; }
    static Json file() { return readJsonFile(contentPath("data/story_teams.json")); }

    harness::Session session;
};

TEST_F(StoryOpponents, EachStepPlaysItsProvincesTeamAsTheFileWritesIt) {
    const Json provinces = file();
    // Step g is team g % 6 of province g / 6.
    for (const auto& [step, province, team] :
         {std::tuple{0, 0, 0},
          {5, 0, 5},
          {6, 1, 0},
          {7, 1, 1},
          {17, 2, 5},
          {6 * static_cast<int>(provinces.size()) - 1, static_cast<int>(provinces.size()) - 1, 5}}) {
        SCOPED_TRACE(step);
        const Json& entry = provinces[province]["teams"][team];
        const teamdata t = teams().GetTeam(step);
        EXPECT_EQ(t.teamname, entry["name"].asString());
        // The file holds the logo as a number, while the team carries it as text.
        EXPECT_EQ(t.logoid, std::to_string(entry["logo"].asInt()));
        EXPECT_EQ(t.homeshirt, entry["Hkit"].asString());
        EXPECT_EQ(t.awayshirt, entry["Akit"].asString());
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(t.players.size(), entry["player"].size());
        for (std::size_t k = 0; k < t.players.size(); ++k) {
            SCOPED_TRACE(k);
            const Json& p = entry["player"][k];
            // A player is put together from two sources: id, level and names come from the file's
            // entry, and the post comes from the built-in card that the entry's "id" names.
            EXPECT_EQ(t.players[k]->id, p["faceId"].asString());
            EXPECT_EQ(t.players[k]->level, p["level"].asInt());
            EXPECT_EQ(t.players[k]->fr_name, p["name"].asString());
            EXPECT_EQ(t.players[k]->fr_nikname, p["name"].asString());
            // The built-in card is copied, never changed.
            const PlayerPtr builtIn = cardTable().FindPlayer(p["id"].asString());
            ASSERT_TRUE(builtIn);
            // Had the face id been written into the shared card, the table's card would no longer
            // carry the id it was looked up by.
            EXPECT_EQ(builtIn->id, p["id"].asString());
            EXPECT_EQ(t.players[k]->post, builtIn->post);
            EXPECT_NE(t.players[k].get(), builtIn.get());
        }
        // The variant without players must agree on name, logo and shirts.
        const teamdata bare = teams().GetTeamWidoutPlayer(step);
        EXPECT_EQ(bare.teamname, t.teamname);
        EXPECT_EQ(bare.logoid, t.logoid);
        EXPECT_EQ(bare.homeshirt, t.homeshirt);
        EXPECT_EQ(bare.awayshirt, t.awayshirt);
        EXPECT_TRUE(bare.players.empty());
    }
}

TEST_F(StoryOpponents, ProvincesAreNamedFromTheFileAndReadOnce) {
    const Json provinces = file();
    // Leaving and entering again gives the names a second chance to be loaded.
    home().GoMain();
    home().GoStoryMode();
    session.wait(1);
    for (std::size_t k = 0; k < provinces.size(); ++k)
        EXPECT_EQ(teams().provinceName(static_cast<int>(k)), provinces[k]["name"].asString()) << k;
    // One past the last province gives an empty name. Names appended a second time would show up
    // here as the first province's name.
    EXPECT_EQ(teams().provinceName(static_cast<int>(provinces.size())), "");
}

TEST(StoryFallbackTeam, SevenCopiedCardsOnePerPostInOrderNoneOfIran) {
    harness::Session session;
    harness::given(session, Json::parse(R"({"wins": 8})"));
    // Drawn 20 times, since one draw could meet the rules by chance.
    for (int draw = 0; draw < 20; ++draw) {
        const PlayerList players = StoryTeamGen::GeneratePlayer();
        std::vector<PlayerPost> posts;
        for (const PlayerPtr& p : players) {
            posts.push_back(p->post);
            EXPECT_NE(p->nation, "IRI");
            EXPECT_NE(p->Type, CardType::SuperStar);
            // These copies keep the id of their card, so the table still finds the original.
            const PlayerPtr builtIn = cardTable().FindPlayer(p->id);
            ASSERT_TRUE(builtIn);
            EXPECT_NE(p.get(), builtIn.get());
        }
        using enum PlayerPost;
        // ElementsAre also fixes the order, so a shuffled team with the right posts fails.
        EXPECT_THAT(posts, testing::ElementsAre(S, WH, WH, MB, MB, OH, L));
    }
}

}  // namespace
}  // namespace pertasa
