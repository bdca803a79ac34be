#pragma once

// Generated clubs, which stand in for other users so that a lone player always finds an opponent.

#include <cstdint>

#include "backend/content.h"

namespace pertasa::backend {

/// {"MyTeam", "players"} with seven built-in cards in line-up order. The same number and user level always give the
/// same club, so they are all that has to be stored to meet it again. A higher level brings rarer, stronger cards.
Json generatedClub(const Content& content, std::uint64_t number, int level);

}  // namespace pertasa::backend
