/*
 * Starts a match straight from a description, without the menus, and can play it through to its
 * end. The command turns JSON into a StagedMatch, and `stageMatch` loads the match screen, fills
 * the launcher's shared state and only then calls `SetupGame`. It returns once the match has
 * visibly started, after which `playWholeMatch` can take over and play set after set. Loading and
 * replies arrive while frames run, so each wait goes through the session and ends in a Failure if
 * its time runs out.
 */
#include "apps/harness/staged_match.h"

#include "apps/harness/account_commands.h"
#include "apps/harness/pilot.h"
#include "game/frame/connector.h"
#include "game/frame/node_helpers.h"
#include "game/match/difficulty.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/server_picker.h"
#include "game/modes/h2h_records.h"
#include "game/rally/team_handler.h"
#include "game/records/local_data.h"
#include "game/server/backend_client.h"
#include "game/server/realtime_client.h"

namespace pertasa::harness {

namespace {

constexpr float kLoadingPatience = 10;
/// More than any match has, with every second chance taken.
constexpr int kMostSets = 12;
/// The opponent has this team's name, logo and kits.
constexpr std::string_view kOpponentsLook = "BRZ";

// Both sides get their players from here, which makes them equal. A team without players is taken
// for an unknown name. The line-up is arranged last, when every card has its final level.
teamdata teamOf(const StagedMatch& staged) {
    teamdata team = LocalDataCtrl::ins->localTeam.LocalTeamToTeam(staged.team);
    if (team.players.empty()) throw Failure("there is no team " + staged.team);
    for (const PlayerPtr& card : team.players) {
        card->level = staged.level;
        card->ReCalc();
        for (PlayerSkill& skill : card->MySkill) skill.Count = staged.techniqueUses;
    }
    team.MakeBestArange();
    return team;
}

/// A head-to-head match is against an offer of the server's play period, as the head-to-head screen picks one.
H2H_OfferTeams firstOffer(Session& session) {
    // Also serves as the sign that the reply has come: it stays empty until the callback fills it,
    // which can happen during the frames run below.
    std::optional<H2H_OfferTeams> offer;
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("H2h_GetTeam", Json::object(), nullptr, [&](const Reply& reply) {
        offer = H2H_OfferTeams::fromJson(reply.json()["allteam"][std::size_t{0}], 0);
    });
    if (!session.runUntil([&] { return offer.has_value(); }, kLoadingPatience))
        throw Failure("the server offers no head-to-head match");
    return *offer;
}

StoryStep readStory(const Json& story) {
    StoryStep step{.type = story["type"].asString(), .time = story["time"].asInt()};
    for (const Json& target : story["targets"]) {
        const auto kind = target[0].tryEnum<StepChallangeNam>();
        // An unknown name stops the command instead of being dropped, as the story would otherwise
        // start with fewer targets than were asked for. A target such as [NAME, 3] becomes one
        // challenge with the number 3.
        if (!kind) throw Failure("there is no target " + target.dump());
        step.challange.push_back({*kind, target[1].asInt()});
    }
    return step;
}

Json startMatch(Session& session, Arguments& a) {
    const std::string text = a.empty() ? "{}" : a.rest();
    const Json wanted = Json::parse(text);
    // Valid JSON of another kind, such as a list, is refused here, before any key is looked up.
    if (!wanted.isObject()) throw Failure("not a JSON object: " + text);
    StagedMatch staged;
    // -1 stands for "not given", and `stageMatch` then leaves the wins as they are; 0 is a real
    // wish. Most of the keys below pass the field's own default as the fallback, so `match` with
    // no JSON works too.
    staged.wins = wanted["wins"].asInt(-1);
    staged.type = wanted["type"].asEnum(staged.type);
    staged.points = wanted["points"].asInt(staged.points);
    // The key is the reverse of the field: the user plays at home unless "away" is true.
    staged.userAtHome = !wanted["away"].asBool();
    staged.computerOnly = wanted["computerOnly"].asBool();
    staged.difficulty = wanted["difficulty"].asEnum(staged.difficulty);
    staged.level = wanted["level"].asInt(staged.level);
    staged.techniqueUses = wanted["techniqueUses"].asInt();
    staged.request = wanted["request"].asInt();
    staged.story = readStory(wanted["story"]);
    stageMatch(session, staged);
    return {};
}

const Command command("match [JSON]",
                      "starts a match of equal teams: wins, type, points, away, computerOnly, difficulty, level, "
                      "techniqueUses, request (3 practice, 4 serve duel), story {type, time, targets: [[NAME, N]]}",
                      startMatch);

}  // namespace

void stageMatch(Session& session, const StagedMatch& staged) {
    if (staged.wins >= 0) given(session, Json::object({{"wins", staged.wins}}));
    bool shown = false;
    // `shown` is set whatever the callback's argument is; a screen that does not come is noticed
    // by the wait that follows.
    Connector::ins->AsyncGo_Gmeplay([&shown](bool) { shown = true; });
    if (!session.runUntil([&] { return shown; }, kLoadingPatience)) throw Failure("the match screen does not load");

    launcher().RobotGame = true;
    launcher().SrvOpenMath = staged.request == request_type::kPractice;
    launcher().CurrentStoryLevelData = staged.story;
    // Only a head-to-head match asks the server for an offer, and that runs frames of its own,
    // here still ahead of `SetupGame`.
    if (staged.type == MatchType::H2H) {
        launcher().Current_H2H = firstOffer(session);
        launcher().h2hIsRevenge = false;
    }
    UlmoraRealTimeClient::ins->lasttype = staged.request;
    // Must come before the opponent is adapted, since SyncWithMatchDificalty is given this value.
    launcher().CurrentMatch_Difficulty = launcher().difficultyCtrl->GetOption(staged.difficulty);
    launcher().LastTeam = LocalDataCtrl::ins->localTeam.LocalTeamToTeam(kOpponentsLook);
    // Keeps the look of the opponent's team but replaces its players with those of the user's
    // team.
    launcher().LastTeam.players = teamOf(staged).players;
    if (staged.opponentForLevel) {
        launcher().LastTeam.SyncWithMatchDificalty(launcher().CurrentMatch_Difficulty, *staged.opponentForLevel);
    }
    const teamdata team = teamOf(staged);
    match().SetupGame(team, launcher().LastTeam, staged.type, staged.points, TeamName::HomeTeam, staged.userAtHome);
    // The sides of the last match are switched off in the first frame of the loading.
    session.step();
    // Either sign will do: the home side is active, or the screen for choosing the server is open.
    // After an earlier match HomeTeam may still be there and active, and without the frame run
    // above this would hold at once.
    const auto started = [] {
        return (match().HomeTeam && match().HomeTeam->node().isActiveInTree()) ||
               isShown(matchScreen().selectSrvPlayer);
    };
    if (!session.runUntil(started, kLoadingPatience)) throw Failure("the match does not start");
    if (!staged.computerOnly) return;

    // From here the computer plays the user's side as well. The flag is set before the players are
    // initialised again, and a new point is then begun with both sides under its control.
    match().PlayerTeam->AutoController = true;
    match().PlayerTeam->InitPlayer();
    match().GoForNewPoint();
}

// Returns the number of sets played, counting a replayed set again: two sets, one of them
// replayed, give 3.
int playWholeMatch(Session& session, float skill, bool replaySets, const std::function<void()>& eachFrame) {
    for (int sets = 1; sets <= kMostSets; ++sets) {
        // The condition is just a hook for `eachFrame`. As it returns false every time, the Pilot
        // stops at a summary and not before.
        Pilot(session, skill).playUntil([&] {
            if (eachFrame) eachFrame();
            return false;
        });
        // The last set's summary hands the match back to what started it, which a staged match may not have.
        if (!Connector::ins->InMatch || match().IsEndSetMatch()) return sets;
        // Only a set has ended. Its summary may first offer to play it again.
        session.until("MatchSummary");
        // The offer is optional, so its absence after a second is no failure and the summary is
        // simply continued.
        const bool offered = session.runUntil([&] { return session.find("Decline").has_value(); }, 1);
        if (offered && replaySets) {
            session.tap("Watch");
        } else {
            if (offered) session.tap("Decline");
            session.tap("Continue");
        }
        // The summary has to be gone before the next round, or the new Pilot would stop at once on
        // the old one and the set would be counted twice.
        const auto goesOn = [] { return !isShown(matchScreen().matchSummary) || !Connector::ins->InMatch; };
        if (!session.runUntil(goesOn, kLoadingPatience)) throw Failure("the set's summary stays");
    }
    // Reached after the twelfth set without an end, so a match that keeps starting new sets cannot
    // hold up a run for ever.
    throw Failure(fmt::format("the match has gone on for {} sets", kMostSets));
}

}  // namespace pertasa::harness
