#pragma once

#include "engine/scene/component.h"

namespace pertasa {

/// One of the two classic ladders.
class classicTournament : public Component {
public:
    // TODO
    void UpdateTor(int, int) {}
};

}  // namespace pertasa
