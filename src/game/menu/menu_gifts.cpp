// The main screen's pack offers, and the gifts that other screens hand to it.

#include "engine/device/phone.h"
#include "game/frame/language.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_contents.h"
#include "game/shop/bought_player.h"
#include "game/shop/pack_icon.h"
#include "game/squad/card_reveal.h"

namespace pertasa {

using namespace menus;

namespace {

// Credits a drawn gift to the user's squad and shows it. Each grant is applied and turned into a
// prize row in the same pass, so the window lists just what was credited, actions first and cards
// after them. Two empty lists still reach showPrizes, with no rows.
void applyAndShow(const std::vector<BagReward_Action>& actions, const std::vector<BagReward_Card>& cards) {
    std::vector<Bag_Gift_View_Node> rows;
    for (const BagReward_Action& grant : actions) {
        user().MyTeam.ApplayPlayer(grant.id, grant.type, grant.count);
        rows.push_back(grant.To_BagGiftViewNode());
    }
    for (const BagReward_Card& grant : cards) {
        user().MyTeam.ApplayPlayer(grant.id, grant.count);
        rows.push_back(grant.To_BagGiftViewNode());
    }
    showPrizes(std::move(rows));
}

}  // namespace

// LossCount goes up before the comparison, and the test is for equality, so a single count gets
// through. With the setting at 2 and counting from 0, the first call stops at 1, the second opens
// an offer and the third stops at 3.
void MainMenu::PopupOffer() {
    if (++LossCount != config().FindConfigInt("PromotLossOffer", 2)) return;
    // The order of the list is the priority: the first icon whose node is active gets the click.
    // With none active nothing opens, though the count has moved on.
    for (const auto& icon : {starterPack_Ico, goldPack_Ico, megaPack_Ico, championPack_Ico, kingPack_Ico}) {
        if (icon->node().isActive()) return icon->Click();
    }
}

void MainMenu::SetOffAllPacksIco() {
    for (const auto& icon : {starterPack_Ico, goldPack_Ico, megaPack_Ico, championPack_Ico, kingPack_Ico}) hide(icon);
}

Ref<StarterPackIco> MainMenu::GetStarterPackBySKU(ShopSKU mySKU) const {
    switch (mySKU) {
        case ShopSKU::MegaBag: return megaPack_Ico;
        case ShopSKU::GoldBag: return goldPack_Ico;
        case ShopSKU::ChampionBag: return championPack_Ico;
        case ShopSKU::KingBag: return kingPack_Ico;
        // Any other SKU gets the starter icon, so a new bag with an icon of its own needs a case
        // here.
        default: return starterPack_Ico;
    }
}

// The gift is drawn on the device, sent to the server, and credited when the reply is good. The
// callback holds copies of the same two lists, so what was reported is also what the squad
// receives. A count of 0 or less skips the draw and sends an empty list.
void MainMenu::Applay_DirectCardAction_Gift(int action_count, int Card_count) {
    const teamdata& team = user().MyTeam;
    const auto actions = action_count > 0 ? team.distributionAction(action_count) : std::vector<BagReward_Action>();
    const auto cards =
        Card_count > 0 ? team.distribution(Card_count, CardType::Regular) : std::vector<BagReward_Card>();
    const Json body = Json::object({{"coin", 0},
                                    {"actions", Json::arrayOf(actions, &BagReward_Action::ToJson)},
                                    {"card", Json::arrayOf(cards, &BagReward_Card::ToJson)},
                                    {"Type", "ads"}});
    requestWithOverlay("stepAchievementGift", body, *this, [=](const Reply& reply) {
        if (!reply.ok()) return showNetworkProblem();
        applyAndShow(actions, cards);
        analytics::resourceEvent(analytics::Flow::Source, "Card", static_cast<float>(Card_count), "Ads", "Ads");
        analytics::resourceEvent(analytics::Flow::Source, "Tec", static_cast<float>(action_count), "Ads", "Ads");
    });
}

void MainMenu::AddSeasionBuyPlayer(const player& Plyr) {
    const Json body = Json::object({{"listplayer", Json::array({Plyr.ToJsonForServer()})}, {"cost", 0}});
    requestWithOverlay("AddPlayer", body, *this, [this, card = Plyr.copy()](const Reply& reply) {
        // Tested before ok(), so that a lack of gems brings up its own question and not the
        // network message.
        if (reply.content == "gemneed") {
            return showMessage("upgem", "یاقوت شما کم است\n" + localized("BuyingMonitization"), MsgBoxType::question,
                               this, false);
        }
        // The window opens for a card that the squad already has too; just the insertion is
        // skipped.
        if (!reply.ok()) return showNetworkProblem();
        // The server keeps one card of each id.
        if (!user().MyTeam.PlayerInMyTeam(card->id)) user().MyTeam.players.push_back(card);
        topMenu->SetGem(user().gem);
        ObjectPooling::ins->implant_ShowPlayerRoot([card](ShowBuyingPlayer& window) { window.Init(*card); });
    });
}

// The id is captured by value because the callback runs on the loaded scene, when the caller's
// string may be gone. That scene has to contain an OpenNewCard.
void MainMenu::OpenNewCardVisual(const std::string& playerID) {
    world().loadScene("OpenNewCard", {},
                      [playerID](Node& scene) { scene.getInTree<OpenNewCard>(Search::All)->Init(playerID); });
}

}  // namespace pertasa
