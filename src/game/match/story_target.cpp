/*
 * Judges the targets of a story step against the running match and shows each in a row. fill hands
 * the targets to the rows through Init, and Reload then asks judgeTarget for a verdict and copies
 * it into the row. Once a verdict is settled the row is no longer judged, so a target that was
 * reached or broken for good cannot flip back.
 */
#include "game/match/story_target.h"

#include <fmt/core.h>

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/match_summary.h"
#include "game/records/lists.h"

namespace pertasa {

PERTASA_SCRIPT(story_target);

namespace {

using enum StepChallangeNam;

// These start with an empty count. The area targets among them are counted all the same, and their
// first Reload writes the progress.
constexpr std::array kStartWithoutCount{
    win,      AllSimpeSrv,    AllSimpleSPk,    NotNet,         NotOutSpk,       NotOutSrv,
    Set_Diff, Point_NotEqual, Spk_DynamicArea, Spk_StaticArea, Srv_DynamicArea, Srv_StaticArea};

// The count is kept between 0 and the goal, so 7 hits for a goal of 5 read "5/5".
std::string progressText(int count, int goal) {
    return fmt::format("{}/{}", std::min(std::max(count, 0), goal), goal);
}

int countOf(StepChallangeNam kind, const Set& score, const MatchCounters& counters) {
    switch (kind) {
        case Point: return score.homeScore;
        case Blk_Action: return counters.Team1BLK_Action;
        case Blk_Point: return counters.Team1BLK;
        case Spk_Action: return counters.Team1SPK_Action;
        case Spk_DynamicArea:
        case Spk_StaticArea: return counters.Team1SPK_NotArea;
        case Spk_Point: return counters.Team1SPK;
        case Srv_Action: return counters.Team1SRV_Action;
        case Srv_DynamicArea:
        case Srv_StaticArea: return counters.Team1SRV_NoArea;
        case Srv_Point: return counters.Team1SRV;
        case DestroyTarget: return counters.Team1TargetDestory;
        case TargetCorner: return counters.Team1TargetCorner;
        default: return 0;
    }
}

}  // namespace

// A verdict comes in three forms. untilBroken is met from the start and settles at the first
// failure, onceReached settles on success, and an open one, such as that of win, can still turn
// either way with the score. Points are read from the first set, which must exist, since at throws
// otherwise.
TargetVerdict judgeTarget(const StoryStepChalenge& target, const Match& match, int matchPoint,
                          const MatchCounters& counters) {
    const Set& score = match.sets.at(0);
    // Being behind counts as a lead of 0, so 3-5 shows no progress rather than -2.
    const int goal = target.value, lead = std::max(0, score.homeScore - score.awayScore);
    const auto untilBroken = [](bool holds, std::string text = {}) {
        return TargetVerdict{holds, !holds, std::move(text)};
    };
    const auto onceReached = [&](int count) {
        return TargetVerdict{count >= goal, count >= goal, progressText(count, goal)};
    };
    switch (target.Nam) {
        case win: return {lead > 0};
        case NotNet: return untilBroken(counters.netCollid == 0);
        case NotOutSpk: return untilBroken(counters.Team1SPK_Out == 0);
        case NotOutSrv: return untilBroken(counters.Team1SRV_Out == 0);
        case Set_Diff: {
            const MatchResult sets = match.MatchResultState(matchPoint);
            return {sets.HomeSetWins - sets.AwaySetWins >= goal};
        }
        // This one never settles: with a goal of 3, a score of 5-2 meets it and 5-3 loses it
        // again, whereas Point_ReachDiff would keep its success.
        case Point_diff: return {lead >= goal, false, progressText(lead, goal)};
        // Holds while either side has no points: 0-0, 0-3 and 2-1 all pass, but 1-1 or 1-2 breaks
        // it for good.
        case Point_NotEqual: return untilBroken(score.homeScore == 0 || score.awayScore == 0 || lead > 0);
        case Point_OppBelow: return untilBroken(score.awayScore < goal);
        case Point_ReachDiff: return onceReached(lead);
        case Pint_KeppDiff: return untilBroken(lead >= goal, progressText(lead, goal));
        default: return onceReached(countOf(target.Nam, score, counters));
    }
}

void story_target::bind(Binder& b) {
    b.field("txt", txt);
    b.field("count", count);
    b.field("icon", icon);
}

void story_target::Init(const StoryStepChalenge& T) {
    Tt = T;
    Active = true;
    const bool counted = !holds(kStartWithoutCount, T.Nam);
    txt->setText(T.KryToText());
    count->setText(counted ? progressText(0, T.value) : "");
    isComplet = false;
    RefStart();
    setActive(true);
}

void story_target::Reload() {
    if (!Active) return;
    const TargetVerdict verdict = judgeTarget(Tt, match().PlayedMatch, match().MaxPoint, summary());
    isComplet = verdict.met;
    Active = !verdict.settled;
    if (!verdict.progress.empty()) count->setText(verdict.progress);
    RefStart();
}

void story_target::RefStart() {
    icon->setPicture(isComplet ? "hud/done" : "hud/open");
}

// The description stays that of this row's own target. Clearing Active keeps a later Reload from
// overwriting the copied result.
void story_target::showResultOf(const story_target& other) {
    isComplet = other.isComplet;
    count->setText(other.count->text());
    Active = false;
    RefStart();
}

void story_target::fill(const std::vector<Ref<story_target>>& rows, const StoryStep& step) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setActive(false);
        rows[i]->isComplet = false;
        // Targets beyond the number of rows are not shown or judged.
        if (i < step.challange.size()) rows[i]->Init(step.challange[i]);
    }
}

}  // namespace pertasa
