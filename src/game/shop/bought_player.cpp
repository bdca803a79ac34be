/*
 * Fills the window that follows a purchase with the player's card, and shows the button to the
 * my-players screen only when wins exceed a set number.
 */
#include "game/shop/bought_player.h"

#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(ShowBuyingPlayer);

void ShowBuyingPlayer::bind(Binder& b) {
    b.field("card", card_);
    b.field("Use", use_);
    b.action("Use", &ShowBuyingPlayer::Use);
}

void ShowBuyingPlayer::Init(const player& P) {
    use_->setActive(wins() > Connector::ins->OnboaringMacthcount);
    card_->Init(P, CardKind::None, true);
}

void ShowBuyingPlayer::Use() {
    menu().GoTo_MyPlayer();
    Close();
}

}  // namespace pertasa
