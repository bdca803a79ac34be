#pragma once

#include <algorithm>

namespace pertasa {

/// A player's stamina during a match.
struct StaminaCtrl {
    static constexpr float kFull = 100;

    float curStamina = kFull;

    void ChangeStamina(float x) { curStamina = std::clamp(curStamina + x, 0.0f, kFull); }
};

}  // namespace pertasa
