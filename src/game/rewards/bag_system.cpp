#include "game/rewards/bag_system.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Bag_Reward_System);

}  // namespace pertasa
