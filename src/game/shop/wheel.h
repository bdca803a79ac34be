#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The wheel of fortune.
class Spin : public Component {
public:
    // TODO
    bool isendtime = false;
    int Gettoend() const { return 1; }
    void Init(bool /*WithClick*/, bool /*ssBuy*/) {}
};

}  // namespace pertasa
