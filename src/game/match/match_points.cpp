// Starting each rally, booking its point, and the ends of sets.

#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/rally_log.h"
#include "game/match/score_board.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/match_summary.h"
#include "game/rally/formation.h"
#include "game/rally/power_bar.h"
#include "game/rally/target_zone.h"
#include "game/rally/team_handler.h"

namespace pertasa {

namespace {

using Lesson = GamePlayOnboarding_Step;

constexpr float kPauseBetweenPoints = 2;
constexpr int kSetsToWin = 3;
/// The one national fixture whose lost set cannot be replayed.
constexpr int kMatchWithoutReplay = 39;

TeamName other(TeamName name) {
    return name == TeamName::HomeTeam ? TeamName::AwayTeam : TeamName::HomeTeam;
}

/// Counts where the user's winning shot came down.
void countZones(int& front, int& left, int& right) {
    // Front and side are counted apart, so a ball at x 3, z 1.2 adds to both front and left, while
    // one between z -0.8 and 0.8 adds to neither side.
    const Vec3 landing = matchBall().LastBallFallPos;
    front += landing.x < 5;
    left += landing.z > 0.8f;
    right += landing.z < -0.8f;
}

// The prefix M- marks an action of the home side, O- one of the other. A serve, spike or block
// that scores also fills the coach gauge, by 13, 11 and 6.
void countHomePoint(std::string_view action) {
    MatchCounters& counters = summary();
    CoachInGame& gauge = *matchScreen().CoachInGame_;
    if (action == "M-SRV") {
        gauge.Add(13);
        ++counters.Team1SRV;
        if (userWins() > 1) matchScreen().Acetxt->setActive(true);
        countZones(counters.F_SRV, counters.L_SRV, counters.R_SRV);
    } else if (action == "M-SPK") {
        gauge.Add(11);
        ++counters.Team1SPK;
        countZones(counters.F_SPK, counters.L_SPK, counters.R_SPK);
    } else if (action == "M-RSV" || action == "M-PASS") {
        // Won straight from a receive or a pass: booked as a spike, but without gauge or zones.
        ++counters.Team1SPK;
    } else if (action == "M-BLK") {
        gauge.Add(6);
        ++counters.Team1BLK;
    } else if (action == "O-RSV") {
        gauge.Add(7);
    } else {
        ++counters.Team1NoDirect;
        ++counters.Team1BLK;
    }
}

void countAwayPoint(std::string_view action) {
    MatchCounters& counters = summary();
    ++(action == "O-SRV"   ? counters.Team2SRV
       : action == "O-SPK" ? counters.Team2SPK
       : action == "O-BLK" ? counters.Team2BLK
                           : counters.Team1NoDirect);
}

// The side that hit the ball out is the one that did not score, hence the crossed prefixes. Each
// comparison adds 1 or 0.
void countShotOut(std::string_view action, bool homeScored) {
    MatchCounters& counters = summary();
    if (homeScored) {
        counters.Team2SRV_Out += action == "O-SRV";
        counters.Team2SPK_Out += action == "O-SPK";
    } else {
        counters.Team1SRV_Out += action == "M-SRV";
        counters.Team1SPK_Out += action == "M-SPK";
    }
}

void judgeTry(bool good) {
    (good ? matchScreen().GoodPoint : matchScreen().TryMore)->setActive(true);
    hallSounds().PlayRandom(good ? SoundGropeType::chearing : SoundGropeType::owe, false, false);
}

}  // namespace

// Runs between rallies and takes the first case that fits: the end of the match, the end of a set,
// the end of a lesson, a serve duel, or an ordinary serve. The first three start no rally.
void GamePlayCtrl::GoForNewPoint() {
    matchBall().Ball_Fall_Pos->setActive(false);
    if (currentSet().homeScore + currentSet().awayScore > 0 && CompleteGamePlayOnboarding_Step != Lesson::RSV)
        CheckCompleteGamePlayOnboarding_Step();
    if (!isServeDuel()) hallSounds().PlayOnceRandome("Soot_Short");
    // The log covers one rally; entries left in it could be credited with the next point.
    MatchSTRING.clear();

    // With no wins yet, reaching the winning score does not end a match under the Point rule.
    if (_MatchWinStatus == MatchWinStatus::Point && userWins() > 0 && isSetWon()) {
        EndGame(currentSet().homeScore, currentSet().awayScore, false);
    } else if (_MatchWinStatus == MatchWinStatus::Set && isSetWon()) {
        summary().Init2(true, offersSetReplay());
    } else if (MatchType != MatchType::Online && CompleteGamePlayOnboarding_Step == Lesson::End) {
        praiseLesson();
    } else if (isServeDuel()) {
        serveInDuel();
    } else {
        side(LastScoredTeam).Start_ServiceAction(false, false);
        side(other(LastScoredTeam)).Start_Resive_SRV_Action();
    }
}

// Needs MaxPoint and a lead of two: with MaxPoint 25, 25:24 plays on, while 25:23 and 27:25 end
// the set.
bool GamePlayCtrl::isSetWon() {
    const Set& set = currentSet();
    return std::max(set.homeScore, set.awayScore) >= MaxPoint && std::abs(set.homeScore - set.awayScore) > 1;
}

/// Only for the set that loses the user the match.
bool GamePlayCtrl::offersSetReplay() {
    if (PlayedMatch.matchid == kMatchWithoutReplay) return false;
    const MatchResult result = PlayedMatch.MatchResultState();
    const Set& set = currentSet();
    // The other side must have its third set, and this set must be the user's loss: after 20:25 at
    // 1:3 in sets, a home user gets the offer.
    if (PlayerTeam == HomeTeam) return result.AwaySetWins >= kSetsToWin && set.homeScore < set.awayScore;
    return result.HomeSetWins >= kSetsToWin && set.awayScore < set.homeScore;
}

void GamePlayCtrl::praiseLesson() {
    constexpr std::array kPraise{"آفرین خیلی خوب بود \n حالا باید جایزتو بگیری",
                                 "عالی بودی \nبا این هوش بالایی که داری کلی افتخار کسب میکنی", "فوق العاده بود",
                                 "عالی بودی \n درست مثل یک حرفه ای بازی کردی"};
    matchScreen().TrainStepCtrl_->setActive(false);
    playCoachLine("SRV_05");
    coach().Show(kPraise.at(std::clamp(userWins(), 0, 3)), CoachEmotion::Coach_Ok, Lesson::End, [this] {
        PlayedMatch.sets.at(0) = {0, 3, 0};
        EndGame(3, 0, false);
    });
}

// A ball down in one court scores for the side on the other. In all other cases, such as a ball
// out, the point goes against the side that touched it last.
void GamePlayCtrl::ScoreState() {
    arrow->HideArrow();
    matchBall().SetSkillEffect(PlayerSkillType::none);
    Timer_Stop();
    const TeamName scorer = LastBallSate == BallState::PithB   ? sideOn(PlayCourt::CourtA).MyTeam.MyTeamName
                            : LastBallSate == BallState::PithA ? sideOn(PlayCourt::CourtB).MyTeam.MyTeamName
                                                               : other(LastTouthBallTeam);
    // Must come before TakePoint, which updates LastScoredTeam; after it, the test for a run of
    // points would compare the scorer with itself.
    if (!matchBall().UnderToor && !matchBall().toNet) commentOnLanding(scorer);
    commentator().Talk(50);
    TakePoint(scorer);
}

void GamePlayCtrl::commentOnLanding(TeamName scorer) {
    Reporter& voice = commentator();
    const std::string action = lastActionOf(MatchSTRING);
    if (LastBallSate == BallState::Out) {
        voice.Add_To_Temp("Out");
        voice.Add_To_Temp("Out_Attention");
        if (std::abs(matchBall().Ball_Fall_Pos->position().x) > 14) voice.Add_To_Temp("Out_Far");
        if (action == "M-SRV") voice.Add_To_Temp("SRV_OUT");
        return;
    }
    if (scorer == LastScoredTeam && PlayedMatch.sets.at(0).homeScore > 1) voice.Add_To_Temp("In_Continuous");
    if (action == "M-SRV") voice.Add_To_Temp("SRV_Point");
    if (action == "M-SRV" || action == "M-SPK" || action == "M-BLK") voice.Add_To_Temp("In");
}

// Queues the next rally, plays the reactions and books the point. In a serve duel nothing is
// booked and the home side keeps the serve.
void GamePlayCtrl::TakePoint(TeamName ScoredTeam) {
    // Asked for first, so that the match goes on whatever fails below.
    callAfter("GoForNewPoint", kPauseBetweenPoints, [this] { GoForNewPoint(); });
    matchScreen().FadeAnim(1.5f);
    startRoutine(GoodActionCheck(ScoredTeam, 0.8f));

    hallSounds().StopSound(MatchSoundCtrl::kRallyCrowd);
    if (userWins() > 0) {
        const bool home = ScoredTeam == TeamName::HomeTeam;
        hallSounds().PlayRandom(home ? SoundGropeType::Score_MyTeam : SoundGropeType::Score_OppTeam, false, false);
    }
    powerBall->Hide_PgBar();

    if (isServeDuel()) {
        LastScoredTeam = TeamName::HomeTeam;
    } else {
        bookPoint(ScoredTeam);
    }
    scoreBoard().SetPoint();
}

void GamePlayCtrl::bookPoint(TeamName ScoredTeam) {
    if (userWins() > 0) {
        side(ScoredTeam).GoHappy();
        side(other(ScoredTeam)).GoAngry();
    }
    stopSides();

    const bool home = ScoredTeam == TeamName::HomeTeam;
    MatchSTRING += home ? "M-SCORE" : "O-SCORE";
    // Passes the serve on before the early returns below, since an online or national match needs
    // that too.
    CheckOneTeamNeedWhile(ScoredTeam);
    const std::string action = lastActionOf(MatchSTRING);
    HandlePlayerStatic(action, lastActionOf(MatchSTRING, 1), ScoredTeam);
    // Scoring an online match is left to scoreInRace, so the count below is skipped.
    if (MatchType == MatchType::Online) return scoreInRace(action, ScoredTeam);

    ++(home ? currentSet().homeScore : currentSet().awayScore);
    if (MatchType == MatchType::National || MatchType == MatchType::DayMatch) {
        summary().Team1SPK += action == "M-SPK" || action == "M-RSV" || action == "M-PASS";
        summary().Team1BLK += action == "M-BLK";
        return;
    }
    if (!action.empty()) {
        if (LastBallSate == BallState::Out) countShotOut(action, home);
        home ? countHomePoint(action) : countAwayPoint(action);
    }
    scoreBoard().HndlChallange_Reload_point();
}

// Halts both sides' routines and timed calls but not the controller's own, so the GoForNewPoint
// queued by TakePoint survives.
void GamePlayCtrl::stopSides() {
    for (const auto& team : {HomeTeam, AwayTeam}) {
        team->stopRoutines();
        team->cancelCalls();
    }
    HomeTeam->ArangeCtrl->stopRoutines();
    HomeTeam->ArangeCtrl->cancelCalls();
}

/// The side that loses the serve rotates before its next one.
void GamePlayCtrl::CheckOneTeamNeedWhile(TeamName ScoredTeam) {
    if (ScoredTeam == LastScoredTeam) return;
    // exchange stores the new scorer and returns the old one, which is the side that served. If
    // home served and away scores, home is marked to rotate, its run of serves drops to 0, and
    // away serves next.
    Team_handler& served = side(std::exchange(LastScoredTeam, ScoredTeam));
    served.MyTeam.WhileInTurn = true;
    served.ContunioSrvTotal = 0;
}

void GamePlayCtrl::HandlePlayerStatic(std::string_view LastAction, std::string_view LastAction2, TeamName ScoredTeam) {
    using enum PointCredit::Who;
    const PointCredit credit = creditForPoint(ScoredTeam == TeamName::HomeTeam, LastAction, LastAction2);
    Team_handler& team = side(credit.homeSide ? TeamName::HomeTeam : TeamName::AwayTeam);
    // An error goes to the server of the credited side, before credit.who is looked at.
    if (credit.error) return team.PlayerStaticHandler.SetStatics(team.server(), PlayerStaticsActions::Errors);
    const Ref<Player_Handler> athlete = credit.who == Server   ? Ref<Player_Handler>(team.server())
                                        : credit.who == Hitter ? team.TargetHiter
                                                               : team.SetterPlayer;
    // A side has no hitter or setter before its first attack.
    if (!athlete) return;
    team.PlayerStaticHandler.SetStatics(*athlete, credit.who == Server   ? PlayerStaticsActions::ServePoints
                                                  : credit.who == Hitter ? PlayerStaticsActions::SpikePoints
                                                                         : PlayerStaticsActions::BlockPoints);
}

bool GamePlayCtrl::CheckIsMyBlk() const {
    return lastActionOf(MatchSTRING) == "M-BLK";
}

/// Tells the user of a lesson how the rally went.
Routine GamePlayCtrl::GoodActionCheck(TeamName ScoredTeam, float wait) {
    // Taken before the wait, from where the ball came down. At 0.8 seconds the wait also ends
    // before GoForNewPoint hides that marker after 2.
    const bool inCircle = cubeArea->CheckCircle(matchBall().Ball_Fall_Pos->position());
    if (inCircle) cubeArea->setActive(false);
    co_await seconds(wait);

    const Lesson step = CompleteGamePlayOnboarding_Step;
    if (step == Lesson::SRV || step == Lesson::SPK) {
        // While the count is 0, any home point earns praise; after that the ball has to land in
        // the circle. With the count at 2, a ball inside makes it 3, but a count of 0 is left at 0
        // here.
        judgeTry(TrueActionCount == 0 ? ScoredTeam == TeamName::HomeTeam : inCircle);
        if (TrueActionCount > 0 && inCircle) ++TrueActionCount;
    } else if (step == Lesson::BLK && CheckIsMyBlk()) {
        ++TrueActionCount;
    } else if (step == Lesson::BLK) {
        judgeTry(false);
    }
    matchScreen().TrainStepCtrl_->UpdateSetFill(TrueActionCount, step);
}

bool GamePlayCtrl::IsEndSetMatch() const {
    const MatchResult result = PlayedMatch.MatchResultState();
    return std::max(result.HomeSetWins, result.AwaySetWins) >= kSetsToWin;
}

void GamePlayCtrl::GoForNewSet() {
    matchScreen().CoachInGame_->reset();
    hallSounds().PlayOnceRandome("Soot_Long");
    HomeTeam->ContunioSrvTotal = AwayTeam->ContunioSrvTotal = 0;

    // The side in court B moves to court A and gets the first serve, since GoForNewPoint lets the
    // last scorer serve. The reference is taken before the move, as sideOn would look for court B
    // among the new halves afterwards.
    Team_handler& server = sideOn(PlayCourt::CourtB);
    server.SetCourt(PlayCourt::CourtA);
    server.OppTeam->SetCourt(PlayCourt::CourtB);
    cubeArea->faceTheUsersSide();
    LastScoredTeam = server.MyTeam.MyTeamName;

    if (IsEndSetMatch()) {
        BackToMenu();
    } else {
        // Added first, because GoForNewPoint reads the current set.
        PlayedMatch.sets.push_back({++CurSetsOfMatch, 0, 0});
        GoForNewPoint();
    }
    forEachLabel([](UiFlowObject& label, Player_Handler& athlete, PlayCourt) {
        label.SetBarAct(userWins() > 3);
        athlete.updateStamina(StaminaCtrl::kFull);
    });
}

void GamePlayCtrl::GoForShowEndDraw() {
    GoForNewSet();
    const MatchResult result = PlayedMatch.MatchResultState(MaxPoint);
    scoreBoard().NewSet(result.HomeSetWins, result.AwaySetWins);
}

// Replays the set that lost the match. Removing it takes the other side back below three sets, so
// GoForNewSet plays on instead of leaving for the menu. The lowered number lets the new set take
// the old one's place: 3 becomes 2 and rises to 3 again.
void GamePlayCtrl::ReSet() {
    scoreBoard().setActive(true);
    PlayedMatch.sets.pop_back();
    --CurSetsOfMatch;
    world().timeScale = 1;
    // The new set swaps them again, so that it is played from the same halves as the lost one.
    std::swap(HomeTeam->MyTeam.MyCourt, AwayTeam->MyTeam.MyCourt);
    summary().setActive(false);
    GoForShowEndDraw();
}

// Takes back the last away point and plays on. The point must go before GoForNewPoint runs: at
// 24:26 the set would still be won and EndGame would follow again, while at 24:25 a new rally
// starts.
void GamePlayCtrl::RePoint() {
    scoreBoard().setActive(true);
    CurSetsOfMatch = 0;
    --currentSet().awayScore;
    summary().setActive(false);
    GoForNewPoint();
    scoreBoard().SetPoint();
}

}  // namespace pertasa
