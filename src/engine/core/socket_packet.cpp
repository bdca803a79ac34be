/*
 * Turns packets into text frames and back. A frame is a type prefix, then an optional
 * acknowledgement number, then optional JSON, and decoding strips them off in that order.
 */
#include "engine/core/socket_packet.h"

#include <algorithm>
#include <array>

#include "engine/core/strings.h"

namespace pertasa {

namespace {

/// In the order of SocketPacket::Type.
constexpr std::array<std::string_view, 9> kPrefixes{"0", "1", "2", "3", "40", "41", "42", "43", "44"};

}  // namespace

SocketPacket SocketPacket::event(std::string_view name, const Json& payload, std::optional<std::int64_t> ackId) {
    return {Type::Event, payload.exists() ? Json::array({name, payload}) : Json::array({name}), ackId};
}

std::optional<SocketPacket> SocketPacket::decode(std::string_view frame) {
    // No prefix begins another, so at most one can match. The frame 421["a"] matches 42 at index
    // 6, an Event, and leaves number 1 and data ["a"].
    const auto prefix = std::ranges::find_if(kPrefixes, [&](std::string_view p) { return frame.starts_with(p); });
    if (prefix == kPrefixes.end()) return std::nullopt;
    SocketPacket packet{static_cast<Type>(prefix - kPrefixes.begin())};
    frame.remove_prefix(prefix->size());

    const std::string_view digits = frame.substr(0, frame.find_first_not_of("0123456789"));
    packet.ackId = parseLong(digits);
    frame.remove_prefix(digits.size());
    // Data may be absent, as in a bare ping "2", but text that is there must parse.
    const auto data = frame.empty() ? Json() : Json::tryParse(frame);
    if (!data) return std::nullopt;
    packet.data = *data;

    if (packet.type == Type::Event && !packet.data[0].isString()) return std::nullopt;
    // Without its number an acknowledgement could not be matched to the event that it answers.
    if (packet.type == Type::Ack && !(packet.ackId && packet.data.isArray())) return std::nullopt;
    return packet;
}

std::string SocketPacket::encode() const {
    std::string frame(kPrefixes.at(static_cast<std::size_t>(type)));
    if (ackId) frame += std::to_string(*ackId);
    return data.exists() ? frame + data.dump() : frame;
}

}  // namespace pertasa
