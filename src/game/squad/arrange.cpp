#include "game/squad/arrange.h"

#include "engine/scene/binder.h"
#include "game/squad/arrange_show.h"
#include "game/squad/card_player.h"

namespace pertasa {

PERTASA_SCRIPT(Arrange);
PERTASA_SCRIPT(ArrangeShow);
PERTASA_SCRIPT(Card_Player);

}  // namespace pertasa
