#pragma once

#include "engine/core/enum_names.h"

namespace pertasa {

/// What one side is doing in the rally. The first three are the styles of serve.
PERTASA_ENUM(TeamState_Action, SimpleSrv, JumpServicing, WaveServicing, P_Servicing, Wait_To_Resive_Servicing,
             Resiveing, Passing, Spaking, Bloking, Subing, TimeOut, CutSen, SelBloker);

}  // namespace pertasa
