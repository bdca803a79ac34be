#pragma once

#include <optional>
#include <vector>

#include "game/rewards/prize_rows.h"

namespace pertasa {

/// One bag in a slot. Times are on the server's clock.
struct Bag_RW {
    static constexpr int kNoPlace = -1;

    BagType Type = BagType::clock;
    /// The seconds that it takes to unlock.
    int Len = 0;
    /// Both 0 until the timer is started.
    int StartUnix = 0, EndUnix = 0;
    int Place = kNoPlace;
    int baglevel = 1;

    bool isStarted() const { return EndUnix > 0; }
    /// The whole length until it is started, and 0 once it is ready.
    int secondsLeft() const;
    /// False for an unknown kind.
    bool FromJson(const Json& J);
    Json ToJson() const;
};

/// What one bag holds.
struct bag_prize_Node {
    int rW_Gem_UP = 0, rW_Coin_UP = 0, rW_eCash_UP = 0;
    /// Duplicates, to be spread over the team's cards of each type.
    int rW_maxCard_UP = 0, rW_maxCard_professional_UP = 0, rW_maxCard_superStar_UP = 0;
    /// Technique uses.
    int rW_maxAction_UP = 0;
    /// The new players that the bag is advertised with.
    int rW_newRegular = 0, rW_newProffesional = 0, rW_newSuperStar = 0;
    int Utility = 0;
    /// Above 0, the opening adds a new player. No table sets it.
    int NewPlayer = 0;
};

/// The prize table of one kind of bag. Element 0 of each list is for level 1.
struct bag_prize_In {
    explicit bag_prize_In(const Json& J);

    std::vector<int> rW_Coin_UP, rW_Gem_UP, rW_eCash_UP;
    std::vector<int> rW_maxCard_UP, rW_maxCard_professional_UP, rW_maxCard_superStar_UP, rW_maxAction_UP;
    int rW_NewRegularCard = 0, rW_NewProfessionalCard = 0, rW_NewSuperStarCard = 0;
    int Utility = 0;

    /// A level outside the table reads the nearest one.
    bag_prize_Node Pick(int lvl) const;

private:
    /// False at the first entry that cannot be read.
    bool read(const Json& J);
};

/// The prize tables of the remote configuration. A missing table gives nothing, with a warning.
namespace Bag_IN {
/// "clock_In", "MegaBagV2_In"
std::string keyOf(BagType t);
std::optional<bag_prize_In> FindBag(BagType t);
std::optional<bag_prize_Node> FindBagAndLvl(BagType t, int lvl);
/// Entry `lvl`, counted from 0, of a season-pass currency's list; its last entry for a higher level.
std::optional<int> FindPassCurency(BagType bagGift, int lvl);
}  // namespace Bag_IN

/// A row of the season pass. An "Amount" that names a pass currency or a bag becomes the number for the user's level.
/// Nothing for an unknown "Type".
std::optional<Bag_Gift_View_Node> readPrizeRow(const Json& js);
/// Multiplies a row's amount, unless that is no number.
void ApllayZarib(Bag_Gift_View_Node& row, float z);

}  // namespace pertasa
