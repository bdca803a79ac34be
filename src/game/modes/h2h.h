#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The head-to-head screen.
class H2H : public Component {
public:
    // TODO
    void Init() {}
    void EndMatch(const std::string& /*userid*/, int /*hscore*/, int /*ascore*/, int /*key*/) {}
    void EndMatch_Revenge(const std::string& /*oppUserId*/, int /*hscore*/, int /*ascore*/, int /*key*/) {}
};

}  // namespace pertasa
