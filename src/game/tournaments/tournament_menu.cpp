#include "game/tournaments/tournament_menu.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(TrnmentMenu);

}  // namespace pertasa
