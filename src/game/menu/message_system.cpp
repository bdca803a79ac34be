#include "game/menu/message_system.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(MessageSystem);

}  // namespace pertasa
