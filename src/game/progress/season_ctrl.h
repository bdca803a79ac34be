#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// Keeps the current season.
class SeasionCtrl : public Component {
public:
    // TODO
    void init(bool) {}
};

}  // namespace pertasa
