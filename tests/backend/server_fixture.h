#pragma once

// A server in this process, on a clock of its own, for the tests of its functions and events:
//
//     TEST_F(Gifts, ConvertsPoints) {
//         const User user = guest({{"tpoint", 150}});
//         EXPECT_EQ(call(user, "ConverTpToGem")["gem"], profile(user)["gem"]);
//         EXPECT_EQ(refusal(user, "applayGiftCode", {{"GiftId", "nonsense"}}), "NotValid");
//     }

#include <deque>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/log.h"
#include "engine/core/socket_packet.h"

namespace pertasa {

inline void PrintTo(const Json& value, std::ostream* out) {
    *out << value.dump();
}

}  // namespace pertasa

namespace pertasa::backend {

struct User {
    std::string id, token;
};

/// A JSON object, written as its members in braces.
struct Fields {
    Fields(std::initializer_list<Json::Member> members = {}) : json(Json::object(members)) {}
    explicit Fields(Json object) : json(std::move(object)) {}

    Json json;
};

/// One Socket.IO connection that answers pings and keeps the events that it hears.
class TestSocket {
public:
    explicit TestSocket(Server& server);

    /// Gives the acknowledgement, or null if none came.
    Json emit(std::string_view event, const Fields& data = {});
    /// Takes the oldest event of this name and gives its data, or null if there is none.
    Json take(std::string_view event);
    /// Takes all events and gives their names.
    std::vector<std::string> takeNames();
    void pump();
    LocalSocket& link() { return *link_; }

private:
    std::unique_ptr<LocalSocket> link_;
    std::deque<Json> events_;
    Json acknowledgement_;
};

/// A logged error fails the test.
class ServerTest : public testing::Test {
protected:
    /// 8 January 2026.
    static constexpr double kThursdayNoon = 1767873600;

    ServerTest() { restart(); }
    /// Stops the server and starts it again on the same folder.
    void restart();

    /// A new account on a device of its own, with these members laid over its profile.
    User guest(const Fields& members = {});
    void give(const User& user, const Fields& members);
    Account account(const User& user);
    Json profile(const User& user) { return account(user).profile; }

    /// Calls a function with the user's token. An empty User sends none.
    Response post(const User& user, std::string_view function, const Fields& body = {});
    /// The reply of a call that must succeed.
    Json call(const User& user, std::string_view function, const Fields& body = {});
    /// The bare word, or the status and reason such as "409 email", of a call that must change nothing.
    std::string refusal(const User& user, std::string_view function, const Fields& body = {});

    /// A socket that has sent this user's id and token.
    std::shared_ptr<TestSocket> connect(const User& user);
    /// Lets time pass, with the server's timers running and the sockets answering pings.
    void pass(int seconds);

    LogSink errors{[](LogLevel level, std::string_view line) { EXPECT_NE(level, LogLevel::Error) << line; }};
    TemporaryFolder folder;
    ManualClock clock{kThursdayNoon};
    std::optional<Server> server;

private:
    std::vector<std::weak_ptr<TestSocket>> sockets_;
    int devices_ = 0;
};

}  // namespace pertasa::backend
