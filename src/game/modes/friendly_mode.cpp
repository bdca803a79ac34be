/*
 * Takes a friendly match from the play button to what follows it in the menu. PlayMatch checks the
 * coach's topic and the line-up before it asks the launcher for an opponent. EndMatchAction keeps
 * the score and the cards and sends the report, and onReported takes over the server's totals.
 * LastEndMatchAction tells how that went: 0 while the reply is awaited, 1 when it is applied and
 * -1 when it failed. EndMatch then refreshes the menu and hands out lessons and bags by the win
 * count, so it relies on a reply that has already been applied.
 */
#include "game/modes/friendly_mode.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/core/prize_tables.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/frame/back_button.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/rate_us.h"
#include "game/match/decisions.h"
#include "game/match/difficulty.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/prize_window.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/progress/rank_change.h"
#include "game/progress/season.h"
#include "game/progress/season_windows.h"
#include "game/progress/step_achievement.h"
#include "game/records/ab_tests.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_system.h"
#include "game/rewards/instant_offer.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(FriendlyMode);

namespace {

/// By the wins before the match.
constexpr std::array kPlayEvents{"4-MatchBtn1_Click",  "13-MatchBtn2_Click", "23-MatchBtn3_Click", "33-MatchBtn4_Click",
                                 "43-MatchBtn5_Click", "62-MatchBtn6_Click", "65-MatchBtn7_Click", "68-MatchBtn8_Click",
                                 "71-MatchBtn9_Click", "74-MatchBtn10_Click"};
constexpr int kFirstBagWin = prizes::kFirstFriendlyBagWin;
// Limits the goal difference that is reported as stars: 5:0 gives 3 and 0:4 gives -3. Until the
// user has a first win the report says 0, whatever the score.
constexpr int kMostStars = 3;
constexpr int kReportVersion = 3;

profile& user() {
    return Authorization::INS->user;
}

int wins() {
    return user().userMetaData.WinMatchCount;
}

int lessons() {
    return Connector::ins->OnboaringMacthcount;
}

MainMenu& home() {
    return *Connector::ins->mainMenu;
}

TrainMsg& tutor() {
    return *Connector::ins->trainMsg;
}

// The count includes the match just won, so 1 means the first win. kFirstBagWin must stay
// different from 1 to 4, as a repeated case label does not compile.
void startTopicAfterWin(int wins) {
    switch (wins) {
        case 1: return tutor().PassTutorial();
        case 2: return tutor().SpackTutorial();
        case 3: return tutor().BlockTutorial();
        case 4: return tutor().SelectTeam_Part1();
        case kFirstBagWin: return tutor().BagPart1(0);
        default: return;
    }
}

void showNewRank(int rank) {
    ObjectPooling::ins->implant_showRank([rank](ShowRank& popup) {
        // The pop-up compares with the stored rank, so that changes only afterwards.
        popup.Init(rank);
        user().KZL19_DayLeaderBoard_rank = rank;
    });
}

}  // namespace

void FriendlyMode::bind(Binder& b) {
    b.field("txt", txt);
    b.field("Play", anim);
    b.field("offPlace", offPlace);
    b.field("namTxt", namTxt);
    b.field("seasionrul", seasionrul);
    b.field("Scoretxt", Scoretxt);
    b.field("currentStep", currentStep);
    b.field("txt1", txt1);
    b.field("txt2", txt2);
    b.field("fillImg", fillImg);
    b.field("Season", back);
    b.field("Alarm", Alarm);
    b.field("ico", ico);
    b.field("PG", running_);
    b.field("Timer", waiting_);
    b.field("Done", done_);
    b.action("PlayMatch", &FriendlyMode::PlayMatch);
    b.action("PassClick", &FriendlyMode::PassClick);
}

void FriendlyMode::update() {
    // In test mode this key replays the menu's part with the score stored last, without sending
    // another endmatch report.
    if (UlmoraBackEnd::Ins->TestMode && input().wasReleased(Key('m'))) EndMatch_Part2();
}

void FriendlyMode::WriteBtnTxt() {
    // With four lessons, 0 to 4 wins read 1/5 to 5/5, and the fifth win brings the plain text. The
    // longer text gets the smaller size.
    const bool isLesson = wins() <= lessons();
    txt->style.size = isLesson ? 30 : 50;
    txt->setText(isLesson ? fmt::format("بازی تدارکاتی {}/{}", wins() + 1, lessons() + 1) : "رقابت");

    // While the coach points elsewhere, the button does not call for attention.
    const OnBoardingType topic = tutor().ActiveTraingType;
    PlayAnim(topic != OnBoardingType::LevelUp && topic != OnBoardingType::Bag);
}

void FriendlyMode::PlayAnim(bool f) {
    if (anim) anim->play(f ? "playbtn" : "still");
}

void FriendlyMode::PlayMatch() {
    hide(offPlace);
    const OnBoardingType topic = tutor().ActiveTraingType;
    // The bag's topic holds the user back only while there is a bag to open. Without this check an
    // empty list would leave the button blocked with nothing to do about it.
    const bool hasBag = !Connector::ins->bag_Reward_System->AllMyReward.empty();
    if (topic == OnBoardingType::LevelUp) {
        ObjectPooling::ins->implant_TipAutoHide("به بخش بازیکنان من برو");
    } else if (topic == OnBoardingType::Bag && hasBag && !TrainMsg::CheckIsTrainComplete(topic)) {
        // The line-up is checked last, so a lesson that is still open gets its tip first, even if
        // the team is badly arranged.
        ObjectPooling::ins->implant_TipAutoHide("بسته و باز کن و جایزتو بگیر");
    } else if (user().MyTeam.CheckArange()) {
        requestMatch();
    } else {
        showMessage("", " ترکیب تیم شما مشکل دارد لطفا لیبرو رو جابه جا کنید", MsgBoxType::info, this, false);
    }
    // The hand and its masks go after any tap, even one that did not lead to a match.
    if (isShown(tutor().Hand)) tutor().HideHand();
}

void FriendlyMode::requestMatch() {
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, Json::object({{"WinCount", wins()}}), "Match:Request");
    ABTestHndlr::ins->SendAllTest_DesignEvent("Match:Request");
    launcher().FindTeamWith_MMR(MatchType::Friendly);
    // The table covers 0 to 9 wins, so from the tenth win on no onboarding event is sent.
    if (wins() >= 0 && wins() < std::ssize(kPlayEvents))
        ABTestHndlr::ins->SendAllTest_OnboardingEvent(kPlayEvents.at(wins()));
}

void FriendlyMode::EndMatchAction(int HScore, int AScore, const PlayerList& AllChanedPlayer) {
    home().topMenu->backBtn->ChegeStatus(BackBtn::BackType::Inf);
    LastEndMatchAction = 0;
    // The score and the cards are kept in members, because the reply and EndMatch need them after
    // this call has returned.
    last_HScore = HScore;
    last_AScore = AScore;
    last_ChanedPlayer = AllChanedPlayer;

    const bool won = HScore > AScore;
    // A draw pays nothing, like a loss. The win count is still the one from before the match, so
    // with four lessons the fifth win is paid as a lesson too.
    const int winCoin = !won ? 0 : wins() <= lessons() ? kLessonCoins : friendlyCoins();
    // Doubled coins are paid by a call of their own, after the video.
    const Json body = Json::object({{"point", won ? 1 : 0},
                                    {"winCoin", winCoin},
                                    {"wineCash", 0},
                                    {"played", toServerCards(AllChanedPlayer)},
                                    {"ttt", 1},
                                    {"canAddScore", CanAddSeasionScore()},
                                    {"isDouble", false},
                                    {"version", kReportVersion},
                                    {"star", wins() == 0 ? 0 : std::clamp(HScore - AScore, -kMostStars, kMostStars)},
                                    {"stepAchievementCount", summary().Team1SPK}});
    // Started before the request. The reply ends it first of all, so a failed report does not
    // leave the loading up.
    menuLoading().StartWhiteLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("endmatch", body, this,
                                                   [this, winCoin](const Reply& reply) { onReported(reply, winCoin); });
}

void FriendlyMode::onReported(const Reply& reply, int winCoin) {
    endLoading();
    const Json totals = reply.json();
    // An answer without the counters would set the wins back to 0, and with them the whole game.
    LastEndMatchAction = reply.ok() && totals.has("MetaData") ? 1 : -1;
    // After a failure the profile keeps its old wins, coins and XP, and the technique uses of the
    // cards are not booked either.
    if (LastEndMatchAction < 0) {
        return ObjectPooling::ins->implant_Gameplay_msgctrl()->ShowMessage("AddPoint", "امتیاز شما ذخیره نشد",
                                                                           MsgBoxType::info, &match(), false);
    }
    // Comes before the steps below, since from here on wins() includes this match.
    applyTotals(totals);

    int techniqueUses = 0;
    // Books each played card's technique uses on the team and adds them up for the analytics event
    // below.
    for (const PlayerPtr& card : last_ChanedPlayer) {
        techniqueUses += card->SkillCount();
        user().MyTeam.ApplayPlayer_SkillCount(*card);
    }
    if (winCoin > 0)
        analytics::resourceEvent(analytics::Flow::Source, "Coin", static_cast<float>(winCoin), "Friendly", "Reward");
    if (techniqueUses > 0)
        analytics::resourceEvent(analytics::Flow::Sink, "Tec", static_cast<float>(techniqueUses), "Friendly", "Reward");

    if (last_HScore > last_AScore) RateUs::Ins->likeSystem.AddLevel(1);
    // With the match counted, the fifth win of a user with four lessons already passes this test,
    // although its coins were those of a lesson.
    if (match().MatchType == MatchType::Friendly && wins() > lessons()) matchScreen()._ChangeLeaderBoard->GetNowPoint();
    // The offer follows a defeat only, not a draw.
    if (last_HScore < last_AScore) home().PopupOffer();
}

void FriendlyMode::applyTotals(const Json& totals) {
    profile& own = user();
    if (totals.has("KZL19_DayLeaderBoard_Rank")) showNewRank(totals["KZL19_DayLeaderBoard_Rank"].asInt());
    // A leaderboard total that the reply leaves out keeps its old value. The match counts below
    // have no such fallback, which is why onReported insists on MetaData first.
    own.KZL19_DayLeaderBoard = totals["KZL19_DayLeaderBoard"].asInt(own.KZL19_DayLeaderBoard);
    own.KZL19_WeakLeaderBoar = totals["KZL19_WeakLeaderBoard"].asInt(own.KZL19_WeakLeaderBoar);
    own.KZL19_TotalLeaderBoard = totals["KZL19_TotalLeaderBoard"].asInt(own.KZL19_TotalLeaderBoard);
    own.userMetaData.WinMatchCount = totals["MetaData"]["WinMatchCount"].asInt();
    own.userMetaData.LossMatchCount = totals["MetaData"]["LossMatchCount"].asInt();
    applyStepAchievement(totals["StepAchievement"]);
    // Goes to the profile alone. The bar follows when EndMatch_Part2 calls UpdateXP, which also
    // checks for a level-up.
    own.xp = totals["xp"].asInt();
    home().topMenu->Setcoin(totals["coin"].asInt());
    // Set only if the reply has it, as a missing number would otherwise be taken for a total of 0.
    if (totals.has("gem")) home().topMenu->SetGem(totals["gem"].asInt());
    LastSeasionScore = totals["score"].asInt();
}

void FriendlyMode::EndMatch() {
    EndMatch_Part2();
}

void FriendlyMode::EndMatch_Part2() {
    WriteBtnTxt();
    home().OstaniMenu_StepAchievement->Draw();
    home().topMenu->UpdateXP();
    // A change of 0 keeps the total, or the end of a running count, and just has the gem labels
    // written again.
    home().topMenu->addTimingGem(0);
    SetScoreWithAnim(LastSeasionScore);

    const bool won = last_HScore > last_AScore;
    sendOutcomeEvents(won);
    if (won) rewardWin(wins());
    sendResultEvent();
    // Written a second time because rewardWin may have changed the coach's topic, which decides
    // whether the button is animated.
    WriteBtnTxt();
    home().topMenu->setTopEnerty();
}

void FriendlyMode::rewardWin(int wins) {
    startTopicAfterWin(wins);
    // A length of 0 means that this win brings no bag.
    if (const int length = prizes::friendlyWinBagSeconds(wins)) {
        Connector::ins->bag_Reward_System->Take_ONE_BAG(length, true);
    }
    // With a setting of 4 and four lessons, the window comes at the eighth win. The test is for
    // equality, so later wins do not bring it back.
    const bool showsSeason = wins == config().FindConfigInt("Promot_Seasion", 4) + lessons();
    if (showsSeason && lastSeason().isActive && lastSeason().toend() >= 1) {
        ObjectPooling::ins->implant_Seasionwin([](Seasionwin& window) { window.init(); });
    }
}

void FriendlyMode::sendOutcomeEvents(bool won) const {
    const std::string mode = nameOf(launcher().CurrentMatch_Difficulty.Mode);
    // A draw is sent as a loss here.
    const char* outcome = won ? "Win" : "Loss";
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("MatchResult:{}:{}", mode, outcome));
    // The number is the win count after the match: the first win goes out with 1, a loss before it
    // with 0.
    if (Difficulty_Turn::InConstMatch())
        ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("EarlyMatchResult:{}:{}", wins(), outcome));
}

void FriendlyMode::sendResultEvent() const {
    const std::string mode = nameOf(launcher().CurrentMatch_Difficulty.Mode);
    const Json result =
        Json::object({{"WinCount", wins()},
                      {"Login", user().userMetaData.LoginCount},
                      {"diff", mode},
                      {"hscore", last_HScore},
                      {"ascore", last_AScore},
                      {"extra", summary().ToJsonTeamsData().set("sys", match().skillHndlr->SumerizeDecision())}});
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, result, "Match:Result");
}

}  // namespace pertasa
