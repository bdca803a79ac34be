#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The line-up editor.
class Arrange : public Component {
public:
    // TODO
    void InitInGame() {}
};

}  // namespace pertasa
