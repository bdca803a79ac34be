#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/player.h"

namespace pertasa {

/// Every card of the game. The picks are random, never give a card in `Ignore`, and give null when none fits.
class PlayerMainData {
public:
    using Ids = std::vector<std::string>;
    /// "Nation", "Post" and "Type" must equal their value; with "!" in front they must differ from it.
    using Rules = std::map<std::string, std::string>;

    PlayerList BacePlayerList;
    /// Retired cards are never drawn, but a user who owns one keeps it.
    PlayerList DeletedPlayerList;

    /// The table's own card, or null.
    PlayerPtr FindPlayer(std::string_view ID) const;

    /// These give the table's own card. `Nation` counts only while `NotNation` is empty.
    PlayerPtr GetOnePlayerWith(std::string_view Nation, std::string_view NotNation, const Ids& Ignore,
                               bool isstar) const;
    PlayerPtr GetOnePlayerWith(std::string_view Nation, std::string_view NotNation, const Ids& Ignore,
                               CardType typ) const;
    PlayerPtr GetOnePlayerWithPost(std::string_view Nation, std::string_view NotNation, const Ids& Ignore,
                                   PlayerPost Targettype, bool isstar) const;

    /// These give a copy. The post `none` and an empty text accept anything.
    PlayerPtr GetOnePlayerWithCardType(const Ids& Ignore, PlayerPost post, CardType type,
                                       std::string_view TargetNational = {},
                                       std::string_view ignoreNational = {}) const;
    PlayerPtr GetOnePlayerWithCardType(const Ids& Ignore, const Rules& Ruls) const;

    /// Iran's classic team, or its present one.
    PlayerList FilterByNationIRI(bool isClassic) const;
    /// At most 50 cards, retired ones too, whose nation contains the text.
    PlayerList FilterByNation(std::string_view filtertxt) const;
};

}  // namespace pertasa
