#pragma once

#include "engine/scene/node.h"
#include "game/frame/window_turns.h"
#include "game/records/player.h"
#include "game/shop/shop_sku.h"

namespace pertasa {

class Image;
class Label;

/// The home view's icon of a pack on offer. "Shown" is its own switch, since other screens hide the home view.
class StarterPackIco : public Component {
public:
    ShopSKU sku = ShopSKU::StarterBag;
    /// Those of the present period, as copies.
    PlayerList newPlayers;

    void bind(Binder& b) override;
    /// Shows the icon if its pack is on offer, with new players once a period is over. The first time it opens the
    /// pop-up too.
    void InitV2();
    void Click();
    void Deactive();
    int Toend() const;

private:
    bool isOnOffer() const;
    void loadPeriod();
    void startPeriod();
    void Check();
    /// Says which window it opened, if any, when asked.
    void openPopup(const WindowTurns::Opened& opened);

    /// The pop-up has been opened in this run.
    bool AutoShow = false;
    /// Its first showing waits for its turn.
    bool popupWaits_ = false;
    int EndTimeUnix = 0;
    Ref<Label> title, time;
    Ref<Image> picture_;
};

/// While the coach points at something, no offer may open over it.
bool isCoachPointing();

}  // namespace pertasa
