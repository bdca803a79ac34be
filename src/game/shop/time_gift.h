#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The timed gift of gems.
class TimeGemGift : public Component {
public:
    // TODO
    bool isendtime = false;
    void init_gift() {}
};

}  // namespace pertasa
