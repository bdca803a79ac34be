/*
 * Plays the game through the harness, either as a script whose output is read as text or call by
 * call on a Session. A failed command shows as a line with ok false in a script's output, and as a
 * thrown Failure when the Session is called directly.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/commands.h"
#include "game/frame/language.h"

namespace pertasa::harness {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string outputOf(const std::string& script, std::uint64_t seed = 1) {
    Session session({.seed = seed});
    std::istringstream input(script);
    std::ostringstream output;
    runScript(session, input, output);
    return output.str();
}

TEST(Driver, TheSameSeedAndScriptGiveTheSameGame) {
    const std::string script = "wait 1\ntree\nuntil guest\ntap guest\nwait 3\nmonkey 60\ntree\nstate";
    const std::string first = outputOf(script, 5);
    EXPECT_THAT(first, Not(HasSubstr(R"("ok":false)")));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole runs.
    EXPECT_TRUE(first == outputOf(script, 5));
    EXPECT_FALSE(first == outputOf(script, 6));
}

TEST(Driver, ATapOnWhatIsAbsentOrCoveredFailsAndNamesItsLine) {
    EXPECT_THAT(outputOf("until guest\n\ntap nothing\ntree"),
                testing::EndsWith(R"({"line":3,"command":"tap nothing","ok":false,"error":"nothing is not visible"})"
                                  "\n"));
    EXPECT_THAT(outputOf("until guest\ntap recover\ntap guest"), HasSubstr("a tap does not reach guest"));
    EXPECT_THAT(outputOf("until guest\nexpect guest \"other\""), HasSubstr(R"("ok":false)"));
}

TEST(Driver, ALoggedErrorFailsUnlessItWasDeclared) {
    Session session({.scene = ""});
    session.allowError("expected");
    logError("an expected fault");
    EXPECT_NO_THROW(session.step());
    // The allowance covers one error, so the same text fails the second time.
    logError("an expected fault");
    EXPECT_THROW(session.step(), Failure);
}

TEST(Driver, APictureFailsOnceALanguageKeyWasMissing) {
    Session session;
    session.until("guest");
    EXPECT_NO_THROW(session.shot("whole"));
    localized("no such key");
    EXPECT_THROW(session.shot("lacking"), Failure);
}

TEST(Driver, AWindowGrowsTakesPersianAndShrinksAway) {
    Session session;
    session.until("guest");
    session.tap("recover");
    session.until("recoverPass/window");
    const Ref<Node> window = session.require("recoverPass/window").node;
    // Just opened, the window is still growing to its full scale of 1.
    EXPECT_LT(window->localScale.x, 0.9f);
    session.tap("Email_txt");
    session.wait(0.5f);
    EXPECT_EQ(window->localScale.x, 1);
    session.type("سلام 12");
    EXPECT_THAT(session.textsOf("Email_txt"), testing::ElementsAre("سلام 12"));
    session.tap("close");
    // Closing takes time: the node lives on after the tap and is gone within the next second.
    EXPECT_TRUE(window);
    session.wait(1);
    EXPECT_FALSE(window);
}

TEST(Driver, ADamagedStoreStartsLoggedOut) {
    const TemporaryFolder home;
    // Cut off in the middle, so it is not valid JSON; the game must set it aside under a new name
    // and still reach the login.
    std::ofstream(home.path() / "store.json") << R"({"CurrentUser":"{\"api_to)";
    Session session({.home = home.path()});
    session.until("guest");
    EXPECT_TRUE(std::filesystem::exists(home.path() / "store.json.damaged-1"));
}

}  // namespace
}  // namespace pertasa::harness
