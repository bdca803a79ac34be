#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/pilot.h"
#include "apps/harness/staged_match.h"
#include "game/frame/connector.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/main_menu.h"
#include "game/rally/team_handler.h"
#include "game/records/local_data.h"

namespace pertasa {

inline PreMatch& preMatch() {
    return *Connector::ins->mainMenu->preMath;
}

/// Brazil's built-in team in its best line-up.
inline teamdata brazil() {
    teamdata team = LocalDataCtrl::ins->localTeam.LocalTeamToTeam("BRZ");
    team.MakeBestArange();
    return team;
}

/// The real game on its way into a match and out of it.
class MatchSetup : public testing::Test {
protected:
    /// By default past every lesson and tip, and before the serve clock.
    void logIn(int wins = 8) {
        const Json tipsSeen = Json::object({{"_TrainMsg_GamePlay", 1}});
        harness::given(session, Json::object({{"wins", wins}, {"level", 4}, {"cards", 10}, {"store", tipsSeen}}));
    }
    /// A user on the third step of the first classic ladder, with one loss, in its window.
    void openClassicLadder() {
        harness::given(session, Json::parse(R"({"wins": 8, "level": 4, "profile":
                                                {"ClassicTrnmentType1": {"Step": 3, "Loss": 1, "TakedGift": []}}})"));
        session.tap("Down_Menu/Tournoment");
        session.until("Tour1/Continu");
        session.tap("Tour1/Continu");
        session.until("Play");
    }
    /// Logs in and opens the line-ups of a friendly match.
    void openFriendlyLineUps() {
        logIn();
        launcher().FindTeamWith_MMR(MatchType::Friendly);
        session.until("PreMatch");
        session.tap("h2h_Playbtn");
    }
    bool shows(std::string_view target) const { return session.find(target).has_value(); }
    void waitForPlay() {
        ASSERT_TRUE(
            session.runUntil([&] { return Connector::ins->InMatch && shows("Bace") && !shows("OppReady"); }, 45));
    }
    /// Ends the running rally as if this side had won it, and waits for what follows.
    void point(TeamName scorer) {
        match().TakePoint(scorer);
        session.wait(2.1f);
    }
    /// Stages a match, ends it on one point to this side, and waits for its summary to settle.
    void playToSummary(const harness::StagedMatch& staged, TeamName scorer) {
        harness::stageMatch(session, staged);
        point(scorer);
        match().EndGameRobotGame();
        session.until("MatchSummary");
        session.wait(1);
    }
    int callsOf(std::string_view function) { return session.wire().callsOf(function); }

    harness::Session session;
};

}  // namespace pertasa
