#pragma once

#include <vector>

#include "game/rally/team_state.h"
#include "game/records/enums.h"

namespace pertasa {

PERTASA_ENUM(JoyStickDirection, Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft, None);

/// The outcome of a contested reception or block.
PERTASA_ENUM(CompareResult, None, RSV_Good, RSV_Bad_Up_Passor, RSV_Bad_Up_Other, RSV_Bad_NoPass, RSV_Bad_Down_Passor,
             RSV_Bad_Down_Other, RSV_Bad_ToOppCourt, RSV_NoResive, BLK_No, BLK_Front_Inside, SimiBLK_Center_MyCourt,
             BLK_Front_Out, BLK_Center);

/// How the computer means to block.
PERTASA_ENUM(BlockDecision, BadTiming, NoCollide, Block, BlockOut);

/// The power of one play, or a technique's table of bonuses.
struct SkillParametr {
    PlayerSkillType Typ = PlayerSkillType::none;
    int Power = 0;
    /// The bonus percent by card level.
    std::vector<int> ListPower;
};

}  // namespace pertasa
