// The tournaments' functions: what each takes and gives, once, and what it refuses.

#include <fmt/core.h>

#include "backend/core.h"
#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

// Drives the national, daily and classic tournaments through one user. The helpers start and
// report matches with fixed bodies, so a test varies only the side, the result or the account.
class Tournaments : public ServerTest {
protected:
    /// At the level from which the game lists the daily matches.
    Tournaments() { setLevel(3); }
    // The level stands in the account's record and not in its profile, so it is set there
    // directly.
    void setLevel(int level) {
        server->withAccount(user.id, [&](Account& account) { account.record.set("level", level); });
    }
    /// One card with one technique of 3 uses.
    void giveCard() {
        give(
            R"({"players": [{"id": "IRI1", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Accuracy2", "Count": 3}]}]})");
    }
    int total(std::string_view name) { return profile()[name].asInt(); }
    /// The uses left of the first technique of an owned card.
    int usesOf(std::string_view id) {
        // The list is held in a variable because a range taken from inside a temporary profile
        // could end before the loop does.
        const Json cards = profile()["players"];
        for (const Json& card : cards) {
            if (card["id"].asString() == id) return card["MySkill"][0]["Count"].asInt();
        }
        // No owned card can be mistaken for this, while 0 would look like a technique that is used
        // up.
        return -1;
    }
    Json dayMatches() {
        Json list = ok("GetDayMatch", R"({"type": 5})");
        // Tests take the special match at index 0 and a match of two nations at index 1.
        EXPECT_GT(list.size(), 1u);
        return list;
    }
    // The costs sent are always 0, so whatever a start takes is the price that the server knows.
    Response startDay(const Json& match, std::string_view side) {
        return call(
            "Start_DayMatch",
            Json::object({{"daymatchid", match["_id"]}, {"myteam", side}, {"coinCost", 0}, {"gemCost", 0}}).dump());
    }
    /// Reports one set to 25 that the home side wins or loses.
    Json reportDay(const Json& match, bool homeWins) {
        // A home win is sent as 25 to 18 and a loss as 18 to 25. A user who plays away therefore
        // wins when homeWins is false.
        const Json set =
            Json::object({{"setNUM", 1}, {"homeScore", homeWins ? 25 : 18}, {"awayScore", homeWins ? 18 : 25}});
        return ok("SetDayMatchResult",
                  Json::object({{"daymatchid", match["_id"]}, {"sets", Json::array({set})}}).dump());
    }
};

TEST_F(Tournaments, EveryFunctionRefusesANegativeAmountAndChangesNothing) {
    // The account is rich and its ladder stands at step 3, so the bodies below are not refused
    // merely for want of money or progress.
    give(R"({"coin": 1000, "gem": 1000, "eCash": 1000,
             "ClassicTrnmentType1": {"Step": 3, "Loss": 0, "TakedGift": []}})");
    giveCard();
    const Json special = dayMatches()[0];
    // The match must be open, or the negative results below could be turned away for a match that
    // was never started.
    ASSERT_EQ(startDay(special, "H").status, 200);
    const std::string day = special["_id"].asString();
    const std::pair<const char*, std::string> refused[] = {
        {"StartNationaltour", R"({"eCash": -10, "Gem": 0, "Coin": 0})"},
        {"StartNationaltour", R"({"Gem": "-1"})"},
        {"NationalTor_buyTechnic", R"({"cost": -20})"},
        {"Consume_eCash", R"({"cost": -5})"},
        {"Consume_eCash", R"({"costGem": -5})"},
        {"Start_DayMatch", R"({"daymatchid": ")" + day + R"(", "myteam": "H", "coinCost": -100})"},
        {"SetDayMatchResult", R"({"daymatchid": ")" + day + R"(", "coinPrize": -50, "sets": []})"},
        {"SetDayMatchResult",
         R"({"daymatchid": ")" + day + R"(", "sets": [{"setNUM": 1, "homeScore": -25, "awayScore": 0}]})"},
        {"CreateClassicTrnment", R"({"type": -1})"},
        {"CloseTrnment", R"({"type": 1, "coin": -100})"},
        {"endClassicTrnment", R"({"type": 1, "point": 0, "played": [{"id": "IRI1", "MySkill":
                                 [{"Type": "SRV_Accuracy2", "Count": -3}]}]})"},
        {"stepAchievementGift", R"({"Type": "Classic1", "num": 3, "coin": -10})"},
        {"stepAchievementGift", R"({"Type": "Classic1", "num": 3, "actions":
                                   [{"id": "IRI1", "type": "SRV_Accuracy2", "count": -2}]})"},
        {"GetRandomeTeamData", R"({"level": -4})"},
    };
    // The account is read afresh before each call, so a failure names the very function and body
    // that changed it. A status other than 200 is not enough: a call that took something and then
    // refused would fail the second check.
    for (const auto& [function, body] : refused) {
        const Account before = stored(user);
        EXPECT_NE(call(function, body).status, 200) << function << " " << body;
        EXPECT_TRUE(stored(user) == before) << function << " " << body;
    }
}

TEST_F(Tournaments, TheFirstNationalEntryIsFreeAndEachClosingEndsOneEntry) {
    // The count of entries starts at -1 and not 0, and the free entry takes it to 1.
    EXPECT_EQ(profile()["MetaData"]["VNLPlay"].asInt(), -1);
    EXPECT_EQ(ok("StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})")["VNLPlay"].asInt(), 1);

    // 60 gems are too few for 80, and no coins are too few for 1000. The two refusals take
    // nothing, so the third entry can still pay its 60 gems and leave 0.
    give(R"({"gem": 60, "coin": 0})");
    EXPECT_EQ(call("StartNationaltour", R"({"Gem": 80})").body, "NeedGem");
    EXPECT_EQ(call("StartNationaltour", R"({"Coin": 1000})").body, "NeedCoin");
    EXPECT_EQ(ok("StartNationaltour", R"({"Gem": 60})")["VNLPlay"].asInt(), 2);
    EXPECT_EQ(total("gem"), 0);

    // Two entries are open, and each finalist reached its final by a reported win: a champion's closing adds its cup,
    // a runner-up's none, and a third finds none open.
    for (int win = 0; win < 2; ++win) ok("VNL_EndMatch");
    // The third closing names a champion, yet it adds no VNL cup because both entries are closed
    // by then. It is still answered with 200 and the cups as they stand.
    const std::tuple<int, const char*, const char*> closings[] = {
        {0, "WorldCup", R"({"WC":1})"}, {1, "VNL", R"({"WC":1})"}, {0, "VNL", R"({"WC":1})"}};
    for (const auto& [rank, type, cups] : closings) {
        EXPECT_EQ(ok("NationalTor_End", Json::object({{"myrank", rank}, {"tor_type", type}}).dump()).dump(), cups);
    }
    EXPECT_EQ(total("OpenNationalEntries"), 0);
}

/// A final's places pay a cup and the best bags, and the game reports every national win on the way to a final; a
/// closing that names one is refused without a win reported in the tournament, and a win counts for one finalist.
TEST_F(Tournaments, AFinalsPlaceNeedsAReportedWin) {
    ok("StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})");
    const Account before = stored(user);
    // Places 0 and 1 are the two finalists. The entry stays open after both refusals, which the
    // comparison of the whole account shows.
    for (const int rank : {0, 1}) {
        EXPECT_EQ(call("NationalTor_End", Json::object({{"myrank", rank}, {"tor_type", "VNL"}}).dump()).status, 409);
    }
    EXPECT_TRUE(stored(user) == before);

    ok("VNL_EndMatch");
    give(R"({"eCash": 1000})");
    // Two entries are now open but just one win is reported. The first champion uses it up, so the
    // second is refused although an entry is left for it.
    ok("StartNationaltour", R"({"eCash": 100})");
    EXPECT_EQ(ok("NationalTor_End", R"({"myrank": 0, "tor_type": "VNL"})").dump(), R"({"VNL":1})");
    EXPECT_EQ(call("NationalTor_End", R"({"myrank": 0, "tor_type": "WorldCup"})").status, 409);
    // A place outside the final needs no win, and the last closing forgets the count.
    EXPECT_EQ(ok("NationalTor_End", R"({"myrank": 2, "tor_type": "WorldCup"})").dump(), R"({"VNL":1})");
    EXPECT_EQ(total("OpenNationalEntries"), 0);
}

/// The game sends a closing again when its answer was lost, and may by then run the other variant's tournament too.
TEST_F(Tournaments, AClosingAgainClosesNoOtherEntryUntilTheNextEntry) {
    // The first entry is free and the two later ones cost 60 gems each, which uses up the 120.
    give(R"({"gem": 120})");
    ok("StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})");
    ok("StartNationaltour", R"({"Gem": 60})");
    const std::string champion = R"({"myrank": 0, "tor_type": "VNL"})";
    // Two wins are reported so that the repeated closing has an entry and a win that it could
    // wrongly use. If it were taken as new, the reply would show two cups.
    for (int win = 0; win < 2; ++win) ok("VNL_EndMatch");
    ok("NationalTor_End", champion);
    const Account closed = stored(user);
    EXPECT_EQ(ok("NationalTor_End", champion).dump(), R"({"VNL":1})");
    EXPECT_EQ(stored(user), closed);

    // A closing with another place and variant is not a repeat, so it takes the second entry and
    // the second win.
    ok("NationalTor_End", R"({"myrank": 1, "tor_type": "WorldCup"})");
    EXPECT_EQ(total("OpenNationalEntries"), 0);
    // After a new entry the very same body counts as a new closing, and the cups go from 1 to 2.
    ok("StartNationaltour", R"({"Gem": 60})");
    ok("VNL_EndMatch");
    EXPECT_EQ(ok("NationalTor_End", champion).dump(), R"({"VNL":2})");
    EXPECT_EQ(total("OpenNationalEntries"), 0);
}

/// The game gives up a match against a team too short of cards to field a side, draws its result and reports no win.
class GivenUpMatches : public testing::Test {
protected:
    /// A server whose team table has this many such teams, and a guest in an open national entry with no win reported.
    explicit GivenUpMatches(int shortTeams) {
        // This is set before the first request, so the entry is already made under this count of
        // short teams.
        core.content.teamsShortOfASide = shortTeams;
        // The token is still empty during this call, so send leaves it out. The calls after it
        // carry the token that the login gave.
        token = Json::parse(send("LoginAsGuest", R"({"deviceSn": "phone"})").body)["data"]["api_token"].asString();
        send("StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})");
    }
    Response send(std::string_view function, std::string_view body) {
        // The body must be a JSON object, because the token is added to it as a member.
        Json request = Json::parse(body);
        if (!token.empty()) request.set("api_token", token);
        Request sent{"/kzl19/v1/" + std::string(function), request.dump(), {}, {}};
        // The request goes through prepare before serve, and with no Server in between the test
        // has to do this itself.
        prepare(sent);
        return serve(core, sent).value();
    }
    // The status alone tells an accepted closing, 200, from one refused for want of a win, 409.
    int closing(int place, std::string_view variant) {
        return send("NationalTor_End", Json::object({{"myrank", place}, {"tor_type", variant}}).dump()).status;
    }

    // Members are built in this order and destroyed in reverse, so the sink hears errors from the
    // whole life of the core, and the folder and clock that the core is built from exist before
    // it.
    LogSink sink{[](LogLevel level, std::string_view line) { EXPECT_NE(level, LogLevel::Error) << line; }};
    TemporaryFolder folder;
    ManualClock clock{1767873600};
    Core core{clock, Server::Options::forTests(folder.path(), 1)};
    std::string token;
};

// The test framework builds a fixture without arguments, so each count of short teams needs a type
// of its own.
struct OneShortTeam : GivenUpMatches {
    OneShortTeam() : GivenUpMatches(1) {}
};
struct ThreeShortTeams : GivenUpMatches {
    ThreeShortTeams() : GivenUpMatches(3) {}
};

// A league's runner-up won one knock-out match, which may have been the one given up; its champion won two.
TEST_F(OneShortTeam, ALeaguesRunnerUpMayHaveReachedTheFinalUnreported) {
    // With one short team one win may be missing. The champion lacks two and the cup's runner-up
    // three, so both are refused. The accepted closing comes last because it uses up the only
    // entry.
    EXPECT_EQ(closing(0, "VNL"), 409);
    EXPECT_EQ(closing(1, "WorldCup"), 409);
    EXPECT_EQ(closing(1, "VNL"), 200);
}

// A cup's runner-up won three knock-out matches, each against another team, and its champion four.
TEST_F(ThreeShortTeams, ACupsRunnerUpMayHaveReachedTheFinalUnreported) {
    // Three short teams can explain the runner-up's three missing wins but not the champion's
    // four.
    EXPECT_EQ(closing(0, "WorldCup"), 409);
    EXPECT_EQ(closing(1, "WorldCup"), 200);
}

TEST(ShortTeams, ATeamIsShortOfASideBelowEightCardsCurrentOrRetired) {
    const Json teams = Json::parse(R"([{"teamid": "BRZ"}, {"teamid": "FRA"}, {"teamid": "IRI"}])");
    Json cards = Json::array(), retired = Json::array();
    const auto card = [](std::string_view id, std::string_view nation) {
        return Json::object({{"id", std::string(id)}, {"nation", std::string(nation)}});
    };
    // BRZ and FRA get seven current cards each, one below the limit, so a single further card
    // decides for either of them.
    for (int number = 1; number <= 7; ++number) {
        for (const char* nation : {"BRZ", "FRA"}) cards.push(card(fmt::format("{}{}", nation, number), nation));
    }
    // The classic team takes IRI1 and IRI3 to IRI9, the other team the seven others and no retired card.
    for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 19, 20, 24, 25})
        cards.push(card(fmt::format("IRI{}", number), "IRI"));
    retired.push(card("BRZ8", "BRZ"));
    retired.push(card("IRI30", "IRI"));
    // BRZ reaches eight with its retired card. FRA has seven, and so has the second team of IRI,
    // to which IRI30 does not count: two teams are short.
    EXPECT_EQ(countTeamsShortOfASide(teams, cards, retired), 2);
    // An eighth card completes FRA and leaves only the second team of IRI short.
    cards.push(card("FRA8", "FRA"));
    EXPECT_EQ(countTeamsShortOfASide(teams, cards, retired), 1);
}

TEST_F(Tournaments, AWinPaysTheConfiguredCashAndTechniquesNeedTheirGems) {
    give(R"({"eCash": 7, "gem": 19})");
    ok("StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})");
    // The win pays 5 on top of the 7 held, and the reply and the stored profile must agree on 12.
    EXPECT_EQ(ok("VNL_EndMatch", R"({"myTestGroup": "A"})")["eCash"].asInt(), 12);
    EXPECT_EQ(total("eCash"), 12);

    const Response poor = call("NationalTor_buyTechnic", R"({"cost": 20})");
    EXPECT_NE(poor.status, 200) << "the game takes any 200 as paid";
    EXPECT_EQ(total("gem"), 19);
    // The price is exactly met, so the purchase passes and leaves 0.
    give(R"({"gem": 20})");
    ok("NationalTor_buyTechnic", R"({"cost": 20})");
    EXPECT_EQ(total("gem"), 0);
}

TEST_F(Tournaments, EventCashIsSpentOnlyWhenThereIsEnough) {
    give(R"({"eCash": 30, "gem": 4})");
    // The rows run in order on one account. An empty body costs nothing, 31 and 5 are each one
    // more than is held, and the last row spends exactly everything. It must stay last, since
    // nothing is left after it. The first row names the tuple, which gives the other rows their
    // type.
    for (const auto& [body, answer, cash, gems] : {std::tuple("{}", "{}", 30, 4),
                                                   {R"({"cost": 31})", "need", 30, 4},
                                                   {R"({"costGem": 5})", "need", 30, 4},
                                                   {R"({"cost": 30, "costGem": 4})", "{}", 0, 0}}) {
        EXPECT_EQ(call("Consume_eCash", body).body, answer) << body;
        EXPECT_EQ(std::pair(total("eCash"), total("gem")), std::pair(cash, gems)) << body;
    }
}

TEST_F(Tournaments, TheDaysMatchesStayAllDayAndNeverRepeatAnId) {
    // The clock goes from noon back to six, then on to 23:00 of the same day, and at the end to
    // 01:00 of the next.
    clock.advance(-6 * 3600);
    const double six = clock.now();
    const Json morning = dayMatches();
    clock.advance(17 * 3600);
    EXPECT_EQ(dayMatches(), morning);

    std::set<std::string> ids;
    for (const Json& match : morning) {
        SCOPED_TRACE(match.dump());
        ids.insert(match["_id"].asString());
        // The addresses are compared to find the first match, so an empty HomeID is demanded there
        // and forbidden in the others.
        EXPECT_EQ(match["HomeID"].asString().empty(), &match == &morning[0]) << "one special match, first";
        EXPECT_NE(match["HomeID"], match["AwayID"]);
        // The match must be open from before six until after 23:00, the two moments at which the
        // list was read.
        EXPECT_TRUE(match["StartTime"].asLong() < six && clock.now() < match["EndTime"].asLong());
        // Gathers the currencies that have an amount above zero under a shared, a home or an away
        // name, such as CoinPlayCost or HomeGemAward. One entry in the set means that price or
        // prize is in a single currency.
        const auto currencies = [&](std::string_view prefix, std::string_view suffix) {
            std::set<std::string> used;
            for (const char* currency : {"Coin", "Gem", "eCash"}) {
                for (const char* side : {"", "Home", "Away"}) {
                    if (match[std::string(side).append(prefix).append(currency).append(suffix)].asInt() > 0)
                        used.insert(currency);
                }
            }
            return used;
        };
        EXPECT_EQ(currencies("", "PlayCost").size(), 1u);
        EXPECT_EQ(currencies("", "Award").size(), 1u);
        EXPECT_FALSE(currencies("", "PlayCost").contains("eCash") || currencies("", "Award").contains("eCash"))
            << "the refusals name only coins and gems";
    }
    clock.advance(2 * 3600);
    // Two hours later a new day has begun, and none of its ids may be among yesterday's, or a
    // record of the old match would stand for the new one.
    for (const Json& match : dayMatches()) EXPECT_FALSE(ids.contains(match["_id"].asString())) << match.dump();
}

TEST_F(Tournaments, TheSpecialMatchIsFreeOnceAndItsRevengeKeepsTheLoss) {
    const Json special = dayMatches()[0];
    give(R"({"coin": 100, "gem": 0})");
    const int price = special["CoinPlayCost"].asInt(), prize = special["HomeGemAward"].asInt();
    // With a price or prize of 0 the sums below would hold even if nothing were taken or paid.
    ASSERT_GT(price, 0);
    ASSERT_GT(prize, 0);
    EXPECT_NE(startDay(special, "A").status, 200) << "the user's own team plays at home";

    Json records = Json::parse(startDay(special, "H").body);
    EXPECT_EQ(records.dump(), Json::parse(R"([{"matchday_id": ")" + special["_id"].asString() +
                                          R"(", "sets": [], "Revenge": false, "MyTeam": "H", "open": true}])")
                                  .dump());
    EXPECT_EQ(total("coin"), 100);
    // A reported loss ends the free attempt without a prize and opens the way to a revenge.
    reportDay(special, false);
    EXPECT_EQ(total("gem"), 0);

    // The second start is the revenge and takes the price from the 100 coins.
    records = Json::parse(startDay(special, "H").body);
    EXPECT_TRUE(records[0]["Revenge"].asBool());
    EXPECT_EQ(records[0]["sets"][0]["awayScore"].asInt(), 25) << "the lost sets stay until the revenge is reported";
    EXPECT_EQ(total("coin"), 100 - price);
    // The second report of the same win finds no open start and adds nothing.
    reportDay(special, true);
    reportDay(special, true);
    EXPECT_EQ(total("gem"), prize) << "once per start";
    // Once the revenge is played, a third start is refused.
    EXPECT_EQ(startDay(special, "H").status, 409);
}

/// Below the third level the game lists no daily match, so none is played or paid.
TEST_F(Tournaments, TheDaysMatchesWaitForTheThirdLevel) {
    // The match is read at level 3 and the level lowered afterwards, so the id is a real one and
    // the refusal comes from the level.
    const Json special = dayMatches()[0];
    setLevel(2);
    const Account before = stored(user);
    EXPECT_EQ(startDay(special, "H").status, 403);
    EXPECT_EQ(stored(user), before);
    // A report of a match that was not started is still answered with 200, so the unchanged gems
    // are the proof that it paid nothing.
    reportDay(special, true);
    EXPECT_EQ(total("gem"), before.profile["gem"].asInt());
}

TEST_F(Tournaments, AMatchOfTwoNationsCostsItsPriceAndPaysItsPrizeOnce) {
    const Json match = dayMatches()[1];
    const int price = match["CoinPlayCost"].asInt(), prize = match["AwayCoinAward"].asInt();
    ASSERT_GT(price, 0);
    ASSERT_GT(prize, 0);
    // One coin below the price is refused, and the exact price is accepted and leaves 0, so the
    // total at the end is the prize alone.
    give(Json::object({{"coin", price - 1}, {"gem", 0}}).dump());
    EXPECT_EQ(startDay(match, "A").body, "costneeded");

    give(Json::object({{"coin", price}}).dump());
    ASSERT_EQ(startDay(match, "A").status, 200);
    EXPECT_EQ(total("coin"), 0);
    // The user plays away, so the home side's loss is the user's win.
    reportDay(match, false);
    reportDay(match, false);
    EXPECT_EQ(std::pair(total("coin"), total("gem")), std::pair(prize, 0));
}

TEST_F(Tournaments, AClassicLadderIsPaidOnceAndItsReportsChangeNoTotal) {
    // The second ladder costs 50 gems, taken once although it is created twice: 60 - 50 = 10.
    give(R"({"gem": 60, "coin": 5, "eCash": 5})");
    ok("CreateClassicTrnment", R"({"type": 2, "version": 2})");
    ok("CreateClassicTrnment", R"({"type": 2, "version": 2})");
    EXPECT_EQ(total("gem"), 10);
    EXPECT_EQ(call("CreateClassicTrnment", R"({"type": 1, "version": 2})").status, 200);
    // The 10 gems left could not buy this ladder again, so the answer 200 shows that a running one
    // is simply kept.
    EXPECT_EQ(call("CreateClassicTrnment", R"({"type": 2})").status, 200);
    give(R"({"gem": 5})");
    // Closing removes the ladder, so the next creation is a new purchase and 5 gems do not cover
    // it.
    ok("CloseTrnment", R"({"type": 2, "coin": 0})");
    EXPECT_FALSE(profile().has("ClassicTrnmentType2"));
    EXPECT_EQ(call("CreateClassicTrnment", R"({"type": 2})").body, "gemNeed");
    EXPECT_NE(call("CreateClassicTrnment", R"({"type": 3})").status, 200);

    giveCard();
    // The coins inside the card are bait: of what was played, the count of uses left is taken over
    // and the totals are not.
    const Json played =
        Json::parse(R"([{"id": "IRI1", "coin": 999, "MySkill": [{"Type": "SRV_Accuracy2", "Count": 1}]}])");
    const Json before = profile();
    EXPECT_EQ(ok("endClassicTrnment", Json::object({{"type", 1}, {"point", 1}, {"played", played}}).dump()).dump(),
              "{}");
    for (const char* name : {"coin", "gem", "eCash", "xp", "MetaData"})
        EXPECT_EQ(profile()[name], before[name]) << name;
    // The point moves the ladder on to step 2, and the uses fall from 3 to the 1 reported.
    EXPECT_EQ(profile()["ClassicTrnmentType1"]["Step"].asInt(), 2);
    EXPECT_EQ(usesOf("IRI1"), 1);
}

TEST_F(Tournaments, TheThirdLossCanBeForgivenAndEachGiftStepPaysOnce) {
    giveCard();
    give(R"({"ClassicTrnmentType1": {"Step": 3, "Loss": 3, "TakedGift": []}})");
    // The second call repeats the first and must leave the loss at 2, not lower it to 1.
    for (const int loss : {2, 2}) {
        ok("MoreMatchTrnment", R"({"type": 1})");
        EXPECT_EQ(profile()["ClassicTrnmentType1"]["Loss"].asInt(), loss);
    }
    // A ladder is forgiven its third loss once.
    give(R"({"ClassicTrnmentType1": {"Step": 3, "Loss": 3, "TakedGift": []}})");
    // Putting the third loss back does not earn another forgiveness.
    EXPECT_EQ(call("MoreMatchTrnment", R"({"type": 1})").status, 409);
    EXPECT_EQ(profile()["ClassicTrnmentType1"]["Loss"].asInt(), 3);

    const int uses = usesOf("IRI1");
    // Every claim is answered with 200, paid or not, so the uses have to show which of them paid.
    const auto claim = [&](int num, std::string_view type = "Classic1") {
        return ok("stepAchievementGift", fmt::format(R"({{"Type": "{}", "num": {}, "coin": 0, "card": [],
                                  "actions": [{{"id": "IRI1", "type": "SRV_Accuracy2", "count": 5}}]}})",
                                                     type, num));
    };
    // Step 3 is reached and pays on the first of its two claims, step 6 lies ahead, and Classic2
    // does not run. The uses go from 3 to 8.
    for (const int num : {3, 3, 6}) claim(num);
    claim(3, "Classic2");
    EXPECT_EQ(usesOf("IRI1"), uses + 5) << "a step once, and neither a step not reached nor a ladder not running";
    EXPECT_EQ(profile()["ClassicTrnmentType1"]["TakedGift"].dump(), "[3]");
}

TEST_F(Tournaments, AClassicOpponentIsFoundWithNoOtherUser) {
    // The user made by the fixture is the only one here, so the club cannot come from another
    // player's account.
    const Json club = ok("GetRandomeTeamData", R"({"level": 4})");
    EXPECT_TRUE(club["MyTeam"].isObject());
    EXPECT_EQ(club["players"].size(), 7u);
}

}  // namespace
}  // namespace pertasa::backend
