// Requests that the game could not have sent, each outside the rule of one field for this user at this moment: each is
// refused whole, and the stored account stays as it was.

#include <fmt/core.h>

#include "backend/calendar.h"
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

class Refusals : public ServerTest {
protected:
    struct Step {
        std::string_view function;
        std::string body;
    };
    struct Row {
        std::string_view what;
        /// Members laid over the profile of a new guest of level 6, and the calls that come first.
        std::string_view given;
        std::vector<Step> before;
        Step asked;
        int status;
        /// The word of a refusal that answers 200; empty for any other.
        std::string_view word = {};
    };

    void check(const Row& row) {
        SCOPED_TRACE(row.what);
        user = newGuest(row.what);
        server->withAccount(user.id, [&](Account& account) { account.record.set("level", 6); });
        give(row.given.empty() ? "{}" : row.given);
        for (const Step& step : row.before) ok(step.function, step.body);

        const Account before = stored(user);
        const Response response = call(row.asked.function, row.asked.body);
        EXPECT_EQ(response.status, row.status) << response.body;
        if (!row.word.empty()) {
            EXPECT_EQ(response.body, row.word);
        }
        EXPECT_EQ(stored(user), before) << "a refusal changed the account";
    }
};

TEST_F(Refusals, EachFieldOutsideTheGamesRuleForThisUserIsRefused) {
    const int tomorrow = Moment::of(clock).day() + 1;
    const std::vector<Row> rows = {
        {"login ladder's next step on the day of a claim",
         "",
         {{"DailyLogin_TakeReward", R"({"level": 1, "gift": 10})"}},
         {"DailyLogin_TakeReward", R"({"level": 2, "gift": 20})"},
         409},
        {"login ladder's step other than today's, at today's gift",
         "",
         {},
         {"DailyLogin_TakeReward", R"({"level": 7, "gift": 10})"},
         409},
        {"key bag with two head-to-head kits",
         R"({"h2hKey": 60})",
         {},
         {"H2h_OpenBag", R"({"items": [{"sku": "KitClub", "id": "ARS_H"}, {"sku": "KitClub", "id": "ARS_A"}]})"},
         409},
        {"shop bag with two new players where its table promises one",
         R"({"gem": 90})",
         {},
         {"ApplayBag", R"({"sku": "Bag2", "new_players": [{"id": "IRI3", "level": 1}, {"id": "IRI12", "level": 1}]})"},
         409},
        {"shop bag of a product of another list", R"({"gem": 1000})", {}, {"ApplayBag", R"({"sku": "Coin1"})"}, 400},
        {"story's first win with more technique uses than its province gives",
         "",
         {},
         {"Story_EndMatch",
          R"({"Step": 1, "star": 3, "WinCoin": 0, "WinEcash": 0, "actions": [{"id": "IRI1", "type": "SRV_Fire", "count": 1000}]})"},
         409},
        {"story step past the map", "", {}, {"Story_EndMatch", R"({"Step": 187, "star": 0})"}, 400},
        {"daily match of another day",
         "",
         {},
         {"Start_DayMatch", fmt::format(R"({{"daymatchid": {}1, "myteam": "H"}})", tomorrow)},
         404},
        {"wheel's other slot on the day of a spin",
         "",
         {{"openSpin", R"({"id": 0})"}},
         {"openSpin", R"({"id": 24})"},
         200,
         "early"},
        {"classic report of a ladder that does not exist",
         "",
         {},
         {"endClassicTrnment", R"({"type": 3, "point": 1})"},
         400},
        {"slot past the last", "", {}, {"openBag", R"({"place": 4, "cost": -1})"}, 400},
        {"first squad with a card of no table",
         R"({"players": []})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "XYZ1"}]})"},
         400},
        {"season day past the season's end",
         R"({"gem": 40})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_FreeDay", R"({"day": 15, "cost": 20})"},
         404},
    };
    for (const Row& row : rows) check(row);
}

}  // namespace
}  // namespace pertasa::backend
