#pragma once

#include "engine/scene/node.h"

namespace pertasa {

class instantOffer;

/// The lobby of the friendly matches.
class FriendlyMode : public Component {
public:
    // TODO
    Ref<instantOffer> offPlace;
    void bind(Binder& b) override;
};

}  // namespace pertasa
