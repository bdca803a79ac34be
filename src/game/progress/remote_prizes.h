#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// Shows the prizes that the server has granted.
class TakeRemotePrize : public Component {
public:
    // TODO
    void check() {}
};

}  // namespace pertasa
