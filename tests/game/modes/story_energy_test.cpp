// The story's energy as the user sees it, worked out from its rules: the counter, its countdown and its video
// button, the refill window's price and what a refill sends.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "game/menu/menu_access.h"
#include "game/modes/energy.h"
#include "game/modes/story.h"
#include "game/records/remote_config.h"

namespace pertasa {
namespace {

using namespace menus;

// Opens story mode for an account with 500 gems. Tests then set the energy with take() and read
// the labels, so a row needs no real waiting for points to grow.
class StoryEnergyScreen : public testing::Test {
protected:
    StoryEnergyScreen() {
        harness::given(session, Json::parse(R"({"wins": 8, "level": 4, "gem": 500})"));
        session.wait(1);
        home().GoStoryMode();
        session.wait(1);
    }
    static Story& story() { return *home().storymode; }
    static Energy& energy() { return *story().energyCtrl; }
    static int now() { return Authorization::INS->server.Now_unix; }
    // Strips spaces from the end only; spaces in front stay part of the compared text.
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // A widget that isn't found gives "<hidden>", which lets a row state a missing label as an
    // expected value.
    std::string textOf(std::string_view target) {
        const auto widget = session.find(target);
        return widget ? trimmed(widget->text) : "<hidden>";
    }
    std::string priceOf(std::string_view target) {
        // Reads the last text below the target, so other texts in front of the price don't matter.
        const std::vector<std::string> texts = session.textsOf(target);
        return texts.empty() ? "<hidden>" : trimmed(texts.back());
    }
    /// The body without its token.
    Json lastBody(std::string_view function) { return session.wire().lastBody(function); }
    /// A snapshot taken `ago` seconds before now.
    /// Waits until just after the clock's second turns, so that it stands while a row is read.
    void align() {
        const int second = now();
        session.runUntil([&] { return now() != second; }, 2);
    }
    // Pass aligned = true when the caller has already aligned and stored other times relative to
    // now(). A second align() would let the clock move on and turn a video 14400 s old into one
    // 14401 s old, which crosses the limit.
    void take(int value, int ago, int gift, bool aligned = false) {
        if (!aligned) align();
        energy().InitEnergy(EnergySnapshot{value, now() - ago, gift});
        session.step();
    }

    harness::Session session;
};

TEST_F(StoryEnergyScreen, TheCounterShowsTheEnergyItsNextPointAndItsVideo) {
    // With 40 points taken 117 s ago, two periods of 50 s have passed, giving 42, and 17 s of the
    // third leave 33. With 240 points and 900 s, 18 periods would give 258; that is capped at 250
    // before the gift of 40 makes 290. The gift also counts against the video's limit: 30 + 20 is
    // 50, so no button.
    struct Row {
        int value, ago, gift;
        int lastVideoAgo;  // 0: never
        std::string_view shown, next;
        bool video;
    };
    // 250 at most, a point every 50 s; the video while below 50 and 14401 s after the last.
    for (const Row& r : {Row{100, 17, 0, 0, "100/250", "33", false},
                         {40, 17, 0, 0, "40/250", "33", true},
                         {40, 117, 0, 0, "42/250", "33", true},
                         {40, 1, 0, 0, "40/250", "49", true},
                         {250, 0, 0, 0, "250/250", "<hidden>", false},
                         {250, 900, 40, 0, "290/250", "<hidden>", false},
                         {240, 900, 40, 0, "290/250", "<hidden>", false},
                         {49, 10, 0, 14400, "49/250", "40", false},
                         {49, 10, 0, 14401, "49/250", "40", true},
                         {50, 10, 0, 0, "50/250", "40", false},
                         {30, 10, 20, 0, "50/250", "40", false}}) {
        SCOPED_TRACE(testing::Message() << r.value << " " << r.ago << " " << r.gift << " " << r.lastVideoAgo);
        align();
        if (r.lastVideoAgo) {
            store().setInt("LastAdsEnergyOffer", now() - r.lastVideoAgo);
        } else {
            // The store outlives a row, so the time left by an earlier row has to be removed for
            // "never".
            store().erase("LastAdsEnergyOffer");
        }
        take(r.value, r.ago, r.gift, true);
        EXPECT_EQ(textOf("value_txt"), r.shown);
        EXPECT_EQ(textOf("pg_txt"), r.next);
        EXPECT_EQ(session.find("AdsBtn").has_value(), r.video);
    }
}

TEST_F(StoryEnergyScreen, TheRefillWindowPricesTheMissingPointsAndSendsThem) {
    // The price is a third of the missing points, rounded down: 2 cost 0, 3 cost 1 and 250 cost
    // 83. The shop button depends on having more gems than the price: with a price of 50 it shows
    // at 49 and at 50 gems but not at 51.
    struct Row {
        int value, gems;
        std::string_view cost;
        bool shop;
        int toFill;
    };
    for (const Row& r : {Row{248, 500, "0", false, 2},
                         {247, 500, "1", false, 3},
                         {0, 500, "83", false, 250},
                         {100, 50, "50", true, 150},
                         {100, 49, "50", true, 150},
                         {100, 51, "50", false, 150}}) {
        SCOPED_TRACE(r.value);
        // The gems and the energy are set before init(), since the window is checked for both as
        // soon as it opens.
        user().gem = r.gems;
        take(r.value, 0, 0);
        story().buyEnergy->init();
        session.wait(0.5f);
        ASSERT_TRUE(session.find("BuyEnergy"));
        EXPECT_EQ(textOf("energytxt"), fmt::format("{}/250", r.value));
        EXPECT_EQ(priceOf("GemCost"), r.cost);
        EXPECT_EQ(priceOf("GemNow"), std::to_string(r.gems));
        EXPECT_EQ(session.find("btn1").has_value(), r.shop);
        // The reply is replaced so that the window can still be examined after the tap. The
        // request goes out in each row, even where the gems don't cover the price.
        session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function != "setEnergy") return;
            status = 200;
            content = "gemneed";
        };
        session.tap("Refill");
        session.wait(0.5f);
        EXPECT_EQ(lastBody("setEnergy").dump(),
                  Json::object({{"value", r.toFill}, {"cost", std::stoi(std::string(r.cost))}}).dump());
        // "gemneed" leaves the window open and says nothing.
        EXPECT_TRUE(session.find("BuyEnergy"));
        EXPECT_FALSE(session.find("MessageBox"));
        // The changed reply and the open window would otherwise carry over into the next row.
        session.wire().tamper = {};
        story().buyEnergy->node().setActive(false);
        session.step();
    }
    // A full counter opens no window.
    for (const auto& [value, gift] : {std::pair{250, 0}, {250, 40}}) {
        take(value, 0, gift);
        story().buyEnergy->init();
        session.wait(0.5f);
        EXPECT_FALSE(session.find("BuyEnergy")) << gift;
    }
}

TEST_F(StoryEnergyScreen, ARefillTakesItsGemsAndTheServersNewEnergy) {
    take(100, 0, 0);
    story().buyEnergy->init();
    session.wait(0.5f);
    session.tap("Refill");
    // Leaves time for the reply and for the counter to reach its new value.
    session.wait(4);
    EXPECT_EQ(lastBody("setEnergy").dump(), Json::object({{"value", 150}, {"cost", 50}}).dump());
    EXPECT_FALSE(session.find("BuyEnergy"));
    // 150 missing points cost 50 gems, so 500 becomes 450.
    EXPECT_EQ(user().gem, 450);
    EXPECT_EQ(energy().GetNowEnergy(), 250);
    EXPECT_EQ(textOf("value_txt"), "250/250");
}

TEST_F(StoryEnergyScreen, AVideoRefillsThirtyPointsForNoGems) {
    take(20, 0, 0);
    story().buyEnergy->init();
    session.wait(0.5f);
    story().buyEnergy->node().setActive(false);
    session.tap("AdsBtn");
    // The request is sent only some time after the tap, so the test waits up to 60 s for it
    // instead of a fixed time.
    ASSERT_TRUE(session.runUntil([&] { return lastBody("setEnergy").exists(); }, 60));
    EXPECT_EQ(lastBody("setEnergy").dump(), Json::object({{"value", 30}, {"cost", 0}}).dump());
    session.wait(4);
    EXPECT_EQ(user().gem, 500);
    // The clock has moved on since the time was stored, hence the tolerance.
    EXPECT_NEAR(store().getInt("LastAdsEnergyOffer"), now(), 60);
    // Two rules hide the button here: 20 + 30 reaches 50, and a video has only just been seen.
    EXPECT_FALSE(session.find("AdsBtn"));
}

TEST_F(StoryEnergyScreen, ThePointThatComesBackIsCountedASecondLater) {
    // 49 s of a 50 s period are over, so one second is left before the next point.
    take(100, 49, 0);
    EXPECT_EQ(textOf("value_txt"), "100/250");
    EXPECT_EQ(textOf("pg_txt"), "1");
    // The period ends; the counter plays its step and shows the new point a second later.
    ASSERT_TRUE(session.runUntil([&] { return textOf("pg_txt") == "50"; }, 3));
    // Measured from the countdown's return to 50, the label is read at 0.9 s and at 1.1 s, on
    // either side of its one second delay.
    session.wait(0.9f);
    EXPECT_EQ(textOf("value_txt"), "100/250");
    session.wait(0.2f);
    EXPECT_EQ(textOf("value_txt"), "101/250");
    EXPECT_EQ(energy().GetNowEnergy(), 101);
}

// 150 missing points take 150 * 50 = 7500 s. The result isn't clamped: a gift that lifts the
// energy to 290 gives (250 - 290) * 50 = -2000, so a caller must expect negative times.
TEST_F(StoryEnergyScreen, TheTimeToFullIsAPeriodForEachMissingPoint) {
    for (const auto& [value, gift, seconds] : {std::tuple{100, 0, 7500}, {249, 0, 50}, {250, 0, 0}, {250, 40, -2000}}) {
        take(value, 0, gift);
        EXPECT_EQ(energy().ToFull(), seconds) << value << " " << gift;
    }
}

}  // namespace
}  // namespace pertasa
