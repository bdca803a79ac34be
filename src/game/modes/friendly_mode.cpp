#include "game/modes/friendly_mode.h"

#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/rewards/instant_offer.h"

namespace pertasa {

PERTASA_SCRIPT(FriendlyMode);

void FriendlyMode::bind(Binder& b) {
    b.field("offPlace", offPlace);
    b.field("txt", txt);
    b.action("PlayMatch", &FriendlyMode::PlayMatch);
}

}  // namespace pertasa
