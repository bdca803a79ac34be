/*
 * Sends the requests to a test server and compares the measured change of the user's stored
 * account with the change that a row expects. Builders such as shopRows make the rows, allRows
 * joins them, and the parameterised test picks those whose asked step calls its function. For a
 * row, check makes a new user and rival, lays the given members over the profile, runs the steps
 * before, measures, runs the asked step and measures again. Ids known only at run time travel
 * between steps in the names map. The parameters come from the server's function registry, so a
 * function that declares its fields needs a row.
 */
#include <map>
#include <sstream>

#include <fmt/core.h>

#include "backend/road.h"
#include "engine/core/files.h"
#include "tests/backend/fixture.h"

// The requests that the game sends in play, function by function, in each variant that its screens build: the prices
// of the shop's products, each bag kind at the top of its table, each slot of the wheel, first and later entries. Each
// is taken and pays exactly what the game counts into its own top bar, no more and no less.

namespace pertasa::backend {
namespace {

/// What a request changes of an account's wealth: name to change. Names are "coin", "gem", "eCash", "h2hKey", "xp",
/// "tpoint", "energy", "level", "items" (owned one-off items), "cards" (owned cards), and per card "ID.Card",
/// "ID.level" and "ID.TECHNIQUE" (its uses).
using Wealth = std::map<std::string, long>;

// Flattens the stored account into one map, so that two states can be compared without knowing the
// profile's shape. Whatever is not read here, such as slot bags, injuries or messages, is
// invisible to the rows: a step that changes only those is expected to pay `{}`.
Wealth wealthOf(const Account& account) {
    const Json& profile = account.profile;
    Wealth wealth;
    // These names get an entry even when the amount is zero, which lets check look a total up with
    // `at` after the asked step.
    for (const std::string_view key : {"coin", "gem", "eCash", "h2hKey", "xp", "tpoint"})
        wealth[std::string(key)] = profile[key].asInt();
    // Energy lies in two counters, and the wealth is their sum. A row that expects 30 more energy
    // therefore holds whichever of the two the server raises, and moving points from one to the
    // other counts as no change.
    const Json& energy = profile["storyMode"]["energy"];
    wealth["energy"] = energy["Lastvalue"].asInt() + energy["lastGift"].asInt();
    wealth["level"] = account.record["level"].asInt();
    wealth["items"] = static_cast<long>(profile["Buyed_One_Item"].size());
    wealth["cards"] = static_cast<long>(profile["players"].size());
    for (const Json& card : profile["players"]) {
        const std::string id = card["id"].asString();
        wealth[id + ".Card"] = card["Card"].asInt();
        wealth[id + ".level"] = card["level"].asInt();
        // The uses are added up, not assigned, so a card that lists the same technique twice shows
        // the sum. A technique that is entered twice by mistake thus appears as a change instead
        // of hiding behind the last entry.
        for (const Json& technique : card["MySkill"])
            wealth[id + "." + technique["Type"].asString()] += technique["Count"].asInt();
    }
    return wealth;
}

/// The changes from one wealth to another, without the names that did not change.
Wealth change(const Wealth& before, const Wealth& after) {
    // Both directions are needed. The first loop finds new and altered names and takes a name that
    // was absent before as zero; the second finds names that vanished, which the first cannot see.
    // Selling IRI1 with two SPK_Hammer uses removes the name "IRI1.SPK_Hammer", and the second
    // loop reports it as -2.
    Wealth changes;
    for (const auto& [name, value] : after) {
        const auto old = before.find(name);
        // With 20 gems before and 2 after, the delta is -18. A zero delta is left out, so an
        // expected map must not hold zero entries either; paidFor and check erase theirs for this
        // reason.
        const long delta = value - (old == before.end() ? 0 : old->second);
        if (delta != 0) changes[name] = delta;
    }
    // A name that held zero and then vanished is no loss and is not reported.
    for (const auto& [name, value] : before)
        if (!after.contains(name) && value != 0) changes[name] = -value;
    return changes;
}

/// One call of the game. With no function it is the time that passes before the next.
struct Step {
    // The bare name of a function. An empty name makes the step a wait, and a leading `@` makes
    // run send the call as the rival. An asked step needs the plain name, because the test
    // compares it with its parameter as it stands.
    std::string_view function;
    // JSON text that may hold the names `$me`, `$rival`, `$username`, `$offer` and `$day0`,
    // `$day1` and so on. They are replaced just before the call, so a step can use an id that an
    // earlier step of the same row received.
    std::string body = "{}";
    // Seconds by which the clock is moved. It is read only when the function is empty; on a step
    // with a function it has no effect.
    double wait = 0;
};

// The empty function name is what marks the step as a wait for check. The clock is the fixture's
// manual one, so the time passes at once, and it stays advanced for the later rows of the same
// test.
Step waitFor(double seconds) {
    return {{}, {}, seconds};
}

// One case: the state to build, the request to send and what it must change. The rows are written
// as plain brace lists, so the order of the members is the order of the values in the tables
// below. A new member belongs at the end with a default, or the values of the existing rows shift.
struct Row {
    // Names the row in a failure and serves as the device name of the new guest. It is a view, so
    // it must point at text that outlives the row, such as a string literal. Rows made in a loop
    // share it; the expanded body in the failure message tells them apart.
    std::string_view what;
    /// Members laid over the new guest's profile.
    std::string given;
    // These steps run before the first measurement, so what they earn or cost does not belong in
    // `paid`. Each that is not a wait must answer with status 200.
    std::vector<Step> before;
    Step asked;
    /// What the game counts for it, exactly.
    Wealth paid;
    /// Amounts that the game takes from the reply: name of the wealth to the reply's member that is its change (which
    /// must equal `paid`'s where it names one), or with "=" in front, its total.
    std::map<std::string, std::string> paidAsReplied = {};
    // The level that startOver writes into the records of both the user and the rival. The default
    // of 6 goes with the tables kBag1 and kClock6; a row that uses the table of another level has
    // to set it.
    int level = 6;
};

/// Two cards of the first squad: a regular setter and a professional wing hitter, each with its table's techniques.
constexpr std::string_view kSquad = R"([
    {"id": "IRI1", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Accuracy2", "Count": 2}, {"Type": "SPK_Hammer", "Count": 2}]},
    {"id": "IRI3", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Fire", "Count": 2}, {"Type": "SPK_Rotate", "Count": 2}, {"Type": "SPK_Fire", "Count": 2}]}])";

/// The same with a superstar.
constexpr std::string_view kSquadWithStar = R"([
    {"id": "IRI1", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Accuracy2", "Count": 2}, {"Type": "SPK_Hammer", "Count": 2}]},
    {"id": "IRI3", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Fire", "Count": 2}, {"Type": "SPK_Rotate", "Count": 2}, {"Type": "SPK_Fire", "Count": 2}]},
    {"id": "IRI17", "level": 1, "Card": 1, "MySkill": [{"Type": "SRV_Electrec", "Count": 2}]}])";

/// The techniques of the card table's cards that the rows use, each with the table's three uses.
const std::map<std::string_view, std::vector<std::string_view>> kTechniques = {
    {"IRI1", {"SRV_Accuracy2", "SPK_Hammer"}},
    {"IRI3", {"SRV_Fire", "SPK_Rotate", "SPK_Fire"}},
    {"IRI4", {"SRV_Hammer", "SPK_Rotate"}},
    {"IRI5", {"SRV_Hammer", "SPK_Accuracy2"}},
    {"IRI6", {"SRV_Accuracy2", "SPK_Rotate"}},
    {"IRI7", {"SRV_Rotate", "SPK_Accuracy2"}},
    {"IRI9", {"SRV_Rotate", "SPK_Accuracy2"}},
    {"IRI10", {"SRV_Rotate", "SPK_Accuracy2"}},
    {"IRI12", {"SRV_Hammer", "SPK_Rotate", "SPK_Fire"}},
    {"IRI13", {"SRV_Electrec", "SPK_Storm", "SPK_Electrec", "SRV_Fire"}},
    {"IRI18", {"SRV_Storm", "SPK_Fire", "SPK_Storm", "SRV_Electrec"}},
    {"BRZ7", {"SRV_Electrec", "SPK_Storm", "SPK_Electrec", "SRV_Storm"}},
    {"FRA4", {"SRV_Electrec", "SPK_Fire", "SPK_Electrec", "SRV_Fire"}}};
// The first is the number of uses in a card's own table entry, the second what the cards of the
// first squad start with. The difference matters when a row sums up a new card: IRI4 bought from
// the market brings 3 of each technique, the same card picked in the onboarding brings 2.
constexpr int kTableUses = 3, kFirstSquadUses = 2;

/// A card in the server form in which the game sends it (`player.ToJsonForServer`), with this many uses of each of
/// its techniques.
std::string serverForm(std::string_view id, int level, int uses = kTableUses) {
    // A card missing from kTechniques makes `at` throw, so an id that a row newly uses must be
    // entered there first. For IRI4 with three uses this gives two entries, SRV_Hammer and
    // SPK_Rotate, each with a count of 3.
    Json skills = Json::array();
    for (const std::string_view technique : kTechniques.at(id))
        skills.push(Json::object({{"Type", technique}, {"Count", uses}, {"ActiveLevel", 1}}));
    return Json::object({{"id", id},
                         {"level", level},
                         {"Card", 1},
                         {"freeTec", Json::object({{"srv", 0}, {"spk", 0}})},
                         {"MySkill", skills},
                         {"injury", Json::object()}})
        .dump();
}

/// What a new card of the server form brings.
Wealth newCard(std::string_view id, int level, int uses = kTableUses, Wealth more = {}) {
    // The amounts are added to `more`, so the same map can carry a price or the cards before this
    // one. newCard("IRI4", 1, 3, {{"gem", -30}}) gives cards 1, IRI4.Card 1, IRI4.level 1,
    // IRI4.SRV_Hammer 3, IRI4.SPK_Rotate 3 and gem -30. It reads the same technique table as
    // serverForm, so with equal arguments the card sent and the card expected agree.
    const std::string name(id);
    more["cards"] += 1;
    more[name + ".Card"] += 1;
    more[name + ".level"] += level;
    for (const std::string_view technique : kTechniques.at(id)) more[name + "." + std::string(technique)] += uses;
    return more;
}

/// A bag's new player: the table's card with five more uses of each technique.
std::string newPlayer(std::string_view id) {
    // Three uses of the table and five more make 8 of each technique. The row that expects this
    // card must pass the same kTableUses + 5 to newCard, as shopRows does.
    return serverForm(id, 1, kTableUses + 5);
}

/// A card bought from the market or an offer.
std::string bought(std::string_view id, int level, int cost) {
    // The card carries the table's three uses. The cost is a bare number without a currency; the
    // rows pass gems, or 0 for a card that a season step has granted.
    return fmt::format(R"({{"listplayer": [{}], "cost": {}}})", serverForm(id, level), cost);
}

/// One level of a bag's table: its coins, gems, event cash, duplicates of each rarity and technique uses. A roll sends
/// it whole, as the game spreads it over a club of one card of each rarity, its uses on one technique.
struct Table {
    // Filled by position in the constants below. In a roll the regular duplicates go to IRI1, the
    // professional ones to IRI3 and the superstar ones to IRI17, while the uses go to IRI3's
    // SPK_Fire.
    int coins, gems, eCash, regular, professional, superstar, uses;
};

// Returns members without the surrounding braces, so that callers can set them into a larger body.
// A zero count of duplicates or uses gives no entry in the lists, but the three currencies are
// sent even when they are zero. `withStar` must be true only where the club holds IRI17, as
// kSquadWithStar does; otherwise the superstar share is dropped here and in paidFor alike.
std::string rolled(const Table& table, bool withStar) {
    Json cards = Json::array();
    if (table.regular) cards.push(Json::object({{"id", "IRI1"}, {"count", table.regular}}));
    if (table.professional) cards.push(Json::object({{"id", "IRI3"}, {"count", table.professional}}));
    if (table.superstar && withStar) cards.push(Json::object({{"id", "IRI17"}, {"count", table.superstar}}));
    Json actions = Json::array();
    if (table.uses) actions.push(Json::object({{"id", "IRI3"}, {"type", "SPK_Fire"}, {"count", table.uses}}));
    return fmt::format(R"("cards": {}, "actions": {}, "rW_Coin_UP": {}, "rW_Gem_UP": {}, "rW_eCash_UP": {})",
                       cards.dump(), actions.dump(), table.coins, table.gems, table.eCash);
}

// The counterpart of rolled: it spreads the same table over the same cards, so a change to one
// must be made to the other. The amounts in `more` are added to the table's and do not replace
// them. Bag1 at level 6 gives 2 gems and costs 30, so its row expects a single gem entry of -28.
Wealth paidFor(const Table& table, bool withStar, Wealth more = {}) {
    Wealth paid = {{"coin", table.coins},
                   {"gem", table.gems},
                   {"eCash", table.eCash},
                   {"IRI1.Card", table.regular},
                   {"IRI3.Card", table.professional},
                   {"IRI3.SPK_Fire", table.uses}};
    // Without a superstar in the club the name must be absent altogether, since rolled sends no
    // duplicates for IRI17 then.
    if (withStar) paid["IRI17.Card"] = table.superstar;
    for (const auto& [name, value] : more) paid[name] += value;
    // A zero, such as the missing superstar share of kBag1, would never match, because change
    // leaves unchanged names out.
    std::erase_if(paid, [](const auto& entry) { return entry.second == 0; });
    return paid;
}

// The bag tables of the configuration at the levels 1, 6 and 21 (a level takes its entry of each list, or the last).
constexpr Table kBag1{450, 2, 8, 30, 8, 0, 38};
// The clock bag's table at level 6, kept under its own name because slotOpening takes it as its
// default and most slot bag rows use it.
constexpr Table kClock6{180, 3, 0, 11, 4, 1, 15};

/// A shop bag of the gem tab: its product, its kind, its price, its tables and the rarity of the new card it promises.
struct ShopBag {
    // `sku` names the product and `type` the bag kind; a body carries both, and they differ in the
    // case of their first letter.
    std::string_view sku, type;
    // In gems. The rows give the user exactly this many, so a charge above it could not be met.
    int price;
    // In the order of kLevels: the entry at index 1 is the table for level 6.
    std::array<Table, 3> byLevel;
    /// The card that the game draws for the promise, absent from the club; none for a bag without one.
    std::string_view newCard;
};
// Shares its index with ShopBag::byLevel. Another level needs a further table in each shop bag,
// and the size of both arrays changed together.
constexpr std::array<int, 3> kLevels{1, 6, 21};
constexpr std::array<ShopBag, 4> kShopBags{{
    {"Bag1", "bag1", 30, {{{200, 2, 5, 16, 4, 0, 20}, kBag1, {1200, 2, 15, 74, 18, 0, 92}}}, ""},
    {"Bag2",
     "bag2",
     90,
     {{{500, 5, 15, 36, 12, 0, 45}, {1125, 5, 22, 68, 23, 0, 86}, {3000, 5, 45, 166, 55, 0, 207}}},
     "IRI12"},
    {"Bag3",
     "bag3",
     350,
     {{{1500, 20, 50, 90, 30, 5, 110}, {3375, 20, 75, 171, 57, 10, 209}, {9000, 20, 150, 414, 138, 23, 506}}},
     "BRZ7"},
    {"Bag4",
     "bag4",
     250,
     {{{1100, 15, 35, 70, 24, 3, 80}, {2475, 15, 52, 133, 46, 6, 152}, {6600, 15, 105, 322, 110, 14, 368}}},
     "IRI12"},
}};
// In the same order of levels, 1, 6 and 21. bagRows uses the first and the last entry by index and
// the middle one through kClock6.
constexpr std::array<Table, 3> kClockByLevel{{{80, 2, 0, 6, 2, 0, 8}, kClock6, {480, 7, 0, 28, 9, 2, 37}}};

// Without a new card the list `new_players` stays an empty array, because an empty view formats to
// nothing between its brackets. The price goes into the body as quoted text and not as a number,
// as in the coin products' bodies.
std::string shopBag(std::string_view sku, std::string_view type, int price, const Table& table, bool withStar,
                    std::string_view newCard = {}) {
    return fmt::format(
        R"({{"items": [], {}, "bag_type": "{}", "price": "{}", "sku": "{}", "token": "buyWithGem", "count": 1, "market": "cafebazaar", "version": 3, "new_players": [{}]}})",
        rolled(table, withStar), type, price, sku, newCard);
}

/// A won match of a new user, as the friendly screen reports it: one of the onboarding's, which pay 40 coins.
const std::vector<Step> kWonMatch = {{"endmatch", R"({"point": 1, "winCoin": 40})"}};

/// Six won matches: the next win leaves a slot bag of the standard length.
constexpr std::string_view kSixWins = R"("MetaData": {"WinMatchCount": 6})";

/// A friendly win's coins by user level from the configuration, and the slot bag that it leaves after six wins.
std::vector<Step> slotBag(double wait, bool start = true, int level = 6) {
    // These coins belong to the levels that the rows use: 40 at level 1, 110 at level 6 and 260 at
    // 21. Another level falls to 260 as well, so one in between needs its own case here. The coins
    // are paid before the first measurement and so do not appear in a row's `paid`.
    const int coins = level == 1 ? 40 : level == 6 ? 110 : 260;
    // The order is fixed: the win at index 0, addBag at 1, startBag at 2 if it is wanted, then the
    // wait. The win must come first, as it is what leaves the bag that addBag places. bagRows
    // takes single steps out by index, so a step inserted here would shift what those rows send.
    std::vector<Step> steps = {
        {"endmatch", fmt::format(R"({{"point": 1, "winCoin": {}}})", coins)},
        {"addBag",
         fmt::format(
             R"({{"bag": {{"type": "clock", "len": 10800, "startUnix": 0, "endUnix": 0, "place": 0, "baglevel": {}}}}})",
             level)}};
    if (start) steps.push_back({"startBag", R"({"place": 0})"});
    // A wait of zero adds no step. slotBag(10800) thus has four steps and opens when the full
    // timer has run, slotBag(60) leaves 10,740 s, and slotBag(0) ends with startBag.
    if (wait > 0) steps.push_back(waitFor(wait));
    return steps;
}

/// The slot's opening: the item the game draws for a clock bag, and the table of the slot's level.
std::string slotOpening(int cost, bool withStar, const Table& table = kClock6) {
    // The body holds one kit as its item, which is why rows that open with it add {"items", 1} to
    // what paidFor gives. A cost of 0 opens after the timer, -1 stands for a video, and a positive
    // cost is the price in gems.
    return fmt::format(
        R"({{"place": 0, "bag_type": "clock", "cost": {}, "items": [{{"sku": "KitClub", "id": "G", "type": 11, "cost": 0}}], {}}})",
        cost, rolled(table, withStar));
}

/// A giver's bag, as the direct opening sends it.
std::string directBag(std::string_view giver, int id, std::string_view contents) {
    // `contents` must be members without their own braces, such as rolled returns. A place of -1
    // says that the bag lies in no slot, and the giver's name with its id says where it comes
    // from.
    return fmt::format(
        R"({{"place": -1, "bag_type": "direct", "cost": 0, "items": [], {}, "DirectBagType": "{}", "Alt_ID": {}}})",
        contents, giver, id);
}

/// Past the four onboarding matches, whose wins pay 40 coins at any level.
const std::string kOnboarded = R"({"MetaData": {"WinMatchCount": 4}})";

// Members to set into a match report. IRI1 comes back with one SRV_Accuracy2 where kSquad gave it
// two, and with both of its SPK_Hammer uses. Rows that send this therefore expect
// {"IRI1.SRV_Accuracy2", -1} and no other technique change.
const std::string kPlayed =
    R"("played": [{"id": "IRI1", "level": 1, "Card": 1, "freeTec": {}, "MySkill": [{"Type": "SRV_Accuracy2", "Count": 1, "ActiveLevel": 1}, {"Type": "SPK_Hammer", "Count": 2, "ActiveLevel": 1}], "injury": {}}])";

// Rows for coins, shop bags, the wheel, timed gifts, cards and kits. Where a price is asked, the
// user is given exactly that amount, so the balance falls to zero apart from what the purchase
// itself pays back.
std::vector<Row> shopRows() {
    std::vector<Row> rows = {
        {"coins 1",
         R"({"gem": 20})",
         {},
         {"ApplayCoin", R"({"price": "20", "sku": "Coin1", "count": 500, "token": "", "market": "cafebazaar"})"},
         {{"gem", -20}, {"coin", 500}}},
        {"coins 2",
         R"({"gem": 60})",
         {},
         {"ApplayCoin", R"({"price": "60", "sku": "Coin2", "count": 1650, "token": "", "market": "cafebazaar"})"},
         {{"gem", -60}, {"coin", 1650}}},
        {"coins 3",
         R"({"gem": 200})",
         {},
         {"ApplayCoin", R"({"price": "200", "sku": "Coin3", "count": 6000, "token": "", "market": "cafebazaar"})"},
         {{"gem", -200}, {"coin", 6000}}},
        {"coins 4",
         R"({"gem": 600})",
         {},
         {"ApplayCoin", R"({"price": "600", "sku": "Coin4", "count": 19500, "token": "", "market": "cafebazaar"})"},
         {{"gem", -600}, {"coin", 19500}}},
    };
    // Each shop bag at each level, with its promised new card and with none (a club that holds every such card), its
    // duplicates on a club with a superstar.
    for (const ShopBag& bag : kShopBags) {
        // Bag1 gives one row a level and the three other bags two, so the loops add 3 + 3 * 6 = 21
        // rows.
        for (std::size_t at = 0; at < kLevels.size(); ++at) {
            const Table& table = bag.byLevel[at];
            const std::string given = fmt::format(R"({{"gem": {}, "players": {}}})", bag.price, kSquadWithStar);
            // The price is merged with the gems that the bag holds. Bag2 at level 1 holds 5 gems
            // and costs 90, so the expected change is -85. The players given are kSquadWithStar,
            // which is why the superstar share is counted.
            const Wealth paid = paidFor(table, true, {{"gem", -bag.price}});
            rows.push_back({"shop bag",
                            given,
                            {},
                            {"ApplayBag", shopBag(bag.sku, bag.type, bag.price, table, true)},
                            paid,
                            {},
                            kLevels[at]});
            // Bag1 promises no card. An empty id would also make the lookup in kTechniques throw.
            if (bag.newCard.empty()) continue;
            // The promised card comes on top of the bag's own contents, so `paid` is passed on as
            // the start of the sum. The uses must be those of newPlayer, 8 of each technique. None
            // of the promised ids is in kSquadWithStar, so the card counts as new and not as a
            // duplicate.
            Wealth withCard = newCard(bag.newCard, 1, kTableUses + 5, paid);
            rows.push_back({"shop bag with its new card",
                            given,
                            {},
                            {"ApplayBag", shopBag(bag.sku, bag.type, bag.price, table, true, newPlayer(bag.newCard))},
                            withCard,
                            {},
                            kLevels[at]});
        }
    }
    // The wheel's fifteen slots, each paid as the slot's own prize (Energy from an empty counter).
    struct Slot {
        // The slot's id in the request. Fifteen slots share the circle, so the angles run in steps
        // of 360 / 15 = 24, from 0 to 336.
        int angle;
        // Used directly as the name in the expected wealth, so it has to be one of the names that
        // wealthOf writes.
        std::string_view kind;
        int value;
    };
    const Slot wheel[] = {{0, "coin", 100},    {24, "eCash", 10},   {48, "coin", 10000}, {72, "coin", 20},
                          {96, "gem", 20},     {120, "eCash", 100}, {144, "energy", 20}, {168, "gem", 10},
                          {192, "coin", 500},  {216, "coin", 50},   {240, "gem", 5},     {264, "eCash", 1000},
                          {288, "coin", 1000}, {312, "energy", 2},  {336, "gem", 200}};
    // The energy counter is empty and its last edit is the second at which the fixture's clock
    // starts. As no openSpin row waits, no time lies between the two, and the change in energy is
    // the prize alone.
    for (const Slot& slot : wheel) {
        rows.push_back({"wheel's slot",
                        R"({"storyMode": {"energy": {"Lastvalue": 0, "lastEdit": 1767873600, "lastGift": 0}}})",
                        {},
                        {"openSpin", fmt::format(R"({{"id": {}, "freeSpin": true, "typ": 2}})", slot.angle)},
                        {{std::string(slot.kind), slot.value}}});
    }
    // The timed gifts of the server's settings: 50 coins, 2 gems, doubled by a video. The game shows the reply's
    // amount.
    rows.push_back(
        {"timed coins", "", {}, {"open_time_gift", R"({"type": "coin"})"}, {{"coin", 50}}, {{"coin", "coin_gift"}}});
    // `paid` and the reply are both named here, so check compares twice: the reply's `coin_gift`
    // must be 2, and the stored gems must have grown by 2. The member has this name for gems too.
    rows.push_back({"timed gems",
                    "",
                    {},
                    {"open_time_gift", R"({"type": "gem", "isdouble": false})"},
                    {{"gem", 2}},
                    {{"gem", "coin_gift"}}});
    rows.push_back({"timed gems doubled",
                    "",
                    {},
                    {"open_time_gift", R"({"type": "gem", "isdouble": true})"},
                    {{"gem", 4}},
                    {{"gem", "coin_gift"}}});
    // A card offer: four duplicates for five gems each, or nine times that in coins.
    rows.push_back({"card offer for gems",
                    R"({"gem": 20})",
                    {},
                    {"addCard", R"({"id": "IRI1", "count": 4, "cost": 20, "sku": "Gem"})"},
                    {{"gem", -20}, {"IRI1.Card", 4}}});
    rows.push_back({"card offer for coins",
                    R"({"coin": 180})",
                    {},
                    {"addCard", R"({"id": "IRI1", "count": 4, "cost": 180, "sku": "Coin"})"},
                    {{"coin", -180}, {"IRI1.Card", 4}}});
    // The market's and the daily offer's cards, each bought for gems at its own level.
    struct Bought {
        // Goes into Row::what, which is a view. The array itself ends with this function, so the
        // names must be string literals, whose text lives on.
        const char* name;
        std::string_view id;
        int level;
        int gems;
    };
    const Bought boughtCards[] = {{"market's regular card", "IRI4", 1, 30},
                                  {"market's professional", "IRI12", 1, 120},
                                  {"daily offer's Iranian star", "IRI18", 1, 280},
                                  {"daily offer's foreign star", "FRA4", 3, 380},
                                  {"first Iranian star", "IRI13", 4, 40}};
    // bought sends the card with the table's three uses, hence kTableUses in the expected sum. The
    // daily offer's foreign star, for example, arrives at level 3, so its row expects FRA4.level 3
    // and a gem change of -380.
    for (const Bought& card : boughtCards) {
        rows.push_back({card.name,
                        fmt::format(R"({{"gem": {}}})", card.gems),
                        {},
                        {"AddPlayer", bought(card.id, card.level, card.gems)},
                        newCard(card.id, card.level, kTableUses, {{"gem", -card.gems}})});
    }
    {
        // The onboarding's picks at level 1, one card and two uses of each technique, and their line-up by pick.
        const std::vector<std::string_view> picks = {"IRI1", "IRI3", "IRI4", "IRI5", "IRI6", "IRI7", "IRI9", "IRI10"};
        // The cards sent and the wealth expected grow in the same loop. `squad` is passed back in
        // as the start of the next sum, so after eight picks it holds cards 8 and two uses of
        // every technique of each card.
        std::string cards;
        Wealth squad;
        for (const std::string_view id : picks) {
            cards += (cards.empty() ? "" : ", ") + serverForm(id, 1, kFirstSquadUses);
            squad = newCard(id, 1, kFirstSquadUses, squad);
        }
        // The user's players are emptied first, because startOver has already given IRI1 and IRI3
        // and those two would not count as new. The line-up names seven of the eight cards; IRI10
        // is left out of it.
        rows.push_back(
            {"first squad",
             R"({"players": []})",
             {},
             {"AddPlayer",
              fmt::format(
                  R"({{"listplayer": [{}], "arange": {{"s": "IRI1", "rh": "IRI3", "ch": "IRI4", "lh": "IRI5", "oh": "IRI6", "l": "IRI7", "auotl": "IRI9"}}}})",
                  cards)},
             squad});
    }
    rows.push_back({"kit",
                    R"({"gem": 20})",
                    {},
                    {"BuyItem", R"({"item": {"sku": "KitClub", "id": "W", "type": 1, "cost": 20}})"},
                    {{"gem", -20}, {"items", 1}}});
    rows.push_back({"head-to-head kit shown with its price",
                    R"({"gem": 100})",
                    {},
                    {"BuyItem", R"({"item": {"sku": "KitClub", "id": "ARS_H", "type": 28, "cost": 100}})"},
                    {{"gem", -100}, {"items", 1}}});
    // Wearing a kit costs and grants nothing. The empty expectation still has force, since a
    // charge or a second copy among the owned items would show as a change.
    rows.push_back({"wearing an owned kit",
                    R"({"Buyed_One_Item": [{"sku": "KitClub", "id": "W"}]})",
                    {},
                    {"ChengeItem", R"({"item": {"sku": "KitClub", "id": "W"}, "LastKit": "H"})"},
                    {}});
    return rows;
}

/// A squad of eight cards, which the head-to-head offers to others.
const std::string kFullSquad = [] {
    // Built once, when the program starts. It reads kTechniques through serverForm, and both are
    // set up in the order in which they stand in this file, so it has to stay below that table.
    std::string cards;
    for (const std::string_view id : {"IRI1", "IRI3", "IRI4", "IRI5", "IRI6", "IRI7", "IRI9", "IRI10"})
        cards += (cards.empty() ? "" : ", ") + serverForm(id, 1);
    // A whole profile object, so it can serve as a row's `given`. startOver parses it and takes
    // its `players` for the rival.
    return fmt::format(R"({{"players": [{}]}})", cards);
}();

/// A head-to-head offer won against this row's rival, which leaves a slot bag.
const Step kH2hWin{"H2h_EndMath",
                   R"({"OppUserID": "$offer", "hscore": 15, "ascore": 10, "key": 15, "FakeMacth": false})"};

// Rows for slot bags and for the bags that givers such as the road, the season or a tournament
// hand out. The steps before earn the bag, and the asked step either places, starts or opens it.
// Placing and starting pay nothing, so those rows expect `{}`.
std::vector<Row> bagRows() {
    // Six wins are already counted, so the win in slotBag is the seventh and leaves a bag of
    // 10,800 s, the length that its addBag names. The two strings differ only in the club: this
    // one holds IRI17 and so takes superstar duplicates.
    const std::string withStar = fmt::format(R"({{"players": {}, {}}})", kSquadWithStar, kSixWins);
    const std::string seasoned = fmt::format(R"({{"players": {}, {}}})", kSquad, kSixWins);
    // The bag that the fifth and the sixth win leave, whose timer is short.
    const auto earlyBag = [](int wins, int seconds) {
        // `wins` is the count before the reported match: 4 makes it the fifth win, whose bag runs
        // 3 s, and 5 the sixth, with 300 s. The length sent must fit the win.
        return Row{
            "an early win's short slot bag",
            fmt::format(R"({{"MetaData": {{"WinMatchCount": {}}}}})", wins),
            {{"endmatch", R"({"point": 1, "winCoin": 110})"}},
            {"addBag",
             fmt::format(
                 R"({{"bag": {{"type": "clock", "len": {}, "startUnix": 0, "endUnix": 0, "place": 0, "baglevel": 6}}}})",
                 seconds)},
            {}};
    };
    // The gem opening shows how the price follows the timer. After 60 s there are 10,740 s left,
    // which hold 17 full spans of ten minutes, and one more gem makes 18. The bag itself gives 3
    // gems, so the row expects a gem change of -15. The top level row plays at level 25 with the
    // table and bag level of 21, since a level past the last entry takes the last.
    std::vector<Row> rows = {
        {"won match's slot bag", seasoned, {slotBag(0, false)[0]}, slotBag(0, false)[1], {}},
        earlyBag(4, 3),
        earlyBag(5, 300),
        {"head-to-head win's slot bag",
         kFullSquad,
         {{"H2h_GetTeam", R"({"mmr": 0, "lvl": 6})"}, kH2hWin},
         {"addBag",
          R"({"bag": {"type": "clock", "len": 10800, "startUnix": 0, "endUnix": 0, "place": 0, "baglevel": 6}})"},
         {}},
        {"slot bag's timer", seasoned, slotBag(0, false), {"startBag", R"({"place": 0})"}, {}},
        {"slot bag when its time has come",
         withStar,
         slotBag(10800),
         {"openBag", slotOpening(0, true)},
         paidFor(kClock6, true, {{"items", 1}})},
        {"slot bag of the first level",
         withStar,
         slotBag(10800, true, 1),
         {"openBag", slotOpening(0, true, kClockByLevel[0])},
         paidFor(kClockByLevel[0], true, {{"items", 1}}),
         {},
         1},
        {"slot bag of the top level",
         withStar,
         slotBag(10800, true, 21),
         {"openBag", slotOpening(0, true, kClockByLevel[2])},
         paidFor(kClockByLevel[2], true, {{"items", 1}}),
         {},
         25},
        // A gem for every ten minutes that the timer has begun to count down: 10,740 s left.
        {"slot bag opened at once for gems",
         fmt::format(R"({{"gem": 18, "players": {}, {}}})", kSquadWithStar, kSixWins),
         slotBag(60),
         {"openBag", slotOpening(18, true)},
         paidFor(kClock6, true, {{"items", 1}, {"gem", -18}})},
        {"slot bag opened by a video",
         withStar,
         slotBag(60),
         {"openBag", slotOpening(-1, true)},
         paidFor(kClock6, true, {{"items", 1}})},
        {"slot bag before three wins has no uses",
         kFullSquad,
         {{"H2h_GetTeam", R"({"mmr": 0, "lvl": 6})"},
          kH2hWin,
          {"addBag",
           R"({"bag": {"type": "clock", "len": 10800, "startUnix": 0, "endUnix": 0, "place": 0, "baglevel": 6}})"},
          {"startBag", R"({"place": 0})"},
          waitFor(10800)},
         {"openBag", slotOpening(0, false, {180, 3, 0, 11, 4, 0, 0})},
         paidFor({180, 3, 0, 11, 4, 0, 0}, false, {{"items", 1}})},
        {"free duplicates after an opening",
         seasoned,
         {slotBag(0)[0],
          slotBag(0)[1],
          slotBag(0)[2],
          waitFor(10800),
          {"openBag", R"({"place": 0, "bag_type": "clock", "cost": 0, "items": [], "cards": [], "actions": []})"}},
         {"addCard", R"({"id": "IRI1", "count": 5, "cost": 0})"},
         {{"IRI1.Card", 5}}},
        {"classic ladder's closing bag",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}, {"CloseTrnment", R"({"type": 1, "coin": 50})"}},
         {"openBag",
          directBag("tour", 0, R"("cards": [], "actions": [], "rW_Coin_UP": 50, "rW_Gem_UP": 0, "rW_eCash_UP": 0)")},
         {{"coin", 50}}},
        {"new level's bag",
         R"({"xp": 100000})",
         {{"Userlevelup", "{}"}},
         {"openBag", directBag("LevelUp", 0,
                               R"("cards": [], "actions": [], "rW_Coin_UP": 300, "rW_Gem_UP": 9, "rW_eCash_UP": 0)")},
         {{"coin", 300}, {"gem", 9}}},
        {"won province's map bag",
         R"({"storyMode": {"stars": [{"level": 6, "count": 1}, {"level": 7, "count": 1}, {"level": 8, "count": 1}, {"level": 9, "count": 1}, {"level": 10, "count": 1}, {"level": 11, "count": 1}]}})",
         {},
         {"openBag",
          directBag(
              "Ostani", 1,
              R"("cards": [{"id": "IRI1", "count": 11}], "actions": [], "rW_Coin_UP": 180, "rW_Gem_UP": 3, "rW_eCash_UP": 0)")},
         {{"coin", 180}, {"gem", 3}, {"IRI1.Card", 11}}},
        {"road's first step",
         R"({"MetaData": {"WinMatchCount": 15}})",
         {},
         {"openBag", directBag("LegendryRoad", 1,
                               R"("cards": [], "actions": [], "rW_Coin_UP": 350, "rW_Gem_UP": 0, "rW_eCash_UP": 0)")},
         {{"coin", 350}}},
        {"win days' sixth win",
         "",
         std::vector<Step>(6, {"endmatch", R"({"point": 1, "winCoin": 40})"}),
         {"openBag",
          directBag("WinDay", 0, R"("cards": [], "actions": [], "rW_Coin_UP": 180, "rW_Gem_UP": 3, "rW_eCash_UP": 0)")},
         {{"coin", 180}, {"gem", 3}}},
        {"spike ladder's bag",
         R"({"StepAchievement": {"type": "SPK", "step": 3, "count": 20, "openUnixTime": 0}})",
         {},
         {"openBag", directBag("StepAchivment", 0,
                               R"("cards": [], "actions": [], "rW_Coin_UP": 180, "rW_Gem_UP": 3, "rW_eCash_UP": 0)")},
         {{"coin", 180}, {"gem", 3}}},
        {"leaderboard prize",
         R"({"remote_prize": [{"id": "won", "type": "day_top", "bag": "bag3", "data": "1"}]})",
         {},
         {"take_remote_prize", R"({"id": "won"})"},
         {}},
        {"leaderboard prize's bag",
         R"({"remote_prize": [{"id": "won", "type": "day_top", "bag": "bag3", "data": "1"}]})",
         {{"take_remote_prize", R"({"id": "won"})"}},
         {"openBag",
          directBag(
              "Remote", 0,
              R"("cards": [{"id": "IRI1", "count": 171}], "actions": [], "rW_Coin_UP": 3375, "rW_Gem_UP": 20, "rW_eCash_UP": 75)")},
         {{"coin", 3375}, {"gem", 20}, {"eCash", 75}, {"IRI1.Card", 171}}},
        {"national tournament's third place",
         R"({"players": )" + std::string(kSquadWithStar) + "}",
         {{"StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})"},
          {"NationalTor_End", R"({"myrank": 2, "tor_type": "VNL"})"}},
         {"openBag",
          directBag(
              "tour", 0,
              R"("cards": [{"id": "IRI1", "count": 25}, {"id": "IRI3", "count": 5}], "actions": [{"id": "IRI3", "type": "SPK_Fire", "count": 20}], "rW_Coin_UP": 1500, "rW_Gem_UP": 20, "rW_eCash_UP": 40)")},
         {{"coin", 1500}, {"gem", 20}, {"eCash", 40}, {"IRI1.Card", 25}, {"IRI3.Card", 5}, {"IRI3.SPK_Fire", 20}}},
        {"season step's bag",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}], "MetaData": {"WinMatchCount": 3}})",
         {{"seasion_Submit", R"({"seasonId": 1})"},
          {"seasion_takePrize", R"({"step": 3, "isvip": false, "amount": "passBagFree1", "version": 2})"}},
         {"openBag",
          fmt::format(
              R"({{"place": -1, "bag_type": "passBagFree1", "cost": 0, "items": [], {}, "DirectBagType": "seasion", "Alt_ID": 0}})",
              rolled({225, 3, 0, 15, 4, 0, 19}, false))},
         paidFor({225, 3, 0, 15, 4, 0, 19}, false)},
        {"shop bag bought alone",
         R"({"gem": 30})",
         {},
         {"openBag",
          fmt::format(
              R"({{"place": -1, "bag_type": "bag1", "cost": 30, "items": [], {}, "DirectBagType": "Shop", "Alt_ID": 0}})",
              rolled(kBag1, false))},
         paidFor(kBag1, false, {{"gem", -30}})},
    };
    return rows;
}

/// The friendly report's reply holds the totals that the game shows.
const std::map<std::string, std::string> kFriendlyTotals = {{"coin", "=coin"}, {"xp", "=xp"}, {"gem", "=gem"}};

// Rows for match reports, energy and the classic ladder's matches. Where the amount is the
// server's to decide, the row leaves it out of `paid` and names the reply's member instead.
std::vector<Row> matchRows() {
    // Three kinds of expectation meet here. The friendly rows compare stored totals with the
    // reply. The duel adds the reply's coin and xp amounts to an empty `paid`. The story's loss
    // sends WinEcash 5 and expects only the 30 energy to go. The energy prices follow a third of
    // the points, rounded down: 250 cost 83 gems, 3 cost 1, 2 cost nothing. The advert's 30 points
    // are free as well.
    return {
        {"friendly win",
         kOnboarded,
         {},
         {"endmatch",
          fmt::format(
              R"({{"point": 1, "winCoin": 110, "wineCash": 0, {}, "ttt": 1, "canAddScore": false, "isDouble": false, "version": 3, "star": 2, "stepAchievementCount": 3}})",
              kPlayed)},
         {{"IRI1.SRV_Accuracy2", -1}},
         kFriendlyTotals},
        {"friendly loss",
         kOnboarded,
         {},
         {"endmatch",
          fmt::format(
              R"({{"point": 0, "winCoin": 0, "wineCash": 0, {}, "ttt": 1, "canAddScore": false, "isDouble": false, "version": 3, "star": 0, "stepAchievementCount": 0}})",
              kPlayed)},
         {{"IRI1.SRV_Accuracy2", -1}},
         kFriendlyTotals},
        {"friendly win at the first level",
         "",
         {},
         {"endmatch",
          R"({"point": 1, "winCoin": 40, "wineCash": 0, "played": [], "ttt": 1, "canAddScore": false, "isDouble": false, "version": 3, "star": 0, "stepAchievementCount": 0})"},
         {},
         kFriendlyTotals,
         1},
        {"duel against the computer",
         "",
         {},
         {"endmatch",
          R"({"played_Player": ["IRI1"], "playerSpirite": {"IRI1": 90}, "point": 1, "type": 0, "usedCoin": 0})"},
         {},
         {{"coin", "coin"}, {"xp", "xp"}}},
        {"story's first win",
         R"({"storyMode": {"energy": {"Lastvalue": 250, "lastEdit": 1767873600, "lastGift": 0}}})",
         {},
         {"Story_EndMatch",
          fmt::format(
              R"({{"Step": 1, "fan": 0, "star": 3, "WinCoin": 130, "WinEcash": 5, "actions": [{{"id": "IRI3", "type": "SPK_Fire", "count": 3}}], "retry": false, "stepAchievementCount": 0, {}}})",
              kPlayed)},
         {{"coin", 130}, {"eCash", 5}, {"IRI3.SPK_Fire", 3}, {"IRI1.SRV_Accuracy2", -1}, {"energy", -30}}},
        {"story's loss",
         R"({"storyMode": {"energy": {"Lastvalue": 250, "lastEdit": 1767873600, "lastGift": 0}}})",
         {},
         {"Story_EndMatch",
          R"({"Step": 1, "fan": 0, "star": 0, "WinCoin": 0, "WinEcash": 5, "actions": [], "retry": false, "stepAchievementCount": 0, "played": []})"},
         {{"energy", -30}}},
        {"energy refilled whole",
         R"({"gem": 83, "storyMode": {"energy": {"Lastvalue": 0, "lastEdit": 1767873600, "lastGift": 0}}})",
         {},
         {"setEnergy", R"({"value": 250, "cost": 83})"},
         {{"gem", -83}, {"energy", 250}}},
        {"energy's last three points",
         R"({"gem": 1, "storyMode": {"energy": {"Lastvalue": 247, "lastEdit": 1767873600, "lastGift": 0}}})",
         {},
         {"setEnergy", R"({"value": 3, "cost": 1})"},
         {{"gem", -1}, {"energy", 3}}},
        {"energy's last two points",
         R"({"storyMode": {"energy": {"Lastvalue": 248, "lastEdit": 1767873600, "lastGift": 0}}})",
         {},
         {"setEnergy", R"({"value": 2, "cost": 0})"},
         {{"energy", 2}}},
        {"energy's advert",
         R"({"storyMode": {"energy": {"Lastvalue": 0, "lastEdit": 1767873600, "lastGift": 0}}})",
         {},
         {"setEnergy", R"({"value": 30, "cost": 0})"},
         {{"energy", 30}}},
        {"classic win",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}},
         {"endClassicTrnment", fmt::format(R"({{"point": 1, "type": 1, {}}})", kPlayed)},
         {{"IRI1.SRV_Accuracy2", -1}}},
        {"classic loss",
         R"({"gem": 50})",
         {{"CreateClassicTrnment", R"({"type": 2})"}},
         {"endClassicTrnment", fmt::format(R"({{"point": 0, "type": 2, {}}})", kPlayed)},
         {{"IRI1.SRV_Accuracy2", -1}}},
    };
}

// Rows for gifts that are claimed after something was reached: ladder steps, login days, messages,
// adverts, season steps and achievements. The fixed lists come first, the ones made in loops next,
// and the single cases last.
std::vector<Row> giftRows() {
    const std::string_view spikes = R"({"StepAchievement": {"type": "SPK", "step": 0, "count": 5, "openUnixTime": 0}})";
    std::vector<Row> rows = {
        {"spike ladder's uses",
         R"({"StepAchievement": {"type": "SPK", "step": 1, "count": 8, "openUnixTime": 0}})",
         {},
         {"stepAchievementGift",
          R"({"Type": "StepAchievement", "coin": 0, "actions": [{"id": "IRI3", "type": "SPK_Fire", "count": 11}], "card": []})"},
         {{"IRI3.SPK_Fire", 11}}},
        {"spike ladder's duplicates",
         R"({"StepAchievement": {"type": "SPK", "step": 2, "count": 15, "openUnixTime": 0}})",
         {},
         {"stepAchievementGift",
          R"({"Type": "StepAchievement", "coin": 0, "actions": [], "card": [{"id": "IRI1", "count": 6}]})"},
         {{"IRI1.Card", 6}}},
        {"win days' duplicates",
         "",
         std::vector<Step>(3, kWonMatch[0]),
         {"stepAchievementGift",
          R"({"Type": "WinDay", "num": 3, "coin": 0, "actions": [], "card": [{"id": "IRI1", "count": 6}]})"},
         {{"IRI1.Card", 6}}},
    };
    // Each day of the login ladder, the day after the one before it was claimed.
    const int logins[] = {10, 20, 40, 70, 110, 145, 200};
    // The last claim is 86,400 s before the fixture's clock starts, exactly one day, so the next
    // day is due. On day 2 the stored level is 1 and the gift is logins[1], 20 coins; on day 7 it
    // is logins[6], 200. The first day needs no earlier claim and has its own row below.
    for (int day = 2; day <= 7; ++day) {
        rows.push_back(
            {"login ladder's next day",
             fmt::format(R"({{"DailyLogin": {{"level": {}, "lastunix": 1767787200, "takereward": true}}}})", day - 1),
             {},
             {"DailyLogin_TakeReward", fmt::format(R"({{"level": {}, "gift": {}}})", day, logins[day - 1])},
             {{"coin", logins[day - 1]}}});
    }
    // The winners' messages of a day's and a week's board, by place from 0, at the prizes that the login's server
    // data lists for them.
    const int dayGifts[] = {1000, 600, 400}, weekGifts[] = {5000, 3000, 2000};
    // `rank` counts from 0, so it serves both as the index into the prize lists and as the place
    // in the message. The second place of a day's board has rank 1 and 600 coins.
    for (int rank = 0; rank < 3; ++rank) {
        for (const auto& [type, gift] :
             {std::pair{"WinnerDay", dayGifts[rank]}, std::pair{"WinnerWeak", weekGifts[rank]}}) {
            // The message is laid into the profile unused, and the request names the amount. `$me`
            // becomes the id of the new user at the time of the call.
            rows.push_back(
                {"winners' coins",
                 fmt::format(
                     R"({{"msg": [{{"id": 1, "type": "{}", "meta": {{"rank": {}}}, "seen": false, "used": false}}]}})",
                     type, rank),
                 {},
                 {"video_ads", fmt::format(R"({{"id": "$me", "type": "coin", "lastTpoffer": {}}})", gift)},
                 {{"coin", gift}}});
        }
    }
    // The classic ladders' steps that give technique uses, reached by that many wins.
    for (const auto& [type, step, uses] :
         {std::tuple{1, 3, 5}, {1, 6, 8}, {1, 10, 12}, {2, 3, 8}, {2, 6, 12}, {2, 10, 15}}) {
        // The entry comes first and then one reported win for each step up to the asked one. For
        // {1, 3, 5} that is one entry and three wins, after which step 3 pays 5 uses.
        std::vector<Step> wins = {{"CreateClassicTrnment", fmt::format(R"({{"type": {}}})", type)}};
        for (int win = 0; win < step; ++win)
            wins.push_back({"endClassicTrnment", fmt::format(R"({{"point": 1, "type": {}}})", type)});
        // The entry costs 10 gems for type 1 and 50 for type 2, so 50 gems cover both. It is paid
        // among the steps before and is not part of the expected change.
        rows.push_back(
            {"classic ladder's uses",
             R"({"gem": 50})",
             wins,
             {"stepAchievementGift",
              fmt::format(
                  R"({{"Type": "Classic{}", "num": {}, "coin": 0, "card": [], "actions": [{{"id": "IRI3", "type": "SPK_Fire", "count": {}}}]}})",
                  type, step, uses)},
             {{"IRI3.SPK_Fire", uses}}});
    }
    // A national entry at each team's price, after the free first one.
    const std::tuple<std::string_view, int> nationalPrices[] = {{"Gem", 120},   {"Gem", 80},    {"Gem", 60},
                                                                {"Coin", 1500}, {"Coin", 1200}, {"Coin", 1000}};
    // VNLPlay is 1 in the profile, so the free first entry is already used and the price is due.
    for (const auto& [unit, price] : nationalPrices) {
        const std::string total = unit == "Gem" ? "gem" : "coin";
        // The user holds exactly the price, in one currency. The request still names the other two
        // currencies, with zero.
        rows.push_back({"national entry at a team's price",
                        fmt::format(R"({{"{}": {}, "MetaData": {{"VNLPlay": 1}}}})", total, price),
                        {},
                        {"StartNationaltour", fmt::format(R"({{"eCash": 0, "Gem": {}, "Coin": {}}})",
                                                          unit == "Gem" ? price : 0, unit == "Coin" ? price : 0)},
                        {{total, -price}}});
    }
    // Single cases that share no pattern. Some depend on their order of steps: the third advert's
    // uses follow the coins advert, the second advert and a wait of 600 s. The doubled coins
    // repeat the win's own amount, 40 for an onboarding win and 110 once kOnboarded has put four
    // wins behind the user. The two achievement gifts and the two challenge gifts rely on settings
    // that the test switches on before it runs a row.
    const std::vector<Row> others = {
        {"spike ladder's coins",
         std::string(spikes),
         {},
         {"stepAchievementGift", R"({"Type": "StepAchievement", "coin": 33, "actions": [], "card": []})"},
         {{"coin", 33}}},
        {"win days' coins",
         "",
         kWonMatch,
         {"stepAchievementGift", R"({"Type": "WinDay", "num": 1, "coin": 100, "actions": [], "card": []})"},
         {{"coin", 100}}},
        {"doubled coins of an onboarding win",
         "",
         kWonMatch,
         {"stepAchievementGift", R"({"coin": 40, "actions": [], "card": [], "Type": "ads"})"},
         {{"coin", 40}}},
        {"doubled coins of a win at the level",
         kOnboarded,
         {{"endmatch", R"({"point": 1, "winCoin": 110})"}},
         {"stepAchievementGift", R"({"coin": 110, "actions": [], "card": [], "Type": "ads"})"},
         {{"coin", 110}}},
        {"doubled coins of a story's first win ahead of its report",
         "",
         {},
         {"stepAchievementGift", R"({"coin": 130, "actions": [], "card": [], "Type": "ads"})"},
         {{"coin", 130}}},
        {"the uses of the advert after the coins advert",
         "",
         {{"video_ads", R"({"type": "video_bylvl", "lastTpoffer": 0})"}},
         {"stepAchievementGift",
          R"({"coin": 0, "actions": [{"id": "IRI1", "type": "SRV_Accuracy2", "count": 3}], "card": [], "Type": "ads"})"},
         {{"IRI1.SRV_Accuracy2", 3}}},
        {"the uses of the third advert",
         "",
         {{"video_ads", R"({"type": "video_bylvl", "lastTpoffer": 0})"},
          {"stepAchievementGift",
           R"({"coin": 0, "actions": [{"id": "IRI1", "type": "SRV_Accuracy2", "count": 3}], "card": [], "Type": "ads"})"},
          waitFor(600)},
         {"stepAchievementGift",
          R"({"coin": 0, "actions": [{"id": "IRI1", "type": "SRV_Accuracy2", "count": 2}, {"id": "IRI3", "type": "SPK_Fire", "count": 3}], "card": [], "Type": "ads"})"},
         {{"IRI1.SRV_Accuracy2", 2}, {"IRI3.SPK_Fire", 3}}},
        {"season step's duplicates",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"},
          {"seasion_takePrize", R"({"step": 5, "isvip": false, "amount": "6", "version": 2})"}},
         {"stepAchievementGift", R"({"coin": 0, "actions": [], "card": [{"id": "IRI1", "count": 6}], "Type": "ads"})"},
         {{"IRI1.Card", 6}}},
        {"season step's premium duplicates",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"},
          {"seasion_takePrize", R"({"step": 4, "isvip": true, "amount": "18", "version": 2})"}},
         {"stepAchievementGift", R"({"coin": 0, "actions": [], "card": [{"id": "IRI1", "count": 18}], "Type": "ads"})"},
         {{"IRI1.Card", 18}}},
        {"season step's uses",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"},
          {"seasion_takePrize", R"({"step": 4, "isvip": false, "amount": "passActionFree", "version": 2})"}},
         {"stepAchievementGift",
          R"({"coin": 0, "actions": [{"id": "IRI3", "type": "SPK_Fire", "count": 13}], "card": [], "Type": "ads"})"},
         {{"IRI3.SPK_Fire", 13}}},
        {"season step's premium uses",
         R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"},
          {"seasion_takePrize", R"({"step": 5, "isvip": true, "amount": "passActionPrem", "version": 2})"}},
         {"stepAchievementGift",
          R"({"coin": 0, "actions": [{"id": "IRI3", "type": "SPK_Fire", "count": 39}], "card": [], "Type": "ads"})"},
         {{"IRI3.SPK_Fire", 39}}},
        {"instant offer's technique uses",
         R"({"MetaData": {"WinMatchCount": 12}})",
         {},
         {"stepAchievementGift",
          R"({"coin": 0, "actions": [{"id": "IRI3", "type": "SPK_Fire", "count": 15}], "card": [], "Type": "ads"})"},
         {{"IRI3.SPK_Fire", 15}}},
        {"classic ladder's uses at its third step",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"},
          {"endClassicTrnment", R"({"point": 1, "type": 1})"},
          {"endClassicTrnment", R"({"point": 1, "type": 1})"},
          {"endClassicTrnment", R"({"point": 1, "type": 1})"}},
         {"stepAchievementGift",
          R"({"Type": "Classic1", "num": 3, "coin": 0, "card": [], "actions": [{"id": "IRI3", "type": "SPK_Fire", "count": 5}]})"},
         {{"IRI3.SPK_Fire", 5}}},
        {"login ladder's first day", "", {}, {"DailyLogin_TakeReward", R"({"level": 1, "gift": 10})"}, {{"coin", 10}}},
        {"login ladder's seventh day",
         R"({"DailyLogin": {"level": 6, "lastunix": 1767787200, "takereward": true}})",
         {},
         {"DailyLogin_TakeReward", R"({"level": 7, "gift": 200})"},
         {{"coin", 200}}},
        {"coins advert", "", {}, {"video_ads", R"({"type": "video_bylvl", "lastTpoffer": 0})"}, {{"coin", 260}}},
        {"channel's gift", "", {}, {"video_ads", R"({"type": "chanel", "lastTpoffer": 0})"}, {{"coin", 300}}},
        {"winners' coins of a message",
         R"({"msg": [{"id": 1, "type": "WinnerDay", "meta": {"rank": 1}, "seen": false, "used": false}]})",
         {},
         {"video_ads", R"({"type": "coin", "lastTpoffer": 600})"},
         {{"coin", 600}}},
        {"gems for a video's extra cards",
         R"({"gem": 5})",
         {},
         {"video_ads", R"({"type": "gem", "lastTpoffer": -5})"},
         {{"gem", -5}}},
        {"gift code", "", {}, {"applayGiftCode", R"({"GiftId": "PERTASA"})"}, {{"coin", 500}, {"gem", 10}}},
        {"challenge in coins",
         "",
         {},
         {"ChallangeComplete", R"({"cont": "Coin", "id": "me", "type": 70})"},
         {{"coin", 70}}},
        {"challenge in gems", "", {}, {"ChallangeComplete", R"({"cont": "Gem", "id": "me", "type": 5})"}, {{"gem", 5}}},
        {"old points into gems",
         R"({"tpoint": 150})",
         {},
         {"ConverTpToGem", "{}"},
         {{"tpoint", -150}},
         {{"gem", "gem"}}},
        {"level up",
         R"({"xp": 600})",
         {},
         {"Userlevelup", R"({"new": true, "version": 2, "myTestGroup": ""})"},
         {{"level", 1}},
         {{"xp", "=xp"}}},
        {"achievement's gift in coins where the settings define it",
         "",
         {},
         {"Get_achievement_Gift", R"({"id": 1, "gift": 20, "unit": 1})"},
         {{"coin", 20}}},
        {"achievement's gift in gems where the settings define it",
         "",
         {},
         {"Get_achievement_Gift", R"({"id": 2, "gift": 5, "unit": 0})"},
         {{"gem", 5}}},
        {"achievement's counter", "", {}, {"Add_achievement", R"({"variable": "win", "value": 1})"}, {}},
        {"card techniques brought up to the table",
         R"({"players": [{"id": "IRI1", "level": 1, "Card": 1, "MySkill": []}]})",
         {},
         {"SyncPlayerData", "{}"},
         {{"IRI1.SRV_Accuracy2", 3}, {"IRI1.SPK_Hammer", 3}}},
    };
    // Appended after the loops' rows. The order among rows has no meaning for the result, as check
    // starts each with a new name map, user and rival.
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

// Rows for single cards and for spending event cash. A level for IRI1 costs 20 coins and 2
// duplicates and brings one level and 4 xp. The sale takes the whole card away, so its count, its
// level and both of its techniques appear as losses besides the 100 coins.
std::vector<Row> squadRows() {
    return {
        {"card's level",
         R"({"coin": 1000, "players": [{"id": "IRI1", "level": 1, "Card": 50, "MySkill": []}]})",
         {},
         {"LevelUp", R"({"idplayer": "IRI1"})"},
         {{"coin", -20}, {"IRI1.Card", -2}, {"IRI1.level", 1}, {"xp", 4}}},
        {"injury", "", {}, {"Set_Injury", R"({"pid": "IRI3", "len": 1200, "typ": 1})"}, {}},
        {"treatment",
         R"({"gem": 10})",
         {{"Set_Injury", R"({"pid": "IRI3", "len": 1200, "typ": 1})"}},
         {"End_Injury", R"({"pid": "IRI3", "cost": 10})"},
         {{"gem", -10}}},
        {"heal for nothing",
         "",
         {{"Set_Injury", R"({"pid": "IRI3", "len": 1200, "typ": 1})"}},
         {"End_Injury", R"({"pid": "IRI3", "cost": 0})"},
         {}},
        {"a day of free serves",
         R"({"gem": 100})",
         {},
         {"freeTec", R"({"PlayerList": [{"id": "IRI3", "typ": "srv"}], "cost": 100, "len": 86400})"},
         {{"gem", -100}}},
        {"sale",
         "",
         {},
         {"SellPlayer", R"({"playerId": "IRI1", "cost": 100})"},
         {{"coin", 100},
          {"cards", -1},
          {"IRI1.Card", -1},
          {"IRI1.level", -1},
          {"IRI1.SRV_Accuracy2", -2},
          {"IRI1.SPK_Hammer", -2}}},
        {"event cash spent",
         R"({"eCash": 20})",
         {},
         {"Consume_eCash", R"({"cost": 20, "costGem": 0})"},
         {{"eCash", -20}}},
        {"event cash and gems spent",
         R"({"eCash": 20, "gem": 80})",
         {},
         {"Consume_eCash", R"({"cost": 0, "costGem": 80})"},
         {{"gem", -80}}},
    };
}

// Rows for national and classic tournaments and for the daily matches. An ending or a closing
// expects `{}`: its prize comes in a bag, and the opening of that bag is a row of bagRows.
std::vector<Row> tournamentRows() {
    // The free first entry, with all three prices at zero. It comes before the steps that need a
    // running tournament.
    const std::vector<Step> inEntry = {{"StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})"}};
    std::vector<Row> rows = {
        {"first national entry", "", {}, {"StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 0})"}, {}},
        {"national entry in gems",
         R"({"gem": 60, "MetaData": {"VNLPlay": 1}})",
         {},
         {"StartNationaltour", R"({"eCash": 0, "Gem": 60, "Coin": 0})"},
         {{"gem", -60}}},
        {"national entry in coins",
         R"({"coin": 1500, "MetaData": {"VNLPlay": 1}})",
         {},
         {"StartNationaltour", R"({"eCash": 0, "Gem": 0, "Coin": 1500})"},
         {{"coin", -1500}}},
        {"national entry in event cash",
         R"({"eCash": 100, "MetaData": {"VNLPlay": 1}})",
         {},
         {"StartNationaltour", R"({"eCash": 100, "Gem": 0, "Coin": 0})"},
         {{"eCash", -100}}},
        {"national win", "", inEntry, {"VNL_EndMatch", "{}"}, {{"eCash", 5}}},
        {"technique pack", R"({"gem": 20})", inEntry, {"NationalTor_buyTechnic", R"({"cost": 20})"}, {{"gem", -20}}},
        {"national's end", "", inEntry, {"NationalTor_End", R"({"myrank": 2, "tor_type": "VNL"})"}, {}},
        {"classic entry", R"({"gem": 10})", {}, {"CreateClassicTrnment", R"({"type": 1})"}, {{"gem", -10}}},
        {"second classic entry", R"({"gem": 50})", {}, {"CreateClassicTrnment", R"({"type": 2})"}, {{"gem", -50}}},
        {"classic third loss forgiven",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"},
          {"endClassicTrnment", R"({"point": 0, "type": 1})"},
          {"endClassicTrnment", R"({"point": 0, "type": 1})"},
          {"endClassicTrnment", R"({"point": 0, "type": 1})"}},
         {"MoreMatchTrnment", R"({"type": 1})"},
         {}},
        {"classic close",
         R"({"gem": 10})",
         {{"CreateClassicTrnment", R"({"type": 1})"}},
         {"CloseTrnment", R"({"type": 1, "coin": 50})"},
         {}},
        {"daily match",
         R"({"coin": 100000, "gem": 1000, "eCash": 1000})",
         {{"GetDayMatch", "{}"}},
         {"Start_DayMatch", R"({"daymatchid": "$day0", "myteam": "H", "coinCost": 0, "gemCost": 0})"},
         {}},
        {"daily match's win",
         R"({"coin": 100000, "gem": 1000, "eCash": 1000})",
         {{"GetDayMatch", "{}"},
          {"Start_DayMatch", R"({"daymatchid": "$day0", "myteam": "H", "coinCost": 0, "gemCost": 0})"}},
         {"SetDayMatchResult",
          R"({"daymatchid": "$day0", "setWin": 3, "setLos": 0, "sets": [{"homeScore": 25, "awayScore": 10, "setNUM": 1}, {"homeScore": 25, "awayScore": 10, "setNUM": 2}, {"homeScore": 25, "awayScore": 10, "setNUM": 3}], "coinPrize": 0, "gemPrize": 10, "eCashPrize": 0})"},
         {{"gem", 10}}},
    };
    // The other daily matches: a price in coins or gems, and a win on either side paid in its side's first award.
    const std::string rich = R"({"coin": 100000, "gem": 1000, "eCash": 1000})";
    // Members for a result's body: three sets won 25 to 10 by the home side. The set counts and
    // the scores must tell the same winner, so awayWin turns both round.
    const std::string homeWin =
        R"("setWin": 3, "setLos": 0, "sets": [{"homeScore": 25, "awayScore": 10, "setNUM": 1}, {"homeScore": 25, "awayScore": 10, "setNUM": 2}, {"homeScore": 25, "awayScore": 10, "setNUM": 3}])";
    const std::string awayWin =
        R"("setWin": 0, "setLos": 3, "sets": [{"homeScore": 10, "awayScore": 25, "setNUM": 1}, {"homeScore": 10, "awayScore": 25, "setNUM": 2}, {"homeScore": 10, "awayScore": 25, "setNUM": 3}])";
    // One daily match played on one side. The same match may stand twice, once for each side,
    // since the award depends on the side.
    struct DayMatch {
        // The position in the reply of GetDayMatch, from 0. run stores the ids under `$day0`,
        // `$day1` and so on, and this number picks the name.
        int place;
        std::string_view side;
        int coinCost, gemCost;
        // Refers to homeWin or awayWin above and must not outlive them. The text is copied into
        // the rows' bodies before the function returns.
        const std::string& sets;
        std::string_view prize;
        int award;
    };
    // Side "A" goes with the away win and "H" with the home win, so the user wins in each entry.
    // Match 1 pays 350 coins to the winner on side A and 250 on side H.
    const DayMatch others[] = {{1, "A", 100, 0, awayWin, "coin", 350},
                               {1, "H", 100, 0, homeWin, "coin", 250},
                               {2, "A", 200, 0, awayWin, "gem", 12},
                               {2, "H", 200, 0, homeWin, "gem", 8},
                               {3, "H", 0, 10, homeWin, "coin", 900}};
    for (const DayMatch& match : others) {
        // Used twice: as the asked step of the price row and as a step before in the win's row. In
        // the second the price is thus paid before the measurement and only the award counts.
        const std::string start =
            fmt::format(R"({{"daymatchid": "$day{}", "myteam": "{}", "coinCost": {}, "gemCost": {}, "eCash": 0}})",
                        match.place, match.side, match.coinCost, match.gemCost);
        // One of the two costs is zero in each match, so this expectation holds a zero entry.
        // check erases it before comparing.
        rows.push_back({"daily match at its price",
                        rich,
                        {{"GetDayMatch", "{}"}},
                        {"Start_DayMatch", start},
                        {{"coin", -match.coinCost}, {"gem", -match.gemCost}}});
        // The award stands in the member of its own currency, and the other one is sent as zero.
        // For match 2 on side A that is coinPrize 0 and gemPrize 12.
        const std::string prizes =
            fmt::format(R"("coinPrize": {}, "gemPrize": {}, "eCashPrize": 0)", match.prize == "coin" ? match.award : 0,
                        match.prize == "gem" ? match.award : 0);
        rows.push_back({"daily match's win on its side",
                        rich,
                        {{"GetDayMatch", "{}"}, {"Start_DayMatch", start}},
                        {"SetDayMatchResult",
                         fmt::format(R"({{"daymatchid": "$day{}", {}, {}}})", match.place, match.sets, prizes)},
                        {{std::string(match.prize), match.award}}});
    }
    return rows;
}

// Rows for play periods, offers, revenges, keys and the key bag. Steps with `@` are the rival's,
// which lets one row play both sides of a duel. Where one player is to be offered to the other,
// the user is given kFullSquad; the rival holds it from startOver.
std::vector<Row> headToHeadRows() {
    const Step period{"H2h_GetTeam", R"({"mmr": 0, "lvl": 6})"};
    // The rival is offered the user, and wins; the user's revenge window opens.
    const std::vector<Step> rivalWon = {
        {"@H2h_GetTeam", R"({"mmr": 0, "lvl": 6})"},
        {"@H2h_EndMath", R"({"OppUserID": "$me", "hscore": 15, "ascore": 10, "key": 15, "FakeMacth": false})"}};
    // The user is offered the rival and wins; the rival's revenge ends with these scores (the user's first).
    const auto revengeOf = [&](int starter, int rivals) {
        // The user's win has to be reported before the rival can take revenge for it. In the
        // revenge the user's score stands first although the rival sends it: revengeOf(10, 15) is
        // a revenge that the rival won, after which the user claims 10 keys, and revengeOf(15, 10)
        // one that the rival lost, worth 25.
        return std::vector<Step>{
            period,
            {"H2h_EndMath", R"({"OppUserID": "$offer", "hscore": 15, "ascore": 10, "key": 15, "FakeMacth": false})"},
            {"@H2h_Revenge",
             fmt::format(R"({{"oppUserId": "$me", "hscore": {}, "ascore": {}, "key": 15}})", starter, rivals)}};
    };
    // The wait is one second longer than two hours, so the rival's time for a revenge is over. The
    // user then claims the same 25 keys as after a lost revenge.
    const std::vector<Step> unrevenged = {
        period,
        {"H2h_EndMath", R"({"OppUserID": "$offer", "hscore": 15, "ascore": 10, "key": 15, "FakeMacth": false})"},
        waitFor(2 * 3600 + 1)};
    // The fine's row waits one second more than four hours, so that the period has ended, and pays
    // 75 keys. In the rows of played offers `paid` stays empty, and the stored keys must equal the
    // total in the reply. The revenge's reply holds that total under `key`, not `h2hKey`.
    return {
        {"play period", "", {}, period, {}},
        {"fine of a period's unplayed offers",
         R"({"h2hKey": 75})",
         {period, waitFor(4 * 3600 + 1)},
         {"H2h_EndPlayTime", R"({"key": 75})"},
         {{"h2hKey", -75}}},
        {"offer won",
         R"({"h2hKey": 30})",
         {period},
         {"H2h_EndMath", R"({"OppUserID": "$offer", "hscore": 15, "ascore": 10, "key": 15, "FakeMacth": true})"},
         {},
         {{"coin", "coin"}, {"xp", "xp"}, {"h2hKey", "=h2hKey"}}},
        {"offer lost",
         R"({"h2hKey": 30})",
         {period},
         {"H2h_EndMath", R"({"OppUserID": "$offer", "hscore": 10, "ascore": 15, "key": 15, "FakeMacth": true})"},
         {},
         {{"h2hKey", "=h2hKey"}}},
        {"offer left",
         R"({"h2hKey": 30})",
         {period},
         {"H2h_EndMath", R"({"OppUserID": "$offer", "hscore": 0, "ascore": 15, "key": -20, "FakeMacth": true})"},
         {},
         {{"h2hKey", "=h2hKey"}}},
        {"revenge won",
         kFullSquad,
         rivalWon,
         {"H2h_Revenge", R"({"oppUserId": "$rival", "hscore": 10, "ascore": 15, "key": 15})"},
         {},
         {{"h2hKey", "=key"}}},
        {"revenge lost",
         kFullSquad,
         rivalWon,
         {"H2h_Revenge", R"({"oppUserId": "$rival", "hscore": 15, "ascore": 10, "key": 15})"},
         {},
         {{"h2hKey", "=key"}}},
        {"duel's keys when the rival won the revenge",
         kFullSquad,
         revengeOf(10, 15),
         {"H2h_GetKey", R"({"oppUserId": "$rival", "key": 10, "type": "match"})"},
         {{"h2hKey", 10}}},
        {"duel's keys when the rival lost the revenge",
         kFullSquad,
         revengeOf(15, 10),
         {"H2h_GetKey", R"({"oppUserId": "$rival", "key": 25, "type": "match"})"},
         {{"h2hKey", 25}}},
        {"duel's keys when the rival did not play",
         kFullSquad,
         unrevenged,
         {"H2h_GetKey", R"({"oppUserId": "$rival", "key": 25, "type": "match"})"},
         {{"h2hKey", 25}}},
        {"key bag of the first level",
         R"({"h2hKey": 60})",
         {},
         {"H2h_OpenBag", R"({"items": [{"sku": "KitClub", "id": "ARS_H", "type": 28, "cost": 0}]})"},
         {{"h2hKey", -60}, {"gem", 4}, {"coin", 180}, {"items", 1}}},
    };
}

/// The totals that a season prize's reply sets, where it holds them.
const std::map<std::string, std::string> kSeasonTotals = {{"coin", "=coin"}, {"gem", "=gem"}};

// Rows for the season. The steps before submit the season first, and the season's prizes are taken
// after that. The new player needs two requests: taking the prize of step 9 grants the card, and
// AddPlayer then brings it in at level 3 for a cost of 0.
std::vector<Row> seasonRows() {
    // Step 30 lies past each step that these rows take a prize from, and isVip is set, so both the
    // free and the premium prizes are within reach.
    const std::string_view reached = R"({"myseason": [{"id": 1, "step": 30, "score": 0, "isVip": true}]})";
    return {
        {"season entered", "", {}, {"seasion_Submit", R"({"seasonId": 1})"}, {}},
        {"season's next step",
         R"({"myseason": [{"id": 1, "step": 0, "score": 30, "isVip": false}]})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_nextStep", "{}"},
         {}},
        {"season's free coins",
         std::string(reached),
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_takePrize", R"({"step": 1, "isvip": false, "amount": "passCoinFree", "version": 2})"},
         {{"coin", 135}},
         kSeasonTotals},
        {"season's premium prize",
         std::string(reached),
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_takePrize", R"({"step": 1, "isvip": true, "amount": "passGemPrem", "version": 2})"},
         {{"gem", 14}},
         kSeasonTotals},
        {"season step's new player",
         std::string(reached),
         {{"seasion_Submit", R"({"seasonId": 1})"}, {"seasion_takePrize", R"({"step": 9, "isvip": true})"}},
         {"AddPlayer", bought("IRI12", 3, 0)},
         newCard("IRI12", 3)},
        {"season's day opened early",
         R"({"gem": 20})",
         {{"seasion_Submit", R"({"seasonId": 1})"}},
         {"seasion_FreeDay", R"({"day": 2, "cost": 20})"},
         {{"gem", -20}}},
    };
}

// The invitation names the rival by username, not by id, which is why startOver keeps both under
// separate names. The user who sends it is paid 100 coins.
std::vector<Row> friendRows() {
    return {{"invitation", R"({"gem": 0})", {}, {"invitefriend", R"({"targetUserId": "$username"})"}, {{"coin", 100}}}};
}

// Joins the tables in one list. A new builder must be entered here, or its rows are not run; it
// takes no arguments and returns a vector of rows like the others, since the loop's list holds one
// type of function pointer.
std::vector<Row> allRows() {
    std::vector<Row> rows;
    for (auto table :
         {shopRows, bagRows, matchRows, giftRows, squadRows, tournamentRows, headToHeadRows, seasonRows, friendRows}) {
        // The vector that the builder returns lives until the loop over it ends, so its rows can
        // be moved out instead of copied.
        for (Row& row : table()) rows.push_back(std::move(row));
    }
    return rows;
}

/// The name of every function that declares what it reads.
std::vector<std::string> declaringFunctions() {
    // Functions without a declaration are skipped. Both the parameters of GameRequests and the
    // check of the protocol's table rest on this list, so a function that gains a declaration gets
    // its own test without an edit here, and that test fails until a row sends it.
    std::vector<std::string> names;
    for (const auto& [path, access] : Function::all()) {
        if (!Function::declaration(path)) continue;
        // Keeps what follows the last slash, so a path that ends in /endmatch gives endmatch, the
        // form in which the rows name it. A path without a slash is kept whole, because npos + 1
        // wraps to 0.
        names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
}

// Runs rows against the fixture's server. The parameter is the name of one function. The rows of
// one test share the server and its clock, while the accounts and the names are set up again for
// each row.
class GameRequests : public ServerTest, public testing::WithParamInterface<std::string> {
protected:
    /// A new guest of this level with the two cards of `kSquad`, and a rival of another device.
    void startOver(std::string_view device, int level) {
        // The new guest replaces the fixture's `user`, to whom `give`, `profile` and the shorter
        // `call` refer. It must come first, or the members below would land on the previous row's
        // account.
        user = newGuest(device);
        // The level lies in the account's record and not in its profile, so a row's `given` cannot
        // set it and it comes as an argument.
        server->withAccount(user.id, [&](Account& account) { account.record.set("level", level); });
        // Zero balances make the tables easy to read and stop a purchase from being paid with a
        // new guest's own funds. The row's `given` is laid over this later and replaces whole
        // members, so a `players` there drops the two cards of kSquad.
        give(fmt::format(R"({{"coin": 0, "gem": 0, "eCash": 0, "h2hKey": 0, "players": {}}})", kSquad));
        // The device name is made from the user's, so the two guests of a row log in from
        // different devices.
        rival = newGuest(std::string(device) + " of the rival");
        names["$rival"] = rival.id;
        names["$username"] = stored(rival).record["username"].asString();
        names["$me"] = user.id;
        // The rival gets the user's level and a squad of eight cards, so that it can be offered as
        // an opponent.
        server->withAccount(rival.id, [&](Account& account) {
            account.record.set("level", level);
            account.profile.set("players", Json::parse(kFullSquad)["players"]);
        });
    }

    std::string expand(std::string body) const {
        // A value must not contain its own name, or the inner loop would not end. No name used in
        // a body may be the beginning of another one either: `$day1` would also be replaced inside
        // `$day10`. A name that is not in the map stays in the text as it is.
        for (const auto& [name, value] : names) {
            for (std::size_t at; (at = body.find(name)) != std::string::npos;) body.replace(at, name.size(), value);
        }
        return body;
    }

    /// Runs a step, and keeps the names that later steps use.
    Response run(const Step& step) {
        // The mark is cut off before the call, so the server sees the plain function name and the
        // rival's token.
        const bool asRival = step.function.starts_with('@');
        const std::string_view function = asRival ? step.function.substr(1) : step.function;
        const Response response = call(asRival ? rival : user, function, expand(step.body));
        // A refused call leaves the names untouched. The caller judges the status, since only it
        // knows whether the step was a preparation or the asked one.
        if (response.status != 200) return response;
        // A reply with status 200 can still be a plain word and no JSON. It then counts as an
        // empty value here, and check reports it for the asked step.
        const Json reply = Json::tryParse(response.body).value_or(Json());
        // The offer that the user plays is this row's rival where it is offered, else the first.
        if (function == "H2h_GetTeam" && !asRival) {
            // With the offers X, rival, Y the name becomes X first, then the rival, and Y no
            // longer replaces it. If the rival is not among them, X stays. The rival is preferred
            // because later steps act as the other side of the duel, and this test has a token for
            // no other opponent.
            for (const Json& offer : reply["allteam"]) {
                const std::string id = offer["userid"].asString();
                if (id == rival.id || !names.contains("$offer")) names["$offer"] = id;
            }
        }
        // Keeps the ids by their position in the reply, which is how the rows of the daily matches
        // refer to them. The full step name is compared, so a call marked with `@` would not set
        // them.
        if (step.function == "GetDayMatch") {
            for (std::size_t place = 0; place < reply.size(); ++place)
                names[fmt::format("$day{}", place)] = reply[place]["_id"].asString();
        }
        return response;
    }

    // Runs one row from a new account to the comparison. The order matters: the names are cleared
    // before startOver fills them, `given` comes after the zero balances that it overrides, and
    // the first measurement comes after the steps before.
    void check(const Row& row) {
        SCOPED_TRACE(row.what);
        // Without this a `$offer` of the row before would stay, and run keeps an existing one
        // unless the rival itself is offered.
        names.clear();
        startOver(row.what, row.level);
        // An empty text stands for no members, but give parses its argument as JSON, so it gets an
        // empty object.
        give(row.given.empty() ? "{}" : row.given);
        for (const Step& step : row.before) {
            if (step.function.empty()) {
                clock.advance(step.wait);
                continue;
            }
            const Response response = run(step);
            // A failed preparation is reported with its reply, and the row still goes on, so the
            // failure of the asked step that may follow from it is shown as well.
            EXPECT_EQ(response.status, 200) << step.function << ": " << response.body;
        }
        // The account is copied and flattened here, so the asked step cannot alter this side of
        // the comparison.
        const Wealth before = wealthOf(stored(user));
        const Response response = run(row.asked);
        // A fatal failure leaves only check. The loop in the test goes on with the next row.
        ASSERT_EQ(response.status, 200) << response.body;
        // Some refusals come with status 200 and a bare word in the body, as "CostNeed" does for
        // addCard. Only an object or an array counts as taken, so such a word fails the row here
        // instead of appearing as an unpaid amount below.
        const std::optional<Json> reply = Json::tryParse(response.body);
        ASSERT_TRUE(reply && (reply->isObject() || reply->isArray()))
            << "answered with a refusal of its own: " << response.body;
        // A copy, because amounts from the reply may be added to it while the row is constant.
        Wealth paid = row.paid;
        const Wealth after = wealthOf(stored(user));
        Wealth changed = change(before, after);
        // A member with "=" is a total and is compared with the stored one; without it, it is an
        // amount. An amount that `paid` also names must equal it, and one that `paid` does not
        // name is added to the expected changes. A reply with coin 35 for the duel thus makes the
        // row expect {"coin", 35}, and the comparison below proves that the account really
        // received it.
        for (const auto& [name, member] : row.paidAsReplied) {
            if (member.starts_with('=')) {
                // A total that the game shows as the reply gives it.
                EXPECT_EQ(after.at(name), (*reply)[member.substr(1)].asInt()) << name;
                // The total has just been checked and the row gives no amount for it, so the
                // change is taken out; left in, it would fail the comparison as unexpected. If the
                // row does name an amount, the change stays and is compared too.
                if (!row.paid.contains(name)) changed.erase(name);
            } else if (row.paid.contains(name)) {
                // An amount that the game shows as the reply gives it.
                EXPECT_EQ((*reply)[member].asInt(), row.paid.at(name)) << member;
            } else {
                paid[name] += (*reply)[member].asInt();
            }
        }
        // Zeros come from rows with an unused currency and from replies that pay nothing.
        // `changed` holds none, so they must go before the two maps are compared.
        std::erase_if(paid, [](const auto& entry) { return entry.second == 0; });
        // Whole maps are compared, so a payment too many fails as surely as a missing one. The
        // message shows the body with its names replaced.
        EXPECT_EQ(changed, paid) << expand(row.asked.body) << "\nreply: " << response.body;
    }

    // The second guest, for steps marked with `@` and for the names `$rival` and `$username`.
    User rival;
    // What expand replaces in a body, by its name with the dollar sign. startOver sets three of
    // the names, and run adds the offer and the daily matches as replies arrive.
    std::map<std::string, std::string> names;
};

TEST_P(GameRequests, AreTakenAndPaidAsTheGameCounts) {
    // A build whose screens open the challenges and claim achievements sends their gifts too.
    server->setSetting("challengeGifts", true);
    // Keyed by the achievement's id. The two rows of Get_achievement_Gift send these same numbers:
    // id 1 with 20 and unit 1 is paid in coins, id 2 with 5 and unit 0 in gems. A change here
    // needs the same change there.
    server->setSetting("achievementGifts",
                       Json::parse(R"({"1": {"gift": 20, "unit": 1}, "2": {"gift": 5, "unit": 0}})"));
    // Counts the rows that were run, because a function without one would otherwise pass with
    // nothing tested.
    int rows = 0;
    for (const Row& row : allRows()) {
        // The full table is built anew for each function and filtered here, so the tables need no
        // grouping by function.
        if (row.asked.function != GetParam()) continue;
        ++rows;
        check(row);
    }
    EXPECT_GT(rows, 0) << GetParam() << " pays or grants, and no row sends it as the game does";
}

/// The protocol's table of what a request may be paid names each function that pays, sells or grants; each of them
/// declares its fields, and so has its own test above.
TEST(GameRequestsOfTheProtocol, EachPayingFunctionOfTheProtocolDeclaresItsFields) {
    // The path is relative, so the test has to run from the folder that holds `docs`. If the file
    // cannot be read, `value` throws and the test fails there.
    const std::string protocol = readFile("docs/protocol.md").value();
    const std::size_t table = protocol.find("### What a request may be paid");
    ASSERT_NE(table, std::string::npos);
    const std::vector<std::string> declaring = declaringFunctions();
    int named = 0;
    // The section runs to the next heading of the second level; a heading with three signs does
    // not end it, as the search wants a space after the second. Without a further heading the
    // length is huge, and substr cuts it at the end of the text.
    std::istringstream lines(protocol.substr(table, protocol.find("\n## ", table) - table));
    for (std::string line; std::getline(lines, line);) {
        // Only table lines whose first cell starts with a name in backticks are read. The heading
        // line, the rule below it and the prose around the table are passed over.
        if (!line.starts_with("| `")) continue;
        // Keeps the first cell alone, since later cells may hold names in backticks that are not
        // functions.
        const std::string functions = line.substr(0, line.find(" | "));
        // Walks from one pair of backticks to the next, so a cell may name several functions:
        // "`endmatch`, `addBag`" gives both.
        for (std::size_t at = functions.find('`'); at != std::string::npos; at = functions.find('`', at + 1)) {
            const std::size_t end = functions.find('`', at + 1);
            const std::string name = functions.substr(at + 1, end - at - 1);
            // Moves on to the closing backtick, so that the loop's next search finds the opening
            // one of the next name and does not take the text between two names for a name.
            at = end;
            ++named;
            EXPECT_TRUE(std::ranges::find(declaring, name) != declaring.end()) << name << " declares no fields";
        }
    }
    // A table whose layout no longer matches the filter above would yield no names and pass
    // unnoticed without this.
    EXPECT_GT(named, 0) << "the protocol's table was not read";
}

// The function's name becomes the last part of the test's name, so a single function can be run by
// a filter. GoogleTest accepts letters, digits and underscores there and wants each name once, so
// two paths must not end in the same name.
INSTANTIATE_TEST_SUITE_P(EachFunctionThatPays, GameRequests, testing::ValuesIn(declaringFunctions()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pertasa::backend
