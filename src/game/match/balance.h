#pragma once

#include <array>
#include <vector>

#include "game/records/enums.h"

namespace pertasa {

/// How athletes turn and walk.
struct MovmentCtrl {
    float PlayerRotationSpeed = 30;
    /// The part of the running speed.
    float WalkRate = 0.7f;
};

/// The tuning of a match. Lengths are metres, times seconds, and bar speeds charge a second.
struct GamePlayBalance {
    /// One value for each band of stamina: from 80, 60, 40 and 20, and below.
    using ByStamina = std::vector<float>;

    MovmentCtrl MoveCtrl;
    float DistanceNearSeeterAndTargetHiterThreshold = 1.8f;
    float DistancePlayerNearTorForSpackThereshold = 3;
    float DistancePlayerNearToTargetMoveForCancelSpackThereshold = 1.5f;
    float MinDistanceToEndMove = 0.2f;
    /// How far beyond its lines a side still plays a ball.
    float CourtLineRSV = 4;
    /// How far ahead a full jump or wave serve is marked, and how deep a full serve and spike aim.
    float MaxServiceBoard = 22, SRV_MaxBoard = 12.75f, SPK_MaxBoard = 10.8f;
    float Gravity_ColidTor = -7, Gravity_ColidBlock = -7;
    float BlokerMoveSpeed = 7;
    float ButtonPreesSpeedNormal = 1;
    float SRVArrowSpeed = 12, SPKArrowSpeed = 10;
    /// The reaction to a serve and to any other ball, and the factor on it against a back-row attack.
    ByStamina Delay{0.263f, 0.392f, 0.308f, 0.35f, 0.448f};
    ByStamina SPKdelay{0.103f, 0.121f, 0.138f, 0.154f, 0.176f};
    float DelayPipe = 1;
    ByStamina speed{4, 3.75f, 3.5f, 3, 2.5f};
    /// For the libero, and a setter who runs to a pass.
    float extraSpeed = 1.5f;
    float agilityComm = 1, agilityPro = 1.12f, agilitySuper = 1.38f;
    bool autoJumpBlk = false;
    /// A tired hitter's spike strays toward the nearest opponent.
    bool SpackToDast = false;
    bool StaminaActivation = true;
    float BarAcceleration = 5, BarAccelerationBLK = 5, BarAccelerationSRV = 5;
    /// Each serve in a row speeds the bar by this part.
    float SrvAdd = 0.2f;
    /// The formations for receiving a serve and for covering; -1 draws one.
    int ActiveRSVSRVPos = -1, ActiveSupPos = -1;
    /// Where the good area of the block bar may begin, 0 to 1, and its size for a practised user.
    std::vector<float> blockTh{0.68f, 0.73f, 0.8f};
    float blockThSize = 0.09f;
    /// Only the developers' panel shows these.
    float ButtonPreesSpeed = 1, MaxRNDTarget = 0, MinRNDTarget = 0.1f;

    /// Takes the remote configuration's values.
    void FullActions();
    /// The gravity, and the elevation in degrees, of a shot with this technique.
    static std::array<float, 2> GetAbityNumber(PlayerSkillType type);
    static void SetAbityNumber(PlayerSkillType type, float g, float v);
    float GetAgility(CardType t) const;
    /// The size of the block bar's good area, which shrinks over the user's first wins.
    float GetBlkThSize() const;
};

}  // namespace pertasa
