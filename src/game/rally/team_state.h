#pragma once

#include "engine/core/enum_names.h"

namespace pertasa {

PERTASA_ENUM(TeamName, HomeTeam, AwayTeam);

/// The half at negative x, and the one at positive x.
PERTASA_ENUM(PlayCourt, CourtA, CourtB);

/// The phase of one side: it has the ball, it defends, it serves, or it waits for the serve.
PERTASA_ENUM(TeamState, Attaking, Defencing, Service, Resive_Service);

/// What one side is doing in the rally. The first three are the styles of serve.
PERTASA_ENUM(TeamState_Action, SimpleSrv, JumpServicing, WaveServicing, P_Servicing, Wait_To_Resive_Servicing,
             Resiveing, Passing, Spaking, Bloking, Subing, TimeOut, CutSen, SelBloker);

/// The sign of x in the direction in which a side on this half plays.
constexpr float attackSign(PlayCourt court) {
    return court == PlayCourt::CourtA ? 1.0f : -1.0f;
}

}  // namespace pertasa
