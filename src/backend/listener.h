#pragma once

#include <memory>
#include <string>

namespace pertasa::backend {

class Core;

/// HTTP and WebSocket on one port, on a thread that moves bytes and reads requests into their declared bodies, beside
/// the Worker that writes. While it lives, the Core belongs to its Worker.
class Listener {
public:
    /// Throws when the address cannot be used.
    Listener(Core& core, const std::string& address, int port);
    ~Listener();

    int port() const;

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace pertasa::backend
