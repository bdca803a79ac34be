// The home view's developer controls: the difficulty and the share that they step through.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "game/matchsetup/launcher.h"
#include "game/menu/menu_access.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using namespace menus;

// Taps the home view's two developer labels and compares what they show with a sequence worked out
// in the test. The fixture gives an account with six wins, turns TestMode on before it calls
// CheckTestDevise, and then steps the session once. The share is also read back from the launcher,
// so the label and the stored value must agree.
class DeveloperControls : public testing::Test {
protected:
    void SetUp() override {
        harness::given(session, Json::object({{"wins", 6}}));
        session.wait(1);
        UlmoraBackEnd::Ins->TestMode = true;
        home().CheckTestDevise();
        session.step();
    }

    harness::Session session;
};

TEST_F(DeveloperControls, TheDifficultyGoesRoundFromNoobToVeryHard) {
    const std::vector<std::string> ladder = {"Noob", "VeryEasy", "Easy", "Normal", "Hard", "VeryHard"};
    auto step = std::ranges::find(ladder, session.require("DiffTxt").text);
    ASSERT_NE(step, ladder.end());
    // The walk starts at whatever difficulty shows first. Eight taps over six names wrap at least
    // once from any start: from "Normal" the third tap lands on "Noob".
    for (int tap = 0; tap < 8; ++tap) {
        if (++step == ladder.end()) step = ladder.begin();
        session.tap("DiffTxt");
        EXPECT_EQ(session.require("DiffTxt").text, *step);
    }
}

TEST_F(DeveloperControls, TheShareStepsByTenthsToOneAndAnyOtherValueStartsAgainAtATenth) {
    RealtimeGameCtrl& launcher = pertasa::launcher();
    for (const auto& [from, to] : {std::pair{0.1f, 0.2f},
                                   {0.5f, 0.6f},
                                   {0.9f, 1.0f},
                                   {1.0f, 0.1f},
                                   {0.0f, 0.1f},
                                   {0.15f, 0.1f},
                                   {0.75f, 0.1f},
                                   {1.5f, 0.1f}}) {
        // Each row writes the share directly, so no row depends on the one before. 0.15 lies
        // between tenths and goes to 0.1, not to 0.25.
        launcher.DicPercent = from;
        session.tap("DicPercent");
        EXPECT_FLOAT_EQ(launcher.DicPercent, to) << from;
        EXPECT_EQ(session.require("DicPercent").text, fmt::format("{:.1f}", to)) << from;
    }
}

}  // namespace
}  // namespace pertasa
