#include "game/shop/time_gift.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(TimeGemGift);

}  // namespace pertasa
