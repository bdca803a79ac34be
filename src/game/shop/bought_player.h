#pragma once

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/records/player.h"

namespace pertasa {

class Card_Player;

/// Presents a player who has joined the team.
class ShowBuyingPlayer : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init(const player& P);
    /// Goes to the my-players screen.
    void Use();
    void Close() override { destroyNode(); }

private:
    Ref<Card_Player> card_;
    Ref<Node> use_;
};

}  // namespace pertasa
