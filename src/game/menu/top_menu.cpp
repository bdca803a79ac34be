#include "game/menu/top_menu.h"

#include "engine/scene/binder.h"
#include "game/frame/back_button.h"

namespace pertasa {

PERTASA_SCRIPT(TopMenu);

void TopMenu::bind(Binder& b) {
    b.field("backBtn", backBtn);
}

}  // namespace pertasa
