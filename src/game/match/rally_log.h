#pragma once

// The log of a rally is a chain of tokens such as "M-SRV|O-RSV|O-PASS|O-SPK|M-BLK|M-SCORE". An action's letter is "M"
// for the side that a person plays and "O" for the computer's; the closing token's is "M" for home and "O" for away.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/strings.h"

namespace pertasa {

inline std::string actionToken(bool byComputer, std::string_view action) {
    return std::string(byComputer ? "O-" : "M-").append(action);
}

/// The last action, or one that many before it; empty where the log is too short.
inline std::string lastActionOf(std::string_view log, std::size_t before = 0) {
    const auto pieces = split(log, '|');
    return pieces.size() < before + 2 ? "" : pieces.at(pieces.size() - before - 2);
}

/// Whose statistic a point is: one of the scoring side's shots among the last two actions, or else an error of the
/// other side's server. The letters are read as home ("M") and away ("O"), and the away side also takes the home
/// letter in the action before the last.
struct PointCredit {
    enum class Who { Server, Hitter, Setter };

    bool homeSide = true;
    Who who = Who::Server;
    /// A point, or with `error` the other side's mistake.
    bool error = false;
    std::string_view shot;

    bool operator==(const PointCredit&) const = default;
};

inline PointCredit creditForPoint(bool homeScored, std::string_view lastAction, std::string_view actionBefore) {
    using enum PointCredit::Who;
    const std::string_view own = homeScored ? "M-" : "O-";
    const auto shotOf = [](std::string_view token, std::string_view letter) -> std::optional<PointCredit> {
        if (!token.starts_with(letter)) return std::nullopt;
        const std::string_view shot = token.substr(letter.size());
        if (shot == "SRV") return PointCredit{.who = Server, .shot = "SRV"};
        if (shot == "SPK") return PointCredit{.who = Hitter, .shot = "SPK"};
        if (shot == "BLK") return PointCredit{.who = Setter, .shot = "BLK"};
        return std::nullopt;
    };
    auto credit = shotOf(lastAction, own);
    if (!credit) credit = shotOf(actionBefore, "M-");
    if (!credit) return {.homeSide = !homeScored, .who = Server, .error = true};
    credit->homeSide = homeScored;
    return *credit;
}

}  // namespace pertasa
