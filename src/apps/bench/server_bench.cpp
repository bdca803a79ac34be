// The server under load, all on loopback.

#include <atomic>
#include <deque>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/core.h>

#include "apps/bench/bench.h"
#include "backend/database.h"
#include "backend/server.h"
#include "engine/core/socket_packet.h"

namespace pertasa::bench {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

/// A durable server with guests, listening on a free port.
struct LoadedServer {
    // Guests log in through direct calls of handle, before the server listens, so no connection is
    // needed for them. Each has its own deviceSn, which makes them separate accounts.
    explicit LoadedServer(int guestCount) {
        for (int i = 0; i < guestCount; ++i)
            guests.push_back(
                Json::parse(server
                                .handle("/kzl19/v1/LoginAsGuest",
                                        Json::object({{"deviceSn", Json(fmt::format("bench {}", i))}}).dump())
                                .body)["data"]);
        // Port 0 lets the system choose a free port; listen returns it, and connect needs it in
        // the endpoint.
        endpoint.port(static_cast<unsigned short>(server.listen("127.0.0.1", 0)));
    }

    tcp::socket connect() {
        tcp::socket socket(io);
        socket.connect(endpoint);
        // Sends small messages at once. Otherwise the socket could hold one back until the last is
        // acknowledged, and the figures would include that wait.
        socket.set_option(tcp::no_delay(true));
        return socket;
    }

    // Members are destroyed in reverse order, so the folder and the clock must stand before the
    // server that uses them.
    TemporaryFolder folder;
    SystemClock clock;
    backend::Server server{clock, backend::Server::Options::bundled(folder.path(), 1)};
    std::vector<Json> guests;
    asio::io_context io;
    tcp::endpoint endpoint{asio::ip::address_v4::loopback(), 0};
};

double bareCommitsPerSecond() {
    constexpr int kCommits = 1000;
    const TemporaryFolder folder;
    backend::Database database(folder.path() / "bare.db", "CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (0);", 1,
                               true);
    // 1000 updates, each executed by itself, in 500 ms give 2000 per second.
    return kCommits * 1000 / millisecondsOf([&] {
               for (int i = 0; i < kCommits; ++i) database.execute("UPDATE t SET v = v + 1");
           });
}

// Sends the same request count times on one connection, each after the answer to the last, and
// returns how many were answered with 200.
int reportWins(tcp::socket socket, const Json& guest, int count) {
    http::request<http::string_body> request(http::verb::post, "/kzl19/v1/endmatch", 11);
    request.body() = Json::object({{"api_token", guest["api_token"]}, {"point", 1}, {"winCoin", 40}}).dump();
    // Sets the content length from the body, so it must follow the assignment of the body.
    request.prepare_payload();
    // Lives across the loop because a read may take in bytes beyond the current response.
    beast::flat_buffer buffer;
    int stored = 0;
    while (count-- > 0) {
        http::response<http::string_body> response;
        http::write(socket, request);
        http::read(socket, buffer, response);
        stored += response.result_int() == 200;
    }
    return stored;
}

void serverWrites() {
    constexpr int kClients = 64, kWritesEach = 100;
    LoadedServer loaded(kClients);
    std::atomic<int> stored = 0;
    const double milliseconds = millisecondsOf([&] {
        std::vector<std::jthread> clients;
        clients.reserve(loaded.guests.size());
        for (const Json& guest : loaded.guests) {
            // The capture is evaluated on the calling thread, so sockets are opened one after
            // another and each thread gets its own. The threads join when the vector leaves the
            // timed block, which therefore covers every write.
            clients.emplace_back([&, socket = loaded.connect()]() mutable {
                stored += reportWins(std::move(socket), guest, kWritesEach);
            });
        }
    });
    // Only stored writes count, so a refused request lowers the rate. The floor is measured after
    // the clients have finished and does not compete with them.
    const double rate = stored * 1000 / milliseconds, floor = bareCommitsPerSecond();
    report("server_writes_per_s", rate);
    report("server_writes_per_s_floor", floor);
    report("server_write_ratio", rate / floor);
}

class Duellist {
public:
    // The order matters: the websocket must be open before the Connect packet, and that comes
    // before the first event. Answers are not read here; a later await passes over them.
    Duellist(LoadedServer& loaded, const Json& guest) : stream_(loaded.connect()) {
        stream_.handshake("localhost", "/socket.io/?EIO=4&transport=websocket");
        stream_.write(asio::buffer(SocketPacket{SocketPacket::Type::Connect}.encode()));
        emit("setUserId", Json::object({{"userid", guest["userId"]}, {"api_token", guest["api_token"]}}));
    }

    void emit(std::string_view event, const Json& data) {
        stream_.write(asio::buffer(SocketPacket::event(event, data).encode()));
    }
    // Blocks until the named event arrives and drops all other packets on the way, so events must
    // be awaited in the order in which they come.
    Json await(std::string_view event) {
        for (;;) {
            beast::flat_buffer buffer;
            stream_.read(buffer);
            const SocketPacket packet = SocketPacket::decode(beast::buffers_to_string(buffer.data())).value();
            if (packet.data[0].asString() == event) return packet.data[1];
        }
    }

private:
    beast::websocket::stream<tcp::socket> stream_;
};

struct Duel {
    // Duel n takes guests 2n and 2n + 1, so duel 3 has guests 6 and 7 and no guest plays twice.
    // The constructor returns only when both sides have had matchReady, which leaves the pair
    // ready for relaying.
    Duel(LoadedServer& loaded, std::size_t number)
        : home(loaded, loaded.guests.at(2 * number)), away(loaded, loaded.guests.at(2 * number + 1)) {
        event = step("matchRequest", Json::object({{"type", 0}}), "MatchFound");
        step("JoinMatchRequest", event, "MatchStart");
        step("imReady", event, "matchReady");
        // Adds the score to the MatchFound data, so that the same document can be sent as every
        // sendEvent.
        event.set("evname", "setscore")
            .set("parameter", Json::object({{"myscore", 1}, {"matchSTRING", "M-SRV|M-SCORE"}}));
    }

    // Both sides ask before either waits, since waiting for one first would hang if the answer
    // needs both requests.
    Json step(std::string_view request, const Json& data, std::string_view answer) {
        home.emit(request, data);
        away.emit(request, data);
        home.await(answer);
        return away.await(answer);
    }

    Duellist home, away;
    Json event;
};

double loopbackMilliseconds(LoadedServer& loaded) {
    tcp::acceptor acceptor(loaded.io, {asio::ip::address_v4::loopback(), 0});
    tcp::socket near(loaded.io);
    // Connecting before accept works on one thread because the acceptor already listens and the
    // system queues the connection.
    near.connect(acceptor.local_endpoint());
    tcp::socket far = acceptor.accept();
    std::vector<double> samples(1000);
    char byte = 0;
    for (double& sample : samples) {
        sample = millisecondsOf([&] {
            near.send(asio::buffer(&byte, 1));
            far.receive(asio::buffer(&byte, 1));
        });
    }
    return percentile(samples, 0.99);
}

/// Fifty duels send at the same instant, again and again; each relay counts from the start of its burst.
void relay() {
    // 20 rounds of 500 duels in bursts of 50 make 200 bursts and 10,000 samples. 50 divides 500,
    // so no duel occurs twice in a burst.
    constexpr std::size_t kDuels = 500, kBurst = 50, kRounds = 20;
    LoadedServer loaded(2 * kDuels);
    // A deque grows without moving its elements, so the open connections stay where they were
    // built.
    std::deque<Duel> duels;
    while (duels.size() < kDuels) duels.emplace_back(loaded, duels.size());
    std::vector<double> samples;
    for (std::size_t first = 0; first < kRounds * kDuels; first += kBurst) {
        const double start = loaded.clock.steady();
        for (std::size_t i = first; i < first + kBurst; ++i)
            duels[i % kDuels].home.emit("sendEvent", duels[i % kDuels].event);
        // Answers are awaited in sending order, so a relay that arrives early is counted only when
        // its turn comes.
        for (std::size_t i = first; i < first + kBurst; ++i) {
            duels[i % kDuels].away.await("Matchevent");
            samples.push_back((loaded.clock.steady() - start) * 1000);
        }
    }
    report("relay_ms_p99", percentile(samples, 0.99));
    report("relay_ms_p99_floor", loopbackMilliseconds(loaded));
}

const Benchmark benchmarks[] = {{"server_writes", serverWrites}, {"relay", relay}};

}  // namespace

}  // namespace pertasa::bench
