#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/records/player.h"

namespace pertasa {

class AbilityBars;
class Card_Player;
class Label;
class PlayerSkillShow;

/// A card in full: its abilities now and at the next level, and its techniques. It can also sell the card for gems.
class BuyPlayerWin : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init(const player& card, int cost, bool activeBuyBtn, bool fromServer);
    /// For a card that is only looked at.
    void preview(const player& card) { Init(card, 0, false, false); }
    /// Buys the card.
    void CLICK();
    void Close() override { destroyNode(); }

private:
    Routine showTechniquesInTurn();
    void receive();

    PlayerPtr Plyr = std::make_shared<player>();
    int Cost = 0;
    bool isServerOffer = false;

    Ref<Card_Player> playercard;
    std::vector<Ref<Label>> Data;
    Ref<Label> name_, rating_, price_;
    Ref<AbilityBars> allbar;
    Ref<Node> buyButton_;
    std::vector<Ref<PlayerSkillShow>> serveIcons_, otherIcons_;
};

}  // namespace pertasa
