#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The panel in which a card is levelled up.
class UpdatePlayer : public Component {
    // TODO
};

/// The my-players screen.
class MyPlayerMenu : public Component {
public:
    // TODO
    Ref<UpdatePlayer> UpdateRoot;
    void Init() {}
};

}  // namespace pertasa
