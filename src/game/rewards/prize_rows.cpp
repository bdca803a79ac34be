/*
 * Turns won duplicates and technique uses into the JSON that is sent and the text rows that the
 * prize windows show.
 */
#include "game/rewards/prize_rows.h"

namespace pertasa {

Json BagReward_Card::ToJson() const {
    return Json::object({{"id", id}, {"count", count}});
}

Bag_Gift_View_Node BagReward_Card::To_BagGiftViewNode() const {
    return {BagGiftType::Card, id, std::to_string(count)};
}

Json BagReward_Action::ToJson() const {
    return Json::object({{"id", id}, {"type", type}, {"count", count}});
}

Bag_Gift_View_Node BagReward_Action::To_BagGiftViewNode() const {
    // Joined as technique, "#" and count, which `techniquesWon` splits again at the "#".
    return {BagGiftType::Action, id, nameOf(type) + "#" + std::to_string(count)};
}

}  // namespace pertasa
