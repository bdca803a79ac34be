#pragma once

// The network, as the game sees it: HTTP requests and one kind of socket.
//
// Both stand on a Transport, which moves bytes on whatever threads it likes and is polled once a frame. Every
// callback therefore runs on the main thread, at the start of a frame, and never inside the call that asked for it.

#include <functional>
#include <map>
#include <string>

#include "engine/core/json.h"
#include "engine/net/transport.h"
#include "engine/scene/world.h"

namespace pertasa {

/// Sends HTTP requests. Each callback runs exactly once, also when there was no answer, unless the first scene is
/// reloaded before then.
class Http : public Service {
public:
    using Callback = std::function<void(const Reply&)>;

    /// `owner`, which may be null, stays in memory until the callback has run, even if its window closes.
    void post(std::string url, const Json& body, const Component* owner, Callback callback);
    void get(std::string url, const Component* owner, Callback callback);
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    void beginFrame() override;
    void onReload() override { pending_.clear(); }

private:
    struct Pending {
        Pin owner;
        Callback callback;
    };

    void send(HttpRequest request, const Component* owner, Callback callback);

    std::map<RequestId, Pending> pending_;
    RequestId lastId_ = 0;
};

/// The status's standard name, such as "OK" or "Not Found"; its number when it has none (0: no answer came).
std::string statusName(int status);

}  // namespace pertasa
