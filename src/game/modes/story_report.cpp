// Every story match ends in one report, which is offered again until the server has accepted it.

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/scene/world.h"
#include "game/frame/back_button.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/object_pooling.h"
#include "game/frame/rate_us.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/prize_window.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/energy.h"
#include "game/modes/story.h"
#include "game/progress/step_achievement.h"
#include "game/records/ab_tests.h"
#include "game/rewards/prize_windows.h"

namespace pertasa {

using namespace menus;

namespace {

// Passed with both failure messages in onReported and compared in MsgCallback, which ties an
// answer to the remembered report.
constexpr std::string_view kSendAgain = "NotApplayEndMath";

}  // namespace

void Story::EndMatch(int step, bool iswin, int star, bool Retry, const PlayerList& AllChanedPlayer) {
    Report result;
    result.step = step;
    result.won = iswin;
    result.stars = star;
    result.retry = Retry;
    result.changed = AllChanedPlayer;
    result.spikes = Connector::ins->canvas_GamePlay ? summary().Team1SPK : 0;
    report(std::move(result));
}

// A stored step of 0 or more means a match was begun and not reported. The other fields of the
// report keep their defaults; -1 means there is nothing to report.
void Story::reportAbandonedMatch() {
    Report loss;
    loss.step = store().getInt(kOpenMatchKey, -1);
    if (loss.step < 0) return;
    report(std::move(loss));
    showWarning("شما یک بازی نا تمام دارید. این بازی بازنده محسوب میشوید");
}

void Story::report(Report result) {
    showMap();
    const MatchPrizes prizes = storyPrizes(myStoryDATA.stepAt(result.step).level);
    result.coins = prizes.WinCoin;
    result.eventCash = prizes.WinEcash;
    result.uses = prizes.WinAction;
    // Techniques go just to a win on a step not yet passed. With the story at step 7, winning step
    // 5 again brings none.
    if (result.won && result.step >= myStoryDATA.step)
        result.techniques = user().MyTeam.distributionAction(result.uses);
    // Must come before sendReport, which builds its request from last_, as do onReported and a
    // later resend.
    last_ = std::move(result);
    sendReport();
}

void Story::sendReport() {
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    setActive(true);
    // The server counts steps from 1, so step 7 is sent as 8.
    Json body = Json::object(
        {{"Step", last_.step + 1},
         {"fan", 0},
         {"star", last_.stars},
         {"WinCoin", last_.coins},
         {"WinEcash", last_.eventCash},
         {"actions", Json::arrayOf(last_.techniques, [](const BagReward_Action& row) { return row.ToJson(); })},
         {"retry", last_.retry},
         {"stepAchievementCount", last_.spikes},
         {"played", Json::arrayOf(last_.changed, [](const PlayerPtr& card) { return card->ToJsonForServer(); })}});
    requestWithOverlay("Story_EndMatch", std::move(body), *this, [this](const Reply& reply) { onReported(reply); });
}

// Any answer sends the report again, built anew from the remembered result.
void Story::MsgCallback(const MsgResult& res) {
    if (res.Key != kSendAgain) return;
    if (last_.retry) summary().awaitRetry();
    // A copy, because EndMatch leads to report, which overwrites last_.
    const Report failed = last_;
    EndMatch(failed.step, failed.won, failed.stars, failed.retry, failed.changed);
}

void Story::onReported(const Reply& reply) {
    store().erase(kOpenMatchKey);
    const Json answer = reply.json();
    // A reply without a "storyMode" object counts as a failure too. Nothing below this branch runs
    // then, so the user's progress and prizes stay as they were.
    if (!reply.ok() || !answer["storyMode"].isObject()) {
        // Both paths show a message that carries the key and this object, so the answer reaches
        // MsgCallback. With a retry pending, the summary is first told that it will not happen.
        if (!last_.retry) return showNetworkProblem(kSendAgain, this);
        summary().NotRetry();
        return ObjectPooling::ins->implant_Gameplay_msgctrl()->ShowMessage(kSendAgain, localized("MSG_networkproblem"),
                                                                           MsgBoxType::warning, this, true);
    }

    analytics::resourceEvent(analytics::Flow::Source, "Coin", static_cast<float>(last_.coins), "Story", "Reward");
    analytics::resourceEvent(analytics::Flow::Source, "Tec", static_cast<float>(last_.uses), "Story", "Reward");
    for (const PlayerPtr& card : last_.changed) user().MyTeam.ApplayPlayer_SkillCount(*card);
    // Read before Init replaces the progress, as the comparison below needs the old step.
    const int before = myStoryDATA.step;
    myStoryDATA.Init(answer["storyMode"], energyCtrl->maxEnergy);
    energyCtrl->InitEnergy(myStoryDATA.energy);
    if (myStoryDATA.step == 0) StoryTeamGen::Clear();
    ABTestHndlr::ins->SendAllTest_DesignEvent(
        fmt::format("Ostani:MatchResult:{}:{}", last_.won ? "Win" : "Loss", last_.step));
    // Losses pile up as a list of steps until a win empties it.
    last_.won ? lastLossStoryTry.clear() : lastLossStoryTry.push_back(last_.step);

    if (last_.retry) {
        playAgain();
    } else {
        // Progress from step 11 to 12 starts OpenNodeAnim(2, 0), which celebrates province 1 and
        // opens the first step of province 2. Replaying a passed step leaves next equal to before,
        // so nothing is animated or credited.
        if (const int next = myStoryDATA.step; next > before) {
            startRoutine(OpenNodeAnim(next / kStepsInProvince, next % kStepsInProvince));
            if (last_.won) creditFirstWin(answer["coin"].asInt());
        }
        // Stars may have changed even when the story did not advance.
        UpdateStep(last_.step);
    }
    if (last_.won) RateUs::Ins->likeSystem.AddLevel(1);
    applyStepAchievement(answer["StepAchievement"]);
}

// With enough energy the next match starts from the summary. Otherwise the match is taken down,
// with the time scale back at 1, before the energy offer opens over the menu.
void Story::playAgain() {
    if (energyCtrl->GetNowEnergy() >= MatchEnergy) {
        SyncDificulity();
        return summary().GoRetry();
    }
    summary().NotRetry();
    summary().setActive(false);
    world().timeScale = 1;
    match().DeactiveMatch();
    Connector::ins->InMatch = false;
    Connector::ins->BackToMain();
    buyEnergy->init();
}

// The coins come from the server's answer, the event cash from the remembered report. The
// techniques are the same list that was sent as "actions", so device and server record the same
// ones.
void Story::creditFirstWin(int coins) {
    topBar().addTimingCoin(coins);
    topBar().addTimingeCash(last_.eventCash);
    PrizeRows rows;
    for (const BagReward_Action& prize : last_.techniques) {
        user().MyTeam.ApplayPlayer(prize.id, prize.type, prize.count);
        rows.push_back(prize.To_BagGiftViewNode());
    }
    if (rows.empty()) return;
    // The rows are captured by value, since the window may be filled after this method has
    // returned.
    ObjectPooling::ins->implant_ShowPrize([rows](ShowPrizeCtrl& window) { window.ShowGift(rows, user().MyTeam); });
}

}  // namespace pertasa
