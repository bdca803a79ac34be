/*
 * Shows the level the user has just reached and, on a click, opens an action bag for it; the bag's
 * callback closes the window. Closing checks the XP again, so a user who gained several levels at
 * once passes through them one after another.
 */
#include "game/menu/level_up_window.h"

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/records/local_data.h"
#include "game/rewards/bag_system.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(LevelupWin);

void LevelupWin::bind(Binder& b) {
    b.field("NewLevel", NewLevel);
    b.field("newTitle", title_);
    b.field("bagIco", bagIco);
    b.action("Init", &LevelupWin::Init);
    b.action("Click", &LevelupWin::Click);
}

void LevelupWin::Init() {
    setActive(true);
    NewLevel->setText("سطح " + std::to_string(userLevel()));
    title_->setText(LocalDataCtrl::ins->MyTitleXP(userLevel()));
    bagIco->setPicture(ResourceCtrl::GetBag(BagType::action));
}

void LevelupWin::Click() {
    bags().OpenDirectBag(BagType::action, userLevel(), 0, DirectBagType::LevelUp, 0,
                         whileAlive([this](const Json&) { BagOpened(); }));
}

void LevelupWin::Close() {
    // The check compares the XP with the limit of the level already stored, so it can ask for the
    // next one.
    home().CheckLevelUp();
    home().playSound();
    destroyNode();
}

}  // namespace pertasa
