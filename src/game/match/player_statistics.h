#pragma once

#include "engine/core/enum_names.h"

namespace pertasa {

class Player_Handler;

PERTASA_ENUM(PlayerStaticsActions, ServeActions, RecieveActions, PassActions, SpikeActions, BlockActions, ServePoints,
             RecievePoints, PassPoints, SpikePoints, BlockPoints, ServeErrors, RecieveErrors, PassErrors, SpikeErrors,
             BlockErrors, Errors);

/// The statistics of one side's players in one match.
class PlayerStaticHandler {
public:
    void SetStatics(const Player_Handler& /*player*/, PlayerStaticsActions /*action*/) {}  // TODO
};

}  // namespace pertasa
