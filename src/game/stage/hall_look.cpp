#include "game/stage/hall_look.h"

#include <algorithm>

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(HallLook);
PERTASA_SCRIPT(Crowd);

namespace {

constexpr float kApplauseFadeSeconds = 1.5f;

/// The seats lie on the steps of the model "hall/stands": the first row's distances along x and z, and each row's more.
const Vec2 kFirstRow{16.2f, 9.7f};
constexpr int kRows = 9;
constexpr float kRowDepth = 0.95f, kRowRise = 0.5f, kSeatWidth = 0.66f, kFirstRowHeight = 0.72f;
constexpr float kEmptySeats = 0.07f, kFlagBearers = 0.06f;
/// The lamps point at the court, so each row sits in deeper shade, and a high ball stands out against them.
constexpr Color kFrontLight{0.5f, 0.53f, 0.72f}, kBackLight{0.2f, 0.24f, 0.44f};

/// The picture has a row of seated fans, a row of cheering ones, and then a shirt and a flag to be tinted.
constexpr int kFaces = 8, kPictureRows = 3;
const Vec2 kFanSize{0.78f, 1.04f};
/// Even between points, this part of the crowd is on its feet.
constexpr float kAlwaysCheering = 0.06f;

Rect cell(int column, int row) {
    const Vec2 size = 1.0f / Vec2(kFaces, kPictureRows);
    return {Vec2(column, row) * size, Vec2(column + 1, row + 1) * size};
}

}  // namespace

void HallLook::bind(Binder& b) {
    b.field("Hall", halls_);
}

void HallLook::show(int index) {
    const Ref<Node> shown = halls_.at(index);
    for (const auto& hall : halls_) hall->setActive(hall == shown);
}

float Applause::level() const {
    return lastCause_ ? clamp01(1 - static_cast<float>(world().time() - *lastCause_) / kApplauseFadeSeconds) : 0;
}

void Crowd::bind(Binder& b) {
    b.value("shirts", shirtColors_);
}

void Crowd::seatEveryone() {
    // A generator of its own: whether a match is drawn must not change its draws.
    Random random(1);
    const auto seat = [&](Vec3 place, Vec3 facing, Color light) {
        if (random.value() < kEmptySeats) return;
        const auto& shirt = shirtColors_.at(random.range(0, static_cast<int>(shirtColors_.size())));
        place += Vec3(random.range(-0.08f, 0.08f), random.range(-0.05f, 0.05f), random.range(-0.08f, 0.08f));
        fans_.push_back({place, facing, random.range(0, kFaces), Pixel::of(Color::parse(shirt).value() * light),
                         Pixel::of(light), random.value(), random.value() < kFlagBearers});
    };
    for (float row = 0; row < kRows; ++row) {
        const Vec2 ring = kFirstRow + row * kRowDepth;
        const float height = kFirstRowHeight + row * kRowRise + kFanSize.y / 2;
        const Color light = lerpClamped(kFrontLight, kBackLight, row / (kRows - 1));
        for (const float side : {1.0f, -1.0f}) {
            for (float x = -ring.x; x < ring.x; x += kSeatWidth)
                seat({x, height, side * ring.y}, kForward * -side, light);
            for (float z = kSeatWidth - ring.y; z < ring.y; z += kSeatWidth)
                seat({side * ring.x, height, z}, kRight * -side, light);
        }
    }
}

void Crowd::draw(Sketch& sketch) {
    if (fans_.empty()) seatEveryone();
    std::vector<std::pair<float, const Fan*>> seen;
    for (const Fan& fan : fans_) {
        const bool hasBackTurned = glm::dot(fan.facing, sketch.eye() - fan.seat) < 0;
        if (!hasBackTurned && sketch.sees(fan.seat, kFanSize.y))
            seen.emplace_back(glm::distance(sketch.eye(), fan.seat), &fan);
    }
    std::ranges::sort(seen, std::greater());

    Sketch::Sheet& sheet = sketch.sheet(Layer::coat, findPicture("stage/fans"));
    const float applause = service<Applause>().level();
    for (const auto& [distance, fan] : seen) drawFan(sketch, sheet, *fan, applause);
}

void Crowd::drawFan(Sketch& sketch, Sketch::Sheet& sheet, const Fan& fan, float applause) const {
    const bool cheers = fan.hasFlag || fan.calm < kAlwaysCheering + applause * 0.8f;
    const float beat = std::sin(static_cast<float>(world().time()) * (cheers ? 8.0f : 1.7f) + fan.calm * 400);
    const Vec3 right = sketch.right() * kFanSize.x / 2.0f, up = sketch.up() * kFanSize.y / 2.0f;
    const Vec3 centre = fan.seat + (cheers ? up * (0.14f + 0.12f * beat) : right * 0.04f * beat);

    if (fan.hasFlag)
        sheet.addCard(centre + up * 0.9f + right * 1.6f, right + up * 0.1f * beat, up, fan.shirt, cell(1, 2));
    sheet.addCard(centre, right, up, fan.shirt, cell(0, 2));
    sheet.addCard(centre, right, up, fan.light, cell(fan.face, cheers ? 1 : 0));
}

}  // namespace pertasa
