/*
 * Tests a ball's physics and the animator's events and poses with hand-computed numbers. In the
 * Physics tests, colliders are placed, the ball is launched, physics alone is stepped by the fixed
 * step, and then the ball's position and the contacts that its Listener recorded are checked. The
 * Animation and Blending tests step the whole world instead and read the nodes' local positions or
 * the numbers that clip events hand to a Gate. The animated nodes must have the names that the
 * clips key, such as "arm" and "leg".
 */
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "tests/engine/fixture.h"

namespace pertasa {
namespace {

using testing::ElementsAre;
using Phase = Contact::Phase;

// The contact is stored before `react` runs, so a reaction already finds it in `contacts`, where
// the first one makes the size 1.
struct Listener : Component, ContactHandler {
    std::vector<Contact> contacts;
    std::function<void()> react;

    void onContact(const Contact& contact) override {
        contacts.push_back(contact);
        if (react) react();
    }
};

class Physics : public EngineTest {
protected:
    // The wall hangs from the root, so its local position is its position in the world.
    Collider& addCollider(Vec3 position, Collider::Shape shape, ColliderKind kind = ColliderKind::solid) {
        Node& node = world.root().addChild("wall");
        node.localPosition = position;
        Collider& collider = node.add<Collider>(shape);
        collider.kind = kind;
        return collider;
    }
    // One test launches the same ball 500 times and expects each flight to open with Begun, so
    // what the body remembers and what the listener recorded must both go.
    void launch(Vec3 from, Vec3 velocity) {
        ball.setPosition(from);
        body.velocity = velocity;
        body.forgetContacts();
        listener.contacts.clear();
    }
    // Steps physics directly and no world frame. A step is 0.02 s, so 100 steps are the 2 s that
    // the closed form is asked for below.
    static void run(int steps) {
        while (steps-- > 0) physics().step(kFixedStepSeconds);
    }
    // Reads the gravity at the time of the call, so a test that changes gravity must do so before
    // it works out a place on the path.
    static Vec3 closedForm(Vec3 from, Vec3 velocity, float t) {
        return from + velocity * t + physics().gravity * (t * t / 2);
    }

    // The order matters: `body` and `listener` are added to `ball`, so it has to be initialised
    // first.
    Node& ball = world.root().addChild("ball");
    Body& body = ball.add<Body>();
    Listener& listener = ball.add<Listener>();
};

// At 60 m/s the ball covers 1.2 m in a step, twelve times the wall's thickness, so looking only at
// where a step ends would miss the wall.
TEST_F(Physics, AtSixtyMetresASecondTheBallNeverPassesAThinWall) {
    addCollider({0, 0, 0}, {.size = {0.1f, 60, 60}});
    for (int flight = 0; flight < 500; ++flight) {
        // Sideways parts of up to 0.8 leave at least 0.66 of the speed along x, about 40 m/s. The
        // longest run-up of 9 m then takes 0.23 s, well within the 25 steps, or 0.5 s.
        const Vec3 direction = normalized(Vec3(1, rng().range(-0.8f, 0.8f), rng().range(-0.8f, 0.8f)));
        launch({rng().range(-9.0f, -3.0f), 0, 0}, direction * 60.0f);
        run(25);
        // The wall's face is at -0.05 and the ball's radius is 0.1, so its centre can come no
        // nearer than -0.15, and after the bounce it must be farther off.
        ASSERT_LT(ball.position().x, -0.15f) << flight;
        // `at` throws when nothing was hit, which fails the test before the plain indexing below
        // could read an empty vector.
        ASSERT_EQ(listener.contacts.at(0).phase, Phase::Begun);
        ASSERT_NEAR(listener.contacts[0].point.x, -0.05f, 1e-3);
        ASSERT_EQ(listener.contacts[0].normal, Vec3(-1, 0, 0));
    }
}

TEST_F(Physics, TheFlightStaysOnTheClosedFormAlsoThroughASensor) {
    physics().gravity.y = -30;
    const Vec3 from(-9, 3, 0), velocity = normalized(Vec3(2, 1, 0.1f)) * 60.0f;
    // 0.31 s lies in the middle of a step, between 0.30 and 0.32, so the sensor is not centred on
    // a place where a step ends.
    addCollider(closedForm(from, velocity, 0.31f), {.radius = 0.5f}, ColliderKind::sensor);
    launch(from, velocity);
    run(100);
    EXPECT_LT(glm::distance(ball.position(), closedForm(from, velocity, 2)), 0.01f);
    // The ball may overlap the sensor for more than one step, but only the first touch counts as
    // Begun.
    EXPECT_EQ(std::ranges::count(listener.contacts, Phase::Begun, &Contact::phase), 1);
}

TEST_F(Physics, AHandlerFindsTheBallAtTheTouchAndItsVelocityWins) {
    body.usesGravity = false;
    addCollider({0, 0, 0}, {.radius = 0.5f}, ColliderKind::sensor);
    listener.react = [&] {
        // Later contacts with the sensor must not set the velocity again.
        if (listener.contacts.size() > 1) return;
        EXPECT_NEAR(ball.position().x, -0.6f, 0.002);
        body.velocity = {0, 5, 0};
    };
    launch({-1, 0, 0}, {46, 0, 0});
    run(11);
    EXPECT_LT(glm::distance(ball.position(), Vec3(-0.6f, 1, 0)), 0.005f);
}

// The first step begins both overlaps, and the second reports only the sensor, as a trigger does
// not repeat itself. Switching the sensor off and on makes its overlap new, so the third step
// gives Begun rather than Continuing.
TEST_F(Physics, SwitchingAColliderOnOverTheBallBeginsAContact) {
    body.usesGravity = false;
    Collider& hand = addCollider({0, 0, 0}, {.radius = 0.5f}, ColliderKind::sensor);
    addCollider({0, 0, 0}, {}, ColliderKind::trigger);
    run(2);
    hand.setEnabled(false);
    hand.setEnabled(true);
    run(1);
    std::vector<Phase> phases;
    phases.reserve(listener.contacts.size());
    for (const Contact& contact : listener.contacts) phases.push_back(contact.phase);
    EXPECT_THAT(phases, ElementsAre(Phase::Begun, Phase::TriggerEntered, Phase::Continuing, Phase::Begun));
}

// The floor is 2 thick around y = -1, so its top is at 0 and the ball rests with its centre one
// radius above. The ghost stays at 0 through 500 steps of the first world. One step of 1 s in its
// own world then drops it by 9.81 / 2 = 4.905.
TEST_F(Physics, ABallComesToRestOnTheFloorAndWorldsAreIndependent) {
    addCollider({0, -1, 0}, {.size = {100, 2, 100}});
    PhysicsWorld other;
    Body& ghost = world.root().addChild("ghost").add<Body>();
    ghost.moveTo(other);
    launch({0, 3, 0}, {2, 0, 0});
    run(500);
    EXPECT_NEAR(ball.position().y, body.radius, 0.005);
    EXPECT_EQ(listener.contacts.back().phase, Phase::Continuing);
    EXPECT_EQ(ghost.node().position().y, 0);
    other.step(1);
    EXPECT_NEAR(ghost.node().position().y, -4.905f, 1e-3);
}

struct Gate : Component {
    std::vector<int> events;
    std::function<void(int)> react;

    // Clip events find the method by the name "Mark" and pass it their third element as the
    // number.
    void bind(Binder& b) override { b.action("Mark", &Gate::mark); }
    void mark(int number) {
        events.push_back(number);
        if (react) react(number);
    }
};

class Animation : public EngineTest {
protected:
    // The events stand out of order on purpose of the check: their numbers follow their times, 0,
    // 0.5, 0.51 and 1. "Loop" takes over the keys and events of "Hit", and "Rest" keys nothing.
    const ClipSet clips = ClipSet::fromJson(Json::parse(R"({
        "poses": {"High": {"arm": {"pos": [0, 2, 0]}}},
        "Hit": {"length": 1, "events": [[1, "Mark", 4], [0, "Mark", 1], [0.5, "Mark", 2], [0.51, "Mark", 3]],
                "keys": [{"t": 0, "arm": {"pos": [0, 0, 0]}}, {"t": 1, "ease": "Linear", "pose": "High"}]},
        "Loop": {"like": "Hit", "loop": true},
        "Rest": {"length": 1}})"));
    Node& figure = world.root().addChild("figure");
    Node& arm = figure.addChild("spine").addChild("arm");
    Gate& gate = figure.add<Gate>();
    Animator& animator = figure.add<Animator>(clips);
};

// At speed 100 the whole clip passes within a frame, yet no event may be skipped or swapped. In
// the loop, one frame at speed 60 covers two rounds of 1 s and reaches the start of the third,
// hence the ninth event.
TEST_F(Animation, EveryEventFiresOnceAndInOrderAtAnySpeed) {
    for (const float speed : {1.0f, 1.38f, 100.0f}) {
        animator.speed = speed;
        animator.play("Hit");
        world.run(2);
        EXPECT_THAT(std::exchange(gate.events, {}), ElementsAre(1, 2, 3, 4)) << speed;
    }
    animator.speed = 60;
    animator.play("Loop");
    world.step();
    EXPECT_THAT(gate.events, ElementsAre(1, 2, 3, 4, 1, 2, 3, 4, 1));
}

// Marks 3 and 4 are already due in the same frame when the handler of 2 plays "Rest", and they
// must be dropped.
TEST_F(Animation, AnEventThatStartsAnotherStateEndsTheOldOnesEvents) {
    gate.react = [&](int number) {
        if (number == 2) animator.play("Rest");
    };
    animator.speed = 100;
    animator.play("Hit");
    world.run(1);
    EXPECT_THAT(gate.events, ElementsAre(1, 2));
}

// Key positions add to where the arm stands: half-way through "Hit" the offset is 1, so 10 becomes
// 11, and speed 0 holds it there. Half-way through the fade to "Rest", whose arm is at 10, the mix
// is 10.5. The outgoing pose stays frozen; had "Hit" played on to 12, the mix would be 11.
TEST_F(Animation, PosesAreHeldAndCrossFaded) {
    arm.localPosition.y = 10;
    animator.play("Hit");
    world.run(0.5f);
    animator.speed = 0;
    world.run(1);
    EXPECT_NEAR(arm.localPosition.y, 11, 1e-3);
    animator.speed = 1;
    animator.crossFade("Rest", 1);
    world.run(0.5f);
    EXPECT_NEAR(arm.localPosition.y, 10.5f, 1e-3);
}

class Blending : public EngineTest {
protected:
    // "Hard" keys only the arm and "Turned" only the leg, so the leg shows whether a blend touches
    // a channel that the other state does not key.
    const ClipSet clips = ClipSet::fromJson(Json::parse(R"({
        "Dig": {"length": 1,
                "keys": [{"t": 0, "arm": {"pos": [0, 0, 0]}, "leg": {"pos": [0, 0, 0]}},
                         {"t": 1, "ease": "Linear", "arm": {"pos": [0, 2, 0]}}],
                "blend": [{"by": "power", "with": "Hard", "from": 10, "to": 20}, {"by": "turned", "with": "Turned"}]},
        "Hard": {"length": 1, "keys": [{"t": 0, "arm": {"pos": [0, 4, 0]}}]},
        "Turned": {"length": 1, "keys": [{"t": 0, "leg": {"pos": [1, 0, 0]}}]},
        "Idle": {"length": 1, "loop": true}})"));
    Node& figure = world.root().addChild("figure");
    Node& arm = figure.addChild("arm");
    Node& leg = figure.addChild("leg");
    Animator& animator = figure.add<Animator>(clips);

    /// The arm's and the leg's pose half-way through a dig.
    std::pair<float, float> halfWay() {
        animator.play("Dig");
        world.run(0.5f);
        return {arm.localPosition.y, leg.localPosition.x};
    }
};

// Without a blend the arm is at 1 half-way, and "Hard" holds it at 4. Power 15 is half of the way
// from 10 to 20, so the arm is at (1 + 4) / 2 = 2.5. Outside the range the weight stays at 0 or 1,
// as 99 shows.
TEST_F(Blending, AStateMixesInWhatItsParametersAskForAndOnlyTheChannelsThatTheOtherStateKeys) {
    for (const auto& [power, armHeight] : {std::pair{0.0f, 1.0f}, {10, 1}, {15, 2.5f}, {20, 4}, {99, 4}}) {
        animator.setFloat("power", power);
        EXPECT_NEAR(halfWay().first, armHeight, 0.05f) << power;
        EXPECT_EQ(leg.localPosition.x, 0) << power;
    }
    EXPECT_EQ(animator.getFloat("never set"), 0);
}

// "Idle" blends by nothing, so the trigger waits through it. After 0.3 s the dig still takes it,
// while after 0.7 s it has lapsed.
TEST_F(Blending, ATriggerIsTakenByTheNextStateThatBlendsByItSoonEnoughAndLastsToTheEndOfThatState) {
    animator.setFloat("power", 0);
    animator.play("Idle");
    animator.setTrigger("turned");
    world.run(0.3f);
    EXPECT_EQ(halfWay(), std::pair(1.0f, 1.0f));
    // Taken, so the next dig is plain.
    EXPECT_NEAR(halfWay().second, 0, 1e-5);

    animator.play("Idle");
    animator.setTrigger("turned");
    world.run(0.7f);
    EXPECT_NEAR(halfWay().second, 0, 1e-5);

    // Set while the dig plays, it shows at once.
    animator.play("Dig");
    world.run(0.2f);
    animator.setTrigger("turned");
    world.step();
    EXPECT_NEAR(leg.localPosition.x, 1, 1e-5);
}

}  // namespace
}  // namespace pertasa
