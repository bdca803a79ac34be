// What the leaderboard rows, the club profiles and the server's prizes show, worked out by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/device/phone.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "game/frame/connector.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/progress/leaderboard.h"
#include "game/progress/profile_window.h"
#include "game/progress/remote_prizes.h"
#include "game/progress/team_name.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::ElementsAre;

// Checks what the player reads on leaderboard rows, another club's profile, the cups, the server's
// prizes and the renaming window, by driving these widgets inside a harness session. SetUp lays
// down one known account, and some expected values, such as the level on an empty board row, come
// straight from it. The tests put data into a widget, let the session run where it needs time,
// then read labels and active flags by node name through text and shown. Where the server's part
// matters, its answers are replaced on the wire or its recorded calls are examined.
class Clubs : public testing::Test {
protected:
    void SetUp() override {
        harness::given(session, Json::object({{"wins", 8}, {"level", 6}, {"gem", 100}, {"coin", 0}}));
    }
    static std::string text(const Node& root, std::string_view name) {
        return root.findNearest(name)->get<Label>()->text();
    }
    static bool shown(const Node& root, std::string_view name) { return root.findNearest(name)->isActive(); }

    // GoogleTest builds a new fixture for each test, so names, prizes and recorded calls left by
    // one test don't reach the next.
    harness::Session session;
};

TEST_F(Clubs, ABoardRowNamesItsClubAndMarksHowFarTheUserMoved) {
    LeaderBoardObject& row = *instantiate<LeaderBoardObject>("progress/BoardRow", home().node());
    const std::string own = UlmoraBackEnd::Ins->CurrentUser.UserId;
    row.Init({.rank = 4, .score = 1250, .level = 9, .userid = "other", .username = "شاهین"});
    EXPECT_EQ(text(row.node(), "Name"), "شاهین");
    EXPECT_EQ(text(row.node(), "Rank"), "4");
    EXPECT_EQ(text(row.node(), "Level"), "9");
    // The row compares the given id with the logged-in user's. On a match it drops the passed
    // username, here "someone", and shows a prefix with the user's own team name instead.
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
        // Init must come before syncPrev, since the move is measured against the rank that Init
        // has just set. A smaller rank is better, so 12 to 9 points up and 9 to 12 points down,
        // both by 3. An unmoved row keeps its Diff part visible but leaves the number empty.
        row.Init({.rank = now, .userid = own});
        row.syncPrev(before);
        EXPECT_TRUE(shown(row.node(), "Diff"));
        EXPECT_EQ(shown(row.node(), "up"), up) << before << " to " << now;
        EXPECT_EQ(shown(row.node(), "down"), down) << before << " to " << now;
        EXPECT_EQ(shown(row.node(), "eq"), same) << before << " to " << now;
        EXPECT_EQ(text(row.node(), "diff"), moved);
        const Color shade = row.node().findNearest("tint")->get<Image>()->color;
        // Image colours are fractions from 0 to 1, while the table holds values from 0 to 255.
        // Scaling and then rounding keeps float error out of the comparison.
        EXPECT_EQ(glm::round(Vec3(shade.r, shade.g, shade.b) * 255.0f), tint) << before << " to " << now;
    }
    // This is the user's row without a board entry. Score falls back to 0 and rank to a dash,
    // while level and name still come from the account, hence the 6 given in SetUp.
    row.InitNull();
    EXPECT_EQ(text(row.node(), "Score"), "0");
    EXPECT_EQ(text(row.node(), "Rank"), "-");
    EXPECT_EQ(text(row.node(), "Level"), "6");
    EXPECT_EQ(text(row.node(), "Name"), "(تیم شما) " + user().MyTeam.teamname);
}

TEST_F(Clubs, AnotherClubsProfileShowsItsCupsAndNoEditing) {
    const auto window = instantiate<OtherTeamProfile>("OtherTeamProfile", home().node());
    // This is a copy, so raising the level to 14 shows that the profile reads the account it is
    // handed and leaves the logged-in user at level 6.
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
    // Two wins out of 2 + 1 matches give 66.67 percent, shown with one decimal.
    EXPECT_EQ(text(panel, "WinRate"), "66.7%");
    std::vector<std::string> cups;
    for (const char* kind : {"VNLChampion", "WCChampion", "DayChampion", "WeekChampion"}) {
        cups.push_back(text(panel, kind));
    }
    // The cups handed to Init have no weekly entry, so the fourth label must show 0 and not stay
    // blank.
    EXPECT_THAT(cups, ElementsAre("2", "1", "4", "0"));
    EXPECT_FALSE(shown(panel, "EditBtn"));
    EXPECT_FALSE(panel.findNearest("XpBar")->isActiveInTree());
    int cards = 0;
    // The three labels split the team by kind of card. Their sum has to equal the size of the
    // team, so a card that falls into no kind, or into two, makes this fail.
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
        // The count is held between 0 and the most: 40 of 31 reads 31/31 and -3 reads 0/31. The
        // row with -1 is different, as it empties both the name and the count.
        cup.init(count, most, name);
        EXPECT_EQ(text(cup.node(), "nam"), shownName) << count;
        EXPECT_EQ(text(cup.node(), "count"), shownCount) << count;
    }
    for (const auto& [wins, cups] : {std::pair{0, 0}, {5, 0}, {6, 1}, {186, 31}}) {
        // These values fit one cup for six wins, rounded down: 5 wins give none, 6 give one and
        // 186 give 31.
        EXPECT_EQ(CupsHall::GetStoryModeCupsCount(wins), cups);
    }
    for (const auto& [wins, cups] :
         {std::pair{8, 1}, {9, 2}, {14, 2}, {15, 3}, {21, 3}, {22, 4}, {29, 4}, {30, 5}, {58, 7}, {59, 8}}) {
        // Head-to-head cups get dearer. The second to fifth come at 9, 15, 22 and 30 wins, gaps of
        // 6, 7 and 8, and the eighth comes at 59. The pairs sit on both sides of these borders,
        // such as 14 and 15, to catch an error of one.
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
    // First place is worded as champion and other places name their number. The cup needs both a
    // first place and a daily or weekly league, so the last row, first in no league, gets the
    // champion's text without the cup.
    for (const auto& [type, place, title, said, cup] :
         {Row{"day_top", "1", "لیگ روزانه", "تبریک شما قهرمان شدید", true},
          {"day_top", "3", "لیگ روزانه", "تبریک شما نفر 3 شدید", false},
          {"week_top", "1", "لیگ هفتگی", "تبریک شما قهرمان شدید", true},
          {"week_top", "2", "لیگ هفتگی", "تبریک شما نفر 2 شدید", false},
          {"none", "1", "جایزه", "تبریک شما قهرمان شدید", false}}) {
        // Emptying the list first leaves check with just this round's prize to show.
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
    // A prize in a bag of no known kind could never be claimed from a panel that has no other way out.
    user().remote_prize.front().bag = "NoSuchBag";
    // Apart from its bag this is the last round's prize, so the bag alone makes the panel go
    // inactive.
    panel.check();
    EXPECT_FALSE(panel.node().isActiveInTree());
}

TEST_F(Clubs, TheBoardsTabsShowLastPeriodsWinnersInTheirOrder) {
    // Replaces the answers to the two requests for last period's winners and leaves other calls as
    // they are. The winners arrive in the order 2, 0, 1, 3 with ranks counted from zero, so the
    // board has to sort them, add one to each place and drop the fourth.
    session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string& content) {
        if (call.function != "Prev_Day_Gift" && call.function != "Prev_Weak_Gift") return;
        const bool weekly = call.function == "Prev_Weak_Gift";
        status = 200;
        // The braces are doubled because fmt::format reads single ones as fields. Field {0} puts a
        // day or week prefix into the names, which tells the two answers apart on screen.
        content = fmt::format(R"([
            {{"rank": {{"Gift": 0, "rank": 2, "UserID": "c", "Point": 310, "userName": "{0}سوم"}}, "logoid": "1", "user": {{}}}},
            {{"rank": {{"Gift": 0, "rank": 0, "UserID": "a", "Point": 950, "userName": "{0}اول"}}, "logoid": "1", "user": {{}}}},
            {{"rank": {{"Gift": 0, "rank": 1, "UserID": "b", "Point": 620, "userName": "{0}دوم"}}, "logoid": "1", "user": {{}}}},
            {{"rank": {{"Gift": 0, "rank": 3, "UserID": "d", "Point": 100, "userName": "{0}چهارم"}}, "logoid": "1", "user": {{}}}}])",
                              weekly ? "هفته " : "روز ");
    };
    const auto window = instantiate<LeaderBoardMenu>("LeaderBoard", home().node());
    window->Init();
    session.wait(2);
    // Reads the rows from the tree at each call, so the same lambda serves both tabs. The order of
    // the result is the order of the nodes.
    const auto winners = [&] {
        std::vector<std::string> shown;
        for (const auto& row : window->node().getAllInTree<YesterDayRank>()) {
            shown.push_back(fmt::format("{} {} {}", text(row->node(), "place"), text(row->node(), "Name_txt"),
                                        text(row->node(), "Point_txt")));
        }
        return shown;
    };
    EXPECT_EQ(phone().recorded("design").back()["name"].asString(), "Win:LeaderBoard");
    EXPECT_EQ(text(window->node(), "prevTopTilte"), "برترین های دیروز");
    EXPECT_THAT(winners(), ElementsAre("1 روز اول 950", "2 روز دوم 620", "3 روز سوم 310"));
    session.tap("WeakBtn");
    session.wait(2);
    EXPECT_EQ(text(window->node(), "prevTopTilte"), "برترین های هفته قبل");
    EXPECT_THAT(winners(), ElementsAre("1 هفته اول 950", "2 هفته دوم 620", "3 هفته سوم 310"));
    // Counted before the third tab is opened. The total board has no previous period, so the
    // number must stay the same and the PREV part must be hidden.
    const auto calls = std::ranges::count_if(session.wire().calls,
                                             [](const auto& call) { return call.function.starts_with("Prev_"); });
    session.tap("TotalBtn");
    session.wait(2);
    EXPECT_FALSE(window->node().findNearest("PREV")->isActive());
    EXPECT_EQ(std::ranges::count_if(session.wire().calls,
                                    [](const auto& call) { return call.function.starts_with("Prev_"); }),
              calls);
}

TEST_F(Clubs, ATeamNameOfThreeToFifteenLettersIsSent) {
    // Opens the window through the pool, types the name and submits it, with waits for the window
    // to appear and for the answer to arrive. It doesn't close the window, so the refused rows
    // below do that themselves.
    const auto rename = [&](const std::string& name) {
        ObjectPooling::ins->implant_SetTeamName([](SetTeamName& window) { window.Init(false); });
        session.wait(1);
        world().root().getInTree<SetTeamName>()->node().findNearest("MyName")->get<TextInput>()->setText(name);
        world().root().getInTree<SetTeamName>()->Click();
        session.wait(2);
    };
    const std::string current = user().MyTeam.teamname;
    struct Row {
        std::string name, answer;
        bool sent;
    };
    // Length is counted in letters, not in UTF-8 bytes: the two-letter name is four bytes long and
    // still refused. Names of 3, 14 and 15 characters pass, space included, and 16 fails. The
    // order of rows matters, as the last repeats the name that the sixth row set.
    for (const auto& [name, answer, sent] :
         {Row{"", "یک نام وارد کنید", false},
          {"شیر", "", true},
          {"عقابهای", "", true},
          {"اب", "طول نام وارد شده باید بین 3 تا 15 کاراکتر باشد", false},
          {"پرسپولیس تهران", "", true},
          {"پرسپولیس تهرانی", "", true},
          {"پرسپولیس تهرانیا", "طول نام وارد شده باید بین 3 تا 15 کاراکتر باشد", false},
          {"پرسپولیس تهرانی", "یک  نام جدید وارد کنید", false}}) {
        // An index is kept, not an iterator, because the list of calls grows during the rename and
        // may move in memory.
        const auto before = session.wire().calls.size();
        rename(name);
        const bool called =
            std::any_of(session.wire().calls.begin() + static_cast<std::ptrdiff_t>(before), session.wire().calls.end(),
                        [](const auto& call) { return call.function == "SetTeamNameSlogan"; });
        EXPECT_EQ(called, sent) << name;
        if (sent) {
            EXPECT_EQ(session.wire().calls.back().body["teamname"].asString(), name);
            EXPECT_EQ(user().MyTeam.teamname, name);
        } else {
            EXPECT_TRUE(session.find(fmt::format("\"{}\"", answer))) << name;
            // A refusal leaves both the message and the window open. Both are closed here so that
            // the next row starts from the home screen.
            session.tap("\"باشه\"");
            world().root().getInTree<SetTeamName>()->Close();
            session.wait(1);
        }
    }
    EXPECT_NE(user().MyTeam.teamname, current);
}

}  // namespace
}  // namespace pertasa
