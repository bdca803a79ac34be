// The currency gift window's timeline, worked out from its stages: coins, then event cash, then gems, each panel
// counting up to its amount, and the whole window closing after the last stage.
#include <map>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/ui/label.h"
#include "game/frame/object_pooling.h"
#include "game/rewards/prize_windows.h"

namespace pertasa {
namespace {

std::string thousands(int amount) {
    std::string digits = std::to_string(amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

struct Timeline {
    /// Seconds after `Init` at which each panel first shows, and at which its number reached its amount.
    std::map<std::string, double> shown, counted;
    std::map<std::string, std::string> finalText;
    /// Seconds after `Init` at which the window was gone.
    double gone = -1;
};

class CurrencyGift : public testing::Test {
protected:
    CurrencyGift() { harness::given(session, Json::parse(R"({"wins": 8})")); }

    Timeline play(int c, int g, int e) {
        // Game time, in frames of 1/30 s.
        int frames = 0;
        int start = -1;
        ObjectPooling::ins->implant_gitWin([&](GitWin& win) {
            start = frames;
            win.Init(c, g, e);
        });
        Timeline t;
        const std::map<std::string, int> amounts{{"Coin", c}, {"eCash", e}, {"Gem", g}};
        for (int frame = 0; frame < 30 * 12 && t.gone < 0; ++frame) {
            session.step();
            ++frames;
            if (start < 0) continue;
            const double at = (frames - start) / 30.0;
            if (!session.find("gitWin")) {
                t.gone = at;
                break;
            }
            for (const auto& [panel, amount] : amounts) {
                const auto widget = session.find("gitWin/window/" + panel);
                if (!widget) continue;
                if (!t.shown.contains(panel)) t.shown[panel] = at;
                const std::vector<std::string> texts = session.textsOf("gitWin/window/" + panel);
                if (texts.empty()) continue;
                t.finalText[panel] = texts.front();
                if (!t.counted.contains(panel) && texts.front() == thousands(amount)) t.counted[panel] = at;
            }
        }
        return t;
    }

    harness::Session session;
};

TEST_F(CurrencyGift, EachPanelComesInItsTurnAndTheWindowClosesAfterTheLast) {
    struct Row {
        int c, g, e;
        std::map<std::string, double> shown;
        double closesAfter;  // when the window begins to close
    };
    const double tolerance = 0.05;
    const Timeline empty = play(0, 0, 0);
    ASSERT_GT(empty.gone, 0);
    EXPECT_TRUE(empty.shown.empty());
    // The closing animation is the same for every gift: measure the rest against the empty gift's 0.9 s.
    // Amounts large enough that the last step of a count shows only at its end.
    for (const Row& r : {Row{123456, 7890, 45678, {{"Coin", 0.5}, {"eCash", 2.6}, {"Gem", 4.2}}, 5.7},
                         Row{0, 7890, 0, {{"Gem", 0.6}}, 2.1}, Row{123456, 7890, 0, {{"Coin", 0.5}, {"Gem", 2.1}}, 3.6},
                         Row{0, 0, 45678, {{"eCash", 1.1}}, 3.0}, Row{-5, 7890, -9, {{"Gem", 0.6}}, 2.1}}) {
        SCOPED_TRACE(testing::Message() << r.c << " " << r.g << " " << r.e);
        const Timeline t = play(r.c, r.g, r.e);
        ASSERT_EQ(t.shown.size(), r.shown.size());
        for (const auto& [panel, at] : r.shown) {
            SCOPED_TRACE(panel);
            ASSERT_TRUE(t.shown.contains(panel));
            EXPECT_NEAR(t.shown.at(panel), at, tolerance);
            // It slides for 0.3 s and then counts for 0.5 s.
            ASSERT_TRUE(t.counted.contains(panel));
            EXPECT_NEAR(t.counted.at(panel), at + 0.8, tolerance);
        }
        EXPECT_NEAR(t.gone - empty.gone, r.closesAfter - 0.9, tolerance);
    }
}

TEST_F(CurrencyGift, ALargeAmountCountsWithThousandsSeparatorsInTheSameTime) {
    ObjectPooling::ins->implant_gitWin([&](GitWin& win) { win.Init(1234567, 0, 0); });
    session.wait(0.5f + 0.3f + 0.5f + 0.1f);
    EXPECT_THAT(session.textsOf("gitWin/window/Coin"), testing::Contains("1,234,567"));
}

TEST_F(CurrencyGift, WrittenAtOnceTheNumbersStayWithoutPlayingOrClosing) {
    std::map<std::string, std::string> numbers;
    ObjectPooling::ins->implant_gitWin([&](GitWin& win) {
        win.InitTp(12, 34, 5678);
        for (const char* panel : {"Coin", "Gem", "eCash"}) {
            numbers[panel] = win.node().findNearest(panel)->getInTree<Label>(Search::All)->text();
        }
    });
    session.wait(0.1f);
    EXPECT_EQ(numbers, (std::map<std::string, std::string>{{"Coin", "12"}, {"Gem", "34"}, {"eCash", "5678"}}));
    session.wait(8);
    EXPECT_TRUE(session.find("gitWin"));
}

}  // namespace
}  // namespace pertasa
