#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/world.h"

namespace pertasa {

using RequestId = std::uint64_t;

struct HttpRequest {
    std::string url;
    /// With a body it is a POST of JSON, without one a GET.
    std::optional<std::string> body;
};

/// The answer to an HTTP request.
struct Reply {
    /// The HTTP status, or 0 when no answer came.
    int status = 0;
    std::string content;
    /// Why no answer came.
    std::string problem;

    bool ok() const { return status == 200; }
    /// Null when the content is not JSON.
    Json json() const { return Json::parse(content); }
};

/// One WebSocket connection that carries text. Destroying it closes it.
class Link {
public:
    virtual ~Link() = default;

    virtual void send(std::string text) = 0;
    /// The messages that have arrived since the last call.
    virtual std::vector<std::string> receive() = 0;
    /// True once the connection has failed or ended. Messages from before that can still be received.
    virtual bool isClosed() const = 0;
};

/// What carries requests and sockets: the real network, or the driver's wire to a server in the same process.
class Transport : public Service {
public:
    virtual void startRequest(RequestId id, HttpRequest request) = 0;
    /// The requests that have ended since the last call. Every request ends, if only by its time-out.
    virtual std::vector<std::pair<RequestId, Reply>> takeReplies() = 0;
    /// Starts connecting to a "ws://" address.
    virtual std::unique_ptr<Link> openLink(const std::string& url) = 0;
};

/// The real network: libcurl for HTTP, Boost.Beast for WebSocket.
std::unique_ptr<Transport> makeNetworkTransport();

}  // namespace pertasa
