/*
 * Chooses how hard the computer plays and supplies the numbers for it. Difficulty_Turn deals a
 * mode from an opening indexed by wins, from a rule for long absence, or from a bag saved after
 * each draw. DifficultyCtrl maps a mode to its option, taking the remote configuration first and
 * built-in values where it has none. It reads the options only once, so the configuration must be
 * loaded before its Init.
 */
#include "game/match/difficulty.h"

#include <algorithm>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "game/frame/extension_methods.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/launcher.h"
#include "game/records/draws.h"
#include "game/records/remote_config.h"
#include "game/records/server_data.h"
#include "game/server/backend_client.h"

namespace pertasa {

namespace {

using Mode = MatchcDifficultyMode;
using enum MatchcDifficultyMode;

// The bag is stored under this key; with another key, players would start from an empty bag.
constexpr std::string_view kBagKey = "Difficulty_Turn";

// Three entries are used: "const" lists the modes of the opening, "easydur" is the absence after
// which a match is easy, and "turn" fills the bag.
const Json& turnRules() {
    return config().FindConfigJson("GP_hardnessV2");
}

bool isHard(Mode mode) {
    return mode == Hard || mode == VeryHard;
}

/// Unknown names are left out.
std::vector<Mode> readModes(const Json& names) {
    // Repeated names are kept, and a mode listed twice is twice as likely to be drawn from a full
    // bag.
    std::vector<Mode> modes;
    for (const Json& name : names) {
        if (const auto mode = name.tryEnum<Mode>()) modes.push_back(*mode);
    }
    return modes;
}

// Stands in for a mode that the remote configuration doesn't describe. Serves and spikes share the
// one `out` percent.
MatchDifficultyOption builtInOption(Mode mode) {
    const auto option = [mode](int minLevel, int maxLevel, int uses, float serveUse, float effect, int out) {
        return MatchDifficultyOption{.MinLvl = minLevel,
                                     .MaxLvl = maxLevel,
                                     .SkillCount = uses,
                                     .SRV_UsePercent = serveUse,
                                     .EffectPercent = effect,
                                     .SRV_Out = out,
                                     .Spk_Out = out,
                                     .Mode = mode};
    };
    switch (mode) {
        case Easy: return option(1, -3, 6, 0.2f, 100, 60);
        case Normal: return option(-1, 2, 10, 0.5f, 100, 50);
        case Hard: return option(1, 3, 15, 0.6f, 100, 30);
        case VeryHard: return option(2, 5, 50, 0.75f, 120, 5);
        // Covers VeryEasy and Noob.
        default: return option(-2, -5, 0, 0, 70, 70);
    }
}

// The configuration holds whole percents. The two use chances become fractions, 60 turning into
// 0.6, and the cast before the division keeps it from being cut to 0. EffectPercent stays a
// percent, so 120 remains 120.
MatchDifficultyOption readOption(const Json& json, Mode mode) {
    const auto whole = [&](std::string_view key) { return json[key].asInt(); };
    return {.MinLvl = whole("MinLvl"),
            .MaxLvl = whole("MaxLvl"),
            .SkillCount = whole("SkillCount"),
            .SRV_UsePercent = static_cast<float>(whole("SRV_UsePercent")) / 100,
            .Spk_UsePercent = static_cast<float>(whole("Spk_UsePercent")) / 100,
            .EffectPercent = static_cast<float>(whole("EffectPercent")),
            .SRV_Out = whole("SRV_Out"),
            .SRV_Sim_Out = whole("SRV_Sim_Out"),
            .Spk_Out = whole("Spk_Out"),
            .Spk_Sim_Out = whole("Spk_Sim_Out"),
            .BLK_BadTiming = whole("BLK_BadTiming"),
            .BLK_NoCollide = whole("BLK_NoCollide"),
            .BLK_Block = whole("BLK_Block"),
            .BLK_BlockOut = whole("BLK_BlockOut"),
            .Mode = mode};
}

}  // namespace

void Difficulty_Turn::Init() {
    const Json stored = Json::parse(store().getString(kBagKey));
    totalcount = stored["totalcount"].asInt();
    LastType = stored["LastType"].asEnum(Easy);
    AllPosible = readModes(stored["AllPosible"]);
    // On the first run an empty bag is stored. That is a valid state, since TakeOut refills an
    // empty bag.
    if (!stored.exists()) Save();
}

void Difficulty_Turn::Save() const {
    const Json bag =
        Json::object({{"totalcount", totalcount}, {"LastType", LastType}, {"AllPosible", Json::arrayOf(AllPosible)}});
    store().setString(kBagKey, bag.dump());
}

Mode Difficulty_Turn::TakeOut() {
    const Json& rules = turnRules();
    // The number of wins picks the entry, so the mode stays the same until the user wins again. An
    // entry that names no mode counts as Normal. Neither this return nor the next touches the bag
    // or LastType.
    if (!InConstMatch()) return rules["const"][static_cast<std::size_t>(userWins())].asEnum(Normal);
    if (rules.exists() && serverNow() - store().getInt("LastLoginUnix") > rules["easydur"].asInt()) return Easy;

    if (AllPosible.empty()) refill(rules["turn"]);
    // Holds places in the bag, not modes, because the erase below needs the place. After a Hard
    // match, a bag of Hard, Easy, VeryHard leaves only place 1. A bag of Hard and VeryHard leaves
    // none, and then any place may be drawn.
    std::vector<int> candidates;
    for (int place = 0; place < std::ssize(AllPosible); ++place) {
        if (!isHard(LastType) || !isHard(AllPosible.at(place))) candidates.push_back(place);
    }
    const int place = candidates.empty() ? drawIndex(AllPosible) : drawOne(candidates);
    LastType = AllPosible.at(place);
    AllPosible.erase(AllPosible.begin() + place);
    // Saved after the erase, so that a restart can't deal the same entry again.
    Save();
    return LastType;
}

// The stored bag keeps the shuffled order.
void Difficulty_Turn::refill(const Json& turn) {
    constexpr int kRefillSwaps = 20;
    AllPosible = readModes(turn);
    if (AllPosible.empty()) {
        // Used when the configuration names no valid mode: 14 entries, of which 6 are Normal and 5
        // are hard.
        AllPosible = {VeryEasy, Easy,   Easy, Normal, Normal, Normal,   Normal,
                      Normal,   Normal, Hard, Hard,   Hard,   VeryHard, VeryHard};
    }
    ExtensionMethods::RandomeChangePos(AllPosible, kRefillSwaps);
}

// With three entries in the opening, 0 to 2 wins give false and the third win gives true. An empty
// list gives true from the start.
bool Difficulty_Turn::InConstMatch() {
    return userWins() >= static_cast<int>(turnRules()["const"].size());
}

// Holds ten entries, none of them hard. They need no shuffle because TakeOut draws a random place.
// Once they are used up, refill brings back the usual mix.
void Difficulty_Turn::BuyMode() {
    AllPosible = {Normal, Normal, Normal, Normal, Easy, Easy, Easy, Easy, VeryEasy, VeryEasy};
    Save();
}

void DifficultyCtrl::Init() {
    if (options_.empty()) {
        // Every mode gets an entry, Normal included, on which the fallback in GetOption relies.
        for (Mode mode : enumValues<Mode>()) {
            const Json& remote = config().FindConfigJson(nameOf(mode));
            options_[mode] = remote.exists() ? readOption(remote, mode) : builtInOption(mode);
        }
    }
    difficulty_Turn.Init();
}

MatchDifficultyOption DifficultyCtrl::GetOption(Mode mod) const {
    // Before Init has run, the built-in values answer.
    if (options_.empty()) return builtInOption(mod);
    return options_.at(options_.contains(mod) ? mod : Normal);
}

// Levels count from 0 and the table has 60 entries, ten to a row: level 13 is the fourth of the
// second row, Hard. Levels outside the table take the nearest end, so -1 gives VeryEasy and 75
// gives the last entry, Normal.
Mode DifficultyCtrl::GetStorymodeDificulity(int lvl) {
    constexpr Mode E = Easy, N = Normal, H = Hard;
    // clang-format off
    static constexpr std::array kLevels{
        VeryEasy, E, E, E, N, E, N, E, E, N,
        E, N, N, H, N, N, N, N, N, N,
        E, N, H, N, N, N, H, E, N, N,
        N, H, E, N, N, H, N, VeryHard, N, N,
        H, N, H, N, N, N, E, H, E, N,
        N, N, H, N, N, E, N, N, H, N};
    // clang-format on
    return kLevels.at(std::clamp(lvl, 0, static_cast<int>(kLevels.size()) - 1));
}

MatchDifficultyOption AIHardnes::Getteam(std::string_view nam) const {
    const auto mode = Teams[nam].tryEnum<Mode>();
    // The message tells apart a missing table, a team missing from it, and a name that is no mode.
    // In all three cases the team plays at Normal.
    if (!mode && UlmoraBackEnd::Ins->DebugMode)
        logInfo("{}", !Teams.exists() ? "LeadProblem All" : !Teams.has(nam) ? "LeadProblem Teams" : "LeadProblem");
    MatchDifficultyOption option = launcher().difficultyCtrl->GetOption(mode.value_or(Normal));
    option.MinLvl = option.MaxLvl = 0;
    return option;
}

}  // namespace pertasa
