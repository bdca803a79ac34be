#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The shop.
class ShopMenu : public Component {
    // TODO
};

/// The shop's window for event cash.
class ShopMenuWin : public Component {
    // TODO
};

}  // namespace pertasa
