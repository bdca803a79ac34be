// The tournament hub: the place of the daily entry and the info popups of the locked entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "game/menu/menu_access.h"
#include "game/tournaments/day_matches.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using namespace tournaments;
using menus::home;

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

}  // namespace
}  // namespace pertasa
