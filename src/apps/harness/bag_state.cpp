// Adds the bags to what the driver compares between the device and the server.

#include "apps/harness/account_commands.h"
#include "game/frame/connector.h"
#include "game/rewards/bag_system.h"

namespace pertasa::harness {
namespace {

/// By slot. The two clocks may differ by a second, so only whether a timer runs is compared.
Json describeBags(const Json& stored) {
    Json slots = Json::object();
    for (int place = 0; place < Bag_Reward_System::kSlots; ++place) {
        for (const Json& bag : stored) {
            if (bag["place"].asInt() != place) continue;
            slots.set(std::to_string(place),
                      Json::object({{"len", bag["len"].asInt()}, {"started", bag["endUnix"].asInt() > 0}}));
        }
    }
    return slots;
}

const StatePart bagState([](const Json& storedProfile, Json& device, Json& server) {
    // A game that is starting again holds its login before the scene that keeps its bags is built.
    const bool built = Connector::ins && Connector::ins->bag_Reward_System;
    device.set("bags", describeBags(built ? Json::arrayOf(bags().AllMyReward, &Bag_RW::ToJson) : Json::array()));
    server.set("bags", describeBags(storedProfile["Bag_Award"]));
});

}  // namespace
}  // namespace pertasa::harness
