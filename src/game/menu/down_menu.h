#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The bottom bar.
class Down_Menu : public Component {
public:
    // TODO
    void Active(int) {}
};

}  // namespace pertasa
