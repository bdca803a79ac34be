#include "tests/backend/server_fixture.h"

#include <utility>

namespace pertasa::backend {

TestSocket::TestSocket(Server& server) : link_(server.connect()) {
    link_->send("40");
}

Json TestSocket::emit(std::string_view event, const Fields& data) {
    link_->send(SocketPacket::event(event, data.json, 1).encode());
    pump();
    return std::exchange(acknowledgement_, {});
}

Json TestSocket::take(std::string_view event) {
    pump();
    const auto found = std::ranges::find(events_, event, [](const Json& heard) { return heard[0].asString(); });
    if (found == events_.end()) return {};
    Json data = (*found)[1];
    events_.erase(found);
    return data;
}

std::vector<std::string> TestSocket::takeNames() {
    pump();
    std::vector<std::string> names;
    for (const Json& heard : std::exchange(events_, {})) names.push_back(heard[0].asString());
    return names;
}

void TestSocket::pump() {
    for (const std::string& frame : link_->receive()) {
        const SocketPacket packet = SocketPacket::decode(frame).value();
        if (packet.type == SocketPacket::Type::Ping) link_->send("3");
        if (packet.type == SocketPacket::Type::Event) events_.push_back(packet.data);
        if (packet.type == SocketPacket::Type::Ack) acknowledgement_ = packet.data[0];
    }
}

void ServerTest::restart() {
    server.emplace(clock, Server::Options::forTests(folder.path(), 1));
}

User ServerTest::guest(const Fields& members) {
    const Json record = call({}, "LoginAsGuest", {{"deviceSn", fmt::format("device {}", ++devices_)}})["data"];
    const User user{record["userId"].asString(), record["api_token"].asString()};
    give(user, members);
    return user;
}

void ServerTest::give(const User& user, const Fields& members) {
    EXPECT_TRUE(server->withAccount(user.id, [&](Account& stored) {
        for (const auto& [key, value] : members.json.members()) stored.profile.set(key, value);
    }));
}

Account ServerTest::account(const User& user) {
    Account copy;
    server->withAccount(user.id, [&](const Account& stored) { copy = stored; });
    return copy;
}

Response ServerTest::post(const User& user, std::string_view function, const Fields& body) {
    Json sent = body.json;
    if (!user.token.empty()) sent.set("api_token", user.token);
    return server->handle(std::string(function.starts_with('/') ? "" : "/kzl19/v1/").append(function), sent.dump());
}

Json ServerTest::call(const User& user, std::string_view function, const Fields& body) {
    const Response response = post(user, function, body);
    const Json reply = Json::parse(response.body);
    EXPECT_TRUE(response.status == 200 && reply.exists())
        << function << ": " << response.status << ' ' << response.body;
    return reply;
}

std::string ServerTest::refusal(const User& user, std::string_view function, const Fields& body) {
    const Account before = account(user);
    const Response response = post(user, function, body);
    EXPECT_TRUE(account(user) == before) << function << " changed the account";
    if (response.status == 200) return response.body;
    return fmt::format("{} {}", response.status, Json::parse(response.body)["status"].asString());
}

std::shared_ptr<TestSocket> ServerTest::connect(const User& user) {
    auto socket = std::make_shared<TestSocket>(*server);
    socket->emit("setUserId", {{"userid", user.id}, {"api_token", user.token}});
    sockets_.push_back(socket);
    return socket;
}

void ServerTest::pass(int seconds) {
    for (int second = 0; second < seconds; ++second) {
        clock.advance(1);
        server->tick();
        for (const auto& known : sockets_) {
            if (const auto socket = known.lock()) socket->pump();
        }
    }
}

}  // namespace pertasa::backend
