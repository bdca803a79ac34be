#include "game/menu/train_msg.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(TrainMsg);

}  // namespace pertasa
