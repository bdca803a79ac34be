// Gifts of coins, duplicates and technique uses that the game has drawn itself.

#include "backend/profile.h"

namespace pertasa::backend {

namespace {

Json giveStepGift(Call& call) {
    add(call.profile(), "coin", call.amount("coin"));
    grantDuplicates(call.profile(), call.body["card"]);
    grantTechniqueUses(call.profile(), call.body["actions"]);
    return Json::object({{"coin", call.profile()["coin"]}});
}

const Function stepGift("stepAchievementGift", giveStepGift);

}  // namespace

}  // namespace pertasa::backend
