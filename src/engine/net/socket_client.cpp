#include "engine/net/socket_client.h"

#include "engine/core/log.h"
#include "engine/core/socket_packet.h"

namespace pertasa {

namespace {

using Type = SocketPacket::Type;

constexpr double kRetryPause = 1;
constexpr double kConnectTimeOut = 10;
/// The server pings every 25 s.
constexpr double kLongestSilence = 60;

std::string socketAddress(std::string_view url) {
    constexpr std::string_view kHttp = "http";
    while (url.ends_with('/')) url.remove_suffix(1);
    const std::string base = url.starts_with(kHttp) ? "ws" + std::string(url.substr(kHttp.size())) : std::string(url);
    return base + "/socket.io/?EIO=4&transport=websocket";
}

}  // namespace

void SocketClient::connect(std::string_view serverUrl) {
    dropLink();
    url_ = socketAddress(serverUrl);
    retryAt_ = 0;
}

void SocketClient::disconnect() {
    url_.clear();
    dropLink();
}

bool SocketClient::emit(std::string_view event, const Json& payload, AckHandler onAcknowledged) {
    if (!connected_) return false;
    std::optional<std::int64_t> ackId;
    if (onAcknowledged) awaitedAcks_[*(ackId = nextAckId_++)] = std::move(onAcknowledged);
    link_->send(SocketPacket::event(event, payload, ackId).encode());
    return true;
}

void SocketClient::update() {
    if (link_) return pump();
    if (url_.empty() || world().realTime() < retryAt_) return;
    link_ = service<Transport>().openLink(url_);
    lastHeardAt_ = world().realTime();
}

void SocketClient::onDestroy() {
    connected_ = false;
    link_.reset();
}

void SocketClient::pump() {
    // Asked first, so that no message from before the end is missed.
    const bool closed = link_->isClosed();
    for (const std::string& frame : link_->receive()) {
        lastHeardAt_ = world().realTime();
        if (const auto packet = SocketPacket::decode(frame)) {
            handle(*packet);
        } else {
            logWarning("an unreadable socket frame was ignored");
        }
        if (!link_) return;
    }
    if (closed || world().realTime() - lastHeardAt_ > (connected_ ? kLongestSilence : kConnectTimeOut)) dropLink();
}

void SocketClient::handle(const SocketPacket& packet) {
    switch (packet.type) {
        case Type::Open: link_->send(SocketPacket{Type::Connect}.encode()); break;
        case Type::Ping: link_->send(SocketPacket{Type::Pong}.encode()); break;
        case Type::Pong: break;
        case Type::Connect:
            connected_ = true;
            if (onConnected) guarded(&node(), onConnected);
            break;
        case Type::Event:
            if (const auto found = handlers_.find(packet.data[0].asString()); found != handlers_.end()) {
                call(Handler(found->second), packet.data[1]);
            }
            break;
        case Type::Ack:
            if (const auto entry = awaitedAcks_.extract(*packet.ackId)) call(entry.mapped(), packet.data);
            break;
        case Type::Close:
        case Type::Disconnect:
        case Type::ConnectError: dropLink(); break;
    }
}

void SocketClient::dropLink() {
    link_.reset();
    awaitedAcks_.clear();
    retryAt_ = world().realTime() + kRetryPause;
    if (std::exchange(connected_, false) && onDisconnected) guarded(&node(), onDisconnected);
}

void SocketClient::call(const Handler& handler, const Json& argument) {
    if (handler) guarded(&node(), [&] { handler(argument); });
}

}  // namespace pertasa
