/*
 * Turns vectors into the text that the devices of a duel exchange, and the other device's events
 * into calls on the running match. applyMatchEvent is the entry: a score goes through whatever the
 * match, everything else only in a serve duel, where applyDuelEvent picks the call by the event's
 * name. Positions are parsed before the call, and an event with an unreadable one is dropped
 * whole. No state is kept here.
 */
#include "game/matchsetup/match_events.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "game/match/duel_targets.h"
#include "game/match/match_controller.h"

namespace pertasa {

namespace {

template <class Vector>
std::optional<Vector> parseVector(std::string_view text) {
    // Brackets go only as a pair. One character cannot be both, so the length is at least 2 here
    // and size() - 2 does not wrap around.
    if (text.starts_with('(') && text.ends_with(')')) text = text.substr(1, text.size() - 2);
    const std::vector<std::string> pieces = split(text, ',');
    if (std::ssize(pieces) < Vector::length()) return std::nullopt;
    Vector vector;
    for (int axis = 0; axis < Vector::length(); ++axis) {
        const std::optional<float> number = parseFloat(pieces.at(axis));
        if (!number || !std::isfinite(*number)) return std::nullopt;
        vector[axis] = *number;
    }
    return vector;
}

void applyDuelEvent(GamePlayCtrl& game, std::string_view name, const Json& p) {
    const auto place = [&](std::string_view key) { return StringToVector3(p[key].asString()); };
    const int type = p["type"].asInt();
    if (name == "newSrvMatchPoint") {
        const auto position = place("position");
        if (position && type >= SrvMachPoint::kSmall && type <= SrvMachPoint::kLarge)
            game.Opp_NewSrvMatchPoint(*position, type, p["lastSrvMatchPoint"].asInt());
    } else if (name == "collidToSrvMachPoint") {
        game.CollidToSrvMachPoint(p["id"].asInt(), type, false);
    } else if (name == "opp_SetPlayerPos") {
        const auto position = place("position");
        const auto cell = StringToVector2(p["positionRnd"].asString());
        if (position && cell) game.Opp_SetPlayerPos(*position, *cell);
    } else if (name == "sendBallWay") {
        const auto target = place("tar"), start = place("startPos");
        const float elevation = p["alpha"].asFloat(), gravity = p["gravity"].asFloat();
        if (target && start && std::isfinite(elevation) && std::isfinite(gravity))
            game.OppballWay(*target, elevation, gravity, *start);
    } else if (name == "sendSrvAction") {
        // Here "type" is text, while the events that use the `type` above need it as a number.
        game.OppSrvAction(p["type"].asString(), p["x"].asInt());
    } else if (name == "sendPsrv") {
        game.SynPsrv(p["type"].asString());
    } else if (name == "activekonji") {
        game.activekonji(false, type);
    } else if (name == "selectAndSendMylayer") {
        game.SelectAndSendMylayer(false, p["id"].asString());
    }
}

}  // namespace

// fmt writes a point as the decimal mark whatever the locale, so commas separate only the axes.
// Two decimals move a coordinate by up to 0.005: 1.238 travels as 1.24.
std::string toEventText(Vec2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

std::string toEventText(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

std::string toEventText(Quat rotation) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", rotation.x, rotation.y, rotation.z, rotation.w);
}

std::optional<Vec2> StringToVector2(std::string_view text) {
    return parseVector<Vec2>(text);
}

std::optional<Vec3> StringToVector3(std::string_view text) {
    return parseVector<Vec3>(text);
}

void applyMatchEvent(GamePlayCtrl& game, std::string_view name, const Json& parameter) {
    if (name == "setscore") {
        game.UpdateOnlineAwayScore(parameter["myscore"].asInt(), parameter["matchSTRING"].asString(),
                                   parameter["point"].asInt());
    } else if (game.isServeDuel()) {
        // A whole match sends its serves too, but has no second server to show them.
        applyDuelEvent(game, name, parameter);
    }
}

}  // namespace pertasa
