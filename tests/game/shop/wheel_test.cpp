/*
 * Checks the wheel first as a plain function from a draw to a prize, without a session, and then
 * as a turn in a running session: the countdown, the tap, the openSpin report and the box that
 * follows. makeDue writes the due time to both the server's profile and user(), and a test that
 * needs a refusal moves the server's copy afterwards. The session tests do not choose the draw, so
 * they check that the reported slot is a possible one, not which one it is.
 */
#include "game/shop/wheel.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "game/frame/extension_methods.h"
#include "game/menu/menu_access.h"
#include "game/records/server_data.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using namespace menus;

TEST(Wheel, EachDrawWinsTheSlotWhoseWeightItReachesFirstFromTheTop) {
    using enum BagGiftType;
    struct Row {
        float draw;
        int angle;
        BagGiftType type;
        int value;
    };
    // Neighbouring rows sit on both sides of each change of prize, so a small shift in a weight
    // shows up. The last row shows that a draw of 0 still wins a prize.
    const Row rows[] = {
        {25.031f, 216, Coin, 50},  {25.0f, 312, Energy, 2}, {22.528f, 312, Energy, 2}, {22.0f, 24, eCash, 10},
        {20.024f, 24, eCash, 10},  {18.0f, 72, Coin, 20},   {17.521f, 72, Coin, 20},   {10.0f, 168, Gem, 10},
        {7.509f, 168, Gem, 10},    {5.0f, 0, Coin, 100},    {3.755f, 0, Coin, 100},    {2.0f, 144, Energy, 20},
        {1.252f, 144, Energy, 20}, {1.0f, 288, Coin, 1000}, {0.501f, 288, Coin, 1000}, {0.3f, 240, Gem, 5},
        {0.125f, 240, Gem, 5},     {0.01f, 336, Gem, 200},  {0.003f, 336, Gem, 200},   {0.002f, 48, Coin, 10000},
        {0.0f, 48, Coin, 10000},
    };
    for (const Row& row : rows) {
        const Spin::SpinPrize prize = Spin::prizeFor(row.draw);
        EXPECT_EQ(std::tuple(prize.Angel, prize.Type, prize.Value), std::tuple(row.angle, row.type, row.value))
            << row.draw;
    }
}

class WheelTurn : public testing::Test {
protected:
    WheelTurn() { harness::given(session, Json::parse(R"({"wins": 6, "level": 2, "coin": 5000, "gem": 500})")); }

    // Sets both copies, so it has to come before any change meant for the server alone, which it
    // would overwrite.
    void makeDue(int at) {
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                     [at](backend::Account& account) { account.profile.set("timeSpainlast", at); });
        user().timeSpainlast = at;
    }
    Spin& wheel() { return *home().spin; }

    harness::Session session;
};

TEST_F(WheelTurn, ADueTurnReportsItsSlotAndARefusalOrAFailureSaysSo) {
    // Whether the server finds the turn not due yet or the request is lost, the box that shows, and the next free
    // turn from now (-1: the server's own; 0: unchanged).
    struct Row {
        bool early, lost;
        const char* box;
        int next;
    };
    const Row rows[] = {{false, false, nullptr, -1},
                        {true, false, " شما جایزه گردونه خود را گرفته اید ", 86400},
                        {false, true, "جایزه شما ذخیره نشد", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box ? row.box : "granted");
        const int due = serverNow();
        makeDue(due);
        // Only the server's time moves. The client still thinks the turn is due, so the tap goes
        // through and the refusal comes as an answer.
        if (row.early) {
            session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [](backend::Account& account) {
                account.profile.set("timeSpainlast", serverNow() + 3600);
            });
        }
        EXPECT_EQ(wheel().Gettoend(), 0);
        wheel().Init();
        session.wait(0.1f);
        EXPECT_TRUE(wheel().isendtime);
        session.wire().calls.clear();
        session.wire().onSend = [&row, this](const harness::Wire::Call& call) {
            if (call.function == "openSpin" && row.lost) session.wire().state = harness::NetState::down;
        };
        wheel().Click();
        // Searches again at each call, because the list changes while the session runs and is
        // cleared for the repeated report; a kept iterator could become invalid.
        const auto sent = [&] {
            return std::ranges::find(session.wire().calls, "openSpin", &harness::Wire::Call::function);
        };
        // An assertion, since the next line reads through the iterator and must not do so at the
        // end of the list.
        ASSERT_TRUE(session.runUntil([&] { return sent() != session.wire().calls.end(); }, 30));
        const Json body = sent()->body;
        // Kept as a number because the recorded calls are cleared before the second report is
        // compared with it.
        const int id = body["id"].asInt();
        EXPECT_EQ(body["freeSpin"].asBool(), true) << body.dump();
        EXPECT_EQ(body["typ"].asInt(), 2) << body.dump();
        EXPECT_EQ(id % 24, 0) << id;
        // There are 15 multiples of 24 below 360. The draw table above lands on eleven of them,
        // and these four are the rest.
        for (const int never : {96, 120, 192, 264}) EXPECT_NE(id, never);
        session.wait(1);
        if (row.box) {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(row.box));
        } else {
            EXPECT_FALSE(session.find("MessageBox"));
        }
        if (row.next > 0) {
            // After a refusal the client puts the next turn a whole day ahead, although the
            // server's own time was only 3600 seconds away. The margin of 2 covers the time that
            // passes before the check.
            EXPECT_NEAR(user().timeSpainlast, serverNow() + row.next, 2);
        } else if (row.next == 0) {
            EXPECT_EQ(user().timeSpainlast, due) << "a failed report changes no time";
        }
        // The connection has to be back before the box is answered, or the repeated report of a
        // lost row would fail as well.
        session.wire().onSend = nullptr;
        session.wire().state = harness::NetState::ok;
        if (row.lost) {
            // The same slot is reported again by the box's answer, and the window stays until then.
            session.wire().calls.clear();
            wheel().Close();
            // Close has no effect while the result is unreported, so the prize cannot be dropped
            // by leaving the window.
            EXPECT_TRUE(wheel().node().isActive());
            session.tap("Okbtn");
            ASSERT_TRUE(session.runUntil([&] { return sent() != session.wire().calls.end(); }, 5));
            EXPECT_EQ(sent()->body["id"].asInt(), id);
            session.wait(1);
        } else if (session.find("MessageBox")) {
            session.tap("Okbtn");
        }
        session.wait(12);
        harness::agree(session);
    }
}

TEST_F(WheelTurn, BeforeItsTimeTheWheelCountsDownAndATapDoesNothing) {
    for (const int ahead : {3600, 61, 1}) {
        SCOPED_TRACE(ahead);
        // Each pass counts from the current clock, which the waits of the earlier passes have
        // moved on.
        makeDue(serverNow() + ahead);
        EXPECT_EQ(wheel().Gettoend(), ahead);
        wheel().Init();
        session.step();
        EXPECT_FALSE(wheel().isendtime);
        EXPECT_THAT(session.textsOf("NextTimeTxt"), testing::ElementsAre(ExtensionMethods::IntToShortTime(ahead)));
        session.wire().calls.clear();
        wheel().Click();
        // These three seconds also carry the last row, due in 1, past its time. The checks after
        // the loop rely on that, so a new last row must stay below 3.
        session.wait(3);
        EXPECT_EQ(std::ranges::count(session.wire().calls, "openSpin", &harness::Wire::Call::function), 0);
    }
    // At its second the countdown gives way to the turn.
    EXPECT_TRUE(wheel().isendtime);
    EXPECT_FALSE(session.find("NextTimeTxt"));
}

}  // namespace
}  // namespace pertasa
