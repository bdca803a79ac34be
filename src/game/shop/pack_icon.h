#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The icon of a pack on offer.
class StarterPackIco : public Component {
public:
    // TODO
    void Click() {}
    void InitV2() {}
};

}  // namespace pertasa
