/*
 * Paints the lesson bar, where one node is shown at a time. `TrainStepCtrl::set` walks the nodes:
 * those before the running lesson look done, those after it still to come, and just the node at
 * that place is active. `UpdateSetFill` then writes the count and the fill on the node that `set`
 * remembered in `curX`. It has to run after `set`, whose painting leaves the running node full.
 */
#include "game/match/lesson_bar.h"

#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(TrainStepNode);
PERTASA_SCRIPT(TrainStepCtrl);

namespace {

using Step = GamePlayOnboarding_Step;

constexpr Color kWhite{}, kBlack{0, 0, 0}, kGreen{0, 1, 0}, kYellow = Color::rgb(0xffeb04);

std::string_view lessonName(Step step) {
    switch (step) {
        case Step::RSV: return "دریافت";
        case Step::Pass: return "پاس";
        case Step::SPK: return "اسپک";
        case Step::BLK: return "دفاع";
        default: return "سرویس";
    }
}

}  // namespace

// Three good serves fill the bar, two good actions any other lesson, and higher counts stay at 1.
// Two serves give 0.66, one pass 0.5.
float lessonFill(GamePlayOnboarding_Step step, int goodActions) {
    if (goodActions <= 0) return 0;
    if (step == Step::SRV) return goodActions == 1 ? 0.33f : goodActions == 2 ? 0.66f : 1;
    return goodActions == 1 ? 0.5f : 1;
}

void TrainStepNode::bind(Binder& b) {
    b.value("index", index);
    b.field("disc", _img);
    b.field("sel", _sel);
    b.field("ico", ico);
    b.field("name", name);
    b.field("fillImg", fillImg);
}

void TrainStepNode::paint(Color disc, Color icon, float fill) {
    // A pulse left over from `sel` would go on scaling the mark, so it ends before the node takes
    // its new look.
    stopRoutines();
    _img->color = disc;
    ico->color = icon;
    _sel->setActive(false);
    setFill(fill);
}

void TrainStepNode::on() {
    paint(index == static_cast<int>(Step::BLK) ? kYellow : kGreen, kBlack, 1);
}

void TrainStepNode::sel() {
    // Stops routines and hides the mark, so the icon, the mark and the pulse have to come after
    // it.
    on();
    ico->color = kWhite;
    _sel->setActive(true);
    startRoutine(pulse());
}

void TrainStepNode::of() {
    paint(kWhite, kWhite, 0);
}

Routine TrainStepNode::pulse() {
    constexpr int kSteps = 10;
    // A pulse stopped halfway leaves the mark enlarged. Ten steps out and ten back then return it
    // to this size.
    _sel->localScale = Vec3(1);
    for (const float direction : {1.0f, -1.0f}) {
        for (int step = 0; step < kSteps; ++step) {
            _sel->localScale += Vec3(1, 1, 0) * direction * kFrameSeconds;
            co_await seconds(0.005f);
        }
        co_await seconds(0.2f);
    }
}

void TrainStepNode::setTrueAction(GamePlayOnboarding_Step step, int x, int max) {
    name->setText(fmt::format("{0}  {1}/{2}", lessonName(step), x, max));
}

void TrainStepNode::setFill(float x) {
    fillImg->setValue(x);
}

void TrainStepCtrl::bind(Binder& b) {
    b.field("nodeList", nodeList);
    b.field("btn", btn);
    b.action("next", &TrainStepCtrl::next);
}

// A step beyond the list changes nothing, and `curX` keeps its value. A negative one matches no
// place, hides all the nodes, and makes `UpdateSetFill` return early.
void TrainStepCtrl::set(int x) {
    if (UlmoraBackEnd::Ins->DebugMode) logInfo("set step:{}", x);
    if (x >= std::ssize(nodeList)) return;
    curX = x;
    for (int place = 0; const auto& lesson : nodeList) {
        lesson->setActive(place == x);
        if (place < x || (place == x && x == static_cast<int>(Step::End))) {
            lesson->on();
        } else {
            place == x ? lesson->sel() : lesson->of();
        }
        ++place;
    }
    btn->setActive(UlmoraBackEnd::Ins->TestMode);
}

void TrainStepCtrl::UpdateSetFill(int TrueAction, GamePlayOnboarding_Step step) {
    // The end has no node, and the finished lesson's stays as it is.
    if (step == Step::End || step == Step::None || curX < 0) return;
    const int goal = step == Step::SRV ? 3 : 2;
    TrainStepNode& lesson = *nodeList.at(curX);
    lesson.setTrueAction(step, TrueAction, goal);
    lesson.setFill(lessonFill(step, TrueAction));
}

void TrainStepCtrl::next() {
    match().NextStepOnBoaring();
}

}  // namespace pertasa
