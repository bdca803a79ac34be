/*
 * Drives the menu through a harness session and checks both what the player sees and what is kept.
 * The fixture's tests start an account from JSON, tap nodes by name or call the window objects
 * directly, let the session run, and then compare texts, node states, stored keys, amounts and the
 * calls recorded on the wire. Failures are staged through the wire's network state or its tamper
 * hook, which rewrites replies. Counts, replies and animations need time, so a check straight
 * after an action tests its immediate effect and one after a wait the settled result. The last
 * test calls a text function without any session.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "apps/harness/staged_match.h"
#include "engine/audio/audio.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/layout.h"
#include "game/frame/badges.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/menu/coach_box.h"
#include "game/menu/down_menu.h"
#include "game/menu/free_coin.h"
#include "game/menu/image_downloader.h"
#include "game/menu/menu_access.h"
#include "game/menu/message_system.h"
#include "game/menu/promote_banner.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"

namespace pertasa {
namespace {

using namespace menus;
using harness::NetState;

class Menu : public testing::Test {
protected:
    // The fixture starts nothing by itself, so a test calls this before it touches the menu's
    // globals. The account must be valid JSON, as value() needs a parse that worked.
    void start(std::string_view account = R"({"wins": 6, "coin": 1000})") {
        harness::given(session, Json::tryParse(account).value());
        session.wait(1);
    }
    FreeCoin& openFreeCoins() {
        session.tap("Free_Coin");
        session.wait(1);
        // The reference belongs to the window opened last and is good only until that window is
        // destroyed.
        return *ObjectPooling::ins->lastOpened("Free_Coin")->get<FreeCoin>();
    }
    void openSettings() {
        // The way to the settings leads through the drop-down, so the first tap has to open that
        // before the second can reach its button.
        session.tap("Setting");
        session.tap("Back/Settings");
        session.wait(1);
    }
    /// Takes away whatever a prize or a warning has put over the window with this key.
    void clearAbove(std::string_view key) {
        const Ref<Node> window = ObjectPooling::ins->lastOpened(key);
        for (const auto& other : window->parent()->children()) {
            // A later sibling lies above an earlier one, so a higher index marks what covers the
            // window. Inactive siblings and those beneath it stay.
            if (other->isActive() && other->siblingIndex() > window->siblingIndex()) other->destroy();
        }
        session.step();
    }
    long calls(std::string_view function) {
        // The count covers the whole session, including what start() caused, so a test that wants
        // one action's calls compares the number before and after.
        return std::ranges::count(session.wire().calls, function, &harness::Wire::Call::function);
    }
    static TrainMsg& coach() { return *Connector::ins->trainMsg; }

    harness::Session session;
};

TEST_F(Menu, OverlappingCountsLoseNothingAndAServersTotalEndsThem) {
    start();
    // The account's 1000 coins + 500 - 200 make 1300, and 25 + 7 make 32 xp. The second pair
    // arrives 0.8 s after the first, so a count that replaced a running one instead of adding to
    // it would lose the remainder.
    topBar().addTimingCoin(500);
    topBar().addTimingXp(25);
    session.wait(0.8f);
    topBar().addTimingCoin(-200);
    topBar().addTimingXp(7);
    // Laying the bar out anew and toggling its drop-down twice, back to where it was, must not
    // stop the counts under way.
    topBar().Init(TopMenuType::Main);
    topBar().ChengeNavigateMenu();
    topBar().ChengeNavigateMenu();
    session.wait(3);
    EXPECT_EQ(user().coin, 1300);
    EXPECT_EQ(user().xp, 32);
    EXPECT_THAT(session.textsOf("CoinRoot"), testing::Contains("1,300"));

    topBar().addTimingCoin(500);
    session.wait(1);
    // This set comes 1 s into a count toward 1800. If that count went on afterwards, the coins
    // would not rest at 42.
    topBar().Setcoin(42);
    session.wait(3);
    EXPECT_EQ(user().coin, 42);
}

TEST_F(Menu, ANewUserSeesNoMoneyAndCannotLeaveTheHomeView) {
    start(R"({"wins": 0, "coin": 1500})");
    // The bar shows 0 while the account still holds 1500, so the amount is hidden and not taken
    // away.
    EXPECT_THAT(session.textsOf("CoinRoot"), testing::Contains("0"));
    EXPECT_EQ(user().coin, 1500);
    EXPECT_FALSE(session.find("Free_Coin"));
    for (const char* button : {"Down_Menu/Store", "Down_Menu/MyPlayer", "Ostani", "Tournoment", "Market",
                               "RightButtons/Match", "RightButtons/H2H"}) {
        session.tap(button);
        EXPECT_TRUE(home().root_Home->isActive()) << button;
    }
}

TEST_F(Menu, AnUnreadableLevelUpLeavesTheLoginAlone) {
    start();
    // The hook looks at neither the call nor the status, so each reply from here on carries this
    // body. Its empty user data is what must not replace the login.
    session.wire().tamper = [](const auto&, int&, std::string& content) { content = R"({"xp": 1, "userdata": {}})"; };
    topBar().SetXp(80);
    EXPECT_TRUE(home().CheckLevelUp());
    session.wait(1);
    EXPECT_EQ(userLevel(), 1);
    EXPECT_EQ(user().xp, 80);
    EXPECT_NE(UlmoraBackEnd::Ins->CurrentUser.token, "");
    EXPECT_FALSE(session.find("loading"));
}

TEST_F(Menu, TheAdvertLadderWaitsBetweenItsRungsAndStartsOver) {
    start();
    openFreeCoins();
    const std::pair<const char*, int> rungs[] = {{"Advert1", 300}, {"Advert2", 600}, {"Advert3", 7200}};
    // The step is raised inside the check, so the stored value must be 1, 2 and 3 in turn.
    for (int step = 0; const auto& [button, wait] : rungs) {
        session.tap(button);
        session.wait(9);
        clearAbove("Free_Coin");
        EXPECT_EQ(store().getInt("LastAdsWatchedStep"), ++step);
        // LastAdsWatched holds the moment the next rung opens, not the moment the advert was seen:
        // after the first advert it lies about 300 s ahead of the server's time. The 5 s of slack
        // allow for time that passes before the check.
        EXPECT_NEAR(store().getInt("LastAdsWatched") - serverNow(), wait, 5);
        session.skip(wait);
        session.wait(2);
    }
    // After the third wait the step's key is gone altogether, not set to 0.
    EXPECT_FALSE(store().has("LastAdsWatchedStep"));
    int uses = 0;
    for (const auto& call : session.wire().calls) {
        // The counts inside the grants are added up, since the number of calls alone would miss a
        // grant that stands for several uses.
        for (const Json& grant : call.body["actions"]) uses += grant["count"].asInt();
    }
    EXPECT_EQ(uses, 3 + 5);
    harness::agree(session);
}

// A channel's gift is claimed at the tap, before any reply, so a refused reply leaves it claimed; a second tap says so,
// asks nothing and still opens the channel.
TEST_F(Menu, AChannelsGiftIsClaimedAtTheTapWhateverTheReply) {
    start();
    openFreeCoins();
    // The coins build up over the rows: the first gift, with the network down, leaves 1000, and
    // the two accepted ones add 300 each, giving 1300 and 1600.
    const struct {
        const char* button;
        const char* key;
        NetState net;
        int coins;
    } rows[] = {{"Channel", "telegram", NetState::down, 1000},
                {"Page", "instagram", NetState::ok, 1300},
                {"Group", "discord", NetState::ok, 1600}};
    for (const auto& row : rows) {
        settings().set(fmt::format("{}Link", row.key), fmt::format("https://{}.example/pertasa", row.key));
        session.wire().state = row.net;
        const long asked = calls("video_ads");
        session.tap(row.button);
        EXPECT_EQ(store().getInt(row.key), 1) << row.key << " before the reply";
        // The claim is stored at this point but no request has gone out; it shows up only after
        // the wait below.
        EXPECT_EQ(calls("video_ads"), asked) << row.key;
        session.wait(5);
        EXPECT_EQ(calls("video_ads"), asked + 1) << row.key;
        EXPECT_EQ(user().coin, row.coins) << row.key;
        clearAbove("Free_Coin");
        // The network is back before the second tap, so the absence of another call comes from the
        // stored claim and not from a failed connection.
        session.wire().state = NetState::ok;
        const std::size_t links = phone().recorded("link").size();
        session.tap(row.button);
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("شما قبلا این جایزه را گرفتید")) << row.key;
        session.wait(2);
        EXPECT_EQ(calls("video_ads"), asked + 1) << row.key;
        EXPECT_EQ(phone().recorded("link").size(), links + 1) << row.key;
        clearAbove("Free_Coin");
        settings().set(fmt::format("{}Link", row.key), "");
    }
    EXPECT_FALSE(session.find("alarmInstagram"));
    EXPECT_FALSE(session.find("alarmDiscord"));
}

TEST_F(Menu, APaidPrizeStaysClaimedWhenItsReportFails) {
    start(R"({"wins": 6, "coin": 0, "profile": {"msg": [{"id": 5, "type": "WinnerWeak", "meta": {"rank": 40}}]}})");
    session.wire().tamper = [](const auto& call, int& status, std::string&) {
        // Only the report of the message's status fails; other calls, the prize's included, keep
        // the status they came with.
        status = call.function == "chengeMsgStatus" ? 503 : status;
    };
    MessageSystem& inbox = *home().messageSystem;
    inbox.Show();
    inbox.Selcet(0);
    inbox.Action();
    session.wait(4);
    // The message could not be reported as done, yet a second press must neither ask for the prize
    // nor pay it again.
    inbox.Action();
    session.wait(4);
    EXPECT_EQ(calls("video_ads"), 1);
    // The account began with 0 coins, so the balance must equal exactly one gift. Rank 40 gets the
    // last entry of the gift list.
    EXPECT_EQ(user().coin, Authorization::INS->server.TopWeakLeaderBoardGift.back());
}

TEST_F(Menu, TheVolumeSurvivesARestartAndTheSupportMailIsEncoded) {
    start();
    openSettings();
    // The tap leaves the volume near one half, and reading the same value after restart() shows
    // that it was stored.
    session.tap("volume");
    session.tap("Support");
    // The subject's space has to go out as %20 and its colon as %3A; a raw space would break the
    // link.
    EXPECT_THAT(phone().recorded("link").back().dump(), testing::HasSubstr("?subject=Support%20UserID%3A"));
    session.restart();
    harness::waitForMenu(session);
    EXPECT_NEAR(audio().volume(), 0.5f, 0.05f);
}

TEST_F(Menu, TheWelcomeEndsWithOnlyThePlayButtonFree) {
    start(R"({"wins": 0})");
    coach().HelloAndWelcome();
    // The welcome is two messages long and each needs its own press, with a pause before it for
    // the message to appear.
    for (int message = 0; message < 2; ++message) {
        session.wait(0.5f);
        session.tap("trainMsg/Msg");
    }
    session.wait(1);
    // The harness throws Failure when it cannot tap a node, so the exception itself is the
    // evidence that this button is blocked.
    EXPECT_THROW(session.tap("Down_Menu/Home"), harness::Failure);
    // A press beside the marked button brings the hint to choose the marked part.
    session.tapAt({-500, 0});
    session.until("\"بخش مشخص شده را انتخاب کنید\"", 0.5f);
    EXPECT_NO_THROW(session.tap("Play"));
}

TEST_F(Menu, TheLevelUpTopicEndsAlsoWithoutItsButton) {
    start();
    session.tap("Down_Menu/MyPlayer");
    session.wait(1);
    // The topic is marked as unfinished first; otherwise the completion check at the end could be
    // true from the start.
    TrainMsg::SetNoComplte(OnBoardingType::LevelUp);
    coach().Levelup_Part2();
    for (int tap = 0; tap < 4; ++tap) {
        // This is checked before each press, so the topic has to outlast three presses and end
        // with the fourth, all of them made away from its button.
        EXPECT_FALSE(Connector::ins->IsEndToturial());
        session.wait(0.5f);
        session.tapAt({-500, 100});
    }
    EXPECT_TRUE(Connector::ins->IsEndToturial());
    EXPECT_TRUE(TrainMsg::CheckIsTrainComplete(OnBoardingType::LevelUp));
}

TEST_F(Menu, ADownloadedPictureComesFromTheCacheTheSecondTime) {
    start();
    session.wire().tamper = [](const auto&, int& status, std::string& content) {
        // Each reply becomes a readable 2 by 3 picture, whatever was asked for, so the downloader
        // has something to decode and keep.
        status = 200;
        content = Bitmap(2, 3).encodePng();
    };
    auto& downloader = world().root().addChild("Downloader").add<ImageDownloader>();
    std::vector<const Picture*> arrived;
    const std::size_t requestsBefore = session.wire().calls.size();
    for (int round = 0; round < 2; ++round) {
        // The name contains a parent step, which the cache drops: the file ends up as imgcash/cup,
        // without the ".." and without "news/".
        downloader.Download("news/", "../cup", [&](const Picture* picture) { arrived.push_back(picture); });
        session.wait(1);
    }
    EXPECT_THAT(arrived, testing::ElementsAre(testing::NotNull(), testing::NotNull()));
    // Two pictures arrived for a single request, so the second one did not come over the wire.
    EXPECT_EQ(session.wire().calls.size(), requestsBefore + 1);
    EXPECT_TRUE(exists(phone().dataFolder() / "imgcash/cup"));
}

TEST_F(Menu, ASeasonsPlayerJoinsTheSquadOnceAndOnlyWhenTheServerAnswers) {
    // The season step's prize has made the player due on the server.
    start(R"({"wins": 6, "coin": 1000, "secrets": {"owed": {"seasonPlayer": [{"newPlayers": 1}]}}})");
    const PlayerPtr prize = cardTable().FindPlayer("FRA4");
    const auto grant = [&] {
        home().AddSeasionBuyPlayer(*prize);
        session.wait(1);
        // The result is how often the player stands in the squad: 0 means not granted, and 2 would
        // mean granted twice.
        return std::ranges::count(user().MyTeam.playerIds(), prize->id);
    };
    session.wire().state = NetState::down;
    EXPECT_EQ(grant(), 0);
    session.tap("Okbtn");
    session.wire().state = NetState::ok;
    EXPECT_EQ(grant(), 1);
    EXPECT_TRUE(session.find("ShowPlayer"));
    // Asking again after the success must leave the squad with one copy.
    EXPECT_EQ(grant(), 1);
    harness::agree(session);
}

TEST_F(Menu, TheStepsWithoutAButtonRunToTheirEnds) {
    start(R"({"wins": 6, "store": {"TRKEY_freeGem": 0}})");
    TrainMsg& coach = *Connector::ins->trainMsg;
    coach.Handle_freeGem_Tr();
    EXPECT_EQ(coach.ActiveTraingType, OnBoardingType::freeGem);
    session.tap("trainMsg/Msg");
    EXPECT_EQ(coach.ActiveTraingType, OnBoardingType::none);
    EXPECT_TRUE(TrainMsg::CheckIsTrainComplete(OnBoardingType::freeGem));

    coach.Invite_Win();
    EXPECT_THAT(session.textsOf("trainMsg/Msg"), testing::Contains("خوش امدی"));
    coach.SelectTeam_Part2();
    session.tap("trainMsg/Msg");
    session.until("FirstSelectPlayer");
}

TEST_F(Menu, TheRisingBarRaisesOneButtonAndMarksFriendsOnlyAfterAChoice) {
    start();
    // The test builds a bar of its own with two buttons, each with a hidden mark, so it does not
    // depend on the real menu's layout. Child 1 serves as the friends' button.
    addLayouts("test", R"(<layouts><row key="bar" script="DownMenu">
        <image repeat="2" src="ui/tab-off" size="100"><animator clips="menu"/><badge name="Alarm" active="false"/></image>
    </row></layouts>)");
    const Ref<DownMenu> bar = instantiate<DownMenu>("bar", home().node());
    const Ref<Node> first = bar->node().child(0), friends = bar->node().child(1);
    // Before any choice this call leaves the mark off; the same call takes effect once SelBtn has
    // run.
    bar->ShowFreindAlarm();
    EXPECT_FALSE(friends->find("Alarm")->isActive());
    bar->SelBtn(0);
    bar->ShowFreindAlarm();
    session.wait(0.5f);
    EXPECT_TRUE(friends->find("Alarm")->isActive());
    // The chosen button stands larger than the other. After SelBtn(1) the comparison turns round,
    // and choosing the friends' button also clears its mark.
    EXPECT_GT(first->localScale.x, friends->localScale.x);
    bar->SelBtn(1);
    session.wait(0.5f);
    EXPECT_FALSE(friends->find("Alarm")->isActive());
    EXPECT_LT(first->localScale.x, friends->localScale.x);
}

TEST_F(Menu, TheDevelopersPanelShowsOnlyInTestModeAndLeavesNoOverlay) {
    start();
    EXPECT_FALSE(session.find("developerPanel"));
    UlmoraBackEnd::Ins->TestMode = true;
    home().CheckTestDevise();
    session.step();
    session.tap("DiffTxt");
    EXPECT_EQ(session.require("DiffTxt").text, "Normal");
    for (const char* button : {"\"Test 1\"", "\"Event\"", "\"Uses\"", "\"Reset\""}) {
        session.tap(button);
        harness::waitForMenu(session);
    }
    EXPECT_EQ(calls("Test_Func"), 1);
    EXPECT_EQ(calls("get_user_profile"), 2);
}

TEST_F(Menu, TheTechniqueTipPausesTheMatchOnceOnEachDevice) {
    start(R"({"wins": 10, "store": {"TRKEY_Technic": 0}})");
    harness::stageMatch(session, {.wins = -1, .techniqueUses = 2});
    // The coach's message is closed first, so that the pause seen below belongs to the tip.
    matchScreen().TrainMsg_GamePlay_->Clik();
    trainTip& tip = *matchScreen().TrainTip;
    tip.ShowTechnic(0);
    // A press right after the tip opens is ignored, which keeps a stray touch from closing it
    // unread. 0.6 s later the same press closes it and time runs again.
    tip.Clik();
    EXPECT_EQ(world().timeScale, 0);
    session.wait(0.6f);
    tip.Clik();
    EXPECT_EQ(world().timeScale, 1);
    tip.ShowTechnic(0);
    EXPECT_FALSE(tip.node().isActive());
}

TEST_F(Menu, EachLayoutOfTheTopBarLeavesTheGroupsItDoesNotName) {
    using enum TopMenuType;
    start();
    const auto shown = [&](std::string_view group) { return session.find(group).has_value(); };
    // A mode's layout leaves the season's group as the screen before it had it.
    for (const auto& [before, layout, type2, type3] : {std::tuple{Sesion, H2h, true, true},
                                                       {Sesion, Story, true, true},
                                                       {Main, H2h, true, false},
                                                       {Sesion, Main, false, false},
                                                       {Main, Sesion, false, true},
                                                       {Sesion, BuyPlayer, false, false}}) {
        topBar().Init(before);
        topBar().Init(layout);
        session.step();
        EXPECT_EQ(shown("Type2"), type2) << nameOf(before) << " then " << nameOf(layout);
        EXPECT_EQ(shown("Type3"), type3) << nameOf(before) << " then " << nameOf(layout);
    }
}

TEST_F(Menu, TheWheelsMarksPromiseOnlyATurnThatIsDue) {
    start(R"({"wins": 6, "store": {"FreeCoinAdsAlarm": 1}})");
    // The badge is worked out when CheckFreeCoinNeedAlarm runs, so the lambda calls it again
    // before each reading.
    const auto badge = [&] {
        home().CheckFreeCoinNeedAlarm();
        session.step();
        return session.textsOf("Free_Coin/AlarmPos");
    };
    // The wheel has not been opened in this run.
    user().timeSpainlast = serverNow() + 3600;
    EXPECT_THAT(badge(), testing::IsEmpty());
    FreeCoin& window = openFreeCoins();
    EXPECT_FALSE(session.find("SpineGiftAlarm"));

    // timeSpainlast is treated as the time when the turn falls due: an hour ahead gave no badge,
    // and the present moment gives one.
    user().timeSpainlast = serverNow();
    EXPECT_THAT(badge(), testing::ElementsAre("1"));
    // The window was opened while no turn was due, so its own mark has to be worked out again.
    window.InitSpineGift();
    session.step();
    EXPECT_TRUE(session.find("SpineGiftAlarm"));
}

// However long the server's level-up table, the squad's badge counts only cards up to level 11.
TEST_F(Menu, TheSquadBadgeCountsCardsUpToLevelElevenThatHoldTheirNextLevelsDuplicates) {
    start();
    // With fifteen entries of 1, five duplicates are enough at each level used here, so only the
    // level limit can rule a card out.
    config().Configs.set("LevelUp_Regular_Card", Json::parse("[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]"));
    // Init must follow the change of the table, so that the level-up rules are built from the new
    // one.
    LocalDataCtrl::ins->cardLevelUpCtrl.Init();
    for (const PlayerPtr& card : user().MyTeam.players) card->Card = 0;
    // Levels 10 and 11 count while 12 and 14 do not, which makes the badge 2. The other cards were
    // set to 0 duplicates above and add nothing.
    for (int i = 0; const int level : {10, 11, 12, 14}) {
        player& card = *user().MyTeam.players.at(i++);
        std::tie(card.level, card.Type, card.Card) = std::tuple(level, CardType::Regular, 5);
    }
    AlarmHndlr::ins->OffAlarm(AlarmType::PlayerFullCard);
    home().CheckMyPlayerNeedAlarm();
    session.step();
    EXPECT_THAT(session.textsOf("MyPlayer/AlarmPos"), testing::ElementsAre("2"));
}

// A setter writes "0" for nothing; a count's steps use the bare pattern, so a count that ends on 0 leaves no text.
TEST_F(Menu, TheTopBarsAmountsAreGroupedAndOnlyItsSettersWriteZero) {
    start(R"({"wins": 1, "coin": 1000, "gem": 5, "eCash": 10})");
    const std::vector<std::string> none, zero{"0"};
    // The steps act on one account in order. Setcoin(40) followed by -40 counts down to 0 and
    // leaves no text, whereas Setcoin(0) writes "0"; SetGem(0) followed by 1000 ends on "1,000".
    const std::function<void()> steps[] = {
        [] { topBar().Setcoin(0); },
        [] { topBar().Setcoin(1234567); },
        [] { topBar().SetGem(0); },
        [] { topBar().SeteCash(0); },
        [] { topBar().SeteCash(2500); },
        [] { topBar().Setcoin(40); },
        [] { topBar().addTimingCoin(-40); },
        [] { topBar().addTimingGem(1000); },
        [] { topBar().addTimingeCash(-2500); },
    };
    // Each entry is what the named group shows after the step at the same index, so both tables
    // must keep the same length and order.
    const std::tuple<const char*, std::vector<std::string>> shown[] = {
        {"CoinRoot", zero},  {"CoinRoot", {"1,234,567"}}, {"GemRoot", zero},
        {"eCashRoot", zero}, {"eCashRoot", {"2,500"}},    {"CoinRoot", {"40"}},
        {"CoinRoot", none},  {"GemRoot", {"1,000"}},      {"eCashRoot", none},
    };
    for (std::size_t row = 0; row < std::size(steps); ++row) {
        steps[row]();
        session.wait(3);
        const auto& [group, texts] = shown[row];
        EXPECT_EQ(session.textsOf(group), texts) << "row " << row;
    }
    EXPECT_EQ(user().coin, 0);
    EXPECT_EQ(user().eCash, 0);
}

TEST_F(Menu, TheNextAdvertsTimerStaysOnceAWaitIsRecorded) {
    const auto timerShows = [&](int unlocksIn, int step) {
        // 0 stands for no recorded wait and is stored as it is. Other values become server times,
        // so -10 is a wait that ended ten seconds ago.
        const int at = unlocksIn == 0 ? 0 : serverNow() + unlocksIn;
        store().setInt("LastAdsWatched", at);
        store().setInt("LastAdsWatchedStep", step);
        openFreeCoins();
        session.step();
        const bool shows = session.find("\"ویدیوی بعدی\"").has_value();
        // The window is removed so that the next round opens a fresh one and cannot find the old
        // timer.
        ObjectPooling::ins->lastOpened("Free_Coin")->destroy();
        session.step();
        return shows;
    };
    start();
    EXPECT_FALSE(timerShows(0, 0));
    EXPECT_TRUE(timerShows(300, 1));
    EXPECT_TRUE(timerShows(-10, 1)) << "a wait that has run out leaves an empty timer";
}

TEST_F(Menu, TheNationalBannersPrizesLeaveNoTextForNothing) {
    start();
    // The last entry of each list is the one that shows: 15000 gives "15,000", 0 cards give no
    // text, and 1000 gives "1,000". The matcher allows no extra text, so a "0" would fail.
    config().Configs.set("Nation_Coin", Json::parse("[1200, 15000]"));
    config().Configs.set("Nation_Card", Json::parse("[3, 0]"));
    config().Configs.set("Nation_Technic", Json::parse("[1000]"));
    ObjectPooling::ins->implant_PromoteBanner([](PromoteBanner& banner) { banner.initNation(); });
    session.wait(1);
    EXPECT_THAT(session.textsOf("rootnation"), testing::UnorderedElementsAre("15,000", "1,000"));
}

TEST_F(Menu, TheBagWindowsHandKeepsTheMasksAndTheTurnOfTheStepBefore) {
    start(R"({"wins": 1})");
    coach().PassTutorial();
    session.wait(0.5f);
    session.tap("trainMsg/Msg");
    session.wait(0.5f);
    const Ref<Node> mask = coach().node().findNearest("Mask-MatchBtn");
    ASSERT_TRUE(mask->isActive());
    // The hand is turned on purpose, so that a reset of its rotation in HandForBaginfBtn would be
    // noticed.
    coach().Hand->setLocalEulerAngles({0, 0, 180});
    coach().HandForBaginfBtn(*home().root_Home);
    EXPECT_TRUE(mask->isActive());
    EXPECT_TRUE(coach().Hand->isActive());
    // 180 and -180 degrees are the same turn, so the sign is dropped.
    EXPECT_NEAR(std::abs(coach().Hand->localEulerAngles().z), 180, 0.1f);
    // The last place among its siblings puts the coach above the other windows.
    EXPECT_EQ(coach().node().siblingIndex(), std::ssize(coach().node().parent()->children()) - 1);
}

TEST_F(Menu, TheBackKeyClosesTheDropDownBeforeItOffersToQuit) {
    start();
    // The arrow is flipped through its vertical scale: 1 reads as open and -1 as closed.
    const auto arrowY = [] { return topBar().node().findNearest("arrow")->localScale.y; };
    const auto dropDownShows = [] { return topBar().node().findNearest("NavigateMenu")->isActive(); };
    session.tap("Setting");
    session.step();
    EXPECT_TRUE(dropDownShows());
    EXPECT_EQ(arrowY(), 1);
    // The first Back is spent on the drop-down, and the question about leaving comes only with the
    // second.
    session.press(Key::Back);
    session.wait(0.5f);
    EXPECT_FALSE(dropDownShows());
    EXPECT_EQ(arrowY(), -1);
    EXPECT_FALSE(session.find("MessageBox"));
    session.press(Key::Back);
    session.wait(0.5f);
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(testing::HasSubstr("خارج بشی")));
}

TEST_F(Menu, TheMenusDebugLinesAreWrittenOnlyInDebugMode) {
    start(R"({"wins": 6, "gem": 5})");
    session.wire().tamper = [](const auto&, int& status, std::string&) { status = 404; };
    auto& downloader = world().root().addChild("Downloader").add<ImageDownloader>();
    for (const bool debugging : {false, true}) {
        std::vector<std::string> lines;
        const LogSink sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        UlmoraBackEnd::Ins->DebugMode = debugging;
        // The round without debugging has already raised the gems from 5 to 1005, hence "1005 to
        // 2005" in the debugging round.
        topBar().addTimingGem(1000);
        downloader.Download("news/", "missing", [](const Picture*) {});
        session.wait(3);
        UlmoraBackEnd::Ins->DebugMode = false;
        const auto has = [&](std::string_view text) {
            return std::ranges::any_of(lines,
                                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        // Without debugging the shorter text is searched for, so a line with other amounts would
        // be caught as well.
        EXPECT_EQ(has(debugging ? "addTimingGem:1005 to 2005" : "addTimingGem:"), debugging);
        EXPECT_EQ(has("/   "), debugging);
    }
}

// The drop-down hides itself after 3 s; the settings close it without its arrow, which then still reads open.
TEST_F(Menu, TheDropDownsArrowTurnsOnlyWithItsOwnButtonAndItsAutoHide) {
    start();
    const auto arrowY = [] { return topBar().node().findNearest("arrow")->localScale.y; };
    const auto dropDownShows = [] { return topBar().node().findNearest("NavigateMenu")->isActive(); };
    for (const auto& [throughSettings, arrowAfter] : {std::pair{false, -1.0f}, {true, 1.0f}}) {
        throughSettings ? openSettings() : session.tap("Setting");
        // This outlasts the auto-hide. Left alone, the drop-down turns its arrow to -1 as it
        // hides; when the settings have closed it first, the arrow stays at 1.
        session.wait(4);
        EXPECT_FALSE(dropDownShows());
        EXPECT_EQ(arrowY(), arrowAfter) << (throughSettings ? "through the settings" : "left alone");
        if (throughSettings) ObjectPooling::ins->lastOpened("option")->setActive(false);
    }
}

TEST(DayMatchBanner, TellsTheTimeLeft) {
    EXPECT_EQ(timeLeftForDayMatches(3, 100), "یک روز");
    // 5000 s short of a day's 86400 s is 1 h 23 min, told as 1 whole hour. With 1800 s left, less
    // than an hour, the text changes to minutes and says 30.
    EXPECT_EQ(timeLeftForDayMatches(4, 86400 - 5000), "1 ساعت ");
    EXPECT_EQ(timeLeftForDayMatches(4, 86400 - 1800), "فقط 30m ");
}

}  // namespace
}  // namespace pertasa
