// The read-only view of a team: its first seven, its rating and name, and the kit button that changes the team.

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/render/pictures.h"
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

// The logo is looked up at once; the rating is the team's mean with the background of its band, and no slot card
// shows the progress of its duplicates.
TEST(LineUpView, TheLogoTheRatingsBackgroundByBandAndNoProgressBars) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}, {"cards", 10}}));
    session.wait(1);
    ArrangeShow& view = *world().root().getInTree<ArrangeShow>(Search::All);
    const auto image = [&](std::string_view name) { return view.node().findNearest(name)->get<Image>()->picture(); };
    // The bands of the rating's background, from the top: 91 and above, 76, 46, 21, 11, and below 11.
    const auto band = [](int rating) {
        const std::array floors = {91, 76, 46, 21, 11};
        return static_cast<int>(std::ranges::find_if(floors, [&](int floor) { return rating >= floor; }) -
                                floors.begin());
    };
    struct Row {
        CardType type;
        int level;
        std::string logo;
    };
    std::set<int> bands;
    // Ratings of 10, 13, 21, 46, 77 and 99: one in each band, three of them on its edge.
    const std::string logo = user().MyTeam.logoid;
    for (const Row& row :
         {Row{CardType::Regular, 3, logo}, Row{CardType::Regular, 4, "no-such-logo"}, Row{CardType::Regular, 6, logo},
          Row{CardType::Regular, 10, logo}, Row{CardType::SuperStar, 6, logo}, Row{CardType::SuperStar, 8, logo}}) {
        teamdata team;
        team.Clone(user().MyTeam);
        team.logoid = row.logo;
        for (const PlayerPtr& card : team.players) {
            std::tie(card->Type, card->level, card->Card) = std::tuple(row.type, row.level, 1);
            card->ReCalc();
        }
        const int rating = team.Overal();
        SCOPED_TRACE(rating);
        view.Init(team, team.players);
        EXPECT_EQ(image("imgTeamLogo"), ResourceCtrl::GetLogo(row.logo)) << "before any frame";
        EXPECT_EQ(view.node().findNearest("txtTeamPower")->get<Label>()->text(), std::to_string(rating));
        const Picture* back = image("txtTeamPowerBack");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, "cards/rate-" + std::to_string(band(rating)));
        bands.insert(band(rating));
        for (const auto& card : view.node().getAllInTree<Card_Player>(Search::All)) {
            const Ref<Node> bar = card->node().findNearest("pg");
            ASSERT_TRUE(bar);
            EXPECT_FALSE(bar->isActive()) << card->node().name();
        }
    }
    EXPECT_TRUE(ResourceCtrl::GetLogo(user().MyTeam.logoid));
    EXPECT_EQ(bands.size(), 6u) << "the rows reach every band";
}

}  // namespace
}  // namespace pertasa
