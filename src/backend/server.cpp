/*
 * Lets code inside the process use the Core directly. Requests, socket frames and due ticks each
 * run in a transaction of their own on the caller's thread, and what the hub sends to a local
 * socket waits in its inbox until it is received. Replaced configuration and settings change only
 * the content in memory, without a transaction.
 */
#include "backend/server.h"

#include <utility>

#include "backend/core.h"
#include "backend/listener.h"

namespace pertasa::backend {

namespace {

class DirectSocket final : public LocalSocket {
public:
    explicit DirectSocket(Core& core) : core_(core) {
        core_.transact([this] { core_.hub.open(inbox_); });
    }
    ~DirectSocket() override {
        core_.transact([this] { core_.hub.close(*inbox_); });
    }

    void send(std::string_view frame) override {
        core_.transact([&] { core_.hub.receive(*inbox_, frame); });
    }
    // Hands over the frames gathered so far and leaves an empty list, so each is received once. It
    // does not wait for more.
    std::vector<std::string> receive() override { return std::exchange(inbox_->frames, {}); }
    bool isClosed() const override { return inbox_->closed; }

private:
    struct Inbox final : Peer {
        std::vector<std::string> frames;
        bool closed = false;

        void send(std::string frame) override { frames.push_back(std::move(frame)); }
        void close() override { closed = true; }
    };

    Core& core_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace

Server::Server(const Clock& clock, const Options& options) : core_(std::make_unique<Core>(clock, options)) {}

// Defined here because the header only declares Core and Listener. The listener, declared last, is
// destroyed first, while the Core that it was given still exists.
Server::~Server() = default;

int Server::listen(const std::string& address, int port) {
    listener_ = std::make_unique<Listener>(*core_, address, port);
    return listener_->port();
}

Response Server::handle(std::string_view path, std::string_view body, std::string_view address) {
    Request request{std::string(path), std::string(body), {}, std::string(address)};
    prepare(request);
    // No response after a successful transaction means that a password result is missing. It is
    // computed here, outside the transaction, and the request is served again from its start. The
    // results live in `request`, so each round gets further: a request that needs two is served
    // three times.
    for (;;) {
        std::optional<Response> response;
        if (!core_->transact([&] { response = serve(*core_, request); })) return storageFailure();
        if (response) return *response;
        request.passwords.doPendingWork();
    }
}

std::unique_ptr<LocalSocket> Server::connect() {
    return std::make_unique<DirectSocket>(*core_);
}

void Server::tick() {
    if (core_->hub.isTickDue()) core_->transact([this] { core_->hub.tick(); });
}

// The visitor changes a loaded account, and nothing is stored until it returns. False can also
// mean that storing failed.
bool Server::withAccount(std::string_view id, const std::function<void(Account&)>& visit) {
    auto account = core_->accounts.byId(id);
    if (!account) return false;
    visit(*account);
    return core_->transact([&] { core_->accounts.save(*account); });
}

void Server::revokeTokens(std::string_view id) {
    core_->transact([&] { core_->revokeTokens(std::string(id)); });
}

void Server::configure(std::string_view key, Json value) {
    core_->content.config.set(key, std::move(value));
}

void Server::setSetting(std::string_view key, Json value) {
    core_->content.settings.set(key, std::move(value));
}

}  // namespace pertasa::backend
