#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/records/card_level_up.h"
#include "game/records/card_table.h"
#include "game/records/item_costs.h"
#include "game/records/team_table.h"

namespace pertasa {

/// Loads the built-in tables over the first frames and keeps them.
class LocalDataCtrl : public Component {
public:
    static inline Ref<LocalDataCtrl> ins;

    PlayerMainData playerMainData;
    LocalTeam localTeam;
    pertasa::ItemCostCtrl ItemCostCtrl;
    CardLevelUpCtrl cardLevelUpCtrl;

    /// A profile must not be read before this holds, or its cards are not found.
    bool isLoaded() const { return loaded_; }

    /// The XP that completes a user level, and the title of that level.
    int MaxLevelXP(int MyLevel) const;
    std::string MyTitleXP(int MyLevel) const;

private:
    void onCreate() override;
    Routine load();

    bool loaded_ = false;
};

inline PlayerMainData& cardTable() {
    return LocalDataCtrl::ins->playerMainData;
}

}  // namespace pertasa
