#pragma once

// The coach in a match. Each of his messages pauses the match, which goes on at the next press of the action joystick
// or tap on the screen.

#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/match/lesson_step.h"

namespace pertasa {

class Box;
class Image;
class Label;
class Veil;

/// Moves the movement joystick's handle up and down by itself, to show how it is used.
class MovementHandleAnim : public Component {
public:
    void play();
    /// Does nothing unless it is playing.
    void Stop();

private:
    void onDisable() override { Stop(); }
    Routine wave();

    bool playing_ = false;
    Vec3 startpos{0};
};

/// The coach's message box, with the masks that leave one control free and the hands that point at it.
class TrainMsg_GamePlay : public Component {
public:
    using Step = GamePlayOnboarding_Step;
    using Callback = std::function<void()>;

    /// They lie outside the box, and stay when it closes.
    std::vector<Ref<Node>> Hand;
    Ref<Node> Dim;

    void bind(Binder& b) override;
    /// The step of the last message.
    Step action() const { return _action; }
    /// False in a duel with another user, whose phone plays on: there no message is shown.
    static bool mayPause();

    void Show(std::string_view content, CoachEmotion emotion, Step action, Callback callback = {});
    void Show(std::string_view content, Step action, Callback callback = {});
    /// For a message about the technique button of this index.
    void Show(std::string_view content, Step action, int index);
    /// Once for each step while the game runs. When it was shown before, the callback runs at once.
    void ShowOneTime(std::string_view content, Step action, Callback callback = {});
    /// Also stores the step as complete.
    void ShowOneTime(std::string_view content, Step action, int x);
    void AutoSrvMsg();
    static void Setcomplete(Step typ);
    static bool iscomplete(Step typ);

    /// The user has acted: a paused match goes on.
    void Clik();
    /// A tap on the box: it closes, and the match stays paused.
    void ClickMsg();

    void HandJoysticeBtn(int index);
    void HandGoHandleBtn(int index);
    void HandGoTecBtn(int x, int index);
    void HandGoCoathBtn(int index);
    /// Takes the box and the hands away without an answer.
    void dismiss();
    void SetCoachEmotion(CoachEmotion Emotion);

private:
    void open(std::string_view content, Step action);
    Ref<Box> freeControl() const;
    void HandleClickMask();
    void hideHands();
    bool closeWithCallback();
    void pointAt(int index, const Node& target);

    Ref<Node> ClickMask, powerbar, bar2x;
    /// One mask with a hole over the control that the message is about, and a pair for the two joysticks.
    Ref<Veil> mask_, leftMask_, rightMask_;
    Ref<Node> maskTowButton;
    Ref<Image> Pic;
    Ref<Label> txt;
    Ref<MovementHandleAnim> handleAnim_;
    Step _action = Step::None;
    std::set<Step> showed;
    Callback callBack;
    int Lastindex = 0;
};

/// The panels with tips on serve targets and techniques.
class trainTip : public Component {
public:
    /// Follow-ups that are no panel.
    static constexpr int kNothingNext = -1, kJoysticksNext = 7;

    bool CanShowBLKTraining = false;

    void bind(Binder& b) override;
    /// Shows the panel `index`, and a second after it closes the panel `next`.
    void ShowSRVmath(int index, int next);
    /// Points at technique button `x`, once on each device.
    void ShowTechnic(int x);
    void Clik();
    void HideHand() { Hand->setActive(false); }
    void HandGoHandleBtn();
    void HandJoysticeBtn();

private:
    void showPanel(int index);

    std::vector<Ref<Node>> trroot;
    Ref<Node> Hand;
    int n = kNothingNext;
    bool CanClick = false, CanClickSrvmath = false;
};

}  // namespace pertasa
