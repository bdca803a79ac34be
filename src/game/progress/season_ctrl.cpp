#include "game/progress/season_ctrl.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(SeasionCtrl);

}  // namespace pertasa
