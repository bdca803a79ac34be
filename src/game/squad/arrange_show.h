#pragma once

#include "engine/scene/component.h"
#include "game/records/teamdata.h"

namespace pertasa {

/// A view of a team's first seven.
class ArrangeShow : public Component {
public:
    void Init(teamdata& /*team*/, const PlayerList& /*players*/) {}  // TODO
};

}  // namespace pertasa
