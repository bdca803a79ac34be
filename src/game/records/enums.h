#pragma once

// The kinds that cards, prices and prizes are made of. All are stored, sent and configured by name.

#include "engine/core/enum_names.h"

namespace pertasa {

/// A card's rarity.
PERTASA_ENUM(CardType, Regular, Professional, SuperStar);

/// Setter, wing hitter, middle blocker, libero and the second hitter post.
PERTASA_ENUM(PlayerPost, none, S, WH, MB, L, OH);

/// The rally action that a technique serves: serve, set, reception, block or spike.
PERTASA_ENUM(PlayerSkillAction, NONE, SRV, PAS, RSV, BLK, SPK);

PERTASA_ENUM(InjureLevel, None, Light, Medium, High);

PERTASA_ENUM(TherapyType, Nurse, Doctor, Physiotherapist, ProfessionalPhysiotherapist);

PERTASA_ENUM(CurrencyType, None, Free, Gem, Coin, eCash, Energy, Rial);

/// The techniques. Their numbers may be stored, so new ones go at the end.
PERTASA_ENUM(PlayerSkillType, none, NotSpick, SimpleSrv, SimpleSpick, SRV_Electrec, SRV_Fire, SRV_Rotate, SRV_Hammer,
             SRV_Storm, SRV_Accuracy1, SRV_Accuracy2, SRV_CurveBack3, SPK_Electrec, SPK_Fire, SPK_Rotate, SPK_Hammer,
             SPK_Storm, SPK_Accuracy1, SPK_Accuracy2, SPK_CurveBack2, SRV_CurveBack1, SRV_CurveBack2, SPK_FrontSlow,
             SPK_CurveBack1, RSV_Awareness, DiveResive, ResiveForPassor, RSV_AntiHit, HighResive, Predict, RSV_Reaction,
             RSV_Power, RSV_AntiRotate, TrickBloker, FastPass, PipeHitterPass, DownPass, FastHitterPass, JumpHighBlock,
             FastToBlock, BLK_Curve1, BLK_Curve2, BLK_BackCourt, BLK_Awareness, BLK_Accuracy2, UmbrellaBlock,
             BLK_antiHit, PowerBlock, CurveSrvDownSimple, CurveSrvDownFast1, CurveSrvDownFast2, JumpSrvLowAccuracy,
             JumpSrvLowPower1, JumpSrvLowPower2, JumpSrvHighAccuracy1, JumpSrvHighAccuracy2, JumpSrvHighPower1,
             JumpSrvHighPower2, JumpSrvHighPower3, StartMoveZone, HighSpirit, FitPosition, SpickHigh2, FrontSpick,
             CurveBackSpick, FireBackSpick, ElectrecBackSpick, RotateBackSpick, FrontSlowSpick, BackSlowSpick,
             AccuracySpick2, AccuracySpick3, SyncWithSetter, FlowBallBlock, NoGravityBlock, FrontBallBlock, PassorSpick,
             PassWithHitter, VarietyPass, PassWithOppBlocker, NearNetPassor, FarResive, OneHandResive, CalmBallResive,
             AntiBallspeed, AntiPower, AntiRotate, CurveResive, Awareness, RsvReaction);

}  // namespace pertasa
