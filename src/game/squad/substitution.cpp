// The line-up editor during a match. Nothing here changes the club's stored line-up.

#include <cmath>

#include "game/frame/loading.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/rally/team_handler.h"
#include "game/squad/arrange.h"
#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

namespace {

Team_handler& usersSide() {
    return *match().PlayerTeam;
}

// Searches only the athletes in TeamPlayer, so null also means that the card is not on court.
// objectionInMatch and refill both rely on that.
Ref<Player_Handler> athleteOf(std::string_view id) {
    const auto& court = usersSide().MyTeam.TeamPlayer;
    const auto found = std::ranges::find(court, id, [](const auto& athlete) { return athlete->card().id; });
    return found != court.end() ? *found : nullptr;
}

}  // namespace

void Arrange::InitInGame() {
    const GamePlay_Team& playing = usersSide().MyTeam;
    arange lineUp;
    // A card's slot is its athlete's place in roles(). ApplaySubToInGameTeam hands the cards back
    // by the same index, so both loops must go by the same order.
    for (std::size_t i = 0; const auto& athlete : playing.roles()) *lineUp.slots().at(i++) = athlete->card().id;
    lineUp.auotl = playing.OutPlayer->id;

    // The reordering is done on a clone, so the side's own TeamData keeps its order until a
    // substitution is applied.
    teamdata ordered;
    ordered.Clone(usersSide().TeamData);
    ordered.SyncWitchArange(lineUp);
    open(arrangeType::InGame, ordered);
}

std::string_view Arrange::objectionInMatch() const {
    const player &first = *Player1->MyPlayer, &second = *Player2->MyPlayer;
    const std::string& server = usersSide().server().card().id;
    const bool bothOnCourt = athleteOf(first.id) && athleteOf(second.id);
    // The server is barred while ContunioSrvTotal is above 0, and at any time when both chosen
    // cards are on court. With a total of 0 he may still change with a card off court.
    if ((first.id == server || second.id == server) && (usersSide().ContunioSrvTotal > 0 || bothOnCourt))
        return "بازیکن سرویس زننده نمیتواند با بازیکن درون زمین تعویض شود";
    if (misplacesLibero()) return kLiberoRule;
    if (first.Injury.isInjuty() || second.Injury.isInjuty()) return "بازیکن مصدوم را نمیشود تعویض کرد";
    return {};
}

void Arrange::substitute() {
    if (const std::string_view objection = objectionInMatch(); !objection.empty()) {
        ShowMsg(objection);
        return clearSelection();
    }
    // The line-up applied next is read from the slots, so the cards must change places first.
    exchangeCards();
    ApplaySubToInGameTeam();
    matchScreen().Change_Subtn_Satus(false);
    matchScreen().BackSub();
}

void Arrange::ApplaySubToInGameTeam() {
    Team_handler& side = usersSide();
    side.TeamData.SyncWitchArange(slotsAsLineUp());
    const PlayerList& cards = side.TeamData.players;
    // The side takes the editor's copies of its cards, and a copy keeps the whole part of the stamina.
    for (const PlayerPtr& card : cards) card->stamina.curStamina = std::trunc(card->stamina.curStamina);
    for (std::size_t i = 0; const auto& athlete : side.MyTeam.roles()) athlete->Initilize(*cards.at(i++));
    // The last of the kSize places belongs to the waiting player, who gets a card of his own,
    // apart from the one in the team's list.
    side.MyTeam.OutPlayer = cards.at(arange::kSize - 1)->copy();
    match().UpdateName();
    match().SyncActionButton(side.server(), PlayerSkillAction::SRV);
}

void Arrange::BtnRefillEnergyChange() {
    // Price, card and id are fixed at the tap and captured, so the reply deals with them even if
    // the selection has changed by then.
    const int price = Player1->CalcGemNeedForFillStamina();
    if (user().gem < price) return ShowMsg("یاقوت شما کم است");

    const auto overlay = instantiate<Loading>("loading", node());
    overlay->StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "video_ads", gemPayment(price), this,
        [this, overlay, price, card = Player1, id = Player1->MyPlayer->id](const Reply& reply) {
            destroy(overlay);
            if (!reply.ok()) {
                return ObjectPooling::ins->implant_Gameplay_msgctrl()->ShowMessage(
                    "notapplay", localized("MSG_networkproblem"), MsgBoxType::warning, this, true);
            }
            // Only a successful reply gets this far, so a failed payment changes neither the gems
            // shown nor the stamina.
            topBar().addTimingGem(-price);
            refill(id);
            if (card) card->SetEnergy(StaminaCtrl::kFull);
            clearSelection();
        });
}

// An athlete on court is refilled through his handler, and the search ends there. Otherwise the
// team's list and the waiting player are both looked through, because OutPlayer is a separate copy
// after a substitution and would keep its old stamina.
void Arrange::refill(const std::string& id) {
    if (const auto athlete = athleteOf(id)) return athlete->updateStamina(StaminaCtrl::kFull);
    for (const PlayerPtr& card : usersSide().TeamData.players) {
        if (card->id == id) card->stamina = {};
    }
    if (const PlayerPtr& waiting = usersSide().MyTeam.OutPlayer; waiting->id == id) waiting->stamina = {};
}

}  // namespace pertasa
