#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The province map.
class Story : public Component {
public:
    // TODO
    /// The energy's ToFull.
    int secondsToFullEnergy() const { return 0; }
};

}  // namespace pertasa
