#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace pertasa {

/// Shows rewarded videos, and gives the reward of each purpose.
class ADSCtrl : public Component {
public:
    PERTASA_NESTED_ENUM(adstype, main, LossAds, injury, instant, ResetDirectBag, AddEnergy, Baner, ReMatchClassicTor,
                        OpenMatch, RefrehBuyList, openBag, ReSet, BagMorePize, DoubleCoin, DayMatch, nationalRecovery,
                        doubleGem, FriendlyMatchOffer);

    static inline Ref<ADSCtrl> ins;

    void ShowAds(adstype) {}  // TODO
};

}  // namespace pertasa
