#include "game/shop/offer_system.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(OfferSystem);

}  // namespace pertasa
