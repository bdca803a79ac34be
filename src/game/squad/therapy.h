#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// Keeps the kinds of therapy.
class TherapyCTRL : public Component {
    // TODO
};

}  // namespace pertasa
