// The coach's box in a match: the onboarding steps that each message and each close send, and the follow-ups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "apps/harness/staged_match.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/joystick.h"
#include "game/match/coach_gauge.h"
#include "game/match/joystick_parts.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/menu/coach_box.h"

namespace pertasa {
namespace {

using Step = GamePlayOnboarding_Step;
using testing::Contains;

// Each test starts with any coach message from the staging already closed, so an event or a pause
// seen later comes from the test's own calls.
class MatchCoach : public testing::Test {
protected:
    void SetUp() override {
        harness::given(session, Json::object({{"wins", 10}}));
        session.wait(1);
        harness::stageMatch(session, {.wins = -1});
        coach().Clik();
        session.step();
    }
    static TrainMsg_GamePlay& coach() { return *matchScreen().TrainMsg_GamePlay_; }
    /// The onboarding steps that reach the analytics while `act` runs.
    static std::vector<std::string> stepsDuring(const std::function<void()>& act) {
        // This relies on the recorded list only growing: the count taken before the action marks
        // where the new events begin.
        const std::size_t before = phone().recorded("design").size();
        act();
        std::vector<std::string> steps;
        const std::vector<Json> events = phone().recorded("design");
        for (std::size_t i = before; i < events.size(); ++i) {
            const std::string name = events[i]["name"].asString();
            // The prefix is ten characters long, so "OnboardV3:6-SrvMsg_Show" is reported as
            // "6-SrvMsg_Show"; design events with other names are skipped.
            if (name.starts_with("OnboardV3:")) steps.push_back(name.substr(10));
        }
        return steps;
    }
    // An empty entry in a table means that no step at all may be sent. Whole lists are compared,
    // so a doubled or extra step fails too.
    static std::vector<std::string> listOf(std::string_view step) {
        return step.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(step)};
    }

    harness::Session session;
};

TEST_F(MatchCoach, EachStepSendsItsOnboardingStepsWhenShownAndWhenTheActionClosesIt) {
    // Each row: the step, what the full form sends, what the indexed form sends, what the close by the action sends.
    const struct {
        Step step;
        std::string full, indexed, closed;
    } rows[] = {
        {Step::SRV, "6-SrvMsg_Show", "SrvMsg_Show", "7-SrvBtn_Click"},
        {Step::RSV, "RSVMsg_Show", "RSVMsg_Show", "RSVBtn_Click"},
        {Step::Pass, "15-PassMsg_Show", "15-PassMsg_Show", "16-PassBtn_Click"},
        {Step::SPK, "25-SpkMsg_Show", "SpkMsg_Show", "26-SpkBtn_Click"},
        {Step::BLK, "35-BlkMsg_Show", "BlkMsg_Show", "36-BlkBtn_Click"},
        {Step::SPK_DIR, "27-SpkArrowMsg_Show", "27-SPKArrowMsg_Show", "28-SpkArraow_Click"},
        {Step::SRV_DIR, "8-SrvArrowMsg_Show", "SrvArrowMsg_Show", "SrvArraow_Click"},
        {Step::PAS_DIR, "17-PassArrowMsg_Show", "", "18-PasArraow_Click"},
        {Step::Msg, "", "", ""},
        {Step::coath, "", "", ""},
        {Step::End, "", "", ""},
    };
    // The rows share one box, so each must leave it closed and the match running for the next. The
    // two-argument Show is the full form; a third argument selects the indexed one.
    for (const auto& row : rows) {
        const std::string name = nameOf(row.step);
        EXPECT_EQ(stepsDuring([&] { coach().Show("x", row.step); }), listOf(row.full)) << name;
        EXPECT_EQ(world().timeScale, 0) << name;
        // The lock is set by hand once the message is up, so finding it cleared afterwards shows
        // that the close released it.
        if (row.step == Step::BLK) match().LockPgBar = true;
        EXPECT_EQ(stepsDuring([&] { coach().Clik(); }), listOf(row.closed)) << name;
        EXPECT_EQ(world().timeScale, 1) << name;
        if (row.step == Step::BLK) {
            EXPECT_FALSE(match().LockPgBar);
        }
        session.step();
        EXPECT_EQ(stepsDuring([&] { coach().Show("x", row.step, 0); }), listOf(row.indexed)) << name;
        coach().Clik();
        session.step();
    }
    // With the match running, a press closes nothing and sends nothing.
    EXPECT_TRUE(stepsDuring([&] { coach().Clik(); }).empty());
    EXPECT_EQ(world().timeScale, 1);
}

// The close itself opens the follow-up, which is looked for one step later. The second round uses
// Show instead of ShowOneTime, so that the energy message's own once-only record does not decide
// the outcome.
TEST_F(MatchCoach, TheEnergyMessageClosedByTheActionBringsTheTimeOutMessageOnce) {
    coach().ShowOneTime("energy", Step::Energy);
    coach().Clik();
    session.step();
    EXPECT_EQ(coach().action(), Step::TimeOut);
    EXPECT_THAT(session.textsOf("CoachBox"), Contains("با وقت استراحت میتونی انرژی همه بازیکناتو پر کنی"));
    EXPECT_EQ(world().timeScale, 0);
    coach().Clik();
    session.step();
    coach().Show("energy again", Step::Energy);
    coach().Clik();
    session.step();
    EXPECT_NE(coach().action(), Step::TimeOut) << "the time-out message is once-only";
    EXPECT_EQ(world().timeScale, 1);
}

// ClickMsg hides the box but keeps Energy as its action and leaves time stopped. The later Clik
// still finds that action and goes on to the time-out message, so a hidden box must not be taken
// for a finished one.
TEST_F(MatchCoach, TheEnergyMessageClosedByItsButtonBringsNothingUntilTheNextPress) {
    coach().Show("energy", Step::Energy);
    coach().ClickMsg();
    session.step();
    EXPECT_EQ(coach().action(), Step::Energy);
    EXPECT_FALSE(coach().node().isActive());
    EXPECT_EQ(world().timeScale, 0) << "the match waits for the next press";
    // That press closes the energy message by the action.
    coach().Clik();
    session.step();
    EXPECT_EQ(coach().action(), Step::TimeOut);
}

// Unlike with the energy message, ClickMsg here swaps the text in place: the action drops to None
// while the node stays active.
TEST_F(MatchCoach, TheServeDirectionsButtonAsksForADirectedServeAndTheBoxStays) {
    coach().Show("x", Step::SRV_DIR);
    coach().ClickMsg();
    session.step();
    EXPECT_EQ(coach().action(), Step::None);
    EXPECT_TRUE(coach().node().isActive());
    EXPECT_THAT(session.textsOf("CoachBox"), Contains("حالا یه سرویس جهت دار به منطقه سبز رنگ بزن"));
    coach().Clik();
}

TEST_F(MatchCoach, TheAutomaticReceptionNoteComesHalfASecondLater) {
    coach().AutoSrvMsg();
    // 0.3 s is short of the half second, and the next 0.4 s brings the total to 0.7 s, past it.
    session.wait(0.3f);
    EXPECT_FALSE(coach().node().isActive());
    session.wait(0.4f);
    EXPECT_EQ(coach().action(), Step::Msg);
    EXPECT_THAT(session.textsOf("CoachBox"), Contains("یک نکته مهم بگم \nدریافت توپ خودکار انجام میشه"));
    EXPECT_EQ(world().timeScale, 0);
    coach().Clik();
}

TEST_F(MatchCoach, TheIndexedOnceOnlyFormStoresItsStepEvenWhenItShowsNothing) {
    // Each step is offered twice, with its stored key erased in between. The second call writes
    // the key again but does not stop time, so the memory of having shown the message in this run
    // lives outside the store.
    for (const Step step : {Step::Targetcoath, Step::Tec}) {
        const std::string key = "GamePlayOnboarding_Step_" + nameOf(step);
        store().erase(key);
        coach().ShowOneTime("first", step, 0);
        EXPECT_EQ(store().getInt(key), 1) << key;
        EXPECT_TRUE(TrainMsg_GamePlay::iscomplete(step));
        coach().Clik();
        session.step();
        store().erase(key);
        coach().ShowOneTime("second", step, 0);
        EXPECT_EQ(store().getInt(key), 1) << key;
        EXPECT_EQ(world().timeScale, 1) << "shown once while the game runs";
    }
}

TEST_F(MatchCoach, TheServeTargetTipShowsItsSecondPanelASecondAfterThePressAndThenFreesTheJoysticks) {
    const std::string first =
        "با سرویس سیبل‌ها را بزن. هر چه سیبل کوچک‌تر باشد امتیازش "
        "بیشتر "
        "است";
    const std::string second =
        "دکمه ضربه را روی یک تکنیک بکش و رها کن تا ضربه قوی‌تری بزنی";
    trainTip& tip = *matchScreen().TrainTip;
    // The joysticks are switched off first, so that finding the movement stick active at the end
    // proves that the tip brought it back.
    matchScreen().ActiveJoystic(false);
    ASSERT_FALSE(matchScreen().MovementJoystick->node().isActiveInTree());
    tip.ShowSRVmath(5, 6);
    session.step();
    EXPECT_THAT(session.textsOf("Tips"), Contains(first));
    EXPECT_THAT(session.textsOf("Tips"), testing::Not(Contains(second)));
    EXPECT_EQ(world().timeScale, 0);
    tip.Clik();
    EXPECT_EQ(world().timeScale, 1);
    session.step();
    EXPECT_FALSE(session.find("Tips"));
    // 0.8 s after the press is too early for the second panel; 0.4 s more makes 1.2 s, past the
    // one-second delay.
    session.wait(0.8f);
    EXPECT_FALSE(session.find("Tips"));
    session.wait(0.4f);
    EXPECT_THAT(session.textsOf("Tips"), Contains(second));
    EXPECT_THAT(session.textsOf("Tips"), testing::Not(Contains(first)));
    EXPECT_EQ(world().timeScale, 0);
    tip.Clik();
    EXPECT_EQ(world().timeScale, 1);
    // This is longer than the one-second delay, so a third panel would have shown up by now.
    session.wait(1.5f);
    EXPECT_FALSE(session.find("Tips")) << "nothing follows the second panel";
    EXPECT_TRUE(matchScreen().MovementJoystick->node().isActiveInTree());
}

// Each step leaves its own control free under the box's veil; the rest catch a click anywhere.
TEST_F(MatchCoach, EachStepLeavesItsOwnControlFree) {
    Canvas_GamePlay& screen = matchScreen();
    // A joystick's hole is the area that takes its touches.
    const Node& action = *screen.ActionJoystick->node().parent();
    const Node& movement = *screen.MovementJoystick->node().parent();
    const Node& timeOut = *screen.TimeOutBtn;
    const Node& gauge = screen.CoachInGame_->node();
    // Show is given index 1 below, so the button at index 1 is the one that has to stay free for
    // Tec.
    const Node& technique = screen.actionJoystickBtns.at(1)->node();
    // The rows depend on their order: End keeps the masks it finds, so it must directly follow
    // TimeOut. An empty list means that no control is singled out.
    const struct {
        Step step;
        std::vector<const Node*> free;
    } rows[] = {
        {Step::SRV, {&action}},
        {Step::Pass, {&action}},
        {Step::SPK, {&action}},
        {Step::BLK, {&action}},
        {Step::TimeOut, {&timeOut}},
        // The indexed form of the finished step leaves the masks of the message before it.
        {Step::End, {&timeOut}},
        {Step::SPK_DIR, {&movement, &action}},
        {Step::PAS_DIR, {&movement, &action}},
        {Step::coath, {&gauge}},
        {Step::Tec, {&technique}},
        {Step::SRV_DIR, {&movement}},
        {Step::RSV, {}},
        {Step::autoPass, {}},
        {Step::Energy, {}},
        {Step::Msg, {}},
        {Step::Targetcoath, {}},
    };
    for (const auto& row : rows) {
        const std::string name = nameOf(row.step);
        screen.Change_TimeOutBtn_Satus(true);
        coach().Show("x", row.step, 1);
        session.step();
        std::vector<const Node*> holes;
        for (const auto& veil : coach().node().getAllInTree<Veil>()) {
            if (veil->target) holes.push_back(&veil->target->node());
        }
        // Both lists are sorted by address, since the order in which the tree yields the veils
        // does not matter here.
        std::ranges::sort(holes);
        std::vector<const Node*> free = row.free;
        std::ranges::sort(free);
        EXPECT_EQ(holes, free) << name;
        // The click mask and the holes exclude each other: the mask is on exactly for the rows
        // with an empty list.
        const bool catchesAll = row.free.empty();
        EXPECT_EQ(coach().node().findNearest("ClickMask")->isActive(), catchesAll) << name;
        coach().Clik();
        session.step();
    }
}

// The box's own button keeps touches away for 0.3 s of real time, also while the match is paused.
TEST_F(MatchCoach, TheBoxsButtonBlocksTouchesForAThirdOfASecond) {
    coach().Show("x", Step::SRV);
    coach().ClickMsg();
    // Time must be stopped here, or the waits below could not tell real time from match time.
    ASSERT_EQ(world().timeScale, 0);
    EXPECT_FALSE(input().pointersEnabled);
    // 0.25 s is inside the block and 0.35 s is past it, so the two checks pin the release between
    // them.
    session.wait(0.25f);
    EXPECT_FALSE(input().pointersEnabled);
    session.wait(0.1f);
    EXPECT_TRUE(input().pointersEnabled);
    coach().Clik();
}

}  // namespace
}  // namespace pertasa
