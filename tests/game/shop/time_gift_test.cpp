/*
 * Runs the timed gem and coin gifts inside a full game session and checks the client's fields, the
 * recorded requests and the boxes on screen against each other. A gift's due time is held twice,
 * in user() and in the server's account profile, and the tests set each copy themselves so that
 * the two sides can agree or disagree. Request checks follow one order: set the times, clear the
 * recorded calls, act, let session time pass, then read what was sent.
 */
#include "game/shop/time_gift.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/device/phone.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/records/server_data.h"
#include "game/shop/shop_menu.h"

namespace pertasa {
namespace {

using namespace menus;

class TimedGifts : public testing::Test {
protected:
    TimedGifts() { harness::given(session, Json::parse(R"({"wins": 6, "level": 2, "coin": 5000, "gem": 500})")); }

    // Changes the server's copy alone. The client's field in user() stays as it was, so a caller
    // that wants both sides to agree sets both.
    void serverTimes(std::string_view key, int at) {
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                     [&](backend::Account& account) { account.profile.set(key, at); });
    }
    // Takes the earliest recorded call of that name, not the latest, so wire().calls has to be
    // cleared before the action under test. nullopt means no such request was recorded.
    std::optional<Json> sent(std::string_view function) {
        const auto& calls = session.wire().calls;
        const auto call = std::ranges::find(calls, function, &harness::Wire::Call::function);
        if (call == calls.end()) return std::nullopt;
        Json body = call->body;
        body.erase("api_token");  // every request carries it
        return body;
    }
    TimeGemGift& gemGift() { return *home().timeGemGift; }

    harness::Session session;
};

TEST_F(TimedGifts, TheGemGiftReadsReadyFromItsSecondOnAndCountsDownBeforeIt) {
    // Seconds from now to the next gift, and whether it is ready.
    for (const int ahead : {0, -60, 3600, 1}) {
        SCOPED_TRACE(ahead);
        // Read anew in each pass, because a row that waits moves the clock on: after the 3600 row,
        // the row of 1 starts an hour later.
        user().gemtimegiftlast = serverNow() + ahead;
        gemGift().init_gift();
        const bool ready = ahead <= 0;
        // The remaining time is not held at zero: a gift a minute overdue gives -60.
        EXPECT_EQ(gemGift().Gettoend(), ahead);
        EXPECT_EQ(gemGift().CanTakeOffer(), ready);
        EXPECT_EQ(gemGift().isendtime, ready);
        EXPECT_EQ(gemGift().Alarm->isActive(), ready);
        EXPECT_EQ(gemGift().caption(), ready ? "بازش کن" : ExtensionMethods::IntToShortTime(ahead));
        if (!ready) {
            // Skips exactly the seconds left, and one step then lets the running countdown notice.
            // init_gift is not called again, so the change to ready has to come from the gift
            // itself.
            session.skip(ahead);
            session.step();
            EXPECT_EQ(gemGift().caption(), "بازش کن");
            EXPECT_TRUE(gemGift().Alarm->isActive());
            EXPECT_TRUE(gemGift().isendtime);
        }
    }
}

TEST_F(TimedGifts, OpeningAGiftAsksForItsKindAndShowsWhyItWasRefused) {
    const std::string network = localized("MSG_networkproblem");
    // Which gift, whether the server finds it early, whether the request is lost, and the box that shows.
    struct Row {
        bool gem, doubled, early, lost;
        std::string box;
    };
    const Row rows[] = {
        {true, false, false, false, ""},
        {true, true, false, false, ""},
        {true, false, true, false, "زمان باز شدن جایزه ساعتی نرسیده است"},
        {true, false, false, true, network},
        {false, false, false, false, ""},
        {false, false, true, false, "زمان باز شدن جایزه ساعتی نرسیده است"},
        {false, false, false, true, network},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.gem << row.doubled << row.early << row.lost);
        const std::string key = row.gem ? "gemtimegiftlast" : "timegiftlast";
        const int due = serverNow();
        (row.gem ? user().gemtimegiftlast : user().timegiftlast) = due;
        // In an early row the client still holds due and so sends the request, while the server
        // holds due + 3600 and refuses it.
        serverTimes(key, row.early ? due + 3600 : due);
        const int gems = user().gem, coins = user().coin;
        session.wire().calls.clear();
        // The connection drops only as open_time_gift itself goes out, so requests before it are
        // unaffected. The lambda keeps a reference to row and must be removed before the row ends.
        session.wire().onSend = [&row, this](const harness::Wire::Call& call) {
            if (call.function == "open_time_gift" && row.lost) session.wire().state = harness::NetState::down;
        };
        // The gem gift belongs to the home menu, while the coin gift is put on a node of its own,
        // which is destroyed at the end of the row.
        TimeGift* coinGift = row.gem ? nullptr : &home().node().addChild("CoinGift").add<TimeGift>();
        if (row.gem) {
            gemGift().open_gift(row.doubled);
        } else {
            coinGift->open_gift();
        }
        session.wait(1);
        // A lost request is still recorded, so the body is checked in the failing rows too.
        const auto body = sent("open_time_gift");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->dump(),
                  row.gem ? (row.doubled ? R"({"type":"gem","isdouble":true})" : R"({"type":"gem","isdouble":false})")
                          : R"({"type":"coin"})");
        session.wire().onSend = nullptr;
        session.wire().state = harness::NetState::ok;
        if (row.box.empty()) {
            EXPECT_FALSE(session.find("MessageBox"));
            session.wait(4);
            const int given = row.gem ? user().gem - gems : user().coin - coins;
            EXPECT_GT(given, 0);
            EXPECT_GT(row.gem ? user().gemtimegiftlast : user().timegiftlast, due);
        } else {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(row.box));
            session.tap("MessageBox/window/close");
            EXPECT_EQ(std::pair(user().gem, user().coin), std::pair(gems, coins));
            // The client's time stays at due even after a refusal: the server's later time is not
            // taken over.
            EXPECT_EQ(row.gem ? user().gemtimegiftlast : user().timegiftlast, due);
        }
        session.wait(3);
        if (coinGift) coinGift->node().destroy();
        harness::agree(session);
    }
}

TEST_F(TimedGifts, TheGiftButtonOpensTheDoublingWindowOnlyWhenTheGiftIsDue) {
    // The row that is not due comes first. Nothing closes the window between passes, so the other
    // order would find it still open.
    for (const int ahead : {60, 0}) {
        user().gemtimegiftlast = serverNow() + ahead;
        Connector::ins->shopMenu->showDoubleGem();
        session.wait(1);
        EXPECT_EQ(session.find("doubleGemAds").has_value(), ahead <= 0) << ahead;
    }
}

// The doubled gift is the gift's own request, asked for once the video has been watched: the shop's gift button asks
// the server for nothing else, and a video left early keeps the window open and gives nothing.
TEST_F(TimedGifts, TheDoublingWindowsVideoAsksForTheGiftDoubledAndForNothingElse) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        user().gemtimegiftlast = serverNow();
        serverTimes("gemtimegiftlast", serverNow());
        session.wire().calls.clear();
        const int gems = user().gem;
        Connector::ins->shopMenu->showDoubleGem();
        session.until("TakeDoubleGift");
        // Set only once the button is there, and cleared before the checks, so that just this one
        // video is affected.
        service<Adverts>().failing = !watched;
        session.tap("TakeDoubleGift");
        session.wait(8);
        service<Adverts>().failing = false;
        EXPECT_EQ(session.wire().callsOf("video_ads"), 0);
        EXPECT_EQ(session.find("doubleGemAds").has_value(), !watched);
        if (watched) {
            EXPECT_EQ(sent("open_time_gift").value().dump(), R"({"type":"gem","isdouble":true})");
            EXPECT_GT(user().gem, gems);
        } else {
            EXPECT_FALSE(sent("open_time_gift"));
            EXPECT_THAT(session.textsOf("MessageBox"),
                        testing::Contains("برای دریافت جایزه باید ویدیو را کامل ببینید"));
            EXPECT_EQ(user().gem, gems);
            session.tap("MessageBox/window/close");
            // The window left open by the unfinished video is removed here. Otherwise the next
            // pass could find this window's TakeDoubleGift button instead of a new one.
            world().find("doubleGemAds")->destroy();
            session.step();
        }
    }
    harness::agree(session);
}

}  // namespace
}  // namespace pertasa
