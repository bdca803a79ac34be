#pragma once

// The offers and duels of the head-to-head mode, and its rules.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace pertasa {

/// A user whose stored team is offered for a head-to-head duel.
struct H2H_OfferTeams {
    std::string userid;
    /// The keys at stake.
    int Key = 0;
    /// Its slot in the device's store.
    int index = 0;
    /// The server's mark of a stand-in team.
    bool FakeMacth = false;
    /// The user's score and the opponent's.
    int Hscore = 0, Ascore = 0;

    /// From the server's form or the stored one, without the team.
    static H2H_OfferTeams fromJson(const Json& json, int slot);
    /// A match that ended 0:0 may be played again.
    bool isPlayeMath() const { return Hscore != 0 || Ascore != 0; }
};

/// One duel: the starter's match against another user's team, and that user's revenge. In both, H is the starter's
/// score.
struct H2HClass {
    static constexpr int kNotPlayed = -1;

    std::string StarterUserID;
    int Key = 0;
    std::string OppUserID;
    /// When the revenge window ends, on the server's clock.
    int time = 0;
    int result1stMatch_H = kNotPlayed, result1stMatch_A = kNotPlayed;
    int result2stMatch_H = kNotPlayed, result2stMatch_A = kNotPlayed;

    static H2HClass fromJson(const Json& json);
    bool is2stMatchIsPlay() const { return result2stMatch_H != kNotPlayed && result2stMatch_A != kNotPlayed; }
    bool starterWon() const { return result1stMatch_A < result1stMatch_H; }
    bool awaitsRevenge(int now) const { return !is2stMatchIsPlay() && now < time; }
    /// What a starter who has won collects, and why.
    int keysForStarter() const;
    std::string_view outcomeText() const;
};

/// How far the wins have come between two cups.
struct CupStage {
    int done = 0, length = 0;

    bool operator==(const CupStage&) const = default;
};

/// Wins that exactly reach a cup fill its stage if `justWon`, and otherwise start the next. Nothing after the last cup.
std::optional<CupStage> cupStageOf(int wins, bool justWon);

}  // namespace pertasa
