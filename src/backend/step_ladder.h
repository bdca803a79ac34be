#pragma once

#include "backend/road.h"

namespace pertasa::backend {

/// Adds a match report's "stepAchievementCount" to the spike ladder while its step is open, and puts the ladder's state
/// into the reply.
void countSpikes(Call& call, Json& reply);

}  // namespace pertasa::backend
