// What a landing prediction costs, beside the longest flight it may have to step.

#include "apps/bench/bench.h"
#include "game/match/ball_parts.h"

namespace pertasa::bench {

namespace {

constexpr int kRuns = 400;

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
        ball.velocity = velocity;
        predictions.push_back(millisecondsOf([&] { predictor.flyAhead(ball, velocity, -9.81f, court).value(); }));
        floors.push_back(millisecondsOf([] {
            for (int step = 0; step < ph::maxiterate; ++step) physics().step(kFixedStepSeconds);
        }));
    }
    const double prediction = percentile(predictions, 0.5), floor = percentile(floors, 0.5);
    report("predict_ms", prediction);
    report("predict_ms_floor", floor);
    report("predict_ratio", prediction / floor);
}

const Benchmark predict("predict", measurePrediction);

}  // namespace

}  // namespace pertasa::bench
