#pragma once

#include "engine/scene/component.h"

namespace pertasa {

/// The overlay that covers the menu while a request is under way.
class Loading : public Component {
public:
    static inline Ref<Loading> Ins;

    void End() { setActive(false); }
};

}  // namespace pertasa
