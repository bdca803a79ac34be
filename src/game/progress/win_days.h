#pragma once

// The ladder of a server day's first six wins. Steps 1, 3 and 6 have a prize.

#include <vector>

#include "engine/core/json.h"
#include "engine/scene/node.h"

namespace pertasa {

class Image;
class Label;
class Slider;

/// One step. The last one gives a bag.
struct WinDayNodeClass {
    static constexpr int kBagStep = 6;

    int num = 0;
    int CoinPrize = 0, CardPrize = 0;

    bool hasPrize() const { return CoinPrize > 0 || CardPrize > 0 || num == kBagStep; }
};

/// The ladder's state.
struct WinDayCalss {
    int level = 0;
    /// Today's wins.
    int step = 0;
    /// The server time at which the day ends.
    int ToEnd = 0;
    std::vector<int> TakedGift;
    std::vector<WinDayNodeClass> AllSteps;

    /// Reads the state, unless it is null, and rebuilds the steps for the user's level.
    void InitServer(const Json& J);
    Json ToJson() const;
    void New();
    bool isTakeGift(int num) const;
};

/// Shows one step.
class WinDayNode : public Component {
public:
    void bind(Binder& b) override;
    void init(const WinDayNodeClass& step, bool IsPlayAnim);

private:
    Ref<Image> Gift;
    Ref<Label> txt;
};

/// The ladder's widget.
class Winday : public Component {
public:
    WinDayCalss winDayCalss;

    void bind(Binder& b) override;
    void Draw();
    /// Starts a new day if the last one is over, and draws.
    void Reset();
    void ClickNowStep() { ClickStep(winDayCalss.step); }
    void ClickStep(int num);
    void EndOpenBag();
    bool ThisStepHasGift() const;

private:
    void onCreate() override { winDayCalss.InitServer({}); }
    void update() override;

    std::vector<Ref<WinDayNode>> AllNode;
    Ref<Label> count_txt, Count_txt2, ToEnd;
    Ref<Slider> PG;
};

}  // namespace pertasa
