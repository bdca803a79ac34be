/*
 * Draws sprites, floor shadows and trails as cards and quads in a Sketch. Sprites and shadows are
 * worked out afresh from the node's pose, and a sprite's motion from the world's time. A trail
 * needs history: lateUpdate notes the node's position in a Wake, and draw turns the noted points,
 * newest first, into a ribbon.
 */
#include "engine/render/effects.h"

#include <algorithm>

#include "engine/scene/attributes.h"
#include "engine/scene/world.h"
#include "engine/ui/theme.h"

namespace pertasa {

namespace {

constexpr float kPulsesPerSecond = 1.6f;
/// Clear of the floor, so that the two never fight over a pixel.
constexpr float kShadowHeight = 0.008f;
constexpr float kFastestFlight = 90;
/// A trail appears between these lengths, in metres, so that a dawdling node leaves no smudge.
constexpr float kShortestTrail = 0.6f, kFullTrail = 1.4f;

template <class Effect>
Effect& addPictured(Node& node, Attributes& a) {
    Effect& effect = node.add<Effect>();
    readPicture(a, "src", effect.picture);
    readColor(a, "color", effect.color);
    return effect;
}

void buildSprite(Node& node, Attributes& a) {
    Sprite& sprite = addPictured<Sprite>(node, a);
    a.read("size", sprite.size);
    a.read("facing", sprite.facing);
    a.read("additive", sprite.additive);
    a.read("spin", sprite.spin);
    a.read("pulse", sprite.pulse);
}

void buildShadow(Node& node, Attributes& a) {
    Shadow& shadow = addPictured<Shadow>(node, a);
    a.read("size", shadow.size);
    a.read("fade-height", shadow.fadeHeight);
}

void buildTrail(Node& node, Attributes& a) {
    Trail& trail = addPictured<Trail>(node, a);
    // Comes after the main colour has been read and before the tail's own, so that a trail without
    // a tail colour keeps one colour throughout.
    trail.tailColor = trail.color;
    readColor(a, "tail-color", trail.tailColor);
    a.read("width", trail.width);
    a.read("seconds", trail.seconds);
    a.read("additive", trail.additive);
}

const LayoutTag spriteTag("sprite", buildSprite), shadowTag("floor-shadow", buildShadow), trailTag("trail", buildTrail);

}  // namespace

void Sprite::draw(Sketch& sketch) {
    if (!picture) return;
    const bool flat = facing == Facing::floor;
    const Vec3 scale = node().scale();
    const Vec3 right = flat ? node().right() : sketch.right(), up = flat ? node().forward() : sketch.up();
    const auto now = static_cast<float>(world().time());
    // A pulse of 0.1 swings the size between 90% and 110%.
    const float swell = 1 + pulse * std::sin(now * kPulsesPerSecond * 2 * kPi);
    const Vec2 half = size * Vec2(scale.x, flat ? scale.z : scale.y) * swell / 2.0f;
    const float cos = std::cos(now * spin * kDegToRad), sin = std::sin(now * spin * kDegToRad);
    // Both axes turn together before each takes its own half size, so an oblong card spins without
    // shearing.
    sketch.sheet(flat ? Layer::marks : Layer::air, picture)
        .addCard(node().position(), (right * cos - up * sin) * half.x, (up * cos + right * sin) * half.y,
                 inkOf(color, additive));
}

void Shadow::draw(Sketch& sketch) {
    const Vec3 place = node().position();
    // Full on the floor, half at fadeHeight and a quarter at three times that. Below the floor
    // counts as on it.
    const float strength = fadeHeight / (fadeHeight + std::max(place.y, 0.0f));
    sketch.sheet(Layer::marks, picture)
        .addCard({place.x, kShadowHeight, place.z}, kRight * size / 2.0f, kForward * size / 2.0f,
                 Pixel::of(color.withAlpha(color.a * strength)));
}

void Wake::note(Vec3 position, float seconds) {
    const double now = world().time();
    if (!points_.empty()) {
        const Point last = points_.front();
        // When time stands still the newest point is replaced, so no two points share a time and
        // placeAt never divides by zero.
        if (now == last.time) points_.pop_front();
        // A jump starts a new trail instead of drawing a streak across the scene. Over 0.02
        // seconds the limit is 1.8 metres; with no time passed, any move is a jump.
        if (glm::distance(position, last.position) > kFastestFlight * (now - last.time)) points_.clear();
    }
    // Added before the old points are dropped, so the list has a last point to look at.
    points_.push_front({now, position});
    while (now - points_.back().time > seconds) points_.pop_back();
}

// Needs at least one noted point. Between points at 1.0 and 1.2 seconds, a time of 1.05 lies a
// quarter of the way to the newer one; times outside the record give its nearest end.
Vec3 Wake::placeAt(double time) const {
    const auto before = std::ranges::find_if(points_, [time](const Point& point) { return point.time <= time; });
    if (before == points_.begin()) return points_.front().position;
    if (before == points_.end()) return points_.back().position;
    const Point& after = *(before - 1);
    return glm::mix(before->position, after.position,
                    static_cast<float>((time - before->time) / (after.time - before->time)));
}

void Trail::lateUpdate() {
    wake_.note(node().position(), seconds);
}

void Trail::draw(Sketch& sketch) {
    const auto& points = wake_.points();
    if (points.size() < 2) return;
    // Measured straight from end to end: 1 metre gives half strength, and a path that curls back
    // on itself fades.
    const float strength =
        glm::smoothstep(kShortestTrail, kFullTrail, glm::distance(points.front().position, points.back().position));
    const auto rungAt = [&](std::size_t i) {
        // The direction runs between the neighbours on both sides, and an end point stands in for
        // its missing one.
        const Vec3 along = points[i == 0 ? 0 : i - 1].position - points[std::min(i + 1, points.size() - 1)].position;
        const auto age = static_cast<float>((points.front().time - points[i].time) / seconds);
        const Vec3 place = points[i].position;
        // Square to both the path and the line of sight, so the ribbon faces the eye. It narrows
        // to 30% of its width at full age.
        const Vec3 aside = normalized(glm::cross(along, sketch.eye() - place)) * width * (1 - 0.7f * age) / 2.0f;
        const Color shade = lerpClamped(color, tailColor, age);
        const Pixel ink = inkOf(shade.withAlpha(shade.a * strength * (1 - age * age)), additive);
        return std::pair(Sketch::Vertex{place + aside, {age, 0}, ink}, Sketch::Vertex{place - aside, {age, 1}, ink});
    };
    Sketch::Sheet& sheet = sketch.sheet(Layer::air, picture);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto head = rungAt(i - 1), tail = rungAt(i);
        // The corners go round the quad. Adjoining quads work out the same rung, so they meet
        // without a gap.
        sheet.addQuad({head.first, tail.first, tail.second, head.second});
    }
}

}  // namespace pertasa
