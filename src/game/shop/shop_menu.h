#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The shop.
class ShopMenu : public Component {
public:
    // TODO
    void Init() {}
    void GoGem() {}
    void GoCoin() {}
    void GoBag() {}
    void GoPack() {}
    void GoEcash() {}
};

/// The shop's window for event cash.
class ShopMenuWin : public Component {
    // TODO
};

}  // namespace pertasa
