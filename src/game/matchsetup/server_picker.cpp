/*
 * Narrows a squad to the cards that may serve and shows them on a fixed row of card slots. The
 * default choice and the panel use the same filter, so the default is a card the panel can offer
 * if it has slots enough. Init must run before mark, which finds a card's slot by the ids that
 * Init recorded.
 */
#include "game/matchsetup/server_picker.h"

#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/match/match_scene.h"
#include "game/records/lists.h"
#include "game/squad/card_player.h"

namespace pertasa {

PERTASA_SCRIPT(SelectSrvPlayer);

namespace {

PlayerList withoutLiberos(const PlayerList& cards) {
    return filtered(cards, [](const PlayerPtr& card) { return card->post != PlayerPost::L; });
}

}  // namespace

std::string defaultServer(const PlayerList& squad, const std::string& lastChoice) {
    const PlayerList servers = withoutLiberos(squad);
    if (std::ranges::count(servers, lastChoice, &player::id) > 0) return lastChoice;
    return servers.empty() ? std::string() : servers.front()->id;
}

void SelectSrvPlayer::bind(Binder& b) {
    b.field("Pl", Pl);
    b.field("Timer", Timer);
}

void SelectSrvPlayer::Init(const PlayerList& A, int x) {
    UpdateTimer(x);
    node().moveToFront();
    setActive(true);
    const PlayerList servers = withoutLiberos(A);
    shownIds_.clear();
    for (std::size_t i = 0; i < Pl.size(); ++i) {
        // With 6 slots and 4 servers, slots 4 and 5 are hidden and get no entry in shownIds_,
        // which mark relies on.
        Pl[i]->setActive(i < servers.size());
        if (i >= servers.size()) continue;
        shownIds_.push_back(servers[i]->id);
        Pl[i]->Init(servers[i], Card_Player::PlayerCardType::SelectForSrvMatch, true);
        Pl[i]->ChengePgbarStatus(false);
    }
}

void SelectSrvPlayer::UpdateTimer(int X) {
    Timer->setNumber(X);
}

void SelectSrvPlayer::mark(std::string_view id) {
    for (std::size_t i = 0; i < shownIds_.size(); ++i) shownIds_[i] == id ? Pl[i]->Select() : Pl[i]->deSelect();
}

}  // namespace pertasa
