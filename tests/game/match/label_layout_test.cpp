// The athletes' labels stand just over their athletes' heads and keep clear of each other and of the match's controls:
// by the rule that places them, and over whole rallies at each screen shape.

#include "game/match/label_layout.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "apps/harness/pilot.h"
#include "apps/harness/staged_match.h"
#include "engine/ui/inspection.h"
#include "engine/ui/screen.h"
#include "game/match/ball.h"
#include "game/match/floating_labels.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/launcher.h"
#include "game/rally/player_handler.h"
#include "game/rally/power_bar.h"
#include "game/squad/arrange.h"

namespace pertasa {
namespace {

const Rect kScreen = Rect::around(Vec2(0), {1280, 720});
constexpr Vec2 kLabel{60, 40};

bool overlaps(const Rect& a, const Rect& b) {
    const Vec2 both = a.intersection(b).size();
    return both.x > 1 && both.y > 1;
}

std::vector<Rect> placedRects(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear) {
    const std::vector<Vec2> shifts = placeLabels(labels, keepClear, kScreen);
    std::vector<Rect> rects;
    for (std::size_t i = 0; i < labels.size(); ++i) rects.push_back(labels.at(i).at(shifts.at(i)));
    return rects;
}

TEST(LabelLayout, CrowdedLabelsSpreadWithinReachAndTheFirstKeepsItsPlace) {
    // Four labels that all want one spot at the net, and a control just above it.
    const std::vector<Rect> control{{{-640, 60}, {640, 100}}};
    const std::vector<LabelWish> crowd(4, LabelWish{.foot = {0, 10}, .size = {40, 20}});
    const std::vector<Vec2> shifts = placeLabels(crowd, control, kScreen);
    const std::vector<Rect> rects = placedRects(crowd, control);
    EXPECT_EQ(rects.front(), crowd.front().at(Vec2(0)));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_LE(glm::length(shifts.at(i)), kLabelReach) << i;
        EXPECT_FALSE(overlaps(rects.at(i), control.front())) << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(overlaps(rects.at(i), rects.at(j))) << i << j;
    }
}

TEST(LabelLayout, ALabelLeavesWhatItKeepsClearOfAndTheScreenEdgeByTheShortestWay) {
    const std::vector<Rect> control{{{-640, 100}, {640, 140}}};
    const struct {
        Vec2 foot;
        Vec2 shift;
    } kCases[] = {
        {{0, 0}, {0, 0}},
        // Its top reaches 10 into the control, and going over it would take 70, beyond its reach.
        {{0, 70}, {0, -12}},
        {{0, 130}, {0, 12}},
        {{620, 0}, {-10, 0}},
        {{0, -370}, {0, 10}},
        // Its athlete stands beyond the edge: the label waits whole at the edge.
        {{800, 0}, {-190, 0}},
        {{-900, 300}, {290, 0}},
    };
    for (const auto& [foot, shift] : kCases) {
        const std::vector<Vec2> placed = placeLabels({{.foot = foot, .size = kLabel}}, control, kScreen);
        EXPECT_EQ(placed.front(), shift) << foot.x << ", " << foot.y;
    }
}

TEST(LabelLayout, ALabelStaysWhereItWasWhileThatIsNearlyAsGoodAndKeepsAGapOverAnother) {
    const LabelWish first{.foot = {0, 0}, .size = kLabel};
    const struct {
        Vec2 last, placed;
    } kCases[] = {
        // Standing 16 higher keeps a gap of 6 over the first besides both margins, which is not enough better to move
        // it from 24; from 36 it is.
        {{0, 24}, {0, 24}},
        {{0, 36}, {0, 16}},
        // At 12 it would be clear of the first, but stacked on it. A spot that is taken is left at once, and so is
        // one beyond reach.
        {{0, 12}, {0, 16}},
        {{0, 8}, {0, 16}},
        {{0, 48}, {0, 16}},
    };
    for (const auto& [last, placed] : kCases) {
        const LabelWish second{.foot = {0, 30}, .size = kLabel, .lastShift = last};
        EXPECT_EQ(placeLabels({first, second}, {}, kScreen).back(), placed) << last.y;
    }
    // Whatever the spots tried, the gap is kept whole.
    for (const float y : {25.0f, 29.0f, 30.0f, 33.0f}) {
        const LabelWish over{.foot = {0, y}, .size = kLabel};
        EXPECT_GE(over.at(placeLabels({first, over}, {}, kScreen).back()).min.y - first.at(Vec2(0)).max.y, 6) << y;
    }
    // With no spot within reach that keeps the gap, beside or above, it stands right over the first.
    EXPECT_EQ(placeLabels({first, first}, {}, kScreen).back(), Vec2(0, 40));
}

TEST(LabelLayout, ALabelPlacedBeforeMakesRoomWithinItsReach) {
    // Under a control, two labels that want one spot fit side by side only if the first moves aside too.
    const std::vector<Rect> control{{{-640, 50}, {640, 100}}};
    const std::vector<LabelWish> pair(2, LabelWish{.foot = {0, 0}, .size = kLabel});
    const std::vector<Vec2> shifts = placeLabels(pair, control, kScreen);
    const std::vector<Rect> rects = placedRects(pair, control);
    EXPECT_FALSE(overlaps(rects.front(), rects.back()));
    for (std::size_t i = 0; i < pair.size(); ++i) {
        EXPECT_LE(glm::length(shifts.at(i)), kLabelReach) << i;
        EXPECT_FALSE(overlaps(rects.at(i), control.front())) << i;
    }
    // With no room even so, the later one covers a little of the first rather than leaving its athlete.
    const std::vector<LabelWish> crowd(3, LabelWish{.foot = {0, 0}, .size = {100, 40}});
    for (const Vec2& shift : placeLabels(crowd, control, kScreen)) EXPECT_LE(glm::length(shift), kLabelReach);
}

TEST(LabelLayout, ALabelGoesBeyondItsReachOnlyToKeepClearOfAControl) {
    // Its athlete stands behind a button: every spot within reach covers it, so the label climbs over it.
    const std::vector<Rect> button{{{-60, -60}, {60, 60}}};
    const std::vector<Vec2> placed = placeLabels({{.foot = {0, 0}, .size = kLabel}}, button, kScreen);
    // Beyond its reach the spots tried lie 8 apart.
    EXPECT_EQ(placed.front(), Vec2(0, 64));
}

/// The rectangle of each athlete's label and of the technique's name over the ball that shows, by what is drawn of it.
std::vector<Rect> shownLabels() {
    std::map<std::string, Rect> byLabel;
    for (const WidgetInfo& widget : visibleWidgets()) {
        const auto at = widget.path.find("/Canvas-GamePlay/");
        if (at == std::string::npos || widget.rect.empty()) continue;
        const std::string_view rest = std::string_view(widget.path).substr(at + 17);
        const auto slash = rest.find('/');
        const std::string_view label = rest.substr(0, slash);
        if (slash == std::string_view::npos ||
            !(label.starts_with("Home") || label.starts_with("Away") || label == "SkillName"))
            continue;
        if (rest.substr(slash) == "/body") continue;
        const auto [place, added] = byLabel.try_emplace(std::string(label), widget.rect);
        if (!added)
            place->second = {glm::min(place->second.min, widget.rect.min),
                             glm::max(place->second.max, widget.rect.max)};
    }
    std::vector<Rect> rects;
    for (const auto& [name, rect] : byLabel) rects.push_back(rect);
    return rects;
}

bool anyOverlap(const std::vector<Rect>& labels, const std::vector<Rect>& boards) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const Rect& board : boards) {
            if (overlaps(labels.at(i), board)) return true;
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (overlaps(labels.at(i), labels.at(j))) return true;
        }
    }
    return false;
}

TEST(LabelLayout, TheActingLabelIsDrawnOverTheOtherLabelsAndUnderTheMatchsWindows) {
    harness::Session session;
    harness::stageMatch(session, {.points = 3});
    const auto labels = [] {
        std::vector<Ref<UiFlowObject>> all = matchScreen().HomeAllFlowUI;
        std::ranges::copy(matchScreen().AwayAllFlowUI, std::back_inserter(all));
        return all;
    };
    int checked = 0;
    harness::Pilot(session, 1).playUntil([&] {
        int firstLabel = std::numeric_limits<int>::max(), lastLabel = 0;
        for (const Ref<UiFlowObject>& label : labels()) {
            firstLabel = std::min(firstLabel, label->node().siblingIndex());
            lastLabel = std::max(lastLabel, label->node().siblingIndex());
        }
        EXPECT_EQ(lastLabel - firstLabel + 1, std::ssize(labels()));
        EXPECT_LT(lastLabel, matchScreen().arng->node().siblingIndex());
        for (const Ref<UiFlowObject>& label : labels()) {
            if (label->node().isActiveInTree() && label->showsTop()) {
                EXPECT_EQ(label->node().siblingIndex(), lastLabel);
                ++checked;
            }
        }
        return checked > 100;
    });
    EXPECT_GT(checked, 100);
}

TEST(LabelLayout, TheServersLabelsKeepClearOfThePowerBarAndTheControlsInTheServeDuel) {
    // The duel's view stands behind the server, and his bar with its run badge stands just over his head, whole on
    // the screen, since it fills from the bottom. The other server stands near the serve button.
    for (const glm::ivec2& shape : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
        harness::Session session({.size = shape});
        harness::stageMatch(session, {.type = MatchType::Online, .request = request_type::kServeDuel});
        int frames = 0, covered = 0, cut = 0;
        harness::Pilot(session, 1).playUntil([&] {
            const std::vector<Rect> bar = match().powerBall->shownRects();
            if (bar.size() < 2) return false;
            ++frames;
            covered += anyOverlap(shownLabels(), matchScreen().labelsKeepClear());
            const Rect screenRect = screen().canvasRect();
            cut += std::ranges::any_of(bar, [&](const Rect& part) { return part.intersection(screenRect) != part; });
            return frames > 300;
        });
        EXPECT_GT(frames, 300) << shape.x;
        EXPECT_EQ(covered, 0) << shape.x;
        EXPECT_EQ(cut, 0) << shape.x;
    }
}

/// Whether a shown label reaches past the screen's edge. What is drawn is cut to the screen, so the whole label is
/// taken from where it stands and its size.
bool anyCut() {
    const Rect screenRect = screen().canvasRect();
    for (const auto* side : {&matchScreen().HomeAllFlowUI, &matchScreen().AwayAllFlowUI}) {
        for (const Ref<UiFlowObject>& label : *side) {
            if (!label->node().isActiveInTree() || !label->followsSomeone()) continue;
            const Vec2 foot(label->node().position());
            const Rect whole = LabelWish{.foot = foot, .size = label->size()}.at(Vec2(0));
            const Vec2 shown = whole.intersection(screenRect).size();
            if (shown.x < whole.size().x - 1 || shown.y < whole.size().y - 1) return true;
        }
    }
    return false;
}

/// The farthest that a shown athlete's label stands from over its athlete's head, in canvas pixels. When the head is
/// beyond the screen's edge, it is measured from the nearest spot where the label is whole on the screen. A label whose
/// athlete stands behind a control, so that over his head it would cover the control, is left out and counted.
float farthestFromItsAthlete(int& behindControls) {
    const Rect screenRect = screen().canvasRect();
    const CanvasProjection view = matchCamera().view();
    const std::vector<Rect> controls = matchScreen().labelsKeepClear();
    float farthest = 0;
    for (const auto* side : {&matchScreen().HomeAllFlowUI, &matchScreen().AwayAllFlowUI}) {
        for (const Ref<UiFlowObject>& label : *side) {
            if (!label->node().isActiveInTree() || !label->followsSomeone()) continue;
            const Vec2 head = label->foot(view);
            const Rect over = LabelWish{.foot = head, .size = label->size()}.at(Vec2(0));
            const Vec2 onto =
                glm::max(screenRect.min - over.min, Vec2(0)) + glm::min(screenRect.max - over.max, Vec2(0));
            if (anyOverlap({Rect{over.min + onto, over.max + onto}}, controls)) {
                ++behindControls;
                continue;
            }
            farthest = std::max(farthest, glm::length(Vec2(label->node().position()) - (head + onto)));
        }
    }
    return farthest;
}

class LabelsInRallies : public testing::TestWithParam<glm::ivec2> {};

/// Whether one label stands over another, so near that the two read as one tower and neither as its athlete's.
bool anyStacked(const std::vector<Rect>& labels) {
    constexpr float kClearGap = 12;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const Rect& a = labels.at(i);
            const Rect& b = labels.at(j);
            const float across = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
            const float gap = std::max(a.min.y, b.min.y) - std::min(a.max.y, b.max.y);
            if (across > 1 && gap < kClearGap) return true;
        }
    }
    return false;
}

TEST_P(LabelsInRallies, StayOverTheirAthletesAndRarelyOverlap) {
    harness::Session session({.size = GetParam()});
    int frames = 0, overlapping = 0, stacked = 0, cut = 0;
    float farthest = 0;
    int behind = 0;
    for (const float skill : {1.0f, 0.5f}) {
        harness::stageMatch(session, {.points = 7});
        harness::Pilot(session, skill).playUntil([&] {
            const std::vector<Rect> labels = shownLabels();
            if (labels.size() < 2) return false;
            ++frames;
            overlapping += anyOverlap(labels, matchScreen().labelsKeepClear());
            stacked += anyStacked(labels);
            cut += anyCut();
            farthest = std::max(farthest, farthestFromItsAthlete(behind));
            return false;
        });
    }
    const double share = static_cast<double>(overlapping) / frames;
    fmt::print(
        "{}x{}: {} of {} frames with an overlap ({:.2f} %), {} with a stack ({:.1f} %), {} with a label cut by the "
        "edge, {:.1f} px at most from an athlete, {} behind a control\n",
        GetParam().x, GetParam().y, overlapping, frames, 100 * share, stacked, 100.0 * stacked / frames, cut, farthest,
        behind);
    // Unplaced, every frame had one. Placed, 24 matches at each shape (four seeds, either half, three skills) had
    // none when the labels could go far from their athletes, and 2 of 8,328 frames here with them kept close. A label
    // that shows in the middle of a frame may still touch another for that frame: a few are allowed.
    EXPECT_GT(frames, 5000);
    EXPECT_LE(share, 0.01);
    // At the net, where the athletes of both sides stand one behind another, their labels kept to a tower in nine
    // frames of ten. Now they keep a gap, or stand beside each other, wherever the reach leaves room for it.
    EXPECT_LE(static_cast<double>(stacked) / frames, 0.3);
    // A label stays whole on the screen, even when its athlete stands beyond the edge.
    EXPECT_EQ(cut, 0);
    // And just over its athlete's head, whatever labels are near: a label pushed far up stands in the crowd. Only one
    // whose athlete stands behind a control goes farther, to leave the control clear.
    EXPECT_LE(farthest, kLabelReach + 4);
}

class StickerPanel : public testing::TestWithParam<glm::ivec2> {};

TEST_P(StickerPanel, OpenThroughRalliesCoversNoAthleteNorTheBallAndTheLabelsKeepClearOfIt) {
    // Under the scoreboard it covered the ball in one frame of nine, and the spiker and the blockers at the net.
    // The top of the hair, over the node about which the head turns.
    constexpr float kCrown = 0.3f;
    harness::Session session({.size = GetParam()});
    harness::stageMatch(session, {.type = MatchType::Online, .points = 5});
    scoreBoard().ShowPanelStiker();
    const Node& panel = *scoreBoard().node().findNearest("StikerPanel");
    int frames = 0, covering = 0, labelsUnder = 0;
    harness::Pilot(session, 1).playUntil([&] {
        if (!panel.isActiveInTree() || shownLabels().size() < 2) return false;
        ++frames;
        const Rect shown = panel.get<Box>()->canvasRect();
        const CanvasProjection view = matchCamera().view();
        std::vector<Vec2> points{view(matchBall().node().position())};
        for (const auto& athlete : match().node().parent()->getAllInTree<Player_Handler>()) {
            points.push_back(view(athlete->position()));
            points.push_back(view(athlete->node().findNearest("Head")->position() + Vec3(0, kCrown, 0)));
        }
        covering += std::ranges::any_of(points, [&](Vec2 point) { return shown.contains(point); });
        labelsUnder += std::ranges::any_of(shownLabels(), [&](const Rect& label) { return overlaps(label, shown); });
        return false;
    });
    EXPECT_GT(frames, 1000);
    EXPECT_EQ(covering, 0);
    EXPECT_EQ(labelsUnder, 0);
}

TEST(ScorePopUp, ClimbsSoThatItEndsUnderTheBoardAboveIt) {
    const Rect start = Rect::around(Vec2(0), {40, 30});
    const struct {
        std::vector<Rect> boards;
        float step;
    } kCases[] = {
        // Grown six times, its top stands 90 over its middle; it stops 4 under the board.
        {{{{-100, 294}, {100, 360}}}, 4},
        // With room enough it climbs a whole unit a step; a board beside its path or under it is no ceiling.
        {{}, 6},
        {{{{200, 100}, {400, 360}}, {{-100, -200}, {100, -100}}}, 6},
        // The lowest board in its path is the one it keeps under; with no room it grows where it is.
        {{{{-100, 294}, {100, 360}}, {{-130, 194}, {-110, 300}}}, 2},
        {{{{-100, 20}, {100, 60}}}, 0},
    };
    for (const auto& [boards, step] : kCases) EXPECT_FLOAT_EQ(upPointStep(start, boards, 50, 0.1f, 6), step);
}

TEST(ScorePopUp, StaysClearOfTheScoreBoardAndIsNotSeenInAPause) {
    const auto seen = [] {
        return std::ranges::any_of(visibleWidgets(),
                                   [](const WidgetInfo& widget) { return widget.path.ends_with("/PointAnim"); });
    };
    for (const glm::ivec2& shape : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(1680, 720)}) {
        harness::Session session({.size = shape});
        harness::stageMatch(session, {.type = MatchType::Online});
        UpPoint& popUp = *matchScreen().PointAnim;
        popUp.Show(-1);
        const float startY = popUp.node().get<Box>()->canvasRect().centre().y;
        float topY = startY;
        int frames = 0, covering = 0;
        while (popUp.node().isActiveInTree() && frames < 600) {
            session.step();
            ++frames;
            const Rect shown = popUp.node().get<Box>()->canvasRect();
            topY = std::max(topY, shown.centre().y);
            covering += std::ranges::any_of(scoreBoard().shownRects(), [&](const Rect& part) {
                return popUp.node().isActiveInTree() && overlaps(shown, part);
            });
        }
        EXPECT_LT(frames, 600) << shape.x;
        EXPECT_EQ(covering, 0) << shape.x;
        EXPECT_GT(topY - startY, 100) << shape.x;

        // Paused half way, it is not seen, and it ends its rise once the game goes on.
        popUp.Show(-1);
        session.wait(0.2f);
        matchScreen().PuseAction();
        session.wait(1);
        EXPECT_TRUE(popUp.node().isActiveInTree()) << shape.x;
        EXPECT_FALSE(seen()) << shape.x;
        matchScreen().PuseAction();
        session.step();
        EXPECT_TRUE(seen()) << shape.x;
        EXPECT_TRUE(session.runUntil([&] { return !popUp.node().isActiveInTree(); }, 2)) << shape.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StickerPanel,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(1680, 720)),
                         [](const auto& shape) { return fmt::format("{}x{}", shape.param.x, shape.param.y); });

INSTANTIATE_TEST_SUITE_P(Shapes, LabelsInRallies,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(1680, 720)),
                         [](const auto& shape) { return fmt::format("{}x{}", shape.param.x, shape.param.y); });

}  // namespace
}  // namespace pertasa
