// The main screen's tabs and sections: which open when, and how the bottom bar marks them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/scene/layout.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/frame/object_pooling.h"
#include "game/menu/down_menu.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/shop/wheel.h"

namespace pertasa {
namespace {

using namespace menus;

class MainTabs : public testing::Test {
protected:
    void start(const Json& account) {
        harness::given(session, account);
        session.wait(1);
    }
    bool shows(std::string_view target) const { return session.find(target).has_value(); }

    harness::Session session;
};

// The marked tab alone is black on its highlight, with the arrow under it.
TEST_F(MainTabs, EachTabIsMarkedAloneInOpaqueBlackWithTheArrowUnderIt) {
    start(Json::object({{"wins", 6}, {"coin", 1000}}));
    Down_Menu& bar = *home().down_Menu;
    for (const auto& [button, index] : {std::pair{"Down_Menu/Store", 0},
                                        {"Down_Menu/MyPlayer", 1},
                                        {"Down_Menu/Home", 2},
                                        {"Down_Menu/Ostani", 3},
                                        {"Down_Menu/Tournoment", 4}}) {
        if (!shows(button)) home().GoMain();
        session.wait(0.5f);
        session.tap(button);
        session.wait(1);
        for (int tab = 0; tab < 5; ++tab) {
            Node& node = bar.tab(tab);
            const bool marked = tab == index;
            EXPECT_EQ(node.findNearest("Btns")->isActive(), marked) << button << " " << tab;
            const Color label = node.getInTree<Label>(Search::All)->color;
            const Color icon = node.findNearest("Ico")->get<Image>()->color;
            if (marked) {
                EXPECT_EQ(label, Color(0, 0, 0, 1)) << button;
                EXPECT_EQ(icon, Color(0, 0, 0, 1)) << button;
            } else {
                EXPECT_NE(label, Color(0, 0, 0, 1)) << button << " " << tab;
                EXPECT_EQ(label, icon) << button << " " << tab;
            }
        }
        const Rect arrow = bar.node().find("arrow")->get<Box>()->canvasRect();
        EXPECT_FLOAT_EQ(arrow.centre().x, bar.tab(index).get<Box>()->canvasRect().centre().x) << button;
        EXPECT_LT(arrow.max.y, bar.tab(index).findNearest("Ico")->get<Box>()->canvasRect().min.y) << button;
    }
}

TEST(HomeView, TheLeaderboardAndFreeCoinsShowFromTwoWins) {
    for (const auto& [wins, shown] : {std::pair{0, false}, {1, false}, {2, true}}) {
        harness::Session fresh;
        harness::given(fresh, Json::object({{"wins", wins}}));
        fresh.wait(1);
        home().GoMain();
        fresh.wait(0.5f);
        EXPECT_EQ(fresh.find("RightButtons/LeadrBoard").has_value(), shown) << wins;
        EXPECT_EQ(fresh.find("LeftButtons/Free_Coin").has_value(), shown) << wins;
        EXPECT_FALSE(fresh.find("RightButtons/arrange")) << wins;
    }
}

// Below level 3 the duels' tile says so on its edge, and its picture still shows whole.
TEST(HomeView, TheDuelsLockKeepsOffItsTilesPicture) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}, {"level", 2}}));
    session.wait(1);
    const Node& tile = *session.find("RightButtons/H2H").value().node;
    const Rect lock = tile.find("Lock")->get<Box>()->canvasRect();
    const Rect picture = tile.ownChildren().front()->get<Box>()->canvasRect();
    ASSERT_TRUE(tile.find("Lock")->isActive());
    // It may touch the picture's top, as the other tiles' timers do.
    EXPECT_LE(lock.intersection(picture).size().y, picture.size().y / 8) << lock.min.y << " " << picture.max.y;
    EXPECT_LE(lock.size().x, tile.get<Box>()->canvasRect().size().x);
}

TEST(HomeView, TheSectionsOpenOnceTheOnboardingMatchesAreWonAndTheDuelsFromLevelThree) {
    // The tutorial is over past the three onboarding matches and one more: from five wins.
    const struct {
        int wins, level;
        bool sections, duels;
    } rows[] = {{4, 2, false, false}, {5, 2, true, false}, {5, 3, true, true}};
    for (const auto& row : rows) {
        harness::Session fresh;
        harness::given(fresh, Json::object({{"wins", row.wins}, {"level", row.level}, {"coin", 1000}}));
        fresh.wait(1);
        for (const char* button : {"Down_Menu/Store", "Down_Menu/Ostani", "Down_Menu/Tournoment"}) {
            home().GoMain();
            fresh.wait(0.5f);
            fresh.tap(button);
            fresh.wait(1);
            EXPECT_EQ(!home().root_Home->isActive(), row.sections) << row.wins << " " << button;
        }
        home().GoMain();
        fresh.wait(0.5f);
        const std::size_t shownBefore = fresh.warnings().size();
        home().GoTo_H2H();
        fresh.wait(1);
        EXPECT_EQ(!home().root_Home->isActive(), row.duels) << row.level;
        EXPECT_EQ(fresh.warnings().size(), shownBefore);
    }
}

TEST_F(MainTabs, TheBarsSlideInHalfASecondFromWhereTheyFirstRested) {
    start(Json::object({{"wins", 6}}));
    Node& top = topBar().node();
    Node& bottom = home().down_Menu->node();
    home().StartAnimTopDownMenu(false);
    session.wait(0.6f);
    const float topRest = top.localPosition.y, bottomRest = bottom.localPosition.y;
    ASSERT_NE(topRest, 0);
    ASSERT_NE(bottomRest, 0);
    // Each bar is anchored to its edge of the screen, so at the end of its slide it stands at 0 from it. A slide that
    // starts elsewhere starts from the rest that the first one recorded.
    for (int slide = 0; slide < 2; ++slide) {
        top.localPosition.y = bottom.localPosition.y = 7;
        home().StartAnimTopDownMenu(true);
        session.wait(0.1f);
        EXPECT_NE(top.localPosition.y, 0);
        EXPECT_GT(std::abs(top.localPosition.y - topRest), 0);
        EXPECT_LT(std::abs(top.localPosition.y), std::abs(topRest)) << "from the recorded rest";
        session.wait(0.45f);
        EXPECT_FLOAT_EQ(top.localPosition.y, 0);
        EXPECT_FLOAT_EQ(bottom.localPosition.y, 0);
        home().StartAnimTopDownMenu(false);
        session.wait(0.6f);
        EXPECT_FLOAT_EQ(top.localPosition.y, topRest);
        EXPECT_FLOAT_EQ(bottom.localPosition.y, bottomRest);
    }
}

TEST_F(MainTabs, TheBackKeyOnTheHomeViewAsksToQuitWithMirroredButtonsAndNoClose) {
    start(Json::object({{"wins", 6}}));
    session.press(Key::Back);
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("آیا  میخوای از بازی خارج بشی؟"));
    EXPECT_TRUE(shows("btnReverce_Yes"));
    EXPECT_TRUE(shows("btnReverce_No"));
    EXPECT_FALSE(shows("btnYes"));
    EXPECT_FALSE(shows("Okbtn"));
    EXPECT_FALSE(shows("MessageBox/close"));
    session.tap("btnReverce_No");
    session.wait(0.5f);
    EXPECT_FALSE(shows("MessageBox"));
    EXPECT_FALSE(world().exitCode());
    // The question comes again at the key's release, not while it is held, and a yes ends the game.
    input().keyDown(Key::Back);
    session.wait(0.5f);
    EXPECT_FALSE(shows("MessageBox"));
    input().keyUp(Key::Back);
    session.step();
    session.until("MessageBox");
    EXPECT_THROW(
        {
            session.tap("btnReverce_Yes");
            session.wait(0.5f);
        },
        harness::Failure);
    EXPECT_EQ(world().exitCode(), 0);
}

TEST_F(MainTabs, ASecondProfileRequestWhileTheFirstIsMadeDoesNothing) {
    start(Json::object({{"wins", 6}}));
    int first = 0, second = 0;
    home().GoTo_Inf("Kit", [&] { ++first; });
    home().GoTo_Inf("", [&] { ++second; });
    session.wait(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(home().root_Home->isActive());
}

// The profile opens on the tab that it is asked for, as a tap on that tab shows it; any other name leaves its first.
TEST_F(MainTabs, TheProfileOpensOnTheTabItIsAskedFor) {
    start(Json::object({{"wins", 6}}));
    const auto profileTexts = [&](const std::string& asked, const std::string& tapped) {
        home().GoMain();
        session.wait(0.5f);
        bool done = false;
        home().GoTo_Inf(asked, [&] { done = true; });
        session.wait(1.5f);
        EXPECT_TRUE(done) << asked;
        if (!tapped.empty()) {
            session.tap(tapped);
            session.wait(1);
        }
        return session.textsOf("Profile");
    };
    const auto first = profileTexts("", "");
    for (const std::string tab : {"Logo", "Kit", "Ball"}) {
        const auto byTap = profileTexts("", tab);
        EXPECT_NE(byTap, first) << tab;
        EXPECT_EQ(profileTexts(tab, ""), byTap) << tab;
    }
    EXPECT_EQ(profileTexts("Shop", ""), first);
}

// Whenever the home view is shown again the bars slide in and the bottom bar shows; unless it is told not to.
TEST_F(MainTabs, TheHomeViewBringsTheBarsInWhenItShows) {
    start(Json::object({{"wins", 6}}));
    Node& top = topBar().node();
    Node& bottom = home().down_Menu->node();
    for (const bool automatic : {true, false}) {
        home().StartAnimTopDownMenu(false);
        session.wait(0.6f);
        const float topRest = top.localPosition.y;
        ASSERT_NE(topRest, 0);
        home().down_Menu->Active(false);
        home().root_Home->get<CenterMenu>()->AutoStartOnEnable = automatic;
        home().root_Home->setActive(false);
        session.step();
        home().root_Home->setActive(true);
        session.wait(0.6f);
        EXPECT_EQ(top.localPosition.y, automatic ? 0 : topRest) << automatic;
        EXPECT_EQ(bottom.localPosition.y == 0, automatic) << automatic;
        EXPECT_EQ(bottom.isActive(), automatic) << automatic;
    }
    home().root_Home->get<CenterMenu>()->AutoStartOnEnable = true;
}

// The back key acts on what was opened last; a window opened over the home view takes the key from it at once.
TEST_F(MainTabs, TheBackKeyClosesAWindowOpenedOverTheHomeViewAndAsksNothing) {
    start(Json::object({{"wins", 6}}));
    // Each row: how long the home view shows before the window opens, and how long the window shows before the key.
    for (const auto& [settle, held] : {std::pair{0.1f, 1.2f}, {1.0f, 0.0f}}) {
        home().GoMain();
        session.wait(settle);
        session.tap("Setting");
        session.tap("Back/Settings");
        session.step();
        ASSERT_TRUE(ObjectPooling::ins->lastOpened("option")->isActive());
        session.wait(held);
        session.press(Key::Back);
        session.wait(0.6f);
        EXPECT_FALSE(ObjectPooling::ins->lastOpened("option")->isActiveInTree()) << settle << " " << held;
        EXPECT_FALSE(shows("MessageBox")) << settle << " " << held;
        session.press(Key::Back);
        session.wait(0.6f);
        ASSERT_TRUE(shows("MessageBox")) << "the home view has the key again";
        session.tap("btnReverce_No");
        session.wait(0.5f);
    }
}

// Handlers of each kind on windows of their own, opened over the home view in the order a row names.
TEST_F(MainTabs, EachBackKeyReleaseReachesTheHandlerOpenedLast) {
    start(Json::object({{"wins", 6}}));
    addLayouts("handlers", R"(<canvas key='handlers'>
        <box name="c1" active="false"><Backer/></box><box name="c2" active="false"><Backer/></box>
        <box name="e2" active="false"><Backer MyType="Exit"/></box><box name="m" active="false"><Backer MyType="Main"/></box>
        <box name="lv" active="false"><Backer MyType="LevelMenu"/></box>
        <box name="lb" active="false"><Backer MyType="LeaderBoardMenu"/></box></canvas>)");
    const Ref<Node> windows = instantiate("handlers", world().root());
    // Each row: what happens in order (open or hide a window, wait seconds, release the key, answer no), the windows
    // that still show, and whether the quit question shows. One release is never served twice: a window opened just
    // after another leaves it open, and the home view's question waits until the windows opened over it are gone,
    // even those opened before a second handler that leaves the game.
    const struct {
        std::vector<std::string> steps;
        std::string showing;
        bool asks;
    } rows[] = {
        {{"open c1", "1", "back"}, "", false},
        {{"open c1", "1", "back", "back"}, "", true},
        {{"open c1", "0.1", "open c2", "1", "back"}, "c1", false},
        {{"open c1", "1", "open e2", "1", "back"}, "e2", false},
        {{"open c1", "1", "open e2", "1", "back", "back"}, "e2", true},
        {{"open lv", "1", "back", "back"}, "lv", false},
        {{"open lb", "1", "back", "back"}, "lb", false},
        {{"open c1", "1", "open m", "1", "back"}, "c1 m", false},
        {{"open c1", "1", "open m", "1", "back", "back"}, "m", false},
        {{"open c1", "1", "open m", "1", "back", "back", "back"}, "m", true},
        // A window closed by other means gives the key back as well.
        {{"open c1", "1", "hide c1", "back"}, "", true},
        // While the question shows, the key asks nothing more: one answer is enough.
        {{"back", "back", "no"}, "", false},
    };
    for (const auto& row : rows) {
        const std::string name = testing::PrintToString(row.steps);
        for (const std::string& step : row.steps) {
            if (step == "back") {
                session.press(Key::Back);
            } else if (step == "no") {
                session.tap("btnReverce_No");
                session.wait(0.5f);
            } else if (step.starts_with("open ") || step.starts_with("hide ")) {
                windows->find(step.substr(5))->setActive(step[0] == 'o');
            } else {
                session.wait(std::stof(step));
            }
            session.wait(0.1f);
        }
        std::string showing;
        for (const Ref<Node>& window : windows->children()) {
            if (window->isActive()) showing += (showing.empty() ? "" : " ") + window->name();
        }
        EXPECT_EQ(showing, row.showing) << name;
        EXPECT_EQ(shows("MessageBox"), row.asks) << name;
        for (const Ref<Node>& window : windows->children()) window->setActive(false);
        while (shows("btnReverce_No")) {
            session.tap("btnReverce_No");
            session.wait(0.5f);
        }
        home().GoMain();
        session.wait(1);
    }
}

TEST(MenuStart, TheWheelOpensByItselfFromTheSecondLoginPastTheOnboardingWinsWhenItsTurnIsReady) {
    // Each row: the logins before this one, the wins, whether the free turn is ready, and whether the wheel opens.
    const struct {
        int logins, wins;
        bool ready, opens;
    } rows[] = {
        {1, 6, true, true},
        {0, 6, true, false},
        {1, 5, true, false},
        {1, 6, false, false},
    };
    for (const auto& row : rows) {
        harness::Session session;
        Json profile = Json::object({{"MetaData", Json::object({{"LoginCount", row.logins}})}});
        if (row.ready) profile.set("timeSpainlast", 0);
        harness::given(session, Json::object({{"wins", row.wins}, {"profile", profile}}));
        bool opened = false;
        for (int second = 0; second < 20 && !opened; ++second) {
            session.wait(1);
            opened = home().spin->node().isActiveInTree();
            // Windows that open first at the menu's start wait their turn; they are taken away.
            for (const char* other : {"LegendryRoadPopup", "Offer_Popup", "PromoteBanner", "SeasonWindow"}) {
                if (!opened && session.find(other)) session.press(Key::Back);
            }
        }
        EXPECT_EQ(opened, row.opens) << row.logins << " " << row.wins << " " << row.ready;
    }
}

}  // namespace
}  // namespace pertasa
