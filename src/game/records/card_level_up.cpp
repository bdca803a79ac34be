/*
 * Turns the configured lists, one for each kind of amount, into a table with one row for each card
 * level. Init has to run before GetLevel can find a row, and running it again replaces the table.
 */
#include "game/records/card_level_up.h"

#include "game/records/remote_config.h"

namespace pertasa {
namespace {

using Row = CardLevelUpData;

// Ties a configuration key to the field that it fills, so that Init can treat all the lists alike.
struct Column {
    std::string_view key;
    int Row::*amount;
};

/// The first one sets the number of levels.
constexpr Column kColumns[] = {
    {"LevelUp_Regular_Card", &Row::LevelUp_Regular_Card},
    {"LevelUp_Professional_Card", &Row::LevelUp_Professional_Card},
    {"LevelUp_SuperStar_Card", &Row::LevelUp_SuperStar_Card},
    {"LevelUp_Regular_Xp", &Row::LevelUp_Regular_Xp},
    {"LevelUp_Professional_Xp", &Row::LevelUp_Professional_Xp},
    {"LevelUp_SuperStar_Xp", &Row::LevelUp_SuperStar_Xp},
    {"LevelUp_Regular_Coin", &Row::LevelUp_Regular_Coin},
    {"LevelUp_Professional_Coin", &Row::LevelUp_Professional_Coin},
    {"LevelUp_SuperStar_Coin", &Row::LevelUp_SuperStar_Coin},
};

constexpr int kUnconfiguredAmount = 10;

// Every type other than Regular and Professional gets the SuperStar amount.
int byType(CardType type, int regular, int professional, int superStar) {
    if (type == CardType::Regular) return regular;
    return type == CardType::Professional ? professional : superStar;
}

}  // namespace

int CardLevelUpData::cardsFor(CardType type) const {
    return byType(type, LevelUp_Regular_Card, LevelUp_Professional_Card, LevelUp_SuperStar_Card);
}

int CardLevelUpData::xpFor(CardType type) const {
    return byType(type, LevelUp_Regular_Xp, LevelUp_Professional_Xp, LevelUp_SuperStar_Xp);
}

int CardLevelUpData::coinsFor(CardType type) const {
    return byType(type, LevelUp_Regular_Coin, LevelUp_Professional_Coin, LevelUp_SuperStar_Coin);
}

// If the first list has three entries, there are three rows: a list of 5, 8 becomes 5, 8, 8, a
// longer one is cut, and an empty one gives zeros.
void CardLevelUpCtrl::Init() {
    const std::size_t levels = config().FindConfigJson(kColumns[0].key).size();
    // At least one row is made, so GetLevel has an answer even without configuration.
    AllData.assign(std::max<std::size_t>(levels, 1), {});
    for (std::size_t n = 0; n < AllData.size(); ++n) AllData[n].Level = static_cast<int>(n) + 1;

    for (const Column& column : kColumns) {
        std::vector<int> amounts = config().FindConfig_intList(column.key);
        // The fallback amount applies only when the first list is empty too.
        if (amounts.empty()) amounts.push_back(levels == 0 ? kUnconfiguredAmount : 0);
        // A short list repeats its last amount.
        amounts.resize(AllData.size(), int{amounts.back()});
        for (std::size_t n = 0; n < AllData.size(); ++n) AllData[n].*column.amount = amounts[n];
    }
}

std::optional<CardLevelUpData> CardLevelUpCtrl::GetLevel(int x, CardType typ) const {
    // Must come first: std::clamp is undefined when its upper bound, here the size, is below 1.
    if (AllData.empty()) return std::nullopt;
    // With five rows, level 0 gives the first and level 9 the fifth. The row is a copy, so setting
    // its cost leaves the table alone.
    CardLevelUpData row = AllData.at(std::clamp(x, 1, static_cast<int>(AllData.size())) - 1);
    row.LevelUp_Cost = row.coinsFor(typ);
    return row;
}

}  // namespace pertasa
