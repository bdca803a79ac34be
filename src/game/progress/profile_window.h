#pragma once

#include "game/frame/badges.h"

namespace pertasa {

/// The user's own club, with its kits, balls and logos.
class Profile : public Component {
public:
    // TODO
    Ref<TowStatusBtn> Logo, Kit, Ball;

    void Init() {}
};

}  // namespace pertasa
