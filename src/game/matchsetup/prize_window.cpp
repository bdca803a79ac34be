/*
 * Works out what a finished match pays, shows it, and handles the offer to double the coins; it
 * also draws the match statistics and the change of rank. MatchPrizeWin::init stores the result of
 * prizesOfMatch in its own inherited fields and fills the labels from them. A watched video leads
 * through EndDoubleCoinAds to payExtraCoins, whose reply ends either in tick() or in a question
 * that comes back to MsgCallback. During that loop unpaidExtra_ holds the coins still owed. The
 * statistics and rank widgets work apart from it.
 */
#include "game/matchsetup/prize_window.h"

#include <utility>

#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/modes/story.h"
#include "game/progress/rank_change.h"
#include "game/rally/team_handler.h"
#include "game/records/ab_tests.h"
#include "game/records/remote_config.h"
#include "game/rewards/adverts.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/squad/card_player.h"

namespace pertasa {

PERTASA_SCRIPT(MatchPrizeWin);
PERTASA_SCRIPT(statisticObj);
PERTASA_SCRIPT(staticPanel);
PERTASA_SCRIPT(ShowRank);
PERTASA_SCRIPT(SpiritUpWin);
PERTASA_SCRIPT(SpiritUpWinObj);

namespace {

// Negative, because cups lost go through the same field and label as cups won.
constexpr int kLossCups = -9;
/// The wins beyond the onboarding after which a loss costs cups and a win may be doubled, and from which ranks show.
constexpr int kSeasonedWins = 6, kRankWins = 3;
/// Game seconds between the payment of the doubled coins and their text.
constexpr float kCoinTextDelay = 0.5f;

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

int byAccountLevel(std::string_view key) {
    return ExtensionMethods::Pick(config().FindConfig_intList(key), UlmoraBackEnd::Ins->CurrentUser.level);
}

// The cases run from special to general, and the first that fits decides. During the onboarding
// the prizes are fixed and the result of the match is not looked at.
MatchPrizes prizesOfMatch(bool isWin) {
    if (winsPastOnboarding() <= 0) return {.WinCoin = kLessonCoins, .WinGem = 4, .WinCup = kWinCups};
    const MatchType type = match().MatchType;
    if (type == MatchType::Classic || type == MatchType::DayMatch) return {};
    if (type == MatchType::story) {
        // A story step pays only on its first win: with a saved step of 7, winning step 5 again
        // gives nothing, because 5 >= 7 is false.
        const bool isNewStep = launcher().LastStoryMStep >= menu().storymode->myStoryDATA.step;
        return isWin && isNewStep ? storyPrizes(launcher().CurrentStoryLevelData.level) : MatchPrizes{};
    }

    MatchPrizes prizes;
    if (isWin) prizes.WinCoin = friendlyCoins();
    if (isWin && type == MatchType::National) prizes.WinEcash = kEventCashPrize;
    // A match decided by sets ends here, with coins and perhaps cash, but no cups, season score or
    // bag.
    if (match()._MatchWinStatus == MatchWinStatus::Set) return prizes;
    // Losing costs nothing at first: with 6 wins past the onboarding a loss gives 0 cups, with 7
    // it gives -9.
    prizes.WinCup = isWin ? kWinCups : winsPastOnboarding() > kSeasonedWins ? kLossCups : 0;
    if (isWin && menu().friendlyMode->CanAddSeasionScore()) prizes.WinSeasion = kSeasonScore;
    // A bag is promised only if there is a place to put it; -1 means that none is free.
    if (isWin && Connector::ins->bag_Reward_System->FindFreePlace() != -1) prizes.WinBag = 1;
    return prizes;
}

// The parent is hidden along with the text, so an unused prize leaves no bare row. The test is for
// zero rather than for a positive amount, so that lost cups are still shown.
void showAmount(Label& text, int amount) {
    text.setNumber(amount);
    text.node().parent()->setActive(amount != 0);
}

void showBestOf(Card_Player& widget, const Team_handler& side, const PlayerStaticHandler& statistics) {
    // The lookup can come back empty, and a random player of the team then fills the card.
    PlayerPtr best = side.TeamData.findPlayer(statistics.GetBest());
    widget.Init(best ? best : side.TeamData.GetRandomPlayer({}), Card_Player::PlayerCardType::None, false);
    widget.ChengePgbarStatus(false);
    widget.CanClick = false;
}

}  // namespace

int friendlyCoins() {
    return byAccountLevel("BaceLayer_Prize_Coin");
}

// The division drops the remainder, so all steps of one province share an action prize: if a
// province had 10 steps, steps 20 to 29 would all pick with 2.
MatchPrizes storyPrizes(int step) {
    return {.WinCoin = byAccountLevel("Ostani_Prize_Coin"),
            .WinEcash = kEventCashPrize,
            .WinAction =
                ExtensionMethods::Pick(config().FindConfig_intList("Ostani_Prize_Action"), step / kStepsInProvince)};
}

void MatchPrizeWin::bind(Binder& b) {
    b.field("loading", loading);
    b.field("Coin", Coin);
    b.field("Gem", Gem);
    b.field("Cup", Cup);
    b.field("Ecash", Ecash);
    b.field("Action", Action);
    b.field("seasion", seasion);
    b.field("bag", bag);
    b.field("next", nextTxt);
    b.field("WinTop", WinTop);
    b.field("LossTop", LossTop);
    b.field("DoubleBtn", DoubleBtn);
    b.field("nothing", nothing_);
    b.action("click", &MatchPrizeWin::click);
    b.action("doublePrize", &MatchPrizeWin::doublePrize);
}

void MatchPrizeWin::init(bool isWin) {
    scoreBoard().setActive(false);
    // The window is used again for each match, so a debt or a delayed coin text from the last one
    // must not reach into this one.
    unpaidExtra_ = 0;
    cancelCalls("tick");
    DoubleBtn->setActive(isWin && winsPastOnboarding() > kSeasonedWins);
    WinTop->setActive(isWin);
    LossTop->setActive(!isWin);
    nextTxt->setText(isWin ? "دریافت جایزه" : "ادامه");
    loading->End();
    node().moveToFront();
    setActive(true);

    // Assigns only the MatchPrizes part of this object; the widgets and the rest of its state are
    // untouched.
    static_cast<MatchPrizes&>(*this) = prizesOfMatch(isWin);
    showAmount(*Coin, WinCoin);
    showAmount(*Gem, WinGem);
    showAmount(*Cup, WinCup);
    showAmount(*Ecash, WinEcash);
    showAmount(*Action, WinAction);
    showAmount(*seasion, WinSeasion);
    showAmount(*bag, WinBag);
    // The cast picks the comparison of the amounts alone.
    const bool isEmpty = static_cast<const MatchPrizes&>(*this) == MatchPrizes{};
    nothing_->setActive(isEmpty);
    // With nothing to collect, the window moves on by itself. After a friendly match click() may
    // still refuse, and the "nothing" sign set above is then what the user sees.
    if (isEmpty) return click();
    if (isWin) audio().playOnce(findClip("prize"));
}

void MatchPrizeWin::click() {
    if (match().MatchType != MatchType::Friendly) return Back();
    if (menu().friendlyMode->LastEndMatchAction != 1) return;
    // The leaderboard needs both the remote setting and its widget; if either is absent, the user
    // goes straight back. Otherwise it takes the place of this window, and Back() is not called
    // from here.
    if (!config().FindConfigBool("AfterMatchLeaderboard") || !matchScreen()._ChangeLeaderBoard) return Back();
    setActive(false);
    matchScreen()._ChangeLeaderBoard->Init();
}

void MatchPrizeWin::Back() {
    setActive(false);
    summary().Back();
}

// Only the first callback leads to a payment. The other just ends the loading, and the button
// stays for another try.
void MatchPrizeWin::doublePrize() {
    loading->StartLoading();
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("AdsOffer:DoublePrize:Click:{}", launcher().LastStoryMStep));
    ADSCtrl::ins->ShowAds(
        ADSCtrl::adstype::DoubleCoin, *this, [this] { EndDoubleCoinAds(); }, [this] { loading->End(); });
}

// The match's own report has left by now, so the second half is paid by a call of its own.
void MatchPrizeWin::EndDoubleCoinAds() {
    ABTestHndlr::ins->SendAllTest_DesignEvent(
        fmt::format("AdsOffer:DoublePrize:EndShow:{}", launcher().LastStoryMStep));
    // Hidden before the payment starts, so one match cannot be doubled twice.
    DoubleBtn->setActive(false);
    // A win that paid 40 coins owes 40 more. If the match paid none, as with a repeated story
    // step, the video earns the usual coins for the account's level.
    unpaidExtra_ = WinCoin != 0 ? WinCoin : friendlyCoins();
    payExtraCoins();
}

// Sends the debt without clearing it, so the same call serves the first attempt and each repeat.
void MatchPrizeWin::payExtraCoins() {
    loading->StartLoading();
    const Json body =
        Json::object({{"coin", unpaidExtra_}, {"actions", Json::array()}, {"card", Json::array()}, {"Type", "ads"}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("stepAchievementGift", body, this, [this](const Reply& reply) {
        loading->End();
        // The video has been watched, so the coins are owed until the server has them.
        if (!reply.ok()) {
            // unpaidExtra_ keeps its value here. The answer arrives in MsgCallback, which knows
            // the question by the key "PayDouble".
            return ObjectPooling::ins->implant_Gameplay_msgctrl()->ShowMessage(
                "PayDouble", "سکه‌های جایزه ذخیره نشد. دوباره تلاش شود؟",
                MsgBoxType::question, this, false);
        }
        // Reads and clears the debt in one step, so nothing is left for a later answer to send
        // again.
        const int extra = std::exchange(unpaidExtra_, 0);
        // Setcoin is given the new total, not the gain: 100 coins and 40 extra make 140.
        menu().topMenu->Setcoin(Authorization::INS->user.coin + extra);
        WinCoin += extra;
        // The call is named so that init() can cancel it if another match ends first.
        callAfter("tick", kCoinTextDelay, [this] { tick(); });
    });
}

void MatchPrizeWin::tick() {
    // Also brings the coin row back if it was hidden because the match itself paid no coins.
    showAmount(*Coin, WinCoin);
    tweenScale(*Coin->node().parent(), 1.0f, 0.5f).from(1.4f).ease(Ease::OutBack).unscaled();
    audio().playOnce(findClip("coins"));
}

void MatchPrizeWin::MsgCallback(const MsgResult& result) {
    if (result.Key != "PayDouble") return;
    // The amount is checked again because init() may have cleared it while the question was open.
    // A refusal gives the coins up.
    if (result.Result && unpaidExtra_ > 0) return payExtraCoins();
    unpaidExtra_ = 0;
}

void statisticObj::bind(Binder& b) {
    b.field("fillL", fillL);
    b.field("fillR", fillR);
    b.field("textL", textL);
    b.field("textR", textR);
    b.field("title", title);
}

// Each bar is the amount's share of its own side's total: 3 of 12 fills a quarter. A total of 0 is
// raised to 1, so a side without points gets an empty bar instead of a division by zero.
void statisticObj::show(int amountR, int totalR, int amountL, int totalL, std::string_view _title) {
    const auto share = [](int amount, int total) {
        return static_cast<float>(amount) / static_cast<float>(std::max(total, 1));
    };
    textR->setNumber(amountR);
    textL->setNumber(amountL);
    fillR->setValue(share(amountR, totalR));
    fillL->setValue(share(amountL, totalL));
    title->setText(_title);
}

void staticPanel::bind(Binder& b) {
    b.field("statistic", statistic);
    b.field("best", best_);
    b.field("homeT", homeT);
    b.field("awayT", awayT);
}

void staticPanel::init(const PlayerStaticHandler& home, const PlayerStaticHandler& away, bool showBestPlayer) {
    static constexpr std::array kTitles{"سرویس مستقیم", "اسپک مستقیم", "امتیاز دفاع", "خطای حریف"};
    // The last value is the other side's errors, since those are points for this side. The order
    // must stay that of kTitles, because both are read by the same row number.
    const auto pointsOf = [](const PlayerStaticHandler& side, const PlayerStaticHandler& other) {
        return std::vector{side.GetSrvPoint(), side.GetSpkPoint(), side.GetBlkPoint(), other.GetErr()};
    };
    setActive(true);
    const std::vector<int> right = pointsOf(home, away), left = pointsOf(away, home);
    for (std::size_t row = 0; row < kTitles.size(); ++row) {
        statistic.at(row)->show(right[row], ExtensionMethods::Sum(right, -1), left[row],
                                ExtensionMethods::Sum(left, -1), kTitles[row]);
    }
    for (const auto& area : best_) area->setActive(showBestPlayer);
    // The teams of the match are read only past this point, so without the best players the panel
    // needs just the two sets of statistics.
    if (!showBestPlayer) return;
    showBestOf(*homeT, *match().HomeTeam, home);
    showBestOf(*awayT, *match().AwayTeam, away);
}

void ShowRank::bind(Binder& b) {
    b.field("Ranktxt", Ranktxt);
    b.field("RanKDifftxt", RanKDifftxt);
    b.field("arrow", arrow);
}

// A smaller rank is better, so the gain is old minus new: from 12 to 9 shows "+3" with a green
// arrow up, from 9 to 12 shows "-3" with a red one down. Nothing appears for a newcomer, without
// an old rank, or when the rank is unchanged.
void ShowRank::Init(int Now) {
    const int before = Authorization::INS->user.KZL19_DayLeaderBoard_rank, gained = before - Now;
    if (winsPastOnboarding() < kRankWins || before <= 0 || gained == 0) return Deactive();
    Ranktxt->setNumber(Now);
    RanKDifftxt->setText(fmt::format("{:+}", gained));
    const bool better = gained > 0;
    arrow->setPicture(better ? "icons/arrow-up" : "icons/arrow-down");
    arrow->color = better ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    arrow->node().localScale.x = better ? 1 : -1;
    callAfter("Deactive", 5, [this] { Deactive(); });
    setActive(true);
}

}  // namespace pertasa
