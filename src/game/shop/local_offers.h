#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace pertasa {

/// Duplicates of an owned card, a new card, two new cards, or free techniques. The device makes only the first two.
PERTASA_ENUM(LocalOfferType, Card, BuyPlayer, BuyMultiPlayer, infinitTec);
PERTASA_ENUM(OfferSku, none, Gem, Coin, Rial);

/// One offer, made on the device or sent by the server. Times are on the server's clock.
struct LocalOfferNode {
    int StartTime = 0, Endtime = 0;
    int Cost = 0;
    OfferSku Sku = OfferSku::none;
    /// Its one re-roll by video is used up.
    bool UseAds = false;
    bool Buyed = false;
    LocalOfferType Type = LocalOfferType::Card;
    /// For `Card` "Id" and "Amount"; for `BuyPlayer` "Id", "Discount", "Level", "Technic" and "Index".
    Json Data;

    /// Nothing for an unknown kind or currency.
    static std::optional<LocalOfferNode> Get(const Json& json);
    Json ToJson() const;
    int Toend() const;
    std::string playerId() const { return Data["Id"].asString(); }
    int discount() const { return Data["Discount"].asInt(); }
    /// The ids of an offer for several players.
    std::vector<std::string> playerIds() const;
};

/// The readable elements of an array.
std::vector<LocalOfferNode> readOffers(const Json& array);

/// Gives each player of the team a turn before anyone gets a second.
class PlayerOfferTurn {
public:
    /// The team must not be empty.
    std::string TakeOut();

private:
    std::vector<std::string> AllPosible;
};

}  // namespace pertasa
