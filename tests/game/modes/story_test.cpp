/*
 * Checks the story mode from its plain formulas up to the played-out map. The first kind of test
 * calls energy, price, province and target functions with tables of cases and needs no session.
 * The other kind opens the story with a chosen saved state, calls EndMatch, ClickStep or
 * ClickMatch on it, and reads the result from the nodes, the story's data or the recorded
 * requests. Steps are counted from 0 in calls and saved progress, but from 1 on the labels, in
 * step records and in reports.
 */
#include "game/modes/story.h"

#include <set>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/core/files.h"
#include "engine/ui/box.h"
#include "engine/ui/label.h"
#include "game/frame/resource_ctrl.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/menu_access.h"
#include "game/modes/energy.h"
#include "game/modes/story_map.h"
#include "game/records/local_data.h"

namespace pertasa {
namespace {

using namespace menus;

// Opening is left to each test instead of the constructor, because the saved story state has to be
// in the account before the story is entered.
class StoryMap : public testing::Test {
protected:
    // The text becomes the profile's "storyMode"; "{}" stands for a user without progress. It may
    // be called again within a test, which gives the same session a new account state.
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

// For 10 points at second 1000, second 1099 has completed one period of 50, so 11 + 5 = 16. The
// maximum limits only the grown part, giving 250 + 5. A clock before the snapshot would give a
// negative amount, which stops at 0 before the gift is added. A period of 0 means no growth and
// must not be divided by.
TEST(StoryEnergy, GrowsWithTheClockUpToTheMaximumAndGiftsGoOnTop) {
    const EnergySnapshot snapshot{10, 1000, 5};
    EXPECT_EQ(snapshot.valueAt(1099, 250, 50), 16);
    EXPECT_EQ(snapshot.valueAt(900000, 250, 50), 255);
    EXPECT_EQ(snapshot.valueAt(0, 250, 50), 5);
    EXPECT_EQ(snapshot.valueAt(9000, 250, 0), 15);
}

// A point counts from the full period on: 49 s give none and 50 s give one. From 100 points the
// maximum is reached after 150 * 50 = 7500 s, at second 8500.
TEST(StoryEnergy, APointComesAtTheEndOfItsPeriodAndNeverBelowNothing) {
    struct Case {
        EnergySnapshot snapshot;
        int now, energy;
    };
    for (const Case c : {Case{{100, 1000, 0}, 1049, 100},
                         {{100, 1000, 0}, 1050, 101},
                         {{100, 1000, 0}, 8500, 250},
                         {{0, 5000, 0}, 1000, 0},
                         {{250, 1000, 40}, 2000, 290}}) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(c.snapshot.valueAt(c.now, 250, 50), c.energy);
    }
}

// Whole division drops the remainder: 5 / 3 is 1 and 250 / 3 is 83, while one or two missing
// points are free.
TEST(StoryEnergy, ARefillCostsAThirdOfTheMissingPointsInGems) {
    for (const auto& [missing, gems] : {std::pair{1, 0}, {2, 0}, {3, 1}, {5, 1}, {250, 83}}) {
        EXPECT_EQ(refillCost(missing), gems) << missing;
    }
}

// Both conditions have to hold, and both limits are strict: more than 14400 s since the last video
// and less than 50 energy. A long pause doesn't make up for an energy of 50.
TEST(StoryEnergy, TheVideoRefillWaitsItsPauseAndOnlyForALowEnergy) {
    struct Case {
        int sinceLast, energy;
        bool offered;
    };
    for (const Case c : {Case{14400, 49, false},
                         {14401, 49, true},
                         {14401, 50, false},
                         {900000, 50, false},
                         {1'767'000'000, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.sinceLast << " s, energy " << c.energy);
        EXPECT_EQ(videoRefillOffered(c.sinceLast, c.energy), c.offered);
    }
}

// Provinces count from 0, so index 5 is the sixth and index 9 the tenth. The two rises add up: 7,
// then 8, then 9.
TEST(StoryProvinces, TheBagRisesALevelAtTheSixthAndTheTenthProvince) {
    for (const auto& [province, level] : {std::pair{0, 7}, {4, 7}, {5, 8}, {8, 8}, {9, 9}, {10, 9}}) {
        EXPECT_EQ(provinceBagLevel(7, province), level) << province;
    }
}

TEST_F(StoryMap, TheStarMarkerStandsAfterTheFirstTotalNotReached) {
    open();
    const std::vector<int>& needed = Authorization::INS->server.StoryModeStars;
    // Guards the reads of the first five entries and of the last one below.
    ASSERT_EQ(needed.size(), 31u);
    EXPECT_EQ((std::vector<int>(needed.begin(), needed.begin() + 5)), (std::vector<int>{12, 25, 40, 56, 73}));
    EXPECT_EQ(needed.back(), 465);
    for (const auto& [stars, gate] : {std::pair{0, 0}, {11, 0}, {12, 1}, {20, 1}, {25, 2}, {464, 30}, {465, 31}}) {
        // The result is the number of totals reached, and an exact total counts: 11 stars give 0
        // and 12 give 1. With all 31 reached it equals the list's size, so it isn't a valid index
        // there.
        EXPECT_EQ(starGateOf(needed, stars), gate) << stars;
    }
}

TEST_F(StoryMap, EveryStepSaysItsNumberOpenOnItsLevelAndClosedOnItsLock) {
    open(R"({"Step": 8})");
    session.wait(1);
    struct Case {
        const char* step;
        bool open;
        const char* number;
    };
    // Province 1 holds the steps 6 to 11; the user plays for step 8.
    for (const Case c :
         {Case{"Step (0)", true, "7"}, {"Step (2)", true, "9"}, {"Step (3)", false, "10"}, {"Step (5)", false, "12"}}) {
        SCOPED_TRACE(c.step);
        const std::string node = fmt::format("Ostan (1)/steps/{}/btn", c.step);
        // Looks in the node tree instead of among the visible widgets, so the lock's number is
        // checked on open steps as well, where session.find must not see the lock.
        const Ref<Node> title = world().root().findNearest(node + "/Lock")->findNearest("title (1)");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->get<Label>()->text(), c.number);
        EXPECT_EQ(session.find(node + "/number").has_value(), c.open);
        EXPECT_EQ(session.find(node + "/Lock").has_value(), !c.open);
        // The number must be readable on the step whichever of the two labels is showing.
        EXPECT_THAT(session.textsOf(node), testing::Contains(c.number));
    }
}

TEST_F(StoryMap, TheJumpToTheProvinceLeavesHalfTheGateBesideItAsTheGateWidens) {
    // 15 stars: the gate stands after province 1, which is the current one.
    open(R"({"Step": 8, "stars": [{"level": 0, "count": 3}, {"level": 1, "count": 3}, {"level": 2, "count": 3},
                                  {"level": 3, "count": 3}, {"level": 4, "count": 3}]})");
    // Looks the box up at each call, so positions are those after the map has been entered again.
    const auto box = [](std::string_view path) { return world().root().findNearest(path)->get<Box>(); };
    const auto offCentre = [&] {
        return box("Ostan (1)")->canvasRect().centre().x - box("Map/scroll")->canvasRect().centre().x;
    };
    // The offset is half the change from a width of 120: 200 gives (200 - 120) / 2 = 40 and 80
    // gives -20.
    for (const auto& [gateWidth, shift] : {std::pair{120.0f, 0.0f}, {200.0f, 40.0f}, {80.0f, -20.0f}}) {
        box("scroll/content/marker")->width = Length::fixed(gateWidth);
        // The jump happens on entering the story, so the new width takes effect only after leaving
        // and coming back.
        home().GoMain();
        session.wait(0.5f);
        home().GoStoryMode();
        session.wait(0.5f);
        EXPECT_NEAR(offCentre(), shift, 1) << gateWidth;
    }
}

TEST_F(StoryMap, AReportPaysTechniquesOnlyForAFirstWinAndByTheStepsSixth) {
    // Steps 5, 11 and 17 end provinces 0, 1 and 2 and pay 3, 4 and 5 uses. Step 3 at progress 11
    // has been won before, so it pays none, and neither does a loss.
    struct Case {
        int progress, step;
        bool won;
        int uses;
    };
    // A user of level 4 is paid the fourth entry of "Ostani_Prize_Coin", 90 coins; the uses are the entry of
    // "Ostani_Prize_Action" (3, 4, 5 ...) counted by the step record's level over six.
    for (const Case c : {Case{0, 0, true, 3},
                         {5, 5, true, 3},
                         {11, 11, true, 4},
                         {17, 17, true, 5},
                         {11, 3, true, 0},
                         {11, 11, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " at " << c.progress);
        Story& story = open(fmt::format(R"({{"Step": {}}})", c.progress));
        story.EndMatch(c.step, c.won, 2, false, {});
        session.wait(2);
        const auto& calls = session.wire().calls;
        // The calls of earlier rows stay in the list, so the search runs from the newest one back.
        const auto sent =
            std::ranges::find(calls.rbegin(), calls.rend(), "Story_EndMatch", &harness::Wire::Call::function);
        ASSERT_NE(sent, calls.rend());
        const Json& body = sent->body;
        std::vector<std::string> keys;
        for (const Json::Member& member : body.members()) keys.push_back(member.key);
        EXPECT_THAT(keys, testing::ElementsAre("Step", "fan", "star", "WinCoin", "WinEcash", "actions", "retry",
                                               "stepAchievementCount", "played", "api_token"));
        EXPECT_EQ(body["Step"].asInt(), c.step + 1);
        EXPECT_EQ(body["fan"].asInt(), 0);
        EXPECT_EQ(body["star"].asInt(), 2);
        // Coins and WinEcash are the same in each row; only the uses depend on a first win.
        EXPECT_EQ(body["WinCoin"].asInt(), 90);
        EXPECT_EQ(body["WinEcash"].asInt(), 5);
        // The uses may be spread over several action rows, so only their sum is compared.
        int uses = 0;
        for (const Json& row : body["actions"]) uses += row["count"].asInt();
        EXPECT_EQ(uses, c.uses);
        EXPECT_FALSE(body["retry"].asBool());
        EXPECT_EQ(body["stepAchievementCount"].asInt(), 0);
        EXPECT_EQ(body["played"].size(), 0u);
    }
}

// The middle province is the position times ten, rounded down: 0.099 still gives 0 and 0.35 gives
// 3. The far end gives 10, the last of the eleven.
TEST(StoryProvinces, TheScrollKeepsTheThreeProvincesRoundItsTenthActive) {
    for (const auto& [position, middle] : {std::pair{0.0f, 0}, {0.099f, 0}, {0.1f, 1}, {0.35f, 3}, {1.0f, 10}}) {
        EXPECT_EQ(scrollWindowOf(position), middle) << position;
    }
}

TEST(StoryTargets, EachKindSaysWhatToDoWithItsValue) {
    using enum StepChallangeNam;
    // Texts are compared exactly, including spaces at either end. Some kinds leave their value out
    // of the sentence, and the static and dynamic areas share one. Set_OppZero and the cast value
    // 27 give an empty text, so a caller has to cope with a target that says nothing.
    struct Case {
        StepChallangeNam kind;
        int value;
        std::string_view text;
    };
    for (const Case c : {Case{win, 0, "بازی و ببر"},
                         {AllSimpeSrv, 1, "همه سرویساتو ساده بزن"},
                         {AllSimpleSPk, 1, "همه آبشارات ساده باشن"},
                         {NotNet, 1, "سرویس به تور نزن"},
                         {NotOutSpk, 1, "هیچ آبشاری و خراب نکن"},
                         {NotOutSrv, 1, "هیچ سرویس و اوت نزن"},
                         {Set_Win, 2, "2 ست ببر"},
                         {Set_Diff, 2, "برد با 2 اختلاف ست"},
                         {Set_OppZero, 2, ""},
                         {Blk_Action, 3, "3 بار آبشار حریف و دفاع کن"},
                         {Blk_Point, 2, "2 امتیاز مستقیم با دفاع بگیر"},
                         {Point, 15, " 15 امتیاز بگیر"},
                         {Point_diff, 3, "حداقل با 3 اختلاف ببر"},
                         {Point_NotEqual, 1, "امتیازت با حریف برابر نشه"},
                         {Point_OppBelow, 10, "حریف به امتیاز 10 نرسه"},
                         {Point_ReachDiff, 4, "4 اختلاف امتیاز ایجاد کن"},
                         {Pint_KeppDiff, 2, "اختلاف امتیازت کمتر از 2 نشه"},
                         {Spk_Action, 4, " 4 بار آبشار بزن"},
                         {Spk_DynamicArea, 3, "3 آبشار در منطقه سبز بزن "},
                         {Spk_StaticArea, 3, "3 آبشار در منطقه سبز بزن "},
                         {Spk_Point, 5, "5 امتباز مستقیم با آبشار بگیر"},
                         {Srv_Action, 6, "6 بار سرویس بزن"},
                         {Srv_DynamicArea, 2, "2 سرویس در منطقه سبز بزن "},
                         {Srv_Point, 1, "1 امتیاز مستقیم با سرویس بگیر"},
                         {Srv_StaticArea, 2, "2 سرویس در منطقه سبز بزن "},
                         {DestroyTarget, 5, "اهداف و بزن"},
                         {TargetCorner, 1, "کنجی را بزن"},
                         {static_cast<StepChallangeNam>(27), 1, ""}}) {
        SCOPED_TRACE(nameOf(c.kind));
        EXPECT_EQ((StoryStepChalenge{c.kind, c.value}.KryToText()), c.text);
    }
}

TEST_F(StoryMap, EveryStepHasThreeTargetsAndAWholeOpponent) {
    Story& story = open();
    story.Init();
    ASSERT_EQ(story.myStoryDATA.allLevel.size(), 11u);
    // Eleven provinces of six steps make 66, indexed 0 to 65, with levels 1 to 66.
    for (int index = 0; index < 66; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(story.myStoryDATA.stepAt(index).level, index + 1);
        EXPECT_EQ(story.myStoryDATA.stepAt(index).challange.size(), 3u);
        const teamdata team = story.TeamGenerator.GetTeam(index);
        std::set<std::string> faces;
        for (const PlayerPtr& card : team.players) faces.insert(card->id);
        // A set drops repeated ids, so a size of 7 also proves that no player appears twice.
        ASSERT_EQ(faces.size(), 7u);
        EXPECT_EQ(team.players[5]->post, PlayerPost::L);
        EXPECT_TRUE(ResourceCtrl::GetLogo(team.logoid));
        EXPECT_TRUE(ResourceCtrl::GetKitTexture(team.homeshirt));
        // An opponent's id must not match a built-in card, or a lookup by id would return that
        // card instead of the opponent.
        EXPECT_FALSE(cardTable().FindPlayer(team.players[0]->id));
    }
}

// The losses add up over the calls: the first call makes one, the second makes two in a row and
// eases the match. Opening that eased match uses the relief up, so the third loss counts as a
// first one again and the mode is back to Hard.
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
    // The progress after the last win is 66, one past the last step index, so Init has to accept a
    // value that no step has.
    EXPECT_EQ(story.myStoryDATA.step, 66);
}

TEST_F(StoryMap, TheChosenLengthStaysWithItsStep) {
    Story& story = open();
    story.ClickStep(0);
    session.wait(1);
    const int length = home().preMath->storySeconds();
    home().preMath->Up();
    story.ClickMatch();
    // Up alone changes only the pre-match screen; the length is looked for in the step's record
    // after ClickMatch.
    EXPECT_GT(story.myStoryDATA.stepAt(0).time, length);
    EXPECT_EQ(story.myStoryDATA.stepAt(0).time, home().preMath->storySeconds());
}

TEST_F(StoryMap, AFailedReportGoesAgainFromItsBoxUntilTheServerTakesIt) {
    Story& story = open();
    session.wire().state = harness::NetState::down;
    story.EndMatch(0, true, 3, false, {});
    session.wait(1);
    // Progress must wait for the server: moving on at once would make the second report a repeated
    // win, which pays no techniques.
    EXPECT_EQ(story.myStoryDATA.step, 0);
    session.wire().state = harness::NetState::ok;
    session.tap("Okbtn");
    session.wait(2);

    std::vector<Json> reports;
    for (const harness::Wire::Call& call : session.wire().calls)
        if (call.function == "Story_EndMatch") reports.push_back(call.body);
    // The wire records the call made while the network was down too, so both attempts are counted.
    ASSERT_EQ(reports.size(), 2u);
    for (const Json& body : reports) {
        EXPECT_EQ(body["Step"].asInt(), 1);
        EXPECT_EQ(body["star"].asInt(), 3);
        // The repeated report must still carry the techniques of a first win.
        EXPECT_GT(body["actions"].size(), 0u);
    }
    EXPECT_EQ(story.myStoryDATA.step, 1);
}

}  // namespace
}  // namespace pertasa
