// What the season pass shows, sends and counts, worked out by hand for one small season.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/server.h"
#include "engine/device/phone.h"
#include "engine/scene/layout.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/progress/my_season.h"
#include "game/progress/season.h"
#include "game/progress/season_ctrl.h"
#include "game/progress/season_windows.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_information.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::Contains;
using testing::ElementsAre;

// Seconds in a day. The tests write starts and skips with it, so half a day ago is -43200.
constexpr int kDay = 86400;

/// Four steps over three days; the user is in the middle of the first day.
Json smallSeason(int startsIn = -kDay / 2, Json rules = Json::array()) {
    // Doubled braces stand for literal ones in the format string; the two single pairs are filled
    // in order with the start on the server's clock and the rules. Steps are numbered through the
    // whole season, not per day, and day 1 holds two of them, which is why step 3 belongs to day
    // 2.
    return Json::parse(fmt::format(R"({{"id": 7, "num": 2, "name": "زمستان", "startunix": {}, "dayDuration": 3,
        "allRuls": {}, "allDays": [
        {{"day": 1, "allstep": [
            {{"step": 1, "gift": {{"Type": "Coin", "Amount": "120"}}, "giftPremium": {{"Type": "Gem", "Amount": "5"}}}},
            {{"step": 2, "gift": {{"Type": "NewPlayer", "Amount": "SuperStar"}},
                        "giftPremium": {{"Type": "Bag", "Amount": "bag2"}}}}]}},
        {{"day": 2, "allstep": [
            {{"step": 3, "gift": {{"Type": "eCash", "Amount": "7"}}, "giftPremium": {{"Type": "Card", "Amount": "4"}}}}]}},
        {{"day": 3, "allstep": [
            {{"step": 4, "gift": {{"Type": "Action", "Amount": "9"}},
                        "giftPremium": {{"Type": "NewPlayer", "Amount": "Professional"}}}}]}}]}})",
                                   serverNow() + startsIn, rules.dump()));
}

// Signs a user in against a server that offers the small season, then opens its window. A test
// calls start() first, since pass() reaches through the home screen, and open() after it whenever
// it reads the window. GoogleTest builds a new fixture for each test, so no account carries over.
class SeasonPass : public testing::Test {
protected:
    // The account is written twice, before and after the three settings. The tests count from the
    // second writing: 2000 gems, no coins, and a season record if one was passed. The price of
    // 1500 returns later as "1,500" on a button, and the 30 as the right half of "12/30".
    void start(const Json& record, int startsIn = -kDay / 2, Json rules = Json::array()) {
        harness::given(session, Json::object({{"wins", 8}, {"level", 6}, {"gem", 100}, {"coin", 0}}));
        const Json season = smallSeason(startsIn, std::move(rules));
        session.server().configure("curraSeasion", season);
        session.server().configure("seasion_FreeDayCost", 1500);
        session.server().configure("seasonMaxScore", 30);
        Json account = Json::object({{"wins", 8}, {"level", 6}, {"gem", 2000}, {"coin", 0}});
        // A null Json is not an object, so start(Json()) writes an account without any season
        // record.
        if (record.isObject()) account.set("profile", Json::object({{"myseason", Json::array({record})}}));
        harness::given(session, account);
    }
    SeasionCtrl& pass() { return *home().seasonCtrl; }
    Json lastBody(std::string_view function) { return session.wire().lastBody(function); }
    int callsOf(std::string_view function) { return session.wire().callsOf(function); }
    // Neither the node nor its Label is checked before use, so a test may ask only for names that
    // the tree holds.
    std::string text(const Node& root, std::string_view name) { return root.findNearest(name)->get<Label>()->text(); }
    bool shows(std::string_view text) { return session.find(fmt::format("\"{}\"", text)).has_value(); }
    // The second that passes here counts in later results: the countdown test expects 3 * 3600 - 1
    // seconds, not 3 * 3600.
    void open() {
        pass().init(true);
        session.wait(1);
    }

    harness::Session session;
};

// Builds the records straight from Json, without opening the window, so that defaults, step lookup
// and the questions about taken prizes are checked apart from what is drawn.
TEST(SeasonRecords, ADefinitionReadsItsDefaultsAndFindsItsSteps) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 8}}));
    // Only start and length are given, so the number in the title falls back to 1 and the name to
    // nothing. The end is worked out as start plus days: 1000 + 2 * 86400 = 173800.
    const Season bare(Json::object({{"startunix", 1000}, {"dayDuration", 2}}));
    EXPECT_EQ(bare.id, -1);
    EXPECT_EQ(bare.ToName(), "فصل 1 - ");
    EXPECT_TRUE(bare.isActive);
    EXPECT_TRUE(bare.isLoad);
    EXPECT_EQ(bare.endtunix, 1000 + 2 * kDay);
    const Season season(smallSeason());
    EXPECT_EQ(season.ToName(), "فصل 2 - زمستان");
    EXPECT_EQ(season.maxStep(), 4);
    // Day 1 holds steps 1 and 2, so step 3 is the first of day 2. Step 5 lies past the last step
    // and step 0 before the first; both give 0, which is no day's number.
    for (const auto& [step, day] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {0, 0}}) {
        EXPECT_EQ(season.getStepDay(step), day) << step;
    }
    EXPECT_EQ(season.toend(), season.endtunix - serverNow());

    // allFree is the expected answer of istakeAllPrize(false), and all is that of
    // istakeAllPrize(true).
    struct Row {
        const char* record;
        bool allFree, all;
    };
    // At step 0 there is nothing to take, so both answers are true. At step 2 the free track needs
    // 1 and 2 in taked, in whatever order, and the fuller question needs both in takedVip too:
    // with takedVip [2] the premium gift of step 1 is still open and the answer is false.
    for (const auto& [record, allFree, all] :
         {Row{R"({"step": 0})", true, true}, Row{R"({"step": 2, "taked": [2, 1]})", true, false},
          Row{R"({"step": 2, "taked": [1]})", false, false},
          Row{R"({"step": 2, "taked": [1, 2], "takedVip": [1, 2]})", true, true},
          Row{R"({"step": 2, "taked": [1, 2], "takedVip": [2]})", true, false}}) {
        const Myseason mine(Json::parse(record));
        EXPECT_EQ(mine.istakeAllPrize(false), allFree) << record;
        EXPECT_EQ(mine.istakeAllPrize(true), all) << record;
        // No row names isVip, so this checks its default.
        EXPECT_FALSE(mine.isVip);
    }
    Myseason mine(Json::parse(R"({"id": 3, "freeday": [0, 1], "isVip": true})"));
    // Day 1 is already listed and must not be added a second time; day 4 is new and goes to the
    // end.
    mine.addFreeDay(1);
    mine.addFreeDay(4);
    EXPECT_THAT(mine.freeday, ElementsAre(0, 1, 4));
    EXPECT_TRUE(mine.isVip);
}

TEST_F(SeasonPass, TheTrackShowsEachDayAndGift) {
    start(Json::parse(R"({"id": 7, "step": 1, "score": 12, "isVip": true})"));
    open();
    std::vector<std::string> days;
    for (const auto& day : pass().node().getAllInTree<SeasionDayNode>()) days.push_back(day->day->text());
    EXPECT_THAT(days, ElementsAre("خوش آمدید!", " روز 2", " روز 3"));
    std::vector<std::string> free, premium;
    for (const auto& step : pass().node().getAllInTree<SeasionDayNode>()) {
        for (const auto& slot : step->mynodenode) {
            // A day node may hold more slots than its day has steps. The spare ones are switched
            // off, and without this check their labels would land in the lists too.
            if (!slot->node().isActive()) continue;
            free.push_back(text(slot->gift->node(), "count"));
            premium.push_back(text(slot->giftpremium->node(), "count"));
        }
    }
    EXPECT_THAT(free, ElementsAre("120 ×", "بازیکن جدید", "7 ×", "9 ×"));
    // The second entry is empty because a bag shows no count, while a new player shows words in
    // its place.
    EXPECT_THAT(premium, ElementsAre("5 ×", "", "4 ×", "بازیکن جدید"));
    EXPECT_EQ(text(pass().node(), "Scoretxt"), "12/30");
    // The label names the step being worked toward: the record stands at 1, so it shows 2.
    EXPECT_EQ(text(pass().node(), "currentStep"), "2");
    EXPECT_EQ(text(pass().node(), "Ruletxt"), "بدون شرط");
    EXPECT_EQ(text(pass().node(), "permumtxt"), "فصل ویژه فعال است");
    EXPECT_TRUE(topBar().seasionTimer->node().parent()->isActive());
    EXPECT_TRUE(pass().node().findNearest("BuySeasion")->isActive());
    EXPECT_EQ(phone().recorded("design").back()["name"].asString(), "Pass:7:Init");
    // Only the first closed day opens early, at the configured price.
    std::vector<std::string> prices;
    // A dash stands for a day whose button is hidden. Day 1 is already running, and day 3 offers
    // nothing while day 2 is still closed.
    for (const auto& day : pass().node().getAllInTree<SeasionDayNode>()) {
        const Node& button = *day->node().findNearest("OpenBtn");
        prices.push_back(button.isActive() ? text(button, "price") : "-");
    }
    EXPECT_THAT(prices, ElementsAre("-", "1,500", "-"));
}

TEST_F(SeasonPass, TheRuleLinesAndTheStepShownFollowTheSeason) {
    // Step 9 does not exist in a season of four, so the label must stop at the last step, 4. The
    // two rules check how a line is worded for a nation and how several lines are joined.
    start(Json::parse(R"({"id": 7, "step": 9, "score": 0})"), -kDay / 2,
          Json::parse(R"([{"nation": "BRZ", "FreeTechSPK": true}, {"nation": "POL", "lvlup": 2}])"));
    open();
    const std::string brazil = localized("BRZ_T"), poland = localized("POL_T");
    const std::string spikes = fmt::format("در این فصل بازیکنان {} تکنیک اسپک نامحدود دارند", brazil);
    const std::string levels = "دو سطح بالاتر برای ملیت " + poland;
    EXPECT_EQ(text(pass().node(), "Ruletxt"), spikes + "\n" + levels);
    // The window puts each rule on a line of its own; the one-line form, which the top bar also
    // shows, joins the same sentences with a comma between spaces.
    EXPECT_EQ(pass().Lastseason.OneLineTxt(), spikes + " , " + levels);
    EXPECT_EQ(topBar().seasionRul->text(), spikes + " , " + levels);
    EXPECT_EQ(text(pass().node(), "currentStep"), "4");
}

TEST_F(SeasonPass, TakingAGiftSendsItsStepAndAmountAndCountsTheSource) {
    // All gifts have to be open at once: step 4 reaches the whole track, isVip unlocks the premium
    // side, and freeday opens days 2 and 3, which the clock has not reached.
    start(Json::parse(R"({"id": 7, "step": 4, "score": 0, "isVip": true, "freeday": [0, 1, 2, 3]})"));
    open();
    // amount is the text from the definition, as it goes to the server; value is the same amount
    // as the number that is reported. resource is the reported currency, which for the Action gift
    // of step 4 is "Tec".
    struct Row {
        int step;
        bool premium;
        std::string amount, resource;
        int value;
    };
    // Both gifts of step 2 and the premium one of step 4 have no row: their Amount is a word, not
    // a number.
    for (const auto& [step, premium, amount, resource, value] : {Row{1, false, "120", "Coin", 120},
                                                                 {1, true, "5", "Gem", 5},
                                                                 {3, false, "7", "eCash", 7},
                                                                 {3, true, "4", "Card", 4},
                                                                 {4, false, "9", "Tec", 9}}) {
        SeasionPassNode* node = nullptr;
        // The node is searched by its step number in every round, so no pointer from the round
        // before is used after a gift has changed the track.
        for (const auto& shown : pass().node().getAllInTree<SeasionPassNode>()) {
            if (shown->number() == step) node = &*shown;
        }
        // Ends the test on a missing step, because the next statement dereferences the node.
        ASSERT_NE(node, nullptr);
        (premium ? node->giftpremium : node->gift)->Click();
        session.wait(3);
        // The step travels as a number and isvip as a bare true or false, while the amount stays a
        // string in quotation marks.
        EXPECT_EQ(lastBody("seasion_takePrize").dump(),
                  fmt::format(R"({{"step":{},"isvip":{},"amount":"{}","version":2}})", step, premium, amount));
        EXPECT_EQ(phone().recorded("design").back()["name"].asString(), "Pass:7:TakePrize");
        Json source;
        // Resource events of other kinds may follow the season's own, so the last one with
        // itemType "Pass" is picked rather than the last of the list.
        for (const Json& event : phone().recorded("resource")) {
            if (event["itemType"].asString() == "Pass") source = event;
        }
        EXPECT_EQ(source["flow"].asString(), "Source") << step << premium;
        EXPECT_EQ(source["currency"].asString(), resource) << step << premium;
        EXPECT_EQ(source["amount"].asInt(), value);
        EXPECT_EQ(source["itemId"].asString(), "Reward");
        EXPECT_TRUE(user().myseason.isTake(step, premium));
        while (shows("باشه")) session.tap("\"باشه\"");
        session.wait(3);
    }
    // The free gift of step 1 was taken in the first row. A second click must stop in the client:
    // no further request, only the message.
    const int sent = callsOf("seasion_takePrize");
    for (const auto& step : pass().node().getAllInTree<SeasionPassNode>()) {
        if (step->number() == 1) step->gift->Click();
    }
    session.wait(1);
    EXPECT_EQ(callsOf("seasion_takePrize"), sent);
    EXPECT_TRUE(shows("این جایزه قبلا دریافت شده"));
}

TEST_F(SeasonPass, ADayOpensEarlyForItsPrice) {
    start(Json::parse(R"({"id": 7, "step": 2, "score": 0})"));
    open();
    // Day 2 is paid for and opens. Further down the answer for day 3 is replaced, to show that the
    // client opens a day only when the server agrees.
    pass().FreeDay(2);
    session.wait(3);
    EXPECT_EQ(lastBody("seasion_FreeDay").dump(), R"({"day":2,"cost":1500})");
    EXPECT_EQ(user().gem, 500);
    EXPECT_TRUE(user().myseason.isFreeDay(2));
    // A payment is reported as a Sink, where a gift taken is a Source; item type and id are the
    // same for both.
    const Json sink = phone().recorded("resource").back();
    EXPECT_EQ(sink["flow"].asString(), "Sink");
    EXPECT_EQ(sink["currency"].asString(), "Gem");
    EXPECT_EQ(sink["amount"].asInt(), 1500);
    EXPECT_EQ(sink["itemType"].asString(), "Pass");
    EXPECT_EQ(sink["itemId"].asString(), "Reward");
    harness::agree(session);
    // The hook compares the function's name so that other calls keep their answers. "need" is the
    // refusal that the client turns into its message about too few gems.
    session.wire().tamper = [](const auto& call, int&, std::string& content) {
        if (call.function == "seasion_FreeDay") content = "need";
    };
    pass().FreeDay(3);
    session.wait(3);
    EXPECT_TRUE(shows("جم شما کم است"));
    EXPECT_FALSE(user().myseason.isFreeDay(3));
}

TEST_F(SeasonPass, JoiningAndSteppingSendWhatTheServerNeeds) {
    start(Json());
    // Both records are cleared on the client so that init() meets a user who has not joined yet;
    // it then has to send the submission for season 7 by itself.
    user().myseason = {};
    user().Allmyseason.clear();
    pass().init(false);
    session.wait(2);
    EXPECT_EQ(lastBody("seasion_Submit").dump(), R"({"seasonId":7,"version":1})");
    EXPECT_EQ(user().myseason.id, 7);
    session.wire().tamper = [](const auto& call, int&, std::string& content) {
        if (call.function == "seasion_nextStep") content = "need";
    };
    pass().seasion_nextStep(false);
    session.wait(2);
    // The body is empty: the client names neither the step that it wants nor the score that it
    // has.
    EXPECT_EQ(lastBody("seasion_nextStep").dump(), "{}");
    EXPECT_TRUE(shows("نیاز به امتیاز بیشتر"));
}

TEST_F(SeasonPass, ThePremiumButtonTellsAHolderHowToUseIt) {
    start(Json::parse(R"({"id": 7, "step": 1, "score": 0, "isVip": true})"));
    open();
    // The button stays visible for a holder of the premium track, as the track test shows, so
    // Buy() must answer such a user with an explanation.
    pass().Buy();
    session.wait(1);
    EXPECT_TRUE(shows("فصل ویژه شما فعال است\nبا بازی کردن میتونی قفل ها رو باز کنی \nو جایزتو بگیری"));
}

TEST_F(SeasonPass, BeforeItsStartTheWindowCountsDownAndAfterItsEndItSaysSo) {
    // Both questions are lambdas that look at the tree when called, since they are asked before
    // the start and again after the end.
    const auto timerRow = [] { return topBar().seasionTimer->node().parent()->isActive(); };
    const auto buyable = [&] { return pass().node().findNearest("BuySeasion")->isActive(); };
    start(Json::parse(R"({"id": 7, "step": 0, "score": 0})"), 3 * 3600);
    open();
    // open() lets one second pass, so 10800 - 1 = 10799 seconds are shown.
    EXPECT_EQ(text(pass().node(), "ToNexttxt"),
              " تا شروع فصل بعدی \n" + ExtensionMethods::IntToShortTime(3 * 3600 - 1));
    EXPECT_FALSE(timerRow());
    EXPECT_TRUE(buyable());
    // The season ends 3 hours and 3 days after the test began, at 270000 seconds; ten days are
    // 864000, well past it. The window is opened again to draw the new state.
    session.skip(10 * kDay);
    open();
    EXPECT_EQ(topBar().seasionRul->text(), "این فصل تمام شده و فصل بعدی به زودی آغاز میشود");
    EXPECT_FALSE(timerRow());
    EXPECT_FALSE(buyable());
}

TEST_F(SeasonPass, AGiftTheServerHasGivenIsMarkedTakenWithoutPayingAgain) {
    start(Json::parse(R"({"id": 7, "step": 1, "score": 0})"));
    open();
    // Searched anew at each call, so that the click after Refresh() reaches the node that is then
    // in the tree.
    const auto first = [&] { return pass().node().getInTree<SeasionPassNode>()->gift; };
    first()->Click();
    session.wait(3);
    EXPECT_EQ(user().coin, 120);
    while (shows("باشه")) session.tap("\"باشه\"");
    session.wait(3);
    // Only the client forgets the gift; the server still knows of it. Refresh() follows so that
    // the track is drawn from the shortened list.
    user().myseason.taked.clear();
    pass().Refresh();
    first()->Click();
    session.wait(3);
    EXPECT_TRUE(shows("این جایزه قبلا دریافت شده"));
    EXPECT_THAT(user().myseason.taked, ElementsAre(1));
    // Still 120, where a second payment would have made it 240.
    EXPECT_EQ(user().coin, 120);
    harness::agree(session);
}

TEST_F(SeasonPass, TheSmallWindowsNameTheSeasonAndListItsPremiumGifts) {
    // The record has no isVip, so the premium side of the track is locked for this user.
    start(Json::parse(R"({"id": 7, "step": 2, "score": 0})"), -kDay / 2,
          Json::parse(R"([{"nation": "BRZ", "FreeStamina": true}])"));
    open();
    // Without the premium track its gifts are locked, and a locked bag tells what it holds.
    std::vector<Ref<SeasionPassNode>> track;
    // Spare slots are skipped as in the track test, which makes track.at(0) step 1 and track.at(1)
    // step 2, whose premium gift is the bag.
    for (const auto& day : pass().node().getAllInTree<SeasionDayNode>()) {
        for (const auto& slot : day->mynodenode) {
            if (slot->node().isActive()) track.push_back(slot);
        }
    }
    std::vector<bool> locked;
    for (const auto& step : track) locked.push_back(step->giftpremium->node().findNearest("lockIco")->isActive());
    EXPECT_THAT(locked, ElementsAre(true, true, true, true));
    const int sent = callsOf("seasion_takePrize");
    track.at(0)->giftpremium->Click();
    track.at(1)->giftpremium->Click();
    session.wait(1);
    EXPECT_EQ(callsOf("seasion_takePrize"), sent);
    EXPECT_TRUE(world().root().getInTree<BagInf>(Search::All));

    const auto announced = instantiate<NewSeasionWin>("NewSeasionWin", home().node());
    announced->init();
    const std::string rule = fmt::format("در این فصل بازیکنان {} انرژی نامحدود دارند", localized("BRZ_T"));
    EXPECT_EQ(text(announced->node(), "namTxt"), "فصل 2 - زمستان");
    EXPECT_EQ(text(announced->node(), "ruls"), rule);
    // Nothing lets time pass between init() and this line, so both sides show the same time left.
    EXPECT_EQ(text(announced->node(), "timer"), ExtensionMethods::IntToShortTime(pass().Lastseason.toend()));

    const auto premium = instantiate<Seasionwin>("Seasionwin", home().node());
    premium->init();
    session.wait(0.2f);
    EXPECT_EQ(phone().recorded("design").back()["name"].asString(), "Pass:7PremiumWin:Init");
    std::vector<std::string> gifts;
    // Here the gifts are shown as an offer, so none wears a lock although the user has not bought
    // the track. The window has no spare slots to skip: its four gifts come in step order.
    for (const auto& step : premium->node().getAllInTree<SeasionPassNode>()) {
        EXPECT_FALSE(step->giftpremium->node().findNearest("lockIco")->isActive());
        gifts.push_back(text(step->giftpremium->node(), "count"));
    }
    EXPECT_THAT(gifts, ElementsAre("5 ×", "", "4 ×", "بازیکن جدید"));
    EXPECT_EQ(text(premium->node(), "time"), ExtensionMethods::IntToShortTime(pass().Lastseason.toend()));
}

}  // namespace
}  // namespace pertasa
