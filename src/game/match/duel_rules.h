#pragma once

// The serve duel: two servers stand behind one end line and serve, each at his own pace, at targets on the far half.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/records/enums.h"

namespace pertasa {

/// What a hit on a type of target is worth.
struct TargetWorth {
    int points = 0;
    /// On the gold meter.
    int gold = 0;
    Color burst;
};

/// Nothing for an unknown type.
TargetWorth worthOfTarget(int type);

/// Where the server on a cell of the serve grid stands.
Vec3 duelServerPlace(Vec2 cell);

/// Deals the types of new targets: mostly large ones at first, and any later on.
class TargetBag {
public:
    int take();

private:
    void FullPisbleList();

    std::vector<int> posibleList;
    int fills_ = 0;
};

/// All that one duel counts.
struct DuelState {
    static constexpr int kFullGold = 100;

    TargetBag types;
    /// The id of the next target.
    int LastSrvMatchPoint = 0;
    /// The targets that both sides have destroyed, and the two counts at which a corner lights up.
    int NumOfSrvMatchPointDestroy = 0, FirstKonjNum = 0, TowKonjNum = 0;

    /// The user's hits in a row, and whether the last serve was one.
    int CountuniesSrvPoint = 0;
    bool TakeSrvMtachPoint = false;
    /// The gold meter, and the serves left before the gold ball goes out.
    int CurrecctGoldShot = 0, TheGoldBallRemaining = 0;
    bool TheGoldBall = false;

    /// How the opponent serves.
    PlayerSkillType LastsrvSkillType = PlayerSkillType::SimpleSrv;
    std::string LastGetServingType = "SimpleSrv";
    /// The computer's skill, 0 to 2, the target he is after, and whether he takes a new spot.
    int SRVMatchRobotLevel = 0, RobotLastID = 0;
    bool RobotSRV_Playermoveplayer = true;
};

}  // namespace pertasa
