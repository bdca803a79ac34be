#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The inbox.
class MessageSystem : public Component {
    // TODO
};

}  // namespace pertasa
