#pragma once

// The log of a rally is a chain of tokens such as "M-SRV|O-RSV|O-PASS|O-SPK|M-BLK|M-SCORE". An action's letter is "M"
// for the side that a person plays and "O" for the computer's; the closing token's is "M" for home and "O" for away.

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

}  // namespace pertasa
