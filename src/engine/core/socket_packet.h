#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace pertasa {

/// One text frame of Socket.IO protocol 5 over Engine.IO 4, on the main namespace. Client and server both speak it.
struct SocketPacket {
    enum class Type { Open, Close, Ping, Pong, Connect, Disconnect, Event, Ack, ConnectError };

    Type type;
    /// For an event, its name and then its arguments; for an acknowledgement, its arguments.
    Json data;
    /// On an event, asks for an acknowledgement with the same number.
    std::optional<std::int64_t> ackId;

    /// An event with one argument, or with none when `payload` is null.
    static SocketPacket event(std::string_view name, const Json& payload, std::optional<std::int64_t> ackId = {});
    /// Nothing for a frame that is broken or of a kind that we do not speak.
    static std::optional<SocketPacket> decode(std::string_view frame);
    std::string encode() const;
};

}  // namespace pertasa
