#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The head-to-head screen.
class H2H : public Component {
    // TODO
};

}  // namespace pertasa
