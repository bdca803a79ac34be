/*
 * Checks what the server pays and charges, mostly in tables whose rows name a request and the
 * status that it must get. `check` starts a new guest, lets `ask` carry out the row and then
 * compares the account's `wealth`: a refusal must change nothing, a payment must show, and a
 * repeat must pay nothing unless the row allows it. Other tests follow sequences that do not fit
 * into a row, such as waiting times, daily limits and the stages of a tournament. Settings and
 * configuration must be in place before the rows that depend on them run.
 */
#include "tests/backend/request_rows.h"

namespace pertasa::backend {
namespace {

/// What a changed game could ask for, and what it gets: each case starts with a new guest.
class Prizes : public RequestTable {
protected:
    /// Its calls first make the prize due.
    struct Case : RequestRow {
        /// Whether the same request again pays nothing. Every match is a match of its own.
        bool once = true;
    };

    /// Steps that are no request: the count of won matches set, and the server's clock moved on.
    static constexpr std::string_view kSetWins = "=wins", kWait = "=wait";
    // Carries out one step of a row's preparation. The two names that begin with an equals sign
    // are caught first, as they are no functions of the server. Whatever else comes goes out
    // through `ok`, the helper for requests that are expected to succeed, so a broken preparation
    // shows up where it happens and not as a puzzling status of the row's own request.
    void run(const Step& step) override {
        // The body of these two steps is a number in text form. `std::stoi` and `std::stod` throw
        // on a text that does not start with a number, so a mistyped step ends the test.
        if (step.function == kSetWins) return setWins(std::stoi(step.body));
        if (step.function == kWait) return clock.advance(std::stod(step.body));
        ok(step.function, step.body);
    }
    /// A clock bag of this level that the fifth win has left in the first slot, started and come due. The game writes
    /// the bag's record whole.
    static std::vector<Step> readySlotBag(int level) {
        // The steps build on each other. The win count is set so that the next win earns a bag of
        // this length, the match brings that win, the bag goes into slot 0 and is started, and the
        // wait lasts as long as the bag itself. Without the win the server refuses the bag, as the
        // row of a slot bag without a win shows.
        const int length = prizes::kFirstBagSeconds;
        // Braces that belong to the JSON are doubled in the pattern, because fmt takes a single
        // one for a placeholder. The same holds for the other patterns of these tests.
        return {
            {kSetWins, std::to_string(winsBeforeBagOf(length))},
            {"endmatch", R"({"point": 1})"},
            {"addBag",
             fmt::format(
                 R"({{"bag": {{"type": "clock", "len": {}, "startUnix": 0, "endUnix": 0, "place": 0, "baglevel": {}}}}})",
                 length, level)},
            {"startBag", R"({"place": 0})"},
            {kWait, std::to_string(length)}};
    }

    /// A new guest of this level, with two cards of two technique uses each.
    void startOver(std::string_view device, int level) {
        startGuest(device, level);
        // The balances start at zero, so a row that needs gems or coins has to give them itself,
        // and what is found afterwards comes from the row. Many rows also rely on this squad: on
        // IRI1 with its SRV_Fire and IRI2 with its SPK_Fire, on a single duplicate of each, and on
        // there being no superstar yet. A change here shifts what those rows test.
        give(R"({"coin": 0, "gem": 0, "eCash": 0, "players": [
                   {"id": "IRI1", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Fire", "Count": 2}]},
                   {"id": "IRI2", "level": 1, "Card": 1, "MySkill": [{"Type": "SPK_Fire", "Count": 2}]}]})");
    }

    /// Everything that a payment can raise.
    static std::vector<int> wealth(const Json& profile) {
        // Builds a list of numbers in a fixed order, so that two states can be compared in one go.
        // For the squad of `startOver` it begins with 0, 0, 0 and 2 for the coins, the gems, the
        // event cash and the number of cards, goes on with the number of items and the energy, and
        // ends with 1, 2, 1, 2 for duplicates and technique uses. Levels, experience and duel keys
        // are left out, so a change in them alone does not count as a payment.
        std::vector<int> totals{profile["coin"].asInt(), profile["gem"].asInt(), profile["eCash"].asInt(),
                                static_cast<int>(profile["players"].size()),
                                static_cast<int>(profile["Buyed_One_Item"].size())};
        // The two energy fields are added up: a gift to either shows, while points that merely
        // move from one to the other do not.
        const Json& energy = profile["storyMode"]["energy"];
        totals.push_back(energy["Lastvalue"].asInt() + energy["lastGift"].asInt());
        // Each card adds its duplicates and then the uses of its techniques. A new card or
        // technique therefore makes the list longer as well, and lists of different length are
        // never equal.
        for (const Json& card : profile["players"]) {
            totals.push_back(card["Card"].asInt());
            for (const Json& technique : card["MySkill"]) totals.push_back(technique["Count"].asInt());
        }
        return totals;
    }

    // Takes one row from a new account to its verdict. With a status other than 200 the check ends
    // by comparing the account with its state before the request, so a refusal that moved
    // something after all is caught. An accepted request has to change the wealth, in whichever
    // direction: where a row buys something, the price shows in the list as well as the goods.
    void check(const Case& c) {
        SCOPED_TRACE(c.what);
        // The row's name serves as the name of the device too. Level 6 is the level for which the
        // amounts in the tables are written, and the lowest one here at which the challenges can
        // be claimed.
        startOver(c.what, 6);
        const Asked first = ask(c);
        if (c.status != 200) return expectUnchanged(first.before);
        EXPECT_NE(wealth(stored(user).profile), wealth(first.before.profile)) << "nothing was paid";
        if (!c.once) return;
        // The repeat goes out at once, with the clock where it was, and its status is left open:
        // the server may refuse it or answer once more, as long as the wealth stays what it was
        // after the first payment. Rows such as the friendly win or the bought bag set `once` to
        // false, because there the second request is a new match or a new sale.
        const std::vector<int> paid = wealth(stored(user).profile);
        call(c.asked.function, c.asked.body);
        EXPECT_EQ(wealth(stored(user).profile), paid) << "paid twice";
    }

    /// A new user's request of a first squad of these cards, with the first as setter when `lineUp`.
    static Case firstSquadCase(std::string_view what, const std::vector<std::string_view>& ids, bool lineUp,
                               int status) {
        // Only ids are sent and no levels, so the squad is judged by which cards it holds. The
        // profile given has no players, which makes this a request for a first squad, and the body
        // names no price.
        Json cards = Json::array();
        for (const std::string_view id : ids) cards.push(Json::object({{"id", std::string(id)}}));
        Json body = Json::object({{"listplayer", cards}});
        // `ids` must not be empty when a line-up is wanted, as `front` of an empty vector is
        // undefined. The flag separates the two forms of a first squad in the rows: one with a
        // setter named, and the login's draw, which names none.
        if (lineUp) body.set("arange", Json::object({{"s", std::string(ids.front())}}));
        return {what, R"({"players": []})", {}, {"AddPlayer", body.dump()}, status};
    }

    /// A bag bought in the shop, opened with a new player of this level.
    static Step boughtBag(std::string_view type, int cost, int level = 1) {
        // Place -1 means a bag that lies in none of the slots, and `cost` is the price that the
        // request claims to pay. The level belongs to the new player and not to the bag. With type
        // bag4 and a cost of 250, FRA4 at level 1 is accepted for a user without a superstar,
        // while the same player at level 3 is refused.
        return {
            "openBag",
            fmt::format(
                R"({{"place": -1, "DirectBagType": "Shop", "cost": {}, "bag_type": "{}", "new_player": {{"id": "FRA4", "level": {}}}}})",
                cost, type, level)};
    }
};

/// Stars on each step of the second province, the map's bag number 1.
constexpr std::string_view kProvinceWon =
    R"({"storyMode": {"stars": [{"level": 6, "count": 1}, {"level": 7, "count": 1}, {"level": 8, "count": 1}, {"level": 9, "count": 1}, {"level": 10, "count": 1}, {"level": 11, "count": 1}]}})";

/// Enough wins to see the road of the configuration, whose id is 1.
constexpr std::string_view kRoadOpen = R"({"MetaData": {"WinMatchCount": 15}})";

/// Eight cards of the first squad's lists, one professional among them, as the configuration deals it.
constexpr std::string_view kFirstSquad =
    R"({"listplayer": [{"id": "IRI1"}, {"id": "IRI3"}, {"id": "IRI4"}, {"id": "IRI5"}, {"id": "IRI6"}, {"id": "IRI7"},
                       {"id": "IRI14"}, {"id": "IRI9"}], "arange": {"s": "IRI1"}})";

/// Enough wins for the instant technique offer.
constexpr std::string_view kOfferWins = R"({"MetaData": {"WinMatchCount": 12}})";

// An unfinished piece of JSON that stops right before the number. A row adds the number and the
// closing brackets, so that 15 turns it into a single action of 15 uses on IRI1, and may append a
// second action for another card. It enters the pattern as an argument, which is why its braces
// are not doubled.
constexpr std::string_view kActions = R"("actions": [{"id": "IRI1", "type": "SRV_Fire", "count": )";

// Walks through the ways of being paid, one kind of request after the other. A row's preparation
// makes the prize due, or leaves it undue on purpose, and the request then asks for the limit, for
// a little more, or for something else altogether. Since each row begins with `startOver`, rows
// can be added, moved or removed without touching their neighbours.
TEST_F(Prizes, EachAmountIsHeldToWhatTheConfigurationAllowsAndPaidOnce) {
    // Without this setting the gifts of challenges are not paid, and the first row would get 409
    // instead of 200.
    server->setSetting("challengeGifts", true);
    const std::string classicBag =
        R"({"place": -1, "DirectBagType": "tour", "rW_Coin_UP": 50, "cards": [{"id": "IRI1", "count": 2}]})";
    // A clock bag of level 6. The rows that open it show both sides of its limit: 180 coins with 3
    // gems are paid, 181 coins are refused with 409, and a negative amount is refused with 400.
    const std::vector<Step> heldSlotBag = readySlotBag(6);
    // Six wins are what the win days' bag waits for. With them it opens with 180 coins, and after
    // a single win the same request is refused.
    const std::vector<Step> sixWins(6, {"endmatch", R"({"point": 1})"});
    // Takes the first squad and then sells its eight cards for nothing, which leaves the user
    // without cards again. The row that uses these steps shows that the server remembers the first
    // squad and does not go by the empty list; otherwise a free squad could be had again and
    // again.
    std::vector<Step> sellAll = {{"AddPlayer", std::string(kFirstSquad)}};
    // The parsed squad gets a name so that it outlives the loop, which walks through a part of it.
    const Json firstSquad = Json::parse(kFirstSquad);
    for (const Json& card : firstSquad["listplayer"])
        sellAll.push_back({"SellPlayer", fmt::format(R"({{"playerId": "{}", "cost": 0}})", card["id"].asString())});
    // A row lists its name, the profile given, the preparing steps, the request, the expected
    // status and, where it is not true, `once`. Many rows stand in pairs around a limit: 130 coins
    // for a story's first win are paid and 131 refused, a sale brings 298 and not 299. Status 409
    // answers a request for too much or for something that is not due; 400 answers a value that
    // makes no sense, such as a negative amount, a word, or 2147483648, which no longer fits into
    // an int.
    const std::vector<Case> cases = {
        {"challenge of a table", "", {}, {"ChallangeComplete", R"({"type": 2000, "cont": "Coin"})"}, 200, false},
        {"challenge of any gems", "", {}, {"ChallangeComplete", R"({"type": 2147483647, "cont": "Gem"})"}, 409},
        {"challenge in coins of gems", "", {}, {"ChallangeComplete", R"({"type": 60, "cont": "Coin"})"}, 409},
        {"login ladder's first day", "", {}, {"DailyLogin_TakeReward", R"({"level": 1, "gift": 10})"}, 200},
        {"login ladder's gift raised", "", {}, {"DailyLogin_TakeReward", R"({"level": 1, "gift": 999})"}, 409},
        {"login ladder's step skipped", "", {}, {"DailyLogin_TakeReward", R"({"level": 7, "gift": 200})"}, 409},
        {"login ladder's next day",
         R"({"DailyLogin": {"level": 7, "lastunix": 1767787200, "takereward": true}})",
         {},
         {"DailyLogin_TakeReward", R"({"level": 1, "gift": 10})"},
         200},
        {"friendly win at the level", "", {}, {"endmatch", R"({"point": 1, "winCoin": 110})"}, 200, false},
        {"friendly win raised", "", {}, {"endmatch", R"({"point": 1, "winCoin": 111})"}, 409},
        {"friendly loss that pays", "", {}, {"endmatch", R"({"point": 0, "winCoin": 40})"}, 409},
        {"friendly event cash", "", {}, {"endmatch", R"({"point": 1, "wineCash": 5})"}, 409},
        {"doubled coins of a win",
         "",
         {{"endmatch", R"({"point": 1, "winCoin": 110})"}},
         {"stepAchievementGift", R"({"Type": "ads", "coin": 110})"},
         200,
         false},
        // Most modes report a match only after its prize window, where the video doubles the coins.
        {"doubled coins ahead of their report",
         "",
         {},
         {"stepAchievementGift", R"({"Type": "ads", "coin": 110})"},
         200},
        // The next won match may be a story's first win, which pays the most.
        {"doubled coins of a story's first win ahead of its report",
         "",
         {},
         {"stepAchievementGift", R"({"Type": "ads", "coin": 130})"},
         200},
        {"doubled coins ahead raised", "", {}, {"stepAchievementGift", R"({"Type": "ads", "coin": 131})"}, 409},
        // A second doubling of one win is the next match's, ahead of its report; a third is refused.
        {"doubled coins a third time",
         "",
         {{"endmatch", R"({"point": 1, "winCoin": 110})"},
          {"stepAchievementGift", R"({"Type": "ads", "coin": 110})"},
          {"stepAchievementGift", R"({"Type": "ads", "coin": 110})"}},
         {"stepAchievementGift", R"({"Type": "ads", "coin": 110})"},
         409},
        {"doubled coins raised",
         "",
         {{"endmatch", R"({"point": 1})"}},
         {"stepAchievementGift", R"({"Type": "ads", "coin": 111})"},
         409},
        {"advert's technique uses",
         "",
         {{"video_ads", R"({"type": "video_bylvl"})"}},
         {"stepAchievementGift",
          fmt::format(R"({{"Type": "ads", {}3}}, {{"id": "IRI2", "type": "SPK_Fire", "count": 2}}]}})", kActions)},
         200},
        {"instant offer's technique uses",
         kOfferWins,
         {},
         {"stepAchievementGift", fmt::format(R"({{"Type": "ads", {}15}}]}})", kActions)},
         200},
        {"instant offer above its three steps",
         kOfferWins,
         {},
         {"stepAchievementGift", fmt::format(R"({{"Type": "ads", {}16}}]}})", kActions)},
         409},
        {"instant offer before its wins",
         R"({"MetaData": {"WinMatchCount": 11}})",
         {},
         {"stepAchievementGift", fmt::format(R"({{"Type": "ads", {}5}}]}})", kActions)},
         409},
        {"technique uses of two cards without an advert",
         "",
         {},
         {"stepAchievementGift",
          fmt::format(R"({{"Type": "ads", {}3}}, {{"id": "IRI2", "type": "SPK_Fire", "count": 3}}]}})", kActions)},
         409},
        {"unknown ladder", "", {}, {"stepAchievementGift", R"({"Type": "Any", "coin": 5})"}, 400},
        {"spike ladder's coins",
         R"({"StepAchievement": {"type": "SPK", "step": 0, "count": 5, "openUnixTime": 0}})",
         {},
         {"stepAchievementGift", R"({"Type": "StepAchievement", "coin": 33})"},
         200},
        {"spike ladder's coins raised",
         R"({"StepAchievement": {"type": "SPK", "step": 0, "count": 5, "openUnixTime": 0}})",
         {},
         {"stepAchievementGift", R"({"Type": "StepAchievement", "coin": 34})"},
         409},
        {"win days' coins raised",
         "",
         {{"endmatch", R"({"point": 1})"}},
         {"stepAchievementGift", R"({"Type": "WinDay", "num": 1, "coin": 101})"},
         409},
        {"classic step's uses raised",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}},
         {"stepAchievementGift", fmt::format(R"({{"Type": "Classic1", "num": 1, {}1}}]}})", kActions)},
         409},
        {"advert coins of the level", "", {}, {"video_ads", R"({"type": "video_bylvl"})"}, 200},
        {"winners' coins without a message", "", {}, {"video_ads", R"({"type": "coin", "lastTpoffer": 1000})"}, 409},
        {"winners' coins of a message",
         R"({"msg": [{"id": 1, "type": "WinnerDay", "meta": {"rank": 1}, "seen": false, "used": false}]})",
         {},
         {"video_ads", R"({"type": "coin", "lastTpoffer": 600})"},
         200},
        {"winners' coins raised",
         R"({"msg": [{"id": 1, "type": "WinnerDay", "meta": {"rank": 1}, "seen": false, "used": false}]})",
         {},
         {"video_ads", R"({"type": "coin", "lastTpoffer": 1000})"},
         409},
        {"national win outside a tournament", "", {}, {"VNL_EndMatch", "{}"}, 409},
        {"story's first win raised",
         "",
         {},
         {"Story_EndMatch", R"({"Step": 1, "star": 3, "WinCoin": 131, "WinEcash": 5})"},
         409},
        {"story's event cash raised",
         "",
         {},
         {"Story_EndMatch", R"({"Step": 1, "star": 3, "WinCoin": 130, "WinEcash": 6})"},
         409},
        {"slot bag without a win", "", {}, {"addBag", R"({"bag": {"type": "clock", "len": 10800, "place": 0}})"}, 409},
        {"slot bag of another kind",
         "",
         {{kSetWins, "9"}, {"endmatch", R"({"point": 1})"}},
         {"addBag", R"({"bag": {"type": "bag4", "len": 10800, "place": 0}})"},
         409},
        {"slot bag's contents raised",
         "",
         heldSlotBag,
         {"openBag", R"({"place": 0, "cost": 0, "rW_Coin_UP": 181})"},
         409},
        {"slot bag's contents",
         "",
         heldSlotBag,
         {"openBag", R"({"place": 0, "cost": 0, "rW_Coin_UP": 180, "rW_Gem_UP": 3})"},
         200},
        {"bag of a giver that owes none", "", {}, {"openBag", classicBag}, 409},
        {"free bag of no giver", "", {}, {"openBag", R"({"place": -1, "DirectBagType": "none", "rW_Gem_UP": 1})"}, 409},
        {"bought bag",
         R"({"gem": 30})",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "none", "cost": 30, "bag_type": "bag1", "rW_Coin_UP": 450})"},
         200,
         false},
        {"bought bag raised",
         R"({"gem": 30})",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "none", "cost": 30, "bag_type": "bag1", "rW_Coin_UP": 451})"},
         409},
        {"bought bag's new player above the table's level",
         R"({"gem": 90})",
         {},
         {"openBag",
          R"({"place": -1, "DirectBagType": "none", "cost": 90, "bag_type": "bag2", "new_player": {"id": "IRI3", "level": 12}})"},
         409},
        {"bought bag below the shop's price",
         R"({"gem": 30})",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "none", "cost": 29, "bag_type": "bag1", "rW_Coin_UP": 450})"},
         409},
        {"bought bag that the shop does not sell",
         R"({"gem": 1000})",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "none", "cost": 1000, "bag_type": "MegaBag"})"},
         409},
        {"bag of a closed ladder",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}, {"CloseTrnment", R"({"type": 1})"}},
         {"openBag", classicBag},
         200},
        {"bag of a closed ladder raised",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}, {"CloseTrnment", R"({"type": 1})"}},
         {"openBag", R"({"place": -1, "DirectBagType": "tour", "rW_Coin_UP": 51})"},
         409},
        {"bag of a new level",
         R"({"xp": 100000})",
         {{"Userlevelup", "{}"}},
         {"openBag", R"({"place": -1, "DirectBagType": "LevelUp", "rW_Coin_UP": 300, "rW_Gem_UP": 9})"},
         200},
        {"bag of a new level raised",
         R"({"xp": 100000})",
         {{"Userlevelup", "{}"}},
         {"openBag", R"({"place": -1, "DirectBagType": "LevelUp", "rW_Gem_UP": 10})"},
         409},
        {"map bag raised",
         kProvinceWon,
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "Ostani", "Alt_ID": 1, "rW_Coin_UP": 181})"},
         409},
        {"map bag of a won province",
         kProvinceWon,
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "Ostani", "Alt_ID": 1, "rW_Coin_UP": 180})"},
         200},
        {"map bag beyond the map",
         kProvinceWon,
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "Ostani", "Alt_ID": 2147483647, "rW_Coin_UP": 180})"},
         400},
        {"map bag of a province not won",
         kProvinceWon,
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "Ostani", "Alt_ID": 2, "rW_Coin_UP": 180})"},
         409},
        {"road's first step",
         kRoadOpen,
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "LegendryRoad", "Alt_ID": 1, "rW_Coin_UP": 350})"},
         200},
        {"road's first step raised",
         kRoadOpen,
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "LegendryRoad", "Alt_ID": 1, "rW_Coin_UP": 351})"},
         409},
        {"road's first step before its wins",
         "",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "LegendryRoad", "Alt_ID": 1, "rW_Coin_UP": 350})"},
         409},
        {"step of a road that is not running",
         kRoadOpen,
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "LegendryRoad", "Alt_ID": 2, "rW_Coin_UP": 350})"},
         409},
        {"win days' bag",
         "",
         sixWins,
         {"openBag", R"({"place": -1, "DirectBagType": "WinDay", "rW_Coin_UP": 180})"},
         200},
        {"win days' bag above the day's clock bag",
         "",
         sixWins,
         {"openBag", R"({"place": -1, "DirectBagType": "WinDay", "rW_Coin_UP": 181})"},
         409},
        {"win days' bag before the sixth win",
         "",
         {{"endmatch", R"({"point": 1})"}},
         {"openBag", R"({"place": -1, "DirectBagType": "WinDay", "rW_Coin_UP": 180})"},
         409},
        {"spike ladder's bag",
         R"({"StepAchievement": {"type": "SPK", "step": 3, "count": 20, "openUnixTime": 0}})",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "StepAchivment", "rW_Coin_UP": 180})"},
         200},
        {"spike ladder's bag above the ladder's clock bag",
         R"({"StepAchievement": {"type": "SPK", "step": 3, "count": 20, "openUnixTime": 0}})",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "StepAchivment", "rW_Coin_UP": 181})"},
         409},
        {"spike ladder's bag before its spikes",
         R"({"StepAchievement": {"type": "SPK", "step": 3, "count": 19, "openUnixTime": 0}})",
         {},
         {"openBag", R"({"place": -1, "DirectBagType": "StepAchivment", "rW_Coin_UP": 180})"},
         409},
        {"leaderboard prize's bag raised",
         R"({"remote_prize": [{"id": "won", "type": "day_top", "bag": "bag3", "data": "1"}]})",
         {{"take_remote_prize", R"({"id": "won"})"}},
         {"openBag", R"({"place": -1, "DirectBagType": "Remote", "rW_Coin_UP": 3376})"},
         409},
        {"shop bag", R"({"gem": 30})", {}, {"ApplayBag", R"({"sku": "Bag1", "rW_Coin_UP": 450})"}, 200, false},
        {"shop bag raised", R"({"gem": 30})", {}, {"ApplayBag", R"({"sku": "Bag1", "rW_Coin_UP": 451})"}, 409},
        {"key bag with two kits",
         R"({"h2hKey": 60})",
         {},
         {"H2h_OpenBag",
          R"({"items": [{"sku": "KitClub", "id": "G", "type": 28}, {"sku": "KitClub", "id": "Y", "type": 28}]})"},
         409},
        {"sale at the club's best offer", "", {}, {"SellPlayer", R"({"playerId": "IRI2", "cost": 298})"}, 200},
        {"sale above it", "", {}, {"SellPlayer", R"({"playerId": "IRI2", "cost": 299})"}, 409},
        {"free duplicates without a bag", "", {}, {"addCard", R"({"id": "IRI1", "count": 2, "cost": 0})"}, 409},
        {"challenge of a negative gift", "", {}, {"ChallangeComplete", R"({"type": -2000, "cont": "Coin"})"}, 400},
        {"challenge of a word", "", {}, {"ChallangeComplete", R"({"type": "lots", "cont": "Gem"})"}, 400},
        {"friendly win of a negative amount", "", {}, {"endmatch", R"({"point": 1, "winCoin": -1})"}, 400},
        {"friendly win beyond any number", "", {}, {"endmatch", R"({"point": 1, "winCoin": 2147483648})"}, 400},
        {"slot bag's negative contents",
         "",
         heldSlotBag,
         {"openBag", R"({"place": 0, "cost": 0, "rW_Coin_UP": -180})"},
         400},
        {"sale beyond any number", "", {}, {"SellPlayer", R"({"playerId": "IRI2", "cost": 2147483647})"}, 409},
        {"sale of a negative price", "", {}, {"SellPlayer", R"({"playerId": "IRI2", "cost": -1})"}, 400},
        {"wheel's slot", "", {}, {"openSpin", R"({"id": 48})"}, 200},
        {"slot off the wheel", "", {}, {"openSpin", R"({"id": 47})"}, 400},
        {"timed gems", "", {}, {"open_time_gift", R"({"type": "gem", "isdouble": true})"}, 200},
        {"free national entry after the first",
         R"({"MetaData": {"VNLPlay": 1}})",
         {},
         {"StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})"},
         409},
        {"national entry below every team's price",
         R"({"gem": 100, "MetaData": {"VNLPlay": 1}})",
         {},
         {"StartNationaltour", R"({"Gem": 59})"},
         409},
        {"national win of an entry at a team's price",
         R"({"gem": 60, "MetaData": {"VNLPlay": 1}})",
         {{"StartNationaltour", R"({"Gem": 60})"}},
         {"VNL_EndMatch", "{}"},
         200,
         false},
        {"free player of no season step",
         "",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "FRA4", "level": 3}], "cost": 0})"},
         409},
        {"season step's player above its level",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}, {"seasion_takePrize", R"({"step": 9, "isvip": true})"}},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI3", "level": 12}], "cost": 0})"},
         409},
        {"season step's player of another type than the step's",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}, {"seasion_takePrize", R"({"step": 9, "isvip": true})"}},
         {"AddPlayer", R"({"listplayer": [{"id": "FRA4", "level": 3}], "cost": 0})"},
         409},
        {"season step's player",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}, {"seasion_takePrize", R"({"step": 9, "isvip": true})"}},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI3", "level": 3}], "cost": 0})"},
         200},
        {"last season step's superstar",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}, {"seasion_takePrize", R"({"step": 30, "isvip": true})"}},
         {"AddPlayer", R"({"listplayer": [{"id": "FRA4", "level": 3}], "cost": 0})"},
         200},
        {"first squad of nine cards",
         R"({"players": []})",
         {},
         {"AddPlayer",
          R"({"listplayer": [{"id": "IRI1"}, {"id": "IRI4"}, {"id": "IRI5"}, {"id": "IRI6"}, {"id": "IRI7"},
                             {"id": "IRI8"}, {"id": "IRI9"}, {"id": "IRI10"}, {"id": "IRI11"}]})"},
         409},
        {"first squad of eight", R"({"players": []})", {}, {"AddPlayer", std::string(kFirstSquad)}, 200},
        {"market card at its type's price",
         R"({"gem": 30})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI4", "level": 1}], "cost": 30})"},
         200},
        {"market card below it",
         R"({"gem": 30})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI4", "level": 1}], "cost": 29})"},
         409},
        {"market card above the table's level",
         R"({"gem": 30})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI4", "level": 2}], "cost": 30})"},
         409},
        {"daily offer's Iranian star at the cheaper share",
         R"({"gem": 400})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI18", "level": 1}], "cost": 280})"},
         200},
        {"daily offer's Iranian star below it",
         R"({"gem": 400})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI18", "level": 1}], "cost": 279})"},
         409},
        {"daily offer's foreign star at its share",
         R"({"gem": 400})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "FRA4", "level": 3}], "cost": 380})"},
         200},
        {"foreign star at the Iranian star's share",
         R"({"gem": 400})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "FRA4", "level": 3}], "cost": 280})"},
         409},
        {"first Iranian star",
         R"({"gem": 40})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI13", "level": 4}], "cost": 40})"},
         200},
        {"first star's price for another nation's",
         R"({"gem": 40})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "FRA4", "level": 3}], "cost": 40})"},
         409},
        {"first star's price a second time",
         R"({"gem": 80})",
         {{"AddPlayer", R"({"listplayer": [{"id": "IRI13", "level": 4}], "cost": 40})"}},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI16", "level": 3}], "cost": 40})"},
         409},
        {"card offer at its price",
         R"({"gem": 20})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 4, "cost": 20, "sku": "Gem"})"},
         200,
         false},
        {"card offer below its price",
         R"({"gem": 20})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 4, "cost": 19, "sku": "Gem"})"},
         409},
        {"card offer of more duplicates",
         R"({"gem": 25})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 5, "cost": 25, "sku": "Gem"})"},
         409},
        {"card offer in coins at its gems' price",
         R"({"coin": 180})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 4, "cost": 20, "sku": "Coin"})"},
         409},
        {"technique pack outside a tournament",
         R"({"gem": 20})",
         {},
         {"NationalTor_buyTechnic", R"({"cost": 20})"},
         409},
        {"technique pack below its price",
         R"({"gem": 20})",
         {{"StartNationaltour", R"({"eCash": 0})"}},
         {"NationalTor_buyTechnic", R"({"cost": 1})"},
         409},
        {"technique pack in a tournament",
         R"({"gem": 20})",
         {{"StartNationaltour", R"({"eCash": 0})"}},
         {"NationalTor_buyTechnic", R"({"cost": 20})"},
         200,
         false},
        {"energy at its price",
         R"({"gem": 83, "storyMode": {"energy": {"Lastvalue": 0}}})",
         {},
         {"setEnergy", R"({"value": 250, "cost": 83})"},
         200,
         false},
        {"energy below its price",
         R"({"gem": 83, "storyMode": {"energy": {"Lastvalue": 0}}})",
         {},
         {"setEnergy", R"({"value": 250, "cost": 82})"},
         409},
        // The refill window fills the counter, a gem for every three points that it lacks.
        {"a few points at their price",
         R"({"gem": 83, "storyMode": {"energy": {"Lastvalue": 0}}})",
         {},
         {"setEnergy", R"({"value": 5, "cost": 1})"},
         409},
        {"the few points that cost nothing",
         R"({"storyMode": {"energy": {"Lastvalue": 248}}})",
         {},
         {"setEnergy", R"({"value": 2, "cost": 0})"},
         200},
        {"energy advert", R"({"storyMode": {"energy": {"Lastvalue": 0}}})", {}, {"setEnergy", R"({"value": 30})"}, 200},
        {"free points of an empty counter",
         R"({"storyMode": {"energy": {"Lastvalue": 0}}})",
         {},
         {"setEnergy", R"({"value": 2, "cost": 0})"},
         409},
        {"free points with the point that the clock brings next",
         R"({"storyMode": {"energy": {"Lastvalue": 247, "lastEdit": 1767873551}}})",
         {},
         {"setEnergy", R"({"value": 2, "cost": 0})"},
         200,
         false},
        {"story's first win",
         "",
         {},
         {"Story_EndMatch", R"({"Step": 1, "star": 3, "WinCoin": 130, "WinEcash": 5})"},
         200,
         false},
        {"story's first win without its energy",
         R"({"storyMode": {"energy": {"Lastvalue": 29}}})",
         {},
         {"Story_EndMatch", R"({"Step": 1, "star": 3, "WinCoin": 130, "WinEcash": 5})"},
         409},
        {"achievement that the settings do not define",
         "",
         {},
         {"Get_achievement_Gift", R"({"id": 1, "gift": 20, "unit": 0})"},
         409},
        firstSquadCase("first squad of superstars", {"FRA4", "POL1", "RUS13", "ITA7", "FRA8", "IRI17", "IRI1", "IRI4"},
                       true, 409),
        firstSquadCase("first squad of two professionals",
                       {"IRI1", "IRI2", "IRI3", "IRI4", "IRI5", "IRI6", "IRI7", "IRI9"}, true, 409),
        firstSquadCase("first squad of the login's draw", {"IRI18", "FRA8", "BRZ2", "BRZ3", "POL7", "BRZ4", "BRZ6"},
                       false, 200),
        firstSquadCase("login's draw with a third star out of its posts",
                       {"IRI18", "FRA8", "IRI17", "BRZ3", "POL7", "BRZ4", "BRZ6"}, false, 409),
        {"first squad again after selling it",
         R"({"players": []})",
         sellAll,
         {"AddPlayer", std::string(kFirstSquad)},
         409},
        {"shop bag's new player where its table promises none",
         R"({"gem": 30})",
         {},
         {"ApplayBag", R"({"sku": "Bag1", "new_players": [{"id": "FRA4", "level": 3}]})"},
         409},
        {"shop bag's promised professional",
         R"({"gem": 90})",
         {},
         {"ApplayBag", R"({"sku": "Bag2", "new_players": [{"id": "IRI3"}]})"},
         200},
        {"shop bag's superstar for a professional",
         R"({"gem": 90})",
         {},
         {"ApplayBag", R"({"sku": "Bag2", "new_players": [{"id": "FRA4"}]})"},
         409},
        {"bought bag's new player where its table promises none", R"({"gem": 30})", {}, boughtBag("bag1", 30), 409},
        {"first superstar of superstar duplicates", R"({"gem": 250})", {}, boughtBag("bag4", 250), 200},
        {"bought bag's new player above the first level", R"({"gem": 250})", {}, boughtBag("bag4", 250, 3), 409},
        {"second superstar of superstar duplicates",
         R"({"gem": 250, "players": [{"id": "POL1", "level": 3, "Card": 1, "MySkill": []}]})",
         {},
         boughtBag("bag4", 250),
         409},
        {"free energy beyond the advert's",
         R"({"storyMode": {"energy": {"Lastvalue": 0}}})",
         {},
         {"setEnergy", R"({"value": 31, "cost": 0})"},
         409},
    };
    // Some limits follow from a calculation. Energy costs a gem for every three points: 250
    // missing points make 250 / 3 = 83 gems, and 82 are refused. For 2 missing points the division
    // gives 0, so filling up from 248 is free, while the same 2 points are refused for an empty
    // counter. From 247 they pass because the clock is about to bring one point: 247 + 1 + 2 =
    // 250. The price depends on what the counter lacks, so 5 points for 1 gem are refused when 250
    // are missing.
    for (const Case& c : cases) check(c);
}

/// The requests as the game builds them, with every field that it sends, read or not: each is taken, and those that
/// pay, pay. Each of its fields is held to its rule by a row of the other tables.
TEST_F(Prizes, TheGamesOwnRequestsAreTaken) {
    // A build whose screens open the challenges sends their gifts too.
    server->setSetting("challengeGifts", true);
    // Members without outer braces, to be placed inside a match report. They state one use of
    // SRV_Fire where `startOver` gave two, so a report with them also spends a use.
    const std::string played =
        R"("played": [{"id": "IRI1", "level": 1, "Card": 1, "Type": "Regular", "MySkill": [{"Type": "SRV_Fire", "Count": 1, "ActiveLevel": 1}]}])";
    // The full record of a professional card, which the shop's Bag2 promises. The first table
    // shows a superstar being refused in the same place.
    const std::string newCard =
        R"({"id": "IRI3", "level": 1, "Card": 1, "Type": "Professional", "post": "WH", "MySkill": [{"Type": "SPK_Fire", "Count": 8, "ActiveLevel": 1}]})";
    // Empty lists mean that there is no such prize; they must not make the request malformed.
    const std::string nothing = R"("items": [], "cards": [], "actions": [])";
    const std::vector<Step> wonMatch = {{"endmatch", R"({"point": 1, "winCoin": 110})"}};
    const std::vector<Step> heldSlotBag = readySlotBag(6);
    // The first entry is free and names zero for each currency. Once an entry has been played, the
    // same request is refused, as the first table shows.
    const std::vector<Step> inNationalEntry = {{"StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})"}};
    // There is no status here, as each request must be accepted. What remains to be said is
    // whether it pays: rows with `pays` set to false buy something or report a classic match, and
    // for them being accepted is enough.
    struct Row {
        std::string_view what, given;
        std::vector<Step> before;
        Step asked;
        /// Whether it raises what the user has.
        bool pays = true;
    };
    // The row of extra duplicates names the five steps of `heldSlotBag` one by one, as a braced
    // list cannot take in another vector, and adds an opening without contents. That opening is
    // what makes four free duplicates acceptable; without a bag the first table has even two
    // refused. The shop's requests carry the price as text and the count as a number, so both
    // forms have to be read.
    const std::vector<Row> rows = {
        {"friendly report",
         "",
         {},
         {"endmatch",
          fmt::format(
              R"({{"point": 1, "winCoin": 110, "wineCash": 0, {}, "ttt": 1, "canAddScore": false, "isDouble": false, "version": 2, "star": 2, "stepAchievementCount": 3}})",
              played)}},
        {"duel against the computer",
         "",
         {},
         {"endmatch",
          R"({"played_Player": ["IRI1"], "playerSpirite": {"IRI1": 90}, "point": 1, "type": 0, "usedCoin": 0})"}},
        {"classic report",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}},
         {"endClassicTrnment", fmt::format(R"({{"point": 1, "type": 1, {}}})", played)},
         false},
        {"story report",
         "",
         {},
         {"Story_EndMatch",
          fmt::format(
              R"({{"Step": 1, "fan": 0, "star": 3, "WinCoin": 130, "WinEcash": 5, "actions": [{{"id": "IRI1", "type": "SRV_Fire", "count": 3}}], "retry": false, "stepAchievementCount": 0, {}}})",
              played)}},
        {"energy refill",
         R"({"gem": 83, "storyMode": {"energy": {"Lastvalue": 0}}})",
         {},
         {"setEnergy", R"({"value": 250, "cost": 83})"}},
        {"spike ladder's step",
         R"({"StepAchievement": {"type": "SPK", "step": 0, "count": 5, "openUnixTime": 0}})",
         {},
         {"stepAchievementGift", R"({"Type": "StepAchievement", "coin": 33, "actions": [], "card": []})"}},
        {"win days' step",
         "",
         wonMatch,
         {"stepAchievementGift", R"({"Type": "WinDay", "num": 1, "coin": 100, "actions": [], "card": []})"}},
        {"doubled coins",
         "",
         wonMatch,
         {"stepAchievementGift", R"({"coin": 110, "actions": [], "card": [], "Type": "ads"})"}},
        {"challenge", "", {}, {"ChallangeComplete", R"({"cont": "Coin", "id": "me", "type": 70})"}},
        {"login ladder", "", {}, {"DailyLogin_TakeReward", R"({"level": 1, "gift": 10})"}},
        {"coins advert", "", {}, {"video_ads", R"({"type": "video_bylvl", "lastTpoffer": 0})"}},
        {"timed coins", "", {}, {"open_time_gift", R"({"type": "coin", "isdouble": false})"}},
        {"wheel", "", {}, {"openSpin", R"({"id": 96})"}},
        {"gift code", "", {}, {"applayGiftCode", R"({"GiftId": "PERTASA"})"}},
        {"shop coins",
         R"({"gem": 20})",
         {},
         {"ApplayCoin",
          R"({"price": "20", "sku": "Coin1", "count": 500, "token": "buyWithGem", "market": "cafebazaar"})"}},
        {"shop bag with its new player",
         R"({"gem": 90})",
         {},
         {"ApplayBag",
          fmt::format(
              R"({{"items": [], "cards": [{{"id": "IRI1", "count": 30}}], "actions": [{{"id": "IRI2", "type": "SPK_Fire", "count": 40}}], "bag_type": "bag2", "price": "90", "sku": "Bag2", "token": "buyWithGem", "count": 1, "market": "cafebazaar", "rW_Coin_UP": 1125, "rW_Gem_UP": 5, "rW_eCash_UP": 22, "version": 3, "new_players": [{}]}})",
              newCard)}},
        {"slot bag",
         "",
         heldSlotBag,
         {"openBag",
          R"({"items": [{"sku": "KitClub", "id": "G", "type": 11}], "cards": [{"id": "IRI1", "count": 11}], "actions": [], "rW_Gem_UP": 3, "rW_Coin_UP": 180, "rW_eCash_UP": 0, "place": 0, "bag_type": "clock", "cost": 0})"}},
        {"extra duplicates after an opening",
         "",
         {heldSlotBag[0],
          heldSlotBag[1],
          heldSlotBag[2],
          heldSlotBag[3],
          heldSlotBag[4],
          {"openBag", fmt::format(R"({{{}, "place": 0, "bag_type": "clock", "cost": 0}})", nothing)}},
         {"addCard", R"({"id": "IRI1", "count": 4, "cost": 0})"}},
        {"ladder's closing bag",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}, {"CloseTrnment", R"({"type": 1, "coin": 50})"}},
         {"openBag",
          fmt::format(
              R"({{{}, "rW_Gem_UP": 0, "rW_Coin_UP": 50, "rW_eCash_UP": 0, "place": -1, "bag_type": "direct", "cost": 0, "DirectBagType": "tour", "Alt_ID": 0, "new_player": {{"id": "FRA4", "level": 3, "Card": 1, "MySkill": []}}}})",
              nothing)}},
        {"market card",
         R"({"gem": 30})",
         {},
         {"AddPlayer",
          R"({"listplayer": [{"id": "IRI4", "level": 1, "Card": 1, "Type": "Regular", "MySkill": [{"Type": "SRV_Hammer", "Count": 3}]}], "cost": 30})"}},
        {"card's level",
         R"({"coin": 1000, "players": [{"id": "IRI1", "level": 1, "Card": 50, "MySkill": []}]})",
         {},
         {"LevelUp", R"({"idplayer": "IRI1"})"},
         false},
        {"sale", "", {}, {"SellPlayer", R"({"playerId": "IRI2", "cost": 298})"}},
        {"key bag",
         R"({"h2hKey": 60})",
         {},
         {"H2h_OpenBag", R"({"items": [{"sku": "KitClub", "id": "ARS_H", "type": 28}]})"}},
        {"national win", "", inNationalEntry, {"VNL_EndMatch", "{}"}},
        {"technique pack", R"({"gem": 20})", inNationalEntry, {"NationalTor_buyTechnic", R"({"cost": 20})"}, false},
        {"item",
         R"({"gem": 20})",
         {},
         {"BuyItem", R"({"item": {"sku": "KitClub", "id": "W", "type": 1, "cost": 20}})"},
         false},
        {"season's day",
         R"({"gem": 40})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_FreeDay", R"({"day": 2, "cost": 20})"},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        startOver(row.what, 6);
        // A row that gives nothing passes an empty object, since an empty text is not a JSON
        // document.
        give(row.given.empty() ? "{}" : row.given);
        for (const Step& step : row.before) run(step);
        // Taken after the preparation, so that the coins of an earlier match or the price of an
        // entry do not pass for an effect of the request under test.
        const std::vector<int> before = wealth(profile());
        ok(row.asked.function, row.asked.body);
        if (row.pays) {
            EXPECT_NE(wealth(profile()), before) << "nothing was paid";
        }
    }
}

/// The squad of `startOver` with a superstar beside its two regular cards.
constexpr std::string_view kWithStar = R"({"players": [
    {"id": "IRI1", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Fire", "Count": 2}]},
    {"id": "IRI2", "level": 1, "Card": 1, "MySkill": [{"Type": "SPK_Fire", "Count": 2}]},
    {"id": "POL1", "level": 3, "Card": 1, "MySkill": []}]})";

/// A prize is held to the shape in which the game rolls it: each rarity's duplicates go to cards of that rarity, an
/// item is of its bag's kind, a new player of its bag's type and level, and a price of the card's own offer.
TEST_F(Prizes, EachPrizeIsHeldToTheShapeThatTheGameRolls) {
    // This bag is of level 1, unlike the one in the first table. Its steps end with the wait, so
    // it is due by the time a row's own request goes out.
    const std::vector<Step> heldSlotBag = readySlotBag(1);
    // The free opening of that bag, with the prize that the request names.
    const auto slotOpening = [&](std::string_view what, std::string_view given, std::string_view prize, int status) {
        // `prize` is the inner part of a JSON object and is placed behind the fixed members. Each
        // row built this way earns and opens a free bag of its own, so the rows differ in nothing
        // but the squad given, the prize named and the status expected.
        return Case{
            what, given, heldSlotBag, {"openBag", fmt::format(R"({{"place": 0, "cost": 0, {}}})", prize)}, status};
    };
    // Three wins make the third step of the win days due, the one that the rows ask for with `num`
    // 3.
    const std::vector<Step> threeWins(3, {"endmatch", R"({"point": 1})"});
    // Entering the ladder and closing it leaves the user a closing bag. The entry costs 10 gems,
    // so a row with these steps has to give them first.
    const std::vector<Step> closedLadder = {{"CreateClassicTrnment", R"({"type": 1})"},
                                            {"CloseTrnment", R"({"type": 1})"}};
    // Stops right after the colon of its last member. A row completes it with the object of the
    // player and one more closing brace, both written with doubled braces in the row's pattern.
    const std::string_view closingBag =
        R"({"place": -1, "DirectBagType": "tour", "bag_type": "direct", "new_player": )";
    // A refusal here is a matter of kind and not of amount: the third win day pays six duplicates
    // on the regular card IRI1 but refuses two on the superstar POL1. In the same way the slot bag
    // gives the kit G and not PER_H, the key bag gives ARS_H and not RLM_H, and the closing bag
    // gives FRA4 to a user without a superstar but not IRI18. The rows with `kWithStar` need its
    // third card, since `startOver` gives no superstar.
    const std::vector<Case> cases = {
        slotOpening("slot bag's duplicates of its regular and professional cards", "",
                    R"("cards": [{"id": "IRI1", "count": 6}])", 200),
        slotOpening("slot bag's duplicates on a superstar", kWithStar, R"("cards": [{"id": "POL1", "count": 8}])", 409),
        slotOpening("slot bag's kit of its kind", "", R"("items": [{"sku": "KitClub", "id": "G"}])", 200),
        slotOpening("slot bag's kit of a money pack", "", R"("items": [{"sku": "KitClub", "id": "PER_H"}])", 409),
        {"shop bag's duplicates on a superstar",
         R"({"gem": 30, "players": [{"id": "POL1", "level": 3, "Card": 1, "MySkill": []}]})",
         {},
         {"ApplayBag", R"({"sku": "Bag1", "cards": [{"id": "POL1", "count": 20}]})"},
         409},
        {"win days' duplicates",
         "",
         threeWins,
         {"stepAchievementGift", R"({"Type": "WinDay", "num": 3, "card": [{"id": "IRI1", "count": 6}]})"},
         200},
        {"win days' duplicates on a superstar",
         kWithStar,
         threeWins,
         {"stepAchievementGift", R"({"Type": "WinDay", "num": 3, "card": [{"id": "POL1", "count": 2}]})"},
         409},
        {"closing bag's first superstar",
         R"({"gem": 10})",
         closedLadder,
         {"openBag", fmt::format(R"({}{{"id": "FRA4", "level": 3}}}})", closingBag)},
         200},
        {"closing bag's superstar of the request's choice",
         R"({"gem": 10})",
         closedLadder,
         {"openBag", fmt::format(R"({}{{"id": "IRI18", "level": 1}}}})", closingBag)},
         409},
        {"key bag's kit of its kind",
         R"({"h2hKey": 60})",
         {},
         {"H2h_OpenBag", R"({"items": [{"sku": "KitClub", "id": "ARS_H"}]})"},
         200},
        {"key bag's kit of a money pack",
         R"({"h2hKey": 60})",
         {},
         {"H2h_OpenBag", R"({"items": [{"sku": "KitClub", "id": "RLM_H"}]})"},
         409},
    };
    // The accepted rows are sent a second time by `check`, so a slot bag, a closing bag or a win
    // day's step must be used up by its first payment. The key bag has no keys left for a second
    // one, as its 60 keys pay for a single bag.
    for (const Case& c : cases) check(c);
}

/// No screen of the game claims an achievement's gift, so only those that the server's settings define are paid.
TEST_F(Prizes, AnAchievementPaysOnlyTheGiftThatTheSettingsDefine) {
    // The setting maps an achievement's id, written as a text key, to its gift and unit. A request
    // has to match all three: 51 instead of 50, unit 0 instead of 1, and the undefined id 4 are
    // each refused.
    server->setSetting("achievementGifts", Json::parse(R"({"3": {"gift": 50, "unit": 1}})"));
    const std::vector<Case> cases = {
        {"achievement of the settings", "", {}, {"Get_achievement_Gift", R"({"id": 3, "gift": 50, "unit": 1})"}, 200},
        {"achievement's gift raised", "", {}, {"Get_achievement_Gift", R"({"id": 3, "gift": 51, "unit": 1})"}, 409},
        {"achievement's gift in gems", "", {}, {"Get_achievement_Gift", R"({"id": 3, "gift": 50, "unit": 0})"}, 409},
        {"achievement of no definition", "", {}, {"Get_achievement_Gift", R"({"id": 4, "gift": 1, "unit": 1})"}, 409},
    };
    for (const Case& c : cases) check(c);
}

/// No screen of the game opens the timed challenges or counts towards them, so their gifts are paid only where the
/// settings open them.
TEST_F(Prizes, AChallengePaysOnlyWhereTheSettingsOpenThem) {
    // The same request is checked twice with nothing but the setting changed in between, so the
    // different outcome can only come from the setting. The first time it must leave the account
    // as it was.
    const Case challenge{"challenge", "", {}, {"ChallangeComplete", R"({"type": 2000, "cont": "Coin"})"}, 409};
    check(challenge);
    server->setSetting("challengeGifts", true);
    // Built again from the fields of the first row, with status 200 and with `once` set to false,
    // since a second challenge may be claimed right after the first.
    check({challenge.what, challenge.given, challenge.before, challenge.asked, 200, false});
}

/// A function reads only the fields that it declares, so a field that the game does not send pays nothing.
TEST_F(Prizes, AFieldThatTheGameDoesNotSendPaysNothing) {
    startOver("two new cards", 6);
    give(R"({"gem": 90})");
    // The list `new_players` brings IRI3. If the single `new_player`, which belongs to `openBag`,
    // were read as well, IRI12 would make it four cards: 2 + 1 + 1 instead of 2 + 1. The 90 gems
    // given before cover the bag's price, so the request does not fail for want of them.
    ok("ApplayBag", R"({"sku": "Bag2", "new_players": [{"id": "IRI3", "level": 1}], "new_player": {"id": "IRI12"}})");
    EXPECT_EQ(profile()["players"].size(), 3u) << "the bag promises one new professional";
}

/// A segment or an A/B test's group may have prices and thresholds of its own, which the device reads first. The
/// server cannot tell every segment of a user, so it takes the most favourable of them.
TEST_F(Prizes, ASegmentsOrTestGroupsOwnPriceIsPaid) {
    // A prefix marks a variant of the entry behind it: `whale_` for a segment, `T_A_` and `T_B_`
    // for the groups of a test. The bare entries keep their values, so a request may match either.
    // No row puts its guest into a segment or group, and the market card is still sold for 20 gems
    // instead of 30.
    server->configure("whale_BuyRnd_Regular_Cost", 20);
    // Together with the steps set next, this allows an offer of 8 duplicates at 3 gems each, 8 * 3
    // = 24. The first table has the bare offer of 4 duplicates at 5 gems each, which makes 20.
    server->configure("T_B_CardGemCost", Json::array({5, 3}));
    server->configure("T_B_OfferCardStep", Json::array({1, 2}));
    // The price in coins is the price in gems times this factor: 24 * 4 = 96, so the row with 95
    // coins is refused.
    server->configure("whale_CoinOfferFactor", 4);
    // Opens the instant technique offer after 5 wins, where the first table needs 12.
    server->configure("whale_Promot_AdsTec", 5);
    // The guest of level 6 reaches the sixth amount, so a friendly win may bring 200 coins and not
    // 201. The bare limit in the first table is 110.
    server->configure("whale_BaceLayer_Prize_Coin", Json::array({40, 50, 60, 75, 90, 200}));
    // Raises the coins allowed in the bag from 450 to 900. The rows ask for 900 and 901.
    server->configure("T_B_bag1_In", Json::object({{"rW_Coin_UP", Json::array({900})}}));
    // Lifts the coins for the first win of the story's first step from 130 to 300.
    server->configure("whale_Ostani_Prize_Coin", Json::array({300}));
    // This variant is dearer than the bare price of 30 gems. Both stand side by side, so a request
    // may name 40, while 35 belongs to neither and is refused even though the user could pay it.
    server->configure("whale_Bag1", Json::parse(R"({"SKU": "Bag1", "Count": 1, "Price": 40})"));
    // The bare price of this day is 20 gems and the variant's 25; the row names 15, which is
    // neither.
    server->configure("whale_seasion_FreeDayCost", 25);
    // Adds an entry at 45 gems. Without it 59 gems are refused and 60 are the least that a team
    // costs.
    server->configure("T_A_VNL_Opt", Json::parse(R"({"enterCost": {"IRI_C": {"c": 45, "unit": "Gem"}}})"));
    // Where a row names a price that is too low or unknown, the balance given still covers it: 20
    // gems for a card at 19, 95 coins for an offer at 95, 40 gems for a bag at 35. The refusal
    // therefore comes from the price and not from an empty purse.
    const std::vector<Case> cases = {
        {"story's first win at the segment's coins",
         "",
         {},
         {"Story_EndMatch", R"({"Step": 1, "star": 3, "WinCoin": 300, "WinEcash": 5})"},
         200,
         false},
        {"story's coins above them",
         "",
         {},
         {"Story_EndMatch", R"({"Step": 1, "star": 3, "WinCoin": 301, "WinEcash": 5})"},
         409},
        {"friendly win at the segment's coins", "", {}, {"endmatch", R"({"point": 1, "winCoin": 200})"}, 200, false},
        {"friendly win above them", "", {}, {"endmatch", R"({"point": 1, "winCoin": 201})"}, 409},
        {"shop bag of the group's table",
         R"({"gem": 30})",
         {},
         {"ApplayBag", R"({"sku": "Bag1", "rW_Coin_UP": 900})"},
         200,
         false},
        {"shop bag above it", R"({"gem": 30})", {}, {"ApplayBag", R"({"sku": "Bag1", "rW_Coin_UP": 901})"}, 409},
        {"market card at the segment's price",
         R"({"gem": 20})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI4", "level": 1}], "cost": 20})"},
         200},
        {"market card below it",
         R"({"gem": 20})",
         {},
         {"AddPlayer", R"({"listplayer": [{"id": "IRI4", "level": 1}], "cost": 19})"},
         409},
        {"card offer of the group's steps at its price",
         R"({"gem": 24})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 8, "cost": 24, "sku": "Gem"})"},
         200,
         false},
        {"card offer for the segment's coins",
         R"({"coin": 96})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 8, "cost": 96, "sku": "Coin"})"},
         200,
         false},
        {"card offer below them",
         R"({"coin": 95})",
         {},
         {"addCard", R"({"id": "IRI1", "count": 8, "cost": 95, "sku": "Coin"})"},
         409},
        {"shop bag at the segment's price",
         R"({"gem": 40})",
         {},
         {"ApplayBag", R"({"sku": "Bag1", "price": "40", "count": 1, "rW_Coin_UP": 450})"},
         200,
         false},
        {"shop bag at no variant's price",
         R"({"gem": 40})",
         {},
         {"ApplayBag", R"({"sku": "Bag1", "price": "35", "count": 1, "rW_Coin_UP": 450})"},
         409},
        {"shop coins at no variant's price",
         R"({"gem": 40})",
         {},
         {"ApplayCoin", R"({"sku": "Coin1", "price": "15"})"},
         409},
        {"season's day at no variant's price",
         R"({"gem": 40})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_FreeDay", R"({"day": 2, "cost": 15})"},
         409},
        {"national entry at the group's price",
         R"({"gem": 45, "MetaData": {"VNLPlay": 1}})",
         {},
         {"StartNationaltour", R"({"Gem": 45})"},
         200},
        {"instant offer at the segment's wins",
         R"({"MetaData": {"WinMatchCount": 5}})",
         {},
         {"stepAchievementGift", fmt::format(R"({{"Type": "ads", {}15}}]}})", kActions)},
         200},
    };
    for (const Case& c : cases) check(c);
}

/// Where the request names no price, the device shows that of the user's own segment or test group, as the server has
/// recorded them; where it names one, it is what the device showed.
TEST_F(Prizes, TheUserIsChargedThePriceThatTheGameShows) {
    // The bare prices are 10 gems for the classic entry, 60 keys for the key bag, and 20 gems each
    // for the shop coins and the season's day. Each variant differs from its bare price, so the
    // balance left over tells which of the two was charged.
    server->configure("whale_ClassicTour1_EnterCost", 15);
    server->configure("T_A_h2hOpenKey", Json::array({30}));
    server->configure("whale_Coin1", Json::parse(R"({"SKU": "Coin1", "Count": 900, "Price": 25})"));
    server->configure("whale_seasion_FreeDayCost", 25);
    // Records the segment for the user. The request for the classic entry names no price, so this
    // record is what the server has to go by.
    const Step inSegment{"Update_Seg_DB", R"({"all_seg": ["whale"]})"};
    // Has the server put the user into a group of the test T. The row that uses this step expects
    // 30 keys to be taken, the price set above for group A.
    const Step inGroup{"Set_ABTestGroup", R"({"testName": "T", "groupCount": 2, "max": 1000})"};
    struct Row {
        std::string_view what;
        std::vector<Step> before;
        Step asked;
        /// The user's gems and keys after it, from 60 of each; and the coins that it paid.
        int gems, keys, coins;
    };
    // Each row starts from 60 gems and 60 keys. The classic entry leaves 60 - 15 = 45 gems inside
    // the segment and 60 - 10 = 50 outside it. The key bag takes 30 keys and brings 4 gems and 180
    // coins. The shop coins leave 35 or 40 gems, depending on the price that the request names;
    // these rows and the season's day need no segment, as the named price is enough.
    const std::vector<Row> rows = {
        {"classic entry of the user's segment", {inSegment}, {"CreateClassicTrnment", R"({"type": 1})"}, 45, 60, 0},
        {"classic entry of a segment that the user is not in",
         {},
         {"CreateClassicTrnment", R"({"type": 1})"},
         50,
         60,
         0},
        {"key bag of the user's group", {inGroup}, {"H2h_OpenBag", R"({"items": []})"}, 64, 30, 180},
        {"shop coins at the segment's price",
         {},
         {"ApplayCoin", R"({"sku": "Coin1", "price": "25", "count": 900})"},
         35,
         60,
         900},
        {"shop coins at the bare price",
         {},
         {"ApplayCoin", R"({"sku": "Coin1", "price": "20", "count": 500})"},
         40,
         60,
         500},
        {"season's day at the segment's price",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_FreeDay", R"({"day": 2, "cost": 25})"},
         35,
         60,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        startOver(row.what, 6);
        // Has to follow `startOver`, which sets the gems to zero. The coins stay at zero, so the
        // last expectation below is exactly what the request paid.
        give(R"({"gem": 60, "h2hKey": 60})");
        for (const Step& step : row.before) run(step);
        ok(row.asked.function, row.asked.body);
        EXPECT_EQ(profile()["gem"].asInt(), row.gems);
        EXPECT_EQ(profile()["h2hKey"].asInt(), row.keys);
        EXPECT_EQ(profile()["coin"].asInt(), row.coins);
    }
}

// A report states how many uses of each technique are left. The server may lower its own count to
// that number but must not raise it, whichever of these functions brings the report; otherwise a
// report could refill techniques for nothing.
TEST_F(Prizes, AMatchReportSpendsTechniqueUsesAndNeverRaisesThem) {
    // Each text holds the members of a lost match without braces, as the pattern below adds the
    // played cards behind them.
    const std::vector<std::pair<std::string_view, std::string_view>> reports = {
        {"endmatch", R"("point": 0)"},
        {"endClassicTrnment", R"("point": 0, "type": 1)"},
        {"Story_EndMatch", R"("Step": 1, "star": 0)"}};
    for (const auto& [function, result] : reports) {
        SCOPED_TRACE(function);
        startOver(function, 6);
        // Sends the report and gives back the count that is stored afterwards, so the expectations
        // see what was kept and not what the reply says.
        const auto report = [&](int uses) {
            ok(function,
               fmt::format(R"({{{}, "played": [{{"id": "IRI1", "MySkill": [{{"Type": "SRV_Fire", "Count": {}}}]}}]}})",
                           result, uses));
            return profile()["players"][std::size_t{0}]["MySkill"][std::size_t{0}]["Count"].asInt();
        };
        // Starting from 2 uses, the largest int leaves 2, a report of 1 brings the count down to
        // 1, and a later report of 2 does not bring it back. The order counts, as each report
        // starts from what the last one left.
        EXPECT_EQ(report(2147483647), 2);
        EXPECT_EQ(report(1), 1);
        EXPECT_EQ(report(2), 1);
    }
}

// Follows free gifts that can be had more than once. Status 429 answers a claim that comes too
// early and succeeds after a wait; 409 answers the fourth gift for the channel. The parts share
// one guest but use different requests, so the clock moved on in one part does not disturb the
// next.
TEST_F(Prizes, ARepeatedAdvertOrChallengeWaitsForItsTime) {
    server->setSetting("challengeGifts", true);
    startOver("adverts", 6);
    ok("video_ads", R"({"type": "video_bylvl"})");
    EXPECT_EQ(call("video_ads", R"({"type": "video_bylvl"})").status, 429);
    // Three waits added up, 300 + 600 + 7200 = 8100 seconds, after which the advert pays again.
    clock.advance(300 + 600 + 7200);
    ok("video_ads", R"({"type": "video_bylvl"})");

    // Three of these gifts are paid in a row without any wait, and the fourth is refused.
    for (int channel = 0; channel < 3; ++channel) ok("video_ads", R"({"type": "chanel"})");
    EXPECT_EQ(call("video_ads", R"({"type": "chanel"})").status, 409);

    // Two pairs of challenges at most end within the time of one.
    for (int claim = 0; claim < 4; ++claim) ok("ChallangeComplete", R"({"type": 5, "cont": "Gem"})");
    EXPECT_EQ(call("ChallangeComplete", R"({"type": 5, "cont": "Gem"})").status, 429);
    // Five minutes after the fifth claim was refused, there is room for one more.
    clock.advance(300);
    ok("ChallangeComplete", R"({"type": 5, "cont": "Gem"})");

    // The energy advert comes round as the story's refill window offers it again.
    give(R"({"storyMode": {"energy": {"Lastvalue": 0}}})");
    // Asks for 30 points at no cost, the amount that the first table accepts for an advert. The
    // counter is still far from full after them, so it is the time since the last advert that the
    // repeat is refused for.
    ok("setEnergy", R"({"value": 30, "cost": 0})");
    EXPECT_EQ(call("setEnergy", R"({"value": 30, "cost": 0})").status, 429);
    // Four hours and one second.
    clock.advance(14401);
    ok("setEnergy", R"({"value": 30, "cost": 0})");

    // The setting from the start of the test is still on, so this refusal comes from the level,
    // one below the 6 that the rest of the test uses. It is a 403, unlike the 409 that a closed
    // setting brings.
    startOver("below the challenges", 5);
    EXPECT_EQ(call("ChallangeComplete", R"({"type": 70, "cont": "Coin"})").status, 403);
}

// Plays one tournament from the free entry to its closing bag. It checks that wins are paid up to
// a fixed number, that neither a repeated nor a later free entry opens the payments again, and
// that the bag fits the place reached.
TEST_F(Prizes, ANationalTournamentPaysAWinForEachOfItsStagesOnly) {
    startOver("nations", 1);
    ok("StartNationaltour", R"({"eCash": 0})");
    // Eleven wins are paid at 5 event cash each, which makes the 55 expected below. That sum also
    // shows that neither the refused twelfth win nor the one tried after the repeated entry has
    // paid anything.
    for (int stage = 0; stage < 11; ++stage) ok("VNL_EndMatch", "{}");
    EXPECT_EQ(call("VNL_EndMatch", "{}").status, 409);
    // The free entry sent again, as after a lost answer, opens no second tournament.
    EXPECT_EQ(ok("StartNationaltour", R"({"eCash": 0})")["VNLPlay"].asInt(), 1);
    EXPECT_EQ(call("VNL_EndMatch", "{}").status, 409);
    EXPECT_EQ(profile()["eCash"].asInt(), 55);

    // Ranks count from 0, so 2 is the third place, whose bag holds up to 1500 coins and 20 gems.
    // Once the tournament is ended, its wins are no longer taken.
    ok("NationalTor_End", R"({"myrank": 2, "tor_type": "VNL"})");
    EXPECT_EQ(call("VNL_EndMatch", "{}").status, 409);
    EXPECT_EQ(call("StartNationaltour", R"({"eCash": 0})").status, 409) << "only the first entry is free";
    const std::string_view third = R"({"place": -1, "DirectBagType": "tour", "rW_Coin_UP": 1500, "rW_Gem_UP": 20})";
    // Asks for one gem too many before the right request. The refusal must not use up the bag, or
    // the opening after it would fail. The guest began with no gems, so the 20 at the end are the
    // bag's alone.
    EXPECT_EQ(call("openBag", R"({"place": -1, "DirectBagType": "tour", "rW_Gem_UP": 21})").status, 409);
    ok("openBag", third);
    EXPECT_EQ(profile()["gem"].asInt(), 20);
}

// The guest sends the invitation, and the user whose share id it names is paid 300 coins for it.
// With two paid invitations a day, the first two bring 600, and the third is refused with 429 and
// adds nothing.
TEST_F(Prizes, AnInviterIsPaidOnceForEachGuestAndSoManyTimesADay) {
    server->setSetting("invitationsPerDay", 2);
    const User inviter = user;
    const std::string shareId = profile()["shareId"].asString();
    // The sums below are counted from this balance, since no `startOver` has set the coins to zero
    // in this test.
    const int coins = profile()["coin"].asInt();
    // Each call registers a guest on another device, so no invitation is turned down for having
    // been sent before.
    const auto invite = [&](std::string_view device) {
        const User guest = newGuest(device);
        return call(guest, "invitefriend", Json::object({{"targetUserId", shareId}}).dump());
    };
    EXPECT_EQ(invite("second phone").status, 200);
    EXPECT_EQ(invite("third phone").status, 200);
    const Response third = invite("fourth phone");
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(stored(inviter).profile["coin"].asInt(), coins + 600);

    // A day later the limit is free again. The same guest now sends the invitation twice, and the
    // limit of two would allow both, so a gain of 900 instead of 1200 over the whole test shows
    // that a guest is paid for once.
    clock.advance(86400);
    const User guest = newGuest("fifth phone");
    for (int repeat = 0; repeat < 2; ++repeat)
        call(guest, "invitefriend", Json::object({{"targetUserId", shareId}}).dump());
    EXPECT_EQ(stored(inviter).profile["coin"].asInt(), coins + 900);
}

// Failed logins are counted by the address that they come from. If they were counted by user name
// alone, wrong guesses from elsewhere would lock out the owner as well.
TEST_F(Prizes, WrongPasswordsShutOutOnlyTheirOwnAddress) {
    ok("CompleteRegistration", R"({"username": "owner", "password": "secret1"})");
    // Goes straight to `handle`, which takes the caller's address as an argument, so that one test
    // can log in from two places.
    const auto login = [&](std::string_view password, std::string_view address) {
        return server->handle("/kzl19/v1/Login", Json::object({{"username", "owner"}, {"password", password}}).dump(),
                              address);
    };
    // What the guesses themselves are answered does not matter here. After the eighth, even the
    // right password gets 429 from that address, which shows a lock and not just another failed
    // login, while the same password still works from the other one.
    for (int guess = 0; guess < 8; ++guess) login("wrong", "10.0.0.9");
    EXPECT_EQ(login("secret1", "10.0.0.9").status, 429);
    EXPECT_EQ(login("secret1", "10.0.0.1").status, 200);
}

TEST_F(Prizes, AGuestNeedsADevice) {
    // A missing device and an empty one have to be treated alike. Taking the empty text as a name
    // would put all guests without a device on the same one.
    for (const char* body : {"{}", R"({"deviceSn": ""})"}) {
        const Response response = post("LoginAsGuest", Json::parse(body));
        EXPECT_EQ(response.status, 400) << body;
        // The status alone could come from some other complaint about the request, so the answer
        // has to name the device as well.
        EXPECT_NE(response.body.find("device"), std::string::npos);
    }
}

}  // namespace
}  // namespace pertasa::backend
