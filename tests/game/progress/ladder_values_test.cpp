// The numbers, texts and requests of the reward ladders, the challenges and the login ladder, each worked out by hand
// from what the player is promised.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/scene/layout.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/progress/achievements.h"
#include "game/progress/daily_challenges.h"
#include "game/progress/daily_login.h"
#include "game/progress/legendary_road.h"
#include "game/progress/step_achievement.h"
#include "game/progress/win_days.h"
#include "game/records/card_table.h"
#include "game/records/local_data.h"
#include "game/server/backend_client.h"
#include "tests/game/progress/fixture.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Checks reward ladders, daily challenges, the login ladder, the legendary road and achievements
// against tables worked out by hand. A typical test starts an account through the fixture, feeds a
// ladder its state as JSON, draws or claims, and waits on the session so that requests and redraws
// can finish. It then compares label texts, the body of the last request and the user's balance.
// Many prizes depend on the user's level, so the level has to be set before the ladder is filled.
// Times are built from serverNow, which decides whether a step is open or a period over.
class Ladders : public PastOnboarding {
protected:
    // A prize of several cards or uses may be spread over several entries, so tests compare the
    // sum of their counts. An empty list gives 0.
    static int total(const Json& list) {
        int sum = 0;
        for (const Json& entry : list) sum += entry["count"].asInt();
        return sum;
    }
    std::string labelOf(const Node& root, std::string_view name) {
        return root.findNearest(name)->get<Label>()->text();
    }
};

TEST_F(Ladders, TheSpikeLadderGrowsWithTheLevelAndEndsWithABag) {
    start();
    struct Row {
        int level, coins, uses, cards;
    };
    // Levels below 1 pay like level 1 and levels above 11 like level 11, which is why -3, 0 and 1
    // share their numbers, as do 11 and 12. Between these ends uses are the level plus 5 and cards
    // equal the level, while coins follow no such simple rule.
    for (const auto& [level, coins, uses, cards] : {Row{-3, 10, 6, 1},
                                                    {0, 10, 6, 1},
                                                    {1, 10, 6, 1},
                                                    {2, 13, 7, 2},
                                                    {3, 20, 8, 3},
                                                    {4, 23, 9, 4},
                                                    {5, 30, 10, 5},
                                                    {6, 33, 11, 6},
                                                    {7, 40, 12, 7},
                                                    {8, 50, 13, 8},
                                                    {9, 60, 14, 9},
                                                    {10, 67, 15, 10},
                                                    {11, 83, 16, 11},
                                                    {12, 83, 16, 11}}) {
        // Must be set before InitFromJson, which fills the steps with the prizes of the current
        // level.
        UlmoraBackEnd::Ins->CurrentUser.level = level;
        StepAchievementClass ladder;
        ladder.InitFromJson(Json::object({{"type", "SPK"}}));
        std::vector<std::tuple<int, int, int>> steps;
        for (const auto& step : ladder.AllSteps) steps.emplace_back(step.num, step.target, step.CoinPrize);
        // CoinPrize holds a different thing at each step: coins at 0, technique uses at 1, cards
        // at 2. At step 3 it is 0, because a bag is given there. At level 6 the four values are
        // 33, 11, 6 and 0.
        EXPECT_THAT(steps, ElementsAre(std::tuple{0, 5, coins}, std::tuple{1, 8, uses}, std::tuple{2, 15, cards},
                                       std::tuple{3, 20, 0}))
            << level;
    }
    StepAchievementClass ladder;
    ladder.InitFromJson(Json::object({{"type", "SPK"}, {"step", 2}, {"count", 3}, {"openUnixTime", 9}}));
    // A later object changes just the members it holds: count goes from 3 to 5, while type, step
    // and opening time stay.
    ladder.InitFromJson(Json::object({{"count", 5}}));
    EXPECT_EQ(ladder.ToJson().dump(), R"({"type":"SPK","step":2,"count":5,"openUnixTime":9})");
    // The steps belong to the spike ladder, so another type must also clear those that are already
    // there.
    ladder.InitFromJson(Json::object({{"type", "SRV"}}));
    EXPECT_TRUE(ladder.AllSteps.empty());
}

// The shown count is held between 0 and the step's target: 7 of 5 reads 5/5, -2 of 15 reads 0/15
// and 25 of 20 reads 20/20. Step 4 lies past the last one, so the count gives way to END while the
// bag stays on display.
TEST_F(Ladders, TheSpikeLadderShowsItsCountAndTheNextPrize) {
    start();
    struct Row {
        int step, count;
        std::vector<std::string> texts;
    };
    // Level 6.
    for (const auto& [step, count, texts] : {Row{0, 7, {"5/5", "سکه", "+33"}},
                                             {1, 4, {"4/8", "تکنیک", "×11"}},
                                             {2, -2, {"0/15", "کارت", "×6"}},
                                             {3, 25, {"20/20", "بسته", "×1"}},
                                             {4, 1, {"END", "بسته", "×1"}}}) {
        // An opening time of 0 is long past, so the step is open and the widget shows its count
        // and not a countdown.
        applyStepAchievement(Json::object({{"type", "SPK"}, {"step", step}, {"count", count}, {"openUnixTime", 0}}));
        session.wait(0.2f);
        const auto shown = session.textsOf("MainMenu_StepAchievement");
        for (const std::string& text : texts) EXPECT_THAT(shown, testing::Contains(text)) << step;
    }
    // With an opening time ten minutes ahead, the widget must swap the count for the next-prize
    // caption and the time left.
    const int opens = serverNow() + 600;
    applyStepAchievement(Json::object({{"step", 1}, {"count", 0}, {"openUnixTime", opens}}));
    // Taken right after the state is applied and before the session runs on, so the reminder has
    // to be scheduled by the applying itself and not by a later redraw.
    const std::vector<Json> reminders = phone().recorded("reminder");
    session.wait(0.2f);
    EXPECT_THAT(session.textsOf("MainMenu_StepAchievement"), testing::Contains("جایزه بعدی"));
    EXPECT_THAT(session.textsOf("MainMenu_StepAchievement"),
                testing::Contains(ExtensionMethods::IntToShortTime(opens - serverNow())));
    std::vector<int> delays;
    for (const Json& reminder : reminders) {
        // Other reminders may be recorded too, so just those with this id are gathered. The newest
        // must wait the same 600 seconds as the step.
        if (reminder["id"].asInt() == 13) delays.push_back(reminder["delay"].asInt());
    }
    // Calling back on an empty vector is undefined, so the test has to stop here if no reminder
    // was found.
    ASSERT_FALSE(delays.empty());
    EXPECT_EQ(delays.back(), 600);
}

TEST_F(Ladders, AClaimOfTheSpikeLadderSendsItsPrizeAndCountsItsSources) {
    start();
    // Calls GetPrize on the widget directly and then gives the request three seconds to be
    // answered.
    const auto claim = [&] {
        home().node().findNearest("MainMenu_StepAchievement")->get<StepAchievement>()->GetPrize();
        session.wait(3);
    };
    struct Row {
        int step, coin, uses, cards;
        std::string resource;
    };
    for (const auto& [step, coin, uses, cards, resource] :
         {Row{0, 33, 0, 0, "Coin"}, {1, 0, 11, 0, "Tec"}, {2, 0, 0, 6, "Card"}}) {
        // A count of 40 is above the highest target, 20, so whichever step is set can be claimed.
        applyStepAchievement(Json::object({{"type", "SPK"}, {"step", step}, {"count", 40}, {"openUnixTime", 0}}));
        session.wait(0.2f);
        claim();
        // One request carries three kinds of prize, and the two that the step doesn't give must be
        // zero or empty. Step 1 at level 6, for example, sends coin 0, actions that add up to 11
        // and no cards.
        const Json body = lastBody("stepAchievementGift");
        EXPECT_EQ(body["coin"].asInt(), coin) << step;
        EXPECT_EQ(total(body["actions"]), uses) << step;
        EXPECT_EQ(total(body["card"]), cards) << step;
        EXPECT_EQ(body["Type"].asString(), "StepAchievement");
        EXPECT_EQ(phone().recorded("design").back()["name"].asString(),
                  fmt::format("Win:StepAchement:TakePrize{}", step));
        const Json source = phone().recorded("resource").back();
        EXPECT_EQ(source["currency"].asString(), resource);
        EXPECT_EQ(source["itemType"].asString(), "Reward");
        EXPECT_EQ(source["itemId"].asString(), "Reward");
        // Just one of the three numbers isn't zero, so the sum is the amount of the resource that
        // was won.
        EXPECT_EQ(source["amount"].asInt(), coin + uses + cards);
    }
    // The last step is a bag and takes another route: it goes out as openBag, and the number of
    // stepAchievementGift calls must not change.
    applyStepAchievement(Json::object({{"type", "SPK"}, {"step", 3}, {"count", 40}, {"openUnixTime", 0}}));
    session.wait(0.2f);
    const int claims = callsOf("stepAchievementGift");
    claim();
    EXPECT_EQ(callsOf("stepAchievementGift"), claims);
    EXPECT_EQ(lastBody("openBag")["DirectBagType"].asString(), "StepAchivment");
    EXPECT_EQ(lastBody("openBag")["Alt_ID"].asInt(), 0);
}

TEST_F(Ladders, AFailedSpikeClaimChangesNothingAndCanBeTappedAgain) {
    start();
    // Flattens the cards of each player and the counts of their skills into one list. Comparing
    // two such lists reveals any card or technique use handed out in between.
    const auto team = [] {
        std::vector<int> held;
        for (const PlayerPtr& card : user().MyTeam.players) {
            held.push_back(card->Card);
            for (const PlayerSkill& skill : card->MySkill) held.push_back(skill.Count);
        }
        return held;
    };
    const std::string network = localized("MSG_networkproblem");
    // Step 3 is left out because its bag doesn't go through stepAchievementGift, the call that is
    // made to fail here.
    for (const int step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        applyStepAchievement(Json::object({{"type", "SPK"}, {"step", step}, {"count", 40}, {"openUnixTime", 0}}));
        session.wait(0.2f);
        const auto held = team();
        const int coins = user().coin;
        const auto shown = session.textsOf("MainMenu_StepAchievement");
        // Fails just the claim. Other calls still get their normal answers, so the rest of the
        // game keeps working.
        session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string&) {
            if (call.function == "stepAchievementGift") status = 503;
        };
        const int claims = callsOf("stepAchievementGift");
        home().node().findNearest("MainMenu_StepAchievement")->get<StepAchievement>()->GetPrize();
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(network));
        session.tap("MessageBox/window/close");
        session.wait(3);
        // Cards, skills, coins and the widget's texts must all match what was read before the
        // claim. A prize added before the server agreed would show up in one of them.
        EXPECT_EQ(team(), held);
        EXPECT_EQ(user().coin, coins);
        EXPECT_EQ(session.textsOf("MainMenu_StepAchievement"), shown);
        home().node().findNearest("MainMenu_StepAchievement")->get<StepAchievement>()->GetPrize();
        session.wait(1);
        // Failed calls are counted too: one for the first attempt and one for this. A widget that
        // stayed locked after the failure would leave the count at claims + 1.
        EXPECT_EQ(callsOf("stepAchievementGift"), claims + 2);
        session.wire().tamper = nullptr;
        session.wait(3);
        // The second failure can bring up a message of its own. It is closed if present, so that
        // the next step starts with a clear screen.
        if (session.find("MessageBox/window/close")) session.tap("MessageBox/window/close");
        session.wait(1);
    }
}

TEST_F(Ladders, TheWinDaysLadderPaysItsFirstThirdAndLastWin) {
    start();
    struct Row {
        int level, coins, cards;
    };
    // Level 0 pays like level 1 and level 12 like level 11, so the table is held at both ends.
    for (const auto& [level, coins, cards] : {Row{0, 30, 2},
                                              {1, 30, 2},
                                              {2, 40, 2},
                                              {3, 60, 3},
                                              {4, 70, 4},
                                              {5, 90, 5},
                                              {6, 100, 6},
                                              {7, 120, 7},
                                              {8, 150, 8},
                                              {9, 180, 10},
                                              {10, 200, 15},
                                              {11, 250, 20},
                                              {12, 250, 20}}) {
        UlmoraBackEnd::Ins->CurrentUser.level = level;
        WinDayCalss ladder;
        // The end lies five seconds ahead, so the ladder's period is still running when it is
        // read.
        ladder.InitServer(Json::object({{"ToEnd", serverNow() + 5}}));
        std::vector<std::tuple<int, int, int>> steps;
        for (const auto& step : ladder.AllSteps) steps.emplace_back(step.num, step.CoinPrize, step.CardPrize);
        // Steps are numbered from 1 here, while the spike ladder starts at 0. Coins sit on step 1
        // and cards on step 3. Step 6 has neither, although the window shows ×1 for it.
        EXPECT_THAT(steps, ElementsAre(std::tuple{1, coins, 0}, std::tuple{2, 0, 0}, std::tuple{3, 0, cards},
                                       std::tuple{4, 0, 0}, std::tuple{5, 0, 0}, std::tuple{6, 0, 0}))
            << level;
    }
    WinDayCalss ladder;
    // An end of 0 is in the past, so the sent level, step and taken gifts are all dropped and a
    // new period begins.
    ladder.InitServer(Json::object({{"level", 4}, {"step", 3}, {"ToEnd", 0}, {"TakedGift", Json::array({1})}}));
    EXPECT_EQ(ladder.step, 0);
    EXPECT_EQ(ladder.level, 1);
    EXPECT_TRUE(ladder.TakedGift.empty());
    // The new end is where the current day began, plus one day. If Now_second is 3600, it lies
    // 86400 - 3600 = 82800 seconds ahead.
    EXPECT_EQ(ladder.ToEnd, serverNow() - Authorization::INS->server.Now_second + 86400);
    const int end = ladder.ToEnd;
    ladder.InitServer(Json());
    EXPECT_EQ(ladder.ToEnd, end) << "null leaves the state alone";
    EXPECT_EQ(ladder.ToJson().dump(), fmt::format(R"({{"level":1,"step":0,"ToEnd":{},"TakedGift":[]}})", end));
}

TEST_F(Ladders, TheWinDaysLadderShowsItsStepsAndClaimsTheCurrentOne) {
    start();
    UlmoraBackEnd::Ins->CurrentUser.level = 6;
    const auto ladder = instantiate<Winday>("Winday", home().node());
    // This end is still to come, so InitServer keeps step 3. A past one would reset the ladder to
    // step 0 and leave nothing to claim.
    const int end = serverNow() - Authorization::INS->server.Now_second + 86400;
    ladder->winDayCalss.InitServer(Json::object({{"level", 1}, {"step", 3}, {"ToEnd", end}}));
    ladder->Draw();
    session.wait(0.2f);
    EXPECT_EQ(labelOf(ladder->node(), "count_txt"), "برد 3/6");
    EXPECT_EQ(labelOf(ladder->node(), "Count_txt2"), "6");
    std::vector<std::string> amounts;
    for (const auto& step : ladder->node().getAllInTree<WinDayNode>(Search::All)) {
        amounts.push_back(step->node().findNearest("txt")->get<Label>()->text());
    }
    // Steps without a prize must show an empty text and not a zero. The 100 coins and 6 cards are
    // those of user level 6, not of the ladder's own level 1.
    EXPECT_THAT(amounts, ElementsAre("+100", "", "×6", "", "", "×1"));
    ladder->ClickNowStep();
    session.wait(3);
    const Json body = lastBody("stepAchievementGift");
    EXPECT_EQ(body["coin"].asInt(), 0);
    // Step 3 pays in cards alone: the six cards may come in several entries, and coin stays 0.
    EXPECT_EQ(total(body["card"]), 6);
    EXPECT_EQ(body["Type"].asString(), "WinDay");
    EXPECT_EQ(body["num"].asInt(), 3);
}

// Needs no fixture or account, since both tables are read through static functions that take the
// level as an argument.
TEST(ChallengeTables, TargetsAndGiftsByLevel) {
    using T = ChallangeTags;
    struct Row {
        T kind;
        std::vector<int> targets, gifts;
    };
    // Lists are indexed by level from 0. Targets and gifts of one kind must be equally long,
    // because the loop below takes its length from the targets.
    const Row rows[] = {
        {T::PlayMatch,
         {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 30},
         {70, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800}},
        {T::PlayMatchStage2, {2, 3, 4, 5, 6, 7, 8, 9, 10}, {70, 100, 150, 200, 250, 300, 400, 500, 600}},
        {T::PlayMatchStage3, {1, 2, 3, 3, 5, 6}, {150, 200, 250, 300, 400, 500}},
        {T::Point,
         {15, 20, 30, 40, 60, 80, 100, 120, 140, 180, 200, 250},
         {100, 150, 200, 300, 400, 500, 600, 800, 1000, 1200, 1600, 2000}},
        {T::Win, {2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18}, {5, 7, 10, 13, 15, 17, 20, 25, 30, 35, 40, 50}},
        {T::ContinuousWin, {2, 3, 4, 5, 6, 7}, {10, 20, 30, 40, 50, 60}},
        {T::WinStage2, {1, 2, 3, 4, 5, 6}, {7, 10, 15, 20, 30, 40}},
        {T::WinStage3, {1, 2, 3, 4}, {10, 20, 30, 40}},
        {T::SrvPoint, {2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18}, {5, 7, 10, 12, 15, 17, 20, 25, 30, 35, 40, 45}},
        {T::SpkPoin,
         {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90},
         {70, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800}},
        {T::BlkPoint, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}, {5, 7, 10, 12, 15, 17, 20, 25, 30, 35, 40, 45}},
        {T::ContinuousSrvPoint, {2, 3}, {10, 15}},
    };
    for (const auto& [kind, targets, gifts] : rows) {
        std::vector<int> shownTargets, shownGifts;
        // Runs three levels past the end, where the last entry must repeat. With targets 2 and 3,
        // levels 0 to 4 give 2, 3, 3, 3, 3.
        for (int level = 0; level < std::ssize(targets) + 3; ++level) {
            shownTargets.push_back(DailyChalange::GetValue(kind, level));
            shownGifts.push_back(DailyChalange::GetGiftValue(kind, level));
        }
        std::vector<int> wantedTargets = targets, wantedGifts = gifts;
        for (int extra = 0; extra < 3; ++extra) {
            wantedTargets.push_back(targets.back());
            wantedGifts.push_back(gifts.back());
        }
        EXPECT_EQ(shownTargets, wantedTargets) << nameOf(kind);
        EXPECT_EQ(shownGifts, wantedGifts) << nameOf(kind);
    }
}

TEST_F(Ladders, AChallengeRowSaysWhatToDoAndItsClaimNamesTheGift) {
    start();
    using T = ChallangeTags;
    struct Row {
        T kind;
        std::string giftType, task;
    };
    // Builds the expected sentence from the target, the localized name of the kind and an ending.
    // The ending differs between playing matches and earning wins or points, and its spaces are
    // part of the compared text.
    const auto said = [](T kind, std::string_view ending) {
        return fmt::format("3 {}{}", localized(nameOf(kind)), ending);
    };
    for (const auto& [kind, giftType, task] : {
             // Plain matches have a sentence of their own that isn't built from the localized
             // name, so this one is written out.
             Row{T::PlayMatch, "Coin", "3 مسابقه انجام بده "},
             {T::PlayMatchStage2, "Coin", said(T::PlayMatchStage2, " انجام بده  ")},
             {T::PlayMatchStage3, "Coin", said(T::PlayMatchStage3, " انجام بده  ")},
             {T::Point, "Coin", said(T::Point, " بدست بیارید ")},
             {T::Win, "Gem", said(T::Win, " بدست بیارید ")},
             {T::ContinuousWin, "Gem", said(T::ContinuousWin, " بدست بیارید ")},
             {T::WinStage2, "Gem", said(T::WinStage2, " بدست بیارید ")},
             {T::WinStage3, "Gem", said(T::WinStage3, " بدست بیارید ")},
             {T::SrvPoint, "Gem", said(T::SrvPoint, " بدست بیارید ")},
             {T::SpkPoin, "Coin", said(T::SpkPoin, " بدست بیارید ")},
             {T::BlkPoint, "Gem", said(T::BlkPoint, " بدست بیارید ")},
             {T::ContinuousSrvPoint, "Gem", said(T::ContinuousSrvPoint, " بدست بیارید ")},
         }) {
        const auto row = instantiate<DailyChalangeNode>("progress/ChallengeRow", home().node());
        // Count equals target, so the challenge is complete and the click below can claim it.
        row->Draw({.tag = kind, .target = 3, .count = 3, .giftType = giftType, .gift = 40});
        session.wait(0.1f);
        EXPECT_EQ(labelOf(row->node(), "txt2"), task) << nameOf(kind);
        EXPECT_EQ(labelOf(row->node(), "count"), "3/3");
        EXPECT_EQ(labelOf(row->node(), "txt"), localized(nameOf(kind)));
        EXPECT_EQ(labelOf(row->node(), "Gift"), "40");
        row->Click();
        session.wait(3);
        const Json body = lastBody("ChallangeComplete");
        EXPECT_EQ(body["id"].asString(), user().id);
        // In this request the field type carries the amount of the gift and cont its currency.
        EXPECT_EQ(body["type"].asInt(), 40);
        EXPECT_EQ(body["cont"].asString(), giftType) << nameOf(kind);
        row->node().destroy();
    }
}

TEST_F(Ladders, ThePairsOfChallengesKeepToTheirGrid) {
    start();
    const auto window = instantiate<DailyChalange>("DailyChalange", home().node());
    // A past end moves on in steps of 300 seconds to the first one still ahead: -1000 + 4 * 300
    // gives +200, and -300 gives +300, not 0. With no stored end, or one that hasn't come yet, the
    // period runs 300 seconds from now.
    for (const auto& [storedEnd, newEnd] : {std::pair{0, serverNow() + 300},
                                            {serverNow() - 1000, serverNow() + 200},
                                            {serverNow() - 300, serverNow() + 300},
                                            {serverNow() - 1, serverNow() + 299},
                                            {serverNow() + 50, serverNow() + 300}}) {
        window->MyChallange.nextTime = storedEnd;
        window->NewChallane();
        EXPECT_EQ(window->MyChallange.nextTime, newEnd) << storedEnd - serverNow();
        ASSERT_EQ(window->MyChallange.allChallange.size(), 2u);
        const ChallangeNode& matches = window->MyChallange.allChallange.at(0);
        const ChallangeNode& points = window->MyChallange.allChallange.at(1);
        using T = ChallangeTags;
        // The test doesn't fix which kind is picked, just its group: the first challenge is about
        // matches and wins, the second about points.
        EXPECT_THAT((std::array{T::PlayMatch, T::PlayMatchStage2, T::PlayMatchStage3, T::Win, T::ContinuousWin,
                                T::WinStage2, T::WinStage3}),
                    testing::Contains(matches.tag));
        EXPECT_THAT((std::array{T::Point, T::SpkPoin, T::SrvPoint, T::BlkPoint, T::ContinuousSrvPoint}),
                    testing::Contains(points.tag));
        EXPECT_EQ(matches.count, 0);
    }
}

TEST_F(Ladders, TheLoginLadderGivesItsDaysGiftAndClaimsIt) {
    start();
    const auto window = instantiate<DailyLogin>("DailyLogin", home().node());
    const int gifts[] = {10, 20, 40, 70, 110, 145, 200};
    // Integer division drops the seconds of the running day, which leaves its start.
    const int midnight = serverNow() / 86400 * 86400;
    for (int level = 1; level <= 7; ++level) {
        // The last reward was taken a minute before today began, so the ladder moves on by one
        // day. After day 7 it starts over: 3 leads to 4, and 7 leads to 7 % 7 + 1 = 1.
        window->FromJson(Json::object({{"level", level}, {"lastunix", midnight - 60}, {"takereward", true}}));
        const int today = level % 7 + 1;
        EXPECT_EQ(window->level, today);
        std::vector<std::string> shown;
        for (const auto& day : window->node().getAllInTree<DayLoginNode>(Search::All)) {
            shown.push_back(labelOf(day->node(), "Gemtxt"));
        }
        EXPECT_THAT(shown, ElementsAre("10", "20", "40", "70", "110", "145", "200"));
        // The server keeps its own record of the ladder. It is given the same state as the window,
        // so that both sides arrive at the same day when the reward is claimed.
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [&](backend::Account& account) {
            account.profile.set("DailyLogin",
                                Json::object({{"level", level}, {"lastunix", midnight - 60}, {"takereward", true}}));
        });
        const int coins = user().coin;
        window->TakeReward();
        session.wait(3);
        // Days count from 1 and the array from 0, hence the minus one. Day 4, for example, sends a
        // gift of 70.
        EXPECT_EQ(lastBody("DailyLogin_TakeReward").dump(),
                  fmt::format(R"({{"level":{},"gift":{}}})", today, gifts[today - 1]));
        // The gift is paid in coins, although the label that shows it is called Gemtxt.
        EXPECT_EQ(user().coin - coins, gifts[today - 1]) << level;
    }
    // An account without a record starts on day 1, with the window open.
    window->FromJson(Json::object());
    EXPECT_EQ(window->level, 1);
    EXPECT_TRUE(window->node().isActive());
}

TEST_F(Ladders, TheLoginLadderTicksThePastDaysAndLocksTheComing) {
    start();
    const auto window = instantiate<DailyLogin>("DailyLogin", home().node());
    const int midnight = serverNow() / 86400 * 86400;
    // Day 3 was taken one second before today began, so day 4 is the one to claim. It carries
    // neither mark, earlier days have a tick and later ones a lock.
    window->FromJson(Json::object({{"level", 3}, {"lastunix", midnight - 1}, {"takereward", true}}));
    std::vector<std::string> days;
    for (const auto& day : window->node().getAllInTree<DayLoginNode>(Search::All)) {
        const bool tick = day->node().findNearest("Tik")->isActive(),
                   lock = day->node().findNearest("Lock")->isActive();
        days.push_back(labelOf(day->node(), "Daytxt") + (tick ? " tick" : "") + (lock ? " lock" : ""));
    }
    EXPECT_THAT(days, ElementsAre("1 tick", "2 tick", "3 tick", "4", "5 lock", "6 lock", "7 lock"));
    // With the network down the claim can't succeed. The window must stay open for another try,
    // with the network message shown.
    session.wire().state = harness::NetState::down;
    window->TakeReward();
    session.wait(3);
    EXPECT_TRUE(window->node().isActive());
    EXPECT_TRUE(session.find(fmt::format("\"{}\"", localized("MSG_networkproblem"))));
}

TEST_F(Ladders, TheProgressPanelCountsEachChallengeUpToItsTarget) {
    start();
    const auto window = instantiate<DailyChalange>("DailyChalange", home().node());
    window->Init();
    // A copy, so its tag and target can still be compared after AddCount has changed the stored
    // challenge.
    const ChallangeNode first = window->MyChallange.allChallange.at(0);
    window->ShowHeader();
    window->AddCount(first.tag, 1);
    window->AddCount(first.tag, first.target + 1);
    ASSERT_EQ(window->TargetCompleteList.size(), 1u);
    const TargetComplateNode line = window->TargetCompleteList.front();
    EXPECT_EQ(line.txt, nameOf(first.tag));
    // Both additions end up in one line, which runs from the first old count to the last new one.
    // The new count isn't capped: with a target of 4 the line holds 0, 1 + 5 = 6 and 4.
    EXPECT_EQ(std::tuple(line.prev, line.now, line.max), std::tuple(0, first.target + 2, first.target));
    const auto panel = instantiate<TargetComplete>("TargetComplete", home().node());
    panel->Show(window->TargetCompleteList);
    session.wait(0.1f);
    EXPECT_EQ(labelOf(panel->node(), "Name"), localized(nameOf(first.tag)));
    EXPECT_EQ(labelOf(panel->node(), "Value"), fmt::format("0/{}", first.target));
    // Allows half a second for each counted step, plus time to start and a little to spare. A
    // target of 4 waits 0.7 + 2 + 0.2 = 2.9 seconds. The label must then stop at the target,
    // although the line goes on to two more.
    session.wait(0.7f + 0.5f * static_cast<float>(first.target) + 0.2f);
    EXPECT_EQ(labelOf(panel->node(), "Value"), fmt::format("{0}/{0}", first.target));
    session.wait(3);
    // Once the counting is over the panel puts its card away by itself.
    EXPECT_FALSE(panel->node().findNearest("card")->isActive());
}

TEST_F(Ladders, ARoadStepShowsItsPrizeAtTheUsersLevelAndGivesOneNewPlayer) {
    // Each list holds amounts by user level, starting with level 1, and its last entry serves the
    // levels beyond it. At level 6 the three coin entries give 300 and the seven technique entries
    // give the sixth, 10.
    const Json steps = Json::parse(R"([
        {"rW_Coin_UP": [100, 200, 300], "rW_Gem_UP": [], "rW_maxAction_UP": [5, 6, 7, 8, 9, 10, 11],
         "rW_New": {"professional": 1, "superStar": 1}},
        {"rW_Gem_UP": [4]}])");
    start();
    session.server().configure("LegendryRoad", steps);
    // This second start comes after the road is configured, and puts the account on step 0 with
    // the server already holding the steps.
    start(R"({"wins": 15, "profile": {"legendryRoad": {"step": 0, "id": 1}}})");
    LegendryRoadPopup& popup = *home().LegendryRoadPopup;
    const auto step = [&](int index) {
        return popup.node().getAllInTree<LegendryRoadPopupNode>(Search::All).at(index);
    };
    // A prize that the step lacks is hidden through the label's parent, so such a row reads as a
    // dash here. The empty gem list of the first step is one of these.
    const auto row = [&](int index, std::string_view name) {
        const Node& label = *step(index)->node().findNearest(name);
        return label.parent()->isActive() ? label.get<Label>()->text() : std::string("-");
    };
    EXPECT_EQ(popup.node().findNearest("title")->get<Label>()->text(),
              "جایزه پلکانی (راه افسانه‌ها) ");
    std::vector<std::string> first;
    for (const char* name : {"coin", "gem", "techniq", "newSuperStar", "newProf", "SuperStarCard"}) {
        first.push_back(row(0, name));
    }
    EXPECT_THAT(first, ElementsAre("300", "-", "10", "1", "1", "-"));
    EXPECT_EQ(labelOf(step(0)->node(), "title"), "بسته 1");
    EXPECT_EQ(labelOf(step(1)->node(), "title"), "بسته 2");
    EXPECT_EQ(labelOf(step(0)->node(), "caption"), "رایگان");
    // The list has a single entry, so it also serves level 6.
    EXPECT_EQ(row(1, "gem"), "4");

    step(1)->Click();
    session.wait(2);
    EXPECT_EQ(callsOf("openBag"), 0) << "a step ahead is locked";
    step(0)->Click();
    session.wait(3);
    const Json body = lastBody("openBag");
    EXPECT_EQ(body["DirectBagType"].asString(), "LegendryRoad");
    EXPECT_EQ(body["Alt_ID"].asInt(), 1);
    EXPECT_EQ(body["rW_Coin_UP"].asInt(), 300);
    // The step names both a professional and a superstar, but the request carries one new player,
    // and that has to be the superstar.
    EXPECT_EQ(cardTable().FindPlayer(body["new_player"]["id"].asString())->Type, CardType::SuperStar);
    // Opening the first step moves the user on, which makes the second the current one.
    EXPECT_EQ(user().LegendryRoadUser.step, 1);
    harness::agree(session);
}

TEST_F(Ladders, AnAchievementCountsAndPaysInItsUnit) {
    // The server pays only the achievements that its settings define.
    session.server().setSetting("achievementGifts",
                                Json::parse(R"({"9": {"gift": 30, "unit": 1}, "5": {"gift": 7, "unit": 2}})"));
    start();
    auto& record = home().node().add<achievement>();
    record.FullAchievementList(
        Json::parse(R"([{"id": 9, "value": 2, "usevar": "levelup", "giftType": "Coin", "gift": 30},
                                               {"id": 5, "value": 3, "usevar": "win", "giftType": "TP", "gift": 7},
                                               {"id": 2, "value": 4, "usevar": "win", "giftType": "Gem", "gift": 1}])"));
    std::vector<int> ids;
    for (const auto& goal : record.achievementList) ids.push_back(goal.ID);
    // The list arrives as 9, 5, 2 and must come out sorted by id. The positions used below depend
    // on this: 2 is achievement 9 and 1 is achievement 5.
    EXPECT_THAT(ids, ElementsAre(2, 5, 9));
    EXPECT_EQ(record.achievementList.at(2).GiftToJson().dump(), R"([{"unit":"Coin","value":30}])");
    // Besides sending the count, this keeps it in the local record, as the JSON two lines down
    // shows.
    record.AddToServer(Achievementvar::levelup, 2);
    session.wait(1);
    EXPECT_EQ(lastBody("Add_achievement").dump(), R"({"variable":"levelup","value":2})");
    EXPECT_EQ(record.ToJson().dump(), R"([{"variable":"levelup","value":2}])");
    record.check();
    // Coins go out as unit 1 and TP as unit 2, and the TP gift is added to the gems. Achievement 2
    // isn't claimed, since the server's settings above don't define it.
    for (const auto& [index, unit, coins, gems] : {std::tuple{2, 1, 30, 0}, {1, 2, 0, 7}}) {
        const int coinsBefore = user().coin, gemsBefore = user().gem;
        // Held by value, so the id and gift being compared stay as they were, whatever the claim
        // does to the list.
        const achievementObject goal = record.achievementList.at(index);
        // Ten more is above both goals, 2 and 3, so the achievement is reached before check runs
        // and the gift is asked for.
        record.add(goal.UseVar, 10);
        record.check();
        record.Get_achievement_Gift(goal.ID, goal.gift);
        session.wait(3);
        EXPECT_EQ(lastBody("Get_achievement_Gift").dump(),
                  fmt::format(R"({{"id":{},"gift":{},"unit":{}}})", goal.ID, goal.gift.value, unit));
        EXPECT_EQ(user().coin - coinsBefore, coins);
        EXPECT_EQ(user().gem - gemsBefore, gems);
    }
}

}  // namespace
}  // namespace pertasa
