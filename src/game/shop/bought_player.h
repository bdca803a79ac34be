#pragma once

#include "engine/scene/node.h"
#include "game/records/player.h"

namespace pertasa {

/// Presents a player who has joined the team.
class ShowBuyingPlayer : public Component {
public:
    // TODO
    void Init(const player&) {}
};

}  // namespace pertasa
