#pragma once

#include "engine/scene/node.h"
#include "game/records/player.h"

namespace pertasa {

/// The window of a player whom the shop offers.
class BuyPlayerWin : public Component {
public:
    // TODO: opens for a card that is only looked at, with no price and no offer.
    void preview(const player&) {}
};

}  // namespace pertasa
