#include "game/stage/athlete_look.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/render/mesh.h"
#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "game/records/player.h"
#include "game/stage/ball_look.h"
#include "game/stage/hall_look.h"

namespace pertasa {

PERTASA_SCRIPT(AthleteLook);

namespace {

constexpr int kShoeDesigns = 14, kBeardStyles = 4, kBrowStyles = 3, kHighestNumber = 24;
constexpr Color kUsualHair = Color::rgb(0x2b1b12);
constexpr int kDigits = 10;

/// A clip whose feet keep still on the floor when the athlete moves at this many metres a second.
struct Gait {
    std::string_view state;
    float pace;
    /// For a side-step, 1 to his right or -1 to his left.
    float sideways = 0;
};
constexpr std::array<Gait, 9> kGaits{{{"Side", 4},
                                      {"Back", 4},
                                      {"Forward", 4},
                                      {"RUN_Front", 4},
                                      {"RUN_Back", 4},
                                      {"Free_Move", 4},
                                      {"Walk", 1.6f},
                                      {"RUN_Left", 2.5f, -1},
                                      {"RUN_Right", 2.5f, 1}}};

/// A longer move in one frame is a placing, not a step.
constexpr float kLongestStep = 0.8f;
/// A clip that is not a gait may be played while he is still being moved; his feet then step as in these, by the way
/// he goes, and the rest of him keeps to the clip.
constexpr Gait kShuffleForward{"RUN_Front", 4}, kShuffleLeft{"RUN_Left", 2.5f, -1}, kShuffleRight{"RUN_Right", 2.5f, 1};
constexpr float kQuarterTurn = 90;
/// Slower than this he only stands; faster, he is being put in place. In metres a second.
constexpr float kSlowestShuffle = 0.3f, kFastestShuffle = 7;
/// How fast the stepping comes in and goes out, in its whole weight a second.
constexpr float kShuffleFade = 8;
constexpr float kTurnDegreesPerSecond = 720;
/// To go further round than this he runs backward.
constexpr float kWidestTurn = 120;

constexpr float kWidestGlance = 55, kHighestGlance = 40;

/// The wrists belong this far below the ball's centre.
constexpr float kWristBelowBall = 0.25f;
/// The hands go all the way to a ball within the first distance, and ignore one beyond the second.
constexpr float kFullReach = 0.75f, kNoReach = 1.5f;
/// They aim at the nearest point of this much of its coming flight.
constexpr float kAnticipationSeconds = 0.12f;
/// The part of a reach that the trunk makes, and the height from which the feet go with it.
constexpr float kTrunkShare = 0.55f, kAirborneHeight = 0.3f;

/// Cards have no shirt number or shoes, so both follow from the id. Neighbouring ids give neighbouring numbers.
int serialOf(std::string_view cardId) {
    constexpr int kCycle = kShoeDesigns * kHighestNumber;
    int serial = 0;
    for (const unsigned char letter : cardId) serial = (serial * 10 + letter) % kCycle;
    return serial;
}

}  // namespace

void AthleteLook::bind(Binder& b) {
    b.field("Body", body_);
    b.field("Hair", hair_);
    b.field("Figure", figure_);
    b.field("Lift", lift_);
    b.field("Hips", hips_);
    b.field("Head", head_);
    b.field("Reach", reach_);
    Side &left = sides_[0], &right = sides_[1];
    b.field("ArmL", left.arm.upper), b.field("ForearmL", left.arm.lower), b.field("HandL", left.arm.end);
    b.field("ArmR", right.arm.upper), b.field("ForearmR", right.arm.lower), b.field("HandR", right.arm.end);
    b.field("ThighL", left.leg.upper), b.field("ShinL", left.leg.lower), b.field("FootL", left.leg.end);
    b.field("ThighR", right.leg.upper), b.field("ShinR", right.leg.lower), b.field("FootR", right.leg.end);
    b.field("GripL", left.grip), b.field("ElbowL", left.elbow), b.field("StepL", left.step);
    b.field("GripR", right.grip), b.field("ElbowR", right.elbow), b.field("StepR", right.step);
}

void AthleteLook::dress(const player& card, const Picture* kit) {
    const int serial = serialOf(card.id);
    setKit(kit ? kit : findPicture("stage/kit"));
    setSkin(findPicture(fmt::format("SkinTexture/{}", card.skintype)));
    setShoes(findPicture(fmt::format("ShoesTexture/{}", serial % kShoeDesigns + 1)));
    setHair(card.hireid - 1, Color::parse(card.hirecolor).value_or(kUsualHair));
    setFace(card.faceid);
    setNumber(serial % kHighestNumber + 1);
}

void AthleteLook::setKit(const Picture* kit) {
    if (kit) body_->material("kit").picture = kit;
}

void AthleteLook::setSkin(const Picture* skin) {
    if (skin) body_->material("skin").picture = skin;
}

void AthleteLook::setShoes(const Picture* shoes) {
    if (shoes) body_->material("shoes").picture = shoes;
}

void AthleteLook::setHair(int index, Color color) {
    for (int i = 0; const auto& model : hair_) {
        model->setActive(i++ == index);
        model->get<Mesh>()->material().color = color;
    }
    body_->material("whiskers").color = color;
}

void AthleteLook::setFace(int faceId) {
    // The picture has a column for each beard and a row for each pair of brows.
    const int face = std::max(faceId - 1, 0);
    body_->material("whiskers").offset =
        Vec2(face % kBeardStyles, face / kBeardStyles % kBrowStyles) / Vec2(kBeardStyles, kBrowStyles);
}

void AthleteLook::setNumber(int number) {
    const int tens = std::abs(number) / 10 % 10, units = std::abs(number) % 10;
    const auto show = [this](std::string_view place, int digit, bool worn) {
        body_->material(place).visible = worn;
        body_->material(place).offset.x = static_cast<float>(digit) / kDigits;
    };
    show("digit", units, tens == 0);
    show("tens", tens, tens > 0);
    show("units", units, tens > 0);
}

void AthleteLook::onEnable() {
    animator_ = node().get<Animator>();
    lastPlace_ = node().position();
}

void AthleteLook::lateUpdate() {
    const Vec3 place = node().position(), moved = place - std::exchange(lastPlace_, place);
    stride(glm::length(moved) < kLongestStep ? moved : Vec3(0));
    if (animator_->state().starts_with("FUNY")) service<Applause>().keepUp();
}

void AthleteLook::stride(Vec3 moved) {
    const auto gait = std::ranges::find(kGaits, animator_->state(), &Gait::state);
    float wantedTurn = 0;
    if (gait == kGaits.end()) {
        shuffle(moved);
    } else {
        shuffleWeight_ = 0;
        const Vec3 step = glm::conjugate(node().rotation()) * moved;
        float covered = step.x * gait->sideways;
        if (gait->sideways == 0 && step != Vec3(0)) {
            const float heading = std::atan2(step.x, step.z) * kRadToDeg;
            const bool backward = std::abs(heading) > kWidestTurn;
            wantedTurn = backward ? deltaAngle(180, heading) : heading;
            covered = glm::length(step) * (backward ? -1.0f : 1.0f);
        }
        animator_->seek(strideTime_ + covered / gait->pace);
        strideTime_ = animator_->time();
    }
    turn_ = moveTowards(turn_, wantedTurn, kTurnDegreesPerSecond * deltaTime());
}

void AthleteLook::shuffle(Vec3 moved) {
    const float seconds = deltaTime();
    if (seconds <= 0) return;
    const Vec3 step = glm::conjugate(node().rotation()) * moved;
    const float speed = glm::length(step) / seconds;
    const bool stepping = speed > kSlowestShuffle && speed < kFastestShuffle;
    shuffleWeight_ = moveTowards(shuffleWeight_, stepping ? 1.0f : 0.0f, kShuffleFade * seconds);
    if (!stepping) return;
    // The nearest of a run forward, a run backward and the two side-steps, turned the rest of the way.
    const float heading = std::atan2(step.x, step.z) * kRadToDeg;
    const float nearest = std::round(heading / kQuarterTurn) * kQuarterTurn;
    const Gait& gait = nearest > 0 && nearest < 2 * kQuarterTurn    ? kShuffleRight
                       : nearest < 0 && nearest > -2 * kQuarterTurn ? kShuffleLeft
                                                                    : kShuffleForward;
    const bool backward = std::abs(nearest) == 2 * kQuarterTurn;
    if (gait.state != shuffleState_) shuffleTime_ = 0;
    shuffleState_ = gait.state;
    shuffleTurn_ = deltaAngle(nearest, heading);
    shuffleTime_ += glm::length(step) * (backward ? -1.0f : 1.0f) / gait.pace;
}

void AthleteLook::shuffleFeet(float weight) {
    if (weight <= 0) return;
    std::array<Vec3, 2> places;
    std::array<Quat, 2> turns;
    for (int i = 0; i < 2; ++i) places[i] = sides_[i].step->localPosition, turns[i] = sides_[i].step->localRotation;
    animator_->overlayPose(shuffleState_, shuffleTime_, {"StepL", "StepR"});
    const Quat turn = glm::angleAxis(shuffleTurn_ / kRadToDeg, kUp);
    for (int i = 0; i < 2; ++i) {
        Node& step = *sides_[i].step;
        step.localPosition = glm::mix(places[i], turn * step.localPosition, weight);
        step.localRotation = glm::slerp(turns[i], turn * step.localRotation, weight);
    }
}

void AthleteLook::takePose() {
    animator_->applyPose();
    // In the air his feet go with the clip.
    const float grounded = 1 - clamp01(lift_->localPosition.y / kAirborneHeight);
    shuffleFeet(shuffleWeight_ * grounded);
    figure_->setLocalEulerAngles({0, turn_, 0});
    // Clips keep three weights in this node's position: of each hand's reach, and of the eyes on the ball.
    const Vec3 weights = reach_->localPosition;
    if (const Ref<BallLook> ball = BallLook::nearestTo(head_->position())) {
        reachFor(*ball, Vec2(weights));
        watch(*ball, weights.z);
    }
    for (const Side& side : sides_) {
        side.arm.reach(side.grip->position(), lift_->rotation() * side.elbow->localPosition);
        side.leg.reach(side.step->position(), side.step->forward() + hips_->forward());
        side.leg.end->setRotation(side.step->rotation());
    }
}

void AthleteLook::watch(const BallLook& ball, float attention) {
    const Vec3 to = glm::conjugate(head_->rotation()) * (ball.node().position() - head_->position());
    const float yaw = std::atan2(to.x, to.z) * kRadToDeg;
    const float pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * kRadToDeg;
    // A ball behind him is out of sight, so his head does not flick from one shoulder to the other.
    const float interest = attention * clamp01((180 - std::abs(yaw)) / 90);
    head_->rotate(
        Vec3(std::clamp(pitch, -kHighestGlance, kHighestGlance), std::clamp(yaw, -kWidestGlance, kWidestGlance), 0) *
        interest);
}

void AthleteLook::reachFor(const BallLook& ball, Vec2 handWeights) {
    const float total = handWeights.x + handWeights.y;
    if (total <= 0) return;
    const Vec3 wrists =
        (sides_[0].grip->position() * handWeights.x + sides_[1].grip->position() * handWeights.y) / total;
    const Vec3 gap = ball.nearestOnFlight(wrists, kAnticipationSeconds) - kUp * kWristBelowBall - wrists;
    const Vec3 pull = gap * (1 - glm::smoothstep(kFullReach, kNoReach, glm::length(gap)));
    const Vec3 lean = pull * kTrunkShare * std::max(handWeights.x, handWeights.y);

    hips_->setPosition(hips_->position() + lean);
    for (int i = 0; const Side& side : sides_) {
        side.grip->setPosition(side.grip->position() + glm::mix(lean, pull, handWeights[i++]));
        side.step->setPosition(side.step->position() + lean * clamp01(lift_->localPosition.y / kAirborneHeight));
    }
}

}  // namespace pertasa
