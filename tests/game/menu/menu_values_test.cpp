// The main screen's values as its rules give them: gates, the top bar's texts and layouts, badges, the level-up
// request and what the free-coin window sends and says.

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "apps/harness/staged_match.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/render/bitmap.h"
#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/inspection.h"
#include "engine/ui/label.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/message_box.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/coach_box.h"
#include "game/menu/down_menu.h"
#include "game/menu/free_coin.h"
#include "game/menu/image_downloader.h"
#include "game/menu/level_up_window.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/message_system.h"
#include "game/menu/option.h"
#include "game/menu/promote_banner.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/records/ab_tests.h"
#include "game/records/card_level_up.h"
#include "game/records/card_table.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/server/account.h"
#include "game/server/account_windows.h"
#include "game/shop/pack_icon.h"
#include "game/shop/wheel.h"
#include "game/squad/arrange.h"
#include "game/squad/card_player.h"
#include "game/squad/card_reveal.h"
#include "game/squad/my_player_menu.h"
#include "game/tournaments/day_matches.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using namespace menus;
using harness::NetState;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The server analytics events of this name.
std::vector<Json> analyticsOf(harness::Session& session, std::string_view name) {
    // The result keeps the order of the recorded calls, so back() is the latest matching event.
    // Each entry is the whole request body, not just its "data", because callers also check
    // members beside it, such as "category".
    std::vector<Json> found;
    for (const auto& call : session.wire().calls) {
        if (call.function == "SendAnalyticEvent" && call.body["txt"].asString() == name) found.push_back(call.body);
    }
    return found;
}
// Names come out in recorded order, and tests depend on that: they save size() as a mark, act, and
// later read from that index on. Sorting or removing duplicates here would break onboardingSince
// and each mark taken from this list.
std::vector<std::string> designEvents() {
    std::vector<std::string> names;
    for (const Json& event : phone().recorded("design")) names.push_back(event["name"].asString());
    return names;
}
// Both conditions are needed. The MessageBox part keeps a close button of some other open window
// from counting, and the ending keeps the box's other widgets from counting. The widget list is
// read at the moment of the call, so the box has to be on show already.
bool boxCanBeClosed() {
    return std::ranges::any_of(visibleWidgets(), [](const WidgetInfo& widget) {
        return widget.path.find("MessageBox/") != std::string::npos && widget.path.ends_with("/close");
    });
}
// Looked up through Connector at each call instead of being kept, since many tests build one
// session after another and a reference taken in one row must not be carried into the next.
TrainMsg& coach() {
    return *Connector::ins->trainMsg;
}

// gtest builds a new fixture object for each test, so each MenuValues test gets a session of its
// own. Tests that need one session per row, or sessions with their own options, use plain TEST and
// create them in their bodies.
class MenuValues : public testing::Test {
protected:
    // The second of waiting lets the work that follows the login run before the test's first step.
    // A test that has to act earlier, for instance to change the reply to a request sent at login,
    // calls harness::given itself and does not use this helper.
    void start(const Json& account) {
        harness::given(session, account);
        session.wait(1);
    }
    bool shows(std::string_view target) const { return session.find(target).has_value(); }
    // A missing target and an empty label both give "", so comparing with "" does not prove that
    // the widget is there. Use shows() as well where that matters.
    std::string textOf(std::string_view target) const {
        const auto found = session.find(target);
        return found ? found->text : "";
    }
    std::vector<Json> analytics(std::string_view name) { return analyticsOf(session, name); }
    /// Takes away whatever a prize or a warning has put over the window with this key.
    void clearAbove(std::string_view key) {
        // Windows share one parent, and a higher sibling index lies above a lower one. Only active
        // siblings above the keyed window are destroyed; that window and what lies below it stay.
        // The window must be open, because the looked-up node is used without a check. The step at
        // the end moves the tree on a frame before the caller looks anything up.
        const Ref<Node> window = ObjectPooling::ins->lastOpened(key);
        for (const auto& other : window->parent()->children()) {
            if (other->isActive() && other->siblingIndex() > window->siblingIndex()) other->destroy();
        }
        session.step();
    }

    harness::Session session;
};

// Each locked section shows the tip instead and leaves the home view; each gate by its own rule.
TEST(MenuValueRows, EachSectionOpensByItsOwnGateAndElseShowsTheTip) {
    using enum OnBoardingType;
    // Wins and the running topic are paired because they decide differently. Friendly opens at 2
    // wins with no topic, yet stays shut at 6 wins while LevelUp or Bag runs. My players is the
    // other way round: shut at 4 wins, but open at the same 4 wins during LevelUp, as that lesson
    // leads there.
    const struct {
        const char* name;
        std::function<void()> open;
        int wins;
        OnBoardingType topic;
        bool opens;
    } rows[] = {
        {"buy players before the end", [] { home().GoTo_buyPlayer(); }, 4, none, false},
        {"buy players after it", [] { home().GoTo_buyPlayer(); }, 6, none, true},
        {"friendly in the level-up topic", [] { home().GoToFriendly(); }, 6, LevelUp, false},
        {"friendly in the bag topic", [] { home().GoToFriendly(); }, 6, Bag, false},
        {"friendly during the onboarding", [] { home().GoToFriendly(); }, 2, none, true},
        {"my players in the level-up topic", [] { home().GoTo_MyPlayer(); }, 4, LevelUp, true},
        {"my players before the end", [] { home().GoTo_MyPlayer(); }, 4, none, false},
        {"line-up before the end", [] { home().GoArrange(); }, 4, none, false},
        {"line-up after it", [] { home().GoArrange(); }, 6, none, true},
    };
    for (const auto& row : rows) {
        // A new session for each row, so that a tip or an open section left by one row cannot
        // answer for the next.
        harness::Session fresh;
        harness::given(fresh, Json::object({{"wins", row.wins}}));
        fresh.wait(1);
        // The result is read from root_Home, so each row has to begin with the home view on show,
        // whatever the login's own lessons have opened.
        home().GoMain();
        fresh.wait(0.5f);
        // Set after the waits and right before the call, so that it replaces the topic that the
        // login itself may have started for these wins.
        coach().ActiveTraingType = row.topic;
        row.open();
        fresh.step();
        // The two checks are opposites: a row passes only if the home view gave way and no tip
        // came, or if the home view stayed and the tip came. A section that opens and still shows
        // the tip fails.
        EXPECT_EQ(!home().root_Home->isActive(), row.opens) << row.name;
        EXPECT_EQ(fresh.find("TipAutoHide").has_value(), !row.opens) << row.name;
        coach().ActiveTraingType = none;
    }
}

TEST_F(MenuValues, TheWheelOpensOnATapAlsoBeforeItsTurnIsDue) {
    start(Json::object({{"wins", 6}}));
    // timeSpainlast is the server time at which the next turn is due, so an hour ahead means not
    // yet. GoSpin's flag makes the difference: with false the due time is respected and nothing
    // opens, with true the same account gets the wheel at once.
    user().timeSpainlast = serverNow() + 3600;
    home().GoSpin(false);
    session.wait(1);
    EXPECT_FALSE(home().spin->node().isActiveInTree()) << "not due, not asked";
    home().GoSpin(true);
    session.wait(1);
    EXPECT_TRUE(home().spin->node().isActiveInTree());
}

TEST_F(MenuValues, TheStoreTakesAwayTheFreeGemBadge) {
    start(Json::object({{"wins", 6}}));
    // The badge is placed by hand, so the test does not depend on whether free gems are due at
    // this moment. The assertion after it proves that there is something for GoStore to take away.
    AlarmHndlr::ins->SetAlarm(*home().down_Menu->node().find("Store/AlarmPos"), AlarmType::FreeGem, "1");
    session.step();
    ASSERT_THAT(session.textsOf("Store/AlarmPos"), ElementsAre("1"));
    home().GoStore();
    session.step();
    // Counts the nodes under the badge's place instead of its texts, so an emptied badge left
    // behind would fail too.
    EXPECT_TRUE(home().down_Menu->node().find("Store/AlarmPos")->children().empty());
}

// Keys, energy, XP, level and title each show their own value; the layouts show the groups that they name.
TEST_F(MenuValues, TheTopBarShowsEachValueAndEachLayoutItsGroups) {
    using enum TopMenuType;
    start(Json::object({{"wins", 6}, {"coin", 1000}, {"gem", 40}, {"level", 4}}));
    // setTopKey does two things that are checked apart: it stores the number in the user's record,
    // seen at once, and it writes the label, seen after the H2h layout has been put on.
    topBar().setTopKey(7);
    EXPECT_EQ(user().h2hKey, 7);
    // Negative energy is set before the H2h layout is put on, so the layout is also built with a
    // value below zero in the record.
    user().energy = -3;
    topBar().setTopEnerty();
    topBar().Init(H2h);
    session.step();
    EXPECT_EQ(textOf("Key"), "7");
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Home);
    EXPECT_TRUE(shows("KeyRoot"));
    EXPECT_FALSE(shows("StoryRoot"));
    topBar().Init(Story);
    session.step();
    EXPECT_FALSE(shows("KeyRoot"));
    EXPECT_TRUE(shows("StoryRoot"));
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Home);

    // The label holds the energy but not less than zero: 12 reads "12", while -3 reads "0". It is
    // read from its node and not through session.find, so it does not matter whether the layout on
    // show includes its group.
    user().energy = 12;
    topBar().setTopEnerty();
    EXPECT_EQ(topBar().node().findNearest("Cup")->get<Label>()->text(), "12");
    user().energy = -3;
    topBar().setTopEnerty();
    EXPECT_EQ(topBar().node().findNearest("Cup")->get<Label>()->text(), "0");

    // The limit comes from the level table for level 4, the level given at the start, so the
    // expected text and the bar's share follow the table. The float cast matters: whole-number
    // division of 30 by a larger limit would expect 0.
    const int max = LocalDataCtrl::ins->MaxLevelXP(4);
    topBar().Init(Main);
    topBar().SetXp(30);
    session.step();
    EXPECT_EQ(user().xp, 30);
    EXPECT_EQ(textOf("Xp"), fmt::format("30/{}", max));
    EXPECT_FLOAT_EQ(topBar().node().findNearest("XpBar")->get<Slider>()->value(), 30.0f / static_cast<float>(max));
    EXPECT_EQ(textOf("Level"), "4");
    EXPECT_EQ(textOf("Title"), LocalDataCtrl::ins->MyTitleXP(4));
    // cupRoot is off in all three layouts. BuyPlayer also drops the coins and the XP and keeps the
    // gems and eCash.
    const struct {
        TopMenuType layout;
        bool gems, coins, xp, cash, energy;
    } rows[] = {{Main, true, true, true, true, false},
                {tour, true, true, true, true, false},
                {BuyPlayer, true, false, false, true, false}};
    for (const auto& row : rows) {
        // Each row starts from Main, so a group that the row's layout should switch off was on
        // just before, and the result does not depend on the row above it.
        topBar().Init(Main);
        topBar().Init(row.layout);
        session.step();
        EXPECT_EQ(shows("GemRoot"), row.gems) << nameOf(row.layout);
        EXPECT_EQ(shows("CoinRoot"), row.coins) << nameOf(row.layout);
        EXPECT_EQ(shows("XpRoot"), row.xp) << nameOf(row.layout);
        EXPECT_EQ(shows("eCashRoot"), row.cash) << nameOf(row.layout);
        EXPECT_EQ(shows("cupRoot"), row.energy) << nameOf(row.layout);
        EXPECT_FALSE(shows("SearchBuyPlayer")) << nameOf(row.layout);
    }
}

// Below 10 the XP comes one at a time, else in tenths, each a tenth of a second apart; nothing or less comes at once.
TEST(MenuValueRows, TheXpCountsInStepsOfATenthOfASecond) {
    // With a step each 0.1 s, 0.35 s holds three steps: a gain of 7 has then added 3. A gain of 25
    // goes in tenths of 2.5, so about 6 after three steps and all 25 after ten, well before 1.3 s.
    // A gain of 0 or -5 is already in full effect at 0.25 s.
    const struct {
        int gain;
        float after;
        int shown;
    } rows[] = {{7, 0.35f, 3}, {25, 0.35f, 6}, {25, 1.3f, 25}, {0, 0.25f, 0}, {-5, 0.25f, -5}};
    for (const auto& row : rows) {
        harness::Session fresh;
        harness::given(fresh, Json::object({{"wins", 6}, {"profile", Json::object({{"xp", 10}})}}));
        fresh.wait(1);
        // Set again right before the count, so that it starts from exactly 10 whatever the first
        // second after the login did to the XP.
        user().xp = 10;
        topBar().addTimingXp(row.gain);
        fresh.wait(row.after);
        // The tolerance covers one step more or less at the moment of reading. In the middle of
        // the 25 a step is worth more than 1, hence 2 there; elsewhere a step is 1, or the count
        // has already ended.
        EXPECT_NEAR(user().xp, 10 + row.shown, row.gain == 25 && row.after < 1 ? 2 : 1) << row.gain << " " << row.after;
        fresh.wait(2);
        // No tolerance at the end: what is lost by rounding the tenths must be made up, so 25 on
        // top of 10 gives exactly 35.
        EXPECT_EQ(user().xp, 10 + row.gain) << row.gain;
    }
}

// Covers both badges fed by the same unread count and the drop-down's closing when the inbox opens
// through its button.
TEST_F(MenuValues, UnreadMessagesShowTheirCountOnBothInboxBadgesAndTheInboxButtonTakesOneAway) {
    Json messages = Json::array();
    // id > 5 is false for all of 1 to 5, so the five messages are all unread and each badge has to
    // say 5.
    for (int id = 1; id <= 5; ++id) messages.push(Json::object({{"id", id}, {"type", "None"}, {"seen", id > 5}}));
    start(Json::object({{"wins", 6}, {"profile", Json::object({{"msg", messages}})}}));
    topBar().CheckAlarm();
    // Opens the drop-down, so that its closing by showMessage can be seen below.
    topBar().ChengeNavigateMenu();
    session.step();
    EXPECT_THAT(session.textsOf("Setting/AlarmPos"), ElementsAre("5"));
    EXPECT_THAT(session.textsOf("Message/AlarmPos"), ElementsAre("5"));
    topBar().showMessage();
    session.wait(0.5f);
    EXPECT_FALSE(topBar().node().findNearest("NavigateMenu")->isActive());
    EXPECT_TRUE(home().messageSystem->node().isActiveInTree());
    // Opening the inbox does not count as reading: the badge still says 5. It goes when CheckAlarm
    // runs after each message has been marked as seen.
    EXPECT_THAT(session.textsOf("Setting/AlarmPos"), ElementsAre("5"));
    for (auto& message : home().messageSystem->Allmsg) message.seen = true;
    topBar().CheckAlarm();
    session.step();
    EXPECT_THAT(session.textsOf("Setting/AlarmPos"), IsEmpty());
}

// The tournaments' badge: 1 for a new status, 1 more with the day's matches past the onboarding, 1 more for a
// national tournament not yet played at its opening level.
TEST(MenuValueRows, TheTournamentsBadgeCountsStatusDayMatchesAndAnUnplayedNationalTournament) {
    // The three parts add up, and a sum of 0 places no badge. For {true, 4, 3, 0, true} the status
    // gives 1 and the unplayed national tournament at level 3 gives 1, but the day's match adds
    // nothing at 4 wins, so "2". For {false, 6, 3, 0, true} the match counts and the status does
    // not, again "2".
    const struct {
        bool status;
        int wins, level, played;
        bool dayMatches;
        const char* badge;
    } rows[] = {
        {true, 6, 2, 0, false, "1"}, {false, 6, 2, 0, false, ""}, {false, 6, 3, 0, false, "1"},
        {true, 6, 3, 0, false, "2"}, {false, 6, 3, 1, false, ""}, {false, 6, 2, 0, true, "1"},
        {true, 6, 2, 0, true, "2"},  {false, 6, 3, 0, true, "2"}, {false, 4, 2, 0, true, ""},
        {true, 4, 3, 0, true, "2"},
    };
    for (const auto& row : rows) {
        harness::Session fresh;
        harness::given(fresh, Json::object({{"wins", row.wins}, {"level", row.level}}));
        fresh.wait(1);
        // These lines replace what the login loaded, so that only the row decides: VNLPlay above 0
        // means that the national tournament has been played, and one default entry is enough to
        // make the day's matches exist.
        user().userMetaData.VNLPlay = row.played;
        auto& days = home().root_Tour->nationalLegue_Day->All_DAY_Match;
        days.clear();
        if (row.dayMatches) days.emplace_back();
        // A badge already placed keeps its text, so one left by the login's own check would hide
        // the count made here. Taking it off first makes the next check write anew.
        AlarmHndlr::ins->OffAlarm(AlarmType::Tournoment);
        home().checkTournomentNeddAlarm(row.status);
        fresh.step();
        const auto texts = fresh.textsOf("Tournoment/AlarmPos");
        // No badge is read as "", which is how a row says that none may be there.
        EXPECT_EQ(texts.empty() ? "" : texts.front(), row.badge)
            << row.status << " wins " << row.wins << " level " << row.level << " played " << row.played << " days "
            << row.dayMatches;
    }
}

TEST_F(MenuValues, TheSimpleBadgesSayOneOrShowTheirMark) {
    start(Json::object({{"wins", 6}, {"level", 3}}));
    home().ShowStorymodeAlarm();
    session.step();
    EXPECT_THAT(session.textsOf("Ostani/AlarmPos"), ElementsAre("1"));
    const auto matchMark = [] { return home().root_Home->findNearest("Match")->find("Alarm")->isActive(); };
    // Only levels 3 and 4 bring the mark. It is switched off before each check, so what is read
    // comes from this level and not from the one before; without that, level 5 could still show
    // the mark set at level 4.
    for (const auto& [level, mark] : {std::pair{2, false}, {3, true}, {4, true}, {5, false}}) {
        home().ShowMatchAlarm(false);
        UlmoraBackEnd::Ins->CurrentUser.level = level;
        home().CheckMatchIco(false);
        EXPECT_EQ(matchMark(), mark) << level;
    }
    // The direct call is independent of the level rule: the user is at level 5 after the loop,
    // where the check left the mark off, and it still comes on.
    home().ShowMatchAlarm(true);
    EXPECT_TRUE(matchMark());
}

// Below four wins no check places a badge; from four the free coins count the wheel and an unseen advert.
TEST(MenuValueRows, TheFreeBadgesWaitForTheOnboardingAndCountWhatIsDue) {
    // With 4 wins the badge is the sum of two ones: not seen and wheel ready gives "2", either of
    // them alone gives "1", and neither gives no badge. With 3 wins the same state that gave "2"
    // gives nothing.
    const struct {
        int wins;
        bool seen, wheelReady;
        const char* coins;
    } rows[] = {{3, false, true, ""},
                {4, false, true, "2"},
                {4, true, true, "1"},
                {4, false, false, "1"},
                {4, true, false, ""}};
    for (const auto& row : rows) {
        harness::Session fresh;
        harness::given(fresh, Json::object({{"wins", row.wins}}));
        fresh.wait(1);
        // All inputs of the count are set by hand. The flag is the one that the free-coin window
        // sets when it opens, and a LastAdsWatched in the past means that the advert is not
        // waiting for its time.
        store().setInt("FreeCoinAdsAlarm", row.seen ? 1 : 0);
        store().setInt("LastAdsWatched", serverNow() - 5);
        user().timeSpainlast = row.wheelReady ? serverNow() - 5 : serverNow() + 3600;
        // Removes a squad badge that the login's check may have placed, so that the check on
        // MyPlayer below sees only what AlarmsUpdate does.
        AlarmHndlr::ins->OffAlarm(AlarmType::PlayerFullCard);
        home().AlarmsUpdate();
        fresh.step();
        const auto texts = fresh.textsOf("Free_Coin/AlarmPos");
        EXPECT_EQ(texts.empty() ? "" : texts.front(), row.coins)
            << row.wins << " " << row.seen << " " << row.wheelReady;
        // The other two badges are checked only for the row below four wins, where they must be
        // absent. From four wins on they depend on things that the rows do not set.
        if (row.wins <= 3) {
            EXPECT_THAT(fresh.textsOf("Store/AlarmPos"), IsEmpty());
            EXPECT_THAT(fresh.textsOf("MyPlayer/AlarmPos"), IsEmpty());
        }
    }
}

// The level-up request's body, the window's text, its events and the badges of levels 3 and 4.
TEST(MenuValueRows, ALevelUpAsksTheServerShowsTheNewLevelAndSendsItsEvents) {
    // Both steps are run because each new level brings a badge of its own: reaching 3 marks the
    // tournaments, reaching 4 marks Ostani.
    for (const int from : {2, 3}) {
        int max = 0;
        {
            // The level table is read through LocalDataCtrl while a session is running, and the
            // limit has to be known before the real account is given. The inner block ends this
            // session before the next one begins.
            harness::Session probe;
            harness::given(probe, Json::object({{"wins", 6}}));
            max = LocalDataCtrl::ins->MaxLevelXP(from);
        }
        {
            // One below the level's maximum asks nothing at the login's check.
            harness::Session below;
            // The edge of the rule: with max - 1 the login sends no request and a check by hand
            // also answers false, while the account below, with exactly max, levels up.
            harness::given(below, Json::object({{"wins", 6}, {"level", from}, {"xp", max - 1}}));
            below.wait(2);
            EXPECT_EQ(below.wire().callsOf("Userlevelup"), 0) << from;
            EXPECT_FALSE(home().CheckLevelUp());
        }
        harness::Session fresh;
        harness::given(fresh, Json::object({{"wins", 6}, {"level", from}, {"coin", 77}, {"gem", 9}, {"xp", max}}));
        // Taken before the level-up, because the design event's name carries the login count after
        // the new level, as in UserLevelUp:3:<logins>.
        const int logins = user().userMetaData.LoginCount;
        fresh.until("LevelUp");
        const auto& calls = fresh.wire().calls;
        // Searches the recorded calls by their function member for the first level-up request. The
        // assertion after it guards the uses of asked below.
        const auto asked = std::ranges::find(calls, "Userlevelup", &harness::Wire::Call::function);
        ASSERT_NE(asked, calls.end());
        EXPECT_TRUE(asked->body["new"].asBool());
        EXPECT_EQ(asked->body["version"].asInt(), 2);
        EXPECT_TRUE(asked->body.has("myTestGroup"));
        const int to = from + 1;
        EXPECT_EQ(userLevel(), to);
        EXPECT_THAT(fresh.textsOf("LevelUp"), Contains(fmt::format("سطح {}", to)));
        EXPECT_EQ(fresh.require("Level").text, std::to_string(to));
        EXPECT_THAT(designEvents(), Contains(fmt::format("UserLevelUp:{}:{}", to, logins)));
        // The keys of all matching events go into one list, so the exact comparison after the loop
        // checks the names, their order and also that only one event was sent: a second one would
        // make eight keys.
        std::vector<std::string> keys;
        for (const auto& call : fresh.wire().calls) {
            if (call.function != "SendAnalyticEvent" || call.body["txt"].asString() != "UserLevelup") continue;
            EXPECT_EQ(call.body["category"].asString(), "Evnet");
            EXPECT_EQ(call.body["data"]["level"].asInt(), to);
            EXPECT_EQ(call.body["data"]["Gem"].asInt(), user().gem);
            EXPECT_EQ(call.body["data"]["Coin"].asInt(), user().coin);
            for (const auto& member : call.body["data"].members()) keys.push_back(member.key);
        }
        EXPECT_THAT(keys, ElementsAre("level", "TeamOveral", "Gem", "Coin"));
        // The new level must be in the stored copy of the account as well, not only in memory.
        EXPECT_EQ(Json::tryParse(store().getString("CurrentUser")).value()["level"].asInt(), to);
        fresh.step();
        // The comparison reads as "the badge is absent unless this is its level". At level 3 only
        // the tournaments' badge is there, at level 4 only the one of Ostani.
        EXPECT_EQ(fresh.textsOf("Tournoment/AlarmPos").empty(), to != 3) << to;
        EXPECT_EQ(fresh.textsOf("Ostani/AlarmPos").empty(), to != 4) << to;
    }
}

TEST_F(MenuValues, ALevelUpThatFailsLeavesTheBarAndAsksAgainAtTheNextCheck) {
    start(Json::object({{"wins", 6}, {"level", 2}}));
    const int max = LocalDataCtrl::ins->MaxLevelXP(2);
    // The first kind of failure: the transport succeeds with status 200, but the body is a
    // refusal. The second kind, no network at all, follows further down.
    session.wire().tamper = [](const auto& call, int& status, std::string& content) {
        if (call.function == "Userlevelup") std::tie(status, content) = std::pair(200, std::string("fail"));
    };
    user().xp = max;
    ASSERT_TRUE(home().CheckLevelUp());
    session.wait(1);
    // A failed level-up is silent: no window, no warning and no loading overlay left behind. Level
    // and bar stay at 2, and the XP stays at its limit, which is why the next check asks again.
    EXPECT_FALSE(shows("LevelUp"));
    EXPECT_FALSE(shows("MessageBox"));
    EXPECT_FALSE(shows("loading"));
    EXPECT_EQ(userLevel(), 2);
    EXPECT_EQ(textOf("Level"), "2");
    session.wire().tamper = nullptr;
    session.wire().state = NetState::down;
    // True means that a request was started, not that it succeeded. The wire also counts requests
    // made while the network is down, hence 2 in the end.
    EXPECT_TRUE(home().CheckLevelUp());
    session.wait(2);
    EXPECT_FALSE(shows("MessageBox"));
    EXPECT_EQ(userLevel(), 2);
    EXPECT_EQ(session.wire().callsOf("Userlevelup"), 2);
}

// The window's labels, what it marks and sends at its start, and the coin advert's request and reply.
TEST_F(MenuValues, TheFreeCoinWindowsLabelsAndTheCoinAdvertsRequest) {
    start(Json::object({{"wins", 6}, {"level", 3}, {"coin", 1000}}));
    // Set before the window opens, because the labels are filled from the list at that moment. The
    // entry is chosen by level: level 3 takes the third one, 220.
    config().Configs.set("Ads_Prize", Json::parse("[100, 150, 220, 300]"));
    // The two flags cover both cases of the social marks: 0 is not yet claimed and shows its mark,
    // 1 is claimed and hides it.
    store().setInt("instagram", 0);
    store().setInt("discord", 1);
    session.tap("Free_Coin");
    session.wait(1);
    FreeCoin& window = *ObjectPooling::ins->lastOpened("Free_Coin")->get<FreeCoin>();
    // The amount is a sibling of the rung's button and not its child, so the search goes up to the
    // parent first.
    const auto prize = [&](std::string_view rung) {
        return session.require(rung).node->parent()->find("AdsValue")->get<Label>()->text();
    };
    EXPECT_EQ(prize("Advert1"), "+220");
    EXPECT_EQ(prize("Advert2"), "+3");
    for (const char* social : {"Channel", "Page", "Invite"}) {
        EXPECT_THAT(session.textsOf(social), Contains("+300")) << social;
    }
    EXPECT_THAT(designEvents(), Contains("FreeCoin:Init"));
    // Opening the window is what marks the advert as seen; from then on it no longer adds to the
    // free-coin badge on the main screen.
    EXPECT_EQ(store().getInt("FreeCoinAdsAlarm"), 1);
    EXPECT_TRUE(shows("alarmInstagram"));
    EXPECT_FALSE(shows("alarmDiscord"));

    // A failed coin advert warns and leaves the step.
    session.wire().state = NetState::down;
    // Called directly in place of a video that has been watched to its end. The stored step
    // decides which gift it asks for: at step 0 that is the coin advert, whose step moves on only
    // when the server has answered well.
    window.EdndAds();
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    EXPECT_EQ(store().getInt("LastAdsWatchedStep"), 0);
    // The request is recorded although the network is down, so its body can be checked after the
    // failure. The analytics event is sent too, whatever the outcome.
    const Json asked = session.wire().lastBody("video_ads");
    EXPECT_EQ(asked["id"].asString(), user().id);
    EXPECT_EQ(asked["type"].asString(), "video_bylvl");
    EXPECT_EQ(asked["lastTpoffer"].asInt(), 0);
    ASSERT_FALSE(analytics("Ads").empty());
    EXPECT_EQ(analytics("Ads").back()["data"]["place"].asString(), "freeCoin");
    EXPECT_EQ(analytics("Ads").back()["data"]["level"].asInt(), 3);
    // The warning lies over the window and has to go, or the next prize would be shown on top of
    // it.
    clearAbove("Free_Coin");

    session.wire().state = NetState::ok;
    const int coins = user().coin;
    window.EdndAds();
    session.wait(4);
    // The gift is measured as the difference, because the amount is the server's to decide. The
    // resource event must then report that same number, whatever it is.
    const int gift = user().coin - coins;
    EXPECT_GT(gift, 0);
    EXPECT_EQ(store().getInt("LastAdsWatchedStep"), 1);
    // LastAdsWatched holds the time at which the next advert opens, not the time of the last one,
    // so it lies 300 s ahead. The tolerance of 5 covers the time that passes while the test waits
    // for the reply.
    EXPECT_NEAR(store().getInt("LastAdsWatched") - serverNow(), 300, 5);
    const Json source = phone().recorded("resource").back();
    EXPECT_EQ(source["currency"].asString(), "Coin");
    EXPECT_EQ(source["amount"].asInt(), gift);
    EXPECT_EQ(source["itemType"].asString(), "Ads");
    EXPECT_EQ(source["itemId"].asString(), "Ads");
    clearAbove("Free_Coin");

    // The technique adverts are a free action's; each advances the step at once and starts its own wait.
    for (const auto& [step, wait] : {std::pair{1, 600}, {2, 7200}}) {
        window.EdndAds();
        session.wait(3);
        EXPECT_EQ(analytics("Ads").back()["data"]["place"].asString(), "freeAction") << step;
        EXPECT_EQ(store().getInt("LastAdsWatchedStep"), step + 1);
        EXPECT_NEAR(store().getInt("LastAdsWatched") - serverNow(), wait, 5) << step;
        clearAbove("Free_Coin");
    }
    // A tap on a rung already taken plays nothing.
    const std::size_t videos = phone().recorded("advert").size();
    window.V(1);
    window.V(3);
    session.wait(1);
    EXPECT_EQ(phone().recorded("advert").size(), videos);
}

// Follows one social gift from the tap to the coins: the overlay comes first, the request later,
// then the reward.
TEST_F(MenuValues, AChannelsGiftAsksASecondLaterAndSendsItsEvents) {
    start(Json::object({{"wins", 6}, {"coin", 1000}}));
    session.tap("Free_Coin");
    session.wait(1);
    // The link and the flag are set after the window has opened, which shows that the tap reads
    // them itself.
    settings().set("telegramLink", "https://telegram.example/pertasa");
    store().setInt("telegram", 0);
    session.tap("Channel");
    // Just under the second: the overlay already covers the screen, but nothing has been asked.
    // After the longer wait below, the request, its events and the coins are all there.
    session.wait(0.8f);
    EXPECT_EQ(session.wire().callsOf("video_ads"), 0);
    EXPECT_TRUE(shows("loading"));
    session.wait(3);
    EXPECT_EQ(session.wire().lastBody("video_ads")["type"].asString(), "chanel");
    EXPECT_THAT(designEvents(), testing::IsSupersetOf({"FreeCoin:Ads:Click", "FreeCoin:Ads:Gift"}));
    EXPECT_EQ(analytics("Ads").back()["data"]["place"].asString(), "freeCoin");
    // The 1000 from the start plus the 300 that the window promises for a social channel.
    EXPECT_EQ(user().coin, 1300);
    EXPECT_FALSE(shows("loading"));
}

// The inbox refuses at 4 wins in the same way as the locked sections do, with the tip in place of
// the window. Show is called directly, so the rule is checked in the inbox itself and not in the
// button that leads to it.
TEST(MenuValueRows, TheInboxWaitsForTheOnboarding) {
    harness::Session early;
    harness::given(early, Json::object({{"wins", 4}}));
    early.wait(1);
    home().messageSystem->Show();
    early.step();
    EXPECT_FALSE(home().messageSystem->node().isActiveInTree());
    EXPECT_TRUE(early.find("TipAutoHide"));
}

// One message of each kind is enough to show that the mark follows the row's own seen flag.
TEST_F(MenuValues, TheInboxMarksOnlyUnreadRows) {
    const Json messages = Json::array({Json::object({{"id", 1}, {"type", "None"}, {"seen", false}}),
                                       Json::object({{"id", 2}, {"type", "None"}, {"seen", true}})});
    start(Json::object({{"wins", 6}, {"profile", Json::object({{"msg", messages}})}}));
    MessageSystem& inbox = *home().messageSystem;
    inbox.Show();
    session.wait(0.5f);
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Home);
    std::vector<bool> marks;
    // The rows are reached through the parent of the first one. That parent may hold other
    // children or inactive rows, so both the name and the active flag are checked; the order of
    // the rest is the order on screen.
    for (const auto& row : inbox.node().findNearest("MessageRow")->parent()->children()) {
        if (row->name() == "MessageRow" && row->isActive()) marks.push_back(row->find("alarm")->isActive());
    }
    EXPECT_THAT(marks, ElementsAre(true, false));
    // Neither message carries a prize, as both are of type "None", so the prize picture stays
    // hidden.
    EXPECT_FALSE(shows("PrizeIco"));
}

TEST_F(MenuValues, TheSoundStartsWholeAndTheSupportMailCarriesItsBody) {
    start(Json::object({{"wins", 6}}));
    // Without a stored volume the sound must start at full, so the key is removed before the
    // settings are opened.
    store().erase("sound_volume");
    // The settings take two taps, first Setting and then the entry Back/Settings. Other tests here
    // open them in the same way and wait for the window before they use it.
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    EXPECT_NEAR(audio().volume(), 1, 1e-6);
    session.tap("Support");
    const std::string link = phone().recorded("link").back()["url"].asString();
    EXPECT_TRUE(link.starts_with("mailto:")) << link;
    // The account's id goes along in the mail, so that the sender can be told from it.
    EXPECT_NE(link.find(UlmoraBackEnd::Ins->CurrentUser.UserId), std::string::npos) << link;
    // "مشکل خودتون رو اینجا بنویسید", encoded, after the subject's line break.
    EXPECT_NE(link.find("%0A&body=%D9%85%D8%B4%DA%A9%D9%84"), std::string::npos) << link;
}

// The two faces' texts, prizes and button, and where the button leads.
TEST_F(MenuValues, EachBannerFaceSaysItsOwnTextsAndItsButtonLeadsOnlyFromLevelThree) {
    start(Json::object({{"wins", 6}, {"level", 2}}));
    // Sets the opening level next to the two levels tried: the user is at 2, so the face is
    // locked, and the change to 3 below unlocks it.
    config().Configs.set("VNL_Openlevel", 3);
    // The banner is handed over inside a callback, so it is kept in a Ref that outlives the call.
    // The Ref is empty if the callback did not run, or if the banner has been taken away during
    // the wait, hence the assertion at the first use.
    const auto open = [&](bool national) {
        Ref<PromoteBanner> made;
        ObjectPooling::ins->implant_PromoteBanner([&](PromoteBanner& banner) {
            made = Ref<PromoteBanner>(banner);
            national ? banner.initNation() : banner.iniDayMath();
        });
        session.wait(1);
        return made;
    };
    Ref<PromoteBanner> banner = open(true);
    ASSERT_TRUE(banner);
    auto texts = session.textsOf("PromoteBanner");
    EXPECT_THAT(texts, Contains("تورنومنت ملی"));
    EXPECT_THAT(texts, Contains("با تیم ملی محبوبت افتخار آفرینی کن"));
    EXPECT_THAT(texts, Contains("باز شدن در سطح  3"));
    EXPECT_TRUE(shows("BtnLock"));
    EXPECT_FALSE(shows("timer"));
    // Showing the national face is enough to store the marker; it does not wait for a click.
    EXPECT_EQ(store().getInt("ShowNationalBanner"), 1);
    // The button closes the banner at any level. Only from level 3 does it also go on to the
    // tournaments, as the second click below shows.
    banner->Click();
    session.wait(0.5f);
    EXPECT_FALSE(banner->node().isActiveInTree());
    EXPECT_TRUE(home().root_Home->isActive()) << "below level 3 the button leads nowhere";

    UlmoraBackEnd::Ins->CurrentUser.level = 3;
    banner = open(true);
    EXPECT_THAT(session.textsOf("PromoteBanner"), Contains("بریم واسه قهرمانی"));
    // The first face is hidden before the other is asked for, because a day-match face waits while
    // another one is on show.
    banner->node().setActive(false);
    banner = open(false);
    texts = session.textsOf("PromoteBanner");
    // The blank at the start belongs to the text and has to stay: Contains compares whole strings.
    EXPECT_THAT(texts, Contains(" بازی های ملی روز"));
    EXPECT_THAT(texts, Contains("با تیم ملی محبوبت بازی کن و سکه ها و یاقوت هاتو چند برابر کن"));
    EXPECT_THAT(texts, Contains("بریم واسه بازی"));
    banner->Click();
    session.wait(0.5f);
    EXPECT_FALSE(banner->node().isActiveInTree());
    EXPECT_TRUE(home().root_Tour->node().isActiveInTree()) << "from level 3 the tournaments open";
}

// Each row: the wins, whether the banner was shown before, the days after the session's usual open day, and whether
// the banner comes. Two days later the tournament is closed.
TEST(MenuValueRows, TheNationalBannerComesOnceFromFourteenWinsPastTheOnboarding) {
    // The limit lies between 16 and 17 wins. The other rows change one thing at a time from the
    // row that is due: the marker already stored, or a day on which the tournament is closed.
    const struct {
        int wins;
        bool shownBefore;
        int daysLater;
        bool due;
    } rows[] = {{16, false, 0, false}, {17, false, 0, true}, {17, true, 0, false}, {17, false, 2, false}};
    for (const auto& row : rows) {
        harness::Session::Options options;
        // The start time is part of the options and must be moved before the session is built;
        // 86400 is the number of seconds in a day.
        options.at += row.daysLater * 86400;
        harness::Session session(options);
        harness::given(session, Json::object({{"wins", row.wins}}));
        session.wait(1);
        store().setInt("ShowNationalBanner", row.shownBefore ? 1 : 0);
        // The key must be missing, not 0, because the last check of the row asks whether the key
        // exists at all.
        if (!row.shownBefore) store().erase("ShowNationalBanner");
        const NationalTorCtrl& national = *home().root_Tour->VNLCtrl;
        // States what the rows rely on, so that a change in the calendar fails here with a clear
        // reason and not later as a wrong answer.
        ASSERT_FALSE(national.isStartTour());
        ASSERT_EQ(national.isOpenDay(), row.daysLater == 0) << row.daysLater;
        // Starts as true so that the rows without a banner pass only if Check has really run and
        // answered false.
        bool answered = true;
        ObjectPooling::ins->implant_PromoteBanner([&](PromoteBanner& banner) { answered = banner.Check(false); });
        session.wait(1);
        EXPECT_EQ(answered, row.due) << row.wins << " " << row.shownBefore << " " << row.daysLater;
        // The marker exists afterwards if it was there before or if the banner came now. A refused
        // banner must not store it, or it would use up its single showing.
        EXPECT_EQ(store().has("ShowNationalBanner"), row.shownBefore || row.due) << row.wins << " " << row.daysLater;
    }
}

// A loss offer opens at the second loss only, from the first pack on show, in the order of the packs.
TEST_F(MenuValues, TheSecondLossOpensTheFirstPackShowingAndOnlyIt) {
    start(Json::object({{"wins", 6}}));
    // Listed by hand in the order starter, gold, mega, champion, king. All are switched off first,
    // so that the two packs switched on below are the only ones on show.
    const auto icons = {home().starterPack_Ico, home().goldPack_Ico, home().megaPack_Ico, home().championPack_Ico,
                        home().kingPack_Ico};
    home().SetOffAllPacksIco();
    for (const auto& icon : icons) EXPECT_FALSE(icon->node().isActive());
    home().goldPack_Ico->node().setActive(true);
    home().kingPack_Ico->node().setActive(true);
    // Each call stands for one more loss, and the count carries on through the loop: the first
    // opens nothing, the second opens the offer, the third nothing again.
    for (const auto& [loss, opens] : {std::pair{1, false}, {2, true}, {3, false}}) {
        home().PopupOffer();
        session.wait(1);
        const bool opened = session.find("Offer_Popup").has_value();
        EXPECT_EQ(opened, opens) << loss;
        // The offer is removed before the next loss; otherwise the third round would find the old
        // one and take it for a new one.
        if (opened) ObjectPooling::ins->lastOpened("Offer_Popup")->destroy();
        session.step();
    }
    // Two products share an icon: both StarterBag and Bag2 lead to the starter pack's. The
    // addresses are compared, so it has to be the same icon and not one that looks alike.
    const struct {
        ShopSKU sku;
        Ref<StarterPackIco> icon;
    } rows[] = {{ShopSKU::MegaBag, home().megaPack_Ico},         {ShopSKU::GoldBag, home().goldPack_Ico},
                {ShopSKU::ChampionBag, home().championPack_Ico}, {ShopSKU::KingBag, home().kingPack_Ico},
                {ShopSKU::StarterBag, home().starterPack_Ico},   {ShopSKU::Bag2, home().starterPack_Ico}};
    for (const auto& row : rows)
        EXPECT_EQ(home().GetStarterPackBySKU(row.sku).get(), row.icon.get()) << nameOf(row.sku);
}

// The network is down on purpose: what counts here is the request as it was sent and the warning,
// which the player can close.
TEST_F(MenuValues, ASeasonPlayerIsAskedForFreeAndAFailureWarnsWithAClose) {
    start(Json::object(
        {{"wins", 6},
         {"secrets", Json::object({{"owed", Json::object({{"seasonPlayer",
                                                           Json::array({Json::object({{"newPlayers", 1}})})}})}})}}));
    const PlayerPtr prize = cardTable().FindPlayer("FRA4");
    session.wire().state = NetState::down;
    home().AddSeasionBuyPlayer(*prize);
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    EXPECT_TRUE(boxCanBeClosed());
    const Json asked = session.wire().lastBody("AddPlayer");
    // The cost is 0 because the player is a gift, and the list holds just the one asked for.
    EXPECT_EQ(asked["cost"].asInt(), 0);
    ASSERT_EQ(asked["listplayer"].size(), 1u);
    EXPECT_EQ(asked["listplayer"][0]["id"].asString(), "FRA4");
}

TEST_F(MenuValues, AnAdvertsGiftCountsItsCardsAndUsesAsResources) {
    start(Json::object({{"wins", 6}}));
    // The server pays only gifts that it owes; the answer of one that it does is all that counts here.
    session.wire().tamper = [](const auto& call, int& status, std::string& content) {
        if (call.function == "stepAchievementGift") std::tie(status, content) = std::pair(200, std::string("{}"));
    };
    // The first number is the uses and the second the cards: the events below must add up to 3
    // "Tec" and 2 "Card".
    home().Applay_DirectCardAction_Gift(3, 2);
    session.wait(2);
    // Amounts are added up by currency, because one gift may be reported in several events. The
    // filter leaves out resources that come from anything but an advert.
    std::map<std::string, int> amounts;
    for (const Json& event : phone().recorded("resource")) {
        if (event["itemType"].asString() == "Ads" && event["itemId"].asString() == "Ads") {
            amounts[event["currency"].asString()] += event["amount"].asInt();
        }
    }
    EXPECT_EQ(amounts["Card"], 2);
    EXPECT_EQ(amounts["Tec"], 3);
    const Json asked = session.wire().lastBody("stepAchievementGift");
    // The request may spread the cards over several entries, so the counts are added and the
    // entries are not.
    int cards = 0;
    for (const Json& grant : asked["card"]) cards += grant["count"].asInt();
    EXPECT_EQ(cards, 2);
}

/// The onboarding steps sent since the mark.
std::vector<std::string> onboardingSince(std::size_t mark) {
    // The mark is a size of designEvents() taken earlier, so reading begins with the first event
    // after it; 0 reads the whole session. Other design events in between are skipped, and
    // substr(10) cuts off "OnboardV3:", which has ten characters.
    std::vector<std::string> steps;
    const std::vector<std::string> events = designEvents();
    for (std::size_t i = mark; i < events.size(); ++i) {
        if (events[i].starts_with("OnboardV3:")) steps.push_back(events[i].substr(10));
    }
    return steps;
}

// Each lesson's messages in order, with their titles, the steps sent when they show and close, and what follows.
TEST(MenuValueRows, EachLessonShowsItsMessagesAndSendsItsSteps) {
    using enum OnBoardingType;
    using Message = std::pair<std::string, std::string>;
    // A row is played from top to bottom: run starts the lesson, each message is read and tapped
    // away, then steps must equal all that was sent, and topic is what is still running. An empty
    // steps list demands that nothing was sent. shownAfter names a widget, or "hand" for the
    // coach's pointer, or is empty where nothing is checked.
    const struct {
        const char* name;
        int wins;
        std::function<void()> run;
        std::vector<Message> messages;
        std::vector<std::string> steps;
        OnBoardingType topic;
        const char* shownAfter;
    } rows[] = {
        {"welcome",
         0,
         [] { coach().HelloAndWelcome(); },
         {{"خوش امدی", "دستیار شما در پرتاسا"},
          {"شروع ماجراجویی", "قراره با هم بهترین تیم رو بسازیم \n آماده ای برای تمرین"}},
         {"2-HiMsg_Show", "3-HiMsg_Close"},
         none,
         "Mask-MatchBtn"},
        {"pass",
         1,
         [] { coach().PassTutorial(); },
         {{"آموزش پاس", "حرکت بعدی پاس\nآماده ای چندتا پاس عالی بدیم"}},
         {"11-PassTutorialMsg_Show", "12-PassTutorialMsg_Close"},
         none,
         "Mask-MatchBtn"},
        {"spike",
         2,
         [] { coach().SpackTutorial(); },
         {{"آموزش اسپک", "رسیدیم به هیجانی ترین بخش والیبال \n بریم چند تا اسپک قوی بزنیم"},
          {"حمله و اسپک", "بریم بهت بگم چجوری \n با یک حمله درست و اسپک دقیق امتیاز بگیری"}},
         {"21-SpackTutorialMsg_Show", "22-SpackTutorialMsg_Close"},
         none,
         "Mask-MatchBtn"},
        {"block",
         3,
         [] { coach().BlockTutorial(); },
         {{"دفاع", "آفرین. خیلی پیشرفت کردی \n بریم برای آخرین حرکت والیبال"}},
         {"31-BlockTutorialMsg_Show", "32-BlockTutorialMsg_Close"},
         none,
         "Mask-MatchBtn"},
        {"naming",
         4,
         [] { coach().SelectTeam_Part1(); },
         {{"انتخاب اسم", "حالا وقتشه برای تیم یه اسم شگفت انگیز انتخاب کنی"}},
         {"39-GoodTeamMsg_Show", "40-GoodTeamMsg_Close", "41-EnterName_Show"},
         none,
         "SetTeamName"},
        {"after the naming",
         4,
         [] { coach().SetNamePart2(); },
         {{"نام تیم", "آفرین اسم جالبی بود \n آماده ای بریم برای یک مسابقه چالشی؟"}},
         {},
         none,
         "Mask-MatchBtn"},
        {"scouts",
         4,
         [] { coach().SelectTeam_Part2(); },
         {{"کمک مربی", " استعداد یاب ها در هر پست 2 بازیکن پیشنهاد دادن \nبهترین ها رو برای تیمت انتخاب کن"}},
         {"19-SelPlayerMsg_Show", "20-SelPlayerMsg_Close", "21-StartFirstTeamSelect"},
         none,
         "FirstSelectPlayer"},
        {"first bag",
         5,
         [] { coach().BagPart1(0); },
         {{"جایزه ساعتی", "با این برد جایزه ساعتی دریافت کردی بریم بازش کنیم"}},
         {"46-Bag1Msg_Show", "50-Bag1Msg_Close"},
         Bag,
         "hand"},
        {"wheel",
         6,
         [] { coach().Handle_Spine_Tr(); },
         {{"کمک مربی", " هر 24 ساعت گردونه رایگان هدیه بگیر "}},
         {},
         none,
         ""},
        {"provinces",
         6,
         [] { coach().Handle_ostani_Tr(); },
         {{"کمک مربی", " در این بخش به استان های مختلف ایران سفر میکنی \nو با تیم های برتر اون استان رقابت میکنی"},
          {"کمک مربی", " هر مرحله چالش مخصوص خودش و داره\nآماده ای که همه تیم های ایران و شکست بدی؟"}},
         {},
         none,
         ""},
        {"free gems",
         6,
         [] { coach().Handle_freeGem_Tr(); },
         {{"کمک مربی", " میتونی هر 3 ساعت به اینجا سر بزنی و جم رایگان دریافت کنی "}},
         {},
         none,
         ""},
    };
    for (const auto& row : rows) {
        harness::Session session;
        // No bag opened yet is what the first-bag row needs: with one already opened, BagPart1
        // skips its message and goes on to the level-up lesson.
        harness::given(session,
                       Json::object({{"wins", row.wins},
                                     {"profile", Json::object({{"MetaData", Json::object({{"OpenBagCount", 0}})}})}}));
        session.wait(1);
        // Taken after the login, which may send steps of its own for these wins; only those of the
        // lesson started here are compared.
        const std::size_t mark = designEvents().size();
        row.run();
        for (std::size_t index = 0; index < row.messages.size(); ++index) {
            session.wait(0.6f);
            const auto texts = session.textsOf("trainMsg/Msg");
            // The title has to match as a whole, while the body is looked for inside the text.
            EXPECT_THAT(texts, Contains(row.messages[index].first)) << row.name << " " << index;
            EXPECT_THAT(texts, Contains(testing::HasSubstr(row.messages[index].second))) << row.name << " " << index;
            // Checked only for a lesson that is still running at the end, since topic holds the
            // state after the last message. Lessons such as the wheel's have a topic while they
            // show and are back at none by then, so a row with none says nothing about the first
            // message.
            if (index == 0 && row.topic != none) {
                EXPECT_EQ(coach().ActiveTraingType, row.topic) << row.name;
            }
            session.tap("trainMsg/Msg");
        }
        session.wait(1.5f);
        EXPECT_EQ(onboardingSince(mark), row.steps) << row.name;
        EXPECT_EQ(coach().ActiveTraingType, row.topic) << row.name;
        // The pointer is a member of the coach and not a name to search for, so it is asked
        // directly.
        if (std::string_view(row.shownAfter) == "hand") {
            EXPECT_TRUE(coach().Hand->isActiveInTree()) << row.name;
        } else if (*row.shownAfter) {
            EXPECT_TRUE(session.find(row.shownAfter)) << row.name << " " << row.shownAfter;
        }
    }
}

TEST(MenuValueRows, ALessonEndsStoredAsDone) {
    using enum OnBoardingType;
    // These three lessons have a topic while their messages show and go back to none when they
    // end; storing the flag is part of that end.
    for (const auto& [topic, run] : std::initializer_list<std::pair<OnBoardingType, std::function<void()>>>{
             {Spine, [] { coach().Handle_Spine_Tr(); }},
             {ostani, [] { coach().Handle_ostani_Tr(); }},
             {freeGem, [] { coach().Handle_freeGem_Tr(); }}}) {
        harness::Session session;
        harness::given(session, Json::object({{"wins", 6}}));
        session.wait(1);
        // The key is built from the topic's name, TRKEY_Spine for Spine. It is erased first, so
        // that the 1 read at the end was written by this run.
        const std::string key = "TRKEY_" + nameOf(topic);
        store().erase(key);
        run();
        EXPECT_EQ(coach().ActiveTraingType, topic) << key;
        // The provinces' lesson has two messages and the other two have one, so the loop runs at
        // most twice and stops as soon as no message is left to tap.
        for (int message = 0; message < 2 && session.find("trainMsg/Msg"); ++message) {
            session.wait(0.6f);
            session.tap("trainMsg/Msg");
        }
        EXPECT_EQ(store().getInt(key), 1) << key;
        EXPECT_EQ(coach().ActiveTraingType, none) << key;
    }
}

// Without the store's switch nothing is stored and every lesson counts as not done.
TEST_F(MenuValues, TheLessonsFlagsNeedTheStoresSwitch) {
    using enum OnBoardingType;
    start(Json::object({{"wins", 6}}));
    // Marking a lesson as not done removes its key and does not store a 0, as the check for the
    // missing key shows.
    TrainMsg::SetNoComplte(Spine);
    EXPECT_FALSE(store().has("TRKEY_Spine"));
    TrainMsg::SetComplate(Spine);
    EXPECT_EQ(store().getInt("TRKEY_Spine"), 1);
    EXPECT_TRUE(TrainMsg::CheckIsTrainComplete(Spine));
    store().erase("TRKEY_ostani");
    // With the switch off both sides change: the check answers "not done" although a 1 is still
    // stored for the wheel, and neither marking touches the store. So the 1 survives SetNoComplte,
    // and the provinces' key does not appear.
    UlmoraBackEnd::Ins->IsSavePrefs = false;
    EXPECT_FALSE(TrainMsg::CheckIsTrainComplete(Spine));
    TrainMsg::SetNoComplte(Spine);
    TrainMsg::SetComplate(ostani);
    UlmoraBackEnd::Ins->IsSavePrefs = true;
    EXPECT_EQ(store().getInt("TRKEY_Spine"), 1);
    EXPECT_FALSE(store().has("TRKEY_ostani"));
}

TEST_F(MenuValues, AGuestsResetClearsEveryLessonButTheDuels) {
    using enum OnBoardingType;
    start(Json::object({{"wins", 6}}));
    // All eight are marked as done first, so that each of the seven false answers below is the
    // work of Rest. The duels' lesson, h2h, has to keep its flag.
    for (const OnBoardingType topic : {freeGem, LevelUp, Bag, Subution, Spine, h2h, Technic, ostani}) {
        TrainMsg::SetComplate(topic);
    }
    TrainMsg::Rest();
    for (const OnBoardingType topic : {freeGem, LevelUp, Bag, Subution, Spine, Technic, ostani}) {
        EXPECT_FALSE(TrainMsg::CheckIsTrainComplete(topic)) << nameOf(topic);
    }
    EXPECT_TRUE(TrainMsg::CheckIsTrainComplete(h2h));
}

TEST_F(MenuValues, AHintClickActsOnlyInTheLineUpAndLevelUpLessons) {
    using enum OnBoardingType;
    start(Json::object({{"wins", 6}}));
    // Opens the way for the lesson: its flag is removed, the players' tab is opened, and then the
    // second part is started directly. Its message must be tapped away before the hint on the
    // technique area is there to be clicked.
    TrainMsg::SetNoComplte(LevelUp);
    session.tap("Down_Menu/MyPlayer");
    session.wait(1);
    coach().Levelup_Part2();
    session.wait(0.6f);
    session.tap("trainMsg/Msg");
    session.wait(0.5f);
    ASSERT_TRUE(session.find("TechniqueHint"));
    // The acting case has to come last, since that click takes the hint away. Under none and Bag
    // the hint stays and no step is sent; under LevelUp it goes and steps are sent.
    for (const auto& [topic, acts] : {std::pair{none, false}, {Bag, false}, {LevelUp, true}}) {
        coach().ActiveTraingType = topic;
        const std::size_t mark = designEvents().size();
        coach().ClickSign();
        session.wait(0.6f);
        EXPECT_EQ(session.find("TechniqueHint").has_value(), !acts) << nameOf(topic);
        EXPECT_EQ(!onboardingSince(mark).empty(), acts) << nameOf(topic);
    }
    // Reads from the start of the session, because the steps of the second part were sent before
    // any mark in the loop.
    EXPECT_THAT(onboardingSince(0), testing::IsSupersetOf({"55-TecAreaMsg_Show", "56-TecAreaMsg_Close",
                                                           "57-TecArea_Click", "58-UpdatePlayerMsg_Show"}));
    EXPECT_THAT(session.textsOf("trainMsg/Msg"), Contains("حالا این بازیکن و انتخاب کن \n ارتقا بده تا قوی تر بشه"));
    const std::size_t mark = designEvents().size();
    session.tap("trainMsg/Msg");
    session.wait(0.5f);
    // Exactly one step: closing the last message sends it and nothing more, and it also stores the
    // lesson as done.
    EXPECT_EQ(onboardingSince(mark), std::vector<std::string>{"59-UpdatePlayerMsg_Close"});
    EXPECT_TRUE(TrainMsg::CheckIsTrainComplete(LevelUp));
}

// With no bag opened the bag lesson starts; otherwise the level-up lesson's hand, once no card was levelled.
TEST(MenuValueRows, TheFifthWinLeadsToTheBagOrElseToTheLevelUp) {
    harness::Session session;
    // The three values pick the branch: a bag has been opened, so the bag lesson is skipped; no
    // card has been levelled and the level-up lesson is not done, so its hand comes instead,
    // without any message.
    harness::given(
        session,
        Json::object({{"wins", 5},
                      {"store", Json::object({{"TRKEY_LevelUp", 0}})},
                      {"profile",
                       Json::object({{"MetaData", Json::object({{"OpenBagCount", 1}, {"LevelUpPlayerCount", 0}})}})}}));
    session.wait(1);
    coach().BagPart1(0);
    session.wait(0.5f);
    EXPECT_FALSE(session.find("trainMsg/Msg"));
    EXPECT_EQ(coach().ActiveTraingType, OnBoardingType::LevelUp);
    EXPECT_TRUE(session.find("Mask-MyPlayerBtn"));
    // Half a turn can be given as 180 or as -180, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(coach().Hand->localEulerAngles().z), 180, 0.1f) << "turned half round to the tab";
    EXPECT_THAT(designEvents(), Contains("Onboarding:StartLevelUp"));
}

TEST(MenuValueRows, TheCoachBoxShowsItsBarsByStepAndItsButtonClosesByStep) {
    using Step = GamePlayOnboarding_Step;
    harness::Session session;
    harness::given(session, Json::object({{"wins", 10}}));
    session.wait(1);
    // The coach box belongs to the match screen, so a match has to be staged before it can be
    // reached.
    harness::stageMatch(session, {.wins = -1});
    TrainMsg_GamePlay& box = *matchScreen().TrainMsg_GamePlay_;
    // Closes what the start of the match may have put in the box, so that the steps below begin
    // with it closed.
    box.Clik();
    session.step();
    const auto shown = [&](std::string_view id) { return box.node().findNearest(id)->isActive(); };
    // The order also proves that the bars are switched off again: the power bar of the first row
    // must be gone in the second, and both in the third.
    for (const auto& [step, powerbar, bar2x] :
         {std::tuple{Step::BLK, true, false}, {Step::SpeedBarIncrease, false, true}, {Step::SRV, false, false}}) {
        box.Show("x", step);
        EXPECT_EQ(shown("powerbar"), powerbar) << nameOf(step);
        EXPECT_EQ(shown("bar2x"), bar2x) << nameOf(step);
        box.Clik();
        session.step();
    }
    // The box's button: a reception note closes by the action; a time-out message hides its button.
    box.Show("x", Step::autoRSV);
    // ClickMsg is the box's own button and acts by step, while Clik closes the box and lets the
    // time run. After a reception note the button leaves the time running; after a time-out
    // message it stays stopped.
    box.ClickMsg();
    EXPECT_EQ(world().timeScale, 1);
    session.step();
    // The time-out button is switched on first, so that finding it hidden afterwards is the effect
    // of the message.
    matchScreen().Change_TimeOutBtn_Satus(true);
    box.Show("x", Step::TimeOut);
    box.ClickMsg();
    session.step();
    EXPECT_FALSE(matchScreen().TimeOutBtn->isActiveInTree());
    EXPECT_EQ(world().timeScale, 0);
    box.Clik();
    // A once-only message already shown runs its callback at once.
    int called = 0;
    // The two calls use the same text and step. The first shows the box, and its callback has run
    // once the box is closed; the second finds the message already shown and runs the callback
    // within the call, so the count is 2 without a click and the time is not stopped.
    box.ShowOneTime("once", Step::coath, [&] { ++called; });
    box.Clik();
    session.step();
    EXPECT_EQ(called, 1);
    box.ShowOneTime("once", Step::coath, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(world().timeScale, 1);
}

// The tip of a locked section names what the running lesson waits for.
TEST(MenuValueRows, TheTipOfALockedSectionNamesTheLessonsNextStep) {
    using enum OnBoardingType;
    // With 6 wins the store would open, so it is the running topic alone that locks it here. Each
    // topic has its own tip, and the home view stays on show.
    for (const auto& [topic, tip] : {std::pair{Bag, "بسته و باز کن"}, {LevelUp, "به بخش بازیکنان من برو"}}) {
        harness::Session session;
        harness::given(session, Json::object({{"wins", 6}}));
        session.wait(1);
        coach().ActiveTraingType = topic;
        home().GoStore();
        session.step();
        EXPECT_THAT(session.textsOf("TipAutoHide"), Contains(tip)) << nameOf(topic);
        EXPECT_TRUE(home().root_Home->isActive()) << nameOf(topic);
        coach().ActiveTraingType = none;
    }
}

TEST_F(MenuValues, TheHomeViewClosesTheSettingsAndTheInboxAndFreesTheCornerButton) {
    start(Json::object({{"wins", 6}}));
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    // Makes sure that the settings really are open. Closed settings are kept and only made
    // inactive, so lastOpened still gives their node afterwards, and the checks ask isActive and
    // not whether the node exists.
    ASSERT_TRUE(ObjectPooling::ins->lastOpened("option")->isActive());
    home().messageSystem->Show();
    session.wait(0.5f);
    home().GoMain();
    session.wait(0.5f);
    EXPECT_FALSE(ObjectPooling::ins->lastOpened("option")->isActive());
    EXPECT_FALSE(home().messageSystem->node().isActiveInTree());
    // Both the settings and the inbox turn the corner button to Home; back on the home view it has
    // to be Inf again.
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Inf);
    EXPECT_TRUE(home().root_Home->isActive());
    EXPECT_TRUE(home().down_Menu->node().isActiveInTree());
}

// The second coin text copies the first; keys are a plain number; a badge already placed keeps its text.
TEST_F(MenuValues, TheStoryCoinsCopyTheFirstAndTheKeysAreAPlainNumber) {
    Json messages = Json::array();
    for (int id = 1; id <= 5; ++id) messages.push(Json::object({{"id", id}, {"type", "None"}, {"seen", false}}));
    start(Json::object({{"wins", 6}, {"coin", 1500}, {"profile", Json::object({{"msg", messages}})}}));
    topBar().Init(TopMenuType::Story);
    session.step();
    // Coins are written with a comma between thousands, 1500 as "1,500". The keys below are not:
    // 1234 stays "1234".
    EXPECT_THAT(session.textsOf("StoryRoot"), ElementsAre("1,500"));
    topBar().setTopKey(1234);
    topBar().Init(TopMenuType::H2h);
    session.step();
    EXPECT_EQ(textOf("Key"), "1234");
    topBar().Init(TopMenuType::Main);
    topBar().CheckAlarm();
    session.step();
    ASSERT_THAT(session.textsOf("Setting/AlarmPos"), ElementsAre("5"));
    // Three messages are unread now, yet the badge still says 5: placing a badge where one already
    // is leaves the old text. It changes only when the badge has been taken off before.
    home().messageSystem->Allmsg.at(0).seen = true;
    home().messageSystem->Allmsg.at(1).seen = true;
    topBar().CheckAlarm();
    session.step();
    EXPECT_THAT(session.textsOf("Setting/AlarmPos"), ElementsAre("5"));
}

// The toggle is ignored while the pre-match screen is active. That the first call after it opens
// the menu also shows that the ignored one did not flip the state unseen.
TEST_F(MenuValues, TheDropDownStaysShutOverThePreMatchScreen) {
    start(Json::object({{"wins", 6}}));
    const auto dropDownShows = [] { return topBar().node().findNearest("NavigateMenu")->isActive(); };
    home().preMath->node().setActive(true);
    topBar().ChengeNavigateMenu();
    EXPECT_FALSE(dropDownShows());
    home().preMath->node().setActive(false);
    topBar().ChengeNavigateMenu();
    EXPECT_TRUE(dropDownShows());
}

// XP enough for two levels brings the second level-up when the first one's window closes.
TEST(MenuValueRows, TwoLevelsComeOneAfterTheOther) {
    harness::Session session;
    // 140 is the limit of level 2 and 220 that of level 3. The first level-up uses up 140 and
    // leaves 220, which is just enough for the second.
    harness::given(session, Json::object({{"wins", 6}, {"level", 2}, {"xp", 140 + 220}}));
    session.until("LevelUp");
    ASSERT_EQ(userLevel(), 3);
    // The second request must not be sent yet: it belongs to the closing of the first window,
    // which is done by hand next.
    EXPECT_EQ(session.wire().callsOf("Userlevelup"), 1);
    ObjectPooling::ins->lastOpened("LevelupWin")->get<LevelupWin>()->Close();
    session.wait(2);
    EXPECT_EQ(session.wire().callsOf("Userlevelup"), 2);
    EXPECT_EQ(userLevel(), 4);
    EXPECT_THAT(session.textsOf("LevelUp"), Contains("سطح 4"));
}

// A new store: button 1 open, no timer, its mark hidden; after the coin advert its tick; the window's closing.
TEST_F(MenuValues, TheLadderOpensWithItsFirstButtonAndTicksWhatIsDone) {
    start(Json::object({{"wins", 6}}));
    store().erase("LastAdsWatched");
    store().erase("LastAdsWatchedStep");
    session.tap("Free_Coin");
    session.wait(1);
    // Holds the state at the time of the call, so button() has to be called again after anything
    // that may change the ladder.
    struct Rung {
        Ref<Node> node;
        bool interactable;
    };
    const auto button = [&](int number) {
        const Ref<Node> node = session.require(fmt::format("Advert{}", number)).node;
        return Rung{node, node->get<Button>()->isInteractable()};
    };
    EXPECT_TRUE(button(1).interactable);
    EXPECT_FALSE(button(2).interactable);
    EXPECT_FALSE(button(3).interactable);
    EXPECT_EQ(textOf("Timer"), "");
    EXPECT_FALSE(shows("alarmFreeCoin"));
    for (int number = 1; number <= 3; ++number) {
        EXPECT_FALSE(button(number).node->find("Tick")->isActive()) << number;
        EXPECT_TRUE(button(number).node->find("C")->isActive()) << number;
    }
    // Stands for a coin advert watched to its end. The waits after it leave time for the reply and
    // the gift window before the rungs are looked at again.
    ObjectPooling::ins->lastOpened("Free_Coin")->get<FreeCoin>()->EdndAds();
    session.wait(4);
    clearAbove("Free_Coin");
    EXPECT_TRUE(button(1).node->find("Tick")->isActive());
    EXPECT_FALSE(button(1).node->find("C")->isActive());
    EXPECT_FALSE(button(2).node->find("Tick")->isActive());
    // All three are closed now: the first is taken, the second waits for its time, and the third
    // waits for the second.
    for (int number = 1; number <= 3; ++number) EXPECT_FALSE(button(number).interactable) << number;
    session.wait(1);
    // The expected text is worked out from the stored time in the same way as the countdown, after
    // a second in which the label has been written anew.
    EXPECT_EQ(textOf("Timer"), ExtensionMethods::IntToShortTime(store().getInt("LastAdsWatched") - serverNow()));
    // The developer's key forgets the ladder, in developer mode only.
    session.press(Key::Backspace);
    session.step();
    EXPECT_TRUE(store().has("LastAdsWatched"));
    UlmoraBackEnd::Ins->TestMode = true;
    session.press(Key::Backspace);
    session.step();
    UlmoraBackEnd::Ins->TestMode = false;
    EXPECT_FALSE(store().has("LastAdsWatched"));
    EXPECT_FALSE(store().has("LastAdsWatchedStep"));
    EXPECT_FALSE(store().has("FreeCoinAdsAlarm"));
    ObjectPooling::ins->lastOpened("Free_Coin")->get<FreeCoin>()->Close();
    session.step();
    // This window is removed when it closes, so nothing is found under its key. The settings
    // window behaves differently and stays in place, inactive.
    EXPECT_FALSE(ObjectPooling::ins->lastOpened("Free_Coin"));
}

// With the turn an hour ahead, the row shows the time left and no mark. The expected text comes
// from the same two times as the label.
TEST_F(MenuValues, TheWheelsRowCountsDownToItsTurn) {
    start(Json::object({{"wins", 6}}));
    user().timeSpainlast = serverNow() + 3600;
    session.tap("Free_Coin");
    session.wait(1);
    EXPECT_EQ(textOf("SpineGiftTimer"), ExtensionMethods::IntToShortTime(user().timeSpainlast - serverNow()));
    EXPECT_FALSE(shows("SpineGiftAlarm"));
}

// A day-match banner asked while a face shows waits for its close and comes 0.1 s after it.
TEST_F(MenuValues, ADayMatchFaceWaitsForTheFaceOnShow) {
    start(Json::object({{"wins", 6}, {"level", 3}}));
    Ref<PromoteBanner> banner;
    ObjectPooling::ins->implant_PromoteBanner([&](PromoteBanner& made) {
        banner = Ref<PromoteBanner>(made);
        made.initNation();
    });
    session.wait(1);
    ASSERT_TRUE(banner);
    auto& days = home().root_Tour->nationalLegue_Day->All_DAY_Match;
    days.clear();
    // One match has no home team, which stands for the user's own, and the other has a team code
    // on both sides, which is shown by its localized name. So both ways of finding a name are
    // used.
    Day_Match own, other;
    other.HomeID = "IRI";
    other.AwayID = "IRI";
    days = {own, other};
    // Asked while the national face is on show: the text must not change, and the request is kept
    // until that face is closed.
    banner->iniDayMath();
    session.step();
    EXPECT_THAT(session.textsOf("PromoteBanner"), Contains("تورنومنت ملی"));
    banner->Close();
    session.step();
    // Closing hides the face, the banner's first child, at once. The banner itself is still
    // needed, because the waiting face comes in it a moment later.
    EXPECT_FALSE(banner->node().child(0)->isActiveInTree());
    session.wait(0.2f);
    const auto texts = session.textsOf("PromoteBanner");
    EXPECT_THAT(texts, Contains(" بازی های ملی روز"));
    EXPECT_THAT(texts, Contains(user().MyTeam.teamname)) << "an empty home is the user's team";
    EXPECT_THAT(texts, Contains(localized("IRI")));
    int rowsShown = 0;
    // isActive counts as 0 or 1. Only active rows are counted, since the list may keep spare ones
    // that are switched off.
    for (const auto& row : banner->node().findNearest("rootDayMatch")->children()) rowsShown += row->isActive();
    EXPECT_EQ(rowsShown, 2);
    // Nothing is waiting any more, so this time closing hides the whole banner and not just its
    // face.
    banner->Close();
    session.step();
    EXPECT_FALSE(banner->node().isActiveInTree());
}

TEST_F(MenuValues, TheDevelopersResetAndEventsSendWhatTheySay) {
    start(Json::object({{"wins", 6}}));
    // Put there so that its absence at the end shows that the reset has cleared it.
    store().setInt("UsedTecForFirstTry", 1);
    // The mode has to be on before CheckTestDevise is called, which is what makes the developer's
    // buttons available to the taps below.
    UlmoraBackEnd::Ins->TestMode = true;
    home().CheckTestDevise();
    session.step();
    session.tap("\"Event\"");
    session.wait(1);
    ASSERT_EQ(analytics("Match:Request").size(), 1u);
    EXPECT_TRUE(analytics("Match:Request")[0]["data"].has("WinCount"));
    ASSERT_EQ(analytics("Match:Result").size(), 1u);
    EXPECT_EQ(analytics("Match:Result")[0]["data"]["hscore"].asInt(), 8);
    EXPECT_EQ(analytics("Match:Result")[0]["data"]["ascore"].asInt(), 3);
    session.tap("\"Test 1\"");
    session.wait(1);
    EXPECT_EQ(session.wire().lastBody("Test_Func")["deviceSn"].asString(), phone().deviceId());
    session.tap("\"Reset\"");
    // The reset goes back through the login, so the test waits for the menu to be there again
    // before it reads anything.
    harness::waitForMenu(session);
    EXPECT_EQ(store().getInt("sds"), 1);
    EXPECT_EQ(session.wire().lastBody("Reset_Account").dump(), R"({"":""})");
    EXPECT_FALSE(store().has("UsedTecForFirstTry"));
}

// A technique advert moves the ladder on when its gift is asked, so a failed gift warns and the step stays taken.
TEST_F(MenuValues, AFailedTechniqueAdvertWarnsAndKeepsItsStep) {
    start(Json::object({{"wins", 6}}));
    // Puts the ladder on its second rung with the wait already over, so that the finished video
    // counts as a technique advert.
    store().setInt("LastAdsWatchedStep", 1);
    store().setInt("LastAdsWatched", 0);
    session.tap("Free_Coin");
    session.wait(1);
    session.wire().state = NetState::down;
    ObjectPooling::ins->lastOpened("Free_Coin")->get<FreeCoin>()->EdndAds();
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    // The step is 2 and the wait of 600 s has begun in spite of the failure. The coin advert is
    // different: its step stays at 0 until the server has answered.
    EXPECT_EQ(store().getInt("LastAdsWatchedStep"), 2);
    EXPECT_NEAR(store().getInt("LastAdsWatched") - serverNow(), 600, 5);
}

TEST_F(MenuValues, TheFreeCoinWindowsWheelAndCodeRowsOpenTheirWindows) {
    start(Json::object({{"wins", 6}}));
    // The wheel is not due, so that its opening below can only be the effect of the tap.
    user().timeSpainlast = serverNow() + 3600;
    session.tap("Free_Coin");
    session.wait(1);
    session.tap("Code");
    session.wait(1);
    EXPECT_TRUE(ObjectPooling::ins->lastOpened("Gift_Code"));
    // The code window is taken away before the next tap, as it lies over the free-coin window and
    // its rows.
    ObjectPooling::ins->lastOpened("Gift_Code")->destroy();
    session.step();
    session.tap("Wheel");
    session.wait(1);
    EXPECT_TRUE(home().spin->node().isActiveInTree()) << "a tap opens the wheel before its turn";
}

TEST_F(MenuValues, TheMainScreensVideosArePlayed) {
    start(Json::object({{"wins", 6}}));
    // Counted from here because the login or an earlier step may have played a video already.
    const std::size_t before = phone().recorded("advert").size();
    home().RequestAds();
    session.wait(7);
    home().MsgCallback(MsgResult{"OpenMacth", false});
    home().MsgCallback(MsgResult{"other", true});
    session.wait(7);
    // One video in all: the direct request has played it, and neither answer has added one. A "no"
    // to the right question and a "yes" to another both have to play nothing; only "OpenMacth"
    // with true does, as the next call shows.
    EXPECT_EQ(phone().recorded("advert").size(), before + 1);
    home().MsgCallback(MsgResult{"OpenMacth", true});
    session.wait(7);
    EXPECT_EQ(phone().recorded("advert").size(), before + 2);
}

TEST_F(MenuValues, TheSettingsLinksOpen) {
    start(Json::object({{"wins", 6}}));
    settings().set("supportLink", "https://telegram.example/support");
    settings().set("developerLink", "https://store.example/developer");
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    // Each button must open exactly one link and leave no overlay behind. The count is taken anew
    // for each of them.
    for (const char* button : {"SupportChannel", "OtherGames"}) {
        const std::size_t links = phone().recorded("link").size();
        session.tap(button);
        session.wait(1);
        EXPECT_EQ(phone().recorded("link").size(), links + 1) << button;
        EXPECT_FALSE(shows("loading")) << button;
    }
    session.tap("About");
    session.wait(1);
    EXPECT_TRUE(ObjectPooling::ins->lastOpened("AboutMe"));
}

TEST_F(MenuValues, APictureWithoutADotIsFetchedAsJpegAndKeptAsPng) {
    start(Json::object({{"wins", 6}}));
    // Answers any request with a small PNG, whatever was asked for, so what arrives does not
    // depend on the name in the request.
    session.wire().tamper = [](const auto&, int& status, std::string& content) {
        status = 200;
        content = Bitmap(2, 3).encodePng();
    };
    auto& downloader = world().root().addChild("Downloader").add<ImageDownloader>();
    const Picture* arrived = nullptr;
    // The name has no dot: it is asked for as "cup.jpg", while the copy on the phone is kept under
    // the plain name "cup" in the cache folder.
    downloader.Download("news/", "cup", [&](const Picture* picture) { arrived = picture; });
    session.wait(1);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(session.wire().calls.back().function, "cup.jpg");
    const Path cached = phone().dataFolder() / "imgcash/cup";
    ASSERT_TRUE(exists(cached));
    // A PNG file begins with one marker byte followed by the letters P, N and G, so these three
    // characters tell the format whatever the file is called.
    EXPECT_EQ(readFile(cached).value().substr(1, 3), "PNG");
}

// The bag lesson's end stores it, leaves the hints and leads to the level-up lesson's hand.
TEST(MenuValueRows, TheBagLessonEndsInTheLevelUpLesson) {
    harness::Session session;
    harness::given(
        session, Json::object({{"wins", 5},
                               {"store", Json::object({{"TRKEY_Bag", 0}, {"TRKEY_LevelUp", 0}})},
                               {"profile", Json::object({{"MetaData", Json::object({{"LevelUpPlayerCount", 0}})}})}}));
    session.wait(1);
    // Starts directly at the lesson's last part: the bag is masked and its hint is on. endBagTr
    // then has to undo both, store the lesson as done and set the next topic, all in one call.
    coach().BagPart3();
    session.step();
    EXPECT_EQ(coach().ActiveTraingType, OnBoardingType::Bag);
    EXPECT_TRUE(session.find("Mask-Bag"));
    EXPECT_TRUE(coach().node().findNearest("sign")->find("Bag")->isActive());
    const std::size_t mark = designEvents().size();
    coach().endBagTr();
    session.step();
    EXPECT_THAT(onboardingSince(mark), ElementsAre("50-Bag1_Close"));
    EXPECT_TRUE(TrainMsg::CheckIsTrainComplete(OnBoardingType::Bag));
    EXPECT_FALSE(coach().node().findNearest("sign")->isActiveInTree());
    EXPECT_EQ(coach().ActiveTraingType, OnBoardingType::LevelUp);
    EXPECT_TRUE(session.find("Mask-MyPlayerBtn"));
}

// Without the store's switch a lesson comes again each time its window opens.
TEST(MenuValueRows, WithoutTheStoresSwitchTheWheelsLessonComesEachTime) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}}));
    session.wait(1);
    // With the switch off the end of the lesson is not stored, so the second round must show the
    // same message as the first. With it on, the first tap would have ended the lesson for good.
    UlmoraBackEnd::Ins->IsSavePrefs = false;
    for (int time = 0; time < 2; ++time) {
        coach().Handle_Spine_Tr();
        session.wait(0.6f);
        EXPECT_THAT(session.textsOf("trainMsg/Msg"), Contains(" هر 24 ساعت گردونه رایگان هدیه بگیر ")) << time;
        session.tap("trainMsg/Msg");
        session.wait(0.5f);
        EXPECT_FALSE(TrainMsg::CheckIsTrainComplete(OnBoardingType::Spine));
    }
    UlmoraBackEnd::Ins->IsSavePrefs = true;
}

TEST(MenuValueRows, TheCoachBoxsDirectionStepsShowTheirHelpAndHands) {
    using Step = GamePlayOnboarding_Step;
    harness::Session session;
    harness::given(session, Json::object({{"wins", 10}}));
    session.wait(1);
    harness::stageMatch(session, {.wins = -1});
    TrainMsg_GamePlay& box = *matchScreen().TrainMsg_GamePlay_;
    box.Clik();
    session.step();
    // A direction step brings up the joystick help together with the box. Closing the box with
    // Clik takes both away within the same call, before a step has run.
    box.Show("x", Step::PAS_DIR);
    EXPECT_TRUE(matchScreen().helpJoy->isActiveInTree());
    box.Clik();
    EXPECT_FALSE(matchScreen().helpJoy->isActiveInTree());
    EXPECT_FALSE(box.node().isActive());
    session.step();
    // Each row: the step closed by the box's button, and which of the two hands then show.
    for (const auto& [step, first, second] :
         {std::tuple{Step::SPK_DIR, true, true}, {Step::PAS_DIR, true, true}, {Step::SRV, true, false}}) {
        box.Show("x", step);
        box.ClickMsg();
        session.step();
        EXPECT_EQ(box.Hand.at(0)->isActive(), first) << nameOf(step);
        EXPECT_EQ(box.Hand.at(1)->isActive(), second) << nameOf(step);
        EXPECT_FALSE(box.node().isActive()) << nameOf(step);
        EXPECT_EQ(world().timeScale, 0) << nameOf(step);
        box.Clik();
        session.step();
    }
}

// The first advert's label follows the user level inside the remote list, its last entry beyond it.
TEST(MenuValueRows, TheCoinAdvertsLabelIsTheLevelsEntry) {
    // The list is read by level, with the first entry for level 1. Level 4 is the last entry, and
    // level 9, beyond the list, gets that same 300.
    for (const auto& [level, label] : {std::pair{1, "+100"}, {2, "+150"}, {4, "+300"}, {9, "+300"}}) {
        harness::Session session;
        harness::given(session, Json::object({{"wins", 6}, {"level", level}}));
        session.wait(1);
        // Set after the login and before the window opens, since the label is written when the
        // window is made.
        config().Configs.set("Ads_Prize", Json::parse("[100, 150, 220, 300]"));
        session.tap("Free_Coin");
        session.wait(1);
        EXPECT_EQ(session.require("Advert1").node->parent()->find("AdsValue")->get<Label>()->text(), label) << level;
    }
}

TEST_F(MenuValues, AFailedChannelGiftWarnsAndStaysClaimed) {
    start(Json::object({{"wins", 6}, {"coin", 1000}}));
    session.tap("Free_Coin");
    session.wait(1);
    // The flag is at 0, so the 1 found after the failure was written by the tap itself: the gift
    // counts as claimed once the channel has been opened, whether or not the request that follows
    // succeeds.
    store().setInt("discord", 0);
    settings().set("discordLink", "https://discord.example/pertasa");
    session.wire().state = NetState::down;
    session.tap("Group");
    session.until("MessageBox", 5);
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    EXPECT_EQ(store().getInt("discord"), 1);
    EXPECT_EQ(user().coin, 1000);
}

// Kept: a banner's lock shows only below its opening level, and a banner that is not shown is taken away.
TEST_F(MenuValues, ABannersLockShowsOnlyBelowItsLevelAndAnUnshownBannerGoes) {
    start(Json::object({{"wins", 6}, {"level", 3}}));
    Ref<PromoteBanner> banner;
    ObjectPooling::ins->implant_PromoteBanner([&](PromoteBanner& made) {
        banner = Ref<PromoteBanner>(made);
        made.initNation();
    });
    session.wait(1);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(shows("BtnLock"));
    // The first banner is put out of the way, and the marker is then stored by hand, so that Check
    // has a reason to refuse the second one.
    banner->node().setActive(false);
    store().setInt("ShowNationalBanner", 1);
    Ref<PromoteBanner> unshown;
    ObjectPooling::ins->implant_PromoteBanner([&](PromoteBanner& made) {
        unshown = Ref<PromoteBanner>(made);
        made.Check(false);
    });
    session.wait(1);
    // The Ref was filled in the callback and is empty now, which shows that the refused banner has
    // been destroyed and not merely hidden.
    EXPECT_FALSE(unshown);
}

// Kept: closing the settings gives the corner button back the mode that it had.
TEST_F(MenuValues, ClosingTheSettingsGivesTheCornerButtonBack) {
    start(Json::object({{"wins", 6}}));
    // Fixes the mode before the settings are opened; the last check has to find this same one,
    // after Home in between.
    ASSERT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Inf);
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Home);
    ObjectPooling::ins->lastOpened("option")->get<Option>()->Close();
    session.step();
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Inf);
}

// The tabs' own top-bar layouts, and the line-up editor made once.
TEST_F(MenuValues, TheTournamentsTabShowsItsBarAndTheLineUpEditorIsMadeOnce) {
    start(Json::object({{"wins", 6}}));
    home().GoTour();
    session.wait(0.5f);
    EXPECT_EQ(topBar().myType, TopMenuType::tour);
    home().GoStore();
    session.wait(0.5f);
    EXPECT_EQ(topBar().myType, TopMenuType::Main);
    home().GoArrange();
    session.wait(1);
    // Kept as a Ref for comparison: after going home and back the menu must hold the very same
    // editor, so the two addresses are compared.
    const Ref<Arrange> first = home().Arrang;
    ASSERT_TRUE(first);
    home().GoMain();
    session.wait(0.5f);
    home().GoArrange();
    session.wait(1);
    EXPECT_EQ(home().Arrang.get(), first.get());
    EXPECT_FALSE(home().root_Home->isActive());
}

// A level-up's reply carries totals that the menu does not take; the bar shows the reply's XP.
TEST_F(MenuValues, ALevelUpTakesTheRepliesXpAndLevelButNotItsMoney) {
    // The account is given directly, without start(), because the changed reply has to be in place
    // before the login's check sends the level-up.
    harness::given(session, Json::object({{"wins", 6}, {"level", 2}, {"coin", 50}, {"gem", 5}, {"xp", 140 + 30}}));
    // Starts from the server's own reply and replaces only the two totals, so the level and the XP
    // in it stay real. The large numbers would be plain to see if the menu took them.
    session.wire().tamper = [&](const auto& call, int&, std::string& content) {
        if (call.function != "Userlevelup") return;
        Json reply = Json::tryParse(content).value();
        reply.set("coin", 99999).set("gem", 9999);
        content = reply.dump();
    };
    session.until("LevelUp");
    EXPECT_FALSE(shows("loading"));
    EXPECT_EQ(user().coin, 50);
    EXPECT_EQ(user().gem, 5);
    // 170 XP less the 140 of level 2 leaves 30. The bar must measure them against the limit of
    // level 3, the new level.
    EXPECT_EQ(user().xp, 30);
    EXPECT_EQ(textOf("Xp"), fmt::format("30/{}", LocalDataCtrl::ins->MaxLevelXP(3)));
    EXPECT_EQ(textOf("Level"), "3");
}

// Kept: closing the drop-down stops its own auto-hide only; an XP count under way runs to its end.
TEST_F(MenuValues, ClosingTheDropDownLeavesAnXpCountRunning) {
    start(Json::object({{"wins", 6}}));
    user().xp = 0;
    // 40 goes in tenths of 4 over about a second, so after 0.25 s the count is still running when
    // the drop-down is opened and closed.
    topBar().addTimingXp(40);
    session.wait(0.25f);
    topBar().ChengeNavigateMenu();
    topBar().ChengeNavigateMenu();
    session.wait(2);
    EXPECT_EQ(user().xp, 40);
    EXPECT_FALSE(topBar().node().findNearest("NavigateMenu")->isActive());
}

// The settings and the inbox do not stay open together: the button hides the first and shows the
// second.
TEST_F(MenuValues, TheInboxButtonClosesTheSettings) {
    start(Json::object({{"wins", 6}}));
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    topBar().showMessage();
    session.wait(0.5f);
    EXPECT_FALSE(ObjectPooling::ins->lastOpened("option")->isActive());
    EXPECT_TRUE(home().messageSystem->node().isActiveInTree());
}

TEST_F(MenuValues, TheDevelopersTimedCallLogsItsTimes) {
    start(Json::object({{"wins", 6}}));
    UlmoraBackEnd::Ins->TestMode = true;
    // Both modes are on: the developer mode for the button, the debug mode for the log lines. The
    // second is switched off again right after the lines have been taken.
    UlmoraBackEnd::Ins->DebugMode = true;
    home().CheckTestDevise();
    session.step();
    std::vector<std::string> lines;
    {
        // The sink collects only as long as it lives, so the block limits the lines to those of
        // the timed call. It writes into a list declared outside, which therefore outlives it.
        const LogSink sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        session.tap("\"Test 1\"");
        session.wait(1);
    }
    UlmoraBackEnd::Ins->DebugMode = false;
    for (const char* start : {"Start: ", "End: ", "Dirution: "}) {
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) {
            return line.find(start) != std::string::npos;
        })) << start;
    }
}

// The shortest coach message has the assistant's title; the invite step sends its step and then welcomes.
TEST_F(MenuValues, TheCoachsShortMessageAndTheInviteStep) {
    start(Json::object({{"wins", 6}}));
    int closed = 0;
    // The callback has to run once, when the message is tapped away, and the message must be gone
    // by then.
    coach().ShowMSGAction("متن", [&] { ++closed; });
    session.wait(0.6f);
    EXPECT_THAT(session.textsOf("trainMsg/Msg"), Contains("کمک مربی"));
    session.tap("trainMsg/Msg");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(session.find("trainMsg/Msg"));
    const std::size_t mark = designEvents().size();
    coach().Invite_Win();
    session.wait(0.6f);
    // Exactly these two, in this order: the invite's own step, then the first step of the welcome,
    // whose message is still open.
    EXPECT_THAT(onboardingSince(mark), ElementsAre("2-Invite_Show", "2-HiMsg_Show"));
}

// The line-up lesson's three messages, the hints that go with them, and its end.
TEST(MenuValueRows, TheLineUpLessonShowsItsThreeMessagesWithTheirHints) {
    harness::Session session;
    harness::given(session,
                   Json::object({{"wins", 6}, {"cards", 10}, {"store", Json::object({{"TRKEY_Subution", 0}})}}));
    session.wait(1);
    home().GoArrange();
    session.wait(1);
    EXPECT_EQ(coach().ActiveTraingType, OnBoardingType::Subution);
    const std::string texts[] = {" در این قسمت میتونی ترکیب تیمت و بچینی ",
                                 "میتونی بازیکنای ذخیرتو با بازیکنای داخل زمین عوض کنی",
                                 " این بازیکن به صورت خودکار با لیبرو تعویض میشه"};
    // Each message comes only after the one before has been tapped away, so the loop waits for the
    // next one each time. The title is the same for all three.
    for (const std::string& text : texts) {
        session.until("trainMsg/Msg");
        session.wait(0.5f);
        EXPECT_THAT(session.textsOf("trainMsg/Msg"), Contains(text));
        EXPECT_THAT(session.textsOf("trainMsg/Msg"), Contains("کمک مربی"));
        session.tap("trainMsg/Msg");
        session.wait(0.3f);
    }
    EXPECT_FALSE(coach().node().findNearest("sign")->isActive());
    EXPECT_TRUE(TrainMsg::CheckIsTrainComplete(OnBoardingType::Subution));
    EXPECT_EQ(coach().ActiveTraingType, OnBoardingType::none);
}

// The level-up lesson's first message, its steps, and the hand on a card.
TEST(MenuValueRows, TheLevelUpLessonsFirstMessagePointsAtACard) {
    harness::Session session;
    // The flag at 0 makes the lesson start when the players' tab opens; the test itself only taps.
    harness::given(session, Json::object({{"wins", 6}, {"store", Json::object({{"TRKEY_LevelUp", 0}})}}));
    session.wait(1);
    const std::size_t mark = designEvents().size();
    session.tap("Down_Menu/MyPlayer");
    session.until("trainMsg/Msg");
    session.wait(0.5f);
    EXPECT_THAT(session.textsOf("trainMsg/Msg"), Contains("ارتقاء بازیکنان"));
    EXPECT_THAT(session.textsOf("trainMsg/Msg"),
                Contains("همه بازیکنان تیمت در این بخش هستند\n حالا اولین بازیکنتو انتخاب کن "));
    EXPECT_EQ(coach().ActiveTraingType, OnBoardingType::LevelUp);
    session.tap("trainMsg/Msg");
    session.wait(0.5f);
    const auto steps = onboardingSince(mark);
    EXPECT_THAT(steps, testing::IsSupersetOf({"52-AllPlayerMsg_Show", "53-AllplayerMsg_Close"}));
    // This is the mask over the list's card. The one over the tab, Mask-MyPlayerBtn, belongs to
    // the earlier moment when the hand still points at the tab.
    EXPECT_TRUE(session.find("Mask-Myplayer"));
    EXPECT_TRUE(coach().Hand->isActiveInTree());
}

TEST_F(MenuValues, TheCoinAdvertsGiftWindowShowsItsCoins) {
    start(Json::object({{"wins", 6}, {"coin", 1000}}));
    session.tap("Free_Coin");
    session.wait(1);
    ObjectPooling::ins->lastOpened("Free_Coin")->get<FreeCoin>()->EdndAds();
    // The window counts its coins up, then leaves by itself.
    std::vector<std::string> shown;
    // The condition runs again and again and keeps the texts as long as the window is there, so
    // what remains is the last state, after the coins have been counted up. It ends when the
    // window has been seen and is gone, so a window that has not opened yet does not end it.
    session.runUntil(
        [&] {
            const bool open = session.find("gitWin").has_value();
            if (open) shown = session.textsOf("gitWin");
            return !open && !shown.empty();
        },
        8);
    const int gift = user().coin - 1000;
    ASSERT_GT(gift, 0);
    // The amount is compared with its commas and inside the text, since the label may carry more
    // than the number.
    EXPECT_THAT(shown, Contains(testing::HasSubstr(ExtensionMethods::withCommas(gift))));
}

// The account's lines come from its record, with the city table's names for its codes.
TEST_F(MenuValues, TheSettingsShowTheRecordsNamesAndItsPlaceByTheCityTable) {
    start(Json::object({{"wins", 6}}));
    // The record is changed before the settings are opened, because their lines are filled at that
    // moment.
    UlmoraUser& record = UlmoraBackEnd::Ins->CurrentUser;
    record.ostan = 1;
    record.city = 2;
    record.sex = 1;
    record.Email = "a@b.example";
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    EXPECT_EQ(textOf("UserName"), record.Username);
    EXPECT_EQ(textOf("Email"), "a@b.example");
    EXPECT_EQ(textOf("Ostan"), CityMainDB::ins->GetOstan(1));
    // The city's code has a meaning only within its province, so the table is asked with both:
    // city 2 of province 1.
    EXPECT_EQ(textOf("City"), CityMainDB::ins->GetCity(1, 2));
    EXPECT_EQ(textOf("Sex"), CityMainDB::GetSex(1));
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::Home);
}

// A reward advert past the ladder's end gives nothing and asks nothing.
TEST_F(MenuValues, AnAdvertPastTheLaddersEndGivesNothing) {
    start(Json::object({{"wins", 6}}));
    // Step 3 is the end of the ladder, after the coin advert and the two technique adverts. A
    // video that ends now must send neither kind of gift request and leave the step as it is.
    store().setInt("LastAdsWatchedStep", 3);
    store().setInt("LastAdsWatched", serverNow() + 7000);
    session.tap("Free_Coin");
    session.wait(1);
    ObjectPooling::ins->lastOpened("Free_Coin")->get<FreeCoin>()->EdndAds();
    session.wait(2);
    EXPECT_EQ(session.wire().callsOf("video_ads"), 0);
    EXPECT_EQ(session.wire().callsOf("stepAchievementGift"), 0);
    EXPECT_FALSE(shows("loading"));
    EXPECT_EQ(store().getInt("LastAdsWatchedStep"), 3);
}

// The squad's badge is not taken away first, so a later check keeps its first count.
TEST_F(MenuValues, TheSquadBadgeKeepsItsFirstCount) {
    start(Json::object({{"wins", 6}}));
    // The remote list is changed so that each level of a regular card needs a single duplicate.
    // The table has been built already, so Init has to run again to take the change over.
    config().Configs.set("LevelUp_Regular_Card", Json::parse("[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]"));
    LocalDataCtrl::ins->cardLevelUpCtrl.Init();
    // All cards start as not ready, with no duplicates, and then the first two get 5 at level 3.
    // So the count is exactly 2, whatever squad the account was given.
    for (const PlayerPtr& card : user().MyTeam.players)
        std::tie(card->level, card->Type, card->Card) = std::tuple(12, CardType::Regular, 0);
    for (int i = 0; i < 2; ++i)
        std::tie(user().MyTeam.players.at(i)->level, user().MyTeam.players.at(i)->Card) = std::pair(3, 5);
    AlarmHndlr::ins->OffAlarm(AlarmType::PlayerFullCard);
    home().CheckMyPlayerNeedAlarm();
    session.step();
    ASSERT_THAT(session.textsOf("MyPlayer/AlarmPos"), ElementsAre("2"));
    // Only one card is ready now, but the badge still reads 2, as a badge in place keeps its text.
    // A badge that followed the count down would have to be taken off first.
    user().MyTeam.players.at(0)->Card = 0;
    home().CheckMyPlayerNeedAlarm();
    session.step();
    EXPECT_THAT(session.textsOf("MyPlayer/AlarmPos"), ElementsAre("2"));
}

TEST(MenuValueRows, TheLevelUpsEventCarriesTheTeamsAverageLevel) {
    harness::Session session;
    // 140 is just enough for level 2, so the level-up comes at the login and its event is the only
    // one.
    harness::given(session, Json::object({{"wins", 6}, {"level", 2}, {"xp", 140}}));
    session.until("LevelUp");
    const auto events = analyticsOf(session, "UserLevelup");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["data"]["TeamOveral"].asInt(), user().MyTeam.AVGPlayerLevel());
}

// The friendly button's hand points straight.
TEST(MenuValueRows, TheFriendlyButtonsHandPointsStraight) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 1}}));
    session.wait(1);
    coach().PassTutorial();
    session.wait(0.6f);
    session.tap("trainMsg/Msg");
    session.wait(0.5f);
    // An angle of 0 means not turned, unlike the hand at the players' tab, which is turned half
    // round. The mask shows that it points at the match button.
    EXPECT_NEAR(std::abs(coach().Hand->localEulerAngles().z), 0, 0.1f);
    EXPECT_TRUE(session.find("Mask-MatchBtn"));
}

// The full form hides the dimming layer; the indexed form leaves it as it was.
TEST(MenuValueRows, OnlyTheFullFormHidesTheDim) {
    using Step = GamePlayOnboarding_Step;
    harness::Session session;
    harness::given(session, Json::object({{"wins", 10}}));
    session.wait(1);
    harness::stageMatch(session, {.wins = -1});
    TrainMsg_GamePlay& box = *matchScreen().TrainMsg_GamePlay_;
    box.Clik();
    session.step();
    // Switched on by hand so that both forms start from a visible layer. The form with a third
    // argument leaves it on; the form with two switches it off.
    box.Dim->setActive(true);
    box.Show("x", Step::RSV, 0);
    EXPECT_TRUE(box.Dim->isActive());
    box.Clik();
    session.step();
    box.Show("x", Step::RSV);
    EXPECT_FALSE(box.Dim->isActive());
    box.Clik();
}

// The level-up window's button opens the level's action bag with the server; its acceptance closes the window.
TEST(MenuValueRows, TheLevelUpWindowsButtonOpensItsActionBag) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}, {"level", 2}, {"xp", 140}}));
    session.until("LevelUp");
    ASSERT_EQ(userLevel(), 3);
    // Kept before the click, since the window is expected to be gone afterwards.
    const Ref<Node> window = ObjectPooling::ins->lastOpened("LevelupWin");
    EXPECT_EQ(window->findNearest("bagIco")->get<Image>()->picture(), ResourceCtrl::GetBag(BagType::action));
    window->get<LevelupWin>()->Click();
    session.wait(2);
    const Json asked = session.wire().lastBody("openBag");
    // Guards the lines after it: without a request there would be no body to read.
    ASSERT_TRUE(asked.isObject());
    EXPECT_EQ(asked["place"].asInt(), -1);
    EXPECT_EQ(asked["bag_type"].asString(), "action");
    EXPECT_EQ(asked["DirectBagType"].asString(), "LevelUp");
    EXPECT_EQ(asked["cost"].asInt(), 0);
    // The window does not close on the click itself but once the server has taken the bag, so the
    // wait above is needed.
    EXPECT_FALSE(ObjectPooling::ins->lastOpened("LevelupWin")) << "the bag's acceptance closes the window";
    EXPECT_EQ(session.wire().callsOf("Userlevelup"), 1) << "the XP reaches no further level";
}

// A registered account edits itself, has no message for its account button, and registers and logs out as a guest.
TEST_F(MenuValues, ARegisteredAccountsButtonsOpenWhatTheyName) {
    start(Json::object({{"wins", 6}}));
    // Set before the settings are opened, because it decides which of the two buttons they show:
    // changing the password in place of registering.
    UlmoraBackEnd::Ins->CurrentUser.Guest = false;
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    EXPECT_FALSE(shows("SubmittBtn"));
    EXPECT_TRUE(shows("ChangePassBtn"));
    const Ref<Node> settingsWindow = ObjectPooling::ins->lastOpened("option");
    Option& window = *settingsWindow->get<Option>();
    // Runs the window's actions by the names under which they are bound, so a renamed or missing
    // action fails here, and buttons that are hidden or covered do not get in the way.
    const auto run = [&](std::string_view action) {
        Binder::findAction(window, action)({});
        session.wait(1);
    };
    run("ShowUpdate");
    EXPECT_FALSE(shows("MessageBox")) << "nothing for a registered account";
    run("UpdateUsr");
    EXPECT_FALSE(shows("MessageBox"));
    const Ref<Node> editor = ObjectPooling::ins->lastOpened("UpdateUser");
    ASSERT_TRUE(editor) << "the account-edit window";
    // The editor is removed by hand, so that the next action is seen with the settings on top
    // again.
    editor->destroy();
    run("ExitAcount");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains("آیا مایل به خرج از اکانت هستید؟"));
    EXPECT_TRUE(boxCanBeClosed());
    // Answers "no", so the account stays logged in and the last action can still be tried from the
    // same settings.
    session.tap("btnReverce_No");
    session.wait(0.6f);
    run("Sub");
    EXPECT_FALSE(settingsWindow->isActiveInTree()) << "the settings close for the register window";
}

// Rating from the settings marks the prompt answered, asks for the invite reminder and opens the rating page.
TEST_F(MenuValues, RatingFromTheSettingsOpensTheRatingPage) {
    start(Json::object({{"wins", 6}}));
    settings().set("rateLink", "https://store.example/rate");
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    // The links are counted before the tap, so that only the one opened by the rating button is
    // looked at.
    const std::size_t links = phone().recorded("link").size();
    session.tap("Rate");
    session.wait(1);
    EXPECT_EQ(phone().recorded("link").size(), links + 1);
    EXPECT_EQ(store().getInt("LikeSystem_IsLike"), 1);
    EXPECT_TRUE(
        std::ranges::any_of(designEvents(), [](const std::string& name) { return name.starts_with("ClickRate:"); }));
    const std::vector<Json> reminders = phone().recorded("reminder");
    EXPECT_TRUE(std::ranges::any_of(
        reminders, [](const Json& r) { return r["id"].asInt() == 12 && r["delay"].asInt() == 24 * 3600; }));
}

// The support channel opens behind the overlay, 0.2 s after it shows and 0.1 s before it ends.
TEST_F(MenuValues, ALinkOpensBehindTheOverlayAfterAFifthOfASecond) {
    start(Json::object({{"wins", 6}}));
    session.tap("Setting");
    session.tap("Back/Settings");
    session.wait(1);
    settings().set("supportLink", "https://telegram.example/support");
    Option& window = *ObjectPooling::ins->lastOpened("option")->get<Option>();
    const std::size_t links = phone().recorded("link").size();
    // Run through its bound name and not by a tap, so that the clock starts at a known moment: one
    // frame later the overlay is up and no link has been opened.
    Binder::findAction(window, "tel")({});
    session.step();
    EXPECT_TRUE(shows("loading"));
    EXPECT_EQ(phone().recorded("link").size(), links);
    session.wait(0.2f);
    EXPECT_EQ(phone().recorded("link").size(), links + 1);
    // Between the two moments: the link is out, the overlay still there. A further 0.15 s passes
    // the remaining 0.1 s and it has to be gone.
    EXPECT_TRUE(shows("loading"));
    session.wait(0.15f);
    EXPECT_FALSE(shows("loading"));
}

// While the national tournament runs its banner does not come, and is not marked as shown.
TEST(MenuValueRows, TheNationalBannerWaitsWhileTheTournamentRuns) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 17}, {"level", 5}}));
    // With this many wins a banner may come at the login. It is closed with the back key, again
    // and again until none is left, so that the taps below reach the menu.
    while (session.find("PromoteBanner")) {
        session.press(Key::Back);
        session.wait(0.6f);
    }
    // The way into the tournament, one target after the other: the tab, the entry, the
    // confirmation, a team and the end of the choice. Each is waited for first, since it appears
    // only after the tap before it.
    for (const char* target : {"Down_Menu/Tournoment", "VNLCtrl/EnterBtn", "Okbtn", "\"برزیل\"", "Done"}) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    }
    const NationalTorCtrl& league = *home().root_Tour->VNLCtrl;
    ASSERT_TRUE(session.runUntil([&] { return league.isStartTour(); }, 10));
    ASSERT_TRUE(league.isOpenDay());
    // The marker is removed after the tournament has begun, so that it cannot be the reason for
    // the refusal. What remains is the running tournament, and both forms of Check have to answer
    // false.
    store().erase("ShowNationalBanner");
    for (const bool forStart : {true, false}) {
        bool answered = true;
        ObjectPooling::ins->implant_PromoteBanner([&](PromoteBanner& banner) { answered = banner.Check(forStart); });
        session.wait(1);
        EXPECT_FALSE(answered) << forStart;
    }
    EXPECT_FALSE(store().has("ShowNationalBanner"));
}

// The reveal of a new card plays in its own scene, for the card asked for.
TEST_F(MenuValues, TheRevealShowsTheCardAskedFor) {
    start(Json::object({{"wins", 6}}));
    // The card is drawn from the table by its type, so the test is not tied to one name.
    const PlayerPtr card = cardTable().GetOnePlayerWithCardType({}, PlayerPost::none, CardType::SuperStar);
    home().OpenNewCardVisual(card->id);
    // The scene is loaded after the call, so the test waits for its root before it looks at any
    // text.
    ASSERT_TRUE(session.runUntil([] { return world().find("OpenNewCard") != nullptr; }, 5));
    bool named = false;
    // The name appears at some point of the animation, so each frame is searched, up to 600 of
    // them, and the loop ends at the first hit. Either the full name or the short one counts, but
    // only inside the reveal's scene.
    for (int frame = 0; frame < 600 && !named; ++frame) {
        session.step();
        for (const WidgetInfo& widget : visibleWidgets()) {
            named |= widget.path.find("OpenNewCard") != std::string::npos &&
                     (widget.text == card->fr_name || widget.text == card->fr_nikname);
        }
    }
    EXPECT_TRUE(named) << card->fr_name;
}

// The developer's bag of three uses, his seven uses at once, and his choice of every test's group.
TEST_F(MenuValues, TheDevelopersBagUsesAndGroupsDoWhatTheySay) {
    start(Json::object({{"wins", 6}}));
    UlmoraBackEnd::Ins->TestMode = true;
    home().CheckTestDevise();
    session.step();
    // Adds up the uses of all skills of all cards, because the seven may be spread over the squad
    // in any way.
    const auto uses = [] {
        int total = 0;
        for (const auto& card : user().MyTeam.players) {
            for (const auto& skill : card->MySkill) total += skill.Count;
        }
        return total;
    };
    const int before = uses();
    session.tap("\"Uses\"");
    session.wait(1);
    EXPECT_EQ(uses(), before + 7);
    EXPECT_EQ(session.wire().callsOf("openBag"), 0) << "sends nothing";

    ABTestHndlr& tests = *ABTestHndlr::ins;
    // One test is both running and saved, the other only saved and in another group. So the button
    // has to change both lists, and also entries that no running test stands for.
    tests.AllRunTest.emplace_back(Json::object({{"testName", "colour"}, {"myTestGroup", "A"}}));
    tests.AllTestSavedNode.push_back({"colour", "A"});
    tests.AllTestSavedNode.push_back({"older", "C"});
    session.tap("\"Group B\"");
    session.step();
    // The name is written in full because this body belongs to a class derived from testing::Test,
    // where a bare Test would mean that base class.
    for (const pertasa::Test& test : tests.AllRunTest) EXPECT_EQ(test.myTestGroup, "B") << test.testName;
    for (const auto& saved : tests.AllTestSavedNode) EXPECT_EQ(saved.myTestGroup, "B") << saved.testName;
    const Json stored = Json::tryParse(store().getString("ABTest_Saved")).value();
    ASSERT_EQ(stored.size(), 2u);
    for (const Json& saved : stored) EXPECT_EQ(saved["myTestGroup"].asString(), "B");

    session.tap("\"Bag\"");
    session.wait(2);
    const Json asked = session.wire().lastBody("openBag");
    ASSERT_TRUE(asked.isObject());
    EXPECT_EQ(asked["place"].asInt(), -1);
    EXPECT_EQ(asked["bag_type"].asString(), "clock");
    int given = 0;
    // The three uses may be spread over several entries, so their counts are added up.
    for (const Json& grant : asked["actions"]) given += grant["count"].asInt();
    EXPECT_EQ(given, 3);
}

// At login with no squad the squad is built first, then the message of the wins so far; from six wins none.
TEST(MenuValueRows, AnEmptySquadIsBuiltAndThenTheWinsMessageComes) {
    // The title tells which lesson comes for each number of wins: 4 wins go to the message after
    // the naming, and 5 to the first bag. An empty title means that no message may show.
    const struct {
        int wins;
        std::string title;
    } rows[] = {{0, "خوش امدی"},    {1, "آموزش پاس"}, {2, "آموزش اسپک"}, {3, "دفاع"}, {4, "نام تیم"},
                {5, "جایزه ساعتی"}, {6, ""}};
    for (const auto& row : rows) {
        harness::Session session;
        // An empty list of cards is what starts the building of the squad, and one request to the
        // server must be enough for it.
        harness::given(session, Json::object({{"wins", row.wins}, {"cards", Json::array()}}));
        session.wait(1.5f);
        EXPECT_EQ(session.wire().callsOf("AddPlayer"), 1) << row.wins;
        EXPECT_FALSE(user().MyTeam.players.empty()) << row.wins;
        if (row.title.empty()) {
            EXPECT_FALSE(session.find("trainMsg/Msg")) << row.wins;
        } else {
            EXPECT_THAT(session.textsOf("trainMsg/Msg"), Contains(row.title)) << row.wins;
        }
    }
    // With a squad the check does nothing.
    harness::Session session;
    harness::given(session, Json::object({{"wins", 2}}));
    session.wait(1);
    // Compared with the count before the call and not with 0, so that a request made at the login
    // does not matter.
    const int asked = session.wire().callsOf("AddPlayer");
    coach().Check();
    session.wait(1);
    EXPECT_EQ(session.wire().callsOf("AddPlayer"), asked);
    EXPECT_FALSE(session.find("trainMsg/Msg"));
}

// The level-up lesson's hand goes to the first professional card that holds its next level's duplicates, skipping
// a regular one that does; with none it goes to the first card.
TEST(MenuValueRows, TheLevelUpLessonsHandChoosesTheFirstReadyProfessionalCard) {
    std::string regular, readyPro, waitingPro;
    // A level whose next one needs at least three duplicates, so that a card may hold two and not be ready.
    int proNeed = 0, level = 1;
    {
        harness::Session probe;
        harness::given(probe, Json::object({{"wins", 6}}));
        regular = cardTable().GetOnePlayerWithCardType({}, PlayerPost::none, CardType::Regular)->id;
        // Each draw leaves out the cards drawn before it, so the three are different players and
        // the nearest card can be told by its id.
        readyPro = cardTable().GetOnePlayerWithCardType({regular}, PlayerPost::none, CardType::Professional)->id;
        waitingPro =
            cardTable().GetOnePlayerWithCardType({regular, readyPro}, PlayerPost::none, CardType::Professional)->id;
        // What a card needs to rise is stored with the level that it rises to, hence level + 1.
        // The loop looks for a need of at least 3, so that the waiting card with its 2 duplicates
        // is truly short.
        const auto needAt = [](int level) {
            return LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(level + 1, CardType::Professional)
                ->LevelUp_Professional_Card;
        };
        while (needAt(level) < 3 && level < 10) ++level;
        proNeed = needAt(level);
    }
    ASSERT_GT(proNeed, 2);
    const auto card = [&](const std::string& id, int copies) {
        return Json::object({{"id", id}, {"Card", copies}, {"level", level}});
    };
    const struct {
        std::string name;
        Json cards;
        std::string chosen;
    } rows[] = {
        {"ready professional", Json::array({card(waitingPro, 2), card(regular, 500), card(readyPro, proNeed)}),
         readyPro},
        {"none ready", Json::array({card(regular, 0), card(waitingPro, 1), card(readyPro, 0)}), ""},
    };
    for (const auto& row : rows) {
        harness::Session session;
        harness::given(
            session,
            Json::object({{"wins", 6}, {"cards", row.cards}, {"store", Json::object({{"TRKEY_LevelUp", 0}})}}));
        session.wait(1);
        session.tap("Down_Menu/MyPlayer");
        session.until("trainMsg/Msg");
        session.wait(0.5f);
        session.tap("trainMsg/Msg");
        session.wait(0.5f);
        ASSERT_TRUE(coach().Hand->isActiveInTree()) << row.name;
        // The hand's target is not asked from the coach but measured: the card whose centre is
        // nearest to the hand's centre is taken as the one pointed at.
        const Vec2 hand = coach().Hand->get<Box>()->canvasRect().centre();
        std::vector<std::pair<float, std::string>> cards;
        for (const auto& widget : home().myPlayerMenu->node().getAllInTree<Card_Player>()) {
            // Card widgets without a player are skipped, as there is no id to compare.
            if (!widget->MyPlayer) continue;
            const Vec2 centre = widget->node().get<Box>()->canvasRect().centre();
            cards.emplace_back(glm::length(centre - hand), widget->MyPlayer->id);
        }
        ASSERT_FALSE(cards.empty()) << row.name;
        const std::string first = home().myPlayerMenu->node().getAllInTree<Card_Player>().front()->MyPlayer->id;
        // The smallest pair is the nearest card, because pairs compare by their first member, the
        // distance.
        EXPECT_EQ(std::ranges::min(cards).second, row.chosen.empty() ? first : row.chosen) << row.name;
        EXPECT_TRUE(session.find("Mask-Myplayer")) << row.name;
    }
}

// The corner button shows the club's logo, and again after the club has changed it.
TEST_F(MenuValues, TheCornerButtonShowsTheClubsLogo) {
    start(Json::object({{"wins", 6}}));
    topBar().Init(TopMenuType::Main);
    session.step();
    const auto shown = [] { return topBar().backBtn->Logoico->picture(); };
    EXPECT_EQ(shown(), ResourceCtrl::GetLogo(user().MyTeam.logoid));
    std::string other;
    // The table keeps the logo as a number and the club keeps it as text, so it is converted
    // before comparing. A logo counts only if its picture exists; otherwise the last check could
    // compare two missing pictures.
    for (const auto& team : LocalDataCtrl::ins->localTeam.AllTeam) {
        const std::string id = std::to_string(team.logoid);
        if (id != user().MyTeam.logoid && ResourceCtrl::GetLogo(id)) other = id;
    }
    ASSERT_FALSE(other.empty());
    // Changing the club's record does not redraw anything in this test by itself; UpdateLogo is
    // the call that brings the new picture to the button.
    user().MyTeam.logoid = other;
    topBar().UpdateLogo();
    session.step();
    EXPECT_EQ(shown(), ResourceCtrl::GetLogo(other));
}

}  // namespace
}  // namespace pertasa
