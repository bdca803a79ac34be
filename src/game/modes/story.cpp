/*
 * Runs the province map from its opening to the start of a match. ClickStep stores the chosen step
 * and its opponent, SyncDificulity levels that opponent, and ClickMatch launches the match from
 * the pre-match screen. LastSelStep and LastTeam carry the choice between these calls, so
 * ClickMatch depends on an earlier ClickStep. The energy snapshot lives in myStoryDATA and is
 * handed to energyCtrl whenever it is replaced.
 */
#include "game/modes/story.h"

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/badges.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/match/difficulty.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/player_swap.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/down_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/modes/energy.h"
#include "game/modes/story_map.h"
#include "game/progress/leaderboard.h"
#include "game/records/ab_tests.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_system.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(Story);

namespace {

constexpr std::size_t kLossesThatEase = 2;

// Goes down one level, such as VeryHard to Hard. Easy has nothing below it and comes back
// unchanged through the default case.
MatchcDifficultyMode easier(MatchcDifficultyMode mode) {
    using enum MatchcDifficultyMode;
    switch (mode) {
        case Normal: return Easy;
        case Hard: return Normal;
        case VeryHard: return Hard;
        default: return mode;
    }
}

}  // namespace

void Story::bind(Binder& b) {
    b.field("energyCtrl", energyCtrl);
    b.field("buyEnergy", buyEnergy);
    b.field("MapRoot", MapRoot);
    b.field("lock", lock_);
    b.field("lockText", lockText_);
    b.field("TakeCupParticle", TakeCupParticle);
    b.field("scroll", scroll_);
    b.field("AllOstan", AllOstan);
    b.field("marker", marker_);
    b.action("Back", &Story::Back);
    b.action("BtnLeaderboardClick", &Story::BtnLeaderboardClick);
    b.action("ChengeScroll", &Story::ChengeScroll);
}

// The counter's maximum goes in because a profile without an energy is given a full one. The
// counter is filled second, from the snapshot just read.
void Story::onProfileLoaded(const Json& profile) {
    myStoryDATA.Init(profile["storyMode"], energyCtrl->maxEnergy);
    energyCtrl->InitEnergy(myStoryDATA.energy);
}

void Story::Init() {
    TrainMsg& coach = *Connector::ins->trainMsg;
    coach.HideHand();
    ABTestHndlr::ins->SendAllTest_DesignEvent("Ostani:Init");
    home().down_Menu->Active(false);
    topBar().Init(TopMenuType::Story);
    hide(buyEnergy);
    showMap();
    InitAllOstan();
    energyCtrl->InitEnergy(myStoryDATA.energy);
    reportAbandonedMatch();

    // With an open level of 4, a user at level 3 sees the lock and one at level 4 does not.
    const int openLevel = config().FindConfigInt("ostani_Openlevel", 4);
    lock_->setActive(userLevel() < openLevel);
    lock_->moveToFront();
    lockText_->setText(fmt::format("باز شدن سطح {}", openLevel));
    AlarmHndlr::ins->OffAlarm(AlarmType::Ostani);
    // The coaching runs only on an unlocked map, until it has been completed, and its node is
    // raised above the lock that was just moved to the front.
    if (!lock_->isActive() && !TrainMsg::CheckIsTrainComplete(OnBoardingType::ostani)) {
        coach.node().moveToFront();
        coach.Handle_ostani_Tr();
    }
}

// An empty level list marks the first call. Full appends to that list, so reading the table again
// would double the provinces. Both tables are loaded before the provinces are drawn from them.
void Story::showMap() {
    MapRoot->setActive(true);
    setActive(true);
    if (!myStoryDATA.allLevel.empty()) return;
    TeamGenerator.init();
    myStoryDATA.Full(readJsonFile(contentPath("data/story_levels.json")));
    InitAllOstan();
}

void Story::onEnable() {
    // Hiding the screen has cut the progress animation short.
    if (animating_) InitAllOstan();
}

void Story::update() {
    // Brings back the map that BtnLeaderboardClick hid, once the leaderboard is no longer shown.
    if (!MapRoot->isActive() && !isShown(leaderboard_)) MapRoot->setActive(true);
    if (!UlmoraBackEnd::Ins->TestMode || !input().wasReleased(Key('l'))) return;
    // The faces are dealt anew only when a target file is set; without one the loaded table stays
    // as it is.
    const std::string file = settings()["storyTeamsFile"].asString();
    if (!file.empty()) writeFileAtomically(file, TeamGenerator.redrawFaces().dump());
}

// Too little energy ends the call before the selection changes: 29 opens the purchase window, 30
// goes on. The step and team must be set before SyncDificulity, which reads the one and alters the
// other, and the pre-match screen then gets the levelled team. No energy is deducted here.
void Story::ClickStep(int x) {
    if (energyCtrl->GetNowEnergy() < MatchEnergy) return buyEnergy->init();
    LastSelStep = x;
    LastTeam = TeamGenerator.GetTeam(x);
    SyncDificulity();
    home().preMath->HndlChallange(myStoryDATA.stepAt(x), LastTeam, x);
    setActive(false);
}

void Story::SyncDificulity() {
    MatchcDifficultyMode mode = DifficultyCtrl::GetStorymodeDificulity(LastSelStep);
    // Easing uses up the recorded losses: after two of them a Hard step is played as Normal, and
    // two new losses are needed before the next easing.
    if (lastLossStoryTry.size() >= kLossesThatEase) {
        mode = easier(mode);
        lastLossStoryTry.clear();
    }
    launcher().CurrentMatch_Difficulty = launcher().difficultyCtrl->GetOption(mode);
    // Changes LastTeam in place, with the average level of the user's own players as the measure.
    LastTeam.SyncWithMatchDificalty(launcher().CurrentMatch_Difficulty, user().MyTeam.AVGPlayerLevel());
}

void Story::ClickMatch() {
    hide(home().preMath);
    // The step keeps the length chosen, and the pre-match screen offers it again next time.
    StoryStep& step = myStoryDATA.stepAt(LastSelStep);
    step.time = home().preMath->storySeconds();
    launcher().GoStoryMatch(LastTeam, LastSelStep, step);
}

// A bag already claimed is refused before the bag system is asked. The claim is recorded only in
// the callback, so an opening that never reports back leaves the bag unclaimed here.
void Story::OpenBag(int Index) {
    if (myStoryDATA.IsTakedBag(Index)) return showWarning("شما قبلا جایزه این بسته را دریافت کرده اید");
    bags().OpenDirectBag(BagTypeForOstan(Index), BagLevelForOstan(Index), 0, DirectBagType::Ostani, Index,
                         whileAlive([this, Index](const Json&) { Bag_Opened(Index); }));
}

void Story::Bag_Opened(int LastOpenBagIndex) {
    setActive(false);
    myStoryDATA.TakedBag_Add(LastOpenBagIndex);
}

int Story::BagLevelForOstan(int Index) {
    return provinceBagLevel(userLevel(), Index);
}

// The layers are tested from the innermost outwards, and one press closes one of them: player
// change, line-ups, pre-match screen, map. Testing an outer layer first would close it while an
// inner one was still open.
void Story::Back() {
    const Ref<PreMatch_Player> lineUps = home().preMathPlayer;
    if (isShown(lineUps->preMatch_ChangePlayer)) return hide(lineUps->preMatch_ChangePlayer);
    if (isShown(lineUps)) {
        hide(lineUps);
        return home().preMath->DrawGift();
    }
    isShown(home().preMath) ? hide(home().preMath) : setActive(false);
}

void Story::BtnLeaderboardClick() {
    if (!Connector::ins->IsEndToturial()) return ObjectPooling::ins->implant_TipAutoHide();
    ObjectPooling::ins->implant_leaderBoardMenu([this](LeaderBoardMenu& boards) {
        // The node is stored as the map is hidden, because update shows the map again whenever no
        // leaderboard is on screen.
        leaderboard_ = &boards.node();
        MapRoot->setActive(false);
        boards.Init();
    });
}

// The stored snapshot and the counter have to change together, since Init later refills the
// counter from the stored one.
void Story::applyEnergy(const Json& energy) {
    myStoryDATA.energy = EnergySnapshot::fromJson(energy);
    energyCtrl->InitEnergy(myStoryDATA.energy);
}

int Story::secondsToFullEnergy() const {
    return energyCtrl->ToFull();
}

}  // namespace pertasa
