/*
 * Shows one card in a window and, when allowed, sells it for gems. Init takes a private copy of
 * the card and fills the texts, bars and techniques from it. CLICK checks the team and the balance
 * and asks the server, and receive then books the purchase on the device. Gems and team change
 * locally only after the server has agreed, so a failed request leaves both as they were.
 */
#include "game/shop/buy_player.h"

#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/local_data.h"
#include "game/shop/bought_player.h"
#include "game/shop/card_offer.h"
#include "game/shop/shop_menu.h"
#include "game/squad/abilities.h"
#include "game/squad/card_player.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(BuyPlayerWin);

namespace {

constexpr float kSecondsPerTechnique = 0.05f;

}  // namespace

void BuyPlayerWin::bind(Binder& b) {
    b.field("playercard", playercard);
    b.field("Data", Data);
    b.field("title", name_);
    b.field("rating", rating_);
    b.field("price", price_);
    b.field("bars", allbar);
    b.field("buyButton", buyButton_);
    b.field("serveIcons", serveIcons_);
    b.field("otherIcons", otherIcons_);
    b.action("CLICK", &BuyPlayerWin::CLICK);
}

void BuyPlayerWin::Init(const player& card, int cost, bool activeBuyBtn, bool fromServer) {
    // A copy, because SortSkill would otherwise reorder the caller's card.
    Plyr = card.copy();
    Plyr->SortSkill();
    Cost = cost;
    isServerOffer = fromServer;
    show(buyButton_, activeBuyBtn);
    setActive(true);

    playercard->Init(*Plyr, Card_Player::PlayerCardType::None, true);
    describeCard(Data, *Plyr);
    name_->setText(Plyr->fr_name);
    rating_->setNumber(Plyr->Overal());
    price_->setNumber(cost);
    // The limit is the number of rows in the table: with 10 rows a card of level 9 can rise and
    // one of level 10 cannot.
    const bool canRise = std::cmp_less(Plyr->level, LocalDataCtrl::ins->cardLevelUpCtrl.AllData.size());
    allbar->show(abilitiesOf(*Plyr), abilitiesOf(*atLevel(*Plyr, Plyr->nextLevel())), canRise);
    allbar->keepFor(Plyr->post);
    startRoutine(showTechniquesInTurn());
}

Routine BuyPlayerWin::showTechniquesInTurn() {
    for (const auto& icon : serveIcons_) hide(icon);
    for (const auto& icon : otherIcons_) hide(icon);
    // Holds the card across the waits, so a later Init that replaces Plyr does not pull it from
    // under the loop.
    const PlayerPtr card = Plyr;
    for (const PlayerSkillAction action : std::to_array({PlayerSkillAction::SRV, PlayerSkillAction::SPK})) {
        const bool serves = action == PlayerSkillAction::SRV;
        const auto& icons = serves ? serveIcons_ : otherIcons_;
        std::size_t shown = 0;
        for (const PlayerSkill& skill : card->MySkill) {
            // The first pass takes the serve techniques and the second all the others. Techniques
            // beyond the number of icons are left out instead of running past the list.
            if ((skill.GetSkillTeamState() == PlayerSkillAction::SRV) != serves || shown == icons.size()) continue;
            show(icons.at(shown));
            icons.at(shown++)->Show(skill, true, card->level, card->IsFreeTech(action));
            co_await seconds(kSecondsPerTechnique);
        }
    }
}

void BuyPlayerWin::CLICK() {
    if (user().MyTeam.PlayerInMyTeam(Plyr->id)) {
        return showMessage("", "این بازیکن در تیم شما است", MsgBoxType::question, nullptr, false);
    }
    if (user().gem < Cost) return askForGems(nullptr);
    const Json body = Json::object({{"listplayer", toServerCards({Plyr})}, {"cost", Cost}});
    requestWithOverlay("AddPlayer", body, *this, [this](const Reply& reply) {
        // Tested before ok(), since the server can find too few gems even when the check above
        // passed.
        if (reply.content == "gemneed") return askForGems(nullptr);
        reply.ok() ? receive() : showNetworkProblem();
    });
}

void BuyPlayerWin::receive() {
    user().MyTeam.players.push_back(Plyr->copy());
    topBar().addTimingGem(-Cost);
    // The callback keeps its own share of the card, as this window closes below.
    ObjectPooling::ins->implant_ShowPlayerRoot([card = Plyr](ShowBuyingPlayer& window) { window.Init(*card); });
    const Json event =
        Json::object({{"id", Plyr->id}, {"Cost", Cost}, {"level", userLevel()}, {"remoteOffer", isServerOffer}});
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, event, "BuyOffer");
    Close();
}

}  // namespace pertasa
