#pragma once

// The season pass. Friendly wins give score, a full score bar gives a step, and each step has a free and a premium
// gift. Steps belong to days, which open with the calendar, or early for gems. The server keeps the user's record.

#include "engine/scene/node.h"
#include "game/progress/season.h"
#include "game/server/login_listener.h"

namespace pertasa {

class Label;
class ScrollView;
class SeasionDayNode;
class SeasionGiftNode;
class SeasionPassNode;
class Slider;

/// Keeps the current season, and is the window that shows its track.
class SeasionCtrl : public Component, public LoginListener {
public:
    Season Lastseason;

    void bind(Binder& b) override;
    void onConfigLoaded() override { LoadLastSeasion(); }
    void onProfileLoaded(const Json& profile) override;

    // The season and the server: season_ctrl.cpp

    void LoadLastSeasion();
    /// Enters the user into a new season, updates the lobby's button, and with `isShowWin` opens the window.
    void init(bool isShowWin);
    void seasion_nextStep(bool wihtdarw);
    void takePrize(int stepIndex, bool isvip, const Bag_Gift_View_Node& gift, SeasionGiftNode& node);
    /// Opens this day early, for gems.
    void FreeDay(int index);
    /// The premium button.
    void Buy();
    /// The score of one step, and the price of a day. Each is below 0 when the configuration lacks it.
    static int stepScore();
    static int dayPrice();

    // The window: season_track.cpp

    void draw(bool jumpToNow);
    void Refresh();
    void SetScore();

private:
    /// All of `init` but the floating last step and the pulse, which follow it in every case.
    void prepare(bool isShowWin);
    void seasion_Submit(int id);
    void update() override;
    void drawHeading();
    int firstClosedDay() const;
    Routine snapTo(Ref<SeasionPassNode> target);
    void CheckToActiveLastIndex();
    void ClickButtonGotoLastIndex();
    void SetFirstGivableGiftAnim();
    void stopPulse();
    /// Lights the line of every day but the first again.
    void CheckRows();

    Ref<Node> BuySeasion, ToNext;
    Ref<Label> title_, permumtxt, Scoretxt, currentStep, Ruletxt, ToNexttxt;
    Ref<Slider> fillImg;
    Ref<ScrollView> ScrollRect;
    Ref<SeasionPassNode> NodeGotolastIndex;
    std::vector<Ref<SeasionDayNode>> AllSeasion;
    std::vector<Ref<SeasionPassNode>> PassNodeList;
};

}  // namespace pertasa
