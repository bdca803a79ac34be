/*
 * Checks accounts and player functions from outside, by posting JSON to a server and comparing
 * statuses, replies and stored records. The fixture supplies the server, its folder, a clock and a
 * first guest, who makes the calls unless another user is named. Time passes when a test advances
 * the clock, in seconds, and a restart shows what has survived in the folder. The Login tests
 * cover registration, passwords, recovery, bans and damaged storage; the Functions tests cover
 * squads, matches, boards and gifts, often by sending a request twice to prove that it counts
 * once.
 */
#include <fstream>

#include "backend/clubs.h"
#include "backend/road.h"
#include "engine/core/strings.h"
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

using testing::HasSubstr;
using testing::Not;

class Login : public ServerTest {
protected:
    void registerAsArash() {
        ok("CompleteRegistration", R"({"username":"arash","password":"secret1","email":"a@b.ir"})");
    }
    // Logs in as "Arash" although "arash" is registered, so each success also shows that case does
    // not matter.
    int loginStatus(std::string_view password) {
        return post("Login", Json::object({{"username", "Arash"}, {"password", password}})).status;
    }
    int recoverStatus(std::string_view code) {
        return post("authrecovery", Json::object({{"email", "a@b.ir"}, {"code", code}, {"newpassword", "fresh"}}))
            .status;
    }
    // The reply gives away the username but not the code. That goes to a file in the outbox, as
    // the last word of the message.
    std::string askForCode() {
        EXPECT_EQ(ok("ForgotPassword", R"({"email":"a@b.ir"})").dump(), R"({"username":"arash"})");
        return splitWords(readFile(folder.path() / "outbox/arash.txt").value()).back();
    }
};

TEST_F(Login, OnlyTheFirstProfileLoadCountsAsTheFirstLogin) {
    const Json first = ok("get_user_profile");
    EXPECT_EQ(first["profile"]["MetaData"]["LoginCount"].asInt(), 1);
    EXPECT_EQ(first["weekday"].asInt(), 3);
    // The fixture's clock stands at noon, 43200 seconds into the day.
    EXPECT_EQ(first["serverdata"]["now_second"].asInt(), 12 * 3600);
    restartServer();
    EXPECT_EQ(ok("get_user_profile")["profile"]["MetaData"]["LoginCount"].asInt(), 2);
    // On this server a device may have a second guest at once; the next test shows a server that
    // makes it wait.
    EXPECT_NE(newGuest("first phone").id, user.id);
}

TEST_F(Login, ADeviceWaitsADayBetweenGuestsOnAServerOfItsOwn) {
    // The running server is destroyed before another one opens the same folder.
    server.reset();
    server.emplace(clock, Server::Options{folder.path(), 1, false, true});
    EXPECT_EQ(post("LoginAsGuest", Json::object({{"deviceSn", "first phone"}})).body, R"({"status":"exist"})");
    EXPECT_FALSE(newGuest("second phone").id.empty());
    // Exactly one day is already enough for the device that was refused above.
    clock.advance(86400);
    EXPECT_FALSE(newGuest("first phone").id.empty());
}

TEST_F(Login, RegistrationRefusesWhatIsTakenOrMalformedAndBearsARepeat) {
    registerAsArash();
    // The same account repeats the same data, as after a lost reply, and must not be told that the
    // name is taken.
    registerAsArash();
    const User other = newGuest("second phone");
    // The first two differ from arash's name and address in case alone, and still count as taken.
    // The last one has a fine name, but its password is refused with the same reason as a
    // malformed name.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"username":"ARASH","password":"abc"})", "username"},
        {R"({"username":"bijan","password":"abc","email":"A@B.ir"})", "email"},
        {R"({"username":"../x","password":"abc"})", "bad name"},
        {R"({"username":"bijan","password":"رمزی"})", "bad name"},
    };
    for (const auto& [body, reason] : refused)
        EXPECT_THAT(call(other, "CompleteRegistration", body).body, HasSubstr(reason));
    // None of the refusals may have registered the account halfway.
    EXPECT_TRUE(stored(other).record["guest"].asBool());
    // A registered account cannot register again under another name.
    EXPECT_EQ(call("CompleteRegistration", R"({"username":"again","password":"abc"})").status, 403);
}

TEST_F(Login, NoSecretIsStoredInTheClearOrShownToOthers) {
    registerAsArash();
    ok("endmatch", R"({"point":1})");
    const std::string seen = call(newGuest("b"), "OtherUserData", R"({"userid":")" + user.id + "\"}").body +
                             ok("leaderboard", R"({"type":"top","leaderBoard":"KZL19_DayLeaderBoard"})").dump();
    // Proves that the replies do contain the account; without this, empty replies would pass all
    // the checks below.
    EXPECT_THAT(seen, HasSubstr("arash"));
    for (const std::string& secret :
         {user.token, std::string("a@b.ir"), std::string("argon2"), std::string("first phone")}) {
        EXPECT_THAT(seen, Not(HasSubstr(secret)));
    }
    ok("SendAnalyticEvent", R"({"txt":"Login"})");
    // Stopping the server closes the database before the file is read as raw bytes.
    server.reset();
    const std::string file = readFile(folder.path() / "pertasa.db").value();
    EXPECT_TRUE(contains(file, "$argon2id$"));
    EXPECT_FALSE(contains(file, "secret1") || contains(file, user.token));
    // The folder must be open to its owner and to nobody else; an additional permission fails the
    // comparison.
    EXPECT_EQ(std::filesystem::status(folder.path()).permissions(), std::filesystem::perms::owner_all);
}

TEST_F(Login, GuessingIsSlowedAndANewPasswordLogsOtherDevicesOut) {
    registerAsArash();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(loginStatus("wrong"), 401);
    // After five failures even the right password is turned away, until three seconds have passed.
    EXPECT_EQ(loginStatus("secret1"), 429);
    clock.advance(3);
    const Json record =
        Json::parse(post("Login", Json::object({{"username", "arash"}, {"password", "secret1"}})).body)["data"];
    // A second session of the same account, with a token of its own.
    const User tablet{record["userId"].asString(), record["api_token"].asString()};
    EXPECT_EQ(call(tablet, "get_user_profile").status, 200);

    EXPECT_EQ(call("ChangePassword", R"({"oldPassword":"wrong","newPassword":"x y"})").status, 403);
    // The device that changes the password keeps its token, while the tablet's stops working two
    // lines below.
    EXPECT_EQ(ok("ChangePassword", R"({"oldPassword":"secret1","newPassword":"x y"})")["data"]["api_token"].asString(),
              user.token);
    EXPECT_EQ(call(tablet, "get_user_profile").status, 401);
    EXPECT_EQ(loginStatus("x y"), 200);
}

TEST_F(Login, ARecoveryCodeWorksOnceAndNotForLong) {
    registerAsArash();
    // No code has been asked for yet, and an empty one must not match that absence.
    EXPECT_EQ(recoverStatus(""), 403);
    const std::string stale = askForCode();
    // Sixteen minutes are too long for a code; the next one is used at once and then refused the
    // second time.
    clock.advance(16 * 60);
    EXPECT_EQ(recoverStatus(stale), 403);
    const std::string code = askForCode();
    EXPECT_EQ(recoverStatus(code), 200);
    EXPECT_EQ(recoverStatus(code), 403);
    EXPECT_EQ(loginStatus("fresh"), 200);

    // With the code used above, these make five requests without any time passing; the sixth is
    // refused.
    for (int letter = 0; letter < 4; ++letter) askForCode();
    EXPECT_EQ(call("ForgotPassword", R"({"email":"a@b.ir"})").status, 429);
}

TEST_F(Login, ABannedAccountGetsOnlyTheTwoLoadCalls) {
    give(R"({"isban":true})");
    ok("get_RemoteConfig");
    ok("get_user_profile");
    EXPECT_EQ(call("endmatch").status, 403);
}

// Every kind of bad file must stop the start with its own message. Comparing the bytes afterwards
// shows that the server has not tried to repair, upgrade or replace the file.
TEST_F(Login, ADamagedOrNewerDatabaseStopsTheStartAndIsLeftUntouched) {
    server.reset();
    const Path file = folder.path() / "pertasa.db";
    const std::string sound = readFile(file).value();
    constexpr int kVersionByte = 63, kPageSize = 4096;
    std::string newer = sound, scrambled = sound;
    newer[kVersionByte] = 99;
    // Overwrites the second page and leaves the first intact, so the damage does not show at the
    // start of the file.
    scrambled.replace(kPageSize, kPageSize, kPageSize, 'x');

    for (const auto& [bytes, verdict] :
         {std::pair{newer, "newer"}, {scrambled, "damaged"}, {std::string(5000, 'z'), "damaged"}}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the server starts.
        std::ofstream(file, std::ios::binary) << bytes;
        EXPECT_THAT([&] { restartServer(); }, testing::ThrowsMessage<StorageError>(HasSubstr(verdict)));
        EXPECT_TRUE(readFile(file) == bytes) << verdict;
    }
}

using Functions = ServerTest;

TEST_F(Functions, TheFirstSquadIsFreeOnceAndARepeatDoublesNothing) {
    // The requested level 12 and the unknown key "junk" must not be taken over: the card is stored
    // at level 1 and the arrangement without the key.
    const char* squad = R"({"listplayer":[{"id":"IRI4","level":12},{"id":"IRI5"}],"arange":{"s":"IRI5","junk":1}})";
    ok("AddPlayer", squad);
    ok("AddPlayer", squad);
    EXPECT_EQ(profile()["players"].size(), 2u);
    EXPECT_EQ(profile()["players"][0]["level"].asInt(), 1);
    EXPECT_FALSE(profile()["Arrange"].has("junk"));

    give(R"({"gem":300})");
    // With a squad in place, a card without a cost is a conflict. A cost of 301 against 300 gems
    // fails by one, and neither attempt adds a card.
    EXPECT_EQ(call("AddPlayer", R"({"listplayer":[{"id":"IRI21"}]})").status, 409);
    EXPECT_EQ(call("AddPlayer", R"({"listplayer":[{"id":"IRI18"}],"cost":301})").body, "gemneed");
    EXPECT_EQ(profile()["players"].size(), 2u);
    // 300 less 280 leaves 20. The repeat could not be paid from that, yet it succeeds with the
    // same balance, as the card is already owned.
    for (int repeat = 0; repeat < 2; ++repeat)
        EXPECT_EQ(ok("AddPlayer", R"({"listplayer":[{"id":"IRI18"}],"cost":280})")["gem"].asInt(), 20);
}

TEST_F(Functions, AMatchReportTakesOnlyTechniqueCountsFromItsCards) {
    ok("AddPlayer", R"({"listplayer":[{"id":"IRI1"}]})");
    const Json before = profile()["players"][0];
    // The count is sent as text and has to be stored as the number 2.
    const Json technique = Json::object({{"Type", before["MySkill"][1]["Type"]}, {"Count", "2"}});
    const Json card = Json::object({{"id", "IRI1"}, {"level", 9}, {"Card", 99}, {"MySkill", Json::array({technique})}});
    // Seven below the largest int, so the 40 coins won would overflow; the balance stops at
    // INT_MAX instead.
    give(R"({"coin":2147483640})");
    EXPECT_EQ(
        ok("endmatch", Json::object({{"point", 1}, {"winCoin", 40}, {"played", Json::array({card})}}).dump())["coin"]
            .asInt(),
        INT_MAX);

    // Compares the whole card, so the level 9 and Card 99 of the report would show up if they were
    // accepted.
    Json expected = before;
    expected.edit("MySkill").editElements()[1].set("Count", 2);
    EXPECT_EQ(profile()["players"][0], expected);
}

TEST_F(Functions, BoardsRankByScoreAndRollOverWhileTheServerIsOff) {
    const User rival = newGuest("b");
    for (int wins = 0; wins < 2; ++wins) call(rival, "endmatch", R"({"point":1})");
    ok("endmatch", R"({"point":0})");
    // One win against the rival's two puts the user second.
    EXPECT_EQ(ok("endmatch", R"({"point":1})")["KZL19_DayLeaderBoard_Rank"].asInt(), 2);
    give(R"({"MetaData":{"WinMatchCount":10}})");
    EXPECT_EQ(ok("endmatch", R"({"point":0})")["KZL19_WeakLeaderBoar"].asInt(), 5);

    const auto rows = [&](const char* board) {
        return ok("leaderboard",
                  Json::object({{"type", "aroundme"}, {"userid", user.id}, {"leaderBoard", board}}).dump())["data"]
            .size();
    };
    // After one day the daily board is empty and the weekly one still has both players; after the
    // second day the week is over too. The total board never empties.
    for (const auto& [day, week] : {std::pair{0u, 2u}, {0u, 0u}}) {
        clock.advance(86400);
        restartServer();
        EXPECT_EQ(rows("KZL19_DayLeaderBoard"), day);
        EXPECT_EQ(rows("KZL19_WeakLeaderBoard"), week);
        EXPECT_EQ(rows("KZL19_TotalLeaderBoard"), 2u);
    }
}

std::vector<Boards::Outcome> outcomes;
// Registered for the whole test program, so other tests can add outcomes as well; the test below
// clears the list first.
const OnPeriodEnd noteOutcome([](Core&, const Boards::Outcome& outcome) { outcomes.push_back(outcome); });

TEST_F(Functions, EachDayAndWeekEndsOnceWithItsOwnWinners) {
    const User friday = newGuest("b");
    outcomes.clear();
    ok("endmatch", R"({"point":1})");
    clock.advance(kSecondsPerDay);
    for (int wins = 0; wins < 2; ++wins) call(friday, "endmatch", R"({"point":1})");
    // Both starts come after ten days without a match. The first has to catch up on what ended,
    // the second must find nothing more to report.
    for (int start = 0; start < 2; ++start) {
        clock.advance(10 * kSecondsPerDay);
        restartServer();
        EXPECT_EQ(call("noSuchFunction").status, 404);
    }
    // Stops the test on a wrong count, since the lines below index into the list. The two days
    // come first, then the week, where two wins put friday ahead of the user.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].winners.at(0).accountId, user.id);
    EXPECT_EQ(outcomes[1].winners.at(0).accountId, friday.id);
    EXPECT_EQ(outcomes[2].board, Board::KZL19_WeakLeaderBoard);
    EXPECT_EQ(outcomes[2].winners.at(1).accountId, user.id);
}

TEST_F(Functions, LessonGemsAndClassicLaddersStopAtTheirEnds) {
    give(R"({"gem":0,"ClassicTrnmentType2":{"Step":12,"Loss":2}})");
    for (int wins = 0; wins < 6; ++wins) ok("endmatch", R"({"point":1})");
    // 16 gems cannot be six equal payments, so the wins are not all paid alike.
    EXPECT_EQ(profile()["gem"].asInt(), 4 * 4);
    // Two wins raise step 12 to 13 and no further; two losses raise 2 to 3 and no further.
    for (const int point : {1, 1, 0, 0}) ok("endClassicTrnment", Json::object({{"type", 2}, {"point", point}}).dump());
    EXPECT_EQ(profile()["ClassicTrnmentType2"].dump(), R"({"Step":13,"Loss":3})");
}

TEST_F(Functions, AnOpponentsCardsComeInLineUpOrder) {
    // The cards are added in the order 1, 4, 3. The arrangement brings 3 and 4 to the front, and
    // the card without a place comes last.
    ok("AddPlayer", R"({"listplayer":[{"id":"IRI1"},{"id":"IRI4"},{"id":"IRI3"}],"arange":{"s":"IRI3","l":"IRI4"}})");
    const Json cards = ok("GetOppTeamData", Json::object({{"targetuserid", user.id}}).dump())["players"];
    EXPECT_EQ(Json::arrayOf(cards, [](const Json& card) { return card["id"]; }).dump(), R"(["IRI3","IRI4","IRI1"])");
}

TEST_F(Functions, AGeneratedClubCanAlwaysPlayAndBeMetAgain) {
    const Content content(folder.path());
    std::set<std::string> clubs;
    for (int number = 0; number < 40; ++number) {
        const Json club = generatedClub(content, number, number);
        // The same numbers must give the same club, or an opponent could not be met again.
        EXPECT_EQ(club, generatedClub(content, number, number));
        EXPECT_NE(club["MyTeam"]["homeshirt"], club["MyTeam"]["awayshirt"]);
        EXPECT_TRUE(content.item("Logo", club["MyTeam"]["logoid"].asString()).exists());

        std::set<std::string> ids, posts;
        for (const Json& card : club["players"]) {
            ids.insert(card["id"].asString());
            posts.insert(content.card(card["id"].asString())["post"].asString());
        }
        EXPECT_EQ(ids.size(), 7u);
        // A set iterates in sorted order, hence the alphabetical list. Seven different cards cover
        // five posts, so some posts are filled more than once.
        EXPECT_THAT(posts, testing::ElementsAre("L", "MB", "OH", "S", "WH"));
        clubs.insert(club.dump());
    }
    EXPECT_EQ(clubs.size(), 40u);
}

TEST_F(Functions, GiftsArePaidOnce) {
    give(R"({"coin":0,"gem":0,"tpoint":150})");
    const Account before = stored(user);
    EXPECT_EQ(call("applayGiftCode", R"({"GiftId":"nothing"})").body, "NotValid");
    // An unknown code must leave the whole account as it was, not just its balance.
    EXPECT_EQ(stored(user), before);
    EXPECT_EQ(ok("applayGiftCode", R"({"GiftId":"PERTASA"})").dump(), R"({"coin":500,"gem":10})");
    EXPECT_EQ(call("applayGiftCode", R"({"GiftId":"PERTASA"})").body, "Exist");

    const auto invite = [&](const User& inviter) {
        return call("invitefriend", Json::object({{"targetUserId", stored(inviter).profile["shareId"]}}).dump()).body;
    };
    // The fixture's user is on the first phone too, so this inviter counts as the same device.
    EXPECT_EQ(invite(newGuest("first phone")), "OneDevice");
    // The second round repeats both rewards with another inviter and must change nothing: coins
    // stay at 500 plus 100, and the points turn 10 gems into 20 once.
    for (const char* device : {"b", "c"}) {
        EXPECT_EQ(Json::parse(invite(newGuest(device)))["coin"].asInt(), 600);
        EXPECT_EQ(ok("ConverTpToGem")["gem"].asInt(), 20);
    }
}

}  // namespace
}  // namespace pertasa::backend
