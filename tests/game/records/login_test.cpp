// What the records do during a login against the real server.

#include "apps/harness/account_commands.h"
#include "backend/server.h"
#include "engine/device/phone.h"
#include "tests/game/records/fixture.h"

namespace pertasa {
namespace {

// The wire's list of calls goes on growing through restarts, so testsAskedFor() and menuStarts()
// give totals for the whole session, not for the last login.
class RecordsAtLogin : public RecordsTest {
protected:
    void runTests(std::string_view list) { session.server().configure("ABTestList", json(list)); }
    void logIn() { harness::given(session, json(R"({"wins": 5})")); }
    void restart() {
        session.restart();
        harness::waitForMenu(session);
    }
    std::string testsAskedFor() {
        return Json::arrayOf(sent("Set_ABTestGroup"), [](const Json& body) { return body["testName"]; }).dump();
    }
    std::ptrdiff_t menuStarts() {
        return std::ranges::count_if(sent("SendAnalyticEvent"), [](const Json& body) {
            return body.dump().find("\"Login\"") != std::string::npos;
        });
    }
};

// The list is walked in order. "fresh", "later" and "rich" are passed over without a request,
// since this player does not meet their conditions. "full" is asked for, but its limit of 0 lets
// nobody in, so "T" comes next, and its answer ends the search before "second".
TEST_F(RecordsAtLogin, TheFirstOpenTestIsEnteredOnceAndRemembered) {
    runTests(
        R"([{"testName": "fresh", "targetSeg": ["NewUser"], "max": 9}, {"testName": "later", "minVersion": 2.5, "max": 9},
        {"testName": "rich", "targetSeg": ["whale"], "max": 9}, {"testName": "full", "max": 0},
        {"testName": "T", "groupCount": 2, "max": 9}, {"testName": "second", "max": 9}])");
    // Settings for a test's group carry the test and group in their key: in group A of T, a lookup
    // of "Speed" finds T_A_Speed.
    session.server().configure("T_A_Speed", 7);
    logIn();
    EXPECT_EQ(testsAskedFor(), R"(["full","T"])");
    EXPECT_EQ(menuStarts(), 1);
    EXPECT_EQ(config().FindConfigInt("Speed"), 7);

    restart();
    EXPECT_EQ(testsAskedFor(), R"(["full","T"])");
    // The event goes out with the joined test and group in front, then once more under its bare
    // name, hence the look at the last two records.
    ABTestHndlr::ins->SendAllTest_DesignEvent("E");
    const std::vector<Json> events = phone().recorded("design");
    EXPECT_EQ(events.end()[-2]["name"].asString(), "T_A:E");
    EXPECT_EQ(events.back()["name"].asString(), "E");

    // A saved test that the server no longer lists is forgotten, and the active group goes back to
    // the text "NULL".
    runTests("[]");
    restart();
    EXPECT_EQ(store().getString("ABTest_Saved"), "[]");
    EXPECT_EQ(ABTestHndlr::ins->GetActiveTestGroup(), "NULL");
}

TEST_F(RecordsAtLogin, TheGroupRequestItsReplyAndEachOnboardingStepAreLogged) {
    runTests(R"([{"testName": "T", "groupCount": 2, "max": 9}])");
    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel level, std::string_view line) {
        EXPECT_NE(level, LogLevel::Error) << line;
        lines.emplace_back(line);
    });
    logIn();
    ABTestHndlr::ins->SendAllTest_OnboardingEvent("x");
    const auto logged = [&](std::string_view text) { return std::ranges::count(lines, text); };
    EXPECT_EQ(logged("Run SetTestGroup..."), 1);
    EXPECT_EQ(std::ranges::count_if(lines, [](const auto& line) { return line.starts_with(R"({"testGroup")"); }), 1);
    EXPECT_EQ(logged("OnboardV3:x"), 1);
}

TEST_F(RecordsAtLogin, ANewUserWaitsForTheTestsOfNewUsers) {
    runTests(R"([{"testName": "any", "max": 9}, {"testName": "fresh", "targetSeg": ["NewUser"], "max": 0}])");
    ABTestHndlr::ins->DebugMode = true;
    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    session.tap("guest");
    harness::waitForMenu(session);
    // List order does not decide here: "fresh" is asked for first, and "any" gets its turn once
    // the limit of 0 has turned the user away.
    EXPECT_EQ(testsAskedFor(), R"(["fresh","any"])");
    // Passed over once while the new users' test waited for its answer.
    EXPECT_EQ(std::ranges::count(lines, "can"), 1);
}

TEST_F(RecordsAtLogin, AReplyWithoutAGroupCountsAsAFailure) {
    runTests(R"([{"testName": "T", "max": 9}])");
    session.wire().tamper = [](const harness::Wire::Call& call, int&, std::string& content) {
        // The status is left alone, so only the missing group makes this reply a failure.
        if (call.function == "Set_ABTestGroup") content = "{}";
    };
    // The saved tests are cut-off JSON, which must not stop the login either.
    harness::given(session, json(R"({"wins": 5, "store": {"ABTest_Saved": "[{broken"}})"));
    EXPECT_EQ(ABTestHndlr::ins->GetActiveTestGroup(), "NULL");
    EXPECT_EQ(phone().recorded("error").at(0)["message"].asString(), "ABtest:SubmitInTestFail");
    EXPECT_EQ(menuStarts(), 1);
}

TEST_F(RecordsAtLogin, AnOwnedCardMayComeFromTheServersOwnList) {
    session.wire().tamper = [](const harness::Wire::Call& call, int&, std::string& content) {
        if (call.function != "get_user_profile") return;
        Json reply = Json::parse(content);
        reply.edit("serverdata").set("ServerPlayer", json(R"([{"id": "NEW1", "post": "WH", "type": "SuperStar"}])"));
        // The profile row has only an id and a level, so the card's post and type have to come
        // from the ServerPlayer entry in the same reply.
        reply.edit("profile").edit("players").push(json(R"({"id": "NEW1", "level": 3})"));
        content = reply.dump();
    };
    logIn();
    ASSERT_TRUE(user().MyTeam.PlayerInMyTeam("NEW1"));
    EXPECT_EQ(user().MyTeam.findPlayer("NEW1")->Overal(), 46);
}

}  // namespace
}  // namespace pertasa
