// What the leaderboard rows, the club profiles and the server's prizes show, worked out by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/menu/menu_access.h"
#include "game/progress/leaderboard.h"
#include "game/progress/profile_window.h"
#include "game/progress/remote_prizes.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::ElementsAre;

class Clubs : public testing::Test {
protected:
    void SetUp() override {
        harness::given(session, Json::object({{"wins", 8}, {"level", 6}, {"gem", 100}, {"coin", 0}}));
    }
    static std::string text(const Node& root, std::string_view name) {
        return root.findNearest(name)->get<Label>()->text();
    }
    static bool shown(const Node& root, std::string_view name) { return root.findNearest(name)->isActive(); }

    harness::Session session;
};

TEST_F(Clubs, ABoardRowNamesItsClubAndMarksHowFarTheUserMoved) {
    LeaderBoardObject& row = *instantiate<LeaderBoardObject>("progress/BoardRow", home().node());
    const std::string own = UlmoraBackEnd::Ins->CurrentUser.UserId;
    row.Init({.rank = 4, .score = 1250, .level = 9, .userid = "other", .username = "شاهین"});
    EXPECT_EQ(text(row.node(), "Name"), "شاهین");
    EXPECT_EQ(text(row.node(), "Rank"), "4");
    EXPECT_EQ(text(row.node(), "Level"), "9");
    row.Init({.rank = 4, .score = 1250, .level = 9, .userid = own, .username = "someone"});
    EXPECT_EQ(text(row.node(), "Name"), "(تیم شما) " + user().MyTeam.teamname);
    struct Row {
        int before, now;
        Vec3 tint;
        bool up, down, same;
        std::string moved;
    };
    for (const auto& [before, now, tint, up, down, same, moved] :
         {Row{12, 9, Vec3(29, 90, 31), true, false, false, "3"},
          {9, 12, Vec3(134, 29, 33), false, true, false, "3"},
          {9, 9, Vec3(26, 79, 149), false, false, true, ""}}) {
        row.Init({.rank = now, .userid = own});
        row.syncPrev(before);
        EXPECT_TRUE(shown(row.node(), "Diff"));
        EXPECT_EQ(shown(row.node(), "up"), up) << before << " to " << now;
        EXPECT_EQ(shown(row.node(), "down"), down) << before << " to " << now;
        EXPECT_EQ(shown(row.node(), "eq"), same) << before << " to " << now;
        EXPECT_EQ(text(row.node(), "diff"), moved);
        const Color shade = row.node().findNearest("tint")->get<Image>()->color;
        EXPECT_EQ(glm::round(Vec3(shade.r, shade.g, shade.b) * 255.0f), tint) << before << " to " << now;
    }
    row.InitNull();
    EXPECT_EQ(text(row.node(), "Score"), "0");
    EXPECT_EQ(text(row.node(), "Rank"), "-");
    EXPECT_EQ(text(row.node(), "Level"), "6");
    EXPECT_EQ(text(row.node(), "Name"), "(تیم شما) " + user().MyTeam.teamname);
}

TEST_F(Clubs, AnotherClubsProfileShowsItsCupsAndNoEditing) {
    const auto window = instantiate<OtherTeamProfile>("OtherTeamProfile", home().node());
    UlmoraUser account = UlmoraBackEnd::Ins->CurrentUser;
    account.level = 14;
    UserMetaData counters;
    counters.WinMatchCount = 2;
    counters.LossMatchCount = 1;
    window->Init(user().MyTeam, account, counters, Json::parse(R"({"VNL": 2, "WC": 1, "Day": 4})"));
    session.wait(0.2f);
    const Node& panel = window->node();
    EXPECT_EQ(text(panel, "Level"), "سطح 14");
    EXPECT_EQ(text(panel, "Name"), fmt::format("{}     ( {} ) ", user().MyTeam.teamname, account.GetUserName()));
    EXPECT_EQ(text(panel, "WinCount"), "2");
    EXPECT_EQ(text(panel, "WinRate"), "66.7%");
    std::vector<std::string> cups;
    for (const char* kind : {"VNLChampion", "WCChampion", "DayChampion", "WeekChampion"}) {
        cups.push_back(text(panel, kind));
    }
    EXPECT_THAT(cups, ElementsAre("2", "1", "4", "0"));
    EXPECT_FALSE(shown(panel, "EditBtn"));
    EXPECT_FALSE(panel.findNearest("XpBar")->isActiveInTree());
    int cards = 0;
    for (const char* kind : {"Legen", "star", "Commom"}) cards += std::stoi(text(panel, kind));
    EXPECT_EQ(cards, std::ssize(user().MyTeam.players));
}

TEST_F(Clubs, ACupShowsItsCountUpToItsMost) {
    const auto hall = instantiate("CupsHall", home().node());
    session.wait(0.2f);
    CupIco& cup = *hall->getInTree<CupIco>();
    for (const auto& [count, most, name, shownName, shownCount] :
         {std::tuple{40, 31, "جام استانی", "جام استانی", "31/31"},
          {-3, 31, "جام استانی", "جام استانی", "0/31"},
          {7, 50, "جام رقابت کلیدی", "جام رقابت کلیدی", "7/50"},
          {-1, 35, "x", "", ""}}) {
        cup.init(count, most, name);
        EXPECT_EQ(text(cup.node(), "nam"), shownName) << count;
        EXPECT_EQ(text(cup.node(), "count"), shownCount) << count;
    }
    for (const auto& [wins, cups] : {std::pair{0, 0}, {5, 0}, {6, 1}, {186, 31}}) {
        EXPECT_EQ(CupsHall::GetStoryModeCupsCount(wins), cups);
    }
    for (const auto& [wins, cups] :
         {std::pair{8, 1}, {9, 2}, {14, 2}, {15, 3}, {21, 3}, {22, 4}, {29, 4}, {30, 5}, {58, 7}, {59, 8}}) {
        EXPECT_EQ(CupsHall::GetH2HCupsCount(wins), cups) << wins;
    }
}

TEST_F(Clubs, AServersPrizeNamesItsLeagueAndPlace) {
    TakeRemotePrize& panel = *home().TakeRemotePrize;
    struct Row {
        const char* type;
        const char* place;
        std::string title, said;
        bool cup;
    };
    for (const auto& [type, place, title, said, cup] :
         {Row{"day_top", "1", "لیگ روزانه", "تبریک شما قهرمان شدید", true},
          {"day_top", "3", "لیگ روزانه", "تبریک شما نفر 3 شدید", false},
          {"week_top", "1", "لیگ هفتگی", "تبریک شما قهرمان شدید", true},
          {"week_top", "2", "لیگ هفتگی", "تبریک شما نفر 2 شدید", false},
          {"none", "1", "جایزه", "تبریک شما قهرمان شدید", false}}) {
        user().remote_prize = {};
        RemotePrize prize;
        prize.id = "p";
        prize.type = parseEnum<RemotePrizeType>(type).value();
        prize.bag = "bag1";
        prize.data = place;
        user().remote_prize.push_back(prize);
        panel.check();
        EXPECT_EQ(text(panel.node(), "title"), title) << type << place;
        EXPECT_EQ(text(panel.node(), "desc"), said) << type << place;
        EXPECT_EQ(panel.node().findNearest("championCup")->isActiveInTree(), cup) << type << place;
    }
}

}  // namespace
}  // namespace pertasa
