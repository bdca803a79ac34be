#pragma once

// The widgets of the province map. They only draw the story's state.

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

class Image;
class Label;

/// The province after which the star marker stands: the first whose running total of stars is not yet reached.
/// The size of `needed` when every total is reached.
int starGateOf(const std::vector<int>& needed, int stars);
/// The province at the middle of the provinces kept active, from the scroll view's position between 0 and 1.
int scrollWindowOf(float position);
/// The level of a province's prize bag for a user of `userLevel`: one higher from the sixth province, two from
/// the tenth.
int provinceBagLevel(int userLevel, int province);

/// One step on the map.
class MapLevelNode : public Component {
public:
    void bind(Binder& b) override;
    void init(int level);
    /// Draws it open, with its stars. The lock stays unless `lockoff`.
    void Active(bool lockoff);
    void DeActive();
    void Click();
    void fillLine(float seconds);
    void openLock(float seconds);

private:
    void showOpen(bool open);

    Ref<Image> Logo, button_, Line, blueLine_;
    /// The step record's level, and the step's own number, which a closed step shows on its lock.
    Ref<Label> Nam, Leveltxt, stepNumber_;
    Ref<Node> Lock, number_;
    std::vector<Ref<Image>> Stars;
    int mylev = 0;
};

/// One province: its six steps, the flag on the current one, and its prize bag.
class Ostan : public Component {
public:
    std::vector<Ref<MapLevelNode>> AllNode;
    Ref<Image> cup;

    void bind(Binder& b) override;
    /// Its steps are drawn anew when it next comes near the view.
    void SetData(const std::string& n, int x);
    void ChangeStatue(bool Active);
    /// Draws the bag, and tells whether every step has a star.
    bool BagState();
    /// Lowers the flag, and raises it on the current step if that is here.
    void SyncFlag();
    void OpenBag();

private:
    bool placeFlag();

    Ref<Node> content_, NowFlag;
    Ref<Label> nam;
    int Index = 0;
    bool inited = false;
};

/// The marker between two provinces that tells how many stars lead past it.
class NextLevel : public Component {
public:
    void bind(Binder& b) override;
    void init(const std::string& na, int S, int mstar);

private:
    Ref<Label> star, nam;
};

}  // namespace pertasa
