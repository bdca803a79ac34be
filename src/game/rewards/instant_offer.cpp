#include "game/rewards/instant_offer.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(instantOffer);

}  // namespace pertasa
