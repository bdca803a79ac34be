#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/records/enums.h"
#include "game/rewards/prize_rows.h"

namespace pertasa {

/// What a season gives to the players of one nation.
struct SeasonRuls {
    std::string nation;
    int lvlup = 0;
    bool FreeTechSPK = false;
    bool FreeTechSRV = false;
    bool FreeStamina = false;

    /// Its chief bonus as a sentence.
    std::string Totxt() const;
};

/// One step of the track, numbered from 1 over the whole season.
struct SeasonDayStep {
    int step = 0;
    Bag_Gift_View_Node gift, giftPremium;
};

/// One day of the track, numbered from 1.
struct SeasonDay {
    int day = 0;
    std::vector<SeasonDayStep> allstep;

    /// Whether it is open to the user.
    bool isFrre() const;
    int maxStep() const { return allstep.empty() ? 0 : allstep.back().step; }
};

/// The definition of one season. Times are on the server's clock.
struct Season {
    Season() = default;
    explicit Season(const Json& json);

    bool isLoad = false;
    int id = -1;
    /// The number in its title.
    int num = 0;
    std::string name;
    int startunix = 0, endtunix = 0;
    /// Whether it is in use at all, which says nothing of the time.
    bool isActive = false;
    int dayDuration = 0;
    std::vector<SeasonRuls> allRuls;
    std::vector<SeasonDay> allDays;

    int CurrentDay() const;
    /// Opens the days up to today in the user's record, on the device only.
    void CalcFreeDay() const;
    /// 0 for a step that no day holds.
    int getStepDay(int step) const;
    int maxStep() const { return allDays.empty() ? 0 : allDays.back().maxStep(); }
    std::string ToName() const;
    bool istart() const;
    /// Negative after the end.
    int toend() const;
    bool canAddScore() const { return isActive && isLoad && istart() && toend() > 0; }

    /// The first rule of the nation; null if it has none.
    const SeasonRuls* ruleOf(std::string_view nation) const;
    int IsLvlupTechnic(std::string_view nation) const;
    bool IsFreeStamina(std::string_view nation) const;
    bool IsFreeTechnic(std::string_view nation, PlayerSkillAction action) const;
    std::string OneLineTxt() const { return rulesText(" , "); }
    std::string rulesText(std::string_view separator) const;
    void ApplayGiftZarib(float z);
};

/// The season that the main screen's season controller last loaded; an empty one before that.
const Season& lastSeason();

}  // namespace pertasa
