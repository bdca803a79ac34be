#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "game/shop/local_offers.h"

namespace pertasa {

/// The gems for `amount` duplicates on top of the `held` ones. They get dearer as they near the `need` of a level-up.
int cardBundlePrice(int basePrice, int need, int held, int amount);
/// What a card of this grade, 1 to 5, takes off a player's base price.
int gradeDiscount(int basePrice, int grade);

/// Makes, stores and replaces the offers that the device makes up: two of duplicates and two of new players.
class OfferSystem : public Component {
public:
    /// The end time that stands for the usual lifetime.
    static constexpr int kUsualEnd = -1;

    std::vector<LocalOfferNode> AllOfer;

    /// Loads the list, drops what is over, and refills each kind of which none is left.
    void Init();
    void Ref() { Init(); }
    void Save() const;
    void DeleteEndTimeOffer();
    /// Marks every card offer for the same player as bought.
    void BuyedOfferCard(const LocalOfferNode& offer);

    /// Appends an offer for gems (index 1) or coins (2), if one can be made.
    void NewOfferCard(int index, int endtime);
    /// Player offer 1 or 2; nothing when no card or price fits.
    std::optional<LocalOfferNode> NewOffer(int index, int endtime = kUsualEnd);
    /// The re-rolls. They keep the end time, and cannot be repeated.
    void ChangeDirectCards();
    void ChangeBuyOffer(int Index);

private:
    bool hasOffer(LocalOfferType type) const;
    std::optional<LocalOfferNode> makeCardOffer(int index, int endtime);
    int drawLevel(int index);

    PlayerOfferTurn playerOfferTurn;
    /// Of the last first player offer. The second is made to differ from it.
    bool P1IsStar = false;
    int P1ILevel = 0;
};

OfferSystem& offerSystem();

}  // namespace pertasa
