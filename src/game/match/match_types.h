#pragma once

#include <vector>

#include "game/rally/team_state.h"
#include "game/records/enums.h"

namespace pertasa {

PERTASA_ENUM(MatchType, Online, National, story, H2H, Friendly, Classic, DayMatch);

/// What wins a match: the higher score when the clock runs out, three sets, or a number of points.
PERTASA_ENUM(MatchWinStatus, Time, Set, Point);

/// A whole online match, or the serve duel.
PERTASA_ENUM(OnlineType, FullMtach, SrvMatch);

/// `OutGame` before the serve and `InGame` during the rally; after it, where the ball came down.
PERTASA_ENUM(BallState, Psrv, InGame, OutGame, Out, PithA, PithB);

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

    /// The bonus of a card of this level; a table without entries keeps its power.
    void SetPower(int level);
};

}  // namespace pertasa
