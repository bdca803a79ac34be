#pragma once

// The pieces of the season's track, and its two small windows.

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/progress/season.h"

namespace pertasa {

class Image;
class Label;
class ScrollView;

/// One gift of a step.
class SeasionGiftNode : public Component {
public:
    void bind(Binder& b) override;
    /// `index` is the step, and `isfree` unlocks it.
    void init(const Bag_Gift_View_Node& gift, bool istake, bool isfree, bool IsVip, int index);
    bool IsReaduToTake() const { return unlocked_ && !taken_; }
    void Click();
    /// Shows it as taken.
    void open();

private:
    void showState();

    Bag_Gift_View_Node bag_Gift_View_Node;
    int index_ = -1;
    bool premium_ = false, taken_ = false, unlocked_ = false;
    Ref<Label> count;
    Ref<Image> icon_;
    Ref<Node> lockIco, tickIco, alarm;
};

/// One step: its two gifts, and between them its piece of the track's line.
class SeasionPassNode : public Component {
public:
    Ref<SeasionGiftNode> gift, giftpremium;

    void bind(Binder& b) override;
    void init(const SeasonDayStep& step);
    /// For the list of premium gifts, where none is locked.
    void showPremiumOnly(const SeasonDayStep& step);
    int number() const { return number_; }
    bool IsOpen() const;
    bool IsReadyToTake() const { return gift->IsReaduToTake() || giftpremium->IsReaduToTake(); }
    /// Lights the half of the line that comes from the step before, and the half that goes on to the next one.
    /// A half once lit stays lit.
    void lightLine(bool in, bool out);

private:
    int number_ = 0;
    Ref<Label> step_;
    Ref<Node> reached_, lineIn_, lineOut_;
};

/// One day of the track, with up to three steps.
class SeasionDayNode : public Component {
public:
    std::vector<Ref<SeasionPassNode>> mynodenode;
    Ref<Label> day;

    void bind(Binder& b) override;
    /// Only the day `minActive`, the first closed one, can be opened early.
    void init(const SeasonDay& shown, int minActive);
    void OpenDay();
    /// Lights the line's segments that the user has reached.
    void DoFillsProgress();

private:
    int GetMyStepsCount() const;
    void DoStepCount(int stepCount, int maxStepUnlocked);

    SeasonDay myday;
    Ref<Node> OpenBtn, closed_;
    Ref<Label> price_;
};

/// Announces the season that the user has just entered.
class NewSeasionWin : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void init();
    void Close() override { destroyNode(); }

private:
    Ref<Label> timer, namTxt, ruls;
};

/// Lists the premium gift of every step.
class Seasionwin : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void init();
    void Close() override { destroyNode(); }

private:
    Ref<Label> time;
    Ref<ScrollView> root;
};

}  // namespace pertasa
