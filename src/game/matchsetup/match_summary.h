#pragma once

#include <vector>

#include "engine/core/json.h"
#include "engine/scene/node.h"

namespace pertasa {

class Image;
class Label;
class staticPanel;
class story_target;

/// What has happened in the running match. Team 1 is the user's side, and team 2 the opponent.
struct MatchCounters {
    /// Points by serve, spike, block and the opponent's fault, and points taken off in the score race.
    int Team1SRV = 0, Team1SPK = 0, Team1BLK = 0, Team1NoDirect = 0, Team1DicPint = 0;
    int Team2SRV = 0, Team2SPK = 0, Team2BLK = 0, Team2NoDirect = 0, Team2DicPint = 0;
    /// Serves, spikes, block touches and block jumps made.
    int Team1SRV_Action = 0, Team1SPK_Action = 0, Team1BLK_Action = 0, Team1BLK_Jump = 0;
    int Team2SRV_Action = 0, Team2SPK_Action = 0, Team2BLK_Action = 0, Team2BLK_Jump = 0;
    /// Points lost by a ball that went out.
    int Team1SRV_Out = 0, Team1SPK_Out = 0, Team1BLK_Out = 0;
    int Team2SRV_Out = 0, Team2SPK_Out = 0, Team2BLK_Out = 0;
    /// For the story: serves and spikes into the zone, targets and corners hit, and serves into the net.
    int Team1SRV_NoArea = 0, Team1SPK_NotArea = 0, Team1TargetDestory = 0, Team1TargetCorner = 0, netCollid = 0;
    /// Where the user's winning serves and spikes landed: left, right and in front.
    int L_SRV = 0, R_SRV = 0, F_SRV = 0, L_SPK = 0, R_SPK = 0, F_SPK = 0;

    Json ToJsonTeamsData() const;
};

/// The window after a set or a match, with the offer of a second chance.
class MatchSummary : public Component, public MatchCounters {
public:
    bool IsWin = false;
    /// The match is over.
    bool isend = false;
    int StoryStars = 0;

    void bind(Binder& b) override;
    /// At the start of a match.
    void Reset();
    /// `forNation` is for the end of a set, and `ShwoReset` asks for the second chance.
    void Init2(bool forNation, bool ShwoReset);
    /// The continue button.
    void Click();
    /// Hands over to the match controller.
    void Back();

    /// The second chance: true asks for the video, and false takes the chance after it.
    void ReSet(bool forstart);
    /// Withdraws the offer, also after a video that was not watched.
    void GoNormal();
    void ShowBtn();
    void LossAdsCoinClick(bool forstart);
    void GoOnbarding();

    /// Reports a story match in order to play it again. The story answers with one of the next two.
    void Retry();
    void GoRetry();
    void NotRetry() { busy_->setActive(false); }
    /// Blocks the window while the report is on its way.
    void awaitRetry() { busy_->setActive(true); }

private:
    void DrawTop();
    bool GoReset();
    Routine Counter(int x);
    void judge();
    void judgeStory();
    /// Lights the first x stars one after the other.
    void StarsAnim(int x);
    void showResult();

    bool ForNation = false;
    bool IsFirstOffer = true;
    bool reported_ = false;

    Ref<Node> windows_, loss_, nextSet_, storyResult_, retry_, busy_, setWins_;
    Ref<Label> homeName_, awayName_, homePoints_, awayPoints_, homeSets_, awaySets_;
    Ref<Image> homeLogo_, awayLogo_, winBack;
    std::vector<Ref<Node>> win_, stars;
    std::vector<Ref<story_target>> AllTargetNode;
    Ref<staticPanel> statistics_;
    Ref<Node> offer_, offerBusy_, Onboarding;
    Ref<Label> offerText_, secondsLeft_, coins_, gems_;
};

}  // namespace pertasa
