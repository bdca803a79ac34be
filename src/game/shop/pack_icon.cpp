#include "game/shop/pack_icon.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(StarterPackIco);

}  // namespace pertasa
