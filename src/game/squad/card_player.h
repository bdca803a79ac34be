#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "game/records/player.h"

namespace pertasa {

/// The widget that shows one player card.
class Card_Player : public Component {
public:
    PERTASA_NESTED_ENUM(PlayerCardType, None, arrange, arrangewin, update, updateInCourt, BuyPlayer, SelectForSrvMatch,
                        SelectForFirst, changePlayer, changePlayerOppTeam, StoryArange, BagShow, Bag_Technic_Show,
                        showInf, preMatch);

    // TODO
    bool CanClick = true;

    void Init(const PlayerPtr& /*P*/, PlayerCardType /*t*/, bool /*inBench*/) {}
    void Select() {}
    void deSelect() {}
};

}  // namespace pertasa
