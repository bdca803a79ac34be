#include "game/shop/shop_menu.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(ShopMenu);
PERTASA_SCRIPT(ShopMenuWin);

}  // namespace pertasa
