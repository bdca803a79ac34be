#pragma once

#include <map>
#include <utility>

#include "backend/server.h"
#include "engine/core/socket_packet.h"

namespace pertasa::backend {

/// A connection that answers pings and keeps the events that it hears.
class Client {
public:
    Client(Server& server, const std::string& id, const std::string& token) : socket_(server.connect()) {
        socket_->send("40");
        emit("setUserId", Json::object({{"userid", id}, {"api_token", token}}));
    }

    /// Gives the acknowledgement, or null.
    Json emit(std::string_view name, const Json& data) {
        socket_->send(SocketPacket::event(name, data, 1).encode());
        return listen();
    }
    Json listen() {
        Json answer;
        for (const std::string& frame : socket_->receive()) {
            const SocketPacket packet = SocketPacket::decode(frame).value();
            if (packet.type == SocketPacket::Type::Ping) socket_->send("3");
            if (packet.type == SocketPacket::Type::Ack) answer = packet.data[0];
            if (packet.type != SocketPacket::Type::Event) continue;
            names_.push_back(packet.data[0].asString());
            last[names_.back()] = packet.data[1];
        }
        return answer;
    }
    /// The names of the events since the last call.
    std::vector<std::string> heard() {
        listen();
        return std::exchange(names_, {});
    }
    LocalSocket& socket() { return *socket_; }

    std::map<std::string, Json> last;

private:
    std::unique_ptr<LocalSocket> socket_;
    std::vector<std::string> names_;
};

}  // namespace pertasa::backend
