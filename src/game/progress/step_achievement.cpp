#include "game/progress/step_achievement.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(StepAchievement);

}  // namespace pertasa
