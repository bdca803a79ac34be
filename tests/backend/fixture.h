#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/log.h"
#include "engine/core/prize_tables.h"
#include "engine/core/socket_packet.h"

namespace pertasa::backend {

/// A server on a clock of its own, with one guest. An error in the log fails the test.
class ServerTest : public testing::Test {
protected:
    struct User {
        std::string id, token;
    };

    Response post(std::string_view function, const Json& body) {
        return server->handle("/kzl19/v1/" + std::string(function), body.dump());
    }
    /// Calls a function as a user, with a body given as JSON text.
    Response call(const User& as, std::string_view function, std::string_view body = "{}") {
        return post(function, Json::tryParse(body).value().set("api_token", as.token));
    }
    Response call(std::string_view function, std::string_view body = "{}") { return call(user, function, body); }
    /// The reply of a call that must succeed.
    Json ok(std::string_view function, std::string_view body = "{}") {
        const Response response = call(function, body);
        EXPECT_EQ(response.status, 200) << function << ": " << response.body;
        EXPECT_TRUE(Json::tryParse(response.body)) << function << ": " << response.body;
        return Json::parse(response.body);
    }

    User newGuest(std::string_view device) {
        const Json record = Json::parse(post("LoginAsGuest", Json::object({{"deviceSn", device}})).body)["data"];
        return {record["userId"].asString(), record["api_token"].asString()};
    }
    Account stored(const User& who) {
        Account copy;
        server->withAccount(who.id, [&](Account& account) { copy = account; });
        return copy;
    }
    Json profile() { return stored(user).profile; }
    /// Lays these members over the guest's stored profile.
    void give(std::string_view members) {
        const Json given = Json::tryParse(members).value();
        server->withAccount(user.id, [&](Account& account) {
            for (const auto& [key, value] : given.members()) account.profile.set(key, value);
        });
    }
    /// Sets the count of won matches that the profile carries.
    void setWins(int wins) {
        server->withAccount(user.id,
                            [&](Account& account) { account.profile.edit("MetaData").set("WinMatchCount", wins); });
    }
    /// The wins before a friendly win that leaves a slot bag of this length: the quick ones only at their own win.
    static int winsBeforeBagOf(int seconds) {
        return seconds == prizes::kFirstBagSeconds    ? prizes::kFirstFriendlyBagWin - 1
               : seconds == prizes::kSecondBagSeconds ? prizes::kFirstFriendlyBagWin
                                                      : prizes::kFirstFriendlyBagWin + 5;
    }
    void restartServer() {
        server.reset();
        server.emplace(clock, Server::Options::forTests(folder.path(), 1));
    }

    LogSink sink{[](LogLevel level, std::string_view line) { EXPECT_NE(level, LogLevel::Error) << line; }};
    TemporaryFolder folder;
    /// Thursday 8 January 2026, at noon.
    ManualClock clock{1767873600};
    std::optional<Server> server{std::in_place, clock, Server::Options::forTests(folder.path(), 1)};
    User user = newGuest("first phone");
};

}  // namespace pertasa::backend
