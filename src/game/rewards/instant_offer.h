#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The offer that appears in the friendly lobby.
class instantOffer : public Component {
public:
    // TODO
    void init() {}
};

}  // namespace pertasa
