// The read-only view of a team: its first seven, its rating and name, and the kit button that changes the team.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/squad/arrange.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;

TEST(LineUpView, ShowsTheFirstSevenTheMeanRatingAndTheNameAndItsKitButtonChangesTheTeam) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}, {"cards", 10}}));
    session.wait(1);
    ArrangeShow& view = *world().root().getInTree<ArrangeShow>(Search::All);
    teamdata team;
    team.Clone(user().MyTeam);
    team.teamname = "باشگاه آزمون";
    team.homeshirt = "home-kit";
    team.awayshirt = "away-kit";
    int sum = 0;
    for (const PlayerPtr& card : team.players) sum += card->Overal();
    const int mean = static_cast<int>(std::lround(static_cast<double>(sum) / std::ssize(team.players)));
    view.Init(team, team.players);
    const auto text = [&](std::string_view name) { return view.node().findNearest(name)->get<Label>()->text(); };
    EXPECT_EQ(text("txtTeamName"), "باشگاه آزمون");
    EXPECT_NEAR(std::stoi(text("txtTeamPower")), mean, 1);
    EXPECT_EQ(std::stoi(text("txtTeamPower")), team.Overal());
    EXPECT_EQ(view.node().getAllInTree<Card_Player>(Search::All).size(), 7u) << "the eighth and on are not shown";
    const std::array slots = {"S", "WH1", "MB", "WH2", "OH", "L", "OUT"};
    for (int slot = 0; slot < 7; ++slot) {
        const Card_Player& card = *view.node().findNearest(slots[slot])->getInTree<Card_Player>(Search::All);
        EXPECT_EQ(card.MyPlayer->id, team.players.at(slot)->id) << slots[slot];
        EXPECT_EQ(card.MyType, CardKind::preMatch) << slots[slot];
        EXPECT_FALSE(card.InBench) << slots[slot];
    }
    const auto kit = [&] { return view.node().findNearest("Kit")->get<Image>()->picture(); };
    EXPECT_FALSE(kit()) << "a kit that cannot be loaded shows nothing";

    view.ChanegClocth();
    EXPECT_EQ(team.homeshirt, "away-kit");
    EXPECT_EQ(team.awayshirt, "home-kit");
    view.ChanegClocth();
    EXPECT_EQ(team.homeshirt, "home-kit");

    // A loadable kit shows, and the button shows the other one, also when only that one loads.
    team.homeshirt = user().MyTeam.homeshirt;
    team.awayshirt = "away-kit";
    view.Init(team, team.players);
    session.step();
    EXPECT_TRUE(kit());
    view.ChanegClocth();
    session.step();
    EXPECT_FALSE(kit());
    view.ChanegClocth();
    session.step();
    EXPECT_TRUE(kit());
}

}  // namespace
}  // namespace pertasa
