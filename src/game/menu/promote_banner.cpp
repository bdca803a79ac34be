#include "game/menu/promote_banner.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(PromoteBanner);

}  // namespace pertasa
