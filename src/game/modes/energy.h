#pragma once

#include "engine/scene/node.h"
#include "game/modes/story_data.h"

namespace pertasa {

class Label;

/// The gems that buy `toFill` missing points: a third of them, rounded down.
int refillCost(int toFill);
/// A video refills the energy only while it is low, and at most once in a while.
bool videoRefillOffered(int secondsSinceLast, int energy);

/// The story's energy counter. It derives its value from the server's last snapshot and the server's clock.
class Energy : public Component {
public:
    int maxEnergy = 250;
    /// Seconds for one point.
    int EachEnergyTime = 50;

    void bind(Binder& b) override;
    void InitEnergy(const EnergySnapshot& snapshot);
    /// Gifts can take it above the maximum.
    int GetNowEnergy() const;
    /// In seconds; negative above the maximum. Saturates, as the energy comes from the server.
    int ToFull() const;
    void CheckAdsBtn();
    void AdsClick();

private:
    void update() override;
    void onEnable() override;
    void showValue();

    Ref<Label> value_txt, pg_txt;
    Ref<Node> countdown_, bolt_, AdsBtn;
    EnergySnapshot snapshot_;
    int CurrentNumber = 0;
    /// The countdown is running.
    bool isInited = false;
};

/// The window that sells the missing energy for gems.
class BuyEnergy : public Component {
public:
    void bind(Binder& b) override;
    void init();
    void Click();
    void goShop();
    /// Has the server add `x` points for `c` gems.
    void sendEnergy(int x, int c);

private:
    void update() override;

    Ref<Label> energytxt, GemCost, GemNow;
    Ref<Node> shop_;
    int Cost = 0, ToFill = 0;
};

}  // namespace pertasa
