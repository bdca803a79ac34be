#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The banner that promotes the tournaments.
class PromoteBanner : public Component {
public:
    // TODO
    bool Check(bool) { return false; }
};

}  // namespace pertasa
