#include "game/progress/legendary_road.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(LegendryRoad);

}  // namespace pertasa
