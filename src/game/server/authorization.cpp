#include "game/server/authorization.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Authorization);

void Authorization::get_user_profile(bool) {
    // TODO
}

}  // namespace pertasa
