// The head-to-head screen's counts and texts, worked out from its rules: the cup counter, the key bag, the
// counting of keys, the opening of the bag, the play period's clock and its fine.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/server.h"
#include "game/frame/loading.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/h2h.h"
#include "game/modes/h2h_key_bag.h"

namespace pertasa {
namespace {

using namespace menus;

// Runs the head-to-head screen in a session and compares its texts with values worked out by hand.
// A test sets a field of user(), such as h2hKey or h2hwin, and then calls Init, switches the tab
// or steps a frame so that the screen takes it up. Replies are replaced through the session's
// tamper function. Calls are counted before and after an action, as the record keeps growing
// through a test.
class H2HValues : public testing::Test {
protected:
    H2HValues() {
        // The bag tests count on these limits: level 0 opens at 60 keys, level 3 and above at 120.
        // They are configured before the account is set up, so the game starts with them.
        session.server().configure("h2hOpenKey", Json::parse("[60, 80, 100, 120]"));
        harness::given(session, Json::parse(R"({"wins": 5, "level": 3, "profile": {"h2hKey": 200}})"));
        duels().Init();
        session.wait(0.5f);
    }

    static H2H& duels() { return *Authorization::INS->h2hobj; }
    static H2HBag& bag() { return *duels().h2hbag; }
    // A missing widget gives a text of its own rather than an empty one, so a test can tell the
    // two apart and can expect a clock to be absent.
    std::string textOf(std::string_view target) {
        const auto widget = session.find(target);
        return widget ? trimmed(widget->text) : "<hidden>";
    }
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    int sent(std::string_view function) {
        return static_cast<int>(std::ranges::count(session.wire().calls, function, &harness::Wire::Call::function));
    }
    Json lastSent(std::string_view function) {
        const auto& calls = session.wire().calls;
        const auto call = std::ranges::find(calls.rbegin(), calls.rend(), function, &harness::Wire::Call::function);
        return call == calls.rend() ? Json() : call->body;
    }
    // Needs the face with the fetch button, which is there when no period is running.
    void fetchOffers() {
        session.tap("fetch");
        session.until("Offer1");
        session.wait(0.5f);
    }

    harness::Session session;
};

TEST_F(H2HValues, TheCupCounterReadsTheWinsWithinTheirStage) {
    // Stages end at 0, 4, 9, 15, 22, 30, 39 and then every ten from 49 to 479; the tab shows the stage above the wins.
    const std::pair<int, std::string_view> rows[] = {
        {0, "0/4"},    {1, "1/4"},    {3, "3/4"},   {4, "0/5"},   {6, "2/5"},   {8, "4/5"},
        {9, "0/6"},    {14, "5/6"},   {15, "0/7"},  {22, "0/8"},  {29, "7/8"},  {30, "0/9"},
        {38, "8/9"},   {39, "0/10"},  {48, "9/10"}, {49, "0/10"}, {50, "1/10"}, {100, "1/10"},
        {469, "0/10"}, {478, "9/10"}, {479, "0/4"}, {1000, "0/4"}};
    // The text is the wins since the last stage over the length of the stage: 6 wins lie between 4
    // and 9 and give 2/5, 100 lie between 99 and 109 and give 1/10. Wins that equal a stage's end
    // already belong to the next one, and from 479 on the counter is back at 0/4.
    for (const auto& [wins, text] : rows) {
        SCOPED_TRACE(wins);
        user().h2hwin = wins;
        // h2hwin is set without telling the screen; leaving the tab and coming back makes the
        // counter read it.
        session.tap("revenge");
        session.tap("math");
        session.step();
        EXPECT_EQ(textOf("Cuptxt"), text);
    }
}

TEST_F(H2HValues, AWinReportShowsTheFullStageThenTheNext) {
    const std::tuple<int, std::string_view, std::string_view> rows[] = {
        {4, "4/4", "0/5"}, {9, "5/5", "0/6"}, {49, "10/10", "0/10"}, {479, "10/10", "10/10"}};
    // The stage just reached is shown complete at first: 9 wins are 5 past the stage end at 4, so
    // 5/5, and then 0/6 for the stage up to 15. The win that reaches 479 has no stage after it, so
    // 10/10 stays.
    for (const auto& [wins, during, after] : rows) {
        SCOPED_TRACE(wins);
        // The developer's key adds the win on the device and reports it to the counter.
        UlmoraBackEnd::Ins->TestMode = true;
        // One less than the row's wins, because the key press adds the win that reaches the stage.
        user().h2hwin = wins - 1;
        session.press(Key('b'));
        session.step();
        EXPECT_EQ(textOf("Cuptxt"), during);
        session.wait(4.5f);
        EXPECT_EQ(textOf("Cuptxt"), after);
    }
}

TEST_F(H2HValues, TheKeyBagShowsItsLevelTheKeysAndItsLock) {
    // The title counts levels from 1, so level 0 is shown as 1. Level -1 takes the first limit,
    // 60, and level 7 the last, 120. Holding exactly the limit unlocks the bag (60/60), and keys
    // above it are shown as they are (130/120).
    struct Row {
        int level, keys;
        std::string_view title, held;
        bool locked;
    };
    // "h2hOpenKey" is clamped to its ends.
    for (const Row r : {Row{-1, 10, "بسته سطح 0", "10/60", true},
                        {0, 59, "بسته سطح 1", "59/60", true},
                        {0, 60, "بسته سطح 1", "60/60", false},
                        {1, 45, "بسته سطح 2", "45/80", true},
                        {3, 130, "بسته سطح 4", "130/120", false},
                        {7, 119, "بسته سطح 8", "119/120", true},
                        {7, 120, "بسته سطح 8", "120/120", false}}) {
        SCOPED_TRACE(testing::Message() << r.level << " " << r.keys);
        user().h2hBagLevel = r.level;
        user().h2hKey = r.keys;
        bag().Init();
        session.step();
        EXPECT_EQ(textOf("bagTitle"), r.title);
        EXPECT_EQ(textOf("keyCount"), r.held);
        EXPECT_EQ(session.find("h2hbag/bag/locked").has_value(), r.locked);
        EXPECT_EQ(session.find("h2hbag/bag/ready").has_value(), !r.locked);
    }
}

TEST_F(H2HValues, KeysAreCountedOneAtATimeToTheirTarget) {
    for (const auto& [from, to] : {std::pair{40, 45}, {45, 20}}) {
        SCOPED_TRACE(from);
        user().h2hKey = from;
        bag().Init();
        topBar().setTopKey(from);
        duels().setTopKeyTiming(to);
        std::vector<int> shown;
        for (int frame = 0; frame < 60; ++frame) {
            const std::vector<std::string> texts = session.textsOf("KeyRoot");
            ASSERT_EQ(texts.size(), 1);
            const int now = std::stoi(texts[0]);
            // A number that stays for several frames is taken once, so the list holds just the
            // changes. 60 frames have room for the longer count, 45 down to 20 in 25 changes.
            if (shown.empty() || shown.back() != now) shown.push_back(now);
            session.step();
        }
        std::vector<int> expected;
        // Runs towards the target in either direction and stops short of it; the target is added
        // after the loop: 40, 41, 42, 43, 44, then 45.
        for (int k = from; k != to; k += from < to ? 1 : -1) expected.push_back(k);
        expected.push_back(to);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(user().h2hKey, to);
        EXPECT_EQ(textOf("keyCount"), fmt::format("{}/60", to));
    }
}

TEST_F(H2HValues, OpeningTheBagSendsItsItemsAndTheTestGroup) {
    user().h2hKey = 60;
    bag().Init();
    session.tap("h2hbag/bag");
    session.wait(1);
    const Json body = lastSent("H2h_OpenBag");
    ASSERT_TRUE(body.has("items"));
    EXPECT_TRUE(body.has("myTestGroup"));
    for (const Json& item : body["items"]) {
        for (const char* field : {"sku", "id", "type", "cost"}) EXPECT_TRUE(item.has(field)) << field;
    }
    // The game may choose no item, so an empty list is valid and the loop above then checks
    // nothing.
    EXPECT_LE(body["items"].size(), 1);
}

TEST_F(H2HValues, AnOpeningThatFailsOrLacksKeysSaysSoAndKeepsTheBag) {
    const std::pair<int, std::string_view> rows[] = {
        {200, "کلید شما برای باز کردن بسته کم است"},
        {500, "ارتباط با سرور برقرار نشد. اینترنت را بررسی کنید و دوباره تلاش کنید."}};
    for (const auto& [status, text] : rows) {
        SCOPED_TRACE(status);
        session.wire().tamper = [status](const harness::Wire::Call& call, int& st, std::string& content) {
            if (call.function != "H2h_OpenBag") return;
            st = status;
            // The body is the same for both rows, so the status alone decides between the message
            // on missing keys and the one on the connection.
            content = "keyneeed";
        };
        user().h2hKey = 60;
        user().h2hBagLevel = 0;
        bag().Init();
        session.tap("h2hbag/bag");
        session.until(fmt::format("\"{}\"", text));
        EXPECT_EQ(user().h2hKey, 60);
        EXPECT_EQ(user().h2hBagLevel, 0);
        session.tap("Okbtn");
        session.wait(0.5f);
    }
}

TEST_F(H2HValues, ThePlayPeriodsClockShowsItsTimeLeft) {
    fetchOffers();
    // Left 30 s and more of slack, so a second that passes does not change the text.
    const std::pair<int, std::string_view> rows[] = {
        {90061 + 30, "1d 1h"}, {93600 + 30, "1d 2h"}, {3725 + 30, "1h 2m"}, {3600 + 30, "1h"}};
    for (const auto& [left, text] : rows) {
        SCOPED_TRACE(left);
        // The period's end is set directly, and the clock has to follow it without Init. Minutes
        // are dropped once there are days: 90091 s are 1 d 1 h 1 min 31 s and read 1d 1h.
        user().h2hPlayTime = Authorization::INS->server.Now_unix + left;
        session.step();
        session.step();
        EXPECT_EQ(textOf("PlayTime"), text);
    }
}

TEST_F(H2HValues, TheFetchNamesTheTeamsRatingAndTheLevel) {
    fetchOffers();
    const Json body = lastSent("H2h_GetTeam");
    EXPECT_EQ(body["mmr"].asInt(), user().MyTeam.Overal());
    EXPECT_EQ(body["lvl"].asInt(), 3);
}

TEST_F(H2HValues, EachUnplayedOfferIsFinedTwentyFiveKeysAtThePeriodsEnd) {
    for (const int played : {0, 2, 4}) {
        SCOPED_TRACE(played);
        duels().Init();
        session.wait(0.5f);
        // A period that is still running hides the fetch button. Five hours end it, and the
        // message on its fine, if one comes, is closed before new offers are fetched.
        if (!session.find("fetch")) {
            session.skip(5 * 3600);
            session.wait(2);
            if (session.find("Okbtn")) session.tap("Okbtn");
            session.wait(0.5f);
        }
        fetchOffers();
        const std::vector<H2H_OfferTeams> offers = duels().AllOfferMatch;
        ASSERT_EQ(offers.size(), 4);
        for (int k = 0; k < played; ++k) {
            duels().EndMatch(offers[k].userid, 3, 1, offers[k].Key);
            harness::waitForMenu(session);
            session.wait(7);
        }
        // Counted after the matches and before the period ends, so that fines of earlier rounds
        // are left out.
        const int fines = sent("H2h_EndPlayTime");
        duels().Init();
        session.wait(0.5f);
        session.skip(5 * 3600);
        session.wait(1);
        // 25 keys for each of the four offers left unplayed: 100, 50 and 0. At 0 no request is
        // sent at all, rather than one with a zero.
        const int fine = (4 - played) * 25;
        if (fine == 0) {
            EXPECT_EQ(sent("H2h_EndPlayTime"), fines);
        } else {
            ASSERT_EQ(sent("H2h_EndPlayTime"), fines + 1);
            EXPECT_EQ(lastSent("H2h_EndPlayTime")["key"].asInt(), fine);
            session.until(fmt::format("\"شما بابت انجام ندادن بازی {} کلید جریمه شدید\"", fine));
            session.tap("Okbtn");
        }
        for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(store().has(fmt::format("H2h_GetTeam[{}]", slot)));
        session.wait(7);
    }
}

TEST_F(H2HValues, AnOpenedBagTakesTheServersKeysAndLevelAndKeepsItsItem) {
    for (const auto& [gems, coins] : {std::pair{0, 180}, {6, 220}}) {
        SCOPED_TRACE(gems);
        session.wire().tamper = [gems, coins](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function != "H2h_OpenBag") return;
            status = 200;
            // A level of 3, instead of the 1 that follows 0, shows that the game takes the level
            // from the reply and does not count it up by itself.
            content = Json::object({{"h2hKey", 15}, {"h2hBagLevel", 3}, {"gem", gems}, {"coin", coins}}).dump();
        };
        user().h2hKey = 75;
        user().h2hBagLevel = 0;
        const std::size_t owned = user().Buyed_One_Item.size();
        bag().Init();
        session.tap("h2hbag/bag");
        session.wait(1);
        const Json items = lastSent("H2h_OpenBag")["items"];
        EXPECT_EQ(user().h2hKey, 15);
        EXPECT_EQ(user().h2hBagLevel, 3);
        EXPECT_THAT(session.textsOf("KeyRoot"), testing::ElementsAre("15"));
        // The list grows by what was sent, which is one item or none. ASSERT, because back() below
        // needs a list that grew.
        ASSERT_EQ(user().Buyed_One_Item.size(), owned + items.size());
        if (!items.empty()) {
            EXPECT_EQ(user().Buyed_One_Item.back().id, items[0]["id"].asString());
        }
        EXPECT_TRUE(world().find("OpenPackWin")) << "the bag opening window";
        // The widget is drawn again for the new level.
        EXPECT_EQ(textOf("bagTitle"), "بسته سطح 4");
        EXPECT_EQ(textOf("keyCount"), "15/120");
        session.restart();
        harness::waitForMenu(session);
        duels().Init();
        session.wait(0.5f);
    }
}

TEST_F(H2HValues, AnOpenedBagListsItsCoinsFirstAlwaysAndItsGemsOnlyWhenThereAreSome) {
    struct Row {
        int gems, coins;
        std::vector<std::string> first;
    };
    // The prizes have fixed places: coins at 0, even when there are none (+0), then gems if there
    // are some, then the item. With 6 gems and 220 coins the item is at 2; without gems it is at
    // 1.
    for (const Row& r : {Row{0, 0, {"+0"}}, Row{6, 220, {"+220", "+6"}}, Row{0, 180, {"+180"}}}) {
        SCOPED_TRACE(r.coins);
        session.wire().tamper = [r](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function != "H2h_OpenBag") return;
            status = 200;
            content = Json::object({{"h2hKey", 5}, {"h2hBagLevel", 2}, {"gem", r.gems}, {"coin", r.coins}}).dump();
        };
        user().h2hKey = 75;
        user().h2hBagLevel = 0;
        bag().Init();
        session.tap("h2hbag/bag");
        session.until("OpenPackWin");
        // Taken from the request, because the game chooses the item and may choose none.
        const bool withItem = lastSent("H2h_OpenBag")["items"].size() == 1;
        session.wait(0.5f);
        session.tap("SkipBtn");
        session.until("EndObj");
        session.wait(1);
        for (std::size_t k = 0; k < r.first.size(); ++k) {
            EXPECT_THAT(session.textsOf(fmt::format("content/Prize ({})", k)), testing::Contains(r.first[k])) << k;
        }
        // After the currencies only the item, if one was chosen.
        EXPECT_EQ(session.find(fmt::format("content/Prize ({})", r.first.size())).has_value(), withItem);
        EXPECT_FALSE(session.find(fmt::format("content/Prize ({})", r.first.size() + 1)));
        session.restart();
        harness::waitForMenu(session);
        duels().Init();
        session.wait(0.5f);
    }
}

TEST_F(H2HValues, ADataRefreshsReplyEndsTheLoadingOverlayWhateverItsStatus) {
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        session.wire().tamper = [status](const harness::Wire::Call& call, int& sent, std::string&) {
            if (call.function == "H2h_GetNowData") sent = status;
        };
        // Another request's overlay shows while the refresh is on its way.
        session.wire().onSend = [](const harness::Wire::Call& call) {
            if (call.function == "H2h_GetNowData") menuLoading().StartLoading();
        };
        const int before = sent("H2h_GetNowData");
        session.wait(11);
        session.tap("revenge");
        // ASSERT, because sending this call is what starts the overlay: without it there would be
        // no overlay, and the checks below would pass without testing anything.
        ASSERT_EQ(sent("H2h_GetNowData"), before + 1);
        session.wait(1);
        EXPECT_FALSE(session.find("loading"));
        EXPECT_FALSE(session.find("MessageBox"));
        session.wire().onSend = nullptr;
    }
}

TEST_F(H2HValues, APeriodsFailedCallsShowNoMessageAndKeepOrClearWhatTheySay) {
    const auto failing = [this](std::string function) {
        session.wire().tamper = [function](const harness::Wire::Call& call, int& status, std::string&) {
            if (call.function == function) status = 500;
        };
    };
    // A failed fetch: its own face, no offer held or stored, the period's end as it was.
    failing("H2h_GetTeam");
    const int periodEnd = user().h2hPlayTime;
    session.tap("fetch");
    session.wait(1);
    EXPECT_TRUE(session.find("fetchFailed"));
    EXPECT_TRUE(duels().AllOfferMatch.empty());
    EXPECT_FALSE(store().has("H2h_GetTeam[0]"));
    EXPECT_EQ(user().h2hPlayTime, periodEnd);
    EXPECT_FALSE(session.find("MessageBox"));

    // A failed fine: the offers go all the same, and no keys, message or second try follow.
    session.wire().tamper = nullptr;
    session.tap("fetchFailed/btn");
    session.until("Offer1");
    failing("H2h_EndPlayTime");
    const int keys = user().h2hKey, fines = sent("H2h_EndPlayTime");
    session.skip(5 * 3600);
    // 10 s leave time for a second try or a late message, neither of which may come.
    session.wait(10);
    EXPECT_EQ(sent("H2h_EndPlayTime"), fines + 1);
    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(store().has(fmt::format("H2h_GetTeam[{}]", slot)));
    EXPECT_EQ(user().h2hKey, keys);
    EXPECT_FALSE(session.find("MessageBox"));
    EXPECT_TRUE(session.find("periodOver"));
}

TEST_F(H2HValues, TheOpeningShowsTheFaceOfThePeriodByItsEnd) {
    const int now = Authorization::INS->server.Now_unix;
    // With no stored offers a running period shows only its clock; its end then fines nothing.
    for (const auto& [end, running] : {std::pair{-1, false}, {now - 5, false}, {now, false}, {now + 3725 + 30, true}}) {
        SCOPED_TRACE(end);
        // An end of -1, one in the past and one at this very second count as over. The running row
        // comes last, because the part after the loop needs a period that still runs.
        user().h2hPlayTime = end;
        duels().Init();
        session.wait(0.5f);
        EXPECT_EQ(session.find("periodOver").has_value(), !running);
        EXPECT_EQ(session.find("fetch").has_value(), !running);
        EXPECT_EQ(textOf("PlayTime"), running ? "1h 2m" : "<hidden>");
        EXPECT_FALSE(session.find("Offer1"));
    }
    const int fines = sent("H2h_EndPlayTime");
    session.skip(2 * 3600);
    session.wait(1);
    EXPECT_TRUE(session.find("periodOver"));
    EXPECT_EQ(sent("H2h_EndPlayTime"), fines);
}

}  // namespace
}  // namespace pertasa
