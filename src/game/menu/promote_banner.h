#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"

namespace pertasa {

class Image;
class Label;

/// A banner over the main screen that leads to the national tournament or to the day's matches.
class PromoteBanner : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    /// Shows the national tournament's face if that is due, which it is once on each device.
    bool Check(bool forstart);
    void initNation();
    /// Waits behind a face that is showing.
    void iniDayMath();
    void Click();
    void Close() override;

private:
    void showFace(bool national);

    Ref<Image> img;
    Ref<Label> title, timer, slogan, btntxt, Card, Tec, Coin;
    Ref<Node> BtnLock, rootDayMatch, rootnation;
    bool dayMatchesWait_ = false;
};

/// What the banner says of the time that the day's matches have left.
std::string timeLeftForDayMatches(int weekday, int secondOfDay);

}  // namespace pertasa
