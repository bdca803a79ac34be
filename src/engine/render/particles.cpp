/*
 * Works out where each particle is from an emitter's settings and its age, and draws the result as
 * cards in the 3D scene or as polygons in a widget. particlesAt finds which life each numbered
 * particle is in, seeds a Scatter with that, and lets particleOf derive the rest by formula. No
 * particle is therefore kept between frames: the components remember when they started, and
 * Particles also where it has been. Both layout tags fill their emitter through readEmitter.
 */
#include "engine/render/particles.h"

#include "engine/scene/attributes.h"
#include "engine/scene/world.h"
#include "engine/ui/painter.h"
#include "engine/ui/theme.h"
#include "engine/ui/widget_tags.h"

namespace pertasa {

namespace {

/// The parts of its life over which a particle appears and disappears.
constexpr float kFadeIn = 0.08f, kFadeOut = 0.4f;

/// Numbers that look random but depend only on the seed, so that drawing leaves the game's generator alone.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 0x9e3779b9u) {}

    // The upper 24 bits fit a float exactly, so the fraction runs from 0 to just below 1. Each
    // call moves the state on, so adding, dropping or reordering calls changes every number drawn
    // after them.
    float between(float low, float high) {
        std::uint32_t bits = state_ += 0x6d2b79f5u;
        bits = (bits ^ bits >> 16) * 0x7feb352du;
        bits = (bits ^ bits >> 15) * 0x846ca68bu;
        return glm::mix(low, high, static_cast<float>(bits >> 8) / (1 << 24));
    }

private:
    std::uint32_t state_;
};

// When flat, the direction is turned in the x-y plane by up to `spread` either way. Otherwise the
// cosine is what is drawn evenly, not the angle, because that covers the cap of a sphere without
// crowding its middle; a spread of 180 gives cosines from -1 to 1, the whole sphere. The vector is
// built round z and then turned onto the direction.
Vec3 heading(const Emitter& emitter, Scatter& scatter, bool flat) {
    const float spread = emitter.spread * kDegToRad;
    if (flat) return glm::angleAxis(scatter.between(-spread, spread), kForward) * normalized(emitter.direction);
    const float along = scatter.between(std::cos(spread), 1), around = scatter.between(0, 2 * kPi);
    const float aside = std::sqrt(std::max(0.0f, 1 - along * along));
    return Quat(kForward, normalized(emitter.direction)) *
           Vec3(aside * std::cos(around), aside * std::sin(around), along);
}

Emitter::Particle particleOf(const Emitter& emitter, Scatter scatter, float age, bool flat) {
    // With drag, speed dies away and a fall tends to a steady pace.
    const float drag = emitter.drag, travel = drag > 0 ? (1 - std::exp(-drag * age)) / drag : age;
    // The distance fallen for a gravity of 1. With drag 2 at age 1, travel is about 0.43 and the
    // fall 0.28, against 0.5 without drag. No drag needs its own case, as the formula would divide
    // by zero.
    const float fall = drag > 0 ? (age - travel) / drag : age * age / 2;
    Vec3 offset{scatter.between(-0.5f, 0.5f), scatter.between(-0.5f, 0.5f), scatter.between(-0.5f, 0.5f)};
    offset *= emitter.area;
    const float speed = scatter.between(emitter.speed.x, emitter.speed.y);
    offset += heading(emitter, scatter, flat) * speed * travel - kUp * emitter.gravity * fall;

    const float spent = age / emitter.life;
    // A lone particle keeps the exact size asked for; only several together vary.
    const float size =
        glm::mix(emitter.size.x, emitter.size.y, spent) * (emitter.count > 1 ? scatter.between(0.7f, 1.15f) : 1);
    const float firstAngle = emitter.spin == 0 ? 0 : scatter.between(0, 360);
    const float angle = firstAngle + scatter.between(-emitter.spin, emitter.spin) * age;
    // Only a stream fades in, since its particles keep appearing; a burst is at full strength at
    // once. Both fade at the end: with 0.8 of the life spent, (1 - 0.8) / 0.4 leaves half the
    // opacity.
    const float opacity = clamp01(emitter.loop ? spent / kFadeIn : 1) * clamp01((1 - spent) / kFadeOut);
    return {offset, age, size, angle * kDegToRad, Color().withAlpha(opacity)};
}

void readEmitter(Attributes& a, Emitter& emitter) {
    readPicture(a, "src", emitter.picture);
    a.read("count", emitter.count);
    a.read("life", emitter.life);
    a.read("delay", emitter.delay);
    a.read("loop", emitter.loop);
    a.read("additive", emitter.additive);
    a.read("area", emitter.area);
    a.read("direction", emitter.direction);
    a.read("spread", emitter.spread);
    a.read("speed", emitter.speed);
    a.read("gravity", emitter.gravity);
    a.read("drag", emitter.drag);
    a.read("particle-size", emitter.size);
    a.read("spin", emitter.spin);
    // particlesAt and particleOf both divide by the life.
    if (emitter.life <= 0) a.fail("particles need a life");
    // The default colour gives way only when there is at least one word, as particlesAt takes a
    // remainder by the number of colours and needs one.
    if (std::vector<std::string> words; a.read("colors", words) && !words.empty()) {
        emitter.colors.clear();
        for (const std::string& word : words) {
            const auto color = Color::parse(word);
            if (!color) a.fail(word + " is no colour");
            emitter.colors.push_back(*color);
        }
    }
}

void buildParticles(Node& node, Attributes& a) {
    Particles& particles = node.add<Particles>();
    readEmitter(a, particles.emitter);
    a.read("trailing", particles.trailing);
}

void buildSparks(Node& node, Attributes& a) {
    buildWidget(node, a, "sparks");
    readEmitter(a, node.add<Sparks>().emitter);
}

const LayoutTag particlesTag("particles", buildParticles), sparksTag("sparks", buildSparks);

}  // namespace

std::vector<Emitter::Particle> Emitter::particlesAt(float seconds, bool flat) const {
    std::vector<Particle> alive;
    for (int i = 0; i < count; ++i) {
        // A stream spreads its births evenly over one life: with a count of 4 and a life of 2,
        // they come 0, 0.5, 1 and 1.5 seconds after the delay.
        const float since = seconds - delay - (loop ? life * static_cast<float>(i) / static_cast<float>(count) : 0);
        // The number of lives already completed. Rounding down matters before birth: -0.3 must
        // become -1 and be skipped, where cutting off the fraction would give 0 and show it.
        const int round = floorToInt(since / life);
        if (round < 0 || (round > 0 && !loop)) continue;
        // Each life of each particle gets its own seed, so a stream does not repeat its paths:
        // with a count of 24, particle 3 in round 2 has 2 * 24 + 3 + 1 = 52. Within one life the
        // seed stays the same, which keeps the particle on its path from frame to frame.
        const Scatter scatter(static_cast<std::uint32_t>(round) * count + i + 1);
        Particle& particle =
            alive.emplace_back(particleOf(*this, scatter, since - life * static_cast<float>(round), flat));
        // The colour goes by number, so a particle has the same one in every round.
        particle.color = particle.color * colors[i % colors.size()];
    }
    return alive;
}

void Particles::play() {
    // The old wake must go too, or new particles could be born where the emitter was before the
    // restart.
    startedAt_ = world().time();
    wake_.clear();
}

void Particles::lateUpdate() {
    // No particle outlives `life`, so draw looks no further back than that.
    if (trailing) wake_.note(node().position(), emitter.life);
}

void Particles::draw(Sketch& sketch) {
    const double now = world().time();
    const Vec3 here = node().position();
    Sketch::Sheet& sheet = sketch.sheet(Layer::air, emitter.picture);
    const float tallness = emitter.picture ? emitter.picture->size.y / emitter.picture->size.x : 1;
    // The times are subtracted as doubles first, so a long-running world costs the age no
    // precision.
    for (const auto& particle : emitter.particlesAt(static_cast<float>(now - startedAt_), false)) {
        const Vec3 birthplace = wake_.points().empty() ? here : wake_.placeAt(now - particle.age);
        // Half the width, because addCard measures from the centre to the edges. Its up vector is
        // the same turn a quarter further on, so the card spins while it faces the camera.
        const Vec2 turn = Vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.size / 2.0f;
        sheet.addCard(birthplace + particle.offset, sketch.right() * turn.x + sketch.up() * turn.y,
                      (sketch.up() * turn.x - sketch.right() * turn.y) * tallness,
                      inkOf(particle.color * color, emitter.additive));
    }
}

void Sparks::play() {
    startFrame_ = world().frameCount();
}

void Sparks::paint(const Painter& painter, const Box& box) {
    // Unlike Particles, sparks without a picture draw nothing; the proportions below need its
    // size.
    if (!emitter.picture) return;
    const Vec2 natural = emitter.picture->size;
    const float seconds = static_cast<float>(world().frameCount() - startFrame_) * kFrameSeconds;
    // One resolution for a particle's whole life keeps one copy of the picture in the atlas.
    const float scale = std::max(emitter.size.x, emitter.size.y) / natural.x;
    for (const auto& particle : emitter.particlesAt(seconds, true)) {
        const Vec2 centre = box.rect().centre() + Vec2(particle.offset);
        const Vec2 right = Vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.size / 2.0f;
        // A quarter turn from `right`, scaled by the picture's proportions: a picture 64 wide and
        // 32 high gets an up half as long.
        const Vec2 up = Vec2(-right.y, right.x) * natural.y / natural.x;
        const std::array<Painter::Point, 4> corners{{{centre - right + up, {0, 0}},
                                                     {centre + right + up, {1, 0}},
                                                     {centre + right - up, {1, 1}},
                                                     {centre - right - up, {0, 1}}}};
        painter.polygon(*emitter.picture, scale, corners, particle.color * color, emitter.additive);
    }
}

}  // namespace pertasa
