#pragma once

#include <string>

#include "engine/scene/node.h"
#include "game/frame/closable.h"

namespace pertasa {

class Label;

/// The timed gift of gems. The server keeps its amount and its time.
class TimeGemGift : public Component {
public:
    /// No countdown runs.
    bool isendtime = true;
    Ref<Node> Alarm;

    void bind(Binder& b) override;
    void init_gift();
    int Gettoend() const;
    bool CanTakeOffer() const { return Gettoend() <= 0; }
    /// The time left, or the call to open it.
    std::string caption() const;
    /// Does nothing before its time.
    void open_gift(bool isdouble);

private:
    void show();
    void receive(int gems);

    Ref<Label> TimeGiftTimer;
    Ref<Node> clockObj;
};

/// Offers the gem gift as it is, or doubled by a video.
class doubleGemAds : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Show();
    void TakeGift() { take(false); }
    void TakeDoubleGift();
    void Close() override { destroyNode(); }

private:
    void take(bool doubled);
};

/// The timed gift of coins, for a button of any screen.
class TimeGift : public Component {
public:
    void bind(Binder& b) override;
    int Gettoend() const;
    /// Does nothing before its time.
    void open_gift();
};

}  // namespace pertasa
