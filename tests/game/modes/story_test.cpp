#include "game/modes/story.h"

#include <set>

#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/core/files.h"
#include "game/frame/resource_ctrl.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/menu_access.h"
#include "game/records/local_data.h"

namespace pertasa {
namespace {

using namespace menus;

class StoryMap : public testing::Test {
protected:
    Story& open(std::string_view state = "{}") {
        Json account = Json::parse(R"({"wins": 8, "level": 4})");
        account.edit("profile").set("storyMode", Json::tryParse(state).value());
        harness::given(session, account);
        session.wait(1);
        home().GoStoryMode();
        session.wait(1);
        return *home().storymode;
    }

    harness::Session session;
};

TEST(StoryEnergy, GrowsWithTheClockUpToTheMaximumAndGiftsGoOnTop) {
    const EnergySnapshot snapshot{10, 1000, 5};
    EXPECT_EQ(snapshot.valueAt(1099, 250, 50), 16);
    EXPECT_EQ(snapshot.valueAt(900000, 250, 50), 255);
    EXPECT_EQ(snapshot.valueAt(0, 250, 50), 5);
    EXPECT_EQ(snapshot.valueAt(9000, 250, 0), 15);
}

TEST_F(StoryMap, EveryStepHasThreeTargetsAndAWholeOpponent) {
    Story& story = open();
    story.Init();
    ASSERT_EQ(story.myStoryDATA.allLevel.size(), 11u);
    for (int index = 0; index < 66; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(story.myStoryDATA.stepAt(index).level, index + 1);
        EXPECT_EQ(story.myStoryDATA.stepAt(index).challange.size(), 3u);
        const teamdata team = story.TeamGenerator.GetTeam(index);
        std::set<std::string> faces;
        for (const PlayerPtr& card : team.players) faces.insert(card->id);
        ASSERT_EQ(faces.size(), 7u);
        EXPECT_EQ(team.players[5]->post, PlayerPost::L);
        EXPECT_TRUE(ResourceCtrl::GetLogo(team.logoid));
        EXPECT_TRUE(ResourceCtrl::GetKitTexture(team.homeshirt));
        EXPECT_FALSE(cardTable().FindPlayer(team.players[0]->id));
    }
}

TEST_F(StoryMap, TwoLossesInARowEaseOneMatch) {
    Story& story = open(R"({"Step": 13})");
    const auto modeAfterLosses = [&](int losses) {
        for (int i = 0; i < losses; ++i) {
            story.EndMatch(13, false, 0, false, {});
            session.wait(1);
        }
        story.ClickStep(13);
        return launcher().CurrentMatch_Difficulty.Mode;
    };
    EXPECT_EQ(modeAfterLosses(1), MatchcDifficultyMode::Hard);
    EXPECT_EQ(modeAfterLosses(1), MatchcDifficultyMode::Normal);
    EXPECT_EQ(modeAfterLosses(1), MatchcDifficultyMode::Hard);
}

TEST_F(StoryMap, TheLastStepOfTheLastProvinceCanBeWon) {
    Story& story = open(R"({"Step": 65})");
    story.EndMatch(65, true, 3, false, {});
    session.wait(5);
    story.Init();
    EXPECT_EQ(story.myStoryDATA.step, 66);
}

TEST_F(StoryMap, TheChosenLengthStaysWithItsStep) {
    Story& story = open();
    story.ClickStep(0);
    session.wait(1);
    const int length = home().preMath->storySeconds();
    home().preMath->Up();
    story.ClickMatch();
    EXPECT_GT(story.myStoryDATA.stepAt(0).time, length);
    EXPECT_EQ(story.myStoryDATA.stepAt(0).time, home().preMath->storySeconds());
}

TEST_F(StoryMap, AFailedReportGoesAgainFromItsBoxUntilTheServerTakesIt) {
    Story& story = open();
    session.wire().state = harness::NetState::down;
    story.EndMatch(0, true, 3, false, {});
    session.wait(1);
    EXPECT_EQ(story.myStoryDATA.step, 0);
    session.wire().state = harness::NetState::ok;
    session.tap("Okbtn");
    session.wait(2);

    std::vector<Json> reports;
    for (const harness::Wire::Call& call : session.wire().calls)
        if (call.function == "Story_EndMatch") reports.push_back(call.body);
    ASSERT_EQ(reports.size(), 2u);
    for (const Json& body : reports) {
        EXPECT_EQ(body["Step"].asInt(), 1);
        EXPECT_EQ(body["star"].asInt(), 3);
        EXPECT_GT(body["actions"].size(), 0u);
    }
    EXPECT_EQ(story.myStoryDATA.step, 1);
}

}  // namespace
}  // namespace pertasa
