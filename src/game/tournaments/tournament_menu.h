#pragma once

#include "engine/scene/node.h"

namespace pertasa {

class classicTournament;

/// The hub of the tournaments.
class TrnmentMenu : public Component {
public:
    // TODO
    Ref<classicTournament> Tour1, Tour2;
    Ref<Node> _TeamManament, nationalTorMatchWin, classicTorMatchWin;
    void Init() {}
    void Hide() {}
};

}  // namespace pertasa
