// What a landing prediction costs, beside as many bare steps of a general physics library.

#include <btBulletDynamicsCommon.h>

#include "apps/bench/bench.h"
#include "game/match/ball_parts.h"

namespace pertasa::bench {

namespace {

// Times the game's landing prediction and, right after it, a Bullet world flying the same serve,
// and repeats the pair kRuns times. The medians of both and their ratio are printed, so a few
// interrupted runs hardly move the figures. Both share the start, the velocity and a court whose
// top is at height 0.
constexpr int kRuns = 400;

double bulletMilliseconds(Vec3 start, Vec3 velocity) {
    // Bullet takes half extents, so this is a box of 40 by 2 by 24, and moving it down by 1 puts
    // its top at 0.
    btBoxShape courtShape({20, 1, 12});
    btSphereShape ballShape(0.1f);
    // Mass 0 makes the court static. The ball's inertia is that of a solid sphere, 0.4 * 1 * 0.1 *
    // 0.1 = 0.004.
    btRigidBody court(0, nullptr, &courtShape), ball(1, nullptr, &ballShape, {0.004f, 0.004f, 0.004f});
    court.translate({0, -1, 0});
    ball.translate({start.x, start.y, start.z});
    ball.setLinearVelocity({velocity.x, velocity.y, velocity.z});

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared last, so that it is destroyed before the bodies, the solver and the dispatcher that
    // it points to.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.addRigidBody(&court);
    world.addRigidBody(&ball);
    return millisecondsOf([&] {
        // With 0 substeps Bullet advances by exactly the time given, one step per call.
        for (int step = 0; step < ph::maxiterate; ++step) world.stepSimulation(kFixedStepSeconds, 0);
    });
}

void measurePrediction() {
    World world;
    ph& predictor = world.root().addChild("predictor").add<ph>();
    Collider& court = world.root().addChild("court").add<Collider>(Collider::Shape{{0, -1, 0}, {40, 2, 24}});
    Body& ball = world.root().addChild("ball").add<Body>();
    // A simple serve, the longest flight of a rally.
    const Vec3 start{-9, 2.6f, 0}, velocity{7.6f, 9, 0};

    std::vector<double> predictions, floors;
    for (int run = 0; run < kRuns; ++run) {
        ball.node().setPosition(start);
        predictions.push_back(millisecondsOf([&] { predictor.flyAhead(ball, velocity, -9.81f, court).value(); }));
        floors.push_back(bulletMilliseconds(start, velocity));
    }
    const double prediction = percentile(predictions, 0.5), floor = percentile(floors, 0.5);
    report("predict_ms", prediction);
    report("predict_ms_floor", floor);
    report("predict_ratio", prediction / floor);
}

const Benchmark predict("predict", measurePrediction);

}  // namespace

}  // namespace pertasa::bench
