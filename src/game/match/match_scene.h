#pragma once

// The objects of the running match, by short names. Each throws when its object does not exist.

namespace pertasa {

class ArenaChenger;
class Ball;
class BallSoundCtrl;
class CameraControll;
class Canvas_GamePlay;
class GamePlayCtrl;
class MatchSoundCtrl;
class MatchSummary;
class Reporter;
class ScoreBoard;
class TrainMsg_GamePlay;

GamePlayCtrl& match();
ArenaChenger& arena();
Ball& matchBall();
CameraControll& matchCamera();
Canvas_GamePlay& matchScreen();
ScoreBoard& scoreBoard();
MatchSummary& summary();
BallSoundCtrl& ballSounds();
MatchSoundCtrl& hallSounds();
Reporter& commentator();
TrainMsg_GamePlay& coach();

/// The matches that the user has won. They open the features of a match one by one.
int userWins();
/// 0 or less while the matches are lessons.
int winsPastOnboarding();

}  // namespace pertasa
