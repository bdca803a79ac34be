/*
 * Puts a recording, fault-making layer between the game and its server. A call enters the outer
 * transport, is written to the shared Wire, meets the fault that the Wire's state asks for, and
 * goes on to an inner transport that either calls the server in the same process or uses the
 * network. Answers come back only when takeReplies is called, and there they can still be lost or
 * tampered with. Socket links are wrapped in the same way, and the Wire's own methods then search
 * what was recorded.
 */
#include "apps/harness/wire_transport.h"

#include <algorithm>
#include <map>

#include "backend/server.h"
#include "engine/core/socket_packet.h"

namespace pertasa::harness {

namespace {

using Replies = std::vector<std::pair<RequestId, Reply>>;

class DirectLink final : public Link {
public:
    explicit DirectLink(backend::Server& server) : socket_(server.connect()) {}

    void send(std::string text) override { socket_->send(text); }
    std::vector<std::string> receive() override { return socket_->receive(); }
    bool isClosed() const override { return socket_->isClosed(); }

private:
    std::unique_ptr<backend::LocalSocket> socket_;
};

class DirectTransport final : public Transport {
public:
    explicit DirectTransport(backend::Server& server) : server_(server) {}

    void startRequest(RequestId id, HttpRequest request) override {
        const auto path = request.url.find('/', request.url.find("//") + 2);
        auto response =
            server_.handle(path == std::string::npos ? "/" : request.url.substr(path), request.body.value_or(""));
        // The server has already answered at this point; the answer waits here so that it arrives
        // through takeReplies, as one from a network would.
        replies_.emplace_back(id, Reply{response.status, std::move(response.body)});
    }
    Replies takeReplies() override { return std::exchange(replies_, {}); }
    std::unique_ptr<Link> openLink(const std::string&) override { return std::make_unique<DirectLink>(server_); }

private:
    backend::Server& server_;
    Replies replies_;
};

/// Ends for good as soon as the wire is down.
class BreakableLink final : public Link {
public:
    BreakableLink(Wire& wire, std::unique_ptr<Link> link) : wire_(wire), link_(std::move(link)) {}

    void send(std::string text) override {
        // Text sent over an ended link is dropped before it is recorded, so `events` holds only
        // what was passed on.
        if (!holds()) return;
        const std::optional<SocketPacket> packet = SocketPacket::decode(text);
        // Only packets that decode as events are recorded, but every text is forwarded. The
        // decoding must come before the text is moved away.
        if (packet && packet->type == SocketPacket::Type::Event)
            wire_.events.emplace_back(packet->data[0].asString(), packet->data[1]);
        link_->send(std::move(text));
    }
    std::vector<std::string> receive() override { return holds() ? link_->receive() : std::vector<std::string>(); }
    bool isClosed() const override { return !link_ || link_->isClosed(); }

private:
    // Destroys the link when it finds the wire down, so a later return to NetState::ok does not
    // revive it; a new link has to be opened.
    bool holds() {
        if (wire_.state == NetState::down) link_.reset();
        return link_ != nullptr;
    }

    Wire& wire_;
    std::unique_ptr<Link> link_;
};

class WireTransport final : public Transport {
public:
    WireTransport(Wire& wire, std::unique_ptr<Transport> inner) : wire_(wire), inner_(std::move(inner)) {}

    void startRequest(RequestId id, HttpRequest request) override {
        // The function is what follows the last slash: ".../v1/SendAnalyticEvent" is recorded as
        // "SendAnalyticEvent".
        const Wire::Call call{request.url.substr(request.url.rfind('/') + 1), Json::parse(request.body.value_or(""))};
        wire_.calls.push_back(call);
        // Runs before the state is read, so a callback that takes the wire down makes this very
        // call fail.
        if (wire_.onSend) wire_.onSend(call);
        // The call stays in the record although the inner transport never sees it. Status 0 stands
        // for no answer at all.
        if (wire_.state == NetState::down) return failed_.push_back({id, {0, {}, "the network is down"}});
        // Nobody waits for the answer to an analytics event, so losing that would prove nothing.
        const bool loses = wire_.state == NetState::loseReply && call.function != "SendAnalyticEvent";
        // The fault is used up by one call. That call still reaches the server and takes effect
        // there; only its answer is replaced in takeReplies.
        if (loses) wire_.state = NetState::ok;
        underWay_[id] = {call, loses};
        inner_->startRequest(id, std::move(request));
    }

    Replies takeReplies() override {
        Replies replies = std::exchange(failed_, {});
        for (auto& [id, reply] : inner_->takeReplies()) {
            // Each inner reply must belong to an id that startRequest entered, and taking the
            // entry out keeps the map to requests still waiting.
            const auto request = underWay_.extract(id);
            if (request.mapped().loses) reply = {0, {}, "the answer was lost"};
            // Comes after the loss, so it is also given lost answers, with status 0. Calls that
            // failed because the wire was down do not pass here.
            if (wire_.tamper) wire_.tamper(request.mapped().call, reply.status, reply.content);
            replies.emplace_back(id, std::move(reply));
        }
        return replies;
    }

    std::unique_ptr<Link> openLink(const std::string& url) override {
        // With the wire down the caller still gets a link, one that is closed from the start,
        // rather than a null pointer.
        return std::make_unique<BreakableLink>(wire_, wire_.state == NetState::down ? nullptr : inner_->openLink(url));
    }

private:
    struct Request {
        Wire::Call call;
        bool loses = false;
    };

    Wire& wire_;
    std::unique_ptr<Transport> inner_;
    std::map<RequestId, Request> underWay_;
    Replies failed_;
};

}  // namespace

std::unique_ptr<Transport> makeWireTransport(Wire& wire, backend::Server* server) {
    return std::make_unique<WireTransport>(
        wire, server ? std::make_unique<DirectTransport>(*server) : makeNetworkTransport());
}

Json Wire::lastBody(std::string_view function) const {
    // Searches backwards, so the newest call of that name wins.
    const auto last = std::ranges::find(calls.rbegin(), calls.rend(), function, &Call::function);
    if (last == calls.rend()) return {};
    Json body = last->body;
    // Taken from a copy, so the recorded call keeps its token.
    body.erase("api_token");
    return body;
}

int Wire::callsOf(std::string_view function) const {
    return static_cast<int>(std::ranges::count(calls, function, &Call::function));
}

std::vector<Json> Wire::eventsOf(std::string_view name) const {
    std::vector<Json> sent;
    for (const auto& [event, data] : events)
        if (event == name) sent.push_back(data);
    return sent;
}

}  // namespace pertasa::harness
