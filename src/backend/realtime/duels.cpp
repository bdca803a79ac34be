/*
 * Pairs online players who search for the same type and leads each duel through Joining, Loading
 * and Playing. A phase ends when both sides have reported or when tick finds its deadline passed;
 * forfeit and finish settle the duel, and forget removes it. The duel map and the map from user to
 * duel id must agree, so arrange fills both and forget clears both. Client events arrive through
 * the handler table at the end.
 */
#include "backend/realtime/duels.h"

#include <algorithm>

#include <fmt/core.h>

#include "backend/bounds.h"
#include "backend/profile.h"

namespace pertasa::backend {

namespace {

/// A practice match is always against the computer.
constexpr int kPracticeType = 3;
/// Longer than the 25 s after which the game falls back to a computer opponent.
constexpr int kSearchSeconds = 40;
constexpr int kJoinSeconds = 10, kLoadSeconds = 30, kPlaySeconds = 100, kExtraSeconds = 30;
// A duel that stays level plays for about 100 + 2 x 30 = 160 s before the tie stands.
constexpr int kMostExtensions = 2;

}  // namespace

double Duels::now() const {
    return core_.clock.steady();
}

void Duels::search(const std::string& userId, int type) {
    // Leaves a player at most one search, so whoever is found waiting below is somebody else.
    cancelSearch(userId);
    // Whoever searches again has left the duel that the server still has them in.
    if (const auto own = duelIdOfUser_.find(userId); own != duelIdOfUser_.end())
        forfeit(duels_.at(own->second), userId);
    // Sent before arrange can send MatchFound, so the client hears the answer to its request
    // first.
    core_.hub.emit(userId, "RequestResult", Json::object({{"type", type}}));

    // New searches go to the back, so the first of this type has waited longest. Its user id is
    // copied for the call because arrange erases the search that holds it.
    const auto waiting = std::ranges::find(searches_, type, &Search::type);
    if (type != kPracticeType && waiting != searches_.end() && arrange(std::string(waiting->userId), userId, type))
        return;
    // Reached by practice searches as well, and by a player whose pairing arrange turned down.
    searches_.push_back({userId, type, now() + kSearchSeconds});
}

void Duels::cancelSearch(const std::string& userId) {
    std::erase_if(searches_, [&](const Search& search) { return search.userId == userId; });
}

// Changes nothing when it returns false: the two must differ, be online and be in no duel.
bool Duels::arrange(const std::string& first, const std::string& second, int type) {
    const auto isFree = [this](const std::string& id) { return core_.hub.isOnline(id) && !duelIdOfUser_.contains(id); };
    if (first == second || !isFree(first) || !isFree(second)) return false;

    // The counter tells apart duels made in the same second. Time 255 and a count of 3 give
    // "ff-3".
    const std::string id = fmt::format("{:x}-{}", core_.now().unix, ++made_);
    Duel& duel = duels_[id] = {id, type, {{{first}, {second}}}};
    for (const Side& side : duel.sides) {
        cancelSearch(side.userId);
        duelIdOfUser_[side.userId] = id;
    }
    enter(duel, Phase::Joining, kJoinSeconds);
    emitToBoth(duel, "MatchFound", Json::object({{"matchId", id}}));
    return true;
}

// Finds the duel by its player and then compares the id that the event names, so a late event from
// an earlier duel is refused and cannot touch the current one.
Duels::Duel& Duels::duelOf(const Event& event) {
    const auto own = duelIdOfUser_.find(event.userId);
    if (own == duelIdOfUser_.end() || own->second != event.data["matchId"].asString())
        throw Refusal::badRequest("not yours");
    return duels_.at(own->second);
}

// True only when the rival has reported too. A repeated report from one side stays false while the
// rival is missing, and a report meant for another phase is ignored.
bool Duels::markDone(Duel& duel, const std::string& userId, Phase phase) {
    if (duel.phase != phase) return false;
    duel.sideOf(userId).done = true;
    return duel.rivalOf(userId).done;
}

void Duels::enter(Duel& duel, Phase phase, double seconds) {
    duel.phase = phase;
    duel.deadline = now() + seconds;
    // The same flag means joined in one phase and loaded in the next, so it must start afresh.
    // This also keeps a phase from being completed twice.
    for (Side& side : duel.sides) side.done = false;
}

void Duels::emitToBoth(const Duel& duel, std::string_view event, const Json& data) {
    for (const Side& side : duel.sides) core_.hub.emit(side.userId, event, data);
}

void Duels::join(const Event& event) {
    Duel& duel = duelOf(event);
    if (!markDone(duel, event.userId, Phase::Joining)) return;
    enter(duel, Phase::Loading, kLoadSeconds);
    // Each side gets a message of its own, since the rival and the turn differ. The first side,
    // which in a search is the one that waited, begins; it is recognised by address, so the loop
    // must go by reference.
    for (const Side& side : duel.sides) {
        const Account rival = core_.accounts.byId(duel.rivalOf(side.userId).userId).value();
        core_.hub.emit(side.userId, "MatchStart",
                       Json::object({{"matchId", duel.id},
                                     {"type", duel.type},
                                     {"oppuser", rival.publicRecord()},
                                     {"myturn", &side == &duel.sides.front()}}));
    }
}

void Duels::ready(const Event& event) {
    Duel& duel = duelOf(event);
    if (!markDone(duel, event.userId, Phase::Loading)) return;
    // The playing time starts only here, once both have loaded.
    enter(duel, Phase::Playing, kPlaySeconds);
    emitToBoth(duel, "matchReady", Json::object({{"time", kPlaySeconds}}));
}

void Duels::resign(const Event& event) {
    forfeit(duelOf(event), event.userId);
}

void Duels::relayEvent(const Event& event) {
    Duel& duel = duelOf(event);
    const std::string name = textOf(event.data["evname"]);
    const Json& parameter = event.data["parameter"];
    // The score is kept here because finish judges by it. Outside Playing the event is still
    // passed on, but changes no score.
    if (name == "setscore" && duel.phase == Phase::Playing)
        duel.sideOf(event.userId).score = std::max(0, parameter["myscore"].asInt());
    core_.hub.emit(
        duel.rivalOf(event.userId).userId, "Matchevent",
        Json::object({{"senderId", event.userId}, {"matchId", duel.id}, {"evname", name}, {"parameter", parameter}}));
}

void Duels::relaySticker(const Event& event) {
    core_.hub.emit(duelOf(event).rivalOf(event.userId).userId, "resiveStiker",
                   Json::object({{"senderId", event.userId}, {"stikerID", textOf(event.data["stikerID"])}}));
}

void Duels::onConnected(const std::string& userId) {
    // Extracting removes the stored result, so it is delivered once.
    if (const auto result = unheardResults_.extract(userId)) core_.hub.emit(userId, "MatchResult", result.mapped());
    const auto own = duelIdOfUser_.find(userId);
    if (own == duelIdOfUser_.end()) return;
    Duel& duel = duels_.at(own->second);
    core_.hub.emit(duel.rivalOf(userId).userId, "userConnectMacth", Json::object({{"userId", userId}}));
    core_.hub.emit(userId, "matchResume", Json::object({{"matchId", duel.id}}));
}

// Drops the search but not the duel: its deadline runs on, and the player may come back before it.
void Duels::onDisconnected(const std::string& userId) {
    cancelSearch(userId);
    const auto own = duelIdOfUser_.find(userId);
    if (own == duelIdOfUser_.end()) return;
    core_.hub.emit(duels_.at(own->second).rivalOf(userId).userId, "userDisconnect", Json::object({{"userId", userId}}));
}

void Duels::tick() {
    std::erase_if(searches_, [this](const Search& search) {
        if (now() >= search.deadline) core_.hub.emit(search.userId, "MatchNotFound", Json::object());
        return now() >= search.deadline;
    });
    for (auto next = duels_.begin(); next != duels_.end();) {
        // Steps on before the duel is handled, because onDeadline may erase it and with it the
        // iterator's element.
        Duel& duel = (next++)->second;
        if (now() >= duel.deadline) onDeadline(duel);
    }
}

void Duels::onDeadline(Duel& duel) {
    const auto& [first, second] = duel.sides;
    // Whoever has not reported loses. If neither has joined, the first counts as the loser, which
    // only means that the second is told. If neither has loaded, the duel falls through to finish
    // as a draw.
    if (duel.phase == Phase::Joining || (duel.phase == Phase::Loading && first.done != second.done)) {
        return forfeit(duel, first.done ? second.userId : first.userId);
    }
    // The count rises only for a level score in Playing. At 3:3 the first two deadlines each add
    // 30 s, and the third ends the duel as a draw.
    if (duel.phase == Phase::Playing && first.score == second.score && duel.extensions++ < kMostExtensions) {
        enter(duel, Phase::Playing, kExtraSeconds);
        return emitToBoth(duel, "extratime", Json::object({{"time", kExtraSeconds}}));
    }
    finish(duel);
}

void Duels::forfeit(Duel& duel, const std::string& loser) {
    // Before both have joined there is no match to judge, so nobody is paid and no result is sent.
    if (duel.phase == Phase::Joining) {
        core_.hub.emit(duel.rivalOf(loser).userId, "MatchNotFound", Json::object());
        return forget(duel);
    }
    // The games judge by the scores alone.
    duel.sideOf(loser).score = 0;
    // The winner needs strictly more than 0: a score of 0 becomes 1, while 4 stays 4.
    duel.rivalOf(loser).score = std::max(1, duel.rivalOf(loser).score);
    finish(duel, "userLossRequest");
}

void Duels::finish(Duel& duel, std::string_view winnersEvent) {
    // Both or neither: a duel whose payment fails is finished again at the next tick.
    core_.database.transaction([&] {
        // Equal scores pay neither side and record no result on the boards.
        for (const Side& side : duel.sides) {
            const int rivalsScore = duel.rivalOf(side.userId).score;
            if (side.score != rivalsScore) pay(side.userId, side.score > rivalsScore);
        }
    });

    const auto toEntry = [](const Side& side) {
        return Json::object({{"userId", side.userId}, {"score", side.score}});
    };
    const Json result = Json::object({{"matchId", duel.id}, {"result", Json::arrayOf(duel.sides, toEntry)}});
    for (const Side& side : duel.sides) {
        const bool won = side.score > duel.rivalOf(side.userId).score;
        core_.hub.emit(side.userId, won ? winnersEvent : "MatchResult", result);
        // Kept for onConnected. A later unheard result replaces this one.
        if (!core_.hub.isOnline(side.userId)) unheardResults_[side.userId] = result;
    }
    // Comes last, as it destroys the duel, and the loser's id that onDeadline passes lies inside
    // it.
    forget(duel);
}

// Records wins and losses alike, but only a win earns coins, by the account's level. The caller
// has to save the account.
void payOnlineResult(Core& core, Account& account, bool won) {
    core.boards.addResult(account, won);
    if (!won) return;
    add(account.profile, "coin", entryFor(core.content.config["BaceLayer_Prize_Coin"], account.level()).asInt());
    // The prize window may double them after a video.
    oweDoubleCoins(core.content.config, account, 0);
}

void Duels::pay(const std::string& userId, bool won) {
    Account account = core_.accounts.byId(userId).value();
    payOnlineResult(core_, account, won);
    core_.accounts.save(account);
}

void Duels::forget(const Duel& duel) {
    // The user entries go first, since duel refers into the map element that the next line erases.
    for (const Side& side : duel.sides) duelIdOfUser_.erase(side.userId);
    duels_.erase(duels_.find(duel.id));
}

namespace {

// Turns a member function into a plain one of the same shape as requestMatch, so the table can
// list both kinds.
template <void (Duels::*Act)(const Event&)>
Json inDuel(const Event& event) {
    (event.core.hub.duels().*Act)(event);
    return {};
}

Json requestMatch(const Event& event) {
    event.core.hub.duels().search(event.userId, amountOf(event.data["type"]));
    return {};
}

Json cancelMatchMaking(const Event& event) {
    event.core.hub.duels().cancelSearch(event.userId);
    return {};
}

// The first two need no duel. The others go through duelOf, which refuses them unless the event
// names the sender's current duel.
const EventHandler events[] = {
    {"matchRequest", requestMatch},
    {"cancelMatchMaking", cancelMatchMaking},
    {"JoinMatchRequest", inDuel<&Duels::join>},
    {"imReady", inDuel<&Duels::ready>},
    {"LossRequest", inDuel<&Duels::resign>},
    {"sendEvent", inDuel<&Duels::relayEvent>},
    {"sendStiker", inDuel<&Duels::relaySticker>},
};

}  // namespace

}  // namespace pertasa::backend
