/*
 * Builds small widget trees from XML in a harness session, lets the session's clock run, and
 * compares scales, positions, opacity and activity with expected values. A test keeps references
 * into its tree and alternates waits or taps with checks, so the length of a wait is part of what
 * it pins: a check before and one after bracket the moment when an animation must end. Several
 * checks follow an activation with no wait between, as they are about the pose in which a showing
 * begins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/session.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "game/frame/effects.h"
#include "game/frame/press_animations.h"
#include "game/frame/window_animation.h"

namespace pertasa {
namespace {

using testing::ElementsAre;

class Animations : public testing::Test {
protected:
    /// Puts the widgets on a canvas, and gives the first.
    static Node& build(const std::string& widgets) {
        // The name "test" is registered anew at each call, also several times within one test. A
        // second widget in the string is reached from the returned one through parent()->child(1).
        addLayouts("test", "<canvas key='test'>" + widgets + "</canvas>");
        return *instantiate("test", world().root())->child(0);
    }

    harness::Session session{{.scene = ""}};
};

TEST_F(Animations, AWindowThatOnlyHidesIsWholeAtItsNextShowing) {
    Node& dialog = build(R"(<dialog title="t" script="Destroying" isdes="false" on-close="CloseWindow"/>)");
    const Ref<Node> window = dialog.find("window");
    for (int showing = 0; showing < 2; ++showing) {
        // On the second round this is the showing after a hide, which must begin small again and
        // end whole.
        dialog.setActive(true);
        EXPECT_LT(window->localScale.x, 0.1f);
        session.wait(0.6f);
        EXPECT_EQ(window->localScale.x, 1);
        EXPECT_EQ(dialog.get<Box>()->opacity, 1);

        session.tap("close");
        session.wait(0.15f);
        // The close is asked for a second time 0.15 s after the tap. The dialog must still be
        // active with its opacity already at 0, and be hidden 0.3 s later, so the repeat neither
        // hides it at once nor keeps it up.
        dialog.get<UiWindowsEnableAnimation>()->StartCloseAnim();
        EXPECT_TRUE(dialog.isActive());
        EXPECT_EQ(dialog.get<Box>()->opacity, 0);
        session.wait(0.3f);
        EXPECT_FALSE(dialog.isActive());
    }
}

TEST_F(Animations, EveryDialogPopsAndRunsItsCloseOnlyWhenItHasShrunk) {
    // Closing either dialog hides the whole box that holds both. With isdes="false" the box
    // survives, which lets the test show it again further down.
    Node& screen = build(R"(<box script="Destroying" isdes="false">
        <dialog name="lower" title="t" on-close="Close"/><dialog name="upper" title="t" on-close="Close"/></box>)");
    const Ref<Node> lower = screen.find("lower"), upper = screen.find("upper");
    EXPECT_LT(upper->find("window")->localScale.x, 0.1f);
    session.wait(0.6f);
    EXPECT_EQ(upper->find("window")->localScale.x, 1);
    // Only the dialog in front shows its title, whichever was shown last.
    EXPECT_FALSE(lower->find("window/ribbon")->isActive());
    EXPECT_TRUE(upper->find("window/ribbon")->isActive());
    lower->moveToFront();
    session.wait(0.1f);
    EXPECT_TRUE(lower->find("window/ribbon")->isActive());
    EXPECT_FALSE(upper->find("window/ribbon")->isActive());
    upper->moveToFront();
    session.wait(0.1f);

    session.tap("upper/window/close");
    // These two waits bracket the shrink: the box is still active 0.3 s after the tap and hidden
    // at 0.5 s.
    session.wait(0.3f);
    EXPECT_TRUE(screen.isActive()) << "the window closed before its shrink was over";
    session.wait(0.2f);
    EXPECT_FALSE(screen.isActive());
    screen.setActive(true);
    // Hiding the dialog in front hands the title to the other one at once, as the next check comes
    // without a wait.
    upper->setActive(false);
    EXPECT_TRUE(lower->find("window/ribbon")->isActive());
    session.wait(0.6f);
    EXPECT_EQ(lower->find("window")->localScale.x, 1);
    EXPECT_EQ(lower->get<Box>()->opacity, 1);
}

TEST_F(Animations, AClosingDialogTakesNoMoreTaps) {
    Node& screen = build(R"(<box script="Destroying" isdes="false">
        <dialog name="d" title="t" on-close="Close"><button name="act" label="a"/></dialog></box>)");
    int acted = 0;
    screen.find("d/window/body/act")->get<Button>()->tapped.add([&] { ++acted; });
    session.wait(0.6f);
    const Vec2 act = screen.find("d/window/body/act")->get<Box>()->canvasRect().centre();
    session.tapAt(act);
    session.wait(0.1f);
    EXPECT_EQ(acted, 1);

    session.tap("d/window/close");
    session.wait(0.05f);
    // The centre is measured anew because the shrinking window may have moved the button. A tap at
    // the old point could miss it, and the test would then pass without proving that taps are
    // refused.
    session.tapAt(screen.find("d/window/body/act")->get<Box>()->canvasRect().centre());
    session.wait(0.6f);
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(screen.isActive());
}

TEST_F(Animations, ADialogOpenedWhileTheGameIsPausedStillPopsAndCloses) {
    // A match stands still under a coach's tip, and a question may be asked there.
    world().timeScale = 0;
    Node& screen =
        build(R"(<box script="Destroying" isdes="false"><dialog name="d" title="t" on-close="Close"/></box>)");
    // The wait goes on while the world's time stands still, so the pop and the close must not run
    // on scaled time.
    session.wait(0.6f);
    EXPECT_EQ(screen.find("d/window")->localScale.x, 1);
    EXPECT_GT(screen.find("d/veil")->get<Image>()->color.a, 0.8f);
    session.tap("d/window/close");
    session.wait(0.6f);
    EXPECT_FALSE(screen.isActive());
}

TEST_F(Animations, APopWithoutABackdropStillGrowsAndAStepListThatDoesNotStartOnlySaysSo) {
    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Node& bare = build(R"(<box script="UiWindowsEnableAnimation"/>
                          <box pos="5 0 0"><AnimationBotton isAutoStart="false"><step type="Position" by="30 0 0"/>
                          </AnimationBotton></box>)");
    const Node& idle = *bare.parent()->child(1);
    EXPECT_FLOAT_EQ(bare.localScale.x, 0.01f);
    session.wait(0.6f);
    EXPECT_EQ(bare.localScale.x, 1);
    EXPECT_EQ(idle.localPosition, Vec3(5, 0, 0));
    // The step list writes this line although isAutoStart is false, and the single count shows
    // that the pop beside it writes none.
    EXPECT_EQ(std::ranges::count(lines, "Enable Object"), 1);
}

TEST_F(Animations, APressKeepsTheBottomEdgeAndCancelsTheLastReleasesAction) {
    Node& button = build(R"(<box size="100" script="UiClickScaleAnimation" AcherPovit="Bottom"/>)");
    const auto press = button.get<UiClickScaleAnimation>();
    int ended = 0;
    press->ScaleUp([&] { ++ended; });
    // The press comes before the release has run, so the release's action is dropped: `ended` is
    // still 0 a second later. The release further down is left alone and runs its action once.
    press->ScaleDown();
    session.wait(1);
    EXPECT_FLOAT_EQ(button.localScale.x, 0.95f);
    // The box is 100 high, with its bottom edge at -50 at rest. At scale 0.95 its half height is
    // 47.5, so the node has to sink by 2.5 to keep that edge in place.
    EXPECT_NEAR(button.get<Box>()->canvasRect().min.y, -50, 0.01f);
    EXPECT_EQ(ended, 0);

    press->ScaleUp([&] { ++ended; });
    session.wait(1);
    EXPECT_NEAR(button.get<Box>()->canvasRect().min.y, -50, 0.01f);
    EXPECT_EQ(ended, 1);
}

TEST_F(Animations, APressFromAnotherScaleStillMeasuresFromTheRestingOne) {
    Node& button = build(R"(<box size="100" script="UiClickScaleAnimation" AcherPovit="Bottom"/>)");
    button.localScale = Vec3(0.9f);
    button.get<UiClickScaleAnimation>()->ScaleDown();
    session.wait(1);
    // The press takes 0.05 off the scale of 0.9 that it finds, but the shift is measured from 1:
    // (0.85 - 1) * 50 = -7.5. Measured from 0.9 it would be only -2.5.
    EXPECT_NEAR(button.localPosition.y, (0.85f - 1) * 50, 0.01f);
}

TEST_F(Animations, MovingAndScalingStepsWorkInThePlane) {
    Node& icon = build(R"(<box><AnimationBotton><step type="Scale" by="0.5 0.5 0"/></AnimationBotton></box>)");
    session.wait(0.5f);
    EXPECT_GT(icon.localScale.x, 1.1f);
    // The z scale goes to 0 while the step runs, not to 1 plus the step's 0.
    EXPECT_EQ(icon.localScale.z, 0);
}

TEST_F(Animations, StepsGoOutAndBackAndPause) {
    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Node& icon = build(
        R"(<box><AnimationBotton><step type="Position" by="30 0 0" back="true"/><step time="1"/></AnimationBotton></box>)");
    std::vector<int> places;
    for (int second = 0; second < 5; ++second) {
        session.wait(1);
        places.push_back(roundToInt(icon.localPosition.x / 10));
    }
    // Samples at 1 to 5 s, in tens of units: out at 30, back at 0, held there for two more
    // samples, then out again. A round thus takes about 4 s, of which the pause with time="1"
    // fills two.
    EXPECT_THAT(places, ElementsAre(3, 0, 0, 0, 3));
    icon.setActive(false);
    EXPECT_EQ(std::ranges::count(lines, "Enable Object"), 1);
    EXPECT_EQ(std::ranges::count(lines, "Disable Object"), 1);
}

TEST_F(Animations, EachStepEndsInTheStartPoseForTheNextOne) {
    Node& pulse = build(R"(<box><AnimationBotton><step type="Scale" time="0.2" by="0.2 0.2 0" back="true"/>
                              <step time="0.25"/></AnimationBotton></box>
                           <box pos="0 0 3"><AnimationBotton isRepet="false">
                              <step type="Position" time="0.5" by="10 0 5"/></AnimationBotton></box>)");
    const Node& move = *pulse.parent()->child(1);
    // A move off the plane flattens z while it runs.
    session.wait(0.25f);
    EXPECT_GT(move.localPosition.x, 1);
    EXPECT_EQ(move.localPosition.z, 0);
    // A pulse out and back over 0.4 s and a frame, then a pause: it holds the start scale, the flattened z too.
    session.wait(0.3f);
    // Twelve checks a thirtieth of a second apart run from 0.55 s to about 0.92 s. The pause that
    // begins after about 0.43 s must therefore hold for longer than the 0.25 s in its step.
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_EQ(pulse.localScale, Vec3(1)) << "frame " << frame << " of the pause";
        session.wait(1.0f / 30);
    }
    // The move lands back where it began.
    EXPECT_EQ(move.localPosition, Vec3(0, 0, 3));
}

TEST_F(Animations, TurningStepsGoBetweenTheTwoRotationsNotTheirAngles) {
    // Slow steps, so that a frame moves them by a hair: a quarter turn and a whole turn.
    Node& quarter =
        build(R"(<box><AnimationBotton><step type="Rotation" time="100" by="0 0 90"/></AnimationBotton></box>
                             <box><AnimationBotton><step type="Rotation" time="100" by="0 0 360"/></AnimationBotton></box>)");
    const Node& whole = *quarter.parent()->child(1);
    // A rotation can be written with two opposite quaternions, whose angles add up to 360 degrees.
    // The smaller one is taken, so 338.4 counts as 21.6.
    const auto degrees = [](const Node& node) {
        const float turned = glm::degrees(glm::angle(node.localRotation));
        return std::min(turned, 360 - turned);
    };
    // A quarter of the time through, the straight line between the rotations lags behind the angles' 22.5 degrees.
    session.wait(25);
    // From (1, 0) to (0.707, 0.707), a quarter of the way is (0.927, 0.177). That is a half angle
    // of 10.8 degrees and so a turn of 21.6.
    EXPECT_NEAR(degrees(quarter), 21.6f, 0.2f);
    // Half way, both come to 45; a whole turn is the rotation that it began at, all the way.
    session.wait(25);
    EXPECT_NEAR(degrees(quarter), 45, 0.2f);
    EXPECT_NEAR(degrees(whole), 0, 0.2f);
}

TEST_F(Animations, ADragAnywhereTurnsTheModelAboutItsUpright) {
    Node& model = build(R"(<box size="10" script="Rotate3DObject"/>)");
    const auto turnOf = [&](Vec2 by) {
        // The turn is measured against the rotation before this drag, so the three drags can
        // follow one another on the same model.
        const Quat before = model.localRotation;
        input().pointerDown(0, {300, 200});
        session.step();
        input().pointerMove(0, Vec2(300, 200) + by);
        session.step();
        input().pointerUp(0);
        session.step();
        const Vec3 turned = toEuler(glm::inverse(before) * model.localRotation);
        // Brings the angle between -180 and 180, so that a turn read as 356 counts as -4. The
        // expected values show that x and y add up: 10 along either gives -4, and 10 with -10
        // cancels out.
        return roundToInt(std::remainder(turned.y, 360.0f));
    };
    EXPECT_EQ(turnOf({10, 0}), -4);
    EXPECT_EQ(turnOf({0, 10}), -4);
    EXPECT_EQ(turnOf({10, -10}), 0);
}

TEST_F(Animations, GroupsComeToLifeOneAfterAnother) {
    Node& group = build(R"(<box>
        <UiScaleChildsByIndex DelayByIndex="1"/>
        <UiTurnOnByIndex selectable="b" ToEnable="true"/>
        <UiSideButtonsAnimation AnimDuration="0.5" DoAfterCompleted="StartWork"><slide target="a" to="40"/></UiSideButtonsAnimation>
        <box id="a" pos="-100 0"/><box id="b" scale="0" active="false"/></box>)");
    const Ref<Node> a = group.find("a"), b = group.find("b");
    session.wait(0.8f);
    // At 0.8 s `a` has grown and slid to 40. `b` is active but still at scale 0, as its turn in
    // the growing comes later; by 1.6 s it has grown too.
    EXPECT_EQ(std::tuple(a->localScale.x, b->localScale.x, a->localPosition.x, b->isActive()),
              std::tuple(1, 0, 40, true));
    session.wait(0.8f);
    EXPECT_EQ(b->localScale.x, 1);
    group.setActive(false);
    // Hiding the group puts scale and place back at once, so the next showing starts from the
    // beginning.
    EXPECT_EQ(std::tuple(a->localScale.x, a->localPosition.x), std::tuple(0, -100));
}

TEST_F(Animations, AHiddenChildIsCarriedToTheEnd) {
    Node& group = build(
        R"(<box script="UISortChildByActive"><box pos="0 0" active="false"/><box repeat="3" pos="{n} 0"/></box>)");
    std::vector<float> places;
    for (const auto& child : group.children()) places.push_back(child->localPosition.x);
    EXPECT_THAT(places, ElementsAre(3, 0, 1, 2));
}

TEST_F(Animations, HiddenChildrenGiveTheirSlotsToTheShownOnes) {
    // Which children are shown, and the slot that each ends in.
    const std::pair<std::vector<bool>, std::vector<float>> cases[] = {
        {{false, true, true, true}, {3, 0, 1, 2}},
        {{false, false, true, true}, {3, 2, 1, 0}},
        {{true, false, true, false, true}, {0, 4, 1, 2, 3}},
        {{true, true, true}, {0, 1, 2}},
    };
    // Child i starts at x = i, and the exact slots count, not just that shown children come first.
    // In the second row the two shown ones end in reverse, at 1 and 0; in the third, hidden child
    // 3 gets slot 2, between shown ones.
    for (const auto& [shown, slots] : cases) {
        std::string xml = R"(<box script="UISortChildByActive">)";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            xml += fmt::format(R"(<box pos="{} 0" active="{}"/>)", i, shown[i] ? "true" : "false");
        }
        Node& group = build(xml + "</box>");
        std::vector<float> places;
        for (const auto& child : group.children()) places.push_back(child->localPosition.x);
        EXPECT_EQ(places, slots) << xml;
        group.destroy();
    }
}

TEST_F(Animations, TheMaskMovesWhileTheGameIsPaused) {
    world().timeScale = 0;
    const Node& mask = build(R"(<box script="AnimMask"/>)");
    // Read straight after the build: the mask begins at more than three times its size and must be
    // down to 1 half a second later.
    EXPECT_GT(mask.localScale.x, 3);
    session.wait(0.5f);
    EXPECT_EQ(mask.localScale.x, 1);
}

}  // namespace
}  // namespace pertasa
