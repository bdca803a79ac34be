#include "game/rewards/bag_system.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Bag_Reward_System);

// TODO
void Bag_Reward_System::Init(const Json&) {}
void Bag_Reward_System::update() {}
void Bag_Reward_System::MsgCallback(const MsgResult&) {}
Bag_RW Bag_Reward_System::Take_ONE_BAG(int, bool) {
    return {};
}
int Bag_Reward_System::FindFreePlace() const {
    return 0;
}
std::vector<int> Bag_Reward_System::runningTimers() const {
    return {};
}

}  // namespace pertasa
