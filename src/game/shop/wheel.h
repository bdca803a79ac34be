#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/frame/message_box.h"
#include "game/rewards/prize_rows.h"

namespace pertasa {

class AudioSource;
class Button;
class Json;
class Label;
struct Reply;

/// The wheel of fortune. The device draws the prize and turns the disc to it; then the server pays.
class Spin : public Component, public IClosabeUI, public MsgReceiver {
public:
    /// One slot of the disc.
    struct SpinPrize {
        /// Its place in degrees, and its id for the server.
        int Angel;
        BagGiftType Type;
        int Value;
        /// A threshold, not a share: the slot wins the draws from here up to the next greater weight.
        float Persent;
    };

    /// No countdown runs.
    bool isendtime = true;

    /// The slot that a draw between the smallest and the greatest weight wins.
    static SpinPrize prizeFor(float draw);

    void bind(Binder& b) override;
    void Init(bool WithClick = false, bool ssBuy = false);
    /// The seconds until the free turn.
    int Gettoend() const;
    void Click();
    /// Refused while a turn is under way.
    void Close() override;
    void MsgCallback(const MsgResult& result) override;

private:
    void onCreate() override;
    void update() override;
    void onDisable() override;
    void showCountdown();
    Routine turn();
    void End(const SpinPrize& prize);
    void onReported(const Reply& reply);
    void receive(const Json& reply);
    Routine celebrate(float delay);

    /// From the tap until the server has answered.
    bool InMove = false;
    SpinPrize lastPrize_{};

    Ref<Node> Disc, SilverArrow, countdown_, GemPartical, CoinPartical, TpPartical, Partical;
    std::vector<Ref<Node>> slots_;
    Ref<Button> spinButton_;
    Ref<Label> NextTimeTxt;
    Ref<AudioSource> frameSound_, discSound_, prizeSound_;
};

}  // namespace pertasa
