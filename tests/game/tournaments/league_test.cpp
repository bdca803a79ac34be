// A whole league through its screens, with the user's matches decided by the test.

#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/tournament_context.h"

namespace pertasa {
namespace {

using namespace tournaments;

TEST(League, IsWonThroughItsWaitsAndPaysItsPrizeAndCup) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 8}, {"level", 5}}));
    // Waits for the target to appear and then one second more before it taps.
    const auto tap = [&](const char* target) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    };
    const auto takeStageGift = [&] {
        session.until("NationalTorView");
        tap("close");
        tap("ShowPrize/window/body/buttons/ok");
        session.wait(1);
    };
    // A target in inner quotes is a text on the screen, the others are node paths.
    for (const char* target : {"Down_Menu/Tournoment", "VNLCtrl/EnterBtn", "Okbtn", "\"برزیل\"", "Done"}) tap(target);
    takeStageGift();
    NationalTorCtrl& league = *hub().VNLCtrl;

    // The national line-up stays on the device.
    const std::string setter = league.MyTeamArange.s;
    // Only the calls made after this point are searched for SetArrange.
    const std::size_t calls = session.wire().calls.size();
    for (const char* target : {"MyTeam", "S/Card", "change", "MB/Card", "swap", "BackBtn"}) tap(target);
    league.Init();
    EXPECT_NE(league.MyTeamArange.s, setter);
    for (std::size_t i = calls; i < session.wire().calls.size(); ++i)
        EXPECT_NE(session.wire().calls.at(i).function, "SetArrange");
    league.AddInjuriShild(20);

    int waits = 0;
    while (!league.isOver()) {
        // A copy: the sets are filled in here, and the league learns of them through EndMatch.
        Match played = league.FindMyMatch(true);
        ASSERT_NE(played.matchid, -1);
        // Three sets to the user, written from the home side: 25:20 when he is at home, 20:25 when
        // he is away.
        played.sets.assign(3, played.home == league.Myteam ? Set{0, 25, 20} : Set{0, 20, 25});
        league.EndMatch({}, &played);
        tap("Next");
        // Zero means that no wait lies ahead, so the next match follows at once and no stage gift
        // is due.
        if (league.nextMatchTime() == 0) continue;
        session.wait(1);
        session.shot("league-stage-" + std::to_string(++waits));
        takeStageGift();
        // The extra minute makes up for the seconds already gone: 10,790 seconds left would divide
        // to 2 hours, with 60 added to 3.
        EXPECT_EQ((league.nextMatchTime() - serverNow() + 60) / 3600, waits == 1 ? 3 : 2);
        session.shot("league-wait");
        // Three hours cover the longer first wait and the two-hour ones alike.
        session.skip(3 * 3600);
        session.until("\"بازی\"");
    }
    EXPECT_EQ(waits, 3);

    session.wait(1);
    session.shot("league-champion");
    const int coins = user().coin;
    tap("Prize");
    session.until("OpenPackWin");
    session.wait(5);
    harness::agree(session);
    EXPECT_GT(user().coin, coins);
    EXPECT_EQ(user().getCupCount("VNL"), 1);
    // Taking the prize ends the tournament, so the league no longer counts as started.
    EXPECT_FALSE(league.isStartTour());
}

}  // namespace
}  // namespace pertasa
