#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/transport.h"

namespace pertasa {

struct SocketPacket;

/// A Socket.IO client (Engine.IO 4, protocol 5, WebSocket only) that reconnects by itself.
/// It works while its node is active, also at time scale 0, and its connection ends with the node.
class SocketClient : public Component {
public:
    /// Gets the first argument of an event.
    using Handler = std::function<void(const Json&)>;
    /// Gets every argument of an acknowledgement, as a list.
    using AckHandler = std::function<void(const Json& arguments)>;

    std::function<void()> onConnected;
    /// Only after a connection that had been made.
    std::function<void()> onDisconnected;

    /// Connects to the server at "http://host:port", and keeps trying until `disconnect`.
    void connect(std::string_view serverUrl);
    void disconnect();
    bool isConnected() const { return connected_; }

    /// Replaces the handler of an event.
    void on(std::string event, Handler handler) { handlers_[std::move(event)] = std::move(handler); }
    /// While disconnected it drops the event and returns false. An acknowledgement is lost with its connection.
    bool emit(std::string_view event, const Json& payload = {}, AckHandler onAcknowledged = {});

private:
    void update() override;
    void onDestroy() override;

    void pump();
    void handle(const SocketPacket& packet);
    void dropLink();
    void call(const Handler& handler, const Json& argument);

    std::string url_;
    std::unique_ptr<Link> link_;
    bool connected_ = false;
    double retryAt_ = 0;
    double lastHeardAt_ = 0;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::int64_t, AckHandler> awaitedAcks_;
    std::int64_t nextAckId_ = 0;
};

}  // namespace pertasa
