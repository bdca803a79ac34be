#pragma once

#include <optional>
#include <vector>

#include "game/records/enums.h"

namespace pertasa {

/// What reaching one card level costs in duplicates and coins, and the XP that it gives.
struct CardLevelUpData {
    int Level = 0;
    int LevelUp_Regular_Card = 0, LevelUp_Professional_Card = 0, LevelUp_SuperStar_Card = 0;
    int LevelUp_Regular_Xp = 0, LevelUp_Professional_Xp = 0, LevelUp_SuperStar_Xp = 0;
    int LevelUp_Regular_Coin = 0, LevelUp_Professional_Coin = 0, LevelUp_SuperStar_Coin = 0;
    /// The coins for the type that GetLevel was asked about.
    int LevelUp_Cost = 0;

    int cardsFor(CardType type) const;
    int xpFor(CardType type) const;
    int coinsFor(CardType type) const;
};

/// The table of card level-ups.
class CardLevelUpCtrl {
public:
    std::vector<CardLevelUpData> AllData;

    /// Rebuilds the table from the remote configuration.
    void Init();
    /// The row that leads to level `x`, or the nearest one; nothing before Init.
    std::optional<CardLevelUpData> GetLevel(int x, CardType typ) const;
};

}  // namespace pertasa
