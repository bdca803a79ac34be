#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_names.h"

namespace pertasa {

/// The kinds of target that a story step can set.
PERTASA_ENUM(StepChallangeNam, win, AllSimpeSrv, AllSimpleSPk, NotNet, NotOutSpk, NotOutSrv, Set_Win, Set_Diff,
             Set_OppZero, Blk_Action, Blk_Point, Point, Point_diff, Point_NotEqual, Point_OppBelow, Point_ReachDiff,
             Pint_KeppDiff, Spk_Action, Spk_DynamicArea, Spk_Point, Spk_StaticArea, Srv_Action, Srv_DynamicArea,
             Srv_Point, Srv_StaticArea, DestroyTarget, TargetCorner);

/// One target of a story step.
struct StoryStepChalenge {
    StepChallangeNam Nam = StepChallangeNam::win;
    int value = 0;

    /// What the user is asked to do.
    std::string KryToText() const;
};

/// One match of the story.
struct StoryStep {
    int level = 0;
    std::string nam;
    /// "set" is played in sets, and "challenge" against the clock.
    std::string type;
    /// In seconds.
    int time = 0;
    std::vector<StoryStepChalenge> challange;

    bool isChallenge(StepChallangeNam kind) const;
    /// The value of the first target of this kind, and the largest; 0 when there is none.
    int GetchallangeValue(StepChallangeNam kind) const;
    int GetchallangeMaxValue(StepChallangeNam kind) const;
};

}  // namespace pertasa
