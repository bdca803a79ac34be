#include "game/squad/arrange.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Arrange);

}  // namespace pertasa
