#include "game/menu/down_menu.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Down_Menu);

}  // namespace pertasa
