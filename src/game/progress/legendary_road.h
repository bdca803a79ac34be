#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The legendary road of stepped rewards.
class LegendryRoad : public Component {
public:
    // TODO
    void init() {}
};

}  // namespace pertasa
