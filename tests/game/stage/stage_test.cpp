/*
 * Plays the athlete's clips in a small scene and measures where his bones end up, once a clip has
 * run and the scene has been drawn. A test sets a state on an animator, advances the world by
 * seconds or by single frames, then reads bones through a helper that draws first. Drawing matters
 * because the reach of the hands and the planting of the feet are judged on the drawn pose. The
 * scene, the world and the sketch are shared by the steps of a test, so a loop starts each round
 * by playing its state anew. The last test turns to the halls and checks that drawing leaves the
 * game's random numbers alone.
 */
#include "engine/animation/animator.h"
#include "engine/render/mesh.h"
#include "game/stage/hall_look.h"
#include "tests/engine/fixture.h"

namespace pertasa {
namespace {

/// One athlete at the origin facing +z, and a ball far away.
class Stage : public EngineTest {
protected:
    // The ball starts 50 up, out of reach, so that it draws no hand until a test brings it close.
    Stage() {
        show(R"(<camera pos="0 15 -25" rot="29 0 0"/> <use key="stage/athlete" name="Player"/>
                <use key="stage/ball" name="Ball" pos="0 50 0"/> <use key="stage/serve-ball" name="Held"/>)");
    }

    void play(std::string_view state, float seconds) {
        named<Animator>("Player")->play(state);
        world.run(seconds);
    }
    // Draws the scene before reading, so the position is the one seen on screen. Each call draws
    // again, which the tests use to compare two drawings of one moment.
    Vec3 drawn(std::string_view bone) {
        sketchScene(sketch);
        return named(bone)->position();
    }

    /// From a wrist to the centre of a ball that lies on the hand or forearm.
    static constexpr float kTouching = 0.36f;
    Sketch sketch;
};

TEST_F(Stage, EachServeMeetsTheBallWithTheRightHandAtItsLaunchPoint) {
    const std::pair<const char*, Vec3> serves[] = {
        {"WaveSrv2", {0, 2.6f, 0.4f}}, {"WaveSrv3", {0, 3, 0.4f}}, {"JumpSrv_H0", {0, 3.6f, 1}}};
    for (const auto& [state, launch] : serves) {
        named<Animator>("Held")->play(state);
        // Stops one frame short of a full second. The held ball must already be at its launch
        // point there, and the step below brings the clip to the second itself, where the hand is
        // measured.
        play(state, 1 - kFrameSeconds);
        EXPECT_LT(glm::distance(named("FakeBall")->position(), launch), 1e-3)
            << state << " must be there a frame early";
        world.step();
        EXPECT_LT(glm::distance(drawn("HandR"), launch), kTouching) << state;
        EXPECT_GT(drawn("ArmR").x, drawn("ArmL").x) << state;
    }
}

TEST_F(Stage, TheHandsGoToABallAtTheEdgeOfTheHandAreaAndMoveNothingElse) {
    const struct {
        const char* state;
        float seconds;
        Vec3 ball;
    } contacts[] = {{"RSV_Down", 0.2f, {0.4f, 1.05f, 0.75f}},
                    {"RSV_Middle", 0.3f, {-0.3f, 1.45f, 0.7f}},
                    {"Pass_Down", 0.2f, {0.25f, 1.62f, 0.55f}},
                    {"SPK_UP", 0.4f, {-0.3f, 3.5f, 0.45f}},
                    {"SPK3_H0", 0.47f, {0.45f, 3.3f, 0.6f}}};
    for (const auto& [state, seconds, ball] : contacts) {
        // Placed before the clip runs, so the hands have their target during the whole approach.
        named("Ball")->setPosition(ball);
        play(state, seconds);
        const Vec3 hand = drawn("HandR");
        EXPECT_LT(glm::distance(hand, ball), kTouching) << state;
        // No time passes between the two drawings, so a reach added onto the last drawn pose, and
        // not onto the clip's own, would show as a moved hand.
        EXPECT_LT(glm::distance(drawn("HandR"), hand), 1e-4) << "drawing twice must not reach twice";
        EXPECT_EQ(named("Ball")->position(), ball);
        EXPECT_EQ(named("Player")->position(), Vec3(0));
    }
}

TEST_F(Stage, APlantedFootStaysPutWhicheverWayHeMoves) {
    // The last are clips that are no gait, which the game may play while it still moves him: a dig on the run.
    const std::pair<const char*, Vec3> moves[] = {
        {"Side", {4, 0, 0}},        {"Forward", {0, 0, 2.5f}}, {"Back", {0, 0, -4}},       {"Walk", {1, 0, 1}},
        {"RUN_Left", {-2, 0, 0}},   {"RUN_Left", {2, 0, 0}},   {"RSV_Down", {0, 0, 4.5f}}, {"RSV_Middle", {-3, 0, 1}},
        {"IDL0", {2.5f, 0, -2.5f}}, {"delay", {0, 0, -3}}};
    for (const auto& [state, velocity] : moves) {
        named<Animator>("Player")->play(state);
        int plantedFrames = 0;
        for (int frame = 0; frame < 70; ++frame) {
            const Vec3 before = drawn("StepR");
            // The test moves him itself, as the game would, so a foot that stands still must be
            // held back against the body's movement.
            named("Player")->localPosition += velocity * kFrameSeconds;
            world.step();
            const Vec3 slide = drawn("StepR") - before;
            // The first 10 frames are left for the clip to settle, so 60 of the 70 count. Only the
            // slide along the floor is measured, as a foot may rise or sink without slipping.
            if (frame >= 10 && std::hypot(slide.x, slide.z) < 0.003f) ++plantedFrames;
        }
        EXPECT_GE(plantedFrames, 8) << state;
    }
}

TEST_F(Stage, EveryStateKeepsHimInOnePieceAndOutOfTheFloor) {
    for (const auto& [state, clip] : ClipSet::named("athlete").clips) {
        named<Animator>("Player")->play(state);
        // Samples every tenth of a second and may run just past the end: a clip of 0.25 is looked
        // at after 0.1, 0.2 and 0.3.
        for (float time = 0; time < clip.length; time += 0.1f) {
            world.run(0.1f);
            EXPECT_GT(std::min(drawn("FootL").y, drawn("ShinR").y), 0.05f) << state << " at " << time;
        }
    }
    EXPECT_LT(Model::named("athlete/body").triangleCount(), 1200);
}

TEST_F(Stage, EveryPieceDrawsWithoutUsingTheGamesRandomNumbers) {
    for (const std::string& key : layoutKeys()) {
        if (key.starts_with("stage/")) instantiate(key, world.root());
    }
    // A copy of the generator, taken after the pieces are built, so numbers used in building them
    // do not count. If drawing takes none, the copy and the original give the same next number.
    Random untouched = rng();
    const auto hall = named<HallLook>("HallLook");
    ASSERT_EQ(hall->count(), 4);
    for (int index = 0; index < hall->count(); ++index) {
        hall->show(index);
        world.run(0.2f);
        EXPECT_TRUE(sketchScene(sketch));
    }
    EXPECT_EQ(rng().next(), untouched.next());
}

}  // namespace
}  // namespace pertasa
