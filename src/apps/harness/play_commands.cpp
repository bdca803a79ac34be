// The commands that play a match.

#include "apps/harness/commands.h"
#include "apps/harness/pilot.h"
#include "game/frame/connector.h"
#include "game/frame/node_helpers.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/match_summary.h"
#include "game/rally/team_handler.h"

namespace pertasa::harness {

namespace {

// Reads the current set alone, so after a match of several sets this is the last set's score and
// not the number of sets won.
Json score() {
    const Set& set = match().currentSet();
    return Json::object({{"home", set.homeScore}, {"away", set.awayScore}});
}

Json play(Session& session, Arguments& a) {
    Pilot(session, a.number(1)).playToSummary();
    return score();
}

/// The seconds that a summary may take to offer its way on, an advert's offer included.
constexpr float kSummarySettles = 15;

// A match of sets whose count the journey cannot know: every set but the last is closed with the summary's button.
Json playMatch(Session& session, Arguments& a) {
    // Read once, before the loop, so every set is played at the same skill although each gets a
    // new Pilot.
    const float skill = a.number(1);
    for (;;) {
        Pilot(session, skill).playToSummary();
        const Ref<MatchSummary>& summary = matchScreen().matchSummary;
        // Leaves the loop without a tap. In a match of three sets, Continue is tapped after the
        // first two, and the third summary, whose `isend` is set, stays on the screen.
        if (!isShown(summary) || summary->isend) return score();
        // Being found is not enough, because Session::find falls back to a widget that something
        // covers. The button must also take a tap, which an offer lying over it would prevent.
        if (!session.runUntil(
                [&] {
                    const auto next = session.find("Continue");
                    return next && tapReaches(*next);
                },
                kSummarySettles)) {
            throw Failure("the summary offers no next set");
        }
        session.tap("Continue");
    }
}

Json playUntilTouch(Session& session, Arguments& a) {
    const std::string touch = a.text();
    std::optional<std::string> before;
    // Each check swaps the log of the previous check for the present one. The first check has
    // nothing to compare with and fails, so a touch that already ended the log when the command
    // began does not count. If the log grows from "M-SRV|" to "M-SRV|O-RSV|", then O-RSV has just
    // been made.
    const auto touched = [&] {
        const std::string& log = match().MatchSTRING;
        const auto seen = std::exchange(before, log);
        return seen && *seen != log && (log.ends_with(touch + "|") || log.ends_with(touch));
    };
    if (!Pilot(session, a.number(1)).playUntil(touched)) throw Failure("the match ended with no " + touch);
    return score().set("log", match().MatchSTRING);
}

Json playUntilShown(Session& session, Arguments& a) {
    const std::string target = a.target();
    // A covered target counts too, since `find` returns it when no tap reaches any match.
    const auto shown = [&] { return session.find(target).has_value(); };
    if (!Pilot(session, a.number(1)).playUntil(shown)) throw Failure("the match ended with no " + target);
    return score();
}

int countOf(PlayerStaticsActions touch) {
    int count = 0;
    for (const auto& side : {match().HomeTeam, match().AwayTeam}) {
        for (const PlayerStatics& athlete : side->PlayerStaticHandler.playerStaticsCollection) {
            // An athlete with no entry for this touch adds nothing; `at` is asked only for a key
            // that is there.
            if (athlete.Statics.contains(touch)) count += athlete.Statics.at(touch);
        }
    }
    return count;
}

void addContacts(Json& stats) {
    using enum PlayerStaticsActions;
    // Without a match on the screen the statistics get neither key, rather than a row of zeros.
    if (!Connector::ins || !Connector::ins->gamePlayCtrl || !match().AwayTeam) return;
    // A rally is counted by its serve, so this equals the "serve" contact below.
    stats.set("rallies", countOf(ServeActions));
    stats.set("contacts", Json::object({{"serve", countOf(ServeActions)},
                                        {"reception", countOf(RecieveActions)},
                                        {"set", countOf(PassActions)},
                                        {"spike", countOf(SpikeActions)},
                                        {"block", countOf(BlockActions)}}));
}

const Command commands[] = {
    {"play [SKILL]", "plays the match, or its set, to the end with the joysticks: 1 is good, 0.5 errs, 0 only serves",
     play},
    {"play-match [SKILL]", "plays every set of the match, and leaves its last summary open", playMatch},
    {"play-to TOUCH [SKILL]",
     "plays until the next such touch: M (the user) or O, then -SRV, -RSV, -PASS, -SPK or -BLK", playUntilTouch},
    {"play-until TARGET [SKILL]", "plays until the target is visible", playUntilShown},
};
const Statistics contacts(addContacts);

}  // namespace

}  // namespace pertasa::harness
