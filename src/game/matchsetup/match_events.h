#pragma once

// What the two devices of a duel tell each other. Vectors travel as text: "(1.50, -0.25, 8.00)".

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace pertasa {

class GamePlayCtrl;

std::string toEventText(Vec2 v);
std::string toEventText(Vec3 v);
std::string toEventText(Quat rotation);
/// Nothing for too few pieces, or a piece that is no finite number. Further pieces are ignored.
std::optional<Vec2> StringToVector2(std::string_view text);
std::optional<Vec3> StringToVector3(std::string_view text);

/// Replays one event of the other user. One that is unknown or unreadable is dropped.
void applyMatchEvent(GamePlayCtrl& game, std::string_view name, const Json& parameter);

}  // namespace pertasa
