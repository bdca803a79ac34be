#include "game/squad/my_player_menu.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(UpdatePlayer);
PERTASA_SCRIPT(MyPlayerMenu);

}  // namespace pertasa
