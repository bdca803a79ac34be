#pragma once

// What the rally sees of the rest of the game, by short names, and the few rules that its files share.
// Only the rally's own source files include this.

#include <initializer_list>
#include <string_view>

#include <fmt/format.h>

#include "game/frame/connector.h"
#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/ball_parts.h"
#include "game/match/decisions.h"
#include "game/match/duel_targets.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/match_summary.h"
#include "game/modes/story_step.h"
#include "game/rally/power_bar.h"
#include "game/rally/target_zone.h"
#include "game/rally/team_handler.h"
#include "game/records/draws.h"
#include "game/records/remote_config.h"

namespace pertasa {

using Lesson = GamePlayOnboarding_Step;

/// The touches of a side to which the ball has just come.
inline constexpr int kTouches = 3;
inline constexpr float kPassGravity = -9.8f;
inline constexpr float kArrowHeadDegrees = 5;

inline GamePlayBalance& balance() {
    return match().GamePlayBalanceCtrl;
}
const MatchDifficultyOption& difficulty();
bool inOnboarding();
bool isRobotGame();
bool isFriendly();
bool isScoreless(const Set& set);
Lesson lesson();
/// Whether this is a story match with the challenge, and whether that is also still to be met.
bool hasChallenge(StepChallangeNam challenge);
bool isChallengeOpen(StepChallangeNam challenge);
/// The target that the coach's gauge has laid on the court; empty while there is none.
Ref<Node> coachTarget();

Vec3 landingMarker();
void followLanding();
/// Plays the flattest ball to the target that stays up for more than `leastSeconds`.
void lob(Vec3 target, float leastSeconds, float gravity);

void nameAction(std::string_view name);
void setMovementJoystick(bool on);
void resetCharge();
void hideBenchButtons();
/// The technique on that button, or `plain` for -1.
PlayerSkill techniqueOnButton(int button, PlayerSkillType plain);
/// 1 for the three upward directions, -1 for the three downward ones, else 0.
int verticalLean(JoyStickDirection direction);
/// Offers the commentator lines on these topics; true when he takes his `percent` chance to speak.
bool commentate(std::initializer_list<std::string_view> topics, int percent);

/// Both ends included.
int drawBetween(int least, int most);
bool drawPercent(int percent);
/// The computer's choice among techniques that are ordered strongest first.
PlayerSkill pickTechnique(const std::vector<PlayerSkill>& techniques);
/// A copy of the card that holds this one technique, as a contest wants it.
player withOnly(const player& card, PlayerSkillType technique);
/// 0 from a stamina of 80, then one more for every 20 less.
std::size_t staminaBand(float stamina);
float floorDistance(Vec3 a, Vec3 b);
/// What a dig's clips are told of the ball's speed at the contact. Exactly 16 is told as 16.1, so that it counts as
/// a hard ball.
float receptionPower(float ballSpeed);
/// Whether a turn toward the ball is large enough for the clips to show a step.
bool isVisibleTurn(Quat from, Quat to);

}  // namespace pertasa
