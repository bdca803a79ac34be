/*
 * Runs one WebSocket connection on a detached thread of its own, from the name look-up to the last
 * message. The owner's calls only hand things over: sending posts work to the thread's io_context,
 * receiving takes the inbox under a mutex, and the closed flag is atomic. The stream and the
 * outbox are therefore used by the network thread alone and need no lock. Reads and writes are
 * chains in which each completion starts the next operation, and stopping the io_context ends
 * both.
 */
#include "engine/net/web_socket.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace pertasa {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;

constexpr std::size_t kLargestMessage = 1 << 20;

struct Address {
    std::string authority, host, port, target;
};

std::optional<Address> parseAddress(std::string_view url) {
    constexpr std::string_view kScheme = "ws://";
    if (!url.starts_with(kScheme)) return std::nullopt;
    url.remove_prefix(kScheme.size());
    const auto slash = url.find('/');
    Address address{std::string(url.substr(0, slash)),
                    {},
                    "80",
                    slash == std::string_view::npos ? "/" : std::string(url.substr(slash))};

    std::string_view host = address.authority;
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        address.port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    address.host = host.starts_with('[') ? host.substr(1, host.size() - 2) : host;
    return address;
}

/// Shared with its thread, so that closing a link never makes the game wait for a slow name look-up.
class Connection {
public:
    // Set last, when nothing more can enter the inbox, so a receive after seeing it true misses no
    // message.
    std::atomic<bool> closed = false;

    // Blocks its thread until the connection ends. A failed connect or handshake starts no further
    // operation, so the context runs out of work and returns.
    void run(const Address& address) {
        beast::error_code error;
        const auto endpoints = tcp::resolver(io_).resolve(address.host, address.port, error);
        if (!error) {
            stream_.next_layer().async_connect(endpoints, [&](beast::error_code failed, const tcp::endpoint&) {
                if (!failed) shakeHands(address);
            });
            io_.run();
        }
        closed = true;
    }

    void stop() { io_.stop(); }

    void send(std::string text) {
        asio::post(io_, [this, text = std::move(text)]() mutable {
            outbox_.push_back(std::move(text));
            // A stream allows one write at a time, and a size of 1 means that none is under way.
            // Text sent before the handshake waits in the outbox, and the handshake's completion
            // starts on it.
            if (outbox_.size() == 1 && stream_.is_open()) writeNext();
        });
    }

    std::vector<std::string> receive() {
        const std::scoped_lock lock(inboxMutex_);
        return std::exchange(inbox_, {});
    }

private:
    void shakeHands(const Address& address) {
        beast::error_code ignored;
        stream_.next_layer().socket().set_option(tcp::no_delay(true), ignored);
        stream_.read_message_max(kLargestMessage);
        stream_.async_handshake(address.authority, address.target, [this](beast::error_code error) {
            if (error) return;
            readNext();
            if (!outbox_.empty()) writeNext();
        });
    }

    void readNext() {
        stream_.async_read(buffer_, [this](beast::error_code error, std::size_t size) {
            // A message above the size limit also ends up here and closes the connection.
            if (error) return stop();
            if (const std::scoped_lock lock(inboxMutex_); stream_.got_text()) {
                inbox_.push_back(beast::buffers_to_string(buffer_.data()));
            }
            // Binary messages are dropped but consumed too, or their bytes would stand at the
            // front of the next message.
            buffer_.consume(size);
            readNext();
        });
    }

    void writeNext() {
        // The buffer only points at the text, so the text stays in the outbox until the write is
        // done.
        stream_.async_write(asio::buffer(outbox_.front()), [this](beast::error_code error, std::size_t) {
            if (error) return stop();
            outbox_.pop_front();
            if (!outbox_.empty()) writeNext();
        });
    }

    // Declared before the stream, which uses it and must be destroyed first.
    asio::io_context io_;
    beast::websocket::stream<beast::tcp_stream> stream_{io_};
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    std::mutex inboxMutex_;
    std::vector<std::string> inbox_;
};

class WebSocketLink final : public Link {
public:
    explicit WebSocketLink(const std::string& url) {
        const auto address = parseAddress(url);
        connection_->closed = !address;
        // The thread holds its own share of the connection, so the link can go while a look-up is
        // still blocking.
        if (address) std::thread([connection = connection_, address] { connection->run(*address); }).detach();
    }
    ~WebSocketLink() override { connection_->stop(); }

    void send(std::string text) override { connection_->send(std::move(text)); }
    std::vector<std::string> receive() override { return connection_->receive(); }
    bool isClosed() const override { return connection_->closed; }

private:
    std::shared_ptr<Connection> connection_ = std::make_shared<Connection>();
};

}  // namespace

std::unique_ptr<Link> openWebSocket(const std::string& url) {
    return std::make_unique<WebSocketLink>(url);
}

}  // namespace pertasa
