// The tournament hub: the place of the daily entry and the info popups of the locked entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/menu/down_menu.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/tournaments/day_matches.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using namespace tournaments;
using menus::home;
using menus::topBar;

class Hub : public testing::Test {
protected:
    void start(int level, bool dayMatches = false) {
        Json wanted = Json::parse(R"({"wins": 8, "coin": 2000, "gem": 500})");
        wanted.set("level", level).set("dayMatches", dayMatches);
        harness::given(session, wanted);
        session.wait(1);
        if (session.find("PromoteBanner/box/close")) session.tap("PromoteBanner/box/close");
        session.until("Down_Menu/Tournoment");
        session.wait(1);
        session.tap("Down_Menu/Tournoment");
        session.wait(1);
    }
    /// The info sections open now, from the lowest to the topmost.
    std::vector<std::string> sections() {
        std::vector<std::string> open;
        for (const auto& child : home().node().parent()->children()) collect(*child, open);
        return open;
    }
    static void collect(const Node& node, std::vector<std::string>& open) {
        if (!node.isActiveInTree()) return;
        if (node.name() == "InfTournoment") {
            for (const auto& section : node.children()) {
                if (section->isActiveInTree()) open.push_back(section->name());
            }
            return;
        }
        for (const auto& child : node.children()) collect(*child, open);
    }
    void closeSections() {
        for (int popup = 0; popup < 3 && !sections().empty(); ++popup) {
            session.tap("InfTournoment/" + sections().back() + "/window/close");
            session.wait(1);
        }
        ASSERT_TRUE(sections().empty());
    }

    harness::Session session;
};

TEST_F(Hub, ALockedEntrysInfoOpensItsSections) {
    // The info button, and the sections that open, from the lowest to the topmost.
    struct Row {
        int level;
        const char* button;
        std::vector<std::string> open;
    };
    const Row rows[] = {
        {1, "Tour1/MinLevelBtn", {"0"}}, {1, "Tour2/MinLevelBtn", {"0"}}, {1, "VNLCtrl/MinLevelBtn", {"1", "2"}},
        {1, "Tour1/Help", {"0"}},        {1, "VNLCtrl/Help", {"1"}},      {1, "WorldCupCtrl/Help", {"1"}},
        {30, "Tour1/Help", {"0"}},       {30, "VNLCtrl/Help", {"1"}},
    };
    int level = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        if (row.level != level) start(level = row.level);
        session.until(row.button);
        session.tap(row.button);
        session.wait(1);
        EXPECT_EQ(sections(), row.open);
        closeSections();
    }
}

TEST_F(Hub, AClosedPopupAllowsTheNext) {
    start(1);
    for (int tap = 0; tap < 2; ++tap) {
        session.until("Tour1/MinLevelBtn");
        session.tap("Tour1/MinLevelBtn");
        session.wait(1);
        EXPECT_EQ(sections(), std::vector<std::string>{"0"}) << tap;
        closeSections();
    }
}

TEST_F(Hub, TheDailyEntryLeadsTheListOnlyWhenTheDayHasMatches) {
    for (const bool matches : {true, false}) {
        start(5, matches);
        if (matches) {
            // The day's list, as the daily window loads it; back on the list, the hub is opened again.
            session.until("dayEnter");
            session.tap("dayEnter");
            session.runUntil([] { return !hub().nationalLegue_Day->All_DAY_Match.empty(); }, 5);
            hub().Init();
            session.wait(1);
        }
        ASSERT_EQ(hub().nationalLegue_Day->All_DAY_Match.empty(), !matches);
        const Node& entry = *session.require("dayEntry").node;
        const auto siblings = entry.parent()->children();
        EXPECT_EQ(matches ? siblings.front().get() : siblings.back().get(), &entry) << matches;
    }
}

TEST_F(Hub, OpeningAndHidingTheHubCloseItsWindowsAndOpenersHideTheList) {
    start(30);
    TrnmentMenu& menu = hub();
    const auto listShown = [&] { return menu.node().findNearest("ListRoot")->isActive(); };
    const auto backMode = [] { return topBar().backBtn->MyType; };
    using enum BackBtn::BackType;

    // The classic window opens under the hub; the national one under the main menu, just above its lower bar,
    // and it closes the classic one.
    const Ref<ClassicTorMatchWin> classic = &menu.implant_classicTorMatchWin(1);
    EXPECT_EQ(classic->node().parent(), &menu.node());
    EXPECT_FALSE(listShown());
    menu.Init();
    session.step();
    EXPECT_FALSE(classic);
    EXPECT_TRUE(listShown());
    menu.implant_classicTorMatchWin(1);
    const Ref<NationalTorMatchWin> national = &menu.implant_nationalTorMatchWin(*menu.VNLCtrl);
    session.step();
    EXPECT_FALSE(menu.classicTorMatchWin);
    EXPECT_EQ(national->node().parent(), &home().node());
    EXPECT_EQ(national->node().siblingIndex(), home().down_Menu->node().siblingIndex() + 1);
    EXPECT_FALSE(listShown());

    // Opening the hub takes off its badge, hides the lower bar and the daily window, closes the live window and
    // shows the list with the back button at home.
    Node& tab = *home().node().findNearest("Tournoment");
    AlarmHndlr::ins->SetAlarm(tab, AlarmType::Tournoment);
    const std::size_t badged = tab.children().size();
    home().down_Menu->Active(true);
    menu.nationalLegue_Day->node().setActive(true);
    topBar().backBtn->ChegeStatus(Inf);
    menu.Init();
    session.step();
    EXPECT_LT(tab.children().size(), badged);
    EXPECT_FALSE(home().down_Menu->node().isActive());
    EXPECT_FALSE(national);
    EXPECT_FALSE(menu.nationalLegue_Day->node().isActive());
    EXPECT_EQ(backMode(), Home);
    EXPECT_TRUE(menu.node().isActive());
    EXPECT_TRUE(listShown());

    // The daily matches hide the list and lead back to it.
    session.tap("dayEnter");
    session.wait(1);
    EXPECT_FALSE(listShown());
    EXPECT_TRUE(menu.nationalLegue_Day->node().isActiveInTree());
    EXPECT_EQ(backMode(), TourRoot);

    // Hiding closes the windows and the daily window with the hub.
    const Ref<ClassicTorMatchWin> again = &menu.implant_classicTorMatchWin(2);
    menu.Hide();
    session.step();
    EXPECT_FALSE(again);
    EXPECT_FALSE(menu.nationalLegue_Day->node().isActive());
    EXPECT_FALSE(menu.node().isActive());
}

}  // namespace
}  // namespace pertasa
