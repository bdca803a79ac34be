#pragma once

// Which built-in cards make up each built-in national team. The game builds its national teams by this rule and gives
// up a match against a team that cannot field a side; the server reads the same rule to know when that may happen.

#include <string_view>

namespace pertasa::nations {

/// A national match against a team of fewer cards is given up, and its result drawn on the device.
inline constexpr int kSmallestSquad = 8;
/// Iran's cards are shared out between two teams: the classic one and the other.
inline constexpr std::string_view kIran = "IRI", kClassicIran = "IRI_C";

/// Whether a card of this nation plays for the team of this code. A retired card plays for its nation, except for
/// Iran's two teams.
bool playsFor(std::string_view team, std::string_view cardId, std::string_view nation, bool retired);

}  // namespace pertasa::nations
