#pragma once

// The windows in which a national tournament is entered and played.

#include "game/tournaments/national_tournament.h"

namespace pertasa {

class Image;
class PriceTag;
class ScrollView;
class TeamCell;
struct Local_teamdata;

/// One team that can be entered.
/// The league's stage, as the main window names it; a world cup has no such name.
std::string_view leagueStageName(int stage);
/// The line on the user's result once the tournament is over; a world cup says nothing of a team that played for
/// third place.
std::string_view nationalOutcome(const NationalState& state);
/// What the plate of the tournament's trophy reads.
std::string_view trophyName(const NationalState& state);
/// A league pays every semi-finalist from the main window; a world cup only the winner of the match for third place,
/// since its finalists are paid from the last bracket view.
bool hasClosingGift(const NationalState& state);

class CreateVNLNode : public Component {
public:
    void bind(Binder& b) override;
    void init(const Local_teamdata& nation, CurrencyToPay price, std::function<void()> onChosen);

private:
    Ref<TeamCell> team;
    Ref<PriceTag> cost;
    Ref<Image> star;
    std::function<void()> onChosen_;
};

/// The user picks his national team and pays the entry.
class CreateNationalTor : public Component, public MsgReceiver {
public:
    void bind(Binder& b) override;
    void Init(NationalTorCtrl& ctrl);
    void showSelTeam(const std::string& id);
    void Done();
    void MsgCallback(const MsgResult& result) override;

private:
    Ref<NationalTorCtrl> Nationaltor;
    Ref<ScrollView> root;
    Ref<Node> winshowSelTeam, nothingChosen;
    Ref<TeamCell> chosen;
    Ref<Label> list1, list2;
    Ref<PriceTag> chosenCost;
    std::string Lasteam;
};

/// The main window of a running league or world cup.
class NationalTorMatchWin : public Component {
public:
    Ref<NationalTorCtrl> _NationalTorCtrl;

    void bind(Binder& b) override;
    void Init(NationalTorCtrl& ctrl);
    void Refrsh();
    void requet();

private:
    void update() override { drawWait(); }
    void drawWait();
    void GoMyTeam();
    void GoShop();
    void ShowDetails();
    void AddTechnic();
    void PlayAds();
    void placeCupName();

    Ref<Label> TorResulttxt, TorLevel, Sheild, TimerTxt;
    Ref<Image> cup;
    Ref<Label> cupName;
    Ref<Node> RootPool, Play, wait, GetGift, Close, shieldPanel, VNLBack, NCBack, techniquePack;
};

}  // namespace pertasa
