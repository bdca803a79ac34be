/*
 * Turns the powers of two players into a drawn outcome. CalcPlayerParametr builds a power from
 * level, card type, post, technique and stamina; CompareParametrs reduces two powers to a step
 * between far greater and far less, and that step selects a configured table of weights to draw
 * from. onCreate must have loaded the technique tables first, or techniques bring a bonus of 0.
 * Outcomes drawn from these tables are kept in allDecision, which SumerizeDecision condenses into
 * counts.
 */
#include "game/match/decisions.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/records/player.h"
#include "game/records/remote_config.h"

namespace pertasa {

PERTASA_SCRIPT(SkillHndlr);

namespace {

using Step = CompareParamaerRes;

constexpr int kUnset = -1;
/// The card level of the first entry in a technique's table.
constexpr int kFirstBonusLevel = 5;
/// The part of a power that depends on stamina.
constexpr float kStaminaShare = 0.2f;

template <class Outcome>
using Weights = std::vector<std::pair<Outcome, int>>;

/// Each outcome comes as often as its weight says; nothing when no weight is above 0.
template <class Outcome>
std::optional<Outcome> drawWeighted(const Weights<Outcome>& weights) {
    // Negative weights count as 0. With weights 1 and 3 the total is 4: ticket 0 falls to the
    // first outcome, tickets 1 to 3 to the second.
    int total = 0;
    for (const auto& [outcome, weight] : weights) total += std::max(weight, 0);
    int ticket = rng().range(0, total);
    for (const auto& [outcome, weight] : weights) {
        ticket -= std::max(weight, 0);
        if (ticket < 0) return outcome;
    }
    return std::nullopt;
}

// Any action other than RSV is read as a block. Block tables use the outcome names themselves as
// keys, reception tables have shorter ones.
Weights<CompareResult> outcomeWeights(const Json& table, PlayerSkillAction action) {
    using enum CompareResult;
    const auto entry = [&](CompareResult outcome, std::string_view key) {
        return std::pair(outcome, table[key].asInt());
    };
    if (action == PlayerSkillAction::RSV) {
        return {entry(RSV_Good, "Good"),
                entry(RSV_Bad_Up_Passor, "Up_Passor"),
                entry(RSV_Bad_Down_Other, "Bad_Down_Other"),
                entry(RSV_Bad_NoPass, "Bad_NoPass"),
                entry(RSV_Bad_ToOppCourt, "Bad_ToOppCourt"),
                entry(RSV_NoResive, "RSV_NoResive")};
    }
    Weights<CompareResult> weights;
    for (auto outcome : {BLK_No, BLK_Front_Inside, SimiBLK_Center_MyCourt, BLK_Front_Out, BLK_Center})
        weights.push_back(entry(outcome, nameOf(outcome)));
    return weights;
}

/// Only the reception of a technique reaches the two outermost tables.
std::string tableKey(PlayerSkillAction action, Step step, PlayerSkillType attack) {
    // Indexed by the value of the step, so the order must match CompareParamaerRes.
    // SumerizeDecision has a parallel list that depends on the same order.
    static constexpr std::array kSuffixes{"VG", "MG", "G", "SG", "E", "SL", "L", "ML", "VL"};
    const bool plain = attack == PlayerSkillType::none || attack == PlayerSkillType::SimpleSrv ||
                       attack == PlayerSkillType::SimpleSpick;
    if (action == PlayerSkillAction::BLK || plain) step = std::clamp(step, Step::Much_Great, Step::Much_Less);
    return nameOf(action) + "_" + kSuffixes.at(static_cast<std::size_t>(step));
}

float percent(int value) {
    return static_cast<float>(value) / 100;
}

/// What a post keeps of a power: 5% less for every 5 by which its setting lies below 100.
int afterPostEffect(int power, PlayerPost post, PlayerSkillAction action) {
    // A setting of 90 gives (100 - 90) / 5 + 1 = 3, which means two reductions: 100 becomes 95,
    // then 91, because the 4.75 taken off is rounded to 4. Without a setting the power is
    // unchanged.
    const int kept = config().FindConfigInt(nameOf(post) + "_" + nameOf(action));
    return kept == kUnset ? power : SkillHndlr::SyncWihtPercent(power, (100 - kept) / 5 + 1, -5);
}

}  // namespace

// Level 5 takes the first entry and level 7 the third. Levels outside the table use its nearest
// end, and an empty table leaves Power as it was.
void SkillParametr::SetPower(int level) {
    if (ListPower.empty()) return;
    Power = ListPower.at(std::clamp(level - kFirstBonusLevel, 0, static_cast<int>(ListPower.size()) - 1));
}

void SkillHndlr::onCreate() {
    for (auto type : enumValues<PlayerSkillType>()) {
        // Selects techniques by their place in the enum, so a new one must be declared between
        // these two to get a table.
        if (type >= PlayerSkillType::SRV_Electrec && type <= PlayerSkillType::SPK_CurveBack2)
            AllParametrs.push_back({type, kUnset, config().FindConfig_intList(nameOf(type))});
    }
}

// A type without a table gets the single entry 0, so SetPower gives it a bonus of 0 at any level.
SkillParametr SkillHndlr::GetSkillParametr(PlayerSkillType Action) const {
    const auto table = std::ranges::find(AllParametrs, Action, &SkillParametr::Typ);
    return table != AllParametrs.end() ? *table : SkillParametr{Action, kUnset, {0}};
}

// Applies the percentage num - 1 times, compounding and rounding up each time, so num = 1 changes
// nothing. For 45, num 3 and 10 percent: 45 + 5 = 50, then 50 + 5 = 55.
int SkillHndlr::SyncWihtPercent(int bace, int num, int per) {
    for (int step = 1; step < num; ++step) bace += ceilToInt(percent(per) * static_cast<float>(bace));
    return bace;
}

int SkillHndlr::CalcPowerLevel(int level, CardType typ) {
    int power =
        SyncWihtPercent(config().FindConfigInt("Bace_Power", 45), level, config().FindConfigInt("Bace_levelUpPer"));
    // The card type's rank says how often this factor is applied. With a setting of 5 and level 10
    // it is 1.5, so a power of 100 at rank 2 grows to 150, then 225.
    const float typeStep = percent(config().FindConfigInt("Bace_levelFactor")) * static_cast<float>(level) + 1;
    for (int rank = 0; rank < static_cast<int>(typ); ++rank) power = ceilToInt(typeStep * static_cast<float>(power));
    return power;
}

SkillParametr SkillHndlr::CalcPlayerParametr(const player& pl, PlayerSkillAction Action, float StaminaRatio,
                                             int logindex) {
    PlayerSkillType technique = PlayerSkillType::none;
    int bonus = kUnset;
    for (const PlayerSkill& skill : pl.MySkill) {
        // If several skills fit the action, the last one in the list decides technique and bonus.
        if (skill.GetSkillTeamState() != Action) continue;
        const auto stored = std::ranges::find(AllParametrs, skill.Type, &SkillParametr::Typ);
        SkillParametr unlisted = GetSkillParametr(skill.Type);
        SkillParametr& table = stored != AllParametrs.end() ? *stored : unlisted;
        // Writes into the shared table entry, so its Power holds the last player's bonus and must
        // be set again before each use.
        table.SetPower(pl.level);
        technique = table.Typ;
        bonus = table.Power;
    }

    const int base = CalcPowerLevel(pl.Showlevel(), pl.Type);
    int fresh = afterPostEffect(base, pl.post, Action);
    // Only types declared after SimpleSpick earn a bonus. It is a percentage of the power left
    // after the post effect: 15 on 200 adds 30.
    if (technique > PlayerSkillType::SimpleSpick && bonus != kUnset)
        fresh += roundToInt(percent(bonus) * static_cast<float>(fresh));
    // Only this fifth scales with stamina: 100 at a ratio of 0.5 gives 80 + 10 = 90, and a ratio
    // of 1 keeps the full 100.
    const float share = kStaminaShare * static_cast<float>(fresh);
    const int power = truncateToInt(static_cast<float>(fresh) - share + share * StaminaRatio);

    // Passing -1 skips the log; any other index must exist in the screen's log, since at() throws
    // otherwise.
    if (logindex != -1) {
        matchScreen().log.at(logindex) =
            fmt::format("{0}-{1}= lvl({2}):{3}   Action:{4}%   PostEffect:{5}   Ratio:{6}   Final:{7}\n",
                        nameOf(Action), nameOf(pl.Type), pl.level, base, bonus, fresh, StaminaRatio, power);
    }
    return {technique, power, {}};
}

// Each threshold is a percentage of y, so swapping the two powers can change the distance. With
// steps of 30 and 60 percent, 140 against 100 differs by 40 and gives distance 1, one step to the
// greater side of Equal. 60 against 100 gives one step to the less side.
CompareParamaerRes SkillHndlr::CompareValueThreeStep(int x, int y) {
    const auto reaches = [&](int step, int fallback = kUnset) {
        const int share = config().FindConfigInt(fmt::format("GamePlay_CompareStep{}", step), fallback);
        return std::abs(x - y) >= truncateToInt(percent(share) * static_cast<float>(y));
    };
    const int distance = !reaches(1, 30) ? 0 : !reaches(2) ? 1 : !reaches(3) ? 2 : !reaches(4) ? 3 : 4;
    return static_cast<Step>(static_cast<int>(Step::Equal) + (x > y ? -distance : distance));
}

CompareResult SkillHndlr::CompareParametrs(const SkillParametr& Para1, const SkillParametr& Para2,
                                           PlayerSkillAction Action) {
    const Step step = CompareValueThreeStep(Para1.Power, Para2.Power);
    matchScreen().PrintDebug(
        fmt::format("{0}= {1} <> {2}= {3}", nameOf(Action), Para1.Power, Para2.Power, nameOf(step)));
    if (Action != PlayerSkillAction::RSV && Action != PlayerSkillAction::BLK) return CompareResult::None;
    // The table depends on the attacker's technique, Para2, while the step is seen from the
    // defender, Para1.
    return SelRandomeResult(config().FindConfigJson(tableKey(Action, step, Para2.Typ)), Action, step);
}

CompareResult SkillHndlr::SelRandomeResult(const Json& js, PlayerSkillAction act, CompareParamaerRes rescompare) {
    auto weights = outcomeWeights(js, act);
    // A table that is missing, or all zeros, leaves every outcome as likely as the next.
    if (std::ranges::none_of(weights, [](const auto& entry) { return entry.second > 0; })) {
        for (auto& entry : weights) entry.second = 1;
    }
    // The equal weights above ensure that drawWeighted has something to draw; without them value()
    // would throw on an all-zero table.
    const CompareResult outcome = drawWeighted(weights).value();
    allDecision.push_back({act, rescompare, outcome});
    return outcome;
}

// Uses the weights of the current difficulty and falls back to NoCollide when none is above 0.
// This choice isn't added to allDecision.
BlockDecision SkillHndlr::GetBlockDecision() {
    using enum BlockDecision;
    const MatchDifficultyOption& option = launcher().CurrentMatch_Difficulty;
    return drawWeighted<BlockDecision>({{BadTiming, option.BLK_BadTiming},
                                        {NoCollide, option.BLK_NoCollide},
                                        {Block, option.BLK_Block},
                                        {BlockOut, option.BLK_BlockOut}})
        .value_or(NoCollide);
}

Json SkillHndlr::SumerizeDecision() const {
    static constexpr std::array kCodes{"VG", "MG", "G", "SG", "Eq", "SL", "L", "ML", "VL"};
    Json groups = Json::array();
    for (auto decision = allDecision.begin(); decision != allDecision.end(); ++decision) {
        // Two decisions are alike when result and step agree; the action isn't compared.
        const auto isAlike = [&](const SystemBalanceDesition& other) {
            return other.Result == decision->Result && other.CompareParametrReslut == decision->CompareParametrReslut;
        };
        // Skips a decision whose like came earlier, so groups appear in order of first occurrence.
        // For A, B, A the result is A with count 2 and B with count 1.
        if (std::any_of(allDecision.begin(), decision, isAlike)) continue;
        groups.push(Json::object({{"r", kCodes.at(static_cast<std::size_t>(decision->CompareParametrReslut))},
                                  {"a", decision->Result},
                                  {"c", std::ranges::count_if(allDecision, isAlike)}}));
    }
    return groups;
}

}  // namespace pertasa
