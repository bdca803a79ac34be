#include "backend/listener.h"

#include <deque>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <sys/resource.h>

#include "backend/worker.h"

namespace pertasa::backend {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using HttpRequest = http::request<http::string_body>;

constexpr std::size_t kLargestBody = 256 << 10;
/// A request's line and headers together.
constexpr std::size_t kLargestHead = 8 << 10;
/// What is read and dropped of a refused request before its connection closes.
constexpr std::size_t kLargestDrain = 1 << 20, kDrainStep = 16 << 10;
constexpr auto kLongestStall = std::chrono::seconds(15);
/// A peer that does not read is dropped before what waits for it grows past this.
constexpr std::size_t kLargestBacklog = 1 << 20;

/// Each player holds a connection open, and the usual soft limit is 1024 files.
void allowManyConnections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

class SocketSession final : public Peer, public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(beast::tcp_stream stream, Worker& worker) : stream_(std::move(stream)), worker_(worker) {}

    void accept(const HttpRequest& upgrade) {
        stream_.next_layer().expires_never();
        stream_.set_option(
            beast::websocket::stream_base::timeout{kLongestStall, beast::websocket::stream_base::none(), false});
        stream_.read_message_max(kLargestBody);
        stream_.async_accept(upgrade, [self = shared_from_this()](beast::error_code error) {
            if (error) return;
            self->worker_.submit([self](Hub& hub) { hub.open(self); });
            self->read();
        });
    }

    void send(std::string frame) override {
        asio::post(stream_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
            self->backlog_ += frame.size();
            if (self->backlog_ > kLargestBacklog) return self->stream_.next_layer().close();
            self->outbox_.push_back(std::move(frame));
            if (self->outbox_.size() == 1) self->write();
        });
    }

    void close() override {
        asio::post(stream_.get_executor(), [self = shared_from_this()] { self->stream_.next_layer().close(); });
    }

private:
    // The next frame is read only once this one has been handled, so a flood slows nobody but its sender.
    void read() {
        stream_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t size) {
            if (error || !self->stream_.got_text()) return self->worker_.submit([self](Hub& hub) { hub.close(*self); });
            self->worker_.submit([self, frame = beast::buffers_to_string(self->buffer_.data())](Hub& hub) {
                asio::post(self->stream_.get_executor(), [self] { self->read(); });
                hub.receive(*self, frame);
            });
            self->buffer_.consume(size);
        });
    }

    void write() {
        stream_.async_write(asio::buffer(outbox_.front()),
                            [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                if (error) return self->stream_.next_layer().close();
                                self->backlog_ -= size;
                                self->outbox_.pop_front();
                                if (!self->outbox_.empty()) self->write();
                            });
    }

    beast::websocket::stream<beast::tcp_stream> stream_;
    Worker& worker_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    std::size_t backlog_ = 0;
};

class HttpSession final : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, Worker& worker) : stream_(std::move(socket)), worker_(worker) {}

    void read() {
        parser_.emplace().header_limit(kLargestHead);
        parser_->body_limit(kLargestBody);
        stream_.expires_after(kLongestStall);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!error) return self->route(self->parser_->release());
            if (const auto refusal = self->refusalOf(error)) self->write(*refusal, false);
        });
    }

private:
    /// What a request that cannot be read is answered, or nothing when there is nobody left to answer.
    std::optional<Response> refusalOf(const beast::error_code& error) const {
        if (error == http::error::body_limit) return Response{413, R"({"status":"too large"})"};
        if (error == http::error::header_limit) {
            // The parser takes the target in once the request's first line has ended within the bound.
            if (parser_->get().target().empty()) return Response{414, R"({"status":"address too long"})"};
            return Response{431, R"({"status":"headers too large"})"};
        }
        const bool gone = error == http::error::end_of_stream || error == http::error::partial_message;
        if (gone || error.category() != http::make_error_code(http::error::bad_target).category()) return {};
        return malformed();
    }

    static Response malformed() { return {400, R"({"status":"malformed request"})"}; }

    void route(HttpRequest request) {
        // The parser lets equal lengths pass, but one peer on the way may read one and another the other.
        if (request.count(http::field::content_length) > 1) return write(malformed(), false);
        if (beast::websocket::is_upgrade(request) && request.target().starts_with("/socket.io/")) {
            return std::make_shared<SocketSession>(std::move(stream_), worker_)->accept(request);
        }
        if (request.method() != http::verb::post) return write({405, R"({"status":"use POST"})"}, false);
        auto job = std::make_shared<Request>(std::string(request.target()), std::move(request.body()));
        beast::error_code unknown;
        job->address = stream_.socket().remote_endpoint(unknown).address().to_string();
        // Here, beside the writes of the others, and not in the one thread that writes.
        prepare(*job);
        worker_.submit(
            std::move(job), [self = shared_from_this(), keepAlive = request.keep_alive()](Response response) {
                asio::post(self->stream_.get_executor(),
                           [self, keepAlive, response = std::move(response)] { self->write(response, keepAlive); });
            });
    }

    void write(Response response, bool keepAlive) {
        response_ = {};
        response_.result(static_cast<unsigned>(response.status));
        response_.set(http::field::content_type, "application/json; charset=utf-8");
        response_.keep_alive(keepAlive);
        response_.body() = std::move(response.body);
        response_.prepare_payload();
        stream_.expires_after(kLongestStall);
        http::async_write(stream_, response_,
                          [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                              if (error) return;
                              if (keepAlive) return self->read();
                              self->closeAfterTheRest();
                          });
    }

    /// Closing with unread bytes would reset the connection, and the peer could lose the answer before reading it.
    /// So the rest of what it sends is read and dropped until it stops, for at most a stall's length.
    void closeAfterTheRest() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(kDrainStep),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    self->drained_ += size;
                                    if (!error && self->drained_ < kLargestDrain) return self->closeAfterTheRest();
                                    self->stream_.close();
                                });
    }

    beast::tcp_stream stream_;
    Worker& worker_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    std::size_t drained_ = 0;
};

}  // namespace

struct Listener::State {
    Core& core;
    tcp::endpoint endpoint;
    asio::io_context io{1};
    tcp::acceptor acceptor{io, endpoint};
    asio::steady_timer pause{io};
    std::optional<Worker> worker{std::in_place, core};
    std::thread thread;

    void accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) {
                // Most likely out of file descriptors; asking again at once would only spin.
                pause.expires_after(std::chrono::milliseconds(100));
                return pause.async_wait([this](beast::error_code) { accept(); });
            }
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<HttpSession>(std::move(socket), *worker)->read();
            accept();
        });
    }
};

Listener::Listener(Core& core, const std::string& address, int port)
    : state_(new State{core, {asio::ip::make_address(address), static_cast<unsigned short>(port)}}) {
    allowManyConnections();
    state_->accept();
    state_->thread = std::thread([this] { state_->io.run(); });
}

Listener::~Listener() {
    state_->io.stop();
    state_->thread.join();
    state_->worker.reset();
    // The connections must go before the context that they belong to.
    state_->core.hub.dropConnections();
}

int Listener::port() const {
    return state_->acceptor.local_endpoint().port();
}

}  // namespace pertasa::backend
