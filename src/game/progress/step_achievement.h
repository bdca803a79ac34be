#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// A view of the step-achievement ladder.
class StepAchievement : public Component {
public:
    // TODO
    void Draw() {}
};

}  // namespace pertasa
