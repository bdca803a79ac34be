#pragma once

#include "engine/core/enum_names.h"

namespace pertasa {

/// From 0 up, the lesson that a match teaches; below `None`, the topic of a coach's hint. Stored by name.
PERTASA_ENUM(GamePlayOnboarding_Step, SRV = 0, RSV = 1, Pass = 2, SPK = 3, BLK = 4, End = 5, None = -1, SRV_DIR = -2,
             PAS_DIR = -3, Tec = -4, autoPass = -5, autoRSV = -6, coath = -7, Targetcoath = -8, SPK_DIR = -9,
             SpeedBarIncrease = -10, Energy = -11, TimeOut = -12, Msg = -13);

/// The coach's faces.
PERTASA_ENUM(CoachEmotion, Coach_Ok, Coach_Sad, Coach_Welcome);

}  // namespace pertasa
