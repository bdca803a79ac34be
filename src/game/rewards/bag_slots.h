#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "game/rewards/bag_records.h"

namespace pertasa {

class Image;
class Label;

/// One bag slot of the home view: empty, waiting, ticking or ready.
class Bag_Ico : public Component {
public:
    int Num = 0;

    void bind(Binder& b) override;
    /// Null shows the empty slot.
    void Draw(const Bag_RW* RW);
    void Click();

private:
    void update() override;
    void showLook(const Ref<Node>& look);
    void showTimeLeft(int seconds);

    std::optional<Bag_RW> MyRW;
    bool CanTick = false;
    /// What the countdown shows.
    int TotlaTime = 0;

    Ref<Node> NoneRoot, NotStartedRoot, StartedRoot, OpenRoot;
    Ref<Label> Timer, BagLen;
    std::vector<Ref<Label>> OpenGem;
    std::vector<Ref<Image>> ico;
};

/// Flies a newly won bag into its slot.
class BagGiveAnim : public Component {
public:
    /// The bag whose fly-in has yet to play.
    std::optional<Bag_RW> rr;

    void bind(Binder& b) override;
    void StartAnim();

private:
    void onEnable() override;
    void onDisable() override { End(); }
    Routine fly(Bag_RW given);
    void End();

    Ref<Image> bag;
    std::vector<Ref<Bag_Ico>> slots_;
    /// A fly-in that was asked for while the home view was hidden plays when it shows.
    bool waitsToShow_ = false;
    bool flying_ = false;
};

}  // namespace pertasa
