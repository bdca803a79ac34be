#pragma once

// Every match starts here. A mode prepares its opponent and shows the pre-match screen, whose play button takes one of
// the launcher's roads. The launcher keeps what the mode needs when the match is over, and runs online duels.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/frame/message_box.h"
#include "game/match/difficulty_option.h"
#include "game/modes/h2h_records.h"
#include "game/modes/story_step.h"
#include "game/records/teamdata.h"
#include "game/server/backend_client.h"

namespace pertasa {

class DifficultyCtrl;
class OnlineSeacrh;
enum class MatchType;

/// The kinds of online request. 0 to 2 are the stages of a whole match.
namespace request_type {
inline constexpr int kPractice = 3, kServeDuel = 4;
inline constexpr int kFirstClassic = 100, kSecondClassic = 101;
/// Never requested: a whole match against the computer, after a search that found nobody.
inline constexpr int kRobot = 200;

constexpr bool isServeDuel(int type) {
    return type == kPractice || type == kServeDuel;
}
}  // namespace request_type

/// The difficulty of a step, counted from 1, of the first or second classic tournament.
MatchcDifficultyMode classicDifficulty(int type, int step);

/// The match launcher.
class RealtimeGameCtrl : public Component, public MsgReceiver {
public:
    static inline Ref<RealtimeGameCtrl> ins;

    /// The online request is for a practice duel.
    bool SrvOpenMath = false;
    /// The match has no second user.
    bool RobotGame = false;
    /// This device draws what both devices of a duel share.
    bool IsMeMaster = false;
    /// Writes each realtime event that reaches the launcher, with its body, to the debug log.
    bool DebugMode = false;
    /// The type of the last online request, which "PlayGem" asks again.
    int LastRequestType = 0;
    UlmoraBackEnd::UlmoraUser LastUser;
    /// The opponent of the next or running match.
    teamdata LastTeam;
    /// A road that chooses none plays with the previous match's.
    MatchDifficultyOption CurrentMatch_Difficulty;
    std::unique_ptr<DifficultyCtrl> difficultyCtrl;
    /// The fraction at which the computer's powers count.
    float DicPercent = 0.1f;

    int LastNationalMatchId = 0;
    std::string LastDayMatchId;
    /// Counted from 0 over all provinces.
    int LastStoryMStep = 0;
    StoryStep CurrentStoryLevelData;
    H2H_OfferTeams Current_H2H;
    H2HClass Current_H2H_revenge;
    bool h2hIsRevenge = false;

    RealtimeGameCtrl();
    ~RealtimeGameCtrl() override;

    // The roads to a match against the computer: launcher.cpp

    void GoStoryMatch(const teamdata& ID, int step, StoryStep XX);
    void GoH2hMatch(const teamdata& ID, H2H_OfferTeams XX);
    void GoH2hMatch(const teamdata& ID, H2HClass XX);
    void GoBaceLayerMatch();
    void GoClassicMatch();
    void GoNationalMatch();
    void GoDayMatch();
    /// Finds an opponent for a friendly, classic or robot match.
    void FindTeamWith_MMR(MatchType type);

    // Online duels: online_duel.cpp

    void Request(int type);
    void Cansel();
    /// A friend's invitation is being accepted: the duel that the server then arranges is joined.
    void AwaitInvitedDuel();
    void InvitationAnswered(bool accepted);
    /// The match has loaded. In a serve duel the user first picks a server; then a robot game starts at once, and a
    /// duel between users when both are ready.
    void RobotMatchReady();
    void EmitAimReady();
    /// Does nothing in a robot game, where `result` is never called; otherwise `result` gets the server's
    /// acknowledgement.
    void SendEvent(std::string_view ev, const Json& J, std::function<void(const std::string&)> result = {});
    /// A yes to "upcoin" or "upgem" opens the shop's gems, a yes to "PlayGem" asks the last request again.
    void MsgCallback(const MsgResult& result) override;
    /// Whether the other user's events and the server's result are expected.
    bool isDuelRunning() const { return duel_ == Duel::Loading || duel_ == Duel::Playing; }
    /// At every end of an online match.
    void closeDuel();
    /// Empty before the first search.
    static Ref<OnlineSeacrh> searchWindow();

private:
    enum class Duel { Idle, Searching, Joining, Loading, Playing };

    void onCreate() override { ins = this; }
    void onStart() override;
    void update() override;

    void launchRobotGame(MatchType type);
    void launch(MatchType type);
    Routine InitiMatchRuls(float delay, MatchType typ);
    void setUpGame(MatchType type, int matchPoint);
    void meetTrainingTeam();
    void onRandomTeam(MatchType type, const Reply& reply);
    /// False when the reply holds no team that can play.
    bool readOpponent(const Reply& reply);
    void chooseDifficulty(MatchType type);
    void reportNoOpponent();

    std::function<void(const Json&)> notFoundHandler();
    Routine sendRequest(int type);
    void onRequestResult();
    void GoRobotGame();
    void onMatchFound(const Json& event);
    Routine join(std::string matchId);
    void onMatchStart(const Json& event);
    void GetOppTeamData(const std::string& targetuserid);
    Routine pickServer(std::function<void()> then);
    void onMatchReady(const Json& event);
    void onResult(const Json& event, bool opponentResigned);
    bool isSearching() const { return duel_ == Duel::Searching || duel_ == Duel::Joining; }
    void dropPendingSteps();
    static void hideSearchWindow();
    void endSearch();

    Duel duel_ = Duel::Idle;
    /// The overlay is up until the server answers the acceptance of an invitation.
    bool accepting_ = false;
};

inline RealtimeGameCtrl& launcher() {
    return *RealtimeGameCtrl::ins;
}

}  // namespace pertasa
