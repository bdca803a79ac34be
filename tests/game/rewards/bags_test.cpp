/*
 * Plays the bag and prize flows of the game in a harness session and checks the screens, the
 * device's profile, the requests on the wire and the server's account. The fixture prepares one
 * account, and its helpers win a bag, open it as far as its summary or book something on the
 * server directly. Two copies of the account are in play: user() is the device's profile, and
 * withAccount() reaches the server's, so a test that changes a balance for a real purchase changes
 * it in both. Tests that call showOpenedBag() look at the prize window alone, without an opening
 * request, while those that call OpenBag() or OpenDirectBag() go through the wire. The waits
 * between taps follow the window's animations, so the order and length of the steps matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/bounds.h"
#include "backend/server.h"
#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/scene/layout.h"
#include "engine/ui/inspection.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/train_msg.h"
#include "game/modes/friendly_mode.h"
#include "game/modes/story.h"
#include "game/progress/season_ctrl.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/rewards/adverts.h"
#include "game/rewards/bag_information.h"
#include "game/rewards/bag_system.h"
#include "game/rewards/instant_offer.h"
#include "game/rewards/prize_windows.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/squad/my_player_menu.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// The names of the design events sent since the first `mark` of them.
std::vector<std::string> designedSince(std::size_t mark) {
    // The recorder is not cleared between steps, so a caller notes its size first and passes that
    // as `mark`. With a mark of 12 and 15 events recorded, the names of events 12, 13 and 14 are
    // returned; when nothing was sent since, the loop does not run and the list is empty.
    std::vector<std::string> names;
    const std::vector<Json> events = phone().recorded("design");
    for (std::size_t i = mark; i < events.size(); ++i) names.push_back(events[i]["name"].asString());
    return names;
}

// GoogleTest builds a new fixture for each test, so session, slots and balances start over every
// time. Within one test they carry on from row to row in the table-driven loops, which is why
// those loops close windows and restore values themselves.
class Rewards : public testing::Test {
protected:
    /// The server lets in the bags of four won matches.
    Rewards() {
        // The 19 gems are exactly the price of opening an unstarted three-hour bag: an opening at
        // 19 passes the device's check and one at 20 is turned down. Coins start at 0, so a later
        // coin total can be compared directly with what one bag gave. Level 2 picks the second
        // entry of each prize list.
        harness::given(session,
                       json(R"({"wins": 5, "level": 2, "gem": 19, "coin": 0, "secrets": {"slotBagsOwed": 4}})"));
    }

    static Json json(std::string_view text) { return Json::tryParse(text).value(); }
    /// A season row of this kind and amount, as the prize window reads it.
    static Bag_Gift_View_Node seasonRow(const char* type, const char* amount) {
        // Reading a row already resolves its amount at the current user's level, so the
        // configuration and the level must be set before this is called.
        return readPrizeRow(Json::object({{"Type", type}, {"Amount", amount}})).value();
    }
    // A reference into the live profile on the device. Writing through it leaves the server's
    // account as it was, which some tests use on purpose to get past the device's own check and
    // reach the server's answer.
    static profile& user() { return Authorization::INS->user; }
    void winBag() {
        bags().Take_ONE_BAG(0, true);
        // Lets the request for the new bag run before the test goes on. Without the pause a
        // following step would act on a bag that the server may not have stored yet.
        session.wait(0.2f);
    }
    /// Wins a level-19 clock bag, opens it and skips to its summary.
    void openWonBagToItsSummary() {
        // Ends with the summary on screen and its entrance over. The price of 19 uses up the gems
        // the fixture gave, so a second opening at that price in the same test needs the gems set
        // again.
        winBag();
        bags().OpenBag(0, BagType::clock, 19);
        session.until("OpenPackWin");
        session.wait(0.5f);
        session.tap("SkipBtn");
        session.until("EndObj");
        session.wait(1);
    }
    /// Books on the server what the game's own calls would have booked before.
    void book(std::string_view function, std::string_view body) {
        // The game's own client adds the token to its requests; this one goes straight to the
        // server object, so the token is added by hand. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        const Json request = Json::tryParse(body).value().set("api_token", UlmoraBackEnd::Ins->CurrentUser.token);
        ASSERT_EQ(session.server().handle(fmt::format("/kzl19/v1/{}", function), request.dump()).status, 200);
    }
    // Waits for the button to exist and then a little longer, so that the tap does not fall into
    // the box's entrance.
    void answer(std::string_view button) {
        session.until(button);
        session.wait(0.3f);
        session.tap(button);
    }
    // Counts requests sent, not bags opened: a repeat after a lost reply adds one more. Tests that
    // open several bags therefore compare the count before and after a step.
    std::ptrdiff_t openings() {
        return std::ranges::count(session.wire().calls, "openBag", &harness::Wire::Call::function);
    }

    // A member is built before the constructor's body runs, which is what allows the constructor
    // to hand the session to harness::given().
    harness::Session session;
};

TEST_F(Rewards, TablesClampLevelsAndSeasonRowsFollowTheUsersLevel) {
    config().Configs.set("passBagFree2_In", json(R"({"rW_Gem_UP": [3, 5], "rW_New": [{"regular": 1}]})"));
    config().Configs.set("passCoinPrem", json("[10, 15]"));
    config().Configs.set("passGemPrem", json("[10]"));
    // Level 0 takes the first entry, 3, and level 9 goes past the two entries and takes the last,
    // 5. The lone object in the rW_New list likewise serves every level asked for here.
    EXPECT_EQ(Bag_IN::FindBagAndLvl(BagType::passBagFree2, 0)->rW_Gem_UP, 3);
    EXPECT_EQ(Bag_IN::FindBagAndLvl(BagType::passBagFree2, 9)->rW_Gem_UP, 5);
    EXPECT_EQ(Bag_IN::FindBagAndLvl(BagType::passBagFree2, 9)->rW_newRegular, 1);

    // The expected amounts combine the look-up at level 2 with the factor. The gem row finds 5,
    // and 7.5 rounds to the even 8; the coin row finds 15, and 22.5 rounds to the even 22. The
    // list with the single entry 10 gives that entry at level 2 as well, hence 15. A row of kind
    // Bag keeps its name, since that is no number to scale.
    const std::tuple<const char*, const char*, const char*> timesOneAndAHalf[] = {
        {"Gem", "passBagFree2", "8"},
        {"Bag", "passBagFree2", "passBagFree2"},
        {"Coin", "passCoinPrem", "22"},
        {"Gem", "passGemPrem", "15"},
        {"Coin", "28", "42"}};
    for (const auto& [type, amount, expected] : timesOneAndAHalf) {
        Bag_Gift_View_Node row = seasonRow(type, amount);
        ApllayZarib(row, 1.5f);
        EXPECT_EQ(row.Amount, expected);
    }
    // A kind that is not known gives no row at all, rather than a row with a default kind.
    EXPECT_FALSE(readPrizeRow(json(R"({"Type": "Car"})")));
}

// A bag travels by its kind's name with six numbers in a fixed order; any number that is missing is 0.
TEST_F(Rewards, ABagRecordReadsTheOldTimedKindsAsClockAndWritesItsSixKeysInOrder) {
    for (const char* old : {"h3", "h8", "h24", "clock"}) {
        Bag_RW bag;
        ASSERT_TRUE(bag.FromJson(Json::object({{"type", old}}))) << old;
        EXPECT_EQ(bag.Type, BagType::clock) << old;
        // Comparing the dumped text makes the order of the keys part of the check. The record read
        // from a bare type writes "clock" back whichever old name came in, and its length stays 0:
        // the 3, 8 or 24 of the old name is not turned into seconds.
        EXPECT_EQ(bag.ToJson().dump(),
                  Json::object(
                      {{"type", "clock"}, {"len", 0}, {"startUnix", 0}, {"endUnix", 0}, {"place", 0}, {"baglevel", 0}})
                      .dump())
            << old;
    }
    // A record made in code starts at bag level 1, while one read from JSON without that key gets
    // 0, as the loop above shows. The two ways of making a bag are not interchangeable when the
    // level is left out.
    EXPECT_EQ(Bag_RW{}.baglevel, 1);
    // The keys come in reverse here and leave in the fixed order, so the order written does not
    // depend on the order read.
    Bag_RW kept;
    ASSERT_TRUE(kept.FromJson(json(R"({"baglevel": 3, "place": 2, "endUnix": 9, "startUnix": 4, "len": 5,
                                       "type": "bag2"})")));
    EXPECT_EQ(kept.ToJson().dump(), R"({"type":"bag2","len":5,"startUnix":4,"endUnix":9,"place":2,"baglevel":3})");
}

// A table is read key by key: what is missing is empty or 0, and a level picks its entry, the last one beyond the
// list's end, for every list alike.
TEST_F(Rewards, APrizeTableGivesEachListsEntryAtALevelAndCopiesItsAdvertisedPlayers) {
    // The configuration key is the kind's name with "_In", except that the starter and mega bags
    // shown here have "V2" before it. A table set under "MegaBag_In" would therefore not be the
    // one looked up for a MegaBag.
    EXPECT_EQ(Bag_IN::keyOf(BagType::clock), "clock_In");
    EXPECT_EQ(Bag_IN::keyOf(BagType::GoldBag), "GoldBag_In");
    EXPECT_EQ(Bag_IN::keyOf(BagType::StarterBag), "StarterBagV2_In");
    EXPECT_EQ(Bag_IN::keyOf(BagType::MegaBag), "MegaBagV2_In");
    config().Configs.set("GoldBag_In", json(R"({"type": "GoldBag", "Utility": 4, "rW_Coin_UP": [10, 20],
        "rW_maxCard_UP": [1, 2, 3], "rW_maxCard_professional_UP": [4], "rW_maxCard_superStar_UP": [],
        "rW_Gem_UP": [5, 6], "rW_maxAction_UP": [7, 8], "rW_New": {"superStar": 1}})"));
    using Picked = std::array<int, 11>;
    // Flattens a picked node into an array, so that one comparison covers eleven fields and a
    // failure prints them all. The order of the fields here must match the order of the numbers in
    // the expected rows below.
    const auto picked = [](const bag_prize_Node& p) {
        return Picked{p.rW_Coin_UP,
                      p.rW_maxCard_UP,
                      p.rW_maxCard_professional_UP,
                      p.rW_maxCard_superStar_UP,
                      p.rW_Gem_UP,
                      p.rW_maxAction_UP,
                      p.rW_eCash_UP,
                      p.rW_newRegular,
                      p.rW_newSuperStar,
                      p.Utility,
                      p.NewPlayer};
    };
    // At level 3 the coin list of two gives its last entry, 20, while the card list of three gives
    // its third, 3. The single professional entry, 4, holds at each level, the empty superstar
    // list gives 0, and so does the event cash, whose key is absent. Level 9 is past every list
    // and equals level 3.
    for (const auto& [level, expected] : {std::pair{1, Picked{10, 1, 4, 0, 5, 7, 0, 0, 1, 4, 0}},
                                          {3, Picked{20, 3, 4, 0, 6, 8, 0, 0, 1, 4, 0}},
                                          {9, Picked{20, 3, 4, 0, 6, 8, 0, 0, 1, 4, 0}}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(picked(Bag_IN::FindBagAndLvl(BagType::GoldBag, level).value()), expected);
        // FindBagAndLvl() must agree with finding the table first and picking the level from it,
        // so both paths are compared with the same numbers.
        EXPECT_EQ(picked(Bag_IN::FindBag(BagType::GoldBag)->Pick(level)), expected);
    }
    const bag_prize_In bare(json("{}"));
    EXPECT_EQ(picked(bare.Pick(1)), Picked{});
    EXPECT_EQ(bare.rW_NewRegularCard + bare.rW_NewProfessionalCard + bare.rW_NewSuperStarCard, 0);
}

// An unreadable entry ends the reading there: what was read before it stays, and the table is logged.
TEST_F(Rewards, AMalformedPrizeTableKeepsWhatCameBeforeTheFaultAndIsLogged) {
    std::vector<std::string> lines;
    // The sink catches the log lines written while it is in scope, so it has to exist before the
    // table is built.
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The card list holds 1, then a string where a number belongs. The 1 is kept, the 5 after the
    // string is not read, and the gem list and the new-player counts that follow stay empty or 0
    // although they are well formed.
    const bag_prize_In table(json(R"({"Utility": 2, "rW_Coin_UP": [3, 4], "rW_maxCard_UP": [1, "x", 5],
        "rW_Gem_UP": [9], "rW_New": {"regular": 1}})"));
    EXPECT_EQ(table.Utility, 2);
    EXPECT_THAT(table.rW_Coin_UP, ElementsAre(3, 4));
    EXPECT_THAT(table.rW_maxCard_UP, ElementsAre(1));
    EXPECT_TRUE(table.rW_Gem_UP.empty());
    EXPECT_EQ(table.rW_NewRegularCard, 0);
    // The search is for the letter with its quotation marks, as it stands in the JSON, so a stray
    // x in another log line does not count. One matching line is expected, not one for each key
    // left unread.
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return contains(line, R"("x")"); }), 1);
}

// A season row's amount that names a bag becomes that bag's amount of the row's kind at the user's level; one that
// names a currency list becomes its entry whatever the row's kind; anything else, or what cannot be looked up, stays.
TEST_F(Rewards, ASeasonRowsAmountBecomesWhatItsBagOrListGivesAtTheUsersLevel) {
    config().Configs.set("passBagPrem1_In", json(R"({"rW_Coin_UP": [1, 11], "rW_Gem_UP": [2, 12],
        "rW_eCash_UP": [3, 13], "rW_maxCard_UP": [4, 14], "rW_maxAction_UP": [5, 15]})"));
    config().Configs.set("passActionFree", json("[30, 31, 32]"));
    // A null table stands for a bag whose name is known but whose contents cannot be looked up;
    // the row that refers to it below must keep the name as its amount.
    config().Configs.set("passBagPrem3_In", Json());
    // Every looked-up amount below is the second entry of its list, which holds only at level 2.
    // The check makes a changed fixture fail here instead of in each row.
    ASSERT_EQ(UlmoraBackEnd::Ins->CurrentUser.level, 2);
    // The same bag name yields a different number for each kind of row: at level 2, Coin gives 11
    // and Gem gives 12. Item and NewPlayer have no list in a bag, so the name stays. The row of
    // kind Bag that names a currency list still becomes 31, because a list is resolved without
    // regard to the row's kind. "clock_In" is a table's key and not a bag's name, so it stays too.
    const std::tuple<const char*, const char*, const char*> rows[] = {{"Coin", "passBagPrem1", "11"},
                                                                      {"Gem", "passBagPrem1", "12"},
                                                                      {"eCash", "passBagPrem1", "13"},
                                                                      {"Card", "passBagPrem1", "14"},
                                                                      {"Action", "passBagPrem1", "15"},
                                                                      {"Item", "passBagPrem1", "passBagPrem1"},
                                                                      {"NewPlayer", "passBagPrem1", "passBagPrem1"},
                                                                      {"Bag", "passActionFree", "31"},
                                                                      {"Coin", "passBagPrem3", "passBagPrem3"},
                                                                      {"Coin", "clock_In", "clock_In"},
                                                                      {"Gem", "40", "40"}};
    for (const auto& [type, amount, expected] : rows) {
        EXPECT_EQ(seasonRow(type, amount).Amount, expected) << type << " " << amount;
    }
    const Bag_Gift_View_Node whole =
        readPrizeRow(json(R"({"Type": "Card", "ID": "A1", "Amount": "3", "Showed": true})")).value();
    EXPECT_EQ(std::tie(whole.Type, whole.ID, whole.Amount, whole.Showed),
              (std::tuple(BagGiftType::Card, "A1", "3", true)));
    // A row without the Showed key counts as not yet shown.
    EXPECT_FALSE(readPrizeRow(json(R"({"Type": "Card", "Amount": "3"})"))->Showed);
}

TEST_F(Rewards, APrizeRowIsScaledToTheEvenNeighbourOfAHalfButNotANewPlayerOrABag) {
    // Halves go to the even neighbour in both directions: 5 × 0.5 = 2.5 becomes 2, while 7 × 0.5 =
    // 3.5 becomes 4. Rounding halves up would give 3 for the first. A new player's amount is left
    // alone even though it reads as a number.
    const std::tuple<BagGiftType, const char*, float, const char*> rows[] = {
        {BagGiftType::Coin, "5", 0.5f, "2"},
        {BagGiftType::Gem, "7", 0.5f, "4"},
        {BagGiftType::Card, "3", 2.0f, "6"},
        {BagGiftType::NewPlayer, "3", 2.0f, "3"},
        {BagGiftType::Bag, "clock", 2.0f, "clock"}};
    for (const auto& [type, amount, z, expected] : rows) {
        Bag_Gift_View_Node row{type, "", amount};
        ApllayZarib(row, z);
        EXPECT_EQ(row.Amount, expected) << nameOf(type) << " " << amount;
    }
}

TEST_F(Rewards, CardAndTechniqueRewardsTravelByIdKindAndCount) {
    EXPECT_EQ((BagReward_Card{"A1", 4}.ToJson().dump()), R"({"id":"A1","count":4})");
    EXPECT_EQ((BagReward_Action{"A1", PlayerSkillType::SRV_Fire, 3}.ToJson().dump()),
              R"({"id":"A1","type":"SRV_Fire","count":3})");
    // Turning a won card into a display row makes the count a text and leaves the row unshown, as
    // a window about to present it needs.
    const Bag_Gift_View_Node card = (BagReward_Card{"A1", 4}).To_BagGiftViewNode();
    EXPECT_EQ(std::tie(card.Type, card.ID, card.Amount, card.Showed),
              (std::tuple(BagGiftType::Card, "A1", "4", false)));
}

TEST_F(Rewards, StoredBagsOfAnUnknownKindAreSkipped) {
    // Case decides the kind: "h8" is one of the old timed names and becomes clock, while "H8" is a
    // kind of its own. The unknown "crate" is dropped without stopping the reading of the bag
    // after it, so slot 1 stays free.
    bags().Init(json(R"([{"type": "h8", "place": 0}, {"type": "crate", "place": 1}, {"type": "H8", "place": 2}])"));
    EXPECT_EQ(bags().bagAt(0)->Type, BagType::clock);
    EXPECT_EQ(bags().bagAt(2)->Type, BagType::H8);
    EXPECT_EQ(bags().FindFreePlace(), 1);
}

TEST_F(Rewards, QuickWinsTakeASlotEachUntilAllAreFull) {
    // Four slots exist, so the fifth win finds no place and adds nothing. The wins follow each
    // other 0.2 s apart, which checks that each takes its slot at once and does not reuse the one
    // before.
    for (int win = 0; win < 5; ++win) winBag();
    EXPECT_EQ(Json::arrayOf(bags().AllMyReward, &Bag_RW::Place).dump(), "[0,1,2,3]");
    session.wait(2);
    for (const char* slot : {"Bag (0)", "Bag (3)"}) EXPECT_THAT(session.textsOf(slot), ElementsAre("3 ساعت", "19"));
    harness::agree(session);
}

TEST_F(Rewards, ASlotNamesItsLengthAndPricesEveryStartedTenMinutesAtAGem) {
    struct Case {
        // Both are seconds. A `left` of 0 stands for a bag that was not started, whose price is
        // worked out from its whole length.
        int len, left;
        const char* length;
        // The price is the whole tens of minutes plus one gem: 10800 / 600 = 18 gives 19, and 5400
        // / 600 = 9 gives 10. At exactly 600 s the price is still 2, and it drops to 1 at 599 s.
        const char* price;
    };
    // Unstarted (left 0) slots show their length, and a price from it.
    for (const Case c : {Case{10800, 0, "3 ساعت", "19"},
                         {28800, 0, "8 ساعت", "49"},
                         {86400, 0, "24 ساعت", "145"},
                         {5400, 0, "1h 30m ", "10"},
                         {10800, 601, "10m 1s ", "2"},
                         {10800, 600, "10m ", "2"},
                         {10800, 599, "9m 59s ", "1"}}) {
        SCOPED_TRACE(testing::Message() << c.len << " s, " << c.left << " left");
        Json bag = Json::object({{"type", "clock"}, {"len", c.len}, {"place", 0}, {"baglevel", 1}});
        // The start is set back so that the end minus the start equals the length. Without these
        // two keys both times read as 0, which marks the bag as not started.
        if (c.left > 0) bag.set("startUnix", serverNow() - c.len + c.left).set("endUnix", serverNow() + c.left);
        // Read in the same frame, before the clock moves on.
        bags().Init(Json::array({bag}));
        // The texts are compared whole, including the space that follows each part of a countdown.
        // Parts that are zero are left out: 600 s reads "10m " and not "10m 0s ".
        EXPECT_THAT(session.textsOf("Bag (0)"), ElementsAre(c.length, c.price));
    }
}

TEST_F(Rewards, ASlotShowsOneLookAndTurnsReadyWhenItsCountdownEnds) {
    const std::array looks = {"NoneRoot", "NotStartedRoot", "StartedRoot", "OpenRoot"};
    // Returns every look that is found and not just the first, so the checks below also fail when
    // two looks are up together.
    const auto shown = [&] {
        std::vector<std::string> on;
        for (const char* look : looks) {
            if (session.find(std::string("Bag (0)/") + look)) on.emplace_back(look);
        }
        return on;
    };
    // The end is now plus `left` minus `ended`. With both at 0 the bag has no times and is
    // unstarted; (0, 5) ended five seconds ago; (2, 0) ends in two seconds.
    const auto draw = [&](int left, int ended) {
        Json bag = Json::object({{"type", "clock"}, {"len", 10800}, {"place", 0}, {"baglevel", 1}});
        if (left != 0 || ended != 0) {
            const long end = serverNow() + left - ended;
            bag.set("startUnix", end - 10800).set("endUnix", end);
        }
        bags().Init(Json::array({bag}));
        session.step();
    };
    bags().Init(Json::array());
    session.step();
    EXPECT_THAT(shown(), ElementsAre("NoneRoot"));
    draw(0, 0);
    EXPECT_THAT(shown(), ElementsAre("NotStartedRoot"));
    // A bag whose end has passed is ready at once, and nothing counts.
    draw(0, 5);
    EXPECT_THAT(shown(), ElementsAre("OpenRoot"));
    draw(2, 0);
    EXPECT_THAT(shown(), ElementsAre("StartedRoot"));
    // The bags are not read again here: the slot itself has to notice that its two seconds are
    // over and change its look.
    session.wait(3);
    EXPECT_THAT(shown(), ElementsAre("OpenRoot"));
}

// A tap on a slot tells the bag lesson which step it reached, starts or opens the bag, and takes the lesson's hand
// away; a tap on an empty slot only takes the hand away. A bag whose countdown ends brings the lesson to its opening
// step.
TEST_F(Rewards, ASlotsTapMovesTheBagLessonOnAndTakesItsHandAway) {
    TrainMsg& coach = *Connector::ins->trainMsg;
    // Keeps the lesson's own events and cuts their prefix, which is ten characters long. Other
    // design events sent by the same tap are ignored.
    const auto onboarding = [](std::size_t mark) {
        std::vector<std::string> steps;
        for (const std::string& name : designedSince(mark)) {
            if (name.starts_with("OnboardV3:")) steps.push_back(name.substr(10));
        }
        return steps;
    };
    const struct {
        const char* name;
        OnBoardingType lesson;
        /// The slot's bag: none, not started, or ready to open.
        int bag;
        // The lesson events that the tap must send, in order, and the window it must bring up; an
        // empty name means that neither window opens.
        std::vector<std::string> steps;
        std::string_view opens;
    } rows[] = {
        {"an unstarted bag in the lesson", OnBoardingType::Bag, 1, {"47-Bag1_Start", "48-Bag1_Inf"}, "Bag_inf"},
        {"a ready bag in the lesson", OnBoardingType::Bag, 2, {"49-Bag1_Open"}, "OpenPackWin"},
        {"an unstarted bag after it", OnBoardingType::none, 1, {}, "Bag_inf"},
        {"a ready bag after it", OnBoardingType::none, 2, {}, "OpenPackWin"},
        {"an empty slot in the lesson", OnBoardingType::Bag, 0, {}, ""},
    };
    // The rows depend on their order, because slot 0 carries over. The first row wins a bag and
    // leaves it unstarted, the second starts and opens that same bag, the third and fourth do the
    // same with a new one, and the last finds the slot empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A window left from the row before would be found by this row's checks, and it could also
        // lie over the slot that is about to be tapped.
        for (const char* window : {"Bag_inf", "OpenPackWin"}) {
            if (const Ref<Node> open = world().find(window)) open->destroy();
        }
        // The server knows each bag: it is won, then started and waited for, as in play.
        if (row.bag > 0 && !bags().bagAt(0)) {
            winBag();
            session.wait(3);
        }
        if (row.bag == 2) {
            bags().StartBag_CallBack(0);
            session.wait(0.5f);
            // One second more than the bag's 10800, so that the countdown is certainly over.
            session.skip(10801);
        }
        session.step();
        coach.ActiveTraingType = row.lesson;
        // The hand is put up in every row, also outside the lesson, so that its absence afterwards
        // must come from the tap.
        coach.Hand->setActive(true);
        const std::size_t mark = phone().recorded("design").size();
        const int opened = openings();
        session.tap("Bag (0)");
        session.wait(1);
        EXPECT_EQ(onboarding(mark), row.steps);
        EXPECT_FALSE(coach.Hand->isActive());
        EXPECT_EQ(session.find("Bag_inf").has_value(), row.opens == "Bag_inf");
        EXPECT_EQ(openings() - opened, row.opens == "OpenPackWin" ? 1 : 0);
        if (openings() > opened) {
            // A bag that has waited out its time is opened for nothing, whatever the slot's price
            // was before.
            EXPECT_EQ(session.wire().lastBody("openBag")["cost"].asInt(), 0);
        }
    }
    // The rows leave the coach in whatever lesson they set. It has to be clear before the part
    // below, which expects no active lesson once the bag lesson has been learnt.
    coach.ActiveTraingType = OnBoardingType::none;

    // The learnt case runs first, because the other one ends with the bag lesson active and its
    // mask up, and the learnt case expects neither.
    for (const bool learnt : {true, false}) {
        SCOPED_TRACE(learnt);
        if (learnt)
            TrainMsg::SetComplate(OnBoardingType::Bag);
        else
            TrainMsg::SetNoComplte(OnBoardingType::Bag);
        // One second remains, so the countdown ends within the two-second wait and the slot has to
        // raise the lesson by itself, without a tap.
        bags().Init(Json::array({Json::object({{"type", "clock"},
                                               {"len", 10800},
                                               {"place", 0},
                                               {"baglevel", 1},
                                               {"startUnix", serverNow() - 10799},
                                               {"endUnix", serverNow() + 1}})}));
        session.wait(2);
        EXPECT_EQ(session.find("Mask-Bag").has_value(), !learnt);
        EXPECT_EQ(coach.ActiveTraingType, learnt ? OnBoardingType::none : OnBoardingType::Bag);
    }
}

TEST_F(Rewards, AWonBagIsStoredWholeAtTheUsersLevelUpToTheTablesLength) {
    config().Configs.set("clock_In", json(R"({"rW_Coin_UP": [1, 2, 3, 4, 5]})"));
    // Each row gives the user's level, the time asked for, the level stored and the length stored.
    // A time of 0 means the usual 10800 s, and any other is taken as it is. Level 7 is cut to 5,
    // the number of entries in the coin list, while level 0 is stored as 0: the limit works only
    // upwards.
    for (const auto& [level, time, stored, length] : {std::tuple{7, 0, 5, 10800}, {3, 300, 3, 300}, {0, 3, 0, 3}}) {
        SCOPED_TRACE(level);
        UlmoraBackEnd::Ins->CurrentUser.level = level;
        // The win that leaves the bag, as the server booked it, at the same level.
        const std::string id = UlmoraBackEnd::Ins->CurrentUser.UserId;
        // The level and the owed bag are written to the server before the win is reported, since
        // the server accepts a slot bag only against one that it owes, here of the same length.
        session.server().withAccount(id, [&](backend::Account& account) {
            account.record.set("level", level);
            backend::oweSlotBag(account, length);
        });
        // The returned record already knows its slot, before the server has answered; the checks
        // below use that place to find the same bag in the request and in the account.
        const Bag_RW won = bags().Take_ONE_BAG(time, false);
        session.wait(0.5f);
        const auto& calls = session.wire().calls;
        // Each pass of the loop adds its own request to the log, so the search runs from the
        // newest backwards. Searching forwards would find the first pass's bag every time.
        const auto sent = std::ranges::find(calls.rbegin(), calls.rend(), "addBag", &harness::Wire::Call::function);
        ASSERT_NE(sent, calls.rend());
        EXPECT_EQ(sent->body["bag"].dump(), Json::object({{"type", "clock"},
                                                          {"len", length},
                                                          {"startUnix", 0},
                                                          {"endUnix", 0},
                                                          {"place", won.Place},
                                                          {"baglevel", stored}})
                                                .dump());
        // Reads back what the server stored, which shows that it kept the length and the level and
        // did not just accept the call.
        Json kept;
        session.server().withAccount(id, [&](backend::Account& account) {
            for (const Json& bag : account.profile["Bag_Award"])
                if (bag["place"].asInt() == won.Place) kept = bag;
        });
        EXPECT_EQ(kept["len"].asInt(), length);
        EXPECT_EQ(kept["baglevel"].asInt(), stored);
    }
}

TEST_F(Rewards, TooFewGemsToOpenNowAskToVisitTheShopAndSendNothing) {
    winBag();
    // One gem more than the account holds. The device notices this itself, so no opening reaches
    // the wire.
    bags().OpenBag(0, BagType::clock, 20);
    session.until("MessageBox");
    EXPECT_THAT(
        session.textsOf("MessageBox"),
        testing::Contains("یاقوت شما کم است\nمی‌خواهید به فروشگاه بروید؟"));
    EXPECT_EQ(openings(), 0);
}

TEST_F(Rewards, EachKindOfPrizeRowCarriesItsIdAndAmount) {
    // No gems are in the bag, so no gem row may appear. The item's cost of 25 and its bag do not
    // reach the row, which carries the kind of the item as its ID and the item's own name as its
    // amount.
    BagContents contents{.prize = {.rW_Gem_UP = 0, .rW_Coin_UP = 7, .rW_eCash_UP = 2},
                         .cards = {{"A1", 4}},
                         .actions = {{"A1", PlayerSkillType::SRV_Fire, 3}},
                         .items = {{{ShopSKU::KitClub, "O"}, 25, BagType::clock}}};
    contents.addNewPlayer(*user().MyTeam.players.at(0));
    const std::string fresh = contents.newPlayer->id;
    std::vector<std::tuple<BagGiftType, std::string, std::string>> rows;
    for (const Bag_Gift_View_Node& row : contents.rows()) rows.emplace_back(row.Type, row.ID, row.Amount);
    // No gem row for no gems; a new player's row has no amount.
    EXPECT_THAT(
        rows,
        ElementsAre(std::tuple{BagGiftType::Coin, "", "7"}, std::tuple{BagGiftType::eCash, "", "2"},
                    std::tuple{BagGiftType::NewPlayer, fresh, ""}, std::tuple{BagGiftType::Item, "KitClub", "O"},
                    std::tuple{BagGiftType::Card, "A1", "4"}, std::tuple{BagGiftType::Action, "A1", "SRV_Fire#3"}));
}

TEST_F(Rewards, ALevelUpFromTheSummaryReadsItsRefusalsOnlyFromAnAcceptedCall) {
    openWonBagToItsSummary();
    int card = 0;
    const auto levelUp = [&] { return fmt::format("content/Prize ({})/actions/Use", card); };
    // Looks for the first prize that has a Use button but no UseFree. An item has both, so this
    // skips items and stops at a card that can be levelled up. When the rows run out the loop ends
    // as well, and the check after it reports the lack.
    while (session.find(fmt::format("content/Prize ({})", card)) &&
           !(session.find(levelUp()) && !session.find(fmt::format("content/Prize ({})/actions/UseFree", card))))
        ++card;
    ASSERT_TRUE(session.find(levelUp())) << "a card with duplicates enough";
    // Only the device is given these coins, enough for its own check to pass, so the request goes
    // out and the tampered reply decides.
    user().coin = 10000;
    // The same word arrives once with status 500 and once with 200. With 500 the body is not read
    // and the network text appears; with 200 the word is taken as the refusal. The two refusals
    // for coins differ only by a leading space, which the comparison of whole texts notices.
    const std::pair<int, const char*> replies[] = {{500, "upcoin"}, {200, "upcoin"}, {200, "coinneed"}};
    const std::string refusals[] = {localized("MSG_networkproblem"), "سکه شما کم است", " سکه شما کم است"};
    for (int i = 0; const auto& [status, word] : replies) {
        SCOPED_TRACE(word);
        session.wire().tamper = [status, word](const harness::Wire::Call& call, int& sent, std::string& content) {
            if (call.function != "LevelUp") return;
            sent = status;
            content = word;
        };
        session.tap(levelUp());
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(refusals[i++]));
        session.tap("MessageBox/window/close");
        session.wait(1);
    }
}

// A summary card's level-up: what the device finds missing is told before anything is sent, a refusal changes nothing,
// and a level-up that the server took is counted, reported from the end of a bag and paid in XP.
TEST_F(Rewards, ASummaryLevelUpTellsWhatIsMissingAndCountsWhatWasTaken) {
    // Starts the session's account over with plenty of coins and 30 duplicates of one card, so
    // that a level-up fails only for the reason each row introduces.
    harness::given(session, json(R"({"wins": 5, "level": 2, "coin": 100000, "cards": [{"id": "IRI3", "Card": 30},
        "IRI1", "IRI4", "IRI5", "IRI6", "IRI7", "IRI14", "IRI9"]})"));
    showOpenedBag({{BagGiftType::Card, "IRI3", "2"}}, BagType::clock);
    session.until("OpenPackWin");
    session.wait(0.5f);
    session.tap("SkipBtn");
    session.until("EndObj");
    session.wait(1);
    const std::string use = "content/Prize (0)/actions/Use";
    ASSERT_TRUE(session.find(use));
    // Looks the card up each time instead of holding on to one pointer. The copies taken below are
    // of the player itself, so later changes to the card do not reach them.
    const auto card = [] {
        return *std::ranges::find(user().MyTeam.players, "IRI3", [](const PlayerPtr& p) { return p->id; });
    };
    const int top = int(LocalDataCtrl::ins->cardLevelUpCtrl.AllData.size());
    const struct {
        const char* name;
        // Makes the one thing go missing, on the device. The other conditions stay met, so the
        // message can only speak of this one.
        void (*change)(player&, profile&);
        /// The server holds fewer duplicates than the device.
        bool server;
        const char* text;
    } refusals[] = {
        {"at the top level",
         [](player& p, profile&) { p.level = int(LocalDataCtrl::ins->cardLevelUpCtrl.AllData.size()); }, false,
         "بازیکن شما به نهایت سطح خود رسیده است"},
        {"too few coins", [](player&, profile& u) { u.coin = 0; }, false, "سکه شما کم است!"},
        {"too few cards", [](player& p, profile&) { p.Card = 0; }, false, "  کارت شما کم است"},
        {"the server's cards", [](player&, profile&) {}, true, "  کارت شما کم است"},
    };
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.name);
        // A copy of the whole player, put back at the end of the row. Without it a card raised to
        // the top level would spoil the rows after it.
        const player kept = *card();
        const int coins = user().coin, sent = session.wire().callsOf("LevelUp");
        row.change(*card(), user());
        // Taken after the row's change, so the comparison further down measures the refusal alone
        // and not the preparation.
        const std::string changed = card()->ToJsonForServer().dump();
        const int changedCoins = user().coin;
        // Changes the duplicates in the server's account only. With 0 there and 30 on the device,
        // the device sees nothing missing and sends the request, and the refusal has to come from
        // the server.
        const auto serverCards = [this](int count) {
            session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [count](backend::Account& account) {
                for (Json& p : account.profile.edit("players").editElements()) {
                    if (p["id"].asString() == "IRI3") p.set("Card", count);
                }
            });
        };
        if (row.server) serverCards(0);
        session.tap(use);
        session.until("MessageBox");
        if (row.server) serverCards(kept.Card);
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(row.text));
        EXPECT_TRUE(world().find("MessageBox")->findNearest("close")->isActive());
        // The first three rows are settled on the device and send nothing; the last one costs a
        // single request.
        EXPECT_EQ(session.wire().callsOf("LevelUp"), sent + (row.server ? 1 : 0));
        EXPECT_EQ(card()->ToJsonForServer().dump(), changed);
        EXPECT_EQ(user().coin, changedCoins);
        session.tap("MessageBox/window/close");
        session.wait(1);
        *card() = kept;
        user().coin = coins;
    }
    ASSERT_LT(card()->level, top);
    const player before = *card();
    // The price of a level-up stands in the row of the level to be reached, so the table is asked
    // for one above the present level. The same row gives the duplicates taken and the XP paid,
    // both by the card's rarity.
    const CardLevelUpData step = LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(before.level + 1, before.Type).value();
    const int counted = user().userMetaData.LevelUpPlayerCount, xp = user().xp;
    session.tap(use);
    session.wait(3);
    EXPECT_EQ(card()->level, before.level + 1);
    EXPECT_EQ(card()->Card, before.Card - step.cardsFor(before.Type));
    EXPECT_EQ(user().userMetaData.LevelUpPlayerCount, counted + 1);
    EXPECT_EQ(user().xp, xp + step.xpFor(before.Type));
    EXPECT_FALSE(session.find(use));
    EXPECT_FALSE(session.find("content/Prize (0)/actions/UseFree"));
    Json reported;
    // The loop keeps overwriting the result, so it ends with the last level-up reported.
    for (const harness::Wire::Call& call : session.wire().calls) {
        if (call.function == "SendAnalyticEvent" && call.body["txt"].asString() == "PlayerLevelup")
            reported = call.body;
    }
    ASSERT_TRUE(reported.isObject());
    EXPECT_EQ(reported["data"]["IdPlayer"].asString(), "IRI3");
    // The event carries the level before the step, while the card on the device is already one
    // higher.
    EXPECT_EQ(reported["data"]["PlayerLevel"].asInt(), before.level);
    EXPECT_EQ(reported["data"]["place"].asString(), "EndBag");
}

TEST_F(Rewards, ASlotBagGivesTechniquesOnlyAfterTheThirdWin) {
    // The count of won matches is set by hand just before the opening, since it is the device that
    // decides what the request contains. Two wins must give an empty list of techniques and three
    // a filled one.
    for (const auto& [wins, given] : {std::pair{2, false}, {3, true}}) {
        SCOPED_TRACE(wins);
        winBag();
        user().userMetaData.WinMatchCount = wins;
        bags().OpenBag(bags().AllMyReward.back().Place, BagType::clock, -1);
        session.until("OpenPackWin");
        const auto& calls = session.wire().calls;
        const auto sent = std::ranges::find(calls.rbegin(), calls.rend(), "openBag", &harness::Wire::Call::function);
        EXPECT_EQ(sent->body["actions"].size() > 0, given);
        // The price handed to OpenBag() travels unchanged into the request, also when it is
        // negative.
        EXPECT_EQ(sent->body["cost"].asInt(), -1);
        // The window of the first pass would otherwise satisfy the next pass's wait for it before
        // the new request was sent.
        world().find("OpenPackWin")->destroy();
        session.wait(0.5f);
    }
}

TEST_F(Rewards, AnOpeningWhoseReplyWasLostIsPaidOnceAndAlikeOnBothSides) {
    winBag();
    bags().OpenBag(0, BagType::clock, 20);
    EXPECT_EQ(openings(), 0);
    answer("btnNo");

    // The first request's reply goes missing, so the player is asked and Okbtn sends it again.
    // That makes two openings on the wire for one bag. The network state is not set back here, and
    // the repeat still gets its answer.
    session.wire().state = harness::NetState::loseReply;
    bags().OpenBag(0, BagType::clock, 19);
    answer("Okbtn");
    session.until("OpenPackWin");
    EXPECT_EQ(openings(), 2);
    harness::agree(session);
    // The account began with no coins, so the total equals one bag's coins at level 2. Had the
    // repeat paid as well, it would be twice that.
    EXPECT_EQ(user().coin, Bag_IN::FindBagAndLvl(BagType::clock, 2)->rW_Coin_UP);
}

TEST_F(Rewards, AGiverHearsOnlyOfAnAcceptedOpeningAlsoAfterARepeat) {
    int heard = 0;
    // The prize is placed in the server's account and then taken through the server's own call, so
    // that the opening which follows has something to rest on.
    session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [](backend::Account& account) {
        account.profile.set("remote_prize", Json::parse(R"([{"id": "won", "type": "day_top", "bag": "bag3"}])"));
    });
    book("take_remote_prize", R"({"id": "won"})");
    const auto give = [&] {
        bags().OpenDirectBag(BagType::bag3, 1, 0, DirectBagType::Remote, 0, [&](const Json&) { ++heard; });
    };
    // The first attempt fails before an answer arrives and the repeat succeeds. The giver's
    // callback must survive the repeat and run once, not once for each attempt.
    session.wire().state = harness::NetState::down;
    give();
    session.until("Okbtn");
    session.wire().state = harness::NetState::ok;
    answer("Okbtn");
    session.until("OpenPackWin");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(user().MyTeam.FindRarityCount(CardType::SuperStar), 1) << "superstar duplicates bring a first superstar";
    harness::agree(session);

    const int coins = user().coin;
    // Every reply now reads as a refusal although its status is untouched. The giver must not be
    // called, so the count stays at 1, and no coins may be added.
    session.wire().tamper = [](const auto&, int&, std::string& content) { content = "faild"; };
    give();
    session.wait(3);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(user().coin, coins);
    EXPECT_TRUE(session.find("MessageBox"));
}

TEST_F(Rewards, ADirectBagChargesItsCostAndItsNewPlayerStartsAtLevelOne) {
    const PlayerPtr stranger =
        cardTable().GetOnePlayerWithCardType(user().MyTeam.playerIds(), PlayerPost::none, CardType::Professional);
    // The player is raised to level 4 so that the rule becomes visible: the request and the squad
    // must show level 1, while this record, which belongs to the giver, keeps its 4. The game has
    // to work on a copy.
    stranger->level = 4;
    // A bag whose table promises a professional, on the device and on the server.
    const Json table = json(R"({"rW_Coin_UP": [200], "rW_Gem_UP": [2], "rW_New": {"professional": 1}})");
    config().Configs.set("bag1_In", table);
    session.server().configure("bag1_In", table);
    const int gemsOfTheBag = Bag_IN::FindBagAndLvl(BagType::bag1, 1)->rW_Gem_UP;
    // The shop's price of the same bag.
    constexpr int kPrice = 30;
    // The server checks and books the price itself, so it needs the same 49 gems as the device.
    // The result is 49 + 2 - 30 = 21 on both.
    session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                 [](backend::Account& account) { account.profile.set("gem", 49); });
    user().gem = 49;
    bags().OpenDirectBag(BagType::bag1, 1, kPrice, stranger, DirectBagType::none);
    session.until("OpenPackWin");
    const auto sent = std::ranges::find(session.wire().calls, "openBag", &harness::Wire::Call::function);
    EXPECT_EQ(sent->body["cost"].asInt(), kPrice);
    EXPECT_EQ(sent->body["new_player"]["level"].asInt(), 1);
    EXPECT_EQ(sent->body["new_player"]["Card"].asInt(), 1);
    session.wait(2);
    EXPECT_EQ(user().gem, 49 + gemsOfTheBag - kPrice);
    EXPECT_EQ(user().MyTeam.findPlayer(stranger->id)->level, 1);
    EXPECT_EQ(stranger->level, 4) << "the giver's record stays as it was";
    harness::agree(session);
}

TEST_F(Rewards, APrizeOfSuperstarDuplicatesBringsAFirstSuperstarAndThenItsDuplicates) {
    const auto superstars = [&] { return user().MyTeam.FindRarityCount(CardType::SuperStar); };
    ASSERT_EQ(superstars(), 0);
    const auto give = [&] {
        // A champion's prize follows the close of the tournament, won by a win, and only the first entry is free.
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [](backend::Account& account) {
            // Sets back the mark of the entry already used, so that the second round can enter on
            // the same terms as the first.
            account.profile.edit("MetaData").set("VNLPlay", -1);
        });
        book("StartNationaltour", "{}");
        book("VNL_EndMatch", "{}");
        // Entry and win were booked on the server without the game taking part. Giving the server
        // the device's event cash again removes any difference they made before the close of the
        // tournament.
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                     [](backend::Account& account) { account.profile.set("eCash", user().eCash); });
        book("NationalTor_End", R"({"myrank": 0})");
        bags().OpenDirectBag_WithGift({.rW_Coin_UP = 40, .rW_maxCard_superStar_UP = 3}, nullptr, DirectBagType::tour);
    };
    // With no superstar in the squad, the three duplicates have no card to go to. They bring a new
    // superstar, which starts with a single card instead of three.
    give();
    session.until("OpenPackWin");
    ASSERT_EQ(superstars(), 1);
    const PlayerPtr star = *std::ranges::find(user().MyTeam.players, CardType::SuperStar, &player::Type);
    EXPECT_THAT((std::vector<std::string>{"FRA4", "POL1", "RUS13", "ITA7", "FRA8", "IRI17"}),
                testing::Contains(star->id));
    EXPECT_EQ(star->Card, 1);
    // The second prize finds the superstar in the squad, so its three duplicates are added to it:
    // 1 + 3 = 4, and no second superstar comes.
    give();
    EXPECT_TRUE(session.runUntil([&] { return user().MyTeam.findPlayer(star->id)->Card == 4; }, 5));
    EXPECT_EQ(superstars(), 1);
    harness::agree(session);
}

TEST_F(Rewards, ATotalCountsUpFromPlainDigitsToGroupedOnesAndAZeroTotalEmpties) {
    // The profile already includes the prize when the window opens, so the count runs from 12500 -
    // 500 = 12000 up to 12500. The starting number appears without a separator and the final one
    // with it.
    user().coin = 12500;
    showOpenedBag({{BagGiftType::Coin, "", "500"}, {BagGiftType::eCash, "", "0"}}, BagType::clock);
    session.until("OpenPackWin");
    session.wait(0.5f);
    // The total's caption, and its number when it has one.
    const auto shows = [&](const std::string& number) {
        std::vector<std::string> texts{"موجودی"};
        if (!number.empty()) texts.push_back(number);
        return session.runUntil([&] { return session.find("total") && session.textsOf("total") == texts; }, 3);
    };
    session.tap("OpenPackWin");
    session.wait(2.5f);
    session.tap("OpenPackWin");
    EXPECT_TRUE(shows("12000"));
    EXPECT_TRUE(shows("12,500"));
    session.wait(1);
    session.tap("OpenPackWin");
    EXPECT_TRUE(shows("0"));
    EXPECT_TRUE(shows(""));
}

TEST_F(Rewards, ATableThatListsEventCashShowsItInPlaceOfGemsAtEveryLevel) {
    config().Configs.set("bag4_In", json(R"({"rW_Coin_UP": [7], "rW_Gem_UP": [3], "rW_eCash_UP": [0, 5]})"));
    config().Configs.set("bag3_In", json(R"({"rW_Coin_UP": [7], "rW_Gem_UP": [3]})"));
    // What matters is whether the table has an event cash list, not what it gives. At level 1 that
    // list gives 0, and the 3 gems still stay hidden; at level 2 the 5 appears; the bag without
    // such a list shows its 3 gems.
    const std::tuple<BagType, int, const char*, bool> cases[] = {
        {BagType::bag4, 1, "3", false}, {BagType::bag4, 2, "5", true}, {BagType::bag3, 1, "3", true}};
    for (const auto& [type, level, amount, shown] : cases) {
        ObjectPooling::ins->implant_Bag_inf([&](BagInf& popup) { popup.DrawJustInf(type, level, ""); });
        session.until("Bag_inf");
        EXPECT_EQ(std::ranges::count(session.textsOf("Bag_inf"), std::string(amount)), shown ? 1 : 0)
            << nameOf(type) << " at level " << level;
        world().find("Bag_inf")->destroy();
        session.step();
    }
}

TEST_F(Rewards, ThePopupNamesEachBagAndOffersAVideoOnlyInTheLastHourButOne) {
    const std::pair<BagType, const char*> names[] = {{BagType::bag1, "بسته معمولی"},
                                                     {BagType::bag2, "بسته حرفه ای"},
                                                     {BagType::bag3, "بسته ویژه"},
                                                     {BagType::bag4, "بسته افسانه ای"},
                                                     {BagType::StarterBag, "بسته افسانه ای"},
                                                     {BagType::passBagFree1, "بسته برنزی"},
                                                     {BagType::passBagFree2, "بسته نقره ای"},
                                                     {BagType::passBagFree3, "بسته طلایی"},
                                                     {BagType::passBagPrem1, "بسته برنزی ویژه"},
                                                     {BagType::passBagPrem2, "بسته نقره ای ویژه"},
                                                     {BagType::passBagPrem3, "بسته طلایی ویژه "},
                                                     {BagType::clock, "بسته ساعتی"},
                                                     {BagType::GoldBag, "بسته ساعتی"}};
    // Removes the popup before it and steps once, so that the wait ends on the new popup. Reading
    // the old one would make a wrong name look like a failure of the new kind.
    const auto popup = [&](const std::function<void(BagInf&)>& draw) {
        if (const Ref<Node> old = world().find("Bag_inf")) old->destroy();
        session.step();
        ObjectPooling::ins->implant_Bag_inf(draw);
        session.until("Bag_inf");
    };
    for (const auto& [type, name] : names) {
        popup([type](BagInf& window) { window.DrawJustInf(type, 1, ""); });
        EXPECT_THAT(session.textsOf("Bag_inf"), testing::Contains(name)) << nameOf(type);
        // A popup drawn for information alone offers nothing to press: no start, no purchase and
        // no video.
        EXPECT_FALSE(session.find("buttons/BtnUnlock") || session.find("buttons/Btn") || session.find("Btnads"));
    }
    // The price is grouped in thousands, and a price of 0 leaves the label empty instead of
    // showing "0". The shop's name "Bag2" leads to the same title as the kind bag2.
    for (const auto& [price, shown] : {std::pair{1200, "1,200"}, {30, "30"}, {0, ""}}) {
        popup([price](BagInf& window) { window.DrawForBuy({.SKU = "Bag2", .Price = price}, [] {}); });
        EXPECT_EQ(world().root().findNearest("Bag_inf")->findNearest("OpenCost")->get<Label>()->text(), shown);
        EXPECT_THAT(session.textsOf("Bag_inf"), testing::Contains("بسته حرفه ای"));
    }
    // Both ends are excluded: the video is offered with 3599 down to 61 seconds left, but not at a
    // full hour or at the last 60 seconds.
    for (const auto& [left, offered] : {std::pair{3600, false}, {3599, true}, {61, true}, {60, false}}) {
        const Bag_RW ticking{.Type = BagType::clock,
                             .Len = 10800,
                             .StartUnix = serverNow() - 10800 + left,
                             .EndUnix = serverNow() + left,
                             .Place = 0,
                             .baglevel = 1};
        popup([ticking](BagInf& window) { window.Draw(ticking, false); });
        EXPECT_EQ(session.find("Btnads").has_value(), offered) << left << " s left";
    }
}

// The popup's contents at a level: a currency or technique line only when it gives something, the event cash in place
// of the gems when the table has both, the card lines always, and a sure new player of each rarity that the table
// promises.
TEST_F(Rewards, ThePopupListsWhatABagGivesAtItsLevelAndItsSureNewPlayers) {
    const std::string cards[] = {"کارت معمولی", "کارت ستاره", "کارت افسانه ای"};
    const struct {
        const char* table;
        int level;
        /// The lines by their titles, with their amounts.
        std::vector<std::string> shown, hidden;
        /// Regular, professional, superstar.
        std::vector<std::string> chances;
        bool newPlayer;
    } rows[] = {
        {R"({"rW_Coin_UP": [0], "rW_maxAction_UP": [3], "rW_maxCard_UP": [4], "rW_New": {"professional": 1}})",
         1,
         {"تکنیک", "3", "4"},
         {"سکه", "یاقوت", "اسکناس"},
         {"1%", "100%", "1%"},
         true},
        {R"({"rW_Coin_UP": [10, 20], "rW_Gem_UP": [5], "rW_eCash_UP": [7]})",
         5,
         {"سکه", "20", "اسکناس", "7"},
         {"یاقوت", "تکنیک", "10"},
         {"1%", "1%", "1%"},
         false},
        {R"({"rW_Gem_UP": [5, 6], "rW_New": [{"regular": 2, "superStar": 1}]})",
         2,
         {"یاقوت", "6"},
         {"اسکناس", "سکه", "5"},
         {"100%", "1%", "100%"},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.table);
        config().Configs.set("bag1_In", json(row.table));
        if (const Ref<Node> old = world().find("Bag_inf")) old->destroy();
        session.step();
        ObjectPooling::ins->implant_Bag_inf(
            [&row](BagInf& window) { window.DrawJustInf(BagType::bag1, row.level, ""); });
        session.until("Bag_inf");
        const std::vector<std::string> texts = session.textsOf("Bag_inf");
        EXPECT_THAT(texts, testing::IsSupersetOf(row.shown));
        EXPECT_THAT(texts, testing::IsSupersetOf(cards));
        for (const std::string& hidden : row.hidden) EXPECT_THAT(texts, testing::Not(testing::Contains(hidden)));
        std::vector<std::string> chances;
        for (const std::string& text : texts) {
            if (text.ends_with("%")) chances.push_back(text);
        }
        EXPECT_EQ(chances, row.chances);
        EXPECT_EQ(std::ranges::count(texts, "بازیکن جدید") > 0, row.newPlayer);
    }
}

// A slot's popup offers to start an unstarted bag or to open it now at the slot's price; a counting bag's popup shows
// the countdown and goes away when it reaches 0, leaving the slot ready.
TEST_F(Rewards, ASlotsPopupOffersItsActionsAndGoesWhenTheCountdownEnds) {
    // The same record goes into slot 0 and into the popup, so that slot and window count down
    // together.
    const auto popup = [&](const Bag_RW& bag, bool forStart) {
        if (const Ref<Node> old = world().find("Bag_inf")) old->destroy();
        bags().Init(Json::array({bag.ToJson()}));
        session.step();
        ObjectPooling::ins->implant_Bag_inf([bag, forStart](BagInf& window) { window.Draw(bag, forStart); });
        session.until("Bag_inf");
    };
    const Bag_RW unstarted{.Type = BagType::clock, .Len = 10800, .Place = 0, .baglevel = 1};
    popup(unstarted, true);
    // The flag alone decides which button an unstarted bag gets: the start button with it, the
    // opening button at the slot's price without it.
    EXPECT_TRUE(session.find("buttons/BtnUnlock"));
    EXPECT_FALSE(session.find("buttons/Btn"));
    EXPECT_FALSE(session.find("TimerRoot"));
    popup(unstarted, false);
    EXPECT_FALSE(session.find("buttons/BtnUnlock"));
    EXPECT_TRUE(session.find("buttons/Btn"));
    EXPECT_THAT(session.textsOf("buttons/Btn"), testing::Contains("19"));

    // With 62 seconds left the video is still offered and the end can be waited for. The 64-second
    // wait then passes the end with a little to spare.
    const Bag_RW counting{.Type = BagType::clock,
                          .Len = 10800,
                          .StartUnix = serverNow() - 10800 + 62,
                          .EndUnix = serverNow() + 62,
                          .Place = 0,
                          .baglevel = 1};
    popup(counting, false);
    EXPECT_TRUE(session.find("TimerRoot"));
    EXPECT_TRUE(session.find("buttons/Btn"));
    EXPECT_TRUE(session.find("Btnads"));
    EXPECT_THAT(session.textsOf("Bag (0)"), testing::Contains(testing::HasSubstr("s ")));
    session.wait(64);
    EXPECT_FALSE(session.find("Bag_inf"));
    EXPECT_THAT(session.textsOf("Bag (0)"), testing::Not(testing::Contains(testing::HasSubstr("s "))));
}

TEST_F(Rewards, TheVideosExtraCardsAreTheMeanOfTheCardsSeenBetweenTwoAndTen) {
    const std::string a = user().MyTeam.players.at(0)->id, b = user().MyTeam.players.at(1)->id;
    struct Case {
        const char* name;
        PrizeRows rows;
        bool revealed;
        // The count asked for is the mean, cut to a whole number and kept from 2 to 10. For 12
        // cards that were turned it is (5 + 12 + 12) / 3 = 9.67, so 9; unturned it is (5 + 12) / 2
        // = 8.5, so 8. Thirty cards give 21.67 and stop at 10. Two single cards give 9 / 5 = 1.8
        // and are raised to 2.
        int extra;
    };
    // Five cards and one row to start with; each card row counts when given and again when turned.
    const Case cases[] = {{"no cards", {{BagGiftType::Coin, "", "5"}}, true, 5},
                          {"30 cards", {{BagGiftType::Card, a, "30"}}, true, 10},
                          {"12 cards", {{BagGiftType::Card, a, "12"}}, true, 9},
                          {"12 cards unturned", {{BagGiftType::Card, a, "12"}}, false, 8},
                          {"two single cards", {{BagGiftType::Card, a, "1"}, {BagGiftType::Card, b, "1"}}, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As an opened bag leaves them owed.
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [](backend::Account& account) {
            // Ten is the most that a case asks for, so the server's own limit stays out of the way
            // and the count in the request is the device's.
            backend::owe(account, "extraCards", {.cards = 10});
        });
        showOpenedBag(c.rows, BagType::clock);
        session.until("OpenPackWin");
        session.wait(0.5f);
        if (c.revealed) {
            session.tap("OpenPackWin");
            session.wait(2.1f);
            // Each tap turns the next prize, and the number of rows differs between the cases. The
            // limit of eight ends the loop if the summary does not come, and the wait for the
            // video button then reports it.
            for (int tap = 0; tap < 8 && !session.find("EndObj"); ++tap) {
                session.tap("OpenPackWin");
                session.wait(2.5f);
            }
        } else {
            // Skipping leads to the summary without turning a card, so each card row counts once,
            // when it was given.
            session.tap("SkipBtn");
        }
        session.until("MoreObject/None/video");
        session.tap("MoreObject/None/video");
        // The box of extra cards comes after the video has run, hence the longer limit.
        session.until("MoreObject/Obj", 8);
        const auto& calls = session.wire().calls;
        const auto sent = std::ranges::find(calls.rbegin(), calls.rend(), "addCard", &harness::Wire::Call::function);
        ASSERT_NE(sent, calls.rend());
        EXPECT_EQ(sent->body["count"].asInt(), c.extra);
        EXPECT_EQ(sent->body["cost"].asInt(), 0);
        session.tap("done");
        session.wait(1);
    }
}

TEST_F(Rewards, AMissingTableSendsNothingAndLeavesNoOverlay) {
    // No prize table is at hand for this kind, so the opening has to stop before the request, and
    // the overlay must not stay up with no reply to remove it.
    bags().OpenDirectBag(BagType::H24, 1, 0, DirectBagType::Remote);
    session.wait(0.5f);
    EXPECT_EQ(openings(), 0);
    EXPECT_FALSE(session.find("loading/1"));
}

TEST_F(Rewards, APlayersTechniquesShowTogetherAndStrangersNotAtAll) {
    const std::string a = user().MyTeam.players.at(0)->id, b = user().MyTeam.players.at(1)->id;
    // The row of the player "sold" belongs to nobody in the squad and is left out. The two
    // techniques of the first player fall together into one row, at the place of the earlier one.
    // The second player has a card row and a technique row, and those stay apart, which gives the
    // order b, a, b.
    const PrizeRows rows = BagContents{
        .cards = {{"sold", 1}, {b, 12}},
        .actions = {{a, PlayerSkillType::SRV_Fire, 2},
                    {b, PlayerSkillType::SPK_Fire, 1},
                    {a, PlayerSkillType::SPK_Storm,
                     3}}}.rows();
    EXPECT_EQ(Json::arrayOf(rowsToShow(rows, user().MyTeam), &Bag_Gift_View_Node::ID), Json::array({b, a, b}));
    EXPECT_THAT(techniquesWon(rows, a), ElementsAre(PlayerSkill{PlayerSkillType::SRV_Fire, 2, 1},
                                                    PlayerSkill{PlayerSkillType::SPK_Storm, 3, 1}));
}

// The prize window lists the card rows first, in their order, then one row of techniques for each player; each row
// names its player's rarity, and a card row the player's stored level and the duplicates won.
TEST_F(Rewards, APrizeWindowListsCardsFirstThenEachPlayersTechniquesByRarity) {
    player& a = *user().MyTeam.players.at(0);
    player& b = *user().MyTeam.players.at(1);
    // The two players get different rarities and one a level of its own, so that a row showing the
    // wrong player's data is noticed.
    std::tie(a.Type, b.Type, b.level) = std::tuple(CardType::Professional, CardType::SuperStar, 3);
    const PrizeRows rows = {{BagGiftType::Action, a.id, "SRV_Fire#2"},
                            {BagGiftType::Card, b.id, "12"},
                            {BagGiftType::Action, b.id, "SPK_Fire#1"},
                            {BagGiftType::Action, a.id, "SPK_Storm#3"}};
    ObjectPooling::ins->implant_ShowPrize([&rows](ShowPrizeCtrl& window) { window.ShowGift(rows, user().MyTeam); });
    session.until("ShowPrize");
    session.wait(0.5f);
    // Each row's rarity, name and its level and count, or its techniques' uses.
    std::vector<std::vector<std::string>> shown;
    // A label that is missing or hidden gives "-", which keeps each part at its place in the list.
    // A technique row therefore shows two dashes where a card row has its level and count.
    const auto text = [](const Node& row, std::string_view part) {
        const Ref<Node> label = row.findNearest(part);
        return label && label->isActiveInTree() ? label->get<Label>()->text() : std::string("-");
    };
    for (const auto& row : world().find("ShowPrize")->findNearest("list")->get<ScrollView>()->content().children()) {
        std::vector<std::string> parts = {text(*row, "Card_TYP"), text(*row, "Card_Name"), text(*row, "Card_Level"),
                                          text(*row, "Card_Amount")};
        for (const auto& icon : row->findNearest("Technic")->children()) parts.push_back(text(*icon, "Count"));
        shown.push_back(parts);
    }
    // The card row was second in the input and comes first here. Both techniques of the first
    // player stand in one row as "×2" and "×3", in the order in which they were won.
    EXPECT_THAT(shown, ElementsAre(ElementsAre("بازیکن افسانه ای", b.fr_nikname, "سطح 3", "×12"),
                                   ElementsAre("بازیکن ستاره", a.fr_nikname, "-", "-", "×2", "×3"),
                                   ElementsAre("بازیکن افسانه ای", b.fr_nikname, "-", "-", "×1")));
}

TEST_F(Rewards, AVideoPaysOnlyWhenWatchedAndExplainsOnlyAFailure) {
    std::string events;
    const auto ask = [&] {
        // The two callbacks write different letters, so the final text gives the number and the
        // order of their calls over the three requests: the reward runs once, and the other
        // callback twice.
        ADSCtrl::ins->ShowAds(
            ADSCtrl::adstype::main, bags(), [&] { events += "R"; }, [&] { events += "W"; });
    };
    ask();
    session.wait(6);
    // An overlay that was up when the video was asked for never outlives it.
    menuLoading().StartLoading();
    ask();
    answer("close");
    session.wait(6);
    // Closing the video early is the player's own choice and is passed over in silence. The
    // failing video further down does bring a message box.
    EXPECT_FALSE(session.find("MessageBox"));
    EXPECT_FALSE(session.find("loading/1"));
    service<Adverts>().failing = true;
    menuLoading().StartLoading();
    ask();
    session.until("MessageBox");
    EXPECT_FALSE(session.find("loading/1"));
    EXPECT_EQ(events, "RWW");
}

// The server's part of a video's reward: a failure says so with a close button, and whichever way the box is answered
// the same request goes again. The extra prize of a bag's summary takes nothing more from the reply.
TEST_F(Rewards, AVideosServerRewardIsAskedForAgainAtTheBoxsAnswer) {
    for (const char* button : {"Okbtn", "close"}) {
        SCOPED_TRACE(button);
        // With the network down the first request must fail, which brings up the box whose two
        // answers are compared by the loop.
        session.wire().state = harness::NetState::down;
        const int asked = session.wire().callsOf("video_ads");
        ADSCtrl::ins->open_giftserver("tp", 0);
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(localized("MSG_networkproblem")));
        EXPECT_FALSE(session.find("loading/1"));
        const Json sent = session.wire().lastBody("video_ads");
        EXPECT_EQ(sent["type"].asString(), "tp");
        EXPECT_EQ(sent["lastTpoffer"].asInt(), 0);
        EXPECT_EQ(sent["id"].asString(), user().id);
        // The reply offers coins, and the coins on the device must still not change. This is how
        // the check shows that nothing is taken from it.
        session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function == "video_ads")
                std::tie(status, content) = std::pair(200, R"({"coin": 7, "coin_gift": 30})");
        };
        session.wire().state = harness::NetState::ok;
        const int coins = user().coin;
        answer(button);
        session.wait(2);
        // The next pass begins with a failed request again, so the replaced reply is removed
        // first.
        session.wire().tamper = {};
        EXPECT_EQ(session.wire().callsOf("video_ads"), asked + 2);
        // The bodies are compared as text, so the repeat has to carry the same type, number and
        // user as the first request.
        EXPECT_EQ(session.wire().lastBody("video_ads").dump(), sent.dump());
        EXPECT_FALSE(session.find("MessageBox"));
        EXPECT_FALSE(session.find("loading/1"));
        EXPECT_FALSE(session.find("gitWin"));
        EXPECT_EQ(user().coin, coins);
    }
}

MainMenu& home() {
    return *Connector::ins->mainMenu;
}

// A bag hands the menu back to its giver: the screen that a season's or a level-up's bag hid while it was open, the
// story map after a province's bag, the tournaments after a tournament's.
TEST_F(Rewards, ClosingABagGivesTheMenuBackToItsGiver) {
    // The screens are given as functions and not as pointers, so each node is looked up at the
    // moment it is needed, after the steps before it.
    const struct {
        DirectBagType giver;
        /// The screen shown before the bag, none for the home screen.
        void (*before)();
        /// The screen hidden while the bag is open, and the one shown after it.
        Node* (*hidden)();
        Node* (*after)();
    } rows[] = {
        {DirectBagType::Ostani, nullptr, nullptr, [] { return &home().storymode->node(); }},
        {DirectBagType::tour, nullptr, nullptr, [] { return &home().root_Tour->node(); }},
        {DirectBagType::seasion, [] { home().seasonCtrl->node().setActive(true); },
         [] { return &home().seasonCtrl->node(); }, [] { return &home().seasonCtrl->node(); }},
        {DirectBagType::LevelUp, [] { home().GoTo_MyPlayer(); },
         [] { return &home().myPlayerMenu->UpdateRoot->node(); },
         [] { return &home().myPlayerMenu->UpdateRoot->node(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(nameOf(row.giver));
        // Each row starts from the home screen. The screen that the row before brought back would
        // otherwise already be open, and finding it at the end would prove nothing.
        home().GoMain();
        session.wait(1);
        if (row.before) row.before();
        session.wait(1);
        showOpenedBag({{BagGiftType::Coin, "", "5"}}, BagType::clock, row.giver);
        session.until("OpenPackWin");
        session.wait(0.5f);
        // Only the season and the level-up rows name a screen to hide; for the other two there is
        // nothing to look at while the bag is open.
        if (row.hidden) {
            EXPECT_FALSE(row.hidden()->isActiveInTree());
        }
        session.tap("SkipBtn");
        session.until("done");
        session.tap("done");
        session.wait(1);
        EXPECT_FALSE(session.find("OpenPackWin"));
        EXPECT_TRUE(row.after()->isActiveInTree());
    }
}

// Each opening is logged by its bag's kind; only a season's bag and a level-up's bag over the my-players screen hide
// the screen of their giver while they are open.
TEST_F(Rewards, AnOpeningIsLoggedByItsKindAndHidesOnlyItsGiversOwnScreen) {
    const struct {
        BagType kind;
        DirectBagType giver;
        bool myPlayersOpen;
        bool seasonHidden, myPlayersHidden;
    } rows[] = {
        {BagType::clock, DirectBagType::none, true, false, false},
        {BagType::MegaBag, DirectBagType::seasion, false, true, false},
        {BagType::action, DirectBagType::LevelUp, true, false, true},
        {BagType::action, DirectBagType::LevelUp, false, false, false},
        {BagType::clock, DirectBagType::Remote, true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} from {}, my players {}", nameOf(row.kind), nameOf(row.giver), row.myPlayersOpen));
        home().GoMain();
        session.wait(1);
        if (row.myPlayersOpen) home().GoTo_MyPlayer();
        // The season's screen is switched on in every row, also where it is not the giver, so that
        // the rows can show that other givers leave it alone.
        home().seasonCtrl->node().setActive(true);
        session.wait(1);
        Node& myPlayers = home().myPlayerMenu->UpdateRoot->node();
        // Remembered before the bag opens: it tells what should be visible during the opening and
        // what has to be there again once the bag is closed.
        const bool myPlayersShown = myPlayers.isActiveInTree();
        ASSERT_EQ(myPlayersShown, row.myPlayersOpen);
        const std::size_t mark = phone().recorded("design").size();
        showOpenedBag({{BagGiftType::Coin, "", "5"}}, row.kind, row.giver);
        session.until("OpenPackWin");
        EXPECT_THAT(designedSince(mark), Contains("Win:OpenBag:" + nameOf(row.kind)));
        // This looks at the screen's own switch, whereas the my-players screen is judged by its
        // whole line of parents.
        EXPECT_EQ(home().seasonCtrl->node().isActive(), !row.seasonHidden);
        EXPECT_EQ(myPlayers.isActiveInTree(), myPlayersShown && !row.myPlayersHidden);
        session.tap("SkipBtn");
        session.until("done");
        session.tap("done");
        session.wait(1);
        EXPECT_EQ(myPlayers.isActiveInTree(), myPlayersShown);
        // Undoes the switch made above, so that the season's screen does not stay on in the next
        // row.
        home().seasonCtrl->node().setActive(false);
    }
}

// An item shows the picture and the name of its kind, and an item of no known kind an empty panel; a bag of nothing
// goes from its opening to its end.
TEST_F(Rewards, AnItemIsShownByItsKindAndABagOfNothingEndsAtItsOpening) {
    // The first tap starts the opening and the second, a little over two seconds later, goes on to
    // the first prize.
    const auto openPack = [&] {
        session.until("OpenPackWin");
        session.wait(0.5f);
        session.tap("OpenPackWin");
        session.wait(2.1f);
        session.tap("OpenPackWin");
    };
    showOpenedBag({{BagGiftType::Item, "KitClub", "O"},
                   {BagGiftType::Item, "Ball", "30"},
                   {BagGiftType::Item, "Logo", "1000"},
                   {BagGiftType::Item, "Shirt", "1"},
                   {BagGiftType::Coin, "", "5"}},
                  BagType::clock);
    openPack();
    session.wait(1);
    // The caption's key is the item's kind followed directly by its name: "Ball" and "30" make
    // "Ball30".
    const std::vector<std::string> captions = {localized("KitClubO"), localized("Ball30"), localized("Logo1000")};
    // Each pass reads one prize and taps on to the next, so after the loop the fourth row is on
    // screen, the item of unknown kind. The caption of the logo before it must be gone.
    for (const std::string& caption : captions) {
        EXPECT_THAT(session.textsOf("thing"), Contains(caption));
        EXPECT_TRUE(session.find("thingPicture"));
        session.tap("OpenPackWin");
        session.wait(1);
    }
    // Nothing else has a picture or a name; the name before it is not kept either.
    EXPECT_FALSE(session.find("thingPicture"));
    EXPECT_THAT(session.textsOf("thing"), testing::IsEmpty());
    session.tap("OpenPackWin");
    session.wait(1);
    EXPECT_THAT(session.textsOf("thing"), Contains("+5"));
    world().find("OpenPackWin")->destroy();
    session.step();

    showOpenedBag({}, BagType::clock);
    openPack();
    // The empty bag is watched on both sides of its end: the window is still there at 0.4 s and
    // gone at 0.6 s.
    session.wait(0.4f);
    EXPECT_TRUE(session.find("OpenPackWin"));
    session.wait(0.2f);
    EXPECT_FALSE(session.find("OpenPackWin")) << "with no card in it, its end closes the window";
}

TEST_F(Rewards, TwoSecondsAfterTheOpeningTapTheNextPrizeCanBeTurnedWhileTheFirstStillCounts) {
    showOpenedBag({{BagGiftType::Coin, "", "500"}, {BagGiftType::Gem, "", "7"}}, BagType::clock);
    session.until("OpenPackWin");
    session.wait(0.5f);
    session.tap("OpenPackWin");
    session.wait(2.1f);
    session.tap("OpenPackWin");
    // The first prize's count runs on for a while yet: the pack bursts, its card turns, then the total counts.
    session.wait(2.05f);
    session.tap("OpenPackWin");
    session.wait(0.6f);
    EXPECT_THAT(session.textsOf("thing"), testing::Contains("+7"));
}

TEST_F(Rewards, APlayersTechniqueRowsAreTurnedTogetherAndTheLaterOnesTakeNoTap) {
    const player& a = *user().MyTeam.players.at(0);
    const player& b = *user().MyTeam.players.at(1);
    showOpenedBag({{BagGiftType::Action, a.id, "SRV_Fire#2"},
                   {BagGiftType::Action, b.id, "SPK_Fire#1"},
                   {BagGiftType::Action, a.id, "SPK_Storm#3"}},
                  BagType::clock);
    // Collects the uses shown by their "×" sign, which leaves out the other texts of the window.
    const auto uses = [&] {
        std::vector<std::string> shown;
        for (const std::string& text : session.textsOf("OpenPackWin")) {
            if (text.starts_with("×")) shown.push_back(text);
        }
        return shown;
    };
    session.until("OpenPackWin");
    session.wait(0.5f);
    session.tap("OpenPackWin");
    session.wait(2.1f);
    session.tap("OpenPackWin");
    session.wait(2);
    // The first turn shows the first player's rows 1 and 3 together, and the second turn shows the
    // other player's row between them. Three rows thus take two turns.
    EXPECT_THAT(uses(), ElementsAre("×2", "×3"));
    EXPECT_FALSE(session.find("EndObj"));
    session.tap("OpenPackWin");
    session.wait(2);
    EXPECT_THAT(uses(), ElementsAre("×1"));
    EXPECT_FALSE(session.find("EndObj"));
    // The last row was shown with the first: this tap leads straight to the summary.
    session.tap("OpenPackWin");
    session.wait(1);
    EXPECT_TRUE(session.find("EndObj"));
}

TEST_F(Rewards, TheOpeningHintsSoonerAtTheFirstWinAndSparklesByTheBagsKind) {
    const auto shows = [](std::string_view part) {
        return world().root().findNearest("OpenPackWin")->findNearest(part)->isActiveInTree();
    };
    const auto open = [&](BagType type) {
        if (const Ref<Node> old = world().find("OpenPackWin")) old->destroy();
        session.step();
        showOpenedBag({{BagGiftType::Coin, "", "5"}}, type);
        session.until("OpenPackWin");
    };
    // The hint is checked just before and just after its time: for one win at 0.02 s and 0.17 s
    // around 0.1 s, for five wins at 1.92 s and 2.07 s around 2 s.
    for (const auto& [wins, hintAfter] : {std::pair{1, 0.1f}, {5, 2.0f}}) {
        SCOPED_TRACE(wins);
        user().userMetaData.WinMatchCount = wins;
        open(BagType::clock);
        session.wait(hintAfter - 0.08f);
        EXPECT_FALSE(shows("HandAnim"));
        session.wait(0.15f);
        EXPECT_TRUE(shows("HandAnim"));
    }
    // The flag is true for kinds that get the Parti_Vip effect; the others get Parti_Hourly. The
    // two exclude each other, so both are checked for every kind.
    const std::pair<BagType, bool> kinds[] = {
        {BagType::bag1, true},   {BagType::bag4, true},     {BagType::StarterBag, true}, {BagType::pass, true},
        {BagType::clock, false}, {BagType::MegaBag, false}, {BagType::H2H, false},       {BagType::action, false}};
    for (const auto& [type, precious] : kinds) {
        SCOPED_TRACE(nameOf(type));
        open(type);
        session.tap("OpenPackWin");
        session.wait(2.1f);
        session.tap("OpenPackWin");
        session.wait(0.7f);
        EXPECT_EQ(shows("Parti_Vip"), precious);
        EXPECT_EQ(shows("Parti_Hourly"), !precious);
    }
}

TEST_F(Rewards, AWonCardCountsUpInTenStepsAtMostAndThenTheRest) {
    const PlayerPtr card = user().MyTeam.players.at(0);
    // The step is a tenth of the count without its remainder, and at least 1. For 25 cards it is
    // 2: ten steps lead to 20, and the remaining 5 come in one jump. For 7 cards it is 1, so seven
    // steps reach the end with nothing left over.
    for (const auto& [won, expected] : {std::pair{25, std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 25}},
                                        {7, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}}}) {
        SCOPED_TRACE(won);
        if (const Ref<Node> old = world().find("OpenPackWin")) old->destroy();
        // The cards are added to the squad before the window opens, because the window only
        // presents what the account already holds. Taking the won count off again gives the number
        // at which the display must start.
        user().MyTeam.ApplayPlayer(card->id, won);
        const int before = user().MyTeam.findPlayer(card->id)->Card - won;
        showOpenedBag({{BagGiftType::Card, card->id, std::to_string(won)}}, BagType::clock);
        session.until("OpenPackWin");
        session.wait(0.5f);
        session.tap("OpenPackWin");
        session.wait(2.1f);
        session.tap("OpenPackWin");
        std::vector<int> seen;
        session.runUntil(
            [&] {
                const auto shown = session.find("Back_Card/foot/pg/pg_txt");
                if (!shown) return false;
                // The label reads "owned/needed"; its first part less the earlier holding gives
                // how many of the won cards have been counted so far.
                const int count = parseInt(split(shown->text, '/').front()).value_or(-1) - before;
                // The predicate doubles as a recorder: it runs again and again while time passes
                // and notes each new value once. It accepts the final count only after another
                // value was seen, so a label that started at the end would not pass as counted.
                if (seen.empty() || seen.back() != count) seen.push_back(count);
                return count == won && seen.size() > 1;
            },
            5);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(Rewards, AWonItemCanBeWornFromEitherOfItsButtonsInTheSummary) {
    // A timed bag always brings an item that the club lacks.
    openWonBagToItsSummary();
    // Builds the path of a button within one numbered prize, so that both buttons looked at belong
    // to the same item.
    const auto sameCard = [](int card, std::string_view part) {
        return fmt::format("content/Prize ({})/actions/{}", card, part);
    };
    int item = 0;
    while (session.find(fmt::format("content/Prize ({})", item)) && !session.find(sameCard(item, "UseFree"))) ++item;
    ASSERT_TRUE(session.find(sameCard(item, "UseFree")));
    EXPECT_TRUE(session.find(sameCard(item, "Use")));
    // The button has no text beside its caption, so no price is shown, which agrees with the cost
    // of 0 in the request below.
    EXPECT_THAT(session.textsOf(sameCard(item, "Use")), ElementsAre("استفاده")) << "an item is worn for nothing";
    session.tap(sameCard(item, "Use"));
    session.wait(1);
    const auto sent = std::ranges::find(session.wire().calls, "ChengeItem", &harness::Wire::Call::function);
    ASSERT_NE(sent, session.wire().calls.end());
    EXPECT_EQ(sent->body["LastKit"].asString(), "H");
    EXPECT_EQ(sent->body["item"]["cost"].asInt(), 0);
    // Either button wears the item, and both go once it is worn, so it cannot be asked for a
    // second time from here.
    EXPECT_FALSE(session.find(sameCard(item, "Use")));
    EXPECT_FALSE(session.find(sameCard(item, "UseFree")));
    harness::agree(session);
}

TEST_F(Rewards, ALongSummarySaysThatItGoesOnBelowUntilItsEndIsInView) {
    PrizeRows rows;
    for (const PlayerPtr& card : user().MyTeam.players) rows.push_back({BagGiftType::Card, card->id, "1"});
    // Each coin row gives a card of its own, so the list runs past the two rows in view.
    for (int coins = 0; coins < 6; ++coins) rows.push_back({BagGiftType::Coin, "", "5"});
    // The hint depends on the list being longer than the view, so the test first makes sure that
    // there are enough rows for that.
    ASSERT_GT(rows.size(), 10u);
    showOpenedBag(rows, BagType::clock);
    session.until("OpenPackWin");
    session.wait(0.5f);
    session.tap("SkipBtn");
    session.until("moreBelow", 2);
    // A tap on the hint itself scrolls the list down, and with the end in view the hint goes away.
    session.tap("moreBelow");
    session.wait(1);
    EXPECT_FALSE(session.find("moreBelow"));

    // The opposite case: one coin row fits into the view, so the summary appears without the hint.
    showOpenedBag({{BagGiftType::Coin, "", "5"}}, BagType::clock);
    session.wait(1);
    session.tap("SkipBtn");
    session.wait(1);
    EXPECT_TRUE(session.find("EndObj"));
    EXPECT_FALSE(session.find("moreBelow"));
}

TEST_F(Rewards, AVideoKeepsTheDarkOverlayUntilItArrives) {
    for (const auto& [purpose, overlaid] : {std::pair{ADSCtrl::adstype::main, true},
                                            {ADSCtrl::adstype::AddEnergy, true},
                                            {ADSCtrl::adstype::Baner, false}}) {
        SCOPED_TRACE(nameOf(purpose));
        ADSCtrl::ins->ShowAds(purpose, bags(), [] {});
        session.step();
        // After a single step the video is not there yet, and only the banner has no overlay. Taps
        // are held back in all three cases, so the overlay is not the only thing that blocks them.
        EXPECT_EQ(session.find("loading/1").has_value(), overlaid);
        EXPECT_FALSE(session.find("\"ویدیوی جایزه‌دار\""));
        EXPECT_FALSE(tapReaches(session.require("Play"))) << "the game behind takes no tap meanwhile";
        session.until("\"ویدیوی جایزه‌دار\"", 1);
        EXPECT_FALSE(session.find("loading/1"));
        // Lets the video run to its end before the next purpose asks for one.
        session.wait(6);
    }
}

// A prize that the server did not store adds nothing: the network box with its close button, the cards as they were,
// and what was spent on the way stays spent (the video, the instant offer's block of three hours).
TEST_F(Rewards, APrizeThatFailsOnTheWayAddsNothingAndKeepsWhatWasSpent) {
    // Joins what every card would send to the server, so any change of a level, a count or a
    // technique shows up in a single comparison.
    const auto cards = [] {
        std::string all;
        for (const PlayerPtr& p : user().MyTeam.players) all += p->ToJsonForServer().dump();
        return all;
    };
    // The instant offer's uses.
    harness::given(session, json(R"({"wins": 12})"));
    session.until("InstantOffer");
    std::string before = cards();
    // The network goes down before the tap. The video still plays, and it is the storing of the
    // prize after it that fails.
    session.wire().state = harness::NetState::down;
    session.tap("InstantOffer");
    session.until("MessageBox", 8);
    EXPECT_EQ(session.wire().callsOf("stepAchievementGift"), 1);
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(localized("MSG_networkproblem")));
    EXPECT_TRUE(world().find("MessageBox")->findNearest("close")->isActive());
    EXPECT_FALSE(session.find("loading/1"));
    EXPECT_EQ(cards(), before);
    // The block is stored as the time at which it ends, three hours from now. The three seconds of
    // tolerance cover the time that passed since it was written.
    EXPECT_NEAR(store().getInt("insOffBlockTime") - serverNow(), 10800, 3);
    EXPECT_FALSE(session.find("ShowPrize"));
    // The network is back before the box is answered, so a repeat would get through and be
    // counted. One call therefore means that none was sent.
    session.wire().state = harness::NetState::ok;
    answer("Okbtn");
    session.wait(1);
    EXPECT_EQ(session.wire().callsOf("stepAchievementGift"), 1) << "not sent again";

    // The extra cards of a bag's summary.
    showOpenedBag({{BagGiftType::Card, user().MyTeam.players.at(0)->id, "3"}}, BagType::clock);
    session.until("OpenPackWin");
    session.wait(0.5f);
    session.tap("SkipBtn");
    session.until("MoreObject/None/video");
    // Taken anew, because the second half of the test compares with the cards as they are at this
    // point.
    before = cards();
    session.wire().state = harness::NetState::down;
    session.tap("MoreObject/None/video");
    session.until("MessageBox", 8);
    session.wire().state = harness::NetState::ok;
    EXPECT_EQ(session.wire().callsOf("addCard"), 1);
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(localized("MSG_networkproblem")));
    EXPECT_TRUE(world().find("MessageBox")->findNearest("close")->isActive());
    EXPECT_FALSE(session.find("loading/1"));
    EXPECT_EQ(cards(), before);
    answer("Okbtn");
    session.wait(1);
    EXPECT_EQ(session.wire().callsOf("addCard"), 1);
    EXPECT_FALSE(session.find("MoreObject/Obj"));
    // The summary stays at the stage with the video button, as before the request, and does not
    // show cards that were not stored.
    EXPECT_TRUE(session.find("MoreObject/None"));
}

TEST_F(Rewards, TheInstantOfferGoesToAStarterOfAnExperiencedClubAndBlocksTheNext) {
    // Each start of the menu decides anew.
    harness::given(session, json(R"({"wins": 11})"));
    EXPECT_FALSE(session.find("InstantOffer"));
    EXPECT_EQ(Connector::ins->mainMenu->friendlyMode->offPlace->PlayOfferTime, 0);

    harness::given(session, json(R"({"wins": 12})"));
    // Taken after the account was set up again, since that starts the menu anew; the object behind
    // the earlier look-up is not relied on.
    instantOffer& offer = *Connector::ins->mainMenu->friendlyMode->offPlace;
    session.until("InstantOffer");
    ASSERT_THAT(offer.PlayOfferTime, testing::AllOf(testing::Ge(1), testing::Le(3)));
    const std::vector<std::string> texts = session.textsOf("InstantOffer");
    // The first seven players of the squad are its starters. The offer does not say directly whom
    // it is for, so the player is found by the name written on it.
    const PlayerList starters(user().MyTeam.players.begin(), user().MyTeam.players.begin() + 7);
    const auto named = [&](const PlayerPtr& p) { return std::ranges::find(texts, p->fr_nikname) != texts.end(); };
    const auto card = std::ranges::find_if(starters, named);
    ASSERT_NE(card, starters.end());
    // Each unit of PlayOfferTime is worth five uses: a draw of 2 shows "×10" and raises the
    // player's techniques by 10.
    const int before = (*card)->SkillCount(), uses = 5 * offer.PlayOfferTime;
    EXPECT_THAT(texts, testing::Contains("×" + std::to_string(uses)));
    session.shot("instant_offer");
    session.tap("InstantOffer");
    session.until("ShowPrize");
    session.wait(1);
    session.shot("prize_window");
    EXPECT_EQ((*card)->SkillCount(), before + uses);
    EXPECT_NEAR(store().getInt("insOffBlockTime") - serverNow(), 10800, 3);
    const auto sent =
        std::ranges::find(session.wire().calls, "stepAchievementGift", &harness::Wire::Call::function)->body;
    std::vector<std::string> keys;
    int sentUses = 0;
    for (const Json::Member& member : sent.members()) keys.push_back(member.key);
    // The uses may be spread over several rows of the request, so the rows of this player are
    // added up, and those of anyone else count as 0.
    for (const Json& row : sent["actions"]) sentUses += row["id"].asString() == (*card)->id ? row["count"].asInt() : 0;
    EXPECT_THAT(keys, ElementsAre("coin", "actions", "card", "Type", "api_token"));
    EXPECT_EQ(sent["coin"].asInt(), 0);
    EXPECT_EQ(sent["card"].size(), 0u);
    EXPECT_EQ(sent["Type"].asString(), "ads");
    EXPECT_EQ(sentUses, uses);
    harness::agree(session);

    const int drawn = offer.PlayOfferTime;
    // Asks for a new decision while the three hours are running. The offer must stay away, and the
    // number drawn before must remain as it was.
    offer.init();
    session.step();
    EXPECT_FALSE(session.find("InstantOffer"));
    EXPECT_EQ(offer.PlayOfferTime, drawn);
}

// A bag request that fails or is refused changes neither the slots nor the totals, and its box says so: the network
// text with a close button, whose answer repeats the same request where there is a repeat; a refused opening names its
// reason.
TEST_F(Rewards, AFailedOrRefusedBagRequestChangesNothingAndRepeatsOnlyWhereItMay) {
    const std::string network = localized("MSG_networkproblem");
    const struct {
        const char* function;
        int status;
        const char* content;
        /// Whether a bag is won first, and what is then asked.
        bool wonBefore;
        void (*ask)();
        const char* title;
        std::string text;
        /// The same request again at the box's answer.
        bool repeats;
    } rows[] = {
        {"addBag", 503, "", false, [] { bags().Take_ONE_BAG(0, true); }, "پیام", network, true},
        {"startBag", 503, "", true, [] { bags().StartBag_CallBack(0); }, "پیام", network, false},
        {"openBag", 200, "GemNeed", true, [] { bags().OpenBag(0, BagType::clock, 19); }, "پرسش",
         localized("msg_gem_nedded"), false},
        {"openBag", 200, "faild", true, [] { bags().OpenBag(0, BagType::clock, 19); }, "پیام",
         "تراکنش شما جعلی تشخیص داده شده است.در صورت بروز اشتباه با پشتیبانی تماس بگیرید", false},
        {"openBag", 503, "", true, [] { bags().OpenBag(0, BagType::clock, 19); }, "پیام", network, true},
    };
    for (const auto& row : rows) {
        const std::string where = fmt::format("{} {} {}", row.function, row.status, row.content);
        session.wire().tamper = {};
        // Empties the device's slots, so that a bag won for this row lands in slot 0, which the
        // questions below name.
        bags().AllMyReward.clear();
        if (row.wonBefore) winBag();
        // Enough for the device to ask; the server's answer is the row's.
        user().gem = 19;
        // Taken after the bag was won and before the question is asked, so the win itself does not
        // count as a change.
        const std::string slots = Json::arrayOf(bags().AllMyReward, &Bag_RW::ToJson).dump();
        const int coins = user().coin, gems = user().gem;
        // Only the row's function is answered falsely; other calls made in the meantime keep their
        // real replies.
        session.wire().tamper = [&row](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function == row.function) std::tie(status, content) = std::pair(row.status, row.content);
        };
        const int asked = session.wire().callsOf(row.function);
        row.ask();
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::IsSupersetOf({std::string(row.title), row.text})) << where;
        EXPECT_TRUE(world().find("MessageBox")->findNearest("close")->isActive()) << where;
        EXPECT_EQ(Json::arrayOf(bags().AllMyReward, &Bag_RW::ToJson).dump(), slots) << where;
        EXPECT_EQ(user().coin, coins) << where;
        EXPECT_EQ(user().gem, gems) << where;
        EXPECT_FALSE(session.find("loading/1")) << where;
        const Json sent = session.wire().lastBody(row.function);
        // The false reply is removed before the box is answered, so that a repeat can succeed and
        // does not bring up a second box.
        session.wire().tamper = {};
        // The box for missing gems is a question, and "no" declines it without going on to the
        // shop. The others are notices with one button.
        answer(row.status == 200 && std::string_view(row.content) == "GemNeed" ? "btnNo" : "Okbtn");
        session.wait(2);
        EXPECT_EQ(session.wire().callsOf(row.function), asked + (row.repeats ? 2 : 1)) << where;
        if (row.repeats) {
            EXPECT_EQ(session.wire().lastBody(row.function).dump(), sent.dump()) << where;
        }
        // A repeated opening that succeeds leaves its window up, and it would cover the next row.
        // The loop has a limit, so it ends even if a window kept coming back.
        for (int closing = 0; closing < 3 && session.find("OpenPackWin"); ++closing) {
            world().find("OpenPackWin")->destroy();
            session.step();
        }
    }
}

TEST_F(Rewards, TheCurrencyGiftCountsUpAndClosesItself) {
    showCurrencyGift(12500, 3, -1);
    session.until("\"12,500\"", 2);
    session.shot("currency_gift");
    // The coins are shown first and the gems follow within two seconds. After that nothing is
    // tapped: the window has to go away by itself.
    EXPECT_TRUE(session.runUntil([&] { return session.find("gitWin/window/Gem").has_value(); }, 2));
    session.wait(2.5f);
    EXPECT_FALSE(world().find("gitWin"));
}

}  // namespace
}  // namespace pertasa
