#pragma once

#include <string>
#include <vector>

#include "game/frame/message_box.h"
#include "game/match/story_target.h"

namespace pertasa {

/// The teams, the score and the clock at the top of the match screen, with stickers and the story's targets.
class ScoreBoard : public Component, public MsgReceiver {
public:
    std::vector<Ref<story_target>> AllTargetNode;

    void bind(Binder& b) override;
    /// Prepares the board for the match that has loaded.
    void init();
    /// Shows the sets won.
    void NewSet(int HS, int AS);
    /// Redraws the score in half a second.
    void SetPoint();
    void DarwPoint();
    void ResetTimer();
    void HomeStartService() { showServer(true); }
    void AwayStartService() { showServer(false); }

    void ShowPanelStiker() { StikerPanel->setActive(!StikerPanel->isActive()); }
    void SendStiker(const std::string& id);
    /// An unknown id shows nothing.
    void ResiveStiker(const std::string& id, bool My);

    void HndlChallange();
    void HndlChallange_Reload_point();
    bool IsEndChallange(StepChallangeNam nam) const;

    /// Whether the user gives up the match: asked by the back key, and from the pause.
    void AskForfeit();
    void MsgCallback(const MsgResult& RES) override;

    /// The parts of the board that show, on the canvas.
    std::vector<Rect> shownRects() const;

private:
    void update() override;
    void showClock();
    void showServer(bool home);

    Ref<Label> Hname, Aname, HSet, ASet, HPoint, APoint, Timer, goal_;
    Ref<Image> HLogo, ALogo, ShowStiker, ShowMyStiker;
    /// For a match in sets, and for the others.
    std::vector<Ref<Node>> HService, AService;
    Ref<Node> sets_, clock_, rules_, stickerButton_, StikerPanel;
    /// The speed-up of the last seconds is still to come.
    bool SpeedUp = false;
    /// While it stands, the back key does not ask again.
    Ref<MsgCtrl> forfeitQuestion_;
};

}  // namespace pertasa
