// The match screen's logs and short cuts for developers. They show only in test mode.

#include "engine/scene/binder.h"
#include "game/match/developer_panels.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/rally/team_handler.h"
#include "game/server/backend_client.h"

namespace pertasa {

namespace {

// The score that the short cuts give to the winning side.
constexpr int kWinningScore = 15;
constexpr std::size_t kLoggedLines = 6;

}  // namespace

void Canvas_GamePlay::bindDeveloperTools(Binder& b) {
    b.field("developerTools", developerTools_);
    b.field("difi", difi);
    b.field("txt", txt);
    b.field("txt2", txt2);
    b.field("txt3", txt3);
    b.field("Logtxt", Logtxt);
    b.field("MyCheneLevel_txt", MyCheneLevel_txt);
    b.field("OppCheneLevel_txt", OppCheneLevel_txt);
    b.action("GetWinTest", &Canvas_GamePlay::GetWinTest);
    b.action("GetLoseTest", &Canvas_GamePlay::GetLoseTest);
    b.action("Win", &Canvas_GamePlay::Win);
    b.action("Loss", &Canvas_GamePlay::Loss);
    b.action("point", &Canvas_GamePlay::point);
    b.action("pointA", &Canvas_GamePlay::pointA);
    b.action("ADDToPoint", &Canvas_GamePlay::ADDToPoint);
    b.action("MyCheneLevel", &Canvas_GamePlay::MyCheneLevel);
    b.action("OppCheneLevel", &Canvas_GamePlay::OppCheneLevel);
    b.action("RNDEnergy", &Canvas_GamePlay::RNDEnergy);
}

// The active state set here is also what PrintDebug and PrintLog test, so it decides whether lines
// are gathered and shown at all.
void Canvas_GamePlay::TestMode() {
    developerTools_->setActive(UlmoraBackEnd::Ins->TestMode);
}

// Keeps a rolling list: the seventh line pushes out the first, and the text is rebuilt from the
// six that remain. Lines that arrive while the tools are hidden are dropped, not kept for later.
void Canvas_GamePlay::PrintDebug(std::string_view x) {
    if (!developerTools_->isActive()) return;
    logg.emplace_back(x);
    if (logg.size() > kLoggedLines) logg.pop_front();
    std::string lines;
    for (const std::string& line : logg) lines += "=>  " + line + "\n";
    Logtxt->setText(lines);
}

void Canvas_GamePlay::PrintLog() {
    if (!developerTools_->isActive()) return;
    std::string lines;
    // Empty entries are skipped, so the filled ones close up without gaps.
    for (const std::string& line : log) lines += line.empty() ? "" : line + "\n";
    txt3->setText(lines);
}

// Runs even while the tools are hidden, so that lines from before can't turn up at the next
// PrintLog.
void Canvas_GamePlay::ClearLog() {
    log = {};
    txt3->setText("");
}

// Sets the home score alone; the away score stays as it is.
void Canvas_GamePlay::GetWinTest() {
    match().currentSet().homeScore = kWinningScore;
}

void Canvas_GamePlay::GetLoseTest() {
    match().currentSet().awayScore = kWinningScore;
}

void Canvas_GamePlay::point(int x) {
    match().currentSet().homeScore += x;
    // The board is redrawn after the change, so that it shows the new score.
    scoreBoard().SetPoint();
}

void Canvas_GamePlay::pointA(int x) {
    match().currentSet().awayScore += x;
    scoreBoard().SetPoint();
}

void Canvas_GamePlay::settleMatch(bool userWins) {
    GamePlayCtrl& game = match();
    // The comparison turns the user's result into the home side's. A user on the away side who
    // wins gives false == true... that is, home 0 and away 15; if that user loses, both sides of
    // the comparison are false and home gets 15.
    const int home = userWins == (game.PlayerTeam == game.HomeTeam) ? kWinningScore : 0, away = kWinningScore - home;
    game.PlayedMatch.sets = {{0, home, away}, {1, home, away}, {2, home, away}};
    // Points at the last of the three sets just written, which are numbered from 0.
    game.CurSetsOfMatch = 2;
    game.StarUnix = 0;
}

// The running level is kept in MyLevel, and the label only shows it. Each press gives all home
// cards the same level, replacing any differences between them.
void Canvas_GamePlay::MyCheneLevel(int X) {
    MyCheneLevel_txt->setNumber(MyLevel += X);
    setCardLevels(*match().HomeTeam, MyLevel);
}

void Canvas_GamePlay::OppCheneLevel(int X) {
    OppCheneLevel_txt->setNumber(OppLevel += X);
    setCardLevels(*match().AwayTeam, OppLevel);
}

void Canvas_GamePlay::RNDEnergy() {
    // Stamina is switched off for the match before the random values are set, and nothing here
    // switches it on again.
    match().GamePlayBalanceCtrl.StaminaActivation = false;
    for (const auto& side : {match().HomeTeam, match().AwayTeam}) {
        for (const auto& athlete : side->MyTeam.TeamPlayer)
            athlete->updateDirectStamina(static_cast<float>(rng().range(0, 100)));
    }
}

}  // namespace pertasa
