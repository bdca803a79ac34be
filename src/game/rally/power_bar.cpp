/*
 * Shows the charge gauge beside an athlete, fills it and marks parts of it. Show_PgBar picks the
 * athlete and the offset, and lateUpdate then keeps the bar at his place on the canvas until
 * Hide_PgBar. Showing the bar clears its marks and badges, so SetTargetArea and SetExtra have to
 * come after it.
 */
#include "game/rally/power_bar.h"

#include "engine/render/camera.h"
#include "engine/scene/binder.h"
#include "engine/ui/box.h"
#include "game/rally/rally_context.h"

namespace pertasa {

PERTASA_SCRIPT(PowerBall);

namespace {

/// The bar's own measure: its track is 14 units long, from -7 empty to +7 full, and a marked part 4 units wide.
constexpr float kBarUnits = 14;
constexpr float kAreaWidthUnits = 4;

}  // namespace

void PowerBall::bind(Binder& b) {
    b.field("bar", bar_);
    b.field("track", track_);
    b.field("help", help);
    b.field("area", area);
    b.field("PgBar_fill", PgBar_fill);
    b.field("ExtraBace", ExtraBace);
    b.field("Extra", Extra);
}

void PowerBall::Show_PgBar(Node& t, PlayCourt PlayZoneA) {
    ExtraBace->setActive(false);
    help->setActive(false);
    for (const auto& marked : area) marked->setActive(false);
    // The marks are cleared before this return, so a bar hidden for automatic play keeps none from
    // the last showing.
    if (match().PlayerTeam->AutoController) return Hide_PgBar();

    // It stands behind the athlete, or beside him when the camera is behind him too.
    const bool fromBehind = matchCamera().MyPOS == CameraControll::CamPOS::OnlineSrvPoint;
    PGBarDiif = {-0.75f * attackSign(PlayZoneA), 1.5f, fromBehind && PlayZoneA == PlayCourt::CourtA ? 0.5f : 0};
    PgBar_Targer = t;
    PgBar = true;
    setActive(true);
    Sync(0);
}

void PowerBall::Hide_PgBar() {
    PgBar = false;
    setActive(false);
}

void PowerBall::Sync(float P) {
    PgBar_fill->amount = clamp01(P / 100);
}

void PowerBall::SetTargetArea(int index, float per, float perSize) {
    Box& marked = *area.at(index);
    // Pixels for one bar unit, so that marks follow the track's real height.
    const float unit = track_->height.pixels / kBarUnits;
    marked.setActive(true);
    // Measured from the middle of the track: 0.75 gives 0.75 * 14 - 7 = 3.5 units above it, and a
    // perSize of 0.2 is 2.8 units tall.
    marked.node().localPosition.y = (per * kBarUnits - kBarUnits / 2) * unit;
    marked.setSize({kAreaWidthUnits * unit, perSize * kBarUnits * unit});
}

void PowerBall::SetExtra(int x) {
    ExtraBace->setActive(winsPastOnboarding() >= 2);
    // A longer run keeps the last badge: with three badges, 5 shows index 2. A negative x matches
    // no index and shows none.
    const int shown = std::min(x, static_cast<int>(Extra.size()) - 1);
    for (int i = 0; i < std::ssize(Extra); ++i) Extra.at(i)->setActive(i == shown);
}

std::vector<Rect> PowerBall::shownRects() const {
    std::vector<Rect> rects;
    if (!node().isActiveInTree()) return rects;
    for (const Node* part : {&*bar_, &*ExtraBace}) {
        if (part->isActiveInTree()) rects.push_back(part->get<Box>()->canvasRect());
    }
    return rects;
}

void PowerBall::lateUpdate() {
    if (!PgBar || !PgBar_Targer) return;
    // Projected anew on every update, because both the camera and the athlete move.
    bar_->localPosition = Vec3(matchCamera().toCanvas(PgBar_Targer->position() + PGBarDiif), 0);
}

}  // namespace pertasa
