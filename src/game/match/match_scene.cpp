/*
 * Gives the rest of the match code short names for its objects. Nothing is cached: a call looks
 * the object up again through its singleton, so the result follows whatever object is registered
 * at that moment.
 */
#include "game/match/match_scene.h"

#include "game/frame/connector.h"
#include "game/match/arena.h"
#include "game/match/ball_parts.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/match_sounds.h"
#include "game/server/authorization.h"

namespace pertasa {

GamePlayCtrl& match() {
    return *Connector::ins->gamePlayCtrl;
}

ArenaChenger& arena() {
    return *Connector::ins->Arena->get<ArenaChenger>();
}

Ball& matchBall() {
    return *Connector::ins->ball;
}

CameraControll& matchCamera() {
    return *Connector::ins->CameraCtrl;
}

Canvas_GamePlay& matchScreen() {
    return *Connector::ins->canvas_GamePlay;
}

ScoreBoard& scoreBoard() {
    return *Connector::ins->scoreBoard;
}

MatchSummary& summary() {
    // Reached through the match screen, so the screen has to exist first.
    return *matchScreen().matchSummary;
}

BallSoundCtrl& ballSounds() {
    return *BallSoundCtrl::INS;
}

MatchSoundCtrl& hallSounds() {
    return *MatchSoundCtrl::INS;
}

Reporter& commentator() {
    return *Reporter::ins;
}

TrainMsg_GamePlay& coach() {
    return *matchScreen().TrainMsg_GamePlay_;
}

int userWins() {
    return Authorization::INS->user.userMetaData.WinMatchCount;
}

// Goes below zero in the early matches: with OnboaringMacthcount at 4, one win gives -3 and seven
// wins give 3.
int winsPastOnboarding() {
    return userWins() - Connector::ins->OnboaringMacthcount;
}

}  // namespace pertasa
