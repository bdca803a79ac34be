#include <csignal>

#include <sys/resource.h>

#include "backend/realtime/hub.h"
#include "tests/backend/fixture.h"
#include "tests/backend/hostile_values.h"
#include "tests/backend/socket_client.h"

namespace pertasa::backend {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// While it lives, this process can write to no file.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit nothing{0, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &nothing);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before_{};
};

class Realtime : public ServerTest {
protected:
    void pass(int seconds) {
        while (seconds-- > 0) {
            clock.advance(1);
            server->tick();
            for (auto* client : {&a, &b}) {
                if (*client) (*client)->listen();
            }
        }
    }
    void pair() {
        for (auto* client : {&*a, &*b}) client->emit("matchRequest", Json::object({{"type", 0}}));
        match = b->last["MatchFound"];
    }
    void startDuel() {
        pair();
        for (const char* step : {"JoinMatchRequest", "imReady"}) {
            for (auto* client : {&*a, &*b}) client->emit(step, match);
        }
        a->heard();
        b->heard();
    }
    void score(Client& client, int points) {
        client.emit("sendEvent",
                    Json(match).set("evname", "setscore").set("parameter", Json::object({{"myscore", points}})));
    }
    static std::vector<int> scoresIn(const Json& result) {
        return {result["result"][0]["score"].asInt(), result["result"][1]["score"].asInt()};
    }

    User rival = newGuest("second phone");
    std::optional<Client> a{std::in_place, *server, user.id, user.token},
        b{std::in_place, *server, rival.id, rival.token};
    Json match;
};

TEST_F(Realtime, ATieIsExtendedAndTheWinnerIsPaidOnce) {
    server->configure("BaceLayer_Prize_Coin", Json::array({50}));
    give(R"({"coin":0})");
    startDuel();
    EXPECT_NE(a->last["MatchStart"]["myturn"], b->last["MatchStart"]["myturn"]);
    pass(101);
    score(*a, 3);
    score(*b, -5);
    pass(200);
    EXPECT_THAT(b->heard(), ElementsAre("extratime", "Matchevent", "MatchResult"));
    EXPECT_THAT(scoresIn(b->last["MatchResult"]), ElementsAre(3, 0));
    EXPECT_EQ(profile()["coin"].asInt(), 50);
}

TEST_F(Realtime, ADuelAgainstTheComputerIsPaidAsADuelAndNoOtherKindIsBooked) {
    server->configure("BaceLayer_Prize_Coin", Json::array({50}));
    give(R"({"coin":0})");
    const Json paid = ok("endmatch", R"({"point":1,"type":0,"played_Player":[],"usedCoin":0})");
    EXPECT_EQ(paid["coin"].asInt(), 50);
    EXPECT_EQ(paid["KZL19_TotalLeaderBoard"].asInt(), 14);
    EXPECT_TRUE(paid.has("xp"));
    EXPECT_EQ(ok("endmatch", R"({"point":0,"type":0})")["coin"].asInt(), 50);

    const Account before = stored(user);
    EXPECT_EQ(call("endmatch", R"({"point":1,"type":5})").status, 400);
    EXPECT_TRUE(stored(user) == before);
}

TEST_F(Realtime, ALeaderWhoResignsLoses) {
    startDuel();
    score(*a, 5);
    a->emit("LossRequest", match);
    EXPECT_THAT(a->heard(), ElementsAre("MatchResult"));
    EXPECT_THAT(b->heard(), ElementsAre("Matchevent", "userLossRequest"));
    EXPECT_THAT(scoresIn(a->last["MatchResult"]), ElementsAre(0, 1));
}

TEST_F(Realtime, ATieThatOutlastsItsExtensionsPaysNobody) {
    server->configure("BaceLayer_Prize_Coin", Json::array({50}));
    startDuel();
    pass(161);
    EXPECT_THAT(a->heard(), ElementsAre("extratime", "extratime", "MatchResult"));
    EXPECT_EQ(profile()["coin"], stored(newGuest("c")).profile["coin"]);
}

TEST_F(Realtime, ADuelOutlivesAConnectionButNotARivalWhoNeverLoads) {
    pair();
    for (auto* client : {&*a, &*b}) client->emit("JoinMatchRequest", match);
    a->emit("imReady", match);
    a->heard();
    b.emplace(*server, rival.id, rival.token);
    EXPECT_THAT(b->heard(), ElementsAre("matchResume"));
    pass(31);
    EXPECT_THAT(a->heard(), ElementsAre("userDisconnect", "userConnectMacth", "userLossRequest"));
    EXPECT_THAT(scoresIn(b->last["MatchResult"]), ElementsAre(1, 0));
}

TEST_F(Realtime, ANewPasswordUnbindsOnlyTheSocketOfAnotherLogin) {
    const char* login = R"({"username":"arash","password":"one"})";
    ok("CompleteRegistration", login);
    ok("ChangePassword", R"({"oldPassword":"one","newPassword":"one"})");
    EXPECT_TRUE(a->emit("MyRequest", {}).exists());

    Client thief(*server, user.id, ok("Login", login)["data"]["api_token"].asString());
    EXPECT_TRUE(thief.emit("MyRequest", {}).exists());
    ok("ChangePassword", R"({"oldPassword":"one","newPassword":"two"})");
    EXPECT_FALSE(thief.emit("MyRequest", {}).exists());
}

TEST_F(Realtime, WhatCannotBeStoredIsNeverReportedAsDone) {
    startDuel();
    const Account before = stored(user);
    int status = 0;
    {
        const FullDisk fullDisk;
        status = call("endmatch", R"({"point":1})").status;
        b->emit("LossRequest", match);
    }
    EXPECT_EQ(status, 503);
    EXPECT_THAT(a->heard(), IsEmpty());
    EXPECT_TRUE(a->socket().isClosed() && b->socket().isClosed());
    EXPECT_TRUE(stored(user) == before);
    EXPECT_EQ(ok("endmatch", R"({"point":1})")["KZL19_TotalLeaderBoard"].asInt(), 14);
}

TEST_F(Realtime, AResultWaitsForAUserWhoWasAway) {
    startDuel();
    score(*a, 1);
    a.reset();
    pass(101);
    EXPECT_THAT(b->heard(), ElementsAre("Matchevent", "userDisconnect", "MatchResult"));
    a.emplace(*server, user.id, user.token);
    EXPECT_THAT(a->heard(), ElementsAre("MatchResult"));
}

TEST_F(Realtime, NobodyWaitsForEver) {
    pair();
    a->emit("JoinMatchRequest", match);
    pass(11);
    EXPECT_THAT(a->heard(), ElementsAre("RequestResult", "MatchFound", "MatchNotFound"));

    b->heard();
    for (auto* client : {&*a, &*b}) client->emit("matchRequest", Json::object({{"type", 3}}));
    pass(41);
    EXPECT_THAT(b->heard(), ElementsAre("RequestResult", "MatchNotFound"));

    const auto mute = server->connect();
    pass(50);
    EXPECT_TRUE(mute->isClosed());
    EXPECT_FALSE(a->socket().isClosed());
}

TEST_F(Realtime, AnOutsiderCanNeitherActInADuelNorPoseAsAPlayer) {
    startDuel();
    const User third = newGuest("third phone");
    Client outsider(*server, third.id, third.token), impostor(*server, user.id, third.token);
    EXPECT_EQ(outsider.emit("LossRequest", match), Json("refused"));
    EXPECT_FALSE(impostor.emit("LossRequest", match).exists());
    b->emit("sendStiker", Json(match).set("senderId", user.id).set("stikerID", 2));
    EXPECT_THAT(a->heard(), ElementsAre("resiveStiker"));
    EXPECT_EQ(a->last["resiveStiker"]["senderId"].asString(), rival.id);
    EXPECT_THAT(impostor.heard(), IsEmpty());
}

TEST_F(Realtime, OnlyFriendsChatAndInviteEachOther) {
    a->emit("FriendRequest", Json::object({{"friend_userid", rival.id}}));
    const Json id = Json::parse(b->emit("GetFriendRequest", {}).asString())[0]["rel_id"];
    const Json chat = Json::object({{"rel_id", id}, {"id", id}, {"requestId", id}, {"msg", "سلام'); --"}});
    EXPECT_EQ(a->emit("SendMsg", chat), Json("refused"));
    EXPECT_EQ(a->emit("AcceptFriend", chat), Json("refused"));
    b->emit("AcceptFriend", chat);
    a->emit("SendMsg", chat);
    b->emit("SendMsg", Json(chat).set("msg", "درود"));

    const Json history = Json::parse(a->emit("ChatHistory", chat).asString());
    EXPECT_EQ(history[0].dump(),
              Json::object({{"rel_id", id}, {"sender", user.id}, {"msg", chat["msg"]}, {"date", "2026-01-08:12:00:00"}})
                  .dump());
    EXPECT_EQ(history[1]["sender"].asString(), rival.id);
    const User third = newGuest("third phone");
    EXPECT_EQ(Client(*server, third.id, third.token).emit("ChatHistory", chat), Json("refused"));
    EXPECT_EQ(
        server->handle("/word/v1/GetFriendList", Json::object({{"userid", user.id}, {"api_token", third.token}}).dump())
            .status,
        401);

    a->emit("Send_FriendlyMatch", Json::object({{"friendUserId", rival.id}}));
    EXPECT_EQ(a->emit("Accept_FriendlyMatch", chat), Json("refused"));
    b->emit("Accept_FriendlyMatch", chat);
    EXPECT_EQ(a->heard().back(), "MatchFound");
}

TEST_F(Realtime, HostileEventsHarmNobodyElse) {
    for (const std::string& name : EventHandler::names()) {
        for (const Json& value : hostileValues()) {
            Client attacker(*server, user.id, user.token);
            Json data;
            for (const char* key : {"matchId", "type", "rel_id", "id", "msg", "friend_userid", "friendUserId",
                                    "requestId", "userId", "userid"})
                data.set(key, value);
            attacker.emit(name, data);
            attacker.emit(name, value);
        }
    }
    for (const char* broken : {"", "42[", "4", "\xFF", "43[]", "42[\"sendEvent\",\xFF]"}) {
        Client attacker(*server, user.id, user.token);
        attacker.socket().send(broken);
        EXPECT_TRUE(attacker.socket().isClosed()) << broken;
    }
    EXPECT_THAT(b->heard(), IsEmpty());
    EXPECT_FALSE(b->socket().isClosed());
}

}  // namespace
}  // namespace pertasa::backend
