#pragma once

// The Socket.IO side of the server. The Hub keeps the connections and knows whose each one is; Duels and the friends'
// events hold the rules. The actor of an event is always the user that its connection is bound to, whatever ids the
// payload names.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace pertasa {
struct SocketPacket;
}

namespace pertasa::backend {

class Core;
class Duels;

/// The far end of one connection.
class Peer {
public:
    virtual ~Peer() = default;

    virtual void send(std::string frame) = 0;
    virtual void close() = 0;
};

/// One event from a bound connection.
struct Event {
    Core& core;
    const std::string& userId;
    const Json& data;
};

/// Registers a socket event. What `run` returns is the acknowledgement, if the sender asked for one.
/// A Refusal (road.h) undoes what it stored and is acknowledged as "refused".
struct EventHandler {
    using Run = Json (*)(const Event&);

    EventHandler(std::string_view name, Run run);
    static std::vector<std::string> names();
};

class Hub {
public:
    explicit Hub(Core& core);
    ~Hub();

    void open(const std::shared_ptr<Peer>& peer);
    void receive(const Peer& peer, std::string_view frame);
    /// Harmless for a connection that is already gone.
    void close(const Peer& peer);
    /// Lets go of every connection, and tells nobody.
    void dropConnections();
    bool isTickDue() const;
    /// Pings, drops silent connections and runs the duels' clocks.
    void tick();

    bool isOnline(const std::string& userId) const { return bound_.contains(userId); }
    /// Dropped if the user is not connected.
    void emit(const std::string& userId, std::string_view event, const Json& data);
    /// Unbinds the user's connection, unless it was bound with this token.
    void unbindUser(const std::string& userId, std::string_view exceptToken);
    /// Frames wait for the commit of what they tell. After a failed one their connections are closed instead, so
    /// that nobody waits for a frame that will never come.
    void flush(bool committed);
    Duels& duels() { return *duels_; }

private:
    struct Connection {
        std::shared_ptr<Peer> peer;
        std::string userId;
        bool joined = false;
        double lastPongAt = 0, nextPingAt = 0;
        std::string tokenFingerprint;
    };

    void handle(Connection& connection, const SocketPacket& packet);
    void dispatch(Connection& connection, const SocketPacket& packet);
    void bind(Connection& connection, const Json& data);
    void unbind(Connection& connection);
    void send(const Connection& connection, const SocketPacket& packet);

    Core& core_;
    std::unique_ptr<Duels> duels_;
    std::map<const Peer*, Connection> connections_;
    /// A user's newest connection takes over from an older one.
    std::map<std::string, Connection*> bound_;
    std::vector<std::pair<std::shared_ptr<Peer>, std::string>> outgoing_;
    double nextTickAt_ = 0;
    std::uint64_t opened_ = 0;
};

}  // namespace pertasa::backend
