#include <fmt/core.h>

#include "backend/bags.h"
#include "backend/clubs.h"
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

constexpr int kHour = 3600;

class HeadToHead : public ServerTest {
protected:
    /// Another user with a full squad, who is therefore offered first.
    User newRival() {
        User rival = newGuest("second phone");
        server->withAccount(rival.id, [](Account& account) {
            account.profile.set("players", generatedClub(Content({}), 1, 1)["players"]);
        });
        return rival;
    }
    Json offers() { return ok("H2h_GetTeam")["allteam"]; }
    Json report(const Json& offer, int own, int other, int key = 0) {
        return ok("H2h_EndMath", fmt::format(R"({{"OppUserID": {}, "hscore": {}, "ascore": {}, "key": {}}})",
                                             offer["userid"].dump(), own, other, key));
    }
    int revenge(const User& as, int starter, int own) {
        const std::string body =
            fmt::format(R"({{"oppUserId": "{}", "hscore": {}, "ascore": {}}})", user.id, starter, own);
        return Json::parse(call(as, "H2h_Revenge", body).body)["key"].asInt();
    }
    /// The keys that collecting the duel against this user brings, whatever the request claims.
    int collect(const std::string& opponent) {
        const int before = keys();
        ok("H2h_GetKey", fmt::format(R"({{"oppUserId": "{}", "key": 999, "type": "match"}})", opponent));
        return keys() - before;
    }
    int keys() { return profile()["h2hKey"].asInt(); }
};

TEST_F(HeadToHead, FourDifferentTeamsAreOfferedAndCanBeFetchedAgain) {
    const User rival = newRival();
    newGuest("a phone without a squad");
    std::set<std::string> ids;
    for (const Json& offer : offers()) {
        const std::string id = *ids.insert(offer["userid"].asString()).first;
        EXPECT_EQ(offer["FakeMacth"].asBool(), id != rival.id);
        EXPECT_GE(offer["players"].size(), 7);
        EXPECT_EQ(ok("H2h_GetDataTeam", Json::object({{"userid", id}}).dump())["players"], offer["players"]);
    }
    EXPECT_EQ(ids.size(), 4);
    EXPECT_TRUE(ids.contains(rival.id));
}

TEST_F(HeadToHead, AnOfferIsSettledOnceAndByItsOwnStake) {
    give(R"({"h2hKey": 30, "coin": 0})");
    const Json offered = offers();
    const Json &won = offered[std::size_t{0}], &lost = offered[1], &left = offered[2];
    EXPECT_TRUE(report(won, 0, 0)["H2H"].empty());
    clock.advance(5 * kHour);

    const Json first = report(won, 9, 4, 500);
    EXPECT_EQ(first["h2hKey"].asInt(), 30 + won["Key"].asInt());
    EXPECT_GT(first["coin"].asInt(), 0);
    EXPECT_EQ(report(won, 9, 4, 500), first);
    EXPECT_EQ(report(won, 0, 15, -20)["h2hKey"], first["h2hKey"]);
    EXPECT_EQ(report(lost, 4, 4, 500)["h2hKey"], first["h2hKey"]);
    EXPECT_EQ(report(Json::object({{"userid", "never offered"}}), 9, 0)["coin"].asInt(), 0);
    EXPECT_EQ(report(left, 0, 15, -20)["h2hKey"].asInt(), first["h2hKey"].asInt() - 20);
    EXPECT_EQ(profile()["coin"], first["coin"]);
    EXPECT_EQ(profile()["h2hwin"].asInt(), 1);
}

TEST_F(HeadToHead, ARevengeIsPlayedOnceAndDecidesWhatTheStarterCollects) {
    const User rival = newRival();
    const struct {
        int starter, avenger, forAvenger, forStarter;
    } outcomes[] = {{3, 7, 15, 10}, {7, 3, 0, 25}, {5, 5, 0, 15}};
    int rivalsKeys = 0;
    for (const auto& outcome : outcomes) {
        report(offers()[std::size_t{0}], 9, 4);
        EXPECT_EQ(collect(rival.id), 0);
        rivalsKeys += outcome.forAvenger;
        EXPECT_EQ(revenge(rival, outcome.starter, outcome.avenger), rivalsKeys);
        EXPECT_EQ(revenge(rival, 0, 9), rivalsKeys);
        EXPECT_EQ(collect(rival.id), outcome.forStarter);
        EXPECT_EQ(collect(rival.id), 0);
    }

    report(offers()[std::size_t{0}], 9, 4);
    clock.advance(3 * kHour);
    EXPECT_EQ(revenge(rival, 0, 9), rivalsKeys);
    EXPECT_EQ(collect(rival.id), 25);
}

TEST_F(HeadToHead, ThePeriodsFineIsTakenOnceAndNeverBelowZero) {
    give(R"({"h2hKey": 120})");
    offers();
    EXPECT_EQ(ok("H2h_EndPlayTime", R"({"key": 75})")["h2hKey"].asInt(), 45);
    EXPECT_EQ(ok("H2h_EndPlayTime", R"({"key": 75})")["h2hKey"].asInt(), 45);
    offers();
    EXPECT_EQ(ok("H2h_EndPlayTime", R"({"key": 100})")["h2hKey"].asInt(), 0);
}

TEST_F(HeadToHead, TheKeyBagTakesItsKeysAndPaysByItsLevel) {
    give(R"({"h2hKey": 139, "gem": 0})");
    EXPECT_EQ(ok("H2h_OpenBag", R"({"items": [{"sku": "Ball", "id": "30"}]})"),
              Json::parse(R"({"h2hKey": 79, "h2hBagLevel": 1, "gem": 4, "coin": 180})"));
    EXPECT_EQ(call("H2h_OpenBag").body, "keyneeed");
    EXPECT_EQ(profile()["gem"].asInt(), 4);
    EXPECT_TRUE(ownsItem(profile(), "Ball", "30"));
}

}  // namespace
}  // namespace pertasa::backend
