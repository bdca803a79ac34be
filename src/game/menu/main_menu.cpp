#include "game/menu/main_menu.h"

#include "engine/scene/binder.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/down_menu.h"
#include "game/menu/message_system.h"
#include "game/menu/top_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/modes/story.h"
#include "game/progress/remote_prizes.h"
#include "game/progress/season_ctrl.h"
#include "game/shop/pack_icon.h"
#include "game/shop/shop_menu.h"
#include "game/shop/time_gift.h"
#include "game/squad/my_player_menu.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

PERTASA_SCRIPT(MainMenu);

void MainMenu::bind(Binder& b) {
    b.field("topMenu", topMenu);
    b.field("down_Menu", down_Menu);
    b.field("messageSystem", messageSystem);
    b.field("seasonCtrl", seasonCtrl);
    b.field("timeGemGift", timeGemGift);
    b.field("friendlyMode", friendlyMode);
    b.field("TakeRemotePrize", TakeRemotePrize);
    b.field("starterPack_Ico", starterPack_Ico);
    b.field("goldPack_Ico", goldPack_Ico);
    b.field("megaPack_Ico", megaPack_Ico);
    b.field("championPack_Ico", championPack_Ico);
    b.field("kingPack_Ico", kingPack_Ico);
    b.field("myPlayerMenu", myPlayerMenu);
    b.field("storymode", storymode);
    b.field("preMath", preMath);
    b.field("preMathPlayer", preMathPlayer);
    b.field("root_Tour", root_Tour);
    b.field("_ShopMenuWin", _ShopMenuWin);
}

}  // namespace pertasa
