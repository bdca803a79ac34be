#pragma once

#include "engine/scene/component.h"

namespace pertasa {

/// The hub that switches between the login panel, the menu and the match.
class Connector : public Component {
public:
    static inline Ref<Connector> ins;

    void ActiveMainMenu() {}  // TODO

private:
    void onCreate() override { ins = this; }
};

}  // namespace pertasa
