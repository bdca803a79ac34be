/*
 * Decides who won a set or a match, shows the result and leads the user on from there. Reset
 * clears the counters at the start of a match; Init2 later judges the score and shows the window,
 * at once or behind the offer of a second chance. Judging must come before showing, because the
 * display and the later steps read IsWin and isend. GoNormal ends an offer and uncovers the
 * result, and Click goes on to the prize window after a match or through Back after a set. In a
 * story, Retry reports the match before GoRetry starts it again.
 */
#include "game/matchsetup/match_summary.h"

#include <fmt/core.h>

#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/prize_window.h"
#include "game/menu/main_menu.h"
#include "game/modes/story.h"
#include "game/rally/team_handler.h"
#include "game/records/ab_tests.h"
#include "game/rewards/adverts.h"
#include "game/server/authorization.h"

namespace pertasa {

PERTASA_SCRIPT(MatchSummary);

namespace {

constexpr int kOfferSeconds = 5, kMostStars = 3;
constexpr float kStarPause = 0.5f;

// Indexed by the user's wins: 0 reports the first name and 9 the last. The range test in Init2
// keeps other counts from reaching at(), which would throw.
constexpr std::array kShownSteps{"9-Match1Result_Show",  "19-Match2Result_Show", "29-Match3Result_Show",
                                 "37-Match4Result_Show", "45-Match5Result_Show", "64-Match6Result_Show",
                                 "67-Match7Result_Show", "70-Match8Result_Show", "73-Match9Result_Show",
                                 "76-Match10Result_Show"};

bool playsSets() {
    return match()._MatchWinStatus == MatchWinStatus::Set;
}

// Scores come as home and away, while the user may be on either side. With the user away, 20:25
// gives true; a level score gives false for both sides.
bool userLeads(int home, int away) {
    return match().PlayerTeam == match().HomeTeam ? home > away : away > home;
}

bool isStoryChallenge() {
    return launcher().CurrentStoryLevelData.type == "challenge";
}

void reportOffer(std::string_view event) {
    ABTestHndlr::ins->SendAllTest_DesignEvent(event);
}

// The event ends in a colon for the step to follow: at step 12, "AdsOffer:LossAds:Click:" becomes
// "AdsOffer:LossAds:Click:12".
void reportOfferWithStep(std::string_view event) {
    reportOffer(fmt::format("{}{}", event, launcher().LastStoryMStep));
}

Json positiveOnly(std::initializer_list<std::pair<std::string_view, int>> counts) {
    Json group = Json::object();
    for (const auto& [key, count] : counts) {
        if (count > 0) group.set(key, count);
    }
    return group;
}

Json attacks(int scored, int made, int out) {
    return positiveOnly({{"sco", scored}, {"act", made}, {"out", out}});
}

// Jumps without a touch count as "less": 5 jumps with 2 touches give 3. If touches exceed jumps,
// the difference is negative and positiveOnly drops it.
Json blocks(int out, int touches, int jumps) {
    return positiveOnly({{"more", out}, {"ok", touches}, {"less", jumps - touches}});
}

}  // namespace

Json MatchCounters::ToJsonTeamsData() const {
    return Json::object({{"M", Json::object({{"SRV", attacks(Team1SRV, Team1SRV_Action, Team1SRV_Out)},
                                             {"SPK", attacks(Team1SPK, Team1SPK_Action, Team1SPK_Out)},
                                             {"BLK", blocks(Team1BLK_Out, Team1BLK_Action, Team1BLK_Jump)}})},
                         {"O", Json::object({{"SRV", attacks(Team2SRV, Team2SRV_Action, Team2SRV_Out)},
                                             {"SPK", attacks(Team2SPK, Team2SPK_Action, Team2SPK_Out)},
                                             {"BLK", blocks(Team2BLK_Out, Team2BLK_Action, Team2BLK_Jump)}})}});
}

void MatchSummary::bind(Binder& b) {
    b.field("windows", windows_);
    b.field("win", win_);
    b.field("loss", loss_);
    b.field("nextSet", nextSet_);
    b.field("winBack", winBack);
    b.field("homeName", homeName_);
    b.field("awayName", awayName_);
    b.field("homeLogo", homeLogo_);
    b.field("awayLogo", awayLogo_);
    b.field("homePoints", homePoints_);
    b.field("awayPoints", awayPoints_);
    b.field("setWins", setWins_);
    b.field("homeSets", homeSets_);
    b.field("awaySets", awaySets_);
    b.field("storyResult", storyResult_);
    b.field("stars", stars);
    b.field("AllTargetNode", AllTargetNode);
    b.field("staticPanel", statistics_);
    b.field("retry", retry_);
    b.field("busy", busy_);
    b.field("offer", offer_);
    b.field("offerText", offerText_);
    b.field("offerBusy", offerBusy_);
    b.field("secondsLeft", secondsLeft_);
    b.field("Onboarding", Onboarding);
    b.field("CValue", coins_);
    b.field("GValue", gems_);
    b.action("Click", &MatchSummary::Click);
    b.action("Retry", &MatchSummary::Retry);
    b.action("ReSet", &MatchSummary::ReSet);
    b.action("GoNormal", &MatchSummary::GoNormal);
    b.action("LossAdsCoinClick", &MatchSummary::LossAdsCoinClick);
}

void MatchSummary::Reset() {
    // Assigning through the base clears the counters alone, so the references set by bind survive.
    // IsWin, isend and StoryStars keep their old values until they are judged again.
    static_cast<MatchCounters&>(*this) = {};
    IsFirstOffer = true;
    reported_ = false;
}

void MatchSummary::Init2(bool forNation, bool ShwoReset) {
    GamePlayCtrl& game = match();
    if (game.MatchType == MatchType::Online) {
        // The server's scores count, also for a user who gave up while ahead.
        game.PlayedMatch.sets.at(0) = {0, game.MyScore, game.AwayScore};
    }
    ForNation = forNation;
    coach().dismiss();
    node().moveToFront();
    setActive(true);
    if (userWins() >= 0 && userWins() < std::ssize(kShownSteps))
        ABTestHndlr::ins->SendAllTest_OnboardingEvent(kShownSteps.at(userWins()));

    DrawTop();
    judge();
    showResult();
    // A lesson's summary closes at once, so it has no room for an offer.
    const bool isLesson = winsPastOnboarding() <= 0;
    // The tests run from left to right, so a lesson, or a caller who wants no offer, does not
    // reach GoReset and leaves the match's one offer unspent.
    if (isLesson || !ShwoReset || !GoReset()) GoNormal();
    if (isLesson) Click();
}

void MatchSummary::DrawTop() {
    const teamdata &home = match().HomeTeam->TeamData, &away = match().AwayTeam->TeamData;
    homeName_->setText(home.teamname);
    awayName_->setText(away.teamname);
    homeLogo_->setPicture(ResourceCtrl::GetLogo(home.logoid));
    awayLogo_->setPicture(ResourceCtrl::GetLogo(away.logoid));
    homePoints_->setNumber(match().currentSet().homeScore);
    awayPoints_->setNumber(match().currentSet().awayScore);
    const MatchResult sets = match().PlayedMatch.MatchResultState();
    homeSets_->setNumber(sets.HomeSetWins);
    awaySets_->setNumber(sets.AwaySetWins);
    setWins_->setActive(playsSets());
}

// While a match by sets goes on, the set just played decides IsWin: with the user at home, 25:20
// gives IsWin true and isend false. Once IsEndSetMatch is true, the sets won count instead.
// Outside the day, classic and story modes, a match by sets is settled by the current set's points
// as long as winsPastOnboarding() is not above 0.
void MatchSummary::judge() {
    const MatchType type = match().MatchType;
    const bool ownRules = type == MatchType::DayMatch || type == MatchType::Classic || type == MatchType::story;
    const Set& score = match().currentSet();
    isend = true;
    if (playsSets() && (ownRules || winsPastOnboarding() > 0)) {
        const MatchResult sets = match().PlayedMatch.MatchResultState();
        isend = match().IsEndSetMatch();
        IsWin = isend ? userLeads(sets.HomeSetWins, sets.AwaySetWins) : userLeads(score.homeScore, score.awayScore);
    } else {
        IsWin = userLeads(score.homeScore, score.awayScore);
        if (!ownRules && userWins() >= 2 && rng().range(0, 2) == 0)
            IsWin ? reportOfferWithStep("AdsOffer:DoublePrize:show:") : reportOffer("AdsOffer:LossAds:show");
    }
    if (type == MatchType::story) judgeStory();
}

void MatchSummary::judgeStory() {
    const StoryStep& step = launcher().CurrentStoryLevelData;
    story_target::fill(AllTargetNode, step);
    // Rows pair with the score board's by index, so both lists must keep the same order; at()
    // throws if the board has fewer.
    for (std::size_t i = 0; i < AllTargetNode.size(); ++i) {
        if (AllTargetNode[i]->node().isActive()) AllTargetNode[i]->showResultOf(*scoreBoard().AllTargetNode.at(i));
    }
    StoryStars = 0;
    if (playsSets()) {
        const MatchResult sets = match().PlayedMatch.MatchResultState();
        // Sets of 3:1 give 3 stars for Set_Win and 2 for Set_Diff. 1:3 gives -2 for Set_Diff,
        // which the clamp below lifts to 0.
        if (step.isChallenge(StepChallangeNam::Set_Win)) StoryStars = sets.HomeSetWins;
        if (step.isChallenge(StepChallangeNam::Set_Diff)) StoryStars = sets.HomeSetWins - sets.AwaySetWins;
    } else if (IsWin) {
        for (const auto& row : AllTargetNode) StoryStars += row->isComplet;
    }
    StoryStars = std::clamp(StoryStars, 0, kMostStars);
    StarsAnim(StoryStars);
}

void MatchSummary::StarsAnim(int x) {
    // Stars still waiting from an earlier run would otherwise light up in this one.
    cancelCalls("StarsAnim");
    const auto light = [](const Ref<Node>& star) {
        star->setActive(true);
        tweenScale(*star, 1.0f, 0.4f).from(0.0f).ease(Ease::OutBack).unscaled();
    };
    // For x = 3 the delays are 0, 0.5 and 1 second. Stars from index x on are only switched off.
    for (int i = 0; i < std::ssize(stars); ++i) {
        stars[i]->setActive(false);
        if (i >= x) continue;
        // Each star lights a moment of game time after the one before it.
        if (i == 0)
            light(stars[i]);
        else
            callAfter("StarsAnim", kStarPause * static_cast<float>(i), [light, star = stars[i]] { light(star); });
    }
}

void MatchSummary::showResult() {
    const bool isStory = match().MatchType == MatchType::story;
    for (const auto& part : win_) part->setActive(IsWin);
    loss_->setActive(!IsWin);
    winBack->color = IsWin ? Color::rgb(0xffc83d, 0.55f) : Color::rgb(0xd92643, 0.35f);
    nextSet_->setActive(!isend);
    storyResult_->setActive(isStory);
    retry_->setActive(isStory && isend && !IsWin);
    busy_->setActive(false);
    statistics_->setActive(false);
    if (!isStory)
        statistics_->init(match().HomeTeam->PlayerStaticHandler, match().AwayTeam->PlayerStaticHandler, isend);
    hallSounds().PlayRandom(IsWin ? SoundGropeType::Win : SoundGropeType::Loss, false, false);
}

bool MatchSummary::GoReset() {
    if (!ForNation && match().MatchType != MatchType::Friendly) return false;
    // The exchange spends the offer before the draw, so a set that the draw refuses uses it up
    // too, and no other follows until Reset. The test above comes first so that other kinds of
    // match leave it unspent.
    if (!std::exchange(IsFirstOffer, false) || (ForNation && rng().range(0, 2) == 0)) return false;
    Onboarding->setActive(false);
    windows_->setActive(false);
    offer_->setActive(true);
    offerText_->setText(playsSets() ? "یک ویدیو ببین و این ست را دوباره بازی کن"
                                    : "یک ویدیو ببین تا آخرین امتیاز حریف پس گرفته شود");
    ShowBtn();
    startRoutine("Counter", Counter(kOfferSeconds));
    return true;
}

// Counts in real time, so world().timeScale does not stretch it: 5 down to 1 are each shown for a
// second, then the offer lapses. GoNormal stops the routines named "Counter", this one included,
// so the call must stay the last step.
Routine MatchSummary::Counter(int x) {
    for (; x > 0; --x) {
        secondsLeft_->setNumber(x);
        co_await realSeconds(1);
    }
    GoNormal();
}

void MatchSummary::ShowBtn() {
    busy_->setActive(false);
    reportOffer("AdsOffer:PointBack:Init");
}

// The button, the countdown and Init2 all lead here, possibly more than once for one result, so
// reported_ lets EndFriendly through only once until the next Reset.
void MatchSummary::GoNormal() {
    stopRoutines("Counter");
    Onboarding->setActive(false);
    offer_->setActive(false);
    windows_->setActive(true);
    // Only now is it certain that no second chance follows.
    if (isend && match().MatchType == MatchType::Friendly && !std::exchange(reported_, true)) match().EndFriendly();
}

void MatchSummary::GoOnbarding() {
    Onboarding->setActive(true);
    windows_->setActive(false);
    coins_->setNumber(Authorization::INS->user.coin);
    gems_->setNumber(Authorization::INS->user.gem);
}

// The video's callback comes back here with false to take the chance. The countdown stops before
// the video starts, or its GoNormal would uncover the result and report a friendly match while the
// video still ran.
void MatchSummary::ReSet(bool forstart) {
    stopRoutines("Counter");
    offerBusy_->setActive(forstart);
    if (!forstart) {
        Connector::ins->InMatch = true;
        return playsSets() ? match().ReSet() : match().RePoint();
    }
    // A set's video not watched leaves the offer standing, without its countdown; a point's leaves the window to the
    // advert controller's message.
    if (playsSets()) {
        ADSCtrl::ins->ShowAds(
            ADSCtrl::adstype::ReSet, *this, [this] { ReSet(false); }, [this] { ShowBtn(); });
    } else {
        ADSCtrl::ins->ShowAds(ADSCtrl::adstype::FriendlyMatchOffer, *this, [this] { ReSet(false); });
    }
    reportOffer("AdsOffer:PointBack:Click");
}

void MatchSummary::LossAdsCoinClick(bool forstart) {
    reportOfferWithStep(forstart ? "AdsOffer:LossAds:Click:" : "AdsOffer:LossAds:EndShow:");
    if (!forstart) return;
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::LossAds, *this, [this] { LossAdsCoinClick(false); });
}

void MatchSummary::Click() {
    setActive(false);
    isend ? matchScreen()._MatchPrizeWin->init(IsWin) : Back();
}

// After a set, or a story match that is no challenge, GoForShowEndDraw takes over. Otherwise a
// practice serve duel goes to the menu through Connector, and the rest through BackToMenu.
// Resetting the time scale first keeps a slowed or stopped game from outlasting the window.
void MatchSummary::Back() {
    world().timeScale = 1;
    setActive(false);
    GamePlayCtrl& game = match();
    if (ForNation || (game.MatchType == MatchType::story && !isStoryChallenge())) return game.GoForShowEndDraw();
    game.isServeDuel() && launcher().SrvOpenMath ? Connector::ins->GoMenu() : game.BackToMenu();
}

void MatchSummary::Retry() {
    // Blocking comes before the report: if the story answered at once, blocking afterwards would
    // undo its NotRetry and leave the window stuck.
    awaitRetry();
    const PlayerList changed = Authorization::INS->user.MyTeam.ListOfChangedSkillCount(match().HomeTeam->TeamData);
    Connector::ins->mainMenu->storymode->EndMatch(launcher().LastStoryMStep, IsWin, StoryStars, true, changed);
}

void MatchSummary::GoRetry() {
    NotRetry();
    world().timeScale = 1;
    // The opponent comes from the match just played, the step and level from the launcher, so
    // neither may be replaced between the report and this call.
    launcher().GoStoryMatch(match().AwayTeam->TeamData, launcher().LastStoryMStep, launcher().CurrentStoryLevelData);
    setActive(false);
}

}  // namespace pertasa
