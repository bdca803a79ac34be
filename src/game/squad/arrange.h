#pragma once

#include "engine/scene/node.h"
#include "game/records/teamdata.h"

namespace pertasa {

/// The line-up editor.
class Arrange : public Component {
public:
    // TODO
    void InitInGame() {}
    void Init(bool) {}
    void InitForNation(const std::string& /*tid*/, teamdata& /*T*/, arange& /*M*/) {}
};

}  // namespace pertasa
