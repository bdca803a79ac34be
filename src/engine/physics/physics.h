#pragma once

// Physics: balls that fly among colliders.
//
// Lengths are metres and times seconds. A Body is a sphere that follows its exact parabola, with no drag and no
// sleep; colliders are boxes and capsules that go wherever their nodes go and are never pushed. Bodies do not meet
// each other. Nothing moves until a PhysicsWorld is stepped by hand, and worlds are independent: physics() is the one
// that everything joins by default, and a second one can look ahead in time.
//
// A step sweeps each body along its path, so that no speed can skip a wall; then it delivers the contacts, in the
// order they happened, to the handlers on the body's node and the collider's. What a handler sets wins.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/world.h"

namespace pertasa {

class Body;
class Collider;
class PhysicsWorld;

struct Contact {
    enum class Phase { TriggerEntered, Begun, Continuing };

    Phase phase;
    Ref<Body> body;
    Ref<Collider> collider;
    /// The collider's node, and that node's tag.
    Ref<Node> node;
    std::string tag;
    /// On the collider's surface.
    Vec3 point;
    /// Toward the ball.
    Vec3 normal;
    /// The ball's velocity as it arrived.
    Vec3 velocity;
};

/// For a component on a body's or a collider's node.
class ContactHandler {
public:
    virtual ~ContactHandler() = default;
    virtual void onContact(const Contact& contact) = 0;
};

/// `solid` bounces the ball. `sensor` reports the same contacts but gives no push: the ball is at the point of touch
/// while the handlers run, and flies on undisturbed unless one of them launches it. `trigger` reports only entering.
PERTASA_ENUM(ColliderKind, solid, sensor, trigger);

/// A box, or a capsule along its y axis, on a node. The node's scale applies. Switching it on over a ball begins a
/// contact. In a layout: <collider size="x y z"/> or <collider radius="r" length="l"/>, with centre, kind and bounce.
class Collider final : public Component {
public:
    struct Shape {
        Vec3 centre{0};
        /// A box, unless there is a radius.
        Vec3 size{1};
        float radius = 0;
        /// Of a capsule's straight part; 0 makes a sphere.
        float length = 0;
    };

    Collider() = default;
    explicit Collider(Shape shape) : shape(shape) {}

    Shape shape;
    ColliderKind kind = ColliderKind::solid;
    /// Multiplies the ball's own bounce.
    float bounce = 1;

    /// Leaves its world for another.
    void moveTo(PhysicsWorld& world);
    /// The upright box around it, in the world.
    std::pair<Vec3, Vec3> bounds();

private:
    friend class PhysicsWorld;

    struct Nearest {
        /// Negative inside.
        float distance;
        Vec3 normal;
    };

    void onEnable() override;
    /// Takes over the node's pose for one step.
    void follow();
    Nearest nearestTo(Vec3 point) const;

    PhysicsWorld* world_ = nullptr;
    /// Counts the times it was switched on, so that an old touch does not carry over.
    int life_ = 0;
    Vec3 position_{0}, halfSize_{0}, reach_{0};
    Quat rotation_{1, 0, 0, 0};
    float radius_ = 0;
};

/// A ball. Its position is its node's. In a layout: <body radius bounce friction kinematic/>.
class Body final : public Component {
public:
    float radius = 0.1f;
    /// The part of its speed toward a solid that it gets back, and the part of its speed along it that a bounce takes.
    float bounce = 0.6f, friction = 0.15f;
    Vec3 velocity{0};
    /// Degrees a second about the world's axes. It turns the node and has no effect on the flight.
    Vec3 spin{0};
    bool usesGravity = true;
    /// Takes the place of the world's gravity.
    std::optional<Vec3> ownGravity;
    /// A kinematic body stays where it is put and keeps its velocity for later. It still enters triggers.
    bool kinematic = false;

    void moveTo(PhysicsWorld& world);
    /// Makes whatever it touches next a new contact.
    void forgetContacts() { touching_.clear(); }

private:
    friend class PhysicsWorld;

    struct Touch {
        Ref<Collider> collider;
        int life;

        bool operator==(const Touch&) const = default;
    };

    /// The rest of a step that a sensor cut short. It is made up only if the flight is left as it was.
    struct Owed {
        float seconds = 0;
        Vec3 position{0}, velocity{0};
    };

    void onEnable() override;

    PhysicsWorld* world_ = nullptr;
    std::vector<Touch> touching_;
    Owed owed_;
};

/// It must outlive what has been moved to it.
class PhysicsWorld : public Service {
public:
    Vec3 gravity{0, -9.81f, 0};

    void step(float seconds);

private:
    friend class Body;
    friend class Collider;

    class Flight;

    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Body>> bodies_;
};

inline PhysicsWorld& physics() {
    return service<PhysicsWorld>();
}

}  // namespace pertasa
