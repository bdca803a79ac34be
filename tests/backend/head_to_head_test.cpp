/*
 * Plays head-to-head duels through the server's requests: the offers of a period, the report of a
 * result, the opponent's revenge and the collecting of its keys. The helpers of the test class
 * build these requests, and the tests read the replies and stored balances. Order matters: a
 * report pays only for an offer that was fetched before, and a revenge needs a duel that the user
 * has reported. The tests move the clock on themselves to end periods and revenge windows.
 */
#include <fmt/core.h>

#include "backend/bags.h"
#include "backend/clubs.h"
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

// In seconds, the unit in which the tests advance the clock.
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
    // The id goes in through `dump`, which brings its own quotes, so the pattern has none around
    // it. `key` is only a claim: a win pays the offer's own stake, while a loss takes the negative
    // amount claimed.
    Json report(const Json& offer, int own, int other, int key = 0) {
        return ok("H2h_EndMath", fmt::format(R"({{"OppUserID": {}, "hscore": {}, "ascore": {}, "key": {}}})",
                                             offer["userid"].dump(), own, other, key));
    }
    // `hscore` holds the starter's goals and `ascore` the avenger's, so 3 to 7 is a win for `as`.
    // The result is the avenger's whole key balance after the request, not the gain.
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
        // An id other than the rival's must belong to a fake team, so the guest without a squad
        // cannot appear as a real one.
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
    // A report of 0:0 leaves the offer open, since the same offer still pays its stake five hours
    // later.
    EXPECT_TRUE(report(won, 0, 0)["H2H"].empty());
    clock.advance(5 * kHour);

    // The first result stands: with a stake of 15, say, 30 keys become 45, the claimed 500 is
    // ignored, and a later report of a loss takes nothing away.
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
        // Each duel in a period of its own.
        clock.advance(4 * kHour);
        report(offers()[std::size_t{0}], 9, 4);
        // Nothing can be collected while the rival's revenge is still open.
        EXPECT_EQ(collect(rival.id), 0);
        rivalsKeys += outcome.forAvenger;
        EXPECT_EQ(revenge(rival, outcome.starter, outcome.avenger), rivalsKeys);
        EXPECT_EQ(revenge(rival, 0, 9), rivalsKeys);
        EXPECT_EQ(collect(rival.id), outcome.forStarter);
        EXPECT_EQ(collect(rival.id), 0);
    }

    clock.advance(4 * kHour);
    report(offers()[std::size_t{0}], 9, 4);
    // Three hours exceed the revenge window, so the rival's 9:0 counts for nothing and the starter
    // collects 25, as after a lost revenge.
    clock.advance(3 * kHour);
    EXPECT_EQ(revenge(rival, 0, 9), rivalsKeys);
    EXPECT_EQ(collect(rival.id), 25);
}

/// A revenge begun inside its window may end ten minutes after it; one reported later changes nothing for either user,
/// and the duel that is over is not listed.
TEST_F(HeadToHead, ARevengePastItsWindowChangesNothing) {
    const User rival = newRival();
    report(offers()[std::size_t{0}], 9, 4);
    // One second past the window: 7200 + 600 + 1 = 7801. The accounts are copied after this, so
    // that the comparison covers the late request alone.
    clock.advance(2 * kHour + 10 * 60 + 1);
    const Account rivals = stored(rival), starters = stored(user);
    const Response late = call(rival, "H2h_Revenge",
                               fmt::format(R"({{"oppUserId": "{}", "hscore": 0, "ascore": 9, "key": 0}})", user.id));
    EXPECT_EQ(late.status, 200);
    EXPECT_TRUE(Json::parse(late.body)["H2H"].empty()) << late.body;
    EXPECT_EQ(stored(rival), rivals);
    EXPECT_EQ(stored(user), starters);
}

TEST_F(HeadToHead, ThePeriodsFineIsTakenOnceAndNeverBelowZero) {
    give(R"({"h2hKey": 120})");
    offers();
    EXPECT_EQ(ok("H2h_EndPlayTime", R"({"key": 75})")["h2hKey"].asInt(), 45);
    EXPECT_EQ(ok("H2h_EndPlayTime", R"({"key": 75})")["h2hKey"].asInt(), 45);
    clock.advance(4 * kHour);
    // The new period has to be fetched before its fine is due; 45 keys less 100 then end at 0, not
    // at -55.
    offers();
    EXPECT_EQ(ok("H2h_EndPlayTime", R"({"key": 100})")["h2hKey"].asInt(), 0);
}

/// A period gives a lone player one stand-in's attack, and so keys for its revenge: a new one comes only once the
/// running period is over or more than two of its offers are played, as the game asks for it.
TEST_F(HeadToHead, ANewPeriodComesOnlyAsTheGameAsksForIt) {
    const auto attacks = [&] {
        const Json duels = ok("H2h_GetNowData")["H2H"];
        return std::ranges::count_if(duels, [&](const Json& duel) { return duel["OppUserID"] == Json(user.id); });
    };
    const Json first = offers();
    EXPECT_EQ(offers(), first) << "asked for again while it runs, the period's offers come again";
    // The clock stands still here, so new periods come from played offers: three losses use up a
    // period, and ten make 3 + 3 + 3 + 1, four periods with one attack each.
    for (int lost = 0; lost < 10; ++lost) report(offers()[static_cast<std::size_t>(lost % 4)], 0, 15);
    EXPECT_EQ(attacks(), 4);

    clock.advance(4 * kHour);
    const Json after = offers();
    EXPECT_NE(after[std::size_t{0}]["userid"], first[std::size_t{0}]["userid"]) << "a period that is over is new";
}

TEST_F(HeadToHead, TheKeyBagTakesItsKeysAndPaysByItsLevel) {
    give(R"({"h2hKey": 139, "gem": 0})");
    // 139 keys less 60 leave 79, yet the next bag is refused with them, so the second level costs
    // more.
    EXPECT_EQ(ok("H2h_OpenBag", R"({"items": [{"sku": "KitClub", "id": "ARS_H"}]})"),
              Json::parse(R"({"h2hKey": 79, "h2hBagLevel": 1, "gem": 4, "coin": 180})"));
    EXPECT_EQ(call("H2h_OpenBag").body, "keyneeed");
    EXPECT_EQ(profile()["gem"].asInt(), 4);
    EXPECT_TRUE(ownsItem(profile(), "KitClub", "ARS_H"));
}

}  // namespace
}  // namespace pertasa::backend
