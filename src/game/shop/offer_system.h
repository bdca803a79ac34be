#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The offers that the device makes up.
class OfferSystem : public Component {
public:
    // TODO
    void Ref() {}
    void Init() {}
};

}  // namespace pertasa
