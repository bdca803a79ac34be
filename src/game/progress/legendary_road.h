#pragma once

// The legendary road: five prizes that are taken in order, within a time that starts when the user first sees it.

#include "engine/core/json.h"
#include "engine/scene/node.h"
#include "game/rewards/bag_records.h"

namespace pertasa {

class Label;

/// The road's header in the remote configuration.
struct LegendaryRoadSystem {
    int id = 0;
    std::string Title;
    bool Active = false;
    /// The seconds for which it stays open.
    int Len = 0;
    int OpenWinCount = 0;
    /// For each step; "-" marks one that a tap grants.
    std::vector<std::string> Skus;
    /// When it opened for this user; kept on the device.
    int StartUnix = 0;

    int secondsLeft() const;
};

/// Decides whether the road is open, and counts the steps taken.
class LegendryRoad : public Component {
public:
    static constexpr int kSteps = 5;

    std::vector<bag_prize_In> allStep;
    pertasa::LegendaryRoadSystem LegendaryRoadSystem;

    /// At the start of the menus. An open road shows its icon and its pop-up.
    void init();
    /// One more step has been taken.
    void Buy();

private:
    void prepareData();
    void HandleStartUnix();
    void showRoad() const;
};

/// One step in the pop-up.
class LegendryRoadPopupNode : public Component {
public:
    void bind(Binder& b) override;
    void init(const bag_prize_In& prize, std::string_view sku, int curIndex, int index);
    void Click();

private:
    void AddGift();

    bag_prize_Node pr;
    bool CanBuy = false;
    Ref<Label> title, caption_, techniq, coin, gem, newSuperStar, newProf, SuperStarCard;
    /// Coins, then the cards by type, in the group that replaces the coin and star card rows.
    std::vector<Ref<Label>> other;
    Ref<Node> button, lock_, taken_, nextIco, glow_;
};

/// The panel with the road's steps.
class LegendryRoadPopup : public Component {
public:
    void bind(Binder& b) override;
    void init();
    /// Opens the panel with its countdown up to date.
    void show();

private:
    void update() override;
    void CheckTime();

    Ref<Label> title, timer;
    std::vector<Ref<LegendryRoadPopupNode>> nodes;
};

/// The road's tile on the home view, with its countdown.
class LegendryRoadIcon : public Component {
public:
    void bind(Binder& b) override;

private:
    void update() override;

    Ref<Label> title_, timer_;
};

}  // namespace pertasa
