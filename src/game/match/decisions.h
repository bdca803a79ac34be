#pragma once

// Receptions and blocks are not left to physics. Each of the two players has a power; the difference falls into one of
// nine steps; and the step names a table of the remote configuration from which the outcome is drawn.

#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"
#include "game/match/match_types.h"

namespace pertasa {

class player;

/// The defender's power beside the attacker's.
PERTASA_ENUM(CompareParamaerRes, Very_Great, Much_Great, Great, Small_Great, Equal, Small_Less, Less, Much_Less,
             Very_Less);

/// One drawn outcome.
struct SystemBalanceDesition {
    PlayerSkillAction action;
    CompareParamaerRes CompareParametrReslut;
    CompareResult Result;
};

/// Works out powers and draws the outcomes of contests.
class SkillHndlr : public Component {
public:
    /// Those of this match.
    std::vector<SystemBalanceDesition> allDecision;

    /// `logindex` is the line of the developers' log that explains the result, or -1. The tables of the card's
    /// techniques for the action keep the bonus at the card's level, by which the rally ranks techniques.
    SkillParametr CalcPlayerParametr(const player& pl, PlayerSkillAction Action, float StaminaRatio, int logindex);
    /// `Para1` is the defender's.
    CompareResult CompareParametrs(const SkillParametr& Para1, const SkillParametr& Para2, PlayerSkillAction Action);
    /// Draws by the weights of the match's difficulty.
    static BlockDecision GetBlockDecision();
    /// A technique's table of bonuses, with the bonus last worked out for it (-1 before any).
    SkillParametr GetSkillParametr(PlayerSkillType Action) const;
    /// How often each outcome came at each step: [{"r", "a", "c"}].
    Json SumerizeDecision() const;

    static int CalcPowerLevel(int level, CardType typ);
    /// `bace` changed by `per` percent, `num` - 1 times, each step rounded up.
    static int SyncWihtPercent(int bace, int num, int per);
    static CompareParamaerRes CompareValueThreeStep(int x, int y);
    CompareResult SelRandomeResult(const Json& js, PlayerSkillAction act, CompareParamaerRes rescompare);

private:
    void onCreate() override;

    std::vector<SkillParametr> AllParametrs;
};

}  // namespace pertasa
