#include "game/progress/season.h"

#include <algorithm>

#include "game/records/server_data.h"

namespace pertasa {

bool Season::isActive() const {
    return serverNow() >= startunix && serverNow() < endtunix;
}

const SeasonRuls* Season::ruleOf(std::string_view nation) const {
    const auto rule = std::ranges::find(allRuls, nation, &SeasonRuls::nation);
    return rule == allRuls.end() ? nullptr : &*rule;
}

bool Season::IsFreeStamina(std::string_view nation) const {
    const SeasonRuls* rule = ruleOf(nation);
    return rule && rule->FreeStamina;
}

bool Season::IsFreeTechnic(std::string_view nation, PlayerSkillAction action) const {
    const SeasonRuls* rule = ruleOf(nation);
    if (!rule) return false;
    return action == PlayerSkillAction::SRV ? rule->FreeTechSRV : action == PlayerSkillAction::SPK && rule->FreeTechSPK;
}

const Season& lastSeason() {
    // TODO: give the season controller's Lastseason.
    static const Season none;
    return none;
}

}  // namespace pertasa
