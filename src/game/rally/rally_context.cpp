/*
 * Answers the rally's shared questions about match, lesson, challenge and landing, and holds its
 * small common actions and rules. The functions keep no state of their own: they ask the launcher,
 * match, ball or screen at the moment of the call. A routine that waits should therefore ask again
 * afterwards instead of keeping an old answer.
 */
#include "game/rally/rally_context.h"

#include "game/frame/match_objects.h"
#include "game/matchsetup/launcher.h"

namespace pertasa {

const MatchDifficultyOption& difficulty() {
    return launcher().CurrentMatch_Difficulty;
}

bool inOnboarding() {
    return winsPastOnboarding() <= 0;
}

bool isRobotGame() {
    return launcher().RobotGame;
}

bool isFriendly() {
    return match().MatchType == MatchType::Friendly;
}

bool isScoreless(const Set& set) {
    return set.homeScore == 0 && set.awayScore == 0;
}

Lesson lesson() {
    return match().CompleteGamePlayOnboarding_Step;
}

bool hasChallenge(StepChallangeNam challenge) {
    return match().MatchType == MatchType::story && launcher().CurrentStoryLevelData.isChallenge(challenge);
}

bool isChallengeOpen(StepChallangeNam challenge) {
    return hasChallenge(challenge) && !scoreBoard().IsEndChallange(challenge);
}

Ref<Node> coachTarget() {
    // A target that exists but is switched off counts as none.
    const auto& target = GamePlayObjectPooling::ins->_SrvMachPoint;
    return target && target->node().isActive() ? Ref<Node>(target->node()) : Ref<Node>();
}

Vec3 landingMarker() {
    return matchBall().Ball_Fall_Pos->position();
}

void followLanding() {
    // Through the rally's narrow lens both halves fit only from afar. The camera leans toward the landing by no more
    // than this: each metre more would cost three and a half of distance before both back rows fitted again.
    constexpr float kFurthestView = 1;
    // A landing at x = 7 moves the view to 1, and one at -0.4 moves it to -0.4.
    matchCamera().FreeMoving({std::clamp(landingMarker().x, -kFurthestView, kFurthestView), 0, 0});
}

void lob(Vec3 target, float leastSeconds, float gravity) {
    const Ball::BallWay way = matchBall().FindBestBallWay(leastSeconds, gravity, target);
    matchBall().SendToPos(target, way.alpha, way.gravity);
}

void nameAction(std::string_view name) {
    matchScreen().JoyStickActionctrl->SetNam(name);
}

void setMovementJoystick(bool on) {
    matchScreen().MovementJoystick->ChangeStatus(on);
}

void resetCharge() {
    // Both are cleared together; a press left over from the last action would otherwise carry into
    // the next charge.
    match().ActionJoystickDownAmount = 0;
    match().ActionJoystickisDown = false;
}

void hideBenchButtons() {
    matchScreen().Change_Subtn_Satus(false);
    matchScreen().Change_TimeOutBtn_Satus(false);
}

PlayerSkill techniqueOnButton(int button, PlayerSkillType plain) {
    // Any negative button gives the plain technique. One past the last button makes at() throw.
    return button < 0 ? PlayerSkill{plain} : matchScreen().actionJoystickBtns.at(button)->MyType;
}

int verticalLean(JoyStickDirection direction) {
    using enum JoyStickDirection;
    if (direction == Up || direction == UpRight || direction == UpLeft) return 1;
    return direction == Down || direction == DownRight || direction == DownLeft ? -1 : 0;
}

bool commentate(std::initializer_list<std::string_view> topics, int percent) {
    // The topics go in before a single draw, so the percentage is the chance for the whole group
    // and not for each topic.
    for (const std::string_view topic : topics) commentator().Add_To_Temp(topic);
    return commentator().Talk(percent);
}

int drawBetween(int least, int most) {
    // range leaves out its upper end, hence the + 1: drawBetween(1, 3) can give 1, 2 or 3.
    return rng().range(least, most + 1);
}

bool drawPercent(int percent) {
    // The draw runs from 0 to 99, so 30 succeeds on 0 to 29, 0 never does and 100 always does.
    return rng().range(0, 100) < percent;
}

PlayerSkill pickTechnique(const std::vector<PlayerSkill>& techniques) {
    const MatchcDifficultyMode mode = difficulty().Mode;
    const bool ruthless = mode == MatchcDifficultyMode::Hard || mode == MatchcDifficultyMode::VeryHard;
    // The list must not be empty, as at(0) throws on an empty one. The two hardest modes take the
    // strongest technique and the others draw one.
    return ruthless ? techniques.at(0) : drawOne(techniques);
}

player withOnly(const player& card, PlayerSkillType technique) {
    player copy;
    // The techniques are replaced on the clone, so the athlete's own card keeps its full list.
    copy.Clone(card);
    copy.MySkill = {PlayerSkill{technique}};
    return copy;
}

std::size_t staminaBand(float stamina) {
    // A limit belongs to the better band: 80 gives 0, 79.9 gives 1 and 20 gives 3. Anything lower,
    // even below zero, gives 4, so the result can index tables of five.
    return stamina >= 80 ? 0 : stamina >= 60 ? 1 : stamina >= 40 ? 2 : stamina >= 20 ? 3 : 4;
}

float floorDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

float receptionPower(float ballSpeed) {
    constexpr float kHardBall = 16;
    return ballSpeed == kHardBall ? 16.1f : ballSpeed;
}

bool isVisibleTurn(Quat from, Quat to) {
    constexpr float kLeastTurnDegrees = 2;
    // A quaternion and its negative are the same turn, hence the abs. The min keeps rounding from
    // pushing the value past 1, where acos has no result.
    const float halfCosine = std::min(1.0f, std::abs(glm::dot(glm::normalize(from), glm::normalize(to))));
    // acos gives half the angle: a cosine of 0.9998 is about 1.15 degrees, so the turn is about
    // 2.3 and counts as visible.
    return glm::degrees(2 * std::acos(halfCosine)) > kLeastTurnDegrees;
}

}  // namespace pertasa
