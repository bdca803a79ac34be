// The match's part in a contested reception or block: its difficulty, runs of serves, and the lessons' shortcuts.

#include "game/match/decisions.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/rally/team_handler.h"

namespace pertasa {

namespace {

/// The serve of this many in a row has no power at all.
constexpr int kSpentServe = 4;

// Each serve in the run takes off a tenth of the power: with 100, a count of 2 leaves 80 and a
// count of 3 leaves 70, while a count of 4 leaves 0.
int afterRunOfServes(int power, int servesInARow) {
    if (servesInARow == kSpentServe) return 0;
    return power - truncateToInt(static_cast<float>(servesInARow) * 0.1f * static_cast<float>(power));
}

}  // namespace

// p1 defends with typ1 and p2 attacks with type2. This overload works out the attacker's power and
// passes it on. The log line is 1 for a serve, 2 for a spike and 0 otherwise.
CompareResult GamePlayCtrl::CHECK_Skill_Battle(const player& p1, const player& p2, PlayerSkillAction typ1,
                                               PlayerSkillAction type2, TeamName ActionTeam, bool EasyState) {
    const int logLine = type2 == PlayerSkillAction::SRV ? 1 : type2 == PlayerSkillAction::SPK ? 2 : 0;
    const SkillParametr attack = skillHndlr->CalcPlayerParametr(p2, type2, 1, logLine);
    return CHECK_Skill_Battle(p1, attack, typ1, type2, ActionTeam, EasyState);
}

CompareResult GamePlayCtrl::CHECK_Skill_Battle(const player& p1, const SkillParametr& X2, PlayerSkillAction typ1,
                                               PlayerSkillAction type2, TeamName ActionTeam, bool EasyState) {
    const SkillParametr defence = skillHndlr->CalcPlayerParametr(p1, typ1, 1, typ1 == PlayerSkillAction::BLK ? 3 : 0);
    matchScreen().PrintLog();
    return CHECK_Skill_Battle_WithParametr(defence, X2, typ1, type2, ActionTeam, EasyState);
}

// X1 is the defence and belongs to ActionTeam, X2 is the attack of its opponent. Both are copies,
// so the changes below don't reach the caller.
CompareResult GamePlayCtrl::CHECK_Skill_Battle_WithParametr(SkillParametr X1, SkillParametr X2, PlayerSkillAction typ1,
                                                            PlayerSkillAction type2, TeamName ActionTeam,
                                                            bool EasyState) {
    // An easy ball loses its technique and power. This comes before simpleServe is computed, so an
    // easy ball isn't treated as a simple serve.
    if (EasyState) X2 = {PlayerSkillType::none, -1, {}};
    const bool simpleServe = X2.Typ == PlayerSkillType::SimpleSrv;

    if (PlayerTeam == HomeTeam && !simpleServe) {
        // With the user at home, the away side is the computer's: its power is X1 when it defends
        // and X2 when it attacks.
        int& computersPower = ActionTeam == TeamName::AwayTeam ? X1.Power : X2.Power;
        computersPower = truncateToInt(static_cast<float>(computersPower) * launcher().DicPercent);
    }
    if (type2 == PlayerSkillAction::SRV) {
        // The run belongs to the server, who is the opponent of the defending ActionTeam. A simple
        // serve is halved on top of that: 100 after a count of 2 becomes 80, then 40.
        X2.Power = afterRunOfServes(X2.Power, side(ActionTeam).OppTeam->TrueSRV);
        if (simpleServe) X2.Power /= 2;
    }

    // Until the first win past onboarding, friendly matches skip the draw: receptions succeed,
    // home blocks score and away blocks miss. Other actions still go on to the comparison.
    if (MatchType == MatchType::Friendly && winsPastOnboarding() <= 0) {
        if (typ1 == PlayerSkillAction::RSV) return CompareResult::RSV_Good;
        if (typ1 == PlayerSkillAction::BLK)
            return ActionTeam == TeamName::HomeTeam ? CompareResult::BLK_Front_Inside : CompareResult::BLK_No;
    }
    return skillHndlr->CompareParametrs(X1, X2, typ1);
}

}  // namespace pertasa
