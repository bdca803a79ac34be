/*
 * Runs the windows, message boxes, reminders, loading overlay and badges that the game's screens
 * share, in a harness session whose account has five wins. Tests reach the game through its global
 * instances, change the account, clock or configuration, and then look at the node tree, the
 * pending reminders, the store or the captured log. Much of what is checked depends on order: some
 * windows arrive only at the next step, closing ones need time to leave, and a queued window waits
 * for the one before. Waits and steps therefore stand between an action and its check where the
 * effect is delayed, and are left out where it must be immediate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/badges.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/notifications.h"
#include "game/frame/object_pooling.h"
#include "game/frame/rate_us.h"
#include "game/frame/window_turns.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/modes/energy.h"
#include "game/modes/story.h"
#include "game/records/remote_config.h"
#include "game/records/server_data.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using testing::ElementsAre;

/// Writes down the answers that it gets.
struct Asker : Component, MsgReceiver {
    void MsgCallback(const MsgResult& result) override {
        // The sender's key comes back in the result, so a single list tells which box answered,
        // how, and in what order, as in "second no".
        answers.push_back(result.Key + (result.Result ? " yes" : " no"));
    }

    std::vector<std::string> answers;
};

class Frame : public testing::Test {
protected:
    // Five wins are enough for the onboarding to be over; with four, windows such as the settings
    // stay shut. The session is a member and so already exists when this body runs.
    Frame() { harness::given(session, Json::object({{"wins", 5}})); }

    static Connector& hub() { return *Connector::ins; }
    static ObjectPooling& factory() { return *ObjectPooling::ins; }
    // Gives a reference, so that tests can set the user's win count through it and even use it as
    // a loop variable.
    static int& wins() { return Authorization::INS->user.userMetaData.WinMatchCount; }
    // The wait lets a new box pop up before its button is tapped.
    void answer(std::string_view button) {
        session.wait(0.3f);
        session.tap(button);
    }

    harness::Session session;
};

TEST_F(Frame, BoxesAnswerTheirOwnSendersOnce) {
    Asker& asker = hub().PublicRoot->addChild("asker").add<Asker>();
    Asker& gone = hub().PublicRoot->addChild("gone").add<Asker>();
    // An inactive sender must still get its answers.
    asker.setActive(false);
    showMessage("first", "?", MsgBoxType::question, &asker);
    showMessage("second", "!", MsgBoxType::warning, &asker);
    showMessage("orphan", "!", MsgBoxType::info, &gone);
    // The third box outlives its sender. Answering it must do no harm and must leave no trace in
    // the other sender's list.
    gone.destroyNode();
    // The newest box is in front, so this answers the orphan. Had the tap reached the second box,
    // the list at the end would begin with "second yes". The close button then answers the second
    // box with no, and only the question is left for btnYes.
    answer("Okbtn");
    answer("MessageBox/window/close");
    session.wait(0.5f);
    EXPECT_FALSE(session.find("Okbtn"));
    answer("btnYes");

    const Ref<MsgCtrl> box = factory().implant_msgctrl();
    box->ShowMessageOkLeft("leave", "?", MsgBoxType::question, &asker, false);
    session.wait(0.3f);
    EXPECT_LT(session.require("btnReverce_Yes").rect.min.x, session.require("btnReverce_No").rect.min.x);
    // Only the first answer counts: the list ends with "leave no", and the ok after it adds
    // nothing.
    box->cancel();
    box->ok();
    EXPECT_THAT(asker.answers, ElementsAre("second no", "first yes", "leave no"));
}

TEST_F(Frame, EachKindOfBoxShowsItsOwnButtonsAndCaption) {
    struct Case {
        MsgBoxType type;
        bool okLeft, withClose;
        std::vector<std::string> shown;
        std::string caption;
    };
    // With okLeft a notice shows btnReverce_Yes in place of Okbtn, except for resivegift, which
    // keeps Okbtn and its own caption. A question swaps both of its buttons for the reversed pair.
    const Case cases[] = {
        {MsgBoxType::info, false, false, {"Okbtn"}, "باشه"},
        {MsgBoxType::warning, false, true, {"Okbtn"}, "باشه"},
        {MsgBoxType::question, false, false, {"btnYes", "btnNo"}, "باشه"},
        {MsgBoxType::resivegift, false, true, {"Okbtn"}, "دریافت جایزه"},
        {MsgBoxType::question, true, false, {"btnReverce_No", "btnReverce_Yes"}, "باشه"},
        {MsgBoxType::resivegift, true, false, {"Okbtn"}, "دریافت جایزه"},
        {MsgBoxType::info, true, true, {"btnReverce_Yes"}, "باشه"},
        {MsgBoxType::warning, true, false, {"btnReverce_Yes"}, "باشه"},
    };
    const std::vector<std::string> answers{"Okbtn", "btnYes", "btnNo", "btnReverce_No", "btnReverce_Yes"};
    for (const Case& c : cases) {
        const Ref<MsgCtrl> box = factory().implant_msgctrl();
        c.okLeft ? box->ShowMessageOkLeft("", "?", c.type, nullptr, c.withClose)
                 : box->ShowMessage("", "?", c.type, nullptr, c.withClose);
        std::vector<std::string> shown;
        for (const std::string& name : answers) {
            // Every box holds all five buttons, and its kind decides which of them are active. A
            // button that is missing altogether would break this line, not merely fail the
            // comparison.
            if (box->node().findNearest(name)->isActive()) shown.push_back(name);
        }
        const std::string where = fmt::format("{} {}", nameOf(c.type), c.okLeft);
        // Both lists are sorted because the table and `answers` name the buttons in different
        // orders, and only the set matters.
        std::ranges::sort(shown);
        std::vector<std::string> expected = c.shown;
        std::ranges::sort(expected);
        EXPECT_EQ(shown, expected) << where;
        EXPECT_EQ(box->node().findNearest("close")->isActive(), c.withClose) << where;
        // The caption is read also where Okbtn is hidden, which is why the rows for questions name
        // one too.
        EXPECT_EQ(box->node().findNearest("Okbtn")->getInTree<Label>(Search::All)->text(), c.caption) << where;
        box->node().destroy();
        session.step();
    }
}

TEST_F(Frame, ABoxAskedWhileTheGameIsPausedOpensAndAnswers) {
    // A coach's tip stops the match's time, and the back key may still ask whether to leave.
    world().timeScale = 0;
    Asker& asker = hub().PublicRoot->addChild("asker").add<Asker>();
    showMessage("first", "?", MsgBoxType::question, &asker);
    answer("MessageBox/window/close");
    // Gives the closed box time to leave, so that btnYes can only belong to the second one. The
    // second answer is checked right after its tap and must not wait for the box to shrink.
    session.wait(0.5f);
    showMessage("second", "?", MsgBoxType::question, &asker);
    answer("btnYes");
    EXPECT_THAT(asker.answers, ElementsAre("first no", "second yes"));
}

TEST_F(Frame, ABoxForTheFirstCanvasShowsAlsoAfterTheSplashHasGone) {
    factory().implant_msgctrlToFirstCanvas()->ShowMessage("", "!", MsgBoxType::warning, nullptr, false);
    // The overlay is opened after the box and switched on, yet the tap on Okbtn must still reach
    // the box and close it.
    factory().open("loading", [](Node& overlay) { overlay.setActive(true); });
    answer("Okbtn");
    EXPECT_FALSE(session.find("MessageBox"));
}

TEST_F(Frame, TheOnboardingKeepsWindowsShutAndShowsOneTip) {
    EXPECT_TRUE(hub().IsEndToturial());
    // One win fewer puts the account back into the onboarding. Both requests below are then
    // refused, and together they leave one tip, not two.
    wins() = 4;
    factory().implant_option();
    factory().implant_Free_Coin();
    session.wait(0.5f);
    EXPECT_FALSE(factory().lastOpened("option") || factory().lastOpened("Free_Coin"));
    EXPECT_EQ(
        std::ranges::count(hub().MenuRoot->children(), "TipAutoHide", [](const auto& child) { return child->name(); }),
        1);
    // With the wait above this makes 1.2 s, by which time the tip has hidden itself.
    session.wait(0.7f);
    EXPECT_FALSE(session.find("TipAutoHide"));
}

TEST_F(Frame, SettingsThatHaveArrivedRefuseMoreButTwoAskedAtOnceBothCome) {
    const auto count = [] {
        return std::ranges::count(hub().mainMenu->node().children(), "Settings",
                                  [](const auto& child) { return child->name(); });
    };
    // Neither window exists yet when the second is asked for, so both arrive at the step. The
    // third request finds the settings open and is refused, which keeps the count at 2.
    factory().implant_option();
    factory().implant_option();
    session.step();
    EXPECT_EQ(count(), 2);
    factory().implant_option();
    session.step();
    EXPECT_EQ(count(), 2);
}

TEST_F(Frame, SomeWindowsGoJustUnderTheTopBar) {
    factory().implant_InfInjuri();
    // The window comes at the next step and not within the call, so code that needs it must wait
    // for that step.
    EXPECT_FALSE(factory().lastOpened("InfInjuri"));
    session.step();
    EXPECT_EQ(factory().lastOpened("InfInjuri")->siblingIndex() + 1, hub().mainMenu->topMenu->node().siblingIndex());
}

TEST_F(Frame, FriendlyMatchesGrowToTheirFullLength) {
    config().Configs =
        remoteConfig(Json::parse(R"({"MatchWinStatus": "Point", "DayMatchWinStatus": "Set", "DayMatchPoint": 5})"));
    std::vector<int> points;
    // The loop sets the account's wins from 3 to 7. Three wins give 9 points, four drop to 6, and
    // each further win adds one until 9 is reached again at seven. The loop leaves the count at 8
    // for the checks below.
    for (wins() = 3; wins() <= 7; ++wins()) points.push_back(hub().GetMachPoint(MatchType::Friendly));
    EXPECT_THAT(points, ElementsAre(9, 6, 7, 8, 9));
    EXPECT_EQ(hub().GetMachPoint(MatchType::DayMatch), 5);
    EXPECT_EQ(hub().GetMachPoint(MatchType::National), 7);
    // Without a configuration a classic match is decided by time.
    config().Configs = {};
    EXPECT_EQ(hub().GetMatchWinStatus(MatchType::Classic), MatchWinStatus::Time);
}

TEST_F(Frame, TheRatePromptComesFourTimesOrUntilTheUserRates) {
    RateUs& prompt = *RateUs::Ins;
    // Plays 60 wins and notes those at which the prompt comes. The gaps between prompts grow: 7,
    // 10 and 15 wins after the first at 8.
    const auto winsWithAPrompt = [&] {
        std::vector<int> shown;
        for (int win = 1; win <= 60; ++win) {
            prompt.likeSystem.AddLevel(1);
            if (prompt.CheckForLine()) shown.push_back(win);
        }
        return shown;
    };
    EXPECT_THAT(winsWithAPrompt(), ElementsAre(8, 15, 25, 40));
    EXPECT_EQ(store().getInt("LikeSystem"), 51);

    session.wait(1);
    session.shot("rate_prompt");
    // Taps the rate button and tells whether that counted, by the invitation reminder with id 12
    // that a counted rating sets. The win count starts afresh afterwards, so the next run of 60
    // wins can be compared with the first.
    const auto rate = [&] {
        session.wait(1);
        session.tap("RateUs/Win/window/body/buttons/rate");
        session.wait(1);
        prompt.likeSystem = {};
        return service<Notifications>().pending().contains(12);
    };
    // A build without a rating page opens nothing, so nothing counts as rated.
    EXPECT_FALSE(rate());
    EXPECT_THAT(winsWithAPrompt(), ElementsAre(8, 15, 25, 40));

    settings().set("rateLink", "https://store.example/rate");
    EXPECT_TRUE(rate());
    EXPECT_EQ(phone().recorded("link").back()["url"].asString(), "https://store.example/rate");
    // The win count was reset here too, so the prompts stay away because of the rating and not
    // because their four turns are used up.
    EXPECT_THAT(winsWithAPrompt(), ElementsAre());
    settings().set("rateLink", "");
}

TEST_F(Frame, WindowsThatOpenByThemselvesWaitForTheOneBefore) {
    WindowTurns turns;
    std::vector<std::string> opened;
    // Makes a turn that opens its window at once and hands back a condition that holds while the
    // window is shown. The name is captured by value, as the parameter is gone by the time the
    // turn runs.
    const auto showing = [&](std::string name, Node& window) {
        return [&opened, &window, name](const WindowTurns::Opened& done) {
            opened.push_back(name);
            done(WindowTurns::whileShown(window));
        };
    };
    Node& first = hub().PublicRoot->addChild("first");
    Node& over = hub().PublicRoot->addChild("over");
    WindowTurns::Opened secondArrives;
    turns.add(showing("first", first));
    turns.add([&](const WindowTurns::Opened& done) {
        opened.push_back("nothing");
        // An empty condition means that nothing was opened, so the queue goes on to the next turn
        // within the same advance().
        done({});
    });
    turns.add([&](const WindowTurns::Opened& done) {
        opened.push_back("second");
        // Keeps the callback without calling it, like a window that is still waiting for its data.
        // The queue has to stand still until the callback is called.
        secondArrives = done;
    });
    turns.add([&](const WindowTurns::Opened& done) {
        opened.push_back("third");
        done({});
    });
    // One that may go over the first does so at once, and the others wait for both.
    turns.add(showing("over", over), [&] { return first.isActive(); });
    turns.advance();
    EXPECT_THAT(opened, ElementsAre("first", "over"));
    first.setActive(false);
    turns.advance();
    // The first window is hidden, but the one over it is still up and holds the queue.
    EXPECT_EQ(opened.size(), 2);

    over.setActive(false);
    turns.advance();
    EXPECT_THAT(opened, ElementsAre("first", "over", "nothing", "second"));
    // The third waits also while the second is still on its way.
    turns.advance();
    EXPECT_EQ(opened.size(), 4);
    const Ref<Node> second = hub().PublicRoot->addChild("second");
    // The arrival alone opens nothing. The third turn needs an advance() after the second window
    // has gone, and here the window is destroyed, not hidden, which must count as gone as well.
    secondArrives(WindowTurns::whileShown(second));
    EXPECT_EQ(opened.size(), 4);
    second->destroy();
    session.step();
    turns.advance();
    EXPECT_EQ(opened.back(), "third");
    EXPECT_FALSE(turns.busy());
}

TEST_F(Frame, RemindersThatAreNearlyDueAreDropped) {
    const auto isPending = [](int id) { return service<Notifications>().pending().contains(id); };
    EXPECT_TRUE(isPending(1) && isPending(2) && isPending(3));
    // The limit lies between these two calls: 61 s ahead sets the reminder, 60 s does not. As the
    // first call has left one pending, the second also shows that it is taken away.
    NotificationHndlr::Set_National_Notif(serverNow() + 61);
    EXPECT_TRUE(isPending(15));
    NotificationHndlr::Set_National_Notif(serverNow() + 60);
    EXPECT_FALSE(isPending(15));
}

TEST_F(Frame, EveryReminderHasItsIdDelayTitleAndText) {
    struct Case {
        std::function<void()> set;
        int id;
        std::int64_t delay;
        std::string title, text;
    };
    profile& user = Authorization::INS->user;
    const PlayerPtr& upgraded = user.MyTeam.players.at(0);
    // Read once for the whole table. The delays below are compared exactly, so nothing in the loop
    // may let the session's time run.
    const int now = static_cast<int>(serverNow());
    // Texts are put together here, before any setter has run, so the level in the upgrade's text
    // is the present one plus 1.
    const std::vector<Case> cases{
        {NotificationHndlr::Hndl_NoActiveUser, 1, 21600, "پرتاسا", "بازیکنات آماده رقابتن،همین الان برگرد به بازی"},
        {NotificationHndlr::Hndl_NoActiveUser, 2, 86400, "پرتاسا", "استراحت بسته قهرمان, وقتشه اسپک  آتیشی بزنی"},
        {[&] {
             user.InUpgrateID = upgraded->id;
             user.EndupgrateTime = now + 500;
             NotificationHndlr::Set_UpdatePlayer_Notif();
         },
         5, 500, "ارتقا بازیکن",
         " تبریک " + upgraded->fr_name + "  به سطح " + std::to_string(upgraded->level + 1) + " ارتقا پیدا کرد"},
        {[&] {
             user.timeSpainlast = now + 61;
             NotificationHndlr::Set_Spain_Notif();
         },
         9, 61, "گردونه شانس", "گردونه شانس آماده شده , رایگان بچرخون و جایزه بگیر"},
        {NotificationHndlr::Set_Referal_Notif, 12, 86400, "دعوت دوستان",
         "ممنون از حمایتت : دوستت رو به بازی دعوت کن و جایزه بگیر"},
        {[] { NotificationHndlr::Set_StepAchivment_Notif(121); }, 13, 121, "پرتاسا", "جایزه اسپک جدید فعال شد"},
        {[&] { NotificationHndlr::Set_National_Notif(now + 3600); }, 15, 3600, " تورنومنت ملی ",
         "دور بعد بازی ملی آغاز شد "},
        {NotificationHndlr::Set_NotStartBag_Notif, 6, 43200, "فراموشی بسته",
         "یادت رفته بسته را برای شروع شدن ضربه بزنی , برگرد و انجامش بده"},
        {NotificationHndlr::Set_RegisterAlarm_Notif, 7, 21600, "ثبت نام",
         "شما کاربر خوب بازی ما هستید , ثبت نام کنید تا جایزه بگیرید"},
        {[] { NotificationHndlr::Set_FreeCoin_Notif(31); }, 14, 31, "پرتاسا",
         "میتونی برای جایزه ویدیو ای به بازی برگردی"},
        {[] { NotificationHndlr::SetSellAgentNotification(5000); }, 16, 5000, " فروش بازیکن ",
         "نتیجه مذاکرات ایجنت باشگاه مشخص شد، همین الان بیا تو بازی"},
    };
    for (const Case& c : cases) {
        c.set();
        const auto pending = service<Notifications>().pending();
        // An assertion that ends the test, since at() would throw for a reminder that is not
        // there.
        ASSERT_TRUE(pending.contains(c.id)) << c.id;
        const Notifications::Reminder& reminder = pending.at(c.id);
        EXPECT_EQ(reminder.dueAt - wallClock().unixSeconds(), c.delay) << c.id;
        EXPECT_EQ(reminder.title, c.title) << c.id;
        EXPECT_EQ(reminder.text, c.text) << c.id;
    }
    // The text of reminder 3 varies, so any of three will do. Its delay is fixed at 172800 s,
    // which is two days.
    const std::string third = service<Notifications>().pending().at(3).text;
    EXPECT_TRUE(third == "همین الان رقابت کن و جایزه بگیر" ||
                third == "بازیکنات آماده رقابتن،همین الان برگرد به بازی" ||
                third == "استراحت بسته قهرمان, وقتشه اسپک  آتیشی بزنی")
        << third;
    EXPECT_EQ(service<Notifications>().pending().at(3).dueAt - wallClock().unixSeconds(), 172800);

    // Under their thresholds the old ones go, but not the energy's.
    user.EndupgrateTime = now + 60;
    // The loop above has left 5, 9 and 13 pending, so their absence afterwards proves a removal.
    // One second decides: 61 set the wheel's reminder and 60 drops it, 121 set the step reward's
    // and 120 drops it.
    NotificationHndlr::Set_UpdatePlayer_Notif();
    user.timeSpainlast = now + 60;
    NotificationHndlr::Set_Spain_Notif();
    NotificationHndlr::Set_StepAchivment_Notif(120);
    for (const int id : {5, 9, 13}) EXPECT_FALSE(service<Notifications>().pending().contains(id)) << id;

    // The free coins need more than 30 s to go.
    service<Notifications>().cancel(14);
    // The reminder from the table, set with 31 s, was cancelled by hand just before, so this shows
    // only that 30 s does not set a new one.
    NotificationHndlr::Set_FreeCoin_Notif(30);
    EXPECT_FALSE(service<Notifications>().pending().contains(14));
}

TEST_F(Frame, TheEnergysReminderStaysWhenNearlyDueAndTheLastStartedBagsIsPending) {
    const auto& pending = [] { return service<Notifications>().pending(); };
    const auto dueIn = [&](int id) { return pending().at(id).dueAt - wallClock().unixSeconds(); };
    const int now = serverNow();
    Energy& energy = *hub().mainMenu->storymode->energyCtrl;
    energy.InitEnergy({energy.maxEnergy - 3, now, 0});
    NotificationHndlr::Set_FullEnergy_Notif();
    ASSERT_TRUE(pending().contains(4));
    EXPECT_EQ(dueIn(4), 3 * energy.EachEnergyTime);
    EXPECT_EQ(pending().at(4).title, "بازی استانی");
    EXPECT_EQ(pending().at(4).text, "انرژی بازی استانی پر شده , همین الان بازی کن");
    // With two units missing the energy is full after 2 * EachEnergyTime, yet the reminder set for
    // three stays as it was.
    energy.InitEnergy({energy.maxEnergy - 2, now, 0});
    NotificationHndlr::Set_FullEnergy_Notif();
    EXPECT_EQ(dueIn(4), 3 * energy.EachEnergyTime);

    // Seconds left for each bag, with 0 for one that is not started, and the delay expected for
    // reminder 10. The last bag with enough time left wins, not the soonest: {4000, 200} gives 200
    // and {200, 4000} gives 4000. With 180 s a bag is too near to count, so {4000, 180} keeps
    // 4000.
    const struct {
        std::vector<int> bagsLeft;
        std::optional<int> pendingIn;
    } rows[] = {
        {{200, 4000}, 4000}, {{4000, 200}, 200}, {{0}, std::nullopt}, {{4000, 180}, 4000}, {{180}, std::nullopt}};
    UlmoraBackEnd::Ins->DebugMode = true;
    for (const auto& [bagsLeft, pendingIn] : rows) {
        std::vector<std::string> lines;
        const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        std::vector<std::string> expectedLines;
        auto& bags = hub().bag_Reward_System->AllMyReward;
        bags.clear();
        for (const int left : bagsLeft) {
            bags.push_back({.EndUnix = left > 0 ? now + left : 0});
            // A log line is due for each started bag, also for one with 180 s left that gets no
            // reminder.
            if (left > 0) expectedLines.push_back("Notif: Set_OpenBag_Notif :" + std::to_string(left));
        }
        // The reminder of the row before is still there at this point. After {4000, 200} comes
        // {0}, so that row passes only if the call also removes an old reminder.
        NotificationHndlr::Set_OpenBag_Notif();
        SCOPED_TRACE(bagsLeft.front());
        EXPECT_EQ(pending().contains(10), pendingIn.has_value());
        if (pendingIn) {
            EXPECT_EQ(dueIn(10), *pendingIn);
        }
        for (const std::string& line : expectedLines) EXPECT_EQ(std::ranges::count(lines, line), 1) << line;
    }
}

TEST_F(Frame, TheOverlayShowsItsTwoFormsOnTopUntilTheFirstEndAndSelfClosersCloseOnTime) {
    Loading& overlay = *hub().loading;
    Node& node = overlay.node();
    // What a user would see of the overlay: whether it is active, the last and so topmost child,
    // how bright and how opaque its veil is, and which of its two forms shows. A brightness of 0
    // is black.
    const auto form = [&] {
        const Color veil = node.find("veil")->get<Image>()->color;
        return std::tuple(node.isActive(), node.siblingIndex() + 1 == node.parent()->childCount(),
                          veil.r + veil.g + veil.b, veil.a, node.find("1")->isActive(), node.find("2")->isActive());
    };
    // Added after the overlay, so the overlay is on top only if starting it moves it to the front.
    hub().MenuRoot->addChild("later window");
    overlay.StartLoading();
    EXPECT_EQ(form(), std::tuple(true, true, 0.0f, 0.75f, true, false));
    overlay.StartWhiteLoading();
    EXPECT_EQ(form(), std::tuple(true, true, 0.0f, 0.0f, false, true));
    // Starts are not counted: one End() closes the overlay however often it was started. It also
    // does not give up by itself, as the 60 s show.
    overlay.StartLoading();
    overlay.StartLoading();
    session.wait(60);
    EXPECT_TRUE(node.isActive());
    overlay.End();
    EXPECT_FALSE(node.isActive());

    Node& hides = hub().MenuRoot->addChild("hides");
    Destroying& hider = hides.add<Destroying>();
    hider.AutoDestroy = 2;
    hider.isdes = false;
    Node& stays = hub().MenuRoot->addChild("stays");
    stays.add<Destroying>();
    for (int showing = 0; showing < 2; ++showing) {
        // Going off and on begins a new showing after the fields have been set. The second round
        // shows that the 2 s are counted afresh each time: still there at 1.9 s, hidden at 2.1 s.
        hides.setActive(false);
        hides.setActive(true);
        session.wait(1.9f);
        EXPECT_TRUE(hides.isActive());
        session.wait(0.2f);
        EXPECT_FALSE(hides.isActive());
    }
    EXPECT_TRUE(stays.isActive());
    // Here isdes keeps its default, so the node is destroyed when its time is up and the reference
    // to it turns empty.
    Node& goes = hub().MenuRoot->addChild("goes");
    goes.add<Destroying>().AutoDestroy = 2;
    goes.setActive(false);
    goes.setActive(true);
    const Ref<Node> gone = goes;
    session.wait(2.1f);
    EXPECT_FALSE(gone);
}

TEST_F(Frame, BadgesComeOncePerTypeAndSayWhatTheyDoInDebugMode) {
    Node& first = hub().MenuRoot->addChild("first");
    Node& second = hub().MenuRoot->addChild("second");
    AlarmHndlr& badges = *AlarmHndlr::ins;
    badges.DebugMode = true;
    std::vector<std::string> lines;
    // The badge's own attention animation writes lines too.
    const LogSink capture([&](LogLevel, std::string_view line) {
        if (!line.ends_with(" Object")) lines.emplace_back(line);
    });
    // No badge of this type exists, so the call writes its own line but no "Find" line.
    badges.OffAlarm(AlarmType::Message);
    badges.SetAlarm(first, AlarmType::GemTab, "");
    // The type already has its badge on the first node, so the second gets none, though the
    // attempt is still logged.
    badges.SetAlarm(second, AlarmType::GemTab, "2");
    EXPECT_EQ(first.getInTree<Label>()->text(), "جدید");
    EXPECT_EQ(second.childCount(), 0);
    badges.OffAlarm(AlarmType::GemTab);
    // The badge is looked for only after a step, which gives its removal time to take effect.
    session.step();
    EXPECT_EQ(first.childCount(), 0);
    EXPECT_THAT(lines, ElementsAre("OffAlarm Message", "SetAlarm  GemTab", "SetAlarm  GemTab", "OffAlarm GemTab",
                                   "Find  GemTab And Del"));

    // A badge that went with its screen still counts until it is taken off.
    badges.SetAlarm(first, AlarmType::GemTab, "1");
    first.destroy();
    session.step();
    badges.SetAlarm(second, AlarmType::GemTab, "3");
    EXPECT_EQ(second.childCount(), 0);
}

TEST_F(Frame, ABadgeThatDiedWithItsButtonCanBeSetAgain) {
    Node& first = hub().MenuRoot->addChild("first");
    Node& second = hub().MenuRoot->addChild("second");
    AlarmHndlr::ins->SetAlarm(first, AlarmType::GemTab, "3");
    AlarmHndlr::ins->SetAlarm(second, AlarmType::GemTab, "4");
    EXPECT_EQ(second.childCount(), 0);
    first.destroy();
    session.step();
    // The badge's node is already dead here. Taking the badge off must cope with that and free the
    // type, as without this call the next SetAlarm would still be refused.
    AlarmHndlr::ins->OffAlarm(AlarmType::GemTab);
    // With the text left out, the badge shows its default word.
    AlarmHndlr::ins->SetAlarm(second, AlarmType::GemTab);
    EXPECT_EQ(second.getInTree<Label>()->text(), "جدید");
}

}  // namespace
}  // namespace pertasa
