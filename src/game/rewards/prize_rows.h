#pragma once

// The kinds of bags and prizes, and the rows in which prizes are sent and shown.

#include <string>

#include "engine/core/json.h"
#include "game/records/enums.h"

namespace pertasa {

/// Bag and prize kinds. The name forms the key of the prize table; an item row sends the number.
PERTASA_ENUM(BagType, H3, H8, H24, inpack, bag1, bag2, bag3, bag4, StarterBag, gem, coin, H2H, direct, pass,
             passBagFree1, passBagFree2, passBagFree3, passBagPrem1, passBagPrem2, passBagPrem3, passECashFree,
             passCoinFree, passGemFree, passActionFree, passECashPrem, passCoinPrem, passGemPrem, passActionPrem, clock,
             action, GoldBag, MegaBag, ChampionBag, KingBag);

/// Who gives a bag that opens at once, without a slot.
PERTASA_ENUM(DirectBagType, Ostani, WinDay, StepAchivment, LevelUp, none, tour, seasion, Remote, LegendryRoad);

PERTASA_ENUM(BagGiftType, Gem, Coin, eCash, Card, Action, Item, NewPlayer, Bag, Energy);

/// One prize as the prize windows show it.
struct Bag_Gift_View_Node {
    BagGiftType Type = BagGiftType::Gem;
    /// A card id, an item's product name, or empty.
    std::string ID;
    /// A number, "technique#count", an item id or a bag's name, by the kind of row.
    std::string Amount;
    bool Showed = false;
};

/// Duplicate cards won for one player.
struct BagReward_Card {
    std::string id;
    int count = 0;

    Json ToJson() const;
    Bag_Gift_View_Node To_BagGiftViewNode() const;
};

/// Technique uses won for one player.
struct BagReward_Action {
    std::string id;
    PlayerSkillType type = PlayerSkillType::none;
    int count = 0;

    Json ToJson() const;
    Bag_Gift_View_Node To_BagGiftViewNode() const;
};

}  // namespace pertasa
