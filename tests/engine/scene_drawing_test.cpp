/*
 * Checks the geometry behind the picture: camera projection, model surfaces, limb bending,
 * particles and the ball's wake. The scene tests build nodes from layout text through `show` and
 * find them by name, while the model and emitter tests need no world. Most expected values are
 * simple geometry, and one test also draws a frame offscreen and compares pixels with the
 * projection.
 */
#include "engine/animation/limb.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/model.h"
#include "engine/render/particles.h"
#include "engine/ui/screen.h"
#include "tests/engine/fixture.h"

namespace pertasa {
namespace {

using SceneDrawing = EngineTest;

// Canvas coordinates start at the centre with y upward, and the picture's start at the top left
// with y downward. So a canvas point (x, y) is the pixel (640 + x, 360 - y). The pixel mirrored to
// the left must not be red, which rules out a flipped x axis in the drawing.
TEST_F(SceneDrawing, LookingAlongZPutsXOnTheRightInBothTheCanvasAndThePicture) {
    show(R"(<camera name="Eye" pos="0 15 -25" rot="29 0 0" fov="23"/>
            <mesh model="ball/ball" pos="5 0 3" color="#ff0000" lit="false"/>)");
    const Vec2 shown = named<Camera>("Eye")->toCanvas({5, 0, 3});
    EXPECT_GT(shown.x, 100);
    EXPECT_GT(shown.y, 0);
    // The point lies at z = -30, behind the camera at -25. It has to land far off the canvas, or
    // something behind the viewer would appear on the screen.
    EXPECT_GT(named<Camera>("Eye")->toCanvas({0, 15, -30}).x, 1280) << "behind the camera";

    Window window(Window::Kind::Offscreen, "", {1280, 720});
    window.renderer().draw();
    const Bitmap picture = Renderer::capture();
    const Pixel red{255, 0, 0, 255};
    EXPECT_EQ(picture.at(640 + roundToInt(shown.x), 360 - roundToInt(shown.y)), red);
    EXPECT_NE(picture.at(640 - roundToInt(shown.x), 360 - roundToInt(shown.y)), red);
}

// With 90 degrees, a point as high as it is deep meets the top edge, 360 above the centre. At 16:9
// the side edge at depth 9 is x = 16. On the 4:3 window that point must still be on the edge, so
// the view grows in height instead of being cut at the sides.
TEST_F(SceneDrawing, TheFieldOfViewIsVerticalButANarrowScreenLosesNothingAtTheSides) {
    show(R"(<camera name="Eye" fov="90"/>)");
    EXPECT_NEAR(named<Camera>("Eye")->toCanvas({0, 10, 10}).y, 360, 0.01);
    screen().setWindowSize({1024, 768});
    EXPECT_NEAR(named<Camera>("Eye")->toCanvas({16, 0, 9}).x, screen().canvasRect().size().x / 2, 0.01);
}

TEST(Models, ShapesFaceOutwardAlsoWhenMirroredAndFollowTheOtherSidesBone) {
    const Json file = Json::parse(R"({"pair": [
        {"ball": 1, "pos": [5, 0, 0], "bone": "ArmR", "mirror": true},
        {"box": 1, "pos": [5, 0, 0], "bone": "ArmR", "mirror": true, "material": "box"}]})");
    const Model model = Model::fromJson(file, "pair");
    for (const Model::Part& part : model.parts) {
        for (const auto& [a, b, c] : part.triangles) {
            const Model::Vertex& corner = part.vertices[a];
            // Subtracts the centre of the copy that the corner belongs to, 5 or -5. A corner at x
            // = -5.5 gives -0.5, which points away from the mirrored shape.
            const Vec3 outward = corner.position - Vec3(std::copysign(5, corner.position.x), 0, 0);
            // Mirroring reverses the order of a triangle's corners as seen from outside, so the
            // winding is checked apart from the stored normals.
            const Vec3 front =
                glm::cross(part.vertices[b].position - corner.position, part.vertices[c].position - corner.position);
            EXPECT_GT(glm::dot(front, outward), 0);
            EXPECT_GT(glm::dot(corner.normal, outward), 0);
            EXPECT_EQ(model.bones[corner.bones[0]], corner.position.x > 0 ? "ArmR" : "ArmL");
        }
    }
    const Model::Part& balls = model.parts.at(0);
    // In a closed surface each edge belongs to two triangles: a tetrahedron has 6 edges and 4
    // triangles, and 6 * 2 = 4 * 3.
    EXPECT_EQ(balls.edges.size() * 2, balls.triangles.size() * 3) << "an open seam would break the outline";
}

// Among the refused are a tube with a single ring, a shape that uses itself and one that uses a
// name absent from the file.
TEST(Models, NonsenseIsRefused) {
    for (const char* shapes : {R"([{"cone": 1}])", R"([{"tube": [{"r": 1}]}])", R"([{"box": 1, "color": "red"}])",
                               R"([{"use": "thing"}])", R"([{"use": "other"}])"}) {
        const Json file = Json::object({{"thing", Json::parse(shapes)}});
        EXPECT_THROW(Model::fromJson(file, "thing"), std::runtime_error) << shapes;
    }
}

// The bones are 0.5 and 0.4 long and the hip is at (0, 1, 0). The first target is 0.63 away, so
// the foot lands on it with the knee forward for either sign of `bend`. The second is 5 away, so
// the limb is stretched straight and ends 0.9 from the hip.
TEST_F(SceneDrawing, ALimbEndsOnItsTargetOrStretchesTowardIt) {
    show(R"(<node name="Hip" pos="0 1 0" rot="20 70 5"><node name="Knee" pos="0 -0.5 0">
            <node name="Foot" pos="0 -0.4 0"/></node></node>)");
    for (const float bend : {1.0f, -1.0f}) {
        const Limb limb{named("Hip"), named("Knee"), named("Foot"), bend};
        limb.reach({0.2f, 0.4f, 0}, kForward);
        EXPECT_LT(glm::distance(limb.end->position(), Vec3(0.2f, 0.4f, 0)), 1e-3);
        EXPECT_GT(limb.lower->position().z, 0.2f);
        limb.reach({5, 1, 0}, kForward);
        EXPECT_LT(glm::distance(limb.end->position(), Vec3(0.9f, 1, 0)), 0.01);
    }
}

// With a delay of 0.5 and a life of 1, the burst exists from 0.5 to 1.5, so it is empty at 0.4 and
// at 1.6.
TEST(Emitters, ABurstEndsAndAStreamGoesOn) {
    Emitter emitter{.count = 10, .life = 1, .delay = 0.5f, .spread = 30, .speed = {2, 4}};
    EXPECT_THAT(emitter.particlesAt(0.4f, false), testing::IsEmpty());
    EXPECT_THAT(emitter.particlesAt(1.6f, false), testing::IsEmpty());
    EXPECT_THAT(emitter.particlesAt(1, false), testing::SizeIs(10));
    for (const auto& particle : emitter.particlesAt(1, false)) EXPECT_LE(angleBetween(particle.offset, kUp), 30.1f);
    emitter.loop = true;
    EXPECT_THAT(emitter.particlesAt(100.03f, false), testing::SizeIs(10));
}

// Steps of 2 a frame are a flight, and half a frame back lies midway between 2 and 4. The jump
// from 4 to -9 is a placing, so the old points are dropped and no streak is drawn across the
// field.
TEST_F(SceneDrawing, AWakeFollowsAFlightButNotAPlacing) {
    Wake wake;
    for (const float x : {0.0f, 2.0f, 4.0f}) {
        world.step();
        wake.note({x, 0, 0}, 1);
    }
    EXPECT_NEAR(wake.placeAt(world.time() - kFrameSeconds / 2).x, 3, 1e-3);
    world.step();
    wake.note({-9, 0, 0}, 1);
    EXPECT_THAT(wake.points(), testing::SizeIs(1));
}

}  // namespace
}  // namespace pertasa
