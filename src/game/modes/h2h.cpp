#include "game/modes/h2h.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(H2H);

}  // namespace pertasa
