#pragma once

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/rewards/bag_records.h"
#include "game/server/login_listener.h"

namespace pertasa {

class Arrange;
class Image;
class Label;
class PrizeStrip;

/// The state of one classic ladder, which the server keeps.
struct ClassicTrnment {
    static constexpr int kTopStep = 13, kLosses = 3;

    /// The step of the next match: one more than the wins.
    int Step = 0;
    int Loss = 0;
    int Type = 1;
    bool inTor = false;
    /// The entry price in gems.
    int Enter = -1;
    std::vector<int> CoinPrize, CardPrize, CardProfessionalPrize, CardSuperStarPrize;
    /// The steps whose technique gift has been taken.
    std::vector<int> TakedGift;

    void read(const Json& J);
    void book(bool won);
    bool canPlay() const { return Step < kTopStep && Loss < kLosses; }
    /// The technique uses that reaching this step brings; 0 for most.
    int giftAt(int step) const;
    bool ThisStepHasGift() const;
    /// What closing now would take from one of the prize lists.
    int collected(const std::vector<int>& list) const;
};

/// The hub's entry of one classic ladder.
class classicTournament : public Component, public MsgReceiver, public LoginListener {
public:
    ClassicTrnment MyTor;
    int Minlevel = 0;

    void bind(Binder& b) override;
    void onProfileLoaded(const Json& profile) override;
    void refresh();
    void GoTorWin();
    /// Books a result that the server has accepted: `P` is 1 for a win.
    void UpdateTor(int Type, int P);
    void MsgCallback(const MsgResult& RES) override;

private:
    void start();

    Ref<Node> EnterBtn, MinLevelBtn, Continu;
    Ref<Label> price, Minlevel_txt;
    Ref<PrizeStrip> prize;
    std::vector<Ref<Node>> Tik;
};

/// The ladder itself: wins, losses, gifts and the prize so far.
class ClassicTorMatchWin : public Component {
public:
    void bind(Binder& b) override;
    void Init(classicTournament& entry);
    bool shows(const classicTournament& entry) const { return entry_.get() == &entry; }
    /// Shows the result of the match that has just been booked.
    void HHH(bool won);
    /// Shows the last booked result again.
    void HHH();

private:
    ClassicTrnment& myTor() const { return entry_->MyTor; }
    void Refrsh();
    /// The play button offers the step's gift or a match.
    void WriteBtnTxt();
    void requet();
    void TakeGift();
    void CloseTor();
    void MoreMatch();
    Routine Counter(int x);
    /// Shows the club's line-up in place of the ladder, and back.
    void showArrange(bool shown);

    Ref<classicTournament> entry_;
    /// The last booked result: 1 a win, -1 a loss, 0 none.
    int NewValue = 0;
    bool professionalHidden_ = false;
    Ref<Image> LogoBig, LogoSmall;
    Ref<Label> WinCount, WinCountSmall, PlayMatchTxt, num;
    Ref<Node> Play, GetGift, ReSet, ladder, ArrangeRoot;
    Ref<Arrange> editor;
    Ref<PrizeStrip> collectedPrize, nextPrize;
    std::vector<Ref<Node>> Loss, Match;
    std::vector<Ref<Label>> giftUses;
};

}  // namespace pertasa
