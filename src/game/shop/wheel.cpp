#include "game/shop/wheel.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Spin);

}  // namespace pertasa
