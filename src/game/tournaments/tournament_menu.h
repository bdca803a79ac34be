#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The hub of the tournaments.
class TrnmentMenu : public Component {
public:
    // TODO
    Ref<Node> _TeamManament, nationalTorMatchWin, classicTorMatchWin;
    void Init() {}
    void Hide() {}
};

}  // namespace pertasa
