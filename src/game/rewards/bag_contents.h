#pragma once

// A prize from its roll on the device to the user's pocket. Whoever opens a bag of their own does:
//
//     BagContents contents = rollContents(prize);
//     ... the server accepts contents.toJson() ...
//     showOpenedBag(contents.credit(), BagType::bag1);

#include <optional>
#include <vector>

#include "game/records/item_costs.h"
#include "game/records/player.h"
#include "game/rewards/bag_records.h"

namespace pertasa {

using PrizeRows = std::vector<Bag_Gift_View_Node>;

/// A prize with its receivers decided.
struct BagContents {
    bag_prize_Node prize;
    std::vector<BagReward_Card> cards;
    std::vector<BagReward_Action> actions;
    std::vector<Game_ItemCost> items;
    PlayerPtr newPlayer;
    /// Where the analytics say that it came from.
    std::string itemType = "Bag", itemId = "Reward";
    /// What the analytics report, when it is not the prize credited (a purchase reports its table's amounts).
    std::optional<bag_prize_Node> reported;

    /// Adds a copy of the card, with the duplicate and the technique uses that a new player starts with.
    void addNewPlayer(const player& card);
    /// "items", "cards", "actions", the three currencies and "new_player".
    Json toJson() const;
    /// Lists everything for a prize window.
    PrizeRows rows() const;
    /// Gives everything to the user, less the gems that the opening cost, and returns the rows.
    PrizeRows credit(int gemsPaid = 0) const;
};

/// Spreads the prize's duplicates and technique uses over the user's team.
BagContents rollContents(const bag_prize_Node& prize);

/// Plays the opening of a bag whose prizes have been credited, and ends the loading overlay.
void showOpenedBag(PrizeRows rows, BagType picture, DirectBagType giver = DirectBagType::none);
/// Lists duplicates and technique uses that the user's team has been given without a bag.
void showPrizes(PrizeRows rows);
/// Plays the arrival of currencies that have been credited.
void showCurrencyGift(int coins, int gems = 0, int eCash = 0);

}  // namespace pertasa
