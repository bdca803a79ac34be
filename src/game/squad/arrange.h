#pragma once

// The line-up: seven slots, in the order of a team's list, and the bench.

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/records/teamdata.h"

namespace pertasa {

class AbilityBars;
class Button;
class Card_Player;
class Image;
class Label;
class ScrollView;

/// The line-up editor: tap a card, tap "change", tap a second card, and confirm the swap in a comparison.
/// The layout "Arrange" fills the box that holds it; "MenuArrange" and "MatchArrange" are whole screens.
class Arrange : public Component {
public:
    PERTASA_NESTED_ENUM(arrangeType, OurTeam, Nation, InGame);

    arrangeType MyType = arrangeType::OurTeam;
    /// The two selected cards.
    Ref<Card_Player> Player1, Player2;
    /// The next card that is tapped is compared with the first.
    bool isSelChange = false;

    void bind(Binder& b) override;
    /// For the club. `changeback` also sets the back button.
    void Init(bool changeback);
    /// For the squad of the running national tournament, which gets each change.
    void InitForNation(std::string_view tid, const teamdata& T, const arange& M);
    /// For the user's side in the running match.
    void InitInGame();

    void SelectPlayer(Card_Player& P);
    void BtnisSelChange();
    void BtnRefillEnergyChange();
    /// Swaps the two selected cards if the rules allow it. False if they stay selected for another try.
    bool Subing();
    void clearSelection();

private:
    static constexpr std::string_view kLiberoRule = "بازیکن لیبرو نمیتواند در این پست بازی کند";

    void onDisable() override { clearSelection(); }

    void open(arrangeType mode, const teamdata& team);
    void showOn(Card_Player& card, const player& shown, bool onBench) const;
    void showActions();
    void ChangeScroll();
    void ShowMsg(std::string_view x);
    bool misplacesLibero() const;
    void exchangeCards();
    arange slotsAsLineUp() const;
    void ApplaySub();
    void saveClubLineUp();

    // In a match: substitution.cpp

    void substitute();
    /// Why the match does not allow the swap; empty if it does.
    std::string_view objectionInMatch() const;
    void ApplaySubToInGameTeam();
    void refill(const std::string& id);

    std::vector<Ref<Card_Player>> slots_;
    Ref<ScrollView> SR;
    Ref<Node> Msg, actions_, emptyBench_;
    Ref<Label> note_, hint_, chosenName_, nation_, refillPrice_;
    Ref<Button> fillBtn;
};

/// Compares the two selected players, and asks whether to swap them.
class Win_Cheng_Arrange : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Show(Arrange& editor);
    void Subing();
    void Cancel();
    void Close() override { destroyNode(); }

private:
    Ref<Arrange> editor_;
    /// One of each for the two players.
    std::vector<Ref<Card_Player>> cards_;
    std::vector<Ref<AbilityBars>> bars_;
    std::vector<Ref<Node>> techniques_, starters_;
    std::vector<Ref<Label>> posts_;
};

/// A team's line-up, kit and rating, only to look at. The layout "ArrangeShow" makes one, 600 × 360.
class ArrangeShow : public Component {
public:
    void bind(Binder& b) override;
    /// The team must outlive the view: the kit button changes it.
    void Init(teamdata& _teamData, const PlayerList& _myPlayers);
    void ChanegClocth();

private:
    teamdata* myTeamData = nullptr;
    std::vector<Ref<Card_Player>> slots_;
    Ref<Image> imgTeamClothes, imgTeamLogo, txtTeamPowerBack;
    Ref<Label> txtTeamPower, txtTeamName;
};

}  // namespace pertasa
