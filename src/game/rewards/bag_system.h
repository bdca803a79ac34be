#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

/// The user's bags.
class Bag_Reward_System : public Component {
public:
    // TODO
    int FindFreePlace() const { return -1; }
    void Take_ONE_BAG(int, bool) {}
    /// The EndUnix of each started bag, in list order.
    std::vector<int> runningTimers() const { return {}; }
};

}  // namespace pertasa
