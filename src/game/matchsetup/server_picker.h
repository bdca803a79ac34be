#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/records/player.h"

namespace pertasa {

class Card_Player;
class Label;

/// The id of the last choice if it can still serve, and otherwise of the first card that can.
std::string defaultServer(const PlayerList& squad, const std::string& lastChoice);

/// The panel on which the user picks who serves in the serve duel.
class SelectSrvPlayer : public Component {
public:
    void bind(Binder& b) override;
    /// Shows as many of the cards as fit, without the liberos, and `x` seconds.
    void Init(const PlayerList& A, int x);
    void UpdateTimer(int X);
    /// Marks this card, and no other.
    void mark(std::string_view id);

private:
    std::vector<Ref<Card_Player>> Pl;
    std::vector<std::string> shownIds_;
    Ref<Label> Timer;
};

}  // namespace pertasa
