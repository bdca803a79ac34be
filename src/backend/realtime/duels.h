#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/realtime/hub.h"

namespace pertasa::backend {

struct Account;

/// What an online match pays the user: the boards' points, and for a win the coins of the user's level. A match
/// against the computer, which only the phone knows of, pays the same as one against another user.
void payOnlineResult(Core& core, Account& account, bool won);

/// Online duels, from the search to the result. Each phone plays its own side; the server pairs them, relays their
/// events, keeps the clock and pays the winner. Duels live in memory, so a restart of the server ends them.
class Duels {
public:
    explicit Duels(Core& core) : core_(core) {}

    void search(const std::string& userId, int type);
    void cancelSearch(const std::string& userId);
    /// Offers two users a duel without a search; false if either is away or in one already.
    bool arrange(const std::string& first, const std::string& second, int type);

    // Each of these refuses a "matchId" that is not the sender's own duel.
    void join(const Event& event);
    void ready(const Event& event);
    void resign(const Event& event);
    void relayEvent(const Event& event);
    void relaySticker(const Event& event);

    void onConnected(const std::string& userId);
    void onDisconnected(const std::string& userId);
    void tick();

private:
    enum class Phase { Joining, Loading, Playing };

    struct Side {
        std::string userId;
        /// Has done what the phase waits for.
        bool done = false;
        int score = 0;
    };
    struct Duel {
        std::string id;
        int type = 0;
        std::array<Side, 2> sides;
        Phase phase = Phase::Joining;
        double deadline = 0;
        int extensions = 0;

        Side& sideOf(const std::string& userId) { return sides[sides[1].userId == userId]; }
        Side& rivalOf(const std::string& userId) { return sides[sides[0].userId == userId]; }
    };
    struct Search {
        std::string userId;
        int type;
        double deadline;
    };

    double now() const;
    Duel& duelOf(const Event& event);
    /// True when this completes the phase.
    bool markDone(Duel& duel, const std::string& userId, Phase phase);
    void enter(Duel& duel, Phase phase, double seconds);
    void emitToBoth(const Duel& duel, std::string_view event, const Json& data);
    void onDeadline(Duel& duel);
    void forfeit(Duel& duel, const std::string& loser);
    /// The winner hears the result under the name `winnersEvent`.
    void finish(Duel& duel, std::string_view winnersEvent = "MatchResult");
    void pay(const std::string& userId, bool won);
    void forget(const Duel& duel);

    Core& core_;
    std::vector<Search> searches_;
    std::map<std::string, Duel> duels_;
    std::map<std::string, std::string> duelIdOfUser_;
    /// For users who were away when their duel ended.
    std::map<std::string, Json> unheardResults_;
    std::uint64_t made_ = 0;
};

}  // namespace pertasa::backend
