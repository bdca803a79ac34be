#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The timed gift of gems.
class TimeGemGift : public Component {
public:
    // TODO
    void init_gift() {}
};

}  // namespace pertasa
