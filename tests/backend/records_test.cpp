#include "tests/backend/fixture.h"

namespace pertasa::backend {
namespace {

class Records : public ServerTest {};

TEST_F(Records, TheLineUpAndTheSegmentsComeBackWithTheProfile) {
    ok("SetArrange", R"({"arange": {"s": "IRI1", "l": "sold"}})");
    ok("Update_Seg_DB", R"({"all_seg": ["old"]})");
    ok("Update_Seg_DB", R"({"all_seg": ["whale", "all"]})");
    EXPECT_EQ(call("SetArrange").status, 400);
    restartServer();

    const Json loaded = ok("get_user_profile")["profile"];
    EXPECT_EQ(loaded["Arrange"]["l"].asString(), "sold");
    EXPECT_EQ(loaded["all_seg"].dump(), R"(["whale","all"])");
}

TEST_F(Records, GroupsAreDealtInTurnUntilTheTestIsFull) {
    const auto enter = [&](const User& who) {
        return call(who, "Set_ABTestGroup", R"({"testName": "T", "groupCount": 2, "max": 3})").body;
    };
    EXPECT_EQ(enter(user), R"({"testGroup":"A"})");
    EXPECT_EQ(enter(user), R"({"testGroup":"A"})");
    const User second = newGuest("2");
    EXPECT_EQ(enter(second), R"({"testGroup":"B"})");
    EXPECT_EQ(enter(newGuest("3")), R"({"testGroup":"A"})");
    EXPECT_EQ(enter(newGuest("4")), "full");
    EXPECT_EQ(enter(second), R"({"testGroup":"B"})");
}

}  // namespace
}  // namespace pertasa::backend
