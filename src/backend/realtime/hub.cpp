/*
 * Carries frames between connections and the registered event handlers. A frame is decoded, then
 * handled by its packet type; an event runs its handler in a database transaction, on behalf of
 * the user that the connection is bound to. Answers and events only queue up until `flush` sends
 * them or closes their peers. The table of bound users points into the table of connections, so a
 * connection has to be unbound before it is erased.
 */
#include "backend/realtime/hub.h"

#include <algorithm>
#include <utility>

#include "backend/realtime/duels.h"
#include "backend/road.h"
#include "engine/core/log.h"
#include "engine/core/socket_packet.h"

namespace pertasa::backend {

namespace {

using Type = SocketPacket::Type;

constexpr int kPingInterval = 25, kPongTimeOut = 20;
constexpr double kTickInterval = 0.25;
constexpr std::size_t kLargestFrame = 16 << 10;

// Handlers register from constructors of static objects in several files, whose order is not
// fixed. A static inside the function exists from the first call on, whichever file comes first.
std::map<std::string, EventHandler::Run, std::less<>>& handlers() {
    static std::map<std::string, EventHandler::Run, std::less<>> byName;
    return byName;
}

}  // namespace

EventHandler::EventHandler(std::string_view name, Run run) {
    if (!handlers().emplace(name, run).second) throw std::logic_error(std::string(name) + " is registered twice");
}

std::vector<std::string> EventHandler::names() {
    std::vector<std::string> list;
    for (const auto& [name, run] : handlers()) list.push_back(name);
    return list;
}

Hub::Hub(Core& core) : core_(core), duels_(std::make_unique<Duels>(core)) {}

Hub::~Hub() = default;

void Hub::open(const std::shared_ptr<Peer>& peer) {
    const double now = core_.clock.steady();
    // A new connection has not been pinged, yet `tick` takes nextPingAt - 25 as the time of the
    // last ping. Opened at 100 it gets lastPongAt 100.25 and nextPingAt 125, so it counts as
    // having answered a ping at 100.
    const Connection& connection =
        connections_[peer.get()] = {peer, {}, false, now + kTickInterval, now + kPingInterval};
    send(connection, {Type::Open, Json::object({{"sid", std::to_string(++opened_)},
                                                {"upgrades", Json::array()},
                                                {"pingInterval", kPingInterval * 1000},
                                                {"pingTimeout", kPongTimeOut * 1000},
                                                {"maxPayload", kLargestFrame}})});
}

void Hub::receive(const Peer& peer, std::string_view frame) {
    const auto found = connections_.find(&peer);
    if (found == connections_.end()) return;
    const auto packet = frame.size() <= kLargestFrame ? SocketPacket::decode(frame) : std::nullopt;
    packet ? handle(found->second, *packet) : close(peer);
}

void Hub::close(const Peer& peer) {
    const auto found = connections_.find(&peer);
    if (found == connections_.end()) return;
    // Must come before the erase, which would leave a dangling pointer in bound_.
    unbind(found->second);
    found->second.peer->close();
    connections_.erase(found);
}

void Hub::handle(Connection& connection, const SocketPacket& packet) {
    if (packet.type == Type::Pong) {
        connection.lastPongAt = core_.clock.steady();
    } else if (packet.type == Type::Connect) {
        connection.joined = true;
        send(connection, {Type::Connect, Json::object({{"sid", std::to_string(++opened_)}})});
    } else if (packet.type == Type::Event && connection.joined) {
        dispatch(connection, packet);
    } else {
        close(*connection.peer);
    }
}

void Hub::dispatch(Connection& connection, const SocketPacket& packet) {
    const std::string name = packet.data[0].asString();
    // Binding runs outside the transaction and is not acknowledged.
    if (name == "setUserId") return bind(connection, packet.data[1]);
    const auto handler = handlers().find(name);
    if (connection.userId.empty() || handler == handlers().end()) return;

    Json answer;
    try {
        // A Refusal has to leave the transaction before it is caught, or what the handler stored
        // would be committed.
        core_.database.transaction([&] { answer = handler->second({core_, connection.userId, packet.data[1]}); });
    } catch (const Refusal&) {
        answer = "refused";
    }
    if (packet.ackId) send(connection, {Type::Ack, Json::array({answer.exists() ? answer : Json("ok")}), packet.ackId});
}

void Hub::bind(Connection& connection, const Json& data) {
    const auto account = core_.accounts.byToken(data["api_token"].asString());
    const bool allowed = account && account->id == data["userid"].asString() && !account->profile["isban"].asBool();
    // Stored ahead of the early return, so a user who binds again with a new token is known by
    // that one in unbindUser.
    connection.tokenFingerprint = fingerprint(data["api_token"].asString());
    if (allowed && account->id == connection.userId) return;
    // A refused token also ends the binding that the connection had before.
    unbind(connection);
    if (!allowed) return;

    if (const auto older = bound_.find(account->id); older != bound_.end()) unbind(*older->second);
    connection.userId = account->id;
    bound_[account->id] = &connection;
    duels_->onConnected(account->id);
}

void Hub::unbind(Connection& connection) {
    const std::string userId = std::exchange(connection.userId, {});
    // An unbound connection has an empty userId, which is no key of bound_, so the duels hear only
    // of real departures. By then isOnline is already false for the user.
    if (bound_.erase(userId) > 0) duels_->onDisconnected(userId);
}

void Hub::unbindUser(const std::string& userId, std::string_view exceptToken) {
    const auto found = bound_.find(userId);
    if (found != bound_.end() && found->second->tokenFingerprint != fingerprint(exceptToken)) unbind(*found->second);
}

void Hub::dropConnections() {
    bound_.clear();
    connections_.clear();
    outgoing_.clear();
}

bool Hub::isTickDue() const {
    return core_.clock.steady() >= nextTickAt_;
}

void Hub::tick() {
    const double now = core_.clock.steady();
    nextTickAt_ = now + kTickInterval;
    std::vector<std::shared_ptr<Peer>> silent;
    for (auto& [key, connection] : connections_) {
        // Pinged at 100, a connection has nextPingAt 125. Without a pong since 100 it is silent
        // once the clock passes 120, before the next ping would move the mark.
        const double pingedAt = connection.nextPingAt - kPingInterval;
        if (connection.lastPongAt < pingedAt && now > pingedAt + kPongTimeOut) {
            silent.push_back(connection.peer);
        } else if (now >= connection.nextPingAt) {
            connection.nextPingAt = now + kPingInterval;
            send(connection, {Type::Ping});
        }
    }
    // Closed after the loop, as `close` erases from the map that the loop walks.
    for (const auto& peer : silent) close(*peer);
    duels_->tick();
}

void Hub::emit(const std::string& userId, std::string_view event, const Json& data) {
    if (const auto found = bound_.find(userId); found != bound_.end())
        send(*found->second, SocketPacket::event(event, data));
}

void Hub::send(const Connection& connection, const SocketPacket& packet) {
    // The queue shares ownership of the peer, so a frame can still go out after its connection is
    // erased.
    outgoing_.emplace_back(connection.peer, packet.encode());
}

void Hub::flush(bool committed) {
    // The queue is emptied first, so that a frame queued during the loop waits for the next flush.
    // After a failed commit a peer is closed once per waiting frame.
    for (auto& [peer, frame] : std::exchange(outgoing_, {})) {
        committed ? peer->send(std::move(frame)) : peer->close();
    }
}

}  // namespace pertasa::backend
