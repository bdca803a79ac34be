/*
 * Reads a season with its days, steps, gifts and rules per nation, and answers questions about
 * time and rules from them. Constructing a Season also writes to the user's progress, since it
 * opens the days reached so far, so the user's records must exist by then. The rule lookups share
 * ruleOf(), and a nation without a rule gets no advantage. lastSeason() gives other code one way
 * to reach the current data.
 */
#include "game/progress/season.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/progress/season_ctrl.h"
#include "game/records/lists.h"
#include "game/rewards/bag_records.h"

namespace pertasa {

namespace {

constexpr int kSecondsPerDay = 86400;

SeasonRuls readRule(const Json& json) {
    return {json["nation"].asString(), json["lvlup"].asInt(), json["FreeTechSPK"].asBool(),
            json["FreeTechSRV"].asBool(), json["FreeStamina"].asBool()};
}

SeasonDayStep readStep(const Json& json) {
    // A gift that cannot be read becomes an empty one, so the step itself is kept.
    const auto gift = [&](const char* key) { return readPrizeRow(json[key]).value_or(Bag_Gift_View_Node()); };
    return {json["step"].asInt(), gift("gift"), gift("giftPremium")};
}

SeasonDay readDay(const Json& json) {
    return {json["day"].asInt(), readList(json["allstep"], readStep)};
}

}  // namespace

// Names one advantage only. A level raise goes before the unlimited ones, stamina before
// technique, and the two techniques share one word when both are free. A rule with none of them
// gives an empty text.
std::string SeasonRuls::Totxt() const {
    const std::string people = localized(nation + "_T");
    if (lvlup >= 1) return fmt::format("{} سطح بالاتر برای ملیت {}", ExtensionMethods::toChar(lvlup), people);
    if (!FreeStamina && !FreeTechSPK && !FreeTechSRV) return "";
    const char* unlimited = FreeStamina                  ? "انرژی"
                            : FreeTechSPK && FreeTechSRV ? "تکنیک"
                            : FreeTechSPK                ? "تکنیک اسپک"
                                                         : "تکنیک سرویس";
    return fmt::format("در این فصل بازیکنان {} {} نامحدود دارند", people, unlimited);
}

bool SeasonDay::isFrre() const {
    return menus::user().myseason.isFreeDay(day);
}

Season::Season(const Json& json)
    : isLoad(true),
      id(json["id"].asInt(-1)),
      num(json["num"].asInt(1)),
      name(json["name"].asString()),
      startunix(json["startunix"].asInt()),
      isActive(!json.has("isActive") || json["isActive"].asBool()),
      dayDuration(json["dayDuration"].asInt()),
      allRuls(readList(json["allRuls"], readRule)),
      allDays(readList(json["allDays"], readDay)) {
    // Multiplied as a double, since the seconds of a very long season would overflow an int. A
    // start at 1000000 with 30 days ends at 3592000.
    endtunix = truncateToInt(startunix + static_cast<double>(dayDuration) * kSecondsPerDay);
    // Every day up to today is open without asking the server.
    CalcFreeDay();
}

// Days count from 1: 90000 seconds after the start is day 2. The division truncates towards zero,
// so the last hours before the start give 1 as well; istart() tells the two apart.
int Season::CurrentDay() const {
    return (serverNow() - startunix) / kSecondsPerDay + 1;
}

// Opens day 0 and goes at most one day past the end, so a season of 30 days stops at 31 however
// late it is read. Repeated calls add nothing twice, because addFreeDay() skips days already held.
void Season::CalcFreeDay() const {
    for (int day = 0; day <= std::min(CurrentDay(), dayDuration + 1); ++day) menus::user().myseason.addFreeDay(day);
}

// Gives 0 for a step that no day holds.
int Season::getStepDay(int step) const {
    for (const SeasonDay& day : allDays) {
        if (std::ranges::count(day.allstep, step, &SeasonDayStep::step) > 0) return day.day;
    }
    return 0;
}

std::string Season::ToName() const {
    return fmt::format("فصل {} - {}", num, name);
}

bool Season::istart() const {
    return serverNow() >= startunix;
}

int Season::toend() const {
    return endtunix - serverNow();
}

// The pointer leads into allRuls, so it must not be kept longer than the season or across a change
// of that list. If a nation is listed twice, its first rule counts.
const SeasonRuls* Season::ruleOf(std::string_view nation) const {
    const auto rule = std::ranges::find(allRuls, nation, &SeasonRuls::nation);
    return rule == allRuls.end() ? nullptr : &*rule;
}

int Season::IsLvlupTechnic(std::string_view nation) const {
    const SeasonRuls* rule = ruleOf(nation);
    return rule ? rule->lvlup : 0;
}

bool Season::IsFreeStamina(std::string_view nation) const {
    const SeasonRuls* rule = ruleOf(nation);
    return rule && rule->FreeStamina;
}

bool Season::IsFreeTechnic(std::string_view nation, PlayerSkillAction action) const {
    const SeasonRuls* rule = ruleOf(nation);
    if (!rule) return false;
    // Actions other than serve and spike are never free.
    return action == PlayerSkillAction::SRV ? rule->FreeTechSRV : action == PlayerSkillAction::SPK && rule->FreeTechSPK;
}

std::string Season::rulesText(std::string_view separator) const {
    std::vector<std::string> sentences;
    sentences.reserve(allRuls.size());
    for (const SeasonRuls& rule : allRuls) sentences.push_back(rule.Totxt());
    return join(sentences, separator);
}

// Changes the gifts in place, so a second call works on the result of the first.
void Season::ApplayGiftZarib(float z) {
    for (SeasonDay& day : allDays) {
        for (SeasonDayStep& step : day.allstep) {
            ApllayZarib(step.gift, z);
            ApllayZarib(step.giftPremium, z);
        }
    }
}

// May be called before the menus exist; it then returns a shared default season, so callers need
// no null test.
const Season& lastSeason() {
    static const Season none;
    const bool hasMenu = Connector::ins && Connector::ins->mainMenu;
    return hasMenu ? menus::home().seasonCtrl->Lastseason : none;
}

}  // namespace pertasa
