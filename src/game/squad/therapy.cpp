#include "game/squad/therapy.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(TherapyCTRL);

}  // namespace pertasa
