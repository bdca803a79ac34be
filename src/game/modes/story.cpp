#include "game/modes/story.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Story);

}  // namespace pertasa
