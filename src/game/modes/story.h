#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/modes/story_data.h"
#include "game/rewards/prize_rows.h"
#include "game/server/login_listener.h"

namespace pertasa {

class BuyEnergy;
class Energy;
class Label;
class MapLevelNode;
class NextLevel;
class Ostan;
class ScrollView;

/// The province map: matches against fixed opponents, played in order for stars and paid for with energy.
class Story : public Component, public MsgReceiver, public LoginListener {
public:
    static constexpr int MatchEnergy = 30;
    /// Holds the step of a match from its start until its report is answered.
    static constexpr std::string_view kOpenMatchKey = "Started_story_Match";

    StoryDATA myStoryDATA;
    StoryTeamGen TeamGenerator;
    Ref<Energy> energyCtrl;
    Ref<BuyEnergy> buyEnergy;
    /// The steps lost since the last win.
    std::vector<int> lastLossStoryTry;

    void bind(Binder& b) override;
    void onProfileLoaded(const Json& profile) override;

    // The screen: story.cpp

    void Init();
    void ClickStep(int x);
    /// Chooses the difficulty of the selected step, which two losses in a row ease, and levels its opponent.
    void SyncDificulity();
    /// Play on the pre-match screen.
    void ClickMatch();
    void OpenBag(int Index);
    /// The bag system has stored the province's bag; the bag window brings the map back.
    void Bag_Opened(int LastOpenBagIndex);
    static BagType BagTypeForOstan(int) { return BagType::clock; }
    static int BagLevelForOstan(int Index);
    /// Closes the innermost open layer.
    void Back();
    void BtnLeaderboardClick();
    /// Takes the three numbers of a new snapshot.
    void applyEnergy(const Json& energy);
    int secondsToFullEnergy() const;

    // The report: story_report.cpp

    /// With `Retry` the match starts again once the server has answered.
    void EndMatch(int step, bool iswin, int star, bool Retry, const PlayerList& AllChanedPlayer);
    void MsgCallback(const MsgResult& res) override;

private:
    /// What one match brought, kept for a second attempt.
    struct Report {
        int step = 0;
        bool won = false;
        int stars = 0;
        bool retry = false;
        PlayerList changed;
        int spikes = 0;
        int coins = 0, eventCash = 0, uses = 0;
        std::vector<BagReward_Action> techniques;
    };

    void onEnable() override;
    void update() override;
    /// Reads the tables at the first call, and shows the map.
    void showMap();

    void report(Report result);
    void reportAbandonedMatch();
    void sendReport();
    void onReported(const Reply& reply);
    void playAgain();
    void creditFirstWin(int coins);

    // The map: story_map.cpp

    void InitAllOstan();
    /// Places the star marker; `withJump` also scrolls to the current province.
    void InitTabloo(bool withJump);
    /// Keeps only the provinces round the view active.
    void ChengeScroll();
    Ref<MapLevelNode> widgetOf(int step) const;
    void UpdateStep(int X);
    Routine OpenNodeAnim(int lev, int step);

    Ref<Node> MapRoot, lock_, TakeCupParticle;
    Ref<Label> lockText_;
    Ref<ScrollView> scroll_;
    std::vector<Ref<Ostan>> AllOstan;
    Ref<NextLevel> marker_;
    Ref<Node> leaderboard_;
    int LastIndex = -1;
    bool animating_ = false;

    teamdata LastTeam;
    int LastSelStep = 0;
    Report last_;
};

}  // namespace pertasa
