/*
 * Shows texts over the court: labels that follow an athlete or the ball, the score pop-up and the
 * serve countdown. Points on the court become canvas points through the match camera. A bare text
 * and the countdown place themselves again in lateUpdate; an athlete's label places itself only
 * when it starts to follow, and foot, size and standAt let others move it after that. The pop-up
 * works out its climb once, from the score boards shown at its start, and then rises in a routine.
 */
#include "game/match/floating_labels.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/match/joystick_parts.h"
#include "game/match/match_camera.h"
#include "game/match/match_scene.h"
#include "game/match/score_board.h"
#include "game/records/player.h"
#include "game/records/server_data.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(UiFlowObject);
PERTASA_SCRIPT(UpPoint);
PERTASA_SCRIPT(SRVCounter);

namespace {

/// Athletes' labels stay at this height, whatever their owners do.
constexpr float kAboveHead = 2.15f;
// Added to the ball's own height, whereas kAboveHead replaces the athlete's.
constexpr float kAboveBall = 0.7f;
/// The wins beyond the onboarding from which stamina shows.
constexpr int kStaminaWins = 3;

void placeOver(Node& widget, Vec3 courtPoint) {
    widget.setPosition(Vec3(matchCamera().toCanvas(courtPoint), 0));
}

}  // namespace

Color staminaColor(float fraction) {
    constexpr Color red{1, 0, 0}, yellow = Color::rgb(0xffeb04), green{0, 1, 0};
    // Each half of the range has its own blend: 0.25 is midway from red to yellow, and 0.75 gives
    // 2 * 0.75 - 1 = 0.5, midway from yellow to green.
    return fraction < 0.5f ? lerpClamped(red, yellow, 2 * fraction) : lerpClamped(yellow, green, 2 * fraction - 1);
}

void UiFlowObject::bind(Binder& b) {
    b.field("t", t);
    b.value("bare", bare_);
    // A bare text has only `t`, so the members bound below stay empty for it, and methods that use
    // the level, bar or badges are for athletes' labels.
    if (bare_) return;
    b.field("level", level_);
    b.field("body", body_);
    b.field("Bar", Bar);
    b.field("top", top_);
    b.field("gem", gem_);
    b.field("star", star_);
    b.field("left", left_);
    b.field("right", right_);
}

// The order matters: SetStamina does nothing while the bar is hidden, so the label must be
// switched on by follow and the bar by SetBarAct before the value is set.
void UiFlowObject::Show(const player& P, float stamina, PlayCourt p, Node& target) {
    RefreshData(P, p);
    follow(target);
    SetBarAct(winsPastOnboarding() >= kStaminaWins);
    SetStamina(stamina);
}

void UiFlowObject::Show(std::string_view txt, Node& target) {
    t->setText(txt);
    follow(target);
}

// The label is placed at once, so it does not show first where its last owner stood.
void UiFlowObject::follow(Node& target) {
    Tar = target;
    shift = Vec2(0);
    setActive(true);
    if (bare_) {
        lateUpdate();
    } else {
        standAt(foot(matchCamera().view()));
    }
}

void UiFlowObject::RefreshData(const player& P, PlayCourt p) {
    nam = P.fr_nikname;
    t->setText(nam);
    level_->setNumber(P.Showlevel());
    // Both badges share one place, as a card has a single type and at most one of them shows.
    gem_->localPosition = star_->localPosition = (p == PlayCourt::CourtB ? right_ : left_)->localPosition;
    gem_->setActive(P.Type == CardType::SuperStar);
    star_->setActive(P.Type == CardType::Professional);
}

void UiFlowObject::setText(std::string_view text) {
    t->setText(text);
}

const std::string& UiFlowObject::text() const {
    return t->text();
}

void UiFlowObject::SetStamina(float x) {
    if (!Bar->node().isActiveInTree()) return;
    Bar->amount = clamp01(x / StaminaCtrl::kFull);
    Bar->color = staminaColor(Bar->amount);
}

void UiFlowObject::SetBarAct(bool act) {
    // The bar's parent is switched, which is why SetStamina asks whether the bar is active in the
    // tree.
    Bar->node().parent()->setActive(act);
}

void UiFlowObject::SetColor(Color color) {
    t->color = color;
    if (UlmoraBackEnd::Ins->DebugMode)
        logInfo("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

void UiFlowObject::ChengeTopStatus(bool C) {
    // A label that is hidden ignores the call and keeps its former state. Without a win past the
    // onboarding the top part stays off whatever is asked.
    if (node().isActiveInTree()) top_->setActive(C && winsPastOnboarding() > 0);
}

// An athlete's label is placed with the others by the match screen.
void UiFlowObject::lateUpdate() {
    if (!Tar || !bare_) return;
    const Vec3 at = Tar->position();
    placeOver(node(), {at.x, at.y + kAboveBall, at.z});
}

// A bare text is centred on its point, so half its height is taken off to reach its lower edge.
// standAt adds the same half back, and the text ends up where lateUpdate would put it.
Vec2 UiFlowObject::foot(const CanvasProjection& view) const {
    const Vec3 at = Tar->position();
    if (bare_) return view({at.x, at.y + kAboveBall, at.z}) - Vec2(0, size().y / 2);
    return view({at.x, kAboveHead, at.z});
}

Vec2 UiFlowObject::size() const {
    return bare_ ? t->node().get<Box>()->size() : body_->size();
}

bool UiFlowObject::showsTop() const {
    // A bare text has no top part, hence the first test.
    return top_ && top_->isActive();
}

void UiFlowObject::standAt(Vec2 point) {
    // A bare text stands on its middle.
    node().setPosition(Vec3(bare_ ? point + Vec2(0, size().y / 2) : point, 0));
}

void UpPoint::Show(int p) {
    node().get<Label>()->setText(p > 0 ? ExtensionMethods::plus(p) : std::to_string(p));
    setActive(true);
    // An earlier rise is stopped, or it would go on moving this one and hide it too soon.
    stopRoutines();
    startRoutine(rise());
}

// The pop-up is measured at its final size. With a height of 40, its centre at y = 100, 50 steps
// and a growth of 0.1, it ends 6 times as large, so half of it is 120. Under a board whose lower
// edge is at 400 the room is 400 - 4 - 120 - 100 = 176, or 3.52 a step, if `unit` allows it.
float upPointStep(const Rect& start, const std::vector<Rect>& boards, int steps, float growth, float unit) {
    const float grownHalf = start.size().y * (1 + growth * static_cast<float>(steps)) / 2;
    const float grownHalfWidth = start.size().x * (1 + growth * static_cast<float>(steps)) / 2;
    const Vec2 centre = start.centre();
    float ceiling = std::numeric_limits<float>::max();
    for (const Rect& board : boards) {
        // The final width is used here as well, since a board beside the small pop-up can be in
        // the way of the grown one.
        const bool inThePath = board.max.x > centre.x - grownHalfWidth && board.min.x < centre.x + grownHalfWidth;
        if (inThePath && board.min.y > centre.y) ceiling = std::min(ceiling, board.min.y);
    }
    constexpr float kGap = 4;
    const float room = ceiling - kGap - grownHalf - centre.y;
    // With no board above, the room is huge and the step is `unit`; with too little room it is 0,
    // and the pop-up grows in place.
    return std::clamp(room / static_cast<float>(steps), 0.0f, unit);
}

void UpPoint::update() {
    node().get<Box>()->opacity = world().timeScale > 0 ? 1 : 0;
}

Routine UpPoint::rise() {
    constexpr int kSteps = 50;
    constexpr float kGrowth = 0.1f;
    // The reset has to come before canvasRect is read, because an earlier rise leaves the node
    // raised and enlarged.
    node().localPosition = node().localScale = Vec3(1);
    const float climb =
        upPointStep(node().get<Box>()->canvasRect(), scoreBoard().shownRects(), kSteps, kGrowth, kControlUnit);
    for (int step = 0; step < kSteps; ++step) {
        node().localPosition.y += climb;
        node().localScale += kGrowth;
        co_await seconds(0.01f);
    }
    setActive(false);
}

void SRVCounter::bind(Binder& b) {
    b.field("T", T);
}

void SRVCounter::Show(int Max, Node& Ta) {
    Tar = Ta;
    // The end is stored, not a running count, so skipped frames cannot make it drift: 8 seconds
    // from server time 1000 end at 1008.
    StartCount = serverNow() + Max;
    setActive(true);
    lateUpdate();
}

std::optional<Rect> SRVCounter::shownRect() const {
    if (!node().isActiveInTree()) return std::nullopt;
    return T->node().parent()->get<Box>()->canvasRect();
}

void SRVCounter::lateUpdate() {
    const int left = StartCount - serverNow();
    // Zero is still shown; the counter hides itself once the end has passed or when it has nobody
    // to follow.
    if (left < 0 || !Tar) return setActive(false);
    placeOver(node(), Tar->position() + Vec3(1, 2, 0));
    T->setNumber(left);
}

}  // namespace pertasa
