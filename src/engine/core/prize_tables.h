#pragma once

// The prizes of the ladders, challenges and adverts that the game draws itself, and the prices that it names. The game
// shows and claims them, and the server pays no more and takes no less than they allow, so both read them here.

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace pertasa::prizes {

/// The element nearest to this index, counted from 0; 0 from an empty list.
inline int nearest(const std::vector<int>& list, int index) {
    return list.empty() ? 0 : list.at(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
}
/// The element for a level counted from 1.
inline int forLevel(const std::vector<int>& list, int level) {
    return nearest(list, std::max(level, 1) - 1);
}

/// The coins of the seven days of the login ladder.
inline constexpr std::array kDailyLogin{10, 20, 40, 70, 110, 145, 200};

/// A kind of timed challenge: its currency ("Coin" or "Gem"), and its targets and gifts by the kind's own level.
struct ChallengeKind {
    const char* currency;
    std::vector<int> targets, gifts;
};

/// In the order of the kinds' numbers.
inline const std::array<ChallengeKind, 12>& challengeKinds() {
    static const std::array<ChallengeKind, 12> kinds{{
        {"Coin",
         {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 30},
         {70, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800}},
        {"Coin", {2, 3, 4, 5, 6, 7, 8, 9, 10}, {70, 100, 150, 200, 250, 300, 400, 500, 600}},
        {"Coin", {1, 2, 3, 3, 5, 6}, {150, 200, 250, 300, 400, 500}},
        {"Coin",
         {15, 20, 30, 40, 60, 80, 100, 120, 140, 180, 200, 250},
         {100, 150, 200, 300, 400, 500, 600, 800, 1000, 1200, 1600, 2000}},
        {"Gem", {2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18}, {5, 7, 10, 13, 15, 17, 20, 25, 30, 35, 40, 50}},
        {"Gem", {2, 3, 4, 5, 6, 7}, {10, 20, 30, 40, 50, 60}},
        {"Gem", {1, 2, 3, 4, 5, 6}, {7, 10, 15, 20, 30, 40}},
        {"Gem", {1, 2, 3, 4}, {10, 20, 30, 40}},
        {"Gem", {2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18}, {5, 7, 10, 12, 15, 17, 20, 25, 30, 35, 40, 45}},
        {"Coin",
         {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90},
         {70, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800}},
        {"Gem", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}, {5, 7, 10, 12, 15, 17, 20, 25, 30, 35, 40, 45}},
        {"Gem", {2, 3}, {10, 15}},
    }};
    return kinds;
}

/// The user level from which the daily matches are listed, and so played.
inline constexpr int kDayMatchLevel = 3;

/// The user level from which the challenges run, and the shortest time in which a pair of them is renewed.
inline constexpr int kChallengeLevel = 6, kChallengeSeconds = 300;

/// One step of the spike ladder: the spikes that reach it and its prize by user level.
struct SpikeStep {
    int target;
    std::vector<int> byLevel;
};

/// Coins, technique uses and duplicates, then a bag.
inline const std::array<SpikeStep, 4>& spikeLadder() {
    static const std::array<SpikeStep, 4> steps{{{5, {10, 13, 20, 23, 30, 33, 40, 50, 60, 67, 83}},
                                                 {8, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                                                 {15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                                                 {20, {}}}};
    return steps;
}

/// The win-days ladder pays coins at its first step and duplicates at its third, by user level; its sixth is a bag.
inline const std::vector<int>& winDayCoins() {
    static const std::vector<int> coins{30, 40, 60, 70, 90, 100, 120, 150, 180, 200, 250};
    return coins;
}
inline const std::vector<int>& winDayCards() {
    static const std::vector<int> cards{2, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20};
    return cards;
}
inline constexpr int kWinDayCoinStep = 1, kWinDayCardStep = 3;

/// The technique uses that a classic ladder of type 1 or 2 gives at a step; most steps give none.
inline int classicStepUses(int type, int step) {
    switch (step) {
        case 3: return type == 1 ? 5 : 8;
        case 6: return type == 1 ? 8 : 12;
        case 10: return type == 1 ? 12 : 15;
        default: return 0;
    }
}

/// The free-coin window's ladder of adverts: the first pays coins, the next two technique uses. Each starts a wait.
struct AdvertRung {
    int techniqueUses;
    int waitSeconds;
};
inline constexpr std::array<AdvertRung, 3> kAdvertLadder{{{0, 300}, {3, 600}, {5, 7200}}};

/// A match's coins during the lessons, and the event cash of a national or story win.
inline constexpr int kLessonCoins = 40, kEventCashPrize = 5;

/// The wins of the lessons, and the wins past them from which a friendly match may add season score.
inline constexpr int kLessonWins = 3, kSeasonScoreWinsPastLessons = 5;

/// The market sells a card at its type's configured price, and the two stars of its daily offer at these shares of it:
/// the first of any nation, the second of this one.
inline constexpr float kFirstOfferShare = 0.95f, kSecondOfferShare = 0.7f;
inline constexpr std::string_view kOfferNation = "IRI";
inline int offerPrice(int price, float share) {
    return static_cast<int>(static_cast<float>(price) * share);
}
/// The superstars of which a prize of superstar duplicates gives one, each equally likely, to a club that has none.
inline constexpr std::array<std::string_view, 6> kFirstSuperStars{"FRA4", "POL1", "RUS13", "ITA7", "FRA8", "IRI17"};

/// A club's first superstar is an Iranian one of level 3 or 4, at a fixed price.
inline constexpr int kFirstStarPrice = 40, kFirstStarLowestLevel = 3, kFirstStarHighestLevel = 4;

/// A card offer sells from two to four times its level's step of duplicates, each at its level's base price or a
/// little more; a coin offer costs so many coins for each gem. These apply where the configuration has no value.
inline constexpr float kFewestOfferSteps = 2.0f, kMostOfferSteps = 4.0f;
inline constexpr int kCardOfferStep = 1, kCardOfferPrice = 5, kCoinsPerOfferGem = 9;

/// The instant offer gives one card a few steps of technique uses after a video, from some wins on (where the
/// configuration names no other count).
inline constexpr int kInstantOfferUsesPerStep = 5, kInstantOfferMostSteps = 3, kInstantOfferWins = 12;

/// The technique pack of a national tournament: its price in gems and its technique uses.
inline constexpr int kTechniquePackPrice = 20, kTechniquePackUses = 28;

/// Story energy costs a gem for every three points; an advert gives some points, and then not again for a while.
inline constexpr int kEnergyPointsPerGem = 3, kEnergyVideoPoints = 30, kEnergyVideoPause = 14401;
inline int energyRefillCost(int points) {
    return points / kEnergyPointsPerGem;
}

/// The gems that finish a timer at once, such as a slot bag's or an injury's, by the seconds left.
inline int finishNowCost(int seconds) {
    constexpr int kSecondsForOneGem = 10 * 60;
    return seconds / kSecondsForOneGem + 1;
}

/// A won match's slot bag opens after this long; the first wins that leave one leave quicker ones, the phone's lessons.
inline constexpr int kSlotBagSeconds = 3 * 60 * 60;
inline constexpr int kFirstBagSeconds = 3, kSecondBagSeconds = 300;
/// A friendly win leaves a bag from this count of wins on (the win counted), an online one from a win later.
inline constexpr int kFirstFriendlyBagWin = 5, kFirstOnlineBagWin = 6;
/// The length of the bag that a friendly win leaves at this count of wins, the win counted; 0 for none.
inline int friendlyWinBagSeconds(int wins) {
    if (wins < kFirstFriendlyBagWin) return 0;
    return wins == kFirstFriendlyBagWin       ? kFirstBagSeconds
           : wins == kFirstFriendlyBagWin + 1 ? kSecondBagSeconds
                                              : kSlotBagSeconds;
}
/// An online win counts no win, so every one at the first count that leaves a bag leaves a quick one.
inline int onlineWinBagSeconds(int wins) {
    if (wins < kFirstOnlineBagWin) return 0;
    return wins == kFirstOnlineBagWin ? kFirstBagSeconds : kSlotBagSeconds;
}

}  // namespace pertasa::prizes
