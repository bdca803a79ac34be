/*
 * Sends game requests to a test server and checks both the replies and what is stored afterwards.
 * Tests seed a guest with chosen fields, issue calls by action name, then read the profile or a
 * leaderboard back. Many requests are sent twice, because a repeat must neither pay nor charge
 * again. Time moves when a test advances the clock, and restarts check that state and period ends
 * survive the server going down. The last test calls the club generator directly, without a
 * request.
 */
#include <climits>
#include <set>

#include "backend/clubs.h"
#include "backend/road.h"
#include "tests/backend/server_fixture.h"

namespace pertasa::backend {
namespace {

using testing::ElementsAre;

Json cards(std::initializer_list<const char*> ids) {
    return Json::arrayOf(ids, [](const char* id) { return Json::object({{"id", id}}); });
}

std::vector<std::string> column(const Json& rows, std::string_view key) {
    std::vector<std::string> values;
    for (const Json& row : rows) values.push_back(row[key].asString());
    return values;
}

Json wins(int count) {
    return Json::object({{"WinMatchCount", count}});
}

// Lives at namespace scope, so it outlasts a single test: a test that counts entries has to clear
// it first.
std::vector<Boards::Outcome> outcomes;
const OnPeriodEnd noteOutcome([](Core&, const Boards::Outcome& outcome) { outcomes.push_back(outcome); });

class Profiles : public ServerTest {
protected:
    void play(const User& user, bool won) { call(user, "endmatch", {{"point", won ? 1 : 0}}); }
    // The request goes out under an empty User; the player being asked about travels in userid,
    // which matters for "one" and "aroundme".
    Json board(Board name, const char* type, const User& user = {}) {
        return call({}, "leaderboard", {{"type", type}, {"userid", user.id}, {"leaderBoard", name}})["data"];
    }
};

TEST_F(Profiles, LoadCountsLoginsAcrossRestartsAndTellsTheServersTime) {
    const User user = guest();
    const Json first = call(user, "get_user_profile");
    EXPECT_EQ(first["profile"]["MetaData"]["LoginCount"], 1);
    EXPECT_TRUE(first["profile"]["players"].empty());
    EXPECT_FALSE(first["profile"].has("Arrange"));
    EXPECT_EQ(first["weekday"], 3);
    EXPECT_EQ(first["serverdata"]["now_second"], 12 * 3600);

    restart();
    EXPECT_EQ(call(user, "get_user_profile")["profile"]["MetaData"]["LoginCount"], 2);
}

TEST_F(Profiles, TheFirstSquadIsFreeOnceAndLaterCardsCostGems) {
    const User user = guest({{"gem", 10}});
    // The identical request is sent twice, and the list must still hold two cards rather than
    // four.
    for (int repeat = 0; repeat < 2; ++repeat) call(user, "AddPlayer", {{"listplayer", cards({"IRI1", "IRI2"})}});
    EXPECT_THAT(column(profile(user)["players"], "id"), ElementsAre("IRI1", "IRI2"));

    EXPECT_EQ(refusal(user, "AddPlayer", {{"listplayer", cards({"IRI3"})}}), "409 the first squad is taken");
    EXPECT_EQ(refusal(user, "AddPlayer", {{"listplayer", cards({"IRI3"})}, {"cost", 11}}), "gemneed");
    EXPECT_EQ(refusal(user, "AddPlayer", {{"listplayer", cards({"IRI3"})}, {"cost", -1}}), "400 bad amount");
    EXPECT_EQ(refusal(user, "AddPlayer", {{"listplayer", cards({"IRI3", "?"})}, {"cost", 1}}), "400 unknown card");
    // The purchase is charged once: 10 - 4 = 6 on both rounds, where a second charge would leave
    // 2. The 6 also shows that the refused requests above took no gems.
    for (int repeat = 0; repeat < 2; ++repeat) {
        EXPECT_EQ(call(user, "AddPlayer", {{"listplayer", cards({"IRI3"})}, {"cost", 4}})["gem"], 6);
    }
}

TEST_F(Profiles, OthersSeeTheTeamInLineUpOrderAndNothingPrivate) {
    const User owner = guest();
    call(owner, "AddPlayer",
         {{"listplayer", cards({"IRI1", "IRI2", "IRI3"})}, {"arange", Json::object({{"s", "IRI3"}, {"l", "IRI2"}})}});
    call(owner, "UpdateUser", {{"email", "private@example.org"}, {"phoneNumber", "private"}, {"lastName", "private"}});

    const Json seen = call(guest(), "GetOppTeamData", {{"targetuserid", owner.id}});
    // The arrangement puts s before l, and IRI1, which it does not mention, comes last.
    EXPECT_THAT(column(seen["players"], "id"), ElementsAre("IRI3", "IRI2", "IRI1"));
    EXPECT_THAT(seen.dump(), testing::Not(testing::ContainsRegex("private|api_token")));
}

TEST_F(Profiles, AMatchReportPaysAndTakesOnlyTechniqueCounts) {
    // Five below the limit, so adding 40 coins would overflow an int; the balance must stop at
    // INT_MAX.
    const User user = guest({{"coin", INT_MAX - 5}, {"gem", 0}});
    call(user, "AddPlayer", {{"listplayer", cards({"IRI1"})}});
    Json expected = profile(user)["players"][0];
    // Edits the snapshot in place, making it the card expected after the match: the second skill's
    // Count becomes 1 and nothing else changes. The report also claims level 9, which the full
    // comparison below would expose if it were stored.
    Json& technique = expected.edit("MySkill").editElements().at(1).set("Count", 1);
    const Json used = Json::object({{"Type", technique["Type"]}, {"Count", "1"}});
    const Json played = Json::object({{"id", "IRI1"}, {"level", 9}, {"MySkill", Json::array({used})}});

    const Json reply = call(user, "endmatch", {{"point", 1}, {"winCoin", 40}, {"played", Json::array({played})}});
    EXPECT_EQ(reply["coin"], INT_MAX);
    EXPECT_EQ(reply["KZL19_WeakLeaderBoar"], 14);
    EXPECT_EQ(reply["KZL19_WeakLeaderBoard"], 14);
    EXPECT_EQ(profile(user)["players"][0], expected);

    // With the report above this makes six wins, yet 16 gems are expected, not the 24 that a flat
    // 4 per win would give.
    for (int match = 0; match < 5; ++match) play(user, true);
    EXPECT_EQ(profile(user)["gem"], 4 * 4);
}

TEST_F(Profiles, AClassicLadderStopsAtItsEnds) {
    const User user = guest({{"ClassicTrnmentType2", Json::object({{"Step", 12}, {"Loss", 2}})}});
    // Two wins from step 12 would reach 14 but stop at 13; two defeats from 2 losses would reach 4
    // but stop at 3.
    for (const int point : {1, 1, 0, 0}) call(user, "endClassicTrnment", {{"type", 2}, {"point", point}});
    EXPECT_EQ(profile(user)["ClassicTrnmentType2"], Json::object({{"Step", 13}, {"Loss", 3}}));
}

TEST_F(Profiles, BoardsRankByScoreThenTimeAndSpareBeginners) {
    const User veteran = guest({{"MetaData", wins(9)}}), late = guest(), early = guest();
    play(veteran, true);
    play(veteran, false);
    // The beginner's win and defeat leave 14, the same as the single win of late, so the defeat
    // cost nothing. The veteran ends on 5 after the same two results.
    play(early, true);
    play(early, false);
    // Separates the two equal scores of 14 in time, so that the earlier one ranks first.
    clock.advance(1);
    play(late, true);

    const Json top = board(Board::KZL19_DayLeaderBoard, "top");
    EXPECT_THAT(column(top, "userid"), ElementsAre(early.id, late.id, veteran.id));
    EXPECT_THAT(column(top, "score"), ElementsAre("14", "14", "5"));
    EXPECT_EQ(board(Board::KZL19_DayLeaderBoard, "one", late), Json::array({top[1]}));
    EXPECT_EQ(board(Board::KZL19_DayLeaderBoard, "aroundme", late), top);
    EXPECT_EQ(board(Board::KZL19_DayLeaderBoard, "one", guest()), Json::array());
}

TEST_F(Profiles, DaysAndWeeksEndOnceEvenWhileTheServerIsDown) {
    const User thursday = guest(), friday = guest();
    outcomes.clear();
    play(thursday, true);
    clock.advance(kSecondsPerDay);
    play(friday, true);
    play(friday, true);
    EXPECT_EQ(board(Board::KZL19_DayLeaderBoard, "top").size(), 1u);
    EXPECT_EQ(board(Board::KZL19_WeakLeaderBoard, "top").size(), 2u);

    // The first round closes Friday's day and the week during the downtime. The second passes ten
    // more days without a match and must add no outcome, which keeps the total at three: two days
    // and one week.
    for (int start = 0; start < 2; ++start) {
        clock.advance(10 * kSecondsPerDay);
        restart();
        EXPECT_TRUE(board(Board::KZL19_WeakLeaderBoard, "top").empty());
        EXPECT_EQ(board(Board::KZL19_TotalLeaderBoard, "top").size(), 2u);
    }
    // An assertion that ends the test here, since the lines below index into the list.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].winners.at(0).accountId, thursday.id);
    EXPECT_EQ(outcomes[1].winners.at(0).accountId, friday.id);
    EXPECT_EQ(outcomes[2].board, Board::KZL19_WeakLeaderBoard);
    // Friday won twice and Thursday once, so Thursday is second in the week.
    EXPECT_EQ(outcomes[2].winners.at(1).accountId, thursday.id);
}

TEST_F(Profiles, GiftCodesInvitationsAndOldPointsPayOnce) {
    const User user = guest({{"coin", 0}, {"gem", 0}, {"tpoint", 150}}), inviter = guest({{"coin", 0}});
    EXPECT_EQ(refusal(user, "applayGiftCode", {{"GiftId", "nonsense"}}), "NotValid");
    EXPECT_EQ(call(user, "applayGiftCode", {{"GiftId", "PERTASA"}}), Json::object({{"coin", 500}, {"gem", 10}}));
    EXPECT_EQ(refusal(user, "applayGiftCode", {{"GiftId", "PERTASA"}}), "Exist");

    EXPECT_EQ(refusal(user, "invitefriend", {{"targetUserId", "nobody"}}), "usernotFound");
    EXPECT_EQ(refusal(user, "invitefriend", {{"targetUserId", profile(user)["shareId"]}}), "OneDevice");
    // Both names lead to the same inviter, so the second round must change nothing: 500 + 100
    // coins for the guest, 300 for the inviter, and 10 gems from the code plus 10 for the points.
    for (const Json& name : {profile(inviter)["shareId"], account(inviter).record["username"]}) {
        EXPECT_EQ(call(user, "invitefriend", {{"targetUserId", name}})["coin"], 600);
        EXPECT_EQ(profile(inviter)["coin"], 300);
        EXPECT_EQ(call(user, "ConverTpToGem")["gem"], 20);
    }
}

TEST_F(Profiles, AGeneratedClubCanAlwaysPlayAndBeMetAgain) {
    const Content content(folder.path());
    std::set<std::string> distinct;
    for (int number = 0; number < 40; ++number) {
        const Json club = generatedClub(content, number, number);
        // Equal arguments must rebuild an equal club, so one met before can be produced again from
        // its numbers.
        EXPECT_EQ(club, generatedClub(content, number, number));
        EXPECT_NE(club["MyTeam"]["homeshirt"], club["MyTeam"]["awayshirt"]);
        EXPECT_TRUE(content.item("Logo", club["MyTeam"]["logoid"].asString()).exists());

        const std::vector<std::string> ids = column(club["players"], "id");
        EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 7u);
        EXPECT_EQ(content.card(ids.at(0))["post"], "S");
        EXPECT_EQ(content.card(ids.at(5))["post"], "L");
        // Collects the whole club as text, so the final count of 40 fails if two numbers give
        // identical clubs.
        distinct.insert(club.dump());
    }
    EXPECT_EQ(distinct.size(), 40u);
}

}  // namespace
}  // namespace pertasa::backend
