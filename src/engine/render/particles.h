#pragma once

// Particles, as <particles> in the 3D scene (metres) and as <sparks> among widgets (canvas pixels).
//
//     <sparks src="fx/star" count="24" life="0.8" speed="200 420" particle-size="30 8" colors="#ffe066 #ffffff"/>
//
// The attributes are the fields of Emitter. A burst plays each time its node is switched on. Nothing is simulated:
// where a particle is follows from its number and the emitter's age, so particles cost nothing until they are drawn.

#include <vector>

#include "engine/render/effects.h"
#include "engine/ui/box.h"

namespace pertasa {

struct Emitter {
    struct Particle {
        /// From where the emitter was when the particle was born, `age` seconds ago.
        Vec3 offset;
        float age, size, angle;
        Color color;
    };

    const Picture* picture = nullptr;
    /// How many there are at once.
    int count = 12;
    float life = 1, delay = 0;
    /// A steady stream instead of one burst.
    bool loop = false;
    bool additive = false;
    /// Each particle takes one of these.
    std::vector<Color> colors{Color()};
    /// The size of the box in which they are born.
    Vec3 area{0};
    /// They leave within `spread` degrees of `direction`, at a speed between the two of `speed`.
    Vec3 direction{0, 1, 0};
    float spread = 180;
    Vec2 speed{0};
    /// Downward, and the rate at which speed is lost.
    float gravity = 0, drag = 0;
    /// The width at birth and at the end; particle-size in a layout.
    Vec2 size{1};
    /// The fastest turning, in degrees a second. With any, each also starts at its own angle.
    float spin = 0;

    /// Those alive this long after the start. `flat` keeps them in the x-y plane.
    std::vector<Particle> particlesAt(float seconds, bool flat) const;
};

/// An emitter in the 3D scene, on scaled time. With trailing="true" its particles stay behind when it moves.
class Particles final : public Visual {
public:
    Emitter emitter;
    /// Multiplies every particle's colour.
    Color color;
    bool trailing = false;

    /// Starts again from the beginning.
    void play();
    void draw(Sketch& sketch) override;

private:
    void onEnable() override { play(); }
    void lateUpdate() override;

    double startedAt_ = 0;
    Wake wake_;
};

/// An emitter at the centre of a widget. It runs also while the game is paused, and lets taps through.
class Sparks final : public Graphic {
public:
    Emitter emitter;

    void play();
    void paint(const Painter& painter, const Box& box) override;

private:
    void onEnable() override { play(); }

    std::int64_t startFrame_ = 0;
};

}  // namespace pertasa
