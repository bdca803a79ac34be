#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "game/match/coach_gauge.h"
#include "game/match/floating_labels.h"
#include "game/match/joystick_parts.h"
#include "game/match/label_layout.h"
#include "game/match/lesson_bar.h"
#include "game/menu/coach_box.h"

namespace pertasa {

class Arrange;
class ChangeLeaderBoard;
class Loading;
class MatchPrizeWin;
class MatchSummary;
class SelectSrvPlayer;

/// The screen of a match: it holds every control and window, and does what their buttons ask.
class Canvas_GamePlay : public Component {
public:
    Ref<Joystick> MovementJoystick, ActionJoystick;
    Ref<ActionJoystickCtrl> JoyStickActionctrl;
    std::vector<Ref<ActionJoystickBtn>> actionJoystickBtns;
    Ref<MovmentApperance> MovmentApperance_;
    std::vector<Ref<UiFlowObject>> HomeAllFlowUI, AwayAllFlowUI;
    Ref<UiFlowObject> SkillName;
    Ref<UpPoint> PointAnim;
    Ref<SRVCounter> sRVCounter;
    Ref<CoachInGame> CoachInGame_;
    Ref<CounterParti> countdown;

    Ref<TrainMsg_GamePlay> TrainMsg_GamePlay_;
    Ref<trainTip> TrainTip;
    Ref<TrainStepCtrl> TrainStepCtrl_;
    /// The hint on the movement joystick, and the place on the action joystick at which a hand points.
    Ref<Node> helpJoy, handlBtn;
    /// Each of these marks hides itself again.
    Ref<Node> GoodPoint, TryMore, Acetxt;
    Ref<Node> subBtn, TimeOutBtn, RetryPoint, BackBtn, DeadTime;
    /// The wait for the opponent, and the pages of rules.
    Ref<Node> OppReady, GameRoleObj;
    /// The scoreboard lies in here, below the windows.
    Ref<Node> boardPlace;

    Ref<MatchSummary> matchSummary;
    Ref<Arrange> arng;
    Ref<SelectSrvPlayer> selectSrvPlayer;
    Ref<MatchPrizeWin> _MatchPrizeWin;
    Ref<ChangeLeaderBoard> _ChangeLeaderBoard;
    Ref<Loading> _Loading;

    /// For developers: the difficulty, two free texts, and the lines of the last contest.
    Ref<Label> difi, txt, txt2;
    std::array<std::string, 5> log;

    void bind(Binder& b) override;

    void ActiveJoystic(bool can);
    /// The controls that show over the court (joysticks, technique buttons, the corner buttons, the coach and the
    /// gold ball), on the canvas.
    std::vector<Rect> controlRects() const;
    /// What the athletes' labels keep clear of: the server's power bar and serve clock, the scoreboard and the match's
    /// controls.
    std::vector<Rect> labelsKeepClear();
    /// After `x` seconds, a short fade to black and back. Fades run on real time.
    void FadeAnim(float x);
    /// A fade to white that shows the text for `still` seconds.
    void FadeAnim(float x, float still, std::string_view text);
    void ResetFade();
    void Change_Subtn_Satus(bool ac);
    void Change_TimeOutBtn_Satus(bool ac);
    /// Names a technique over the ball for two seconds.
    void ShowSkillName(std::string_view S);
    void GoldBallStatus(bool n) { GoldBall->setActive(n); }
    /// Fills the gold meter to `n` of `t`.
    void SyncGoldBall(int n, int t);

    void PuseAction();
    /// From the pause: play resumes under the question whether to give up.
    void LeaveClick();
    void HideBtnClik();
    void GoSub();
    void BackSub();
    void TimeOut();
    void RetryClick();
    void HideHand();
    void BackClick();
    void Click();

    // For developers: developer_tools.cpp

    /// Shows the developers' controls and texts in test mode, and hides them otherwise.
    void TestMode();
    void PrintDebug(std::string_view x);
    void PrintLog();
    void ClearLog();
    void GetWinTest();
    void GetLoseTest();
    void Win() { settleMatch(true); }
    void Loss() { settleMatch(false); }
    void point(int x);
    void pointA(int x);
    void ADDToPoint() { point(2); }
    void MyCheneLevel(int X);
    void OppCheneLevel(int X);
    void RNDEnergy();

private:
    void update() override;
    void onEnable() override;
    /// Last in every frame, once the rally has moved, shown and resized them.
    Routine keepLabelsApart();
    void bindDeveloperTools(Binder& b);
    void startFade(Color color, float delay, float still, bool withText);
    Routine fade(float delay, float still, bool withText);
    void settleMatch(bool userWins);

    Ref<Image> FadeObject;
    Ref<Label> FadeTxt;
    Ref<Node> GoldBall;
    Ref<Node> pauseSign_;
    float LastTimeScale = 1;

    Ref<Node> developerTools_;
    Ref<Label> txt3, Logtxt, MyCheneLevel_txt, OppCheneLevel_txt;
    std::deque<std::string> logg;
    int MyLevel = 1, OppLevel = 1;

    LabelArrangement labels_;
    /// The scoreboard and the controls move only with the layout, so they are gathered again only when it changes.
    std::uint64_t keepClearGatheredIn_ = 0;
    std::vector<Rect> laidOutKeepClear_;
};

}  // namespace pertasa
