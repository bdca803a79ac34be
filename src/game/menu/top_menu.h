#pragma once

#include <optional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"

namespace pertasa {

class BackBtn;
class Label;
class Slider;
class TextInput;
class profile;

PERTASA_ENUM(TopMenuType, Main, BuyPlayer, tour, H2h, Story, Sesion);

/// The top bar. Its setters and adders write the profile and the display together.
///
/// An adder takes the change, not the new total, and counts it in over a moment. A further one joins the running
/// count. A setter ends the count, unless it only repeats the profile's value.
class TopMenu : public Component {
public:
    Ref<BackBtn> backBtn;
    TopMenuType myType = TopMenuType::Main;
    /// Written by the season's screens.
    Ref<Label> seasionTimer, seasionRul;
    Ref<TextInput> SearchBuyPlayer;

    void bind(Binder& b) override;
    /// Refreshes everything and takes the form for a screen.
    void Init(TopMenuType t);

    void Setcoin(int x) { set(coins_, x); }
    void SetGem(int x) { set(gems_, x); }
    void SeteCash(int x) { set(cash_, x); }
    void SetXp(int x);
    void SetLevel();
    void SetPlayerTitle();
    void UpdateLogo();
    void setTopKey(int target);
    void setTopEnerty();
    /// Refreshes XP, level and title, and starts a level-up if one is due.
    void UpdateXP();
    void ChengeSearchBuyPlayerStatue(bool s);

    void addTimingCoin(int x) { add(coins_, x); }
    void addTimingGem(int x);
    void addTimingeCash(int x) { add(cash_, x); }
    void addTimingXp(int x);

    /// Opens or closes the drop-down, which also closes by itself.
    void ChengeNavigateMenu();
    void ChengeDirectNavigateMenu(bool p) { NavigateMenu->setActive(p); }
    /// Sets the badges of unread messages.
    void CheckAlarm();
    void showMessage();

private:
    struct Counter {
        int profile::*total = nullptr;
        /// Reads 0 until the user has won a match.
        bool hiddenAtFirst = false;
        std::vector<Ref<Label>> labels;
        Tween count;
        int end = 0;
    };

    void set(Counter& counter, int value);
    void add(Counter& counter, int change);
    void stepXp(int stepsLeft, int stepSize);
    void showXp(int xp);
    void arrange();

    Counter coins_, gems_, cash_;
    /// Where a running count of XP will end.
    std::optional<int> xpEnd_;
    Ref<Node> Type1, Type2, Type3, arrow, NavigateMenu;
    Ref<Node> GemRoot, CoinRoot, cupRoot, eCashRoot, XpRoot, KeyRoot, StoryRoot;
    Ref<Label> Cup, Key, Xp, Level, Title;
    Ref<Slider> XpBar;
};

}  // namespace pertasa
