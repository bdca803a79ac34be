#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace pertasa {

class Animator;
class AudioSource;
class Image;
class Label;
class teamdata;

/// One team's half of the search window.
class OnlineSearchObj : public Component {
public:
    void bind(Binder& b) override;
    void DrawTeam(const teamdata& t, int accountLevel);
    /// Nobody has been found yet.
    void DrawNull();
    void DrawWin() { showWinner(true); }
    void DrawLoss();

private:
    void showWinner(bool won);
    void setCoin(std::string_view text);

    Ref<Node> WinGlow, WinText, SearchLogo, levelStar_, coinLine_;
    Ref<Label> Level, Name, Coin;
    Ref<Image> Logo;
};

/// The window that shows the search for an opponent, the opponent, and afterwards the result.
class OnlineSeacrh : public Component {
public:
    /// A friend's request for a match.
    std::string MyReqID;

    void bind(Binder& b) override;
    void Show();
    void FindOpp();
    void HomeWin();
    void AwayWin();
    /// Shows the move on the daily leaderboard, if the user had a place.
    void SetRank(int Prev, int Now);
    void OppMsg(std::string_view S);
    void MyMsg(std::string_view S);
    void Hide() { setActive(false); }
    void Ads(bool start);
    void Back();
    void Acc();

private:
    void showView(std::string_view title, std::string_view animation);
    void drawNationalFixture();
    void showResult(bool homeWon, bool offersDouble);
    void showButtons(bool back, bool doubleOffer);
    void playSound(std::string_view clip, bool loop);

    Ref<AudioSource> AS;
    Ref<OnlineSearchObj> Team1, Team2;
    Ref<Node> CenterCoin, FindCoin, OPPIsOffline, MyIsOffline;
    Ref<Node> dayRank_, back_, double_, doubleBack_;
    Ref<Image> rankArrow_;
    Ref<Label> title_, stake_, Ranktxt, RanKDifftxt;
    /// It shows a result.
    bool InEnd = false;
};

/// The rules of an online match, and what is known of both sides. It only holds its texts.
class MathsRuls : public Component {
public:
    Ref<Animator> Counter;
    Ref<Label> HomeText, AwayText, Ruls, MyIQ, OppIQ, OppOstan, OppCity, OppSex;

    void bind(Binder& b) override;
};

}  // namespace pertasa
