/*
 * Runs the season pass, prize ladders, legendary road, item shop, leaderboard and daily windows
 * inside a live game session and checks their state and display. Tests on the Progress fixture
 * call start(), often with a JSON profile, before they touch user(), home() or config(), then act
 * through taps or direct calls and let the session run with wait. Configuration and profile
 * changes reach a controller when it is loaded again, so they are followed by init or
 * LoadLastSeasion. Many flows end in harness::agree after the claim has had time to finish. The
 * plain TEST cases call pure functions and need no session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/message_box.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/progress/achievements.h"
#include "game/progress/daily_challenges.h"
#include "game/progress/daily_login.h"
#include "game/progress/item_shop.h"
#include "game/progress/leaderboard.h"
#include "game/progress/legendary_road.h"
#include "game/progress/profile_window.h"
#include "game/progress/remote_prizes.h"
#include "game/progress/season.h"
#include "game/progress/season_ctrl.h"
#include "game/progress/season_windows.h"
#include "game/progress/step_achievement.h"
#include "game/progress/team_name.h"
#include "game/progress/win_days.h"
#include "game/records/remote_config.h"
#include "game/server/backend_client.h"
#include "tests/game/progress/fixture.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::Contains;
using testing::ElementsAre;

// Seconds in a day, the unit of the Unix times here and of the jumps made with session.skip.
constexpr int kDay = 86400;

class Progress : public PastOnboarding {
protected:
    // The wait after the tap lets its effects run before the caller looks at the screen or at the
    // user.
    void tap(std::string_view target) {
        session.tap(target);
        session.wait(1);
    }
    // The added quotes make find look for displayed text; a bare word such as selBtn is looked up
    // as a node's name.
    bool shows(std::string_view text) { return session.find(fmt::format("\"{}\"", text)).has_value(); }
};

TEST_F(Progress, ASeasonOpensTheDaysUpToToday) {
    start();
    // Each pair holds the start's distance from now and the expected day, counted from 1. A start
    // one day ago gives day 2. A start half a day ahead already gives day 1 although no score may
    // be added yet, and one two days ahead gives -1.
    for (const auto& [startsIn, day] : {std::pair{0, 1}, {-kDay, 2}, {kDay / 2, 1}, {2 * kDay, -1}}) {
        const Season season(Json::object({{"startunix", serverNow() + startsIn}, {"dayDuration", 5}}));
        // Building the season has already opened days in the user's record, so the record is
        // emptied to let CalcFreeDay alone account for the result.
        user().myseason = {};
        season.CalcFreeDay();
        EXPECT_EQ(season.CurrentDay(), day);
        // The open days run from 0 up to the current one, so day 2 means three entries and day -1
        // means none.
        EXPECT_EQ(std::ssize(user().myseason.freeday), day + 1);
        EXPECT_EQ(season.canAddScore(), startsIn <= 0);
    }
    // Reading a season opens the days up to today by itself.
    user().myseason = {};
    const Season read(Json::object({{"startunix", serverNow() - kDay}, {"dayDuration", 5}}));
    EXPECT_THAT(user().myseason.freeday, testing::ElementsAre(0, 1, 2));
}

TEST_F(Progress, ASeasonRuleSaysItsChiefBonusAndTheFirstRuleOfANationCounts) {
    start();
    const std::string iran = localized("IRI_T");
    const auto unlimited = [&](std::string_view what) {
        return fmt::format("در این فصل بازیکنان {} {} نامحدود دارند", iran, what);
    };
    // The rows fix the precedence inside one rule: a level bonus hides the free flags, free
    // stamina hides the techniques, and both techniques together get one common text. A rule that
    // grants nothing gives an empty string.
    for (const auto& [rule, text] :
         {std::pair(SeasonRuls{"IRI", 2, true, true, true}, "دو سطح بالاتر برای ملیت " + iran),
          // Above seven the number is written in digits.
          {SeasonRuls{"IRI", 8, false, false, false}, "8 سطح بالاتر برای ملیت " + iran},
          {SeasonRuls{"IRI", 0, true, true, true}, unlimited("انرژی")},
          {SeasonRuls{"IRI", 0, true, true, false}, unlimited("تکنیک")},
          {SeasonRuls{"IRI", 0, true, false, false}, unlimited("تکنیک اسپک")},
          {SeasonRuls{"IRI", 0, false, true, false}, unlimited("تکنیک سرویس")},
          {SeasonRuls{"IRI", 0, false, false, false}, ""}}) {
        EXPECT_EQ(rule.Totxt(), text) << rule.lvlup << rule.FreeTechSPK << rule.FreeTechSRV << rule.FreeStamina;
    }

    Season season;
    // Two rules for IRI disagree on purpose. The first one decides the lookups, so the bonus of 3
    // and the free stamina of the second have no effect there. The one-line text still lists both,
    // each followed by a separator, while the BRZ rule grants nothing and adds nothing.
    season.allRuls = {{"IRI", 0, true, true, false}, {"IRI", 3, false, false, true}, {"BRZ"}};
    EXPECT_EQ(season.OneLineTxt(), unlimited("تکنیک") + " , سه سطح بالاتر برای ملیت " + iran + " , ");
    EXPECT_EQ(season.IsLvlupTechnic("IRI"), 0);
    EXPECT_FALSE(season.IsFreeStamina("IRI"));
    // Going through the whole enum shows that free technique covers serve and spike and leaves the
    // other actions alone.
    for (const PlayerSkillAction action : enumValues<PlayerSkillAction>()) {
        const bool technique = action == PlayerSkillAction::SRV || action == PlayerSkillAction::SPK;
        EXPECT_EQ(season.IsFreeTechnic("IRI", action), technique) << nameOf(action);
        EXPECT_FALSE(season.IsFreeTechnic("BRZ", action)) << nameOf(action);
    }
}

TEST_F(Progress, TheGiftFactorIsWholeAndLeavesBagsAlone) {
    start();
    SeasionCtrl& pass = *home().seasonCtrl;
    // Reads the pass again at each call, because LoadLastSeasion changes the amounts between the
    // checks.
    const auto firstDay = [&] { return pass.Lastseason.allDays.at(0).allstep; };
    const int coins = std::stoi(firstDay().at(0).gift.Amount);
    // The percentage becomes a whole factor by dropping the fraction: 150 gives 1 and 99 gives 0,
    // which empties the gift. A negative value falls back to 1.
    for (const auto& [percent, factor] : {std::pair{300, 3}, {150, 1}, {99, 0}, {-150, 1}}) {
        config().Configs.set("PassCoefficientPrize", percent);
        pass.LoadLastSeasion();
        // The comparison uses the amount read before the loop, so a factor applied on top of the
        // previous round's would show: 150 after 300 must give the plain amount again, not three
        // times it.
        EXPECT_EQ(firstDay().at(0).gift.Amount, std::to_string(coins * factor)) << percent;
        // This gift's amount is a bag's name, not a number, so the factor must pass it by.
        EXPECT_EQ(firstDay().at(2).gift.Amount, "passBagFree1");
    }
    // With an empty maximum score the season cannot run: init marks it inactive and hides the pass
    // instead of drawing a track.
    config().Configs.set("seasonMaxScore", Json());
    pass.init(true);
    EXPECT_FALSE(pass.Lastseason.isActive);
    EXPECT_FALSE(pass.node().isActive());
}

TEST_F(Progress, ATakenGiftAndABoughtDaySurviveReopeningThePass) {
    start(R"({"profile": {"myseason": [{"id": 1, "step": 2, "score": 15}]}})");
    home().seasonCtrl->init(true);
    session.wait(1);
    session.shot("season");
    // The first claim is made with the network down. It must leave taked empty, or the gift would
    // count as taken without having been paid.
    session.wire().state = harness::NetState::down;
    const auto firstGift = home().seasonCtrl->node().getInTree<SeasionPassNode>()->gift;
    firstGift->Click();
    session.wait(1);
    EXPECT_TRUE(user().myseason.taked.empty());
    session.wire().state = harness::NetState::ok;
    // The failed claim leaves a message box open, which has to be closed before the pass is used
    // again.
    tap("\"باشه\"");
    home().seasonCtrl->FreeDay(2);
    session.wait(1);
    firstGift->Click();
    session.wait(3);

    // Loading the pass a second time must keep both the opened day and the taken step in the
    // user's record.
    home().seasonCtrl->init(true);
    EXPECT_TRUE(user().myseason.isFreeDay(2));
    EXPECT_THAT(user().myseason.taked, ElementsAre(1));
    EXPECT_EQ(user().gem, 80);
    harness::agree(session);
}

TEST_F(Progress, ThePassPulsesItsFirstGivableStepUntilTheTrackIsRedrawn) {
    start(R"({"profile": {"myseason": [{"id": 1, "step": 2, "score": 0, "taked": [1]}]}})");
    SeasionCtrl& pass = *home().seasonCtrl;
    pass.init(true);
    session.wait(1);
    // Collects the numbers of the steps being animated in tree order, so a second pulsing step
    // would fail the check as well as a wrong one.
    const auto pulsingSteps = [&] {
        std::vector<int> steps;
        for (const auto& step : pass.node().getAllInTree<SeasionPassNode>()) {
            if (isTweening(step->node())) steps.push_back(step->number());
        }
        return steps;
    };
    // The profile stands at step 2 with step 1 already taken, so 2 is the first step that still
    // has something to give.
    EXPECT_THAT(pulsingSteps(), ElementsAre(2));
    pass.Refresh();
    EXPECT_THAT(pulsingSteps(), testing::IsEmpty());
}

TEST_F(Progress, AShortDayLightsTheWayToEachStepAndOnToTheNextDay) {
    start();
    SeasionCtrl& pass = *home().seasonCtrl;
    // The first day holds the steps 1 to 3, the second 4 and 5; each step's line has a half from the step before and
    // one onwards.
    const auto lit = [&](int number) {
        // Search::All also reaches nodes that are switched off, so a step can be found whether or
        // not it is showing.
        for (const auto& step : pass.node().getAllInTree<SeasionPassNode>(Search::All)) {
            if (step->number() != number) continue;
            return std::pair(step->node().findNearest("lineIn")->isActive(),
                             step->node().findNearest("lineOut")->isActive());
        }
        // A step that is not found reads as unlit; the rows that expect lit halves would catch
        // such a miss.
        return std::pair(false, false);
    };
    using Halves = std::pair<bool, bool>;
    // In the short day, reaching a step lights the half leading to it, and its onward half waits
    // for the next step. Reaching 4 lights only the first half of step 4; reaching 5 completes it
    // and lights the first half of step 5; reaching 6 completes both.
    for (const auto& [reached, four, five] : {std::tuple(3, Halves{false, false}, Halves{false, false}),
                                              {4, {true, false}, {false, false}},
                                              {5, {true, true}, {true, false}},
                                              {6, {true, true}, {true, true}}}) {
        user().myseason = Myseason(Json::object({{"id", 1}, {"step", reached}}));
        pass.init(true);
        session.wait(1);
        EXPECT_EQ(lit(4), four) << reached;
        EXPECT_EQ(lit(5), five) << reached;
        // Step 3 closes the full first day and is lit whole as soon as it is reached, whereas step
        // 4 in the short day is only half lit when the user stands on it.
        EXPECT_EQ(lit(3), Halves(true, true)) << "a full day lights each opened step whole";
    }
}

TEST_F(Progress, ADayIsWideForEachOfItsStepsAndItsEarlyOpeningShowsThePrice) {
    start();
    SeasionCtrl& pass = *home().seasonCtrl;
    // The price is shown with a thousands separator. A price of 0 leaves the label empty, yet the
    // button stays, since one entry is still expected.
    for (const auto& [price, shown] : {std::pair{20, "20"}, {1500, "1,500"}, {0, ""}}) {
        SCOPED_TRACE(price);
        config().Configs.set("seasion_FreeDayCost", price);
        pass.init(true);
        session.wait(1);
        std::vector<std::string> prices;
        for (const auto& day : pass.node().getAllInTree<SeasionDayNode>()) {
            // Hidden steps do not count towards the width: a day showing three steps measures 510
            // and one showing two measures 340.
            const auto steps =
                std::ranges::count_if(day->mynodenode, [](const auto& step) { return step->node().isActive(); });
            EXPECT_EQ(day->node().get<Box>()->size().x, 170.0f * static_cast<float>(steps)) << day->day->text();
            const Node& button = *day->node().findNearest("OpenBtn");
            if (button.isActiveInTree()) prices.push_back(button.findNearest("price")->get<Label>()->text());
        }
        EXPECT_THAT(prices, ElementsAre(shown)) << "only the first closed day opens early";
    }
}

TEST_F(Progress, BothLadderWidgetsFollowAClaimAndItsWait) {
    start(R"({"profile": {"StepAchievement": {"type": "SPK", "step": 0, "count": 7}}})");
    // The count of 7 is shown capped at the step's target of 5.
    EXPECT_TRUE(shows("5/5"));
    tap("MainMenu_StepAchievement");
    session.wait(3);
    EXPECT_EQ(user().coin, 33);
    // The next step starts from zero, so the two surplus points of the first step are not carried
    // over.
    EXPECT_TRUE(shows("0/8"));
    harness::agree(session);

    // An opening time two seconds ahead puts the ladder into its waiting state; the wait of 3
    // below outlasts it, and the progress must come back without another update.
    applyStepAchievement(Json::object({{"openUnixTime", serverNow() + 2}}));
    EXPECT_TRUE(shows("جایزه بعدی"));
    session.wait(3);
    EXPECT_TRUE(shows("0/8"));
}

TEST_F(Progress, TheRoadOpensAtItsWinsKeepsItsStartAndEndsOnTime) {
    const auto isOpen = [] { return home().LegendryRoad_Ico->isActive(); };
    // One win below the threshold: 14 keeps the road closed, and 15 opens it in the next start.
    start(R"({"wins": 14, "profile": {"legendryRoad": {"step": 0, "id": -1}}})");
    EXPECT_FALSE(isOpen());
    // He finished an earlier road.
    start(R"({"wins": 15, "profile": {"legendryRoad": {"step": 5, "id": 0}}})");
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(home().LegendryRoadPopup->node().isActive());
    // The first round is two days after the start and the second is four. Restarting each time
    // shows that the start time is kept across launches, for a clock begun anew at launch would
    // leave the road open in the second round too.
    for (const bool stillOpen : {true, false}) {
        session.skip(2 * kDay);
        session.restart();
        harness::waitForMenu(session);
        EXPECT_EQ(isOpen(), stillOpen);
    }
}

TEST_F(Progress, TheRoadRestartsItsClockOnlyWhenStartAndProgressBelongToOtherRoads) {
    start(R"({"wins": 15})");
    LegendryRoad& road = *Connector::ins->LegendryRoad;
    // Lies far enough in the past to tell a kept start from one set to the present.
    const int then = serverNow() - 100;
    struct Case {
        int storedStart, storedId, userId;
        bool keeps;
    };
    // The configured road's id is 1.
    for (const auto& [storedStart, storedId, userId, keeps] :
         {Case{then, 1, 1, true}, Case{then, 0, 1, true}, Case{then, 1, 7, true}, Case{then, 0, -1, true},
          Case{then, 0, 7, false}, Case{then, -1, 1, false}, Case{0, 1, 1, false}}) {
        store().setInt("LegendaryRoadStartUnix", storedStart);
        store().setInt("LegendaryRoadId", storedId);
        user().LegendryRoadUser = {0, userId};
        road.init();
        EXPECT_EQ(road.LegendaryRoadSystem.StartUnix, keeps ? then : serverNow()) << storedId << " " << userId;
        // Whichever way the clock went, init leaves both ids on the configured road, so the next
        // call finds them matching.
        EXPECT_EQ(store().getInt("LegendaryRoadId"), 1);
        EXPECT_EQ(user().LegendryRoadUser.id, 1);
    }
}

TEST_F(Progress, ARoadStepWithStarAndProfessionalCardsShowsTheCardGroupInPlaceOfItsCoinRow) {
    start(R"({"wins": 15})");
    // Several labels share one name, so they are told apart by their place in the tree. Hidden
    // ones are included because the checks also ask about rows that are switched off, and at()
    // fails on a missing label instead of passing it off as hidden.
    const auto labels = [](const LegendryRoadPopupNode& step, std::string_view id) {
        std::vector<Ref<Label>> named;
        for (const Ref<Label>& label : step.node().getAllInTree<Label>(Search::All)) {
            if (label->node().name() == id) named.push_back(label);
        }
        return named;
    };
    const auto rowShown = [&](const LegendryRoadPopupNode& step, std::string_view id, int at = 0) {
        return labels(step, id).at(at)->node().parent()->isActive();
    };
    LegendryRoadPopupNode& step = *home().LegendryRoadPopup->node().getInTree<LegendryRoadPopupNode>();
    const Json both = Json::tryParse(R"({"rW_Coin_UP": [40], "rW_maxCard_professional_UP": [2],
                                         "rW_maxCard_superStar_UP": [1]})")
                          .value();
    step.init(bag_prize_In(both), "-", 0, 0);
    EXPECT_FALSE(rowShown(step, "coin"));
    EXPECT_FALSE(rowShown(step, "SuperStarCard"));
    // The group is two levels above the label: the parent is the row, and the row's parent holds
    // the whole set.
    EXPECT_TRUE(labels(step, "other").at(0)->node().parent()->parent()->isActive());
    EXPECT_TRUE(rowShown(step, "other", 0));
    EXPECT_FALSE(rowShown(step, "other", 1));
    EXPECT_TRUE(rowShown(step, "other", 3));
    // The same node is filled again without professional cards, so init must also bring back the
    // rows that the first call hid.
    step.init(bag_prize_In(Json::tryParse(R"({"rW_Coin_UP": [40], "rW_maxCard_superStar_UP": [1]})").value()), "-", 0,
              1);
    EXPECT_TRUE(rowShown(step, "coin"));
    EXPECT_TRUE(rowShown(step, "SuperStarCard"));
}

TEST(BoardRules, TheListStopsFiveRowsBelowTheUsersRow) {
    // The position is 1 - (own + 5) / rows: row 10 of 100 gives 0.85 and row 95 gives 0. It is not
    // clamped, so a list shorter than five rows goes below zero, as 0 of 4 gives -0.25.
    for (const auto& [own, rows, position] :
         {std::tuple{0, 100, 0.95f}, {10, 100, 0.85f}, {95, 100, 0.0f}, {0, 4, -0.25f}}) {
        EXPECT_FLOAT_EQ(boardScrollPosition(own, rows), position) << own << " of " << rows;
    }
}

TEST_F(Progress, BoardRowsShadeOddPlacesAndShowTheFirstThreePlaces) {
    start();
    LeaderBoardObject& row = *instantiate<LeaderBoardObject>("progress/BoardRow", home().node());
    const auto image = [&](std::string_view name) { return row.node().findNearest(name)->get<Image>(); };
    const auto tint = [&] { return image("tint"); };
    const auto plate = [&] { return image("RankBack")->picture(); };
    struct Case {
        int rank;
        bool topRow;
        float alpha;
        int plate;
    };
    // Odd ranks get the fainter tint of 0.8, but the top row gets 0.9 even at rank 3. The plate is
    // the rank less one, held between 0 and 3, so rank 7 uses plate 3 and rank 0 uses plate 0.
    for (const auto& [rank, topRow, alpha, place] :
         {Case{1, false, 0.8f, 0}, {2, false, 0.9f, 1}, {3, true, 0.9f, 2}, {7, false, 0.8f, 3}, {0, false, 0.9f, 0}}) {
        row.Init({.rank = rank, .userid = "someone"}, topRow);
        EXPECT_FLOAT_EQ(tint()->color.a, alpha) << rank;
        EXPECT_EQ(plate(), findPicture(fmt::format("cards/rank-{}", place))) << rank;
    }
    // A club that is not on the board has no place: neither the first place's plate nor the last row's.
    row.Init({.rank = 1, .userid = "someone"}, true);
    row.InitNull();
    EXPECT_EQ(plate(), findPicture("cards/rank-3"));
    EXPECT_EQ(row.node().findNearest("Rank")->get<Label>()->text(), "-");
}

TEST_F(Progress, AKitIsAlwaysOfferedToWearButAWornLogoOrBallIsNot) {
    start();
    const auto wearOffered = [&] { return session.find("selBtn").has_value(); };
    const auto choose = [&](ShopSKU kind, const std::string& id) {
        Connector::ins->MenuRoot->getInTree<DirectBuyItems>()->Select({{kind, id}});
        session.wait(1);
    };
    tap("Crest");
    for (const auto& [tab, kind, worn, offered] : {std::tuple{"Kit", ShopSKU::KitClub, user().MyTeam.homeshirt, true},
                                                   {"Logo", ShopSKU::Logo, user().MyTeam.logoid, false},
                                                   {"Ball", ShopSKU::Ball, user().MyTeam.ballid, false}}) {
        tap(tab);
        // Changing the tab clears the previous choice, so the button must be gone until something
        // is selected on the new tab.
        EXPECT_FALSE(wearOffered()) << tab << " before a tap";
        choose(kind, worn);
        EXPECT_EQ(wearOffered(), offered) << tab;
    }
    tap("Kit");
    // The away shirt is worn too. The button is offered for it, but pressing it only brings up a
    // message, and no ChengeItem call goes out.
    choose(ShopSKU::KitClub, user().MyTeam.awayshirt);
    tap("selBtn");
    EXPECT_TRUE(shows("این لباس قبلا انتخاب شده است"));
    EXPECT_EQ(callsOf("ChengeItem"), 0);
}

TEST(BoardRules, OwnedItemsMoveToTheTopOfTheOrderTheListAlreadyHas) {
    struct Case {
        std::vector<int> order;
        std::vector<bool> owned;
        std::vector<int> shown;
    };
    // Owned items are moved to the front one at a time in ascending number, which reverses them:
    // first 1, then 3 gives 3, 1, 0, 2, 4. The flags are indexed by item number, not by position:
    // in the second case item 0 moves up although item 3 stands first. Flags may be fewer than
    // items; the unflagged ones keep their order.
    for (const auto& [order, owned, shown] : {
             // The first tab: the owned ones first, in reverse, then the rest by cost.
             Case{{0, 1, 2, 3, 4}, {false, true, false, true, false}, {3, 1, 0, 2, 4}},
             // A later tab keeps the order the first one left and moves its own owned places up.
             Case{{3, 1, 0, 2, 4}, {true, false, false}, {0, 3, 1, 2, 4}},
             Case{{3, 1, 0, 2, 4}, {false, false, false}, {3, 1, 0, 2, 4}},
         }) {
        EXPECT_EQ(ownedFirst(order, owned), shown);
    }
}

TEST_F(Progress, AKitSideShowsTheWornKitAgainOnceTheOtherSideIsChosen) {
    start();
    const auto kitShown = [&](std::string_view side) {
        const DirectBuyItems& panel = *Connector::ins->MenuRoot->getInTree<DirectBuyItems>();
        return panel.node().findNearest(fmt::format("Ico_Kit{}", side))->get<Image>()->picture();
    };
    const auto kit = [](const std::string& id) { return findPicture("kits/" + id); };
    const std::string home = user().MyTeam.homeshirt, away = user().MyTeam.awayshirt;
    // Picks a kit that neither side wears, so the preview cannot be mistaken for a worn one. Two
    // worn kits can rule out at most two of the three candidates: with W and G worn, the choice is
    // Y.
    const std::string other = home == "W" || away == "W" ? (home == "G" || away == "G" ? "Y" : "G") : "W";
    tap("Crest");
    tap("Kit");
    Connector::ins->MenuRoot->getInTree<DirectBuyItems>()->Select({{ShopSKU::KitClub, other}});
    session.wait(1);
    EXPECT_EQ(kitShown("H"), kit(other));
    // Turning to the other side drops the unsaved preview, and coming back must not revive it.
    tap("Btn_KitA");
    EXPECT_EQ(kitShown("H"), kit(home));
    EXPECT_EQ(kitShown("A"), kit(away));
    tap("Btn_KitH");
    EXPECT_EQ(kitShown("H"), kit(home));
}

TEST_F(Progress, ARemotePrizeWhoseBagFailsRemovesOnlyItself) {
    start(R"({"profile": {"remote_prize": [{"id": "a", "type": "day_top", "bag": "bag1", "data": "1"},
                                           {"id": "b", "type": "week_top", "bag": "bag2", "data": "3"}]}})");
    // Makes the openBag call fail with status 500 and leaves the other calls untouched.
    session.wire().tamper = [](const auto& call, int& status, std::string&) {
        if (call.function == "openBag") status = 500;
    };
    // The second click checks that the failure of the first prize does not cost the user the next
    // one as well.
    for (int claims = 0; claims < 2; ++claims) {
        home().TakeRemotePrize->click();
        session.wait(1);
    }
    // This has to stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(user().remote_prize.size(), 1u);
    EXPECT_EQ(user().remote_prize.front().id, "b");
}

TEST_F(Progress, ATeamNameIsCheckedBeforeItIsSent) {
    start();
    ObjectPooling::ins->implant_SetTeamName([](SetTeamName& window) { window.Init(true); });
    session.wait(1);
    // Opened with true, the window has no close button, and the Back key must not dismiss it
    // either: the loop below still types into it.
    EXPECT_FALSE(session.find("SetTeamName/window/close"));
    session.press(Key::Back);
    for (const auto& [typed, answer] : {std::pair{"", "یک نام وارد کنید"},
                                        {"اب", "طول نام وارد شده باید بین 3 تا 15 کاراکتر باشد"},
                                        {"abcdefghijklmn", "طول نام وارد شده باید بین 3 تا 15 کاراکتر باشد"}}) {
        tap("MyName");
        session.type(typed);
        tap("Confirm");
        EXPECT_TRUE(shows(answer)) << typed;
        tap("\"باشه\"");
    }
    // The names were refused on the client, so not one of them reached the server.
    EXPECT_EQ(callsOf("SetTeamNameSlogan"), 0);
}

TEST(ProfileFigures, WinRatesAndDuelCups) {
    EXPECT_THAT(
        (std::array{winRateText(2, 1), winRateText(1, 1), winRateText(0, 3), winRateText(0, 0), winRateText(1, 199)}),
        ElementsAre("66.7%", "50%", "%", "%", ".5%"));
    // The pairs sit on both sides of the thresholds: the first cup comes with the 4th duel, the
    // sixth with the 39th and the seventh with the 49th.
    for (const auto& [duels, cups] : {std::pair{3, 0}, {4, 1}, {38, 5}, {39, 6}, {48, 6}, {49, 7}}) {
        EXPECT_EQ(CupsHall::GetH2HCupsCount(duels), cups) << duels;
    }
}

TEST_F(Progress, TheCupsHallFillsItself) {
    start(R"({"profile": {"h2hwin": 9}})");
    instantiate("CupsHall", home().node());
    session.wait(1);
    session.shot("cups");
    EXPECT_TRUE(shows("2/50"));
    // The three cups that have no name yet are locked, and the two named ones are not.
    std::vector<bool> locked;
    for (const auto& cup : world().root().getAllInTree<CupIco>()) {
        locked.push_back(cup->node().findNearest("lock")->isActive());
    }
    EXPECT_THAT(locked, ElementsAre(false, false, true, true, true));
}

TEST_F(Progress, TheWinDayLadderPaysAStepOnceAndStartsAnewAtMidnight) {
    start();
    // ToEnd is the coming midnight, made by taking the seconds already gone today off the present
    // time and adding a day. The clock exists only after a start, hence the plain start() first
    // and a second one with this record in the profile.
    const Json today =
        Json::object({{"step", 1}, {"ToEnd", serverNow() - Authorization::INS->server.Now_second + kDay}});
    start(Json::object({{"profile", Json::object({{"Winday", today}})}}).dump());
    const auto ladder = instantiate<Winday>("Winday", home().node());
    ladder->winDayCalss.InitServer(today);
    ladder->Draw();
    session.shot("win-days");
    // The second click falls on a step that is already paid and must add nothing to the coins.
    for (int claims = 0; claims < 2; ++claims) {
        ladder->ClickNowStep();
        session.wait(3);
    }
    EXPECT_EQ(user().coin, 100);
    harness::agree(session);
    session.skip(kDay);
    session.wait(1);
    EXPECT_EQ(ladder->winDayCalss.step, 0);
}

TEST_F(Progress, AnAchievementIsCompleteAtItsTargetAndPaysOnce) {
    // The server pays only the achievements that its settings define.
    session.server().setSetting("achievementGifts", Json::parse(R"({"5": {"gift": 7, "unit": 2}})"));
    start();
    auto& record = home().node().add<achievement>();
    record.FullAchievementList(Json::parse(R"([{"id": 5, "value": 3, "usevar": "win", "giftType": "TP", "gift": 7},
                                               {"id": 2, "value": 4, "usevar": "win"}])"));
    // Three wins reach the target of 3 exactly and stay short of the other achievement's 4, so one
    // of the two is complete.
    record.AddToServer(Achievementvar::win, 3);
    session.wait(1);
    EXPECT_EQ(record.check().Completecounter, 1);
    EXPECT_EQ(record.NotTakeGiftCount(), 1);
    record.Get_achievement_Gift(5, record.achievementList.at(1).gift);
    session.wait(3);
    EXPECT_EQ(record.NotTakeGiftCount(), 0);
    EXPECT_EQ(user().gem, 107);
    harness::agree(session);
}

TEST_F(Progress, AChallengeRenewsOnItsGridRaisesItsLevelAndIsPaidOnce) {
    // No screen opens the challenges, so the server pays them only where its settings open them.
    session.server().setSetting("challengeGifts", true);
    start();
    store().setString("DailyChallange", Json::object({{"nextTime", serverNow() - 1000}}).dump());
    const auto window = instantiate<DailyChalange>("DailyChalange", home().node());
    window->Init();
    // The stored time passed 1000 seconds ago and the new one is 1200 after it, 200 from now.
    // Renewal thus steps on from the old time instead of counting from the moment the window
    // opens.
    EXPECT_EQ(window->MyChallange.nextTime, serverNow() + 200);
    // Taken as a copy, so the target and gift stay readable after the claim changes the list.
    const ChallangeNode first = window->MyChallange.allChallange.at(0);
    window->AddCount(first.tag, first.target + 1);
    // A completed challenge stops counting: the count keeps its overshoot of one past the target,
    // and this further addition is ignored.
    window->AddCount(first.tag, 1);
    EXPECT_EQ(window->MyChallange.allChallange.at(0).count, first.target + 1);
    window->Show();
    instantiate<TargetComplete>("TargetComplete", home().node())->Show(window->TargetCompleteList);
    session.wait(4);
    session.shot("challenges");

    window->node().getInTree<DailyChalangeNode>()->Click();
    session.wait(3);
    // The two balances are added, so the check holds whether the gift is paid in coins or in gems.
    EXPECT_EQ(user().coin + user().gem, 100 + first.gift);
    EXPECT_EQ(window->MyChallange.allChallange.size(), 1u);
    EXPECT_THAT(window->MyChallange.levels, Contains(1));
    harness::agree(session);
}

TEST_F(Progress, TheLoginLadderClimbsByCalendarDays) {
    start();
    const auto window = instantiate<DailyLogin>("DailyLogin", home().node());
    // Integer division drops the part of the day already gone, which leaves the start of the
    // current day.
    const int midnight = serverNow() / kDay * kDay;
    const struct {
        int level, lastVisit, expected;
        bool shown;
    } cases[] = {{3, midnight, 3, false},
                 {7, midnight - 1, 1, true},
                 {5, midnight - kDay - 1, 1, true},
                 {99, midnight, 7, false},
                 {3, midnight - 1, 4, true}};
    for (const auto& c : cases) {
        window->FromJson(Json::object({{"level", c.level}, {"lastunix", c.lastVisit}, {"takereward", true}}));
        EXPECT_EQ(window->level, c.expected);
        EXPECT_EQ(window->node().isActive(), c.shown);
    }
    // The server holds the state of the last case.
    session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [&](backend::Account& account) {
        account.profile.set("DailyLogin",
                            Json::object({{"level", 3}, {"lastunix", midnight - 1}, {"takereward", true}}));
    });
    session.wait(0.5f);
    session.shot("daily-login");
    tap("\"دریافت جایزه\"");
    session.wait(2);
    EXPECT_EQ(user().coin, 70);
    harness::agree(session);
}

}  // namespace
}  // namespace pertasa
