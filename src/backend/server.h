#pragma once

// The bundled server: accounts, profiles, boards, duels and chat, over one SQLite file.
//
// All of its state belongs to one thread at a time. A request or socket frame is one transaction, and its answer
// leaves only after the commit; over the network, those that arrive together share a commit. docs/protocol.md lists
// what it speaks, and road.h says how a function is added.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/files.h"

namespace pertasa::backend {

class Core;
class Listener;
struct Account;

struct Response {
    int status = 200;
    std::string body;
};

/// A socket connection from inside the process. Destroying it disconnects.
class LocalSocket {
public:
    virtual ~LocalSocket() = default;

    virtual void send(std::string_view frame) = 0;
    virtual std::vector<std::string> receive() = 0;
    virtual bool isClosed() const = 0;
};

class Server {
public:
    struct Options {
        Path dataFolder;
        /// For opponents and ids; tokens and codes never come from it.
        std::uint64_t seed = 1;
        /// Without it, commits do not wait for the disk and passwords are hashed cheaply.
        bool hardened = true;
        /// Whether the setting that limits new guest accounts of one device applies.
        bool limitsGuests = true;

        /// For the server inside the game, where the only player is the machine's owner.
        static Options bundled(Path folder, std::uint64_t seed) { return {std::move(folder), seed, true, false}; }
        static Options forTests(Path folder, std::uint64_t seed) { return {std::move(folder), seed, false, false}; }
    };

    /// Throws when the data folder is in use, or its database is damaged or newer than this program.
    Server(const Clock& clock, const Options& options);
    ~Server();

    /// Serves HTTP and WebSocket on threads of its own until destroyed. Port 0 takes a free one; gives the port.
    int listen(const std::string& address, int port);

    // The rest is for use inside the process, without `listen`.

    /// `address` stands for the sender's, which the network gives.
    Response handle(std::string_view path, std::string_view body, std::string_view address = {});
    /// The socket must not outlive the server.
    std::unique_ptr<LocalSocket> connect();
    /// Runs the timers that the clock has passed.
    void tick();

    /// Reads or changes a stored account. False if there is none with this id.
    bool withAccount(std::string_view id, const std::function<void(Account&)>& visit);
    /// Makes every token of the account invalid.
    void revokeTokens(std::string_view id);
    /// Replaces one entry of the remote configuration for as long as the server lives.
    void configure(std::string_view key, Json value);
    /// Replaces one of the server's own settings for as long as the server lives.
    void setSetting(std::string_view key, Json value);

private:
    std::unique_ptr<Core> core_;
    std::unique_ptr<Listener> listener_;
};

}  // namespace pertasa::backend
