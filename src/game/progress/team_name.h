#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The window in which the team is named.
class SetTeamName : public Component {
public:
    // TODO
    void Init(bool /*forfirst*/) {}
};

}  // namespace pertasa
