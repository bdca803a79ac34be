/*
 * Puts the targets of a story step into words and looks them up by kind. A step may hold several
 * targets of one kind, so the lookups differ in which value they pick.
 */
#include "game/modes/story_step.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace pertasa {

namespace {

/// "@" stands for the target's value.
std::string_view wordingOf(StepChallangeNam kind) {
    using enum StepChallangeNam;
    switch (kind) {
        case win: return "بازی و ببر";
        case AllSimpeSrv: return "همه سرویساتو ساده بزن";
        case AllSimpleSPk: return "همه آبشارات ساده باشن";
        case NotNet: return "سرویس به تور نزن";
        case NotOutSpk: return "هیچ آبشاری و خراب نکن";
        case NotOutSrv: return "هیچ سرویس و اوت نزن";
        case Set_Win: return "@ ست ببر";
        case Set_Diff: return "برد با @ اختلاف ست";
        case Blk_Action: return "@ بار آبشار حریف و دفاع کن";
        case Blk_Point: return "@ امتیاز مستقیم با دفاع بگیر";
        case Point: return " @ امتیاز بگیر";
        case Point_diff: return "حداقل با @ اختلاف ببر";
        case Point_NotEqual: return "امتیازت با حریف برابر نشه";
        case Point_OppBelow: return "حریف به امتیاز @ نرسه";
        case Point_ReachDiff: return "@ اختلاف امتیاز ایجاد کن";
        case Pint_KeppDiff: return "اختلاف امتیازت کمتر از @ نشه";
        case Spk_Action: return " @ بار آبشار بزن";
        // Both area kinds share one wording, since the user's task reads the same.
        case Spk_DynamicArea:
        case Spk_StaticArea: return "@ آبشار در منطقه سبز بزن ";
        case Spk_Point: return "@ امتباز مستقیم با آبشار بگیر";
        case Srv_Action: return "@ بار سرویس بزن";
        case Srv_DynamicArea:
        case Srv_StaticArea: return "@ سرویس در منطقه سبز بزن ";
        case Srv_Point: return "@ امتیاز مستقیم با سرویس بگیر";
        case DestroyTarget: return "اهداف و بزن";
        case TargetCorner: return "کنجی را بزن";
        default: return {};
    }
}

}  // namespace

// A Set_Win target of 2 yields its wording with 2 in place of "@". Wordings without "@" come out
// unchanged, whatever the value.
std::string StoryStepChalenge::KryToText() const {
    return replaceAll(wordingOf(Nam), "@", std::to_string(value));
}

bool StoryStep::isChallenge(StepChallangeNam kind) const {
    return std::ranges::count(challange, kind, &StoryStepChalenge::Nam) > 0;
}

// With targets of 3 and then 5 of the same kind, this gives 3 and GetchallangeMaxValue gives 5. A
// result of 0 may also be a target whose value is 0; isChallenge tells the two apart.
int StoryStep::GetchallangeValue(StepChallangeNam kind) const {
    const auto first = std::ranges::find(challange, kind, &StoryStepChalenge::Nam);
    return first == challange.end() ? 0 : first->value;
}

int StoryStep::GetchallangeMaxValue(StepChallangeNam kind) const {
    // Starting from 0 means a negative value is never returned.
    int largest = 0;
    for (const StoryStepChalenge& target : challange) {
        if (target.Nam == kind) largest = std::max(largest, target.value);
    }
    return largest;
}

}  // namespace pertasa
