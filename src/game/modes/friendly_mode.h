#pragma once

#include "engine/scene/component.h"
#include "game/records/player.h"

namespace pertasa {

class Animator;
class Image;
class instantOffer;
class Label;
class Slider;
struct Reply;

/// The home view's play panel: it asks for friendly matches, reports them, and shows the season score that they earn.
class FriendlyMode : public Component {
public:
    /// The play button's label.
    Ref<Label> txt;
    Ref<instantOffer> offPlace;
    /// The last report: 0 is under way, 1 accepted and -1 failed.
    int LastEndMatchAction = 1;

    void bind(Binder& b) override;

    // The matches: friendly_mode.cpp
    void WriteBtnTxt();
    /// Sets the play button's call for attention going, or stills it.
    void PlayAnim(bool f);
    void PlayMatch();
    /// Reports the result, while the summary shows.
    void EndMatchAction(int HScore, int AScore, const PlayerList& AllChanedPlayer);
    /// Goes on from the last report, once the match has handed back to the menu.
    void EndMatch();
    /// The after-match step, from the last report.
    void EndMatch_Part2();

    // The season's button: season_bar.cpp
    void Init();
    void SetScore();
    void SeasionBtnStatus(bool act);
    void SeasionBtnGoToNext();
    void SeasionBtnGoEnd();
    /// Whether a win that is reported now adds season score.
    bool CanAddSeasionScore() const;
    /// Counts the season bar up from the score it shows to `num`.
    void SetScoreWithAnim(int num);

private:
    enum class SeasonLook { Running, Waiting, Done };

    void update() override;
    void requestMatch();
    void onReported(const Reply& reply, int winCoin);
    void applyTotals(const Json& totals);
    void rewardWin(int wins);
    /// The design events of a win or of a loss.
    void sendOutcomeEvents(bool won) const;
    /// The server's record of the match.
    void sendResultEvent() const;

    void PassClick();
    void SeasionAlarm();
    void setSeasonLook(SeasonLook look);
    void showScore(int score);
    Routine ScoreAnim(int end);

    Ref<Animator> anim;
    int last_HScore = 0, last_AScore = 0;
    PlayerList last_ChanedPlayer;
    int LastSeasionScore = 0;

    Ref<Label> namTxt, seasionrul, Scoretxt, currentStep, txt1, txt2;
    Ref<Slider> fillImg;
    Ref<Image> back;
    Ref<Node> Alarm, ico, running_, waiting_, done_;
};

}  // namespace pertasa
