/*
 * Takes a match from the menu's choice to a game that is set up. The Go methods store what the
 * match needs, such as LastTeam, and hand the type to launch; InitiMatchRuls then shows the
 * loading screen and loads the game, and only the callback, setUpGame, reads the stored teams. For
 * a random opponent FindTeamWith_MMR comes first: it fills LastTeam from the server or from a
 * local team, and then launches or opens the pre-match screen. The stored state therefore has to
 * stay as it is until the callback has run.
 */
#include "game/matchsetup/launcher.h"

#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/match/difficulty.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/online_search.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/main_menu.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

PERTASA_SCRIPT(RealtimeGameCtrl);

namespace {

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

teamdata& ownTeam() {
    return Authorization::INS->user.MyTeam;
}

// Changes the cards that the team points to, so another holder of the same pointers sees level 1
// and no skills as well.
void makeBeginners(teamdata& team) {
    for (const PlayerPtr& card : team.players) {
        card->level = 1;
        card->MySkill.clear();
    }
}

/// A club that still wears the two kits that every account starts with gets others, so that opponents vary.
void replaceStartingKits(teamdata& team) {
    // Joining the two ids catches the starting pair in either order. The new kits are drawn
    // separately, so both can turn out the same, and without club kits to draw from the team keeps
    // its own.
    const std::string kits = team.homeshirt + team.awayshirt;
    const auto clubKits = LocalDataCtrl::ins->ItemCostCtrl.GetSkuItem(ShopSKU::KitClub);
    if ((kits != "RB" && kits != "BR") || clubKits.empty()) return;
    team.homeshirt = drawOne(clubKits).item.id;
    team.awayshirt = drawOne(clubKits).item.id;
}

// True unless a record of this match day has the user in team "A"; an id without a record counts
// as home.
bool playsDayMatchAtHome(std::string_view id) {
    return std::ranges::none_of(Authorization::INS->user.My_DayMatch,
                                [id](const My_Day_Match& day) { return day.matchday_id == id && day.MyTeam == "A"; });
}

}  // namespace

// Steps count from 1, so step 1 asks for index 0 of the configured list. A step below 1 skips the
// list, and a name that is no known difficulty gives VeryHard.
MatchcDifficultyMode classicDifficulty(int type, int step) {
    const auto modes = config().FindConfig_StringList(type == 1 ? "Classic1Hardnees" : "Classic2Hardnees");
    const std::string name = step < 1 ? "" : ExtensionMethods::Pick(modes, step - 1);
    return parseEnum<MatchcDifficultyMode>(name).value_or(MatchcDifficultyMode::VeryHard);
}

RealtimeGameCtrl::RealtimeGameCtrl() : difficultyCtrl(std::make_unique<DifficultyCtrl>()) {}

// Defined here, where DifficultyCtrl is a complete type, because the unique_ptr has to delete it.
RealtimeGameCtrl::~RealtimeGameCtrl() = default;

void RealtimeGameCtrl::GoStoryMatch(const teamdata& ID, int step, StoryStep XX) {
    CurrentStoryLevelData = std::move(XX);
    LastStoryMStep = step;
    LastTeam.Clone(ID);
    launchRobotGame(MatchType::story);
}

void RealtimeGameCtrl::GoH2hMatch(const teamdata& ID, H2H_OfferTeams XX) {
    Current_H2H = std::move(XX);
    // Tells which of the two records, Current_H2H or Current_H2H_revenge, belongs to this match;
    // the other may still hold an earlier one.
    h2hIsRevenge = false;
    LastTeam.Clone(ID);
    launchRobotGame(MatchType::H2H);
}

void RealtimeGameCtrl::GoH2hMatch(const teamdata& ID, H2HClass XX) {
    Current_H2H_revenge = std::move(XX);
    h2hIsRevenge = true;
    LastTeam.Clone(ID);
    launchRobotGame(MatchType::H2H);
}

void RealtimeGameCtrl::GoBaceLayerMatch() {
    launchRobotGame(MatchType::Friendly);
}

void RealtimeGameCtrl::GoClassicMatch() {
    launchRobotGame(MatchType::Classic);
}

void RealtimeGameCtrl::GoNationalMatch() {
    const Ref<NationalTorCtrl> tournament = menu().root_Tour->runningNational();
    const Match fixture = tournament->FindMyMatch(true);
    // The difficulty goes by the opponent, which is whichever side of the fixture is not Myteam.
    CurrentMatch_Difficulty =
        config().GetRemoteAIHardnes(fixture.home == tournament->Myteam ? fixture.away : fixture.home);
    launchRobotGame(MatchType::National);
}

void RealtimeGameCtrl::GoDayMatch() {
    launchRobotGame(MatchType::DayMatch);
}

void RealtimeGameCtrl::launchRobotGame(MatchType type) {
    RobotGame = true;
    launch(type);
}

void RealtimeGameCtrl::launch(MatchType type) {
    // No road has chosen yet, and at 0 percent the computer would have no power at all.
    if (CurrentMatch_Difficulty.EffectPercent == 0)
        CurrentMatch_Difficulty = difficultyCtrl->GetOption(MatchcDifficultyMode::Normal);
    // A second launch during the short wait replaces the first, so the game is not loaded twice.
    stopRoutines("InitiMatchRuls");
    startRoutine("InitiMatchRuls", InitiMatchRuls(0.1f, type));
}

Routine RealtimeGameCtrl::InitiMatchRuls(float delay, MatchType typ) {
    const int matchPoint = Connector::ins->GetMachPoint(typ);
    show(menu().GamePlayLoading);
    // The wait hands control back to the engine, so the loading screen can appear before the load
    // begins.
    co_await seconds(delay);
    Connector::ins->AsyncGo_Gmeplay([this, typ, matchPoint](bool) { setUpGame(typ, matchPoint); });
}

void RealtimeGameCtrl::setUpGame(MatchType type, int matchPoint) {
    const auto play = [&](const teamdata& home, const teamdata& away, bool userAtHome) {
        match().SetupGame(home, away, type, matchPoint, TeamName::HomeTeam, userAtHome);
    };
    // Match days and national matches take both teams from the pre-match screen; the other types
    // pit the user's own team, at home, against LastTeam.
    if (type != MatchType::DayMatch && type != MatchType::National) return play(ownTeam(), LastTeam, true);

    PreMatch& shown = *menu().preMath;
    if (type == MatchType::DayMatch) {
        LastTeam.Clone(shown.LastTeam);
        // The two teams keep their places on a match day, and only the side that the user plays
        // depends on the record.
        return play(shown.hometeam(), shown.LastTeam, playsDayMatchAtHome(LastDayMatchId));
    }

    NationalTorCtrl& tournament = *menu().root_Tour->runningNational();
    const Match fixture = tournament.FindMyMatch(true);
    // Without a fixture there is nothing to play: the loading screen is taken away and no game is
    // set up.
    if (fixture.matchid == -1) return hide(menu().GamePlayLoading);
    // The pre-match screen holds the user's team as hometeam() even for an away fixture, so the
    // two are swapped here to put the fixture's home side first.
    fixture.home == tournament.Myteam ? play(shown.hometeam(), shown.LastTeam, true)
                                      : play(shown.LastTeam, shown.hometeam(), false);
}

void RealtimeGameCtrl::FindTeamWith_MMR(MatchType type) {
    // During onboarding a friendly match needs no server, since its opponent comes from the local
    // teams.
    if (type == MatchType::Friendly && winsPastOnboarding() <= 0) return meetTrainingTeam();
    menuLoading().StartLoading();
    UlmoraBackEnd& backend = *UlmoraBackEnd::Ins;
    backend.RunPublicFunctinBackground("GetRandomeTeamData", Json::object({{"level", backend.CurrentUser.level}}), this,
                                       [this, type](const Reply& reply) { onRandomTeam(type, reply); });
}

void RealtimeGameCtrl::meetTrainingTeam() {
    chooseDifficulty(MatchType::Friendly);
    LastTeam = LocalDataCtrl::ins->localTeam.LocalTeamToTeam("IRI");
    LastTeam.MakeArange();
    makeBeginners(LastTeam);
    LastTeam.teamname = "حریف تمرینی";
    menu().preMath->ShowBaseLayer(LastTeam, MatchType::Friendly, true);
}

bool RealtimeGameCtrl::readOpponent(const Reply& reply) {
    const Json body = reply.json();
    teamdata team;
    team.init_with_json(body["MyTeam"]);
    team.players = readServerCards(body["players"]);
    // The reply is read into a separate team, and LastTeam changes only when the reply succeeded,
    // has enough cards for a line-up and has a strength above nothing. A failed search thus leaves
    // the previous opponent in place.
    if (!reply.ok() || std::ssize(team.players) < arange::kSize || team.Overal() == 0) return false;
    LastTeam = std::move(team);
    return true;
}

void RealtimeGameCtrl::onRandomTeam(MatchType type, const Reply& reply) {
    endLoading();
    if (!readOpponent(reply)) return reportNoOpponent();
    replaceStartingKits(LastTeam);
    // The difficulty has to be chosen before SyncWithMatchDificalty, which takes it as input, and
    // the line-up is made last, once the card levels are final.
    chooseDifficulty(type);
    if (winsPastOnboarding() <= 0) {
        makeBeginners(LastTeam);
    } else {
        LastTeam.SyncWithMatchDificalty(CurrentMatch_Difficulty, ownTeam().AVGPlayerLevel());
    }
    LastTeam.MakeBestArange();

    // An online match that comes this way starts at once, without the pre-match screen. It also
    // sets RobotGame, so the scoreboard sends no stickers for it.
    if (type == MatchType::Online) {
        if (const auto window = searchWindow()) window->FindOpp();
        return launchRobotGame(type);
    }
    if (type == MatchType::Classic) hide(menu().root_Tour);
    menu().preMath->ShowBaseLayer(LastTeam, type, true);
}

// Other types leave CurrentMatch_Difficulty as it stands, and launch fills in Normal if its effect
// is still 0 percent.
void RealtimeGameCtrl::chooseDifficulty(MatchType type) {
    if (type == MatchType::Friendly) {
        CurrentMatch_Difficulty = difficultyCtrl->GetOption(difficultyCtrl->difficulty_Turn.TakeOut());
    } else if (type == MatchType::Classic) {
        const int ladder = menu().root_Tour->runningClassicType(), step = menu().root_Tour->classicStep(ladder != 1);
        CurrentMatch_Difficulty = difficultyCtrl->GetOption(classicDifficulty(ladder, step));
    }
}

void RealtimeGameCtrl::reportNoOpponent() {
    endSearch();
    showMessage("", "حریف پیدا نشد دوباره تلاش کنید", MsgBoxType::info, this);
}

}  // namespace pertasa
