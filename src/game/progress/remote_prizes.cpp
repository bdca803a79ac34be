#include "game/progress/remote_prizes.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(TakeRemotePrize);

}  // namespace pertasa
