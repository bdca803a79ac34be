// The tournaments' screens against the real server: windows that close under a result, the right team for each
// panel, and what a failed or unreadable reply leaves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/core/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/match_controller.h"
#include "game/tournaments/classic_tournament.h"
#include "game/tournaments/day_matches.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/national_views.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_widgets.h"

namespace pertasa {
namespace {

using namespace tournaments;

// Fixture with one harness session per test. A test calls start first, then enter or its own taps;
// some call start again inside a loop to begin from a new user state.
class TournamentScreens : public testing::Test {
protected:
    // Brings the user to the tournaments screen. Each top-level key of extra replaces the default
    // of that name as a whole, so {"gem": 0} changes only the gems, while a given "profile" object
    // is set complete.
    void start(std::string_view extra = "{}") {
        Json wanted = Json::parse(R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500, "eCash": 200})");
        const Json more = Json::parse(extra);
        for (const auto& [key, value] : more.members()) wanted.set(key, value);
        harness::given(session, wanted);
        session.wait(1);
        // The banner does not have to appear, so it is looked for first; the waiting tap below
        // would hang on a banner that never came.
        if (session.find("PromoteBanner/box/close")) session.tap("PromoteBanner/box/close");
        tap("Down_Menu/Tournoment");
    }
    // Waits for the target before tapping, and then one second more, so a test can chain taps
    // across windows that are still opening.
    void tap(std::string_view target) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    }
    /// Every call of this function gets this answer from now on.
    void answer(const std::string& function, int status, const std::string& content = "") {
        // There is a single tamper slot: a second answer replaces the first, and the function
        // named earlier gets its real reply again. The lambda captures by copy because it outlives
        // this call. Empty content leaves the body as it came and changes only the status.
        session.wire().tamper = [=](const harness::Wire::Call& call, int& got, std::string& body) {
            if (call.function != function) return;
            got = status;
            if (!content.empty()) body = content;
        };
    }
    // The failure lasts until the tamper is replaced or cleared, so a test that goes on to a
    // successful call must reset it first.
    void failing(const std::string& function) { answer(function, 503); }
    int callsOf(std::string_view function) { return session.wire().callsOf(function); }
    /// Waits for a message box with this text, and closes it.
    void dismiss(const std::string& text) {
        // The plain session tap is enough for the button, as this line has already waited for its
        // box.
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(testing::HasSubstr(text)));
        session.tap("Okbtn");
        session.wait(1);
    }
    /// The reply has been handled, with nothing left in the way.
    void expectSettled() {
        // The pause comes first because both checks look for things that must be absent; without
        // it they could pass before the reply was handled.
        session.wait(2);
        EXPECT_FALSE(session.find("loading"));
        EXPECT_FALSE(session.find("MessageBox"));
    }
    /// Enters a national tournament with Brazil and takes the first stage's gift.
    NationalTorCtrl& enter(const std::string& entry, bool firstEntry = true) {
        tap(entry + "/EnterBtn");
        // Only the first national entry of a session shows this box. A test that enters a second
        // tournament passes false, or the tap would wait for a button that does not come.
        if (firstEntry) tap("Okbtn");
        tap("\"برزیل\"");
        tap("Done");
        takeStageGift();
        // The entry's name is both the node to tap and the choice of controller: "VNLCtrl" gives
        // the league, every other name the world cup. The hub keeps the controller; the caller
        // gets a reference.
        return *(entry == "VNLCtrl" ? hub().VNLCtrl : hub().WorldCupCtrl);
    }
    // The gift window opens only once the tournament view is closed, so the order of the two taps
    // matters.
    void takeStageGift() {
        session.until("NationalTorView");
        tap("close");
        tap("ShowPrize/window/body/buttons/ok");
        session.wait(1);
    }
    /// Hands back the user's next match as won 3-0.
    static void winNext(NationalTorCtrl& tour) {
        Match played = tour.FindMyMatch(true);
        // An id of -1 means that no match of the user's is left. The assertion returns from this
        // helper only, so the calling test would still run on after the failure.
        ASSERT_NE(played.matchid, -1);
        // A set holds the home score before the away score, so the user's 25 goes first when his
        // team is at home and second when it is away. Three such sets make the 3-0.
        played.sets.assign(3, played.home == tour.Myteam ? Set{0, 25, 20} : Set{0, 20, 25});
        tour.EndMatch({}, &played);
    }
    /// Shielded from injuries, wins the league's first four stages and then its last group match, whose result then
    /// shows.
    void winToTheLastGroupMatch(NationalTorCtrl& league) {
        league.AddInjuriShild(20);
        // Each result is closed with Next before the following match is played. The fifth win
        // below is left open, so the caller decides what happens while its result is on screen.
        for (int stage = 1; stage < 5; ++stage) {
            winNext(league);
            tap("Next");
        }
        winNext(league);
    }
    // Adds up the uses of every skill of every player. Tests compare the sum before and after a
    // step, since a technique gift may land on different cards but raises the total by a known
    // amount.
    static int techniqueUses(const teamdata& team) {
        int uses = 0;
        for (const PlayerPtr& card : team.players) {
            for (const PlayerSkill& skill : card->MySkill) uses += skill.Count;
        }
        return uses;
    }

    harness::Session session;
};

// Next has to finish the stage through the controller alone, because the main window that normally
// lies under the result has been destroyed by then.
TEST_F(TournamentScreens, AStageClosesEvenWhenItsWindowIsGoneUnderTheResult) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    winToTheLastGroupMatch(league);
    session.until("Next");
    tap("BackBtn");
    ASSERT_FALSE(hub().nationalTorMatchWin) << "the back button closed the window under the result";
    tap("Next");

    // Five wins were played from stage 1 on, so closing the fifth moves the league to stage 6. The
    // wait before it is three hours, with a minute's tolerance for the time the test itself takes.
    EXPECT_EQ(league.CurLevel, 6);
    EXPECT_NEAR(league.nextMatchTime() - serverNow(), 3 * 3600, 60);
    takeStageGift();
    // The fallback of -1 keeps a missing key from passing as the first door.
    EXPECT_EQ(store().getInt("NationTor_Technic_LastDoor", -1), 1);
    // Init reads the stored state again, so the level checked next comes from the store and not
    // from what the controller had in memory.
    league.Init();
    EXPECT_EQ(league.CurLevel, 6) << "the new stage was stored";
}

TEST_F(TournamentScreens, TheStandingsMarkTheQualifyingPlacesButNotTheUsersOwnRow) {
    // The league's first stage marks three places in each of its two groups, the world cup every place of four;
    // Brazil, the user's team, leads its group before any match.
    for (const auto& [entry, rows, marked] : {std::tuple{"VNLCtrl", 12, 5}, {"WorldCupCtrl", 16, 15}}) {
        // Each tournament gets a fresh start, which is why enter keeps its first-entry box in both
        // rounds.
        start();
        enter(entry);
        tap("Details");
        session.wait(1);
        int shown = 0, qualifying = 0;
        // A row counts as marked when its "top" node is active. In the league 2 groups of 3 places
        // make 6, less Brazil's own row 5, out of 12 rows; in the world cup all 16 rows less one
        // make 15.
        for (const auto& row : world().root().getAllInTree<DrawTabelRec>()) {
            ++shown;
            qualifying += row->node().find("top")->isActive();
        }
        EXPECT_EQ(std::pair(shown, qualifying), std::pair(rows, marked)) << entry;
    }
}

// The league's window is opened first so that a wait computed for whichever tournament was shown
// last would end up with the wrong one.
TEST_F(TournamentScreens, AWorldCupsWaitIsItsOwnWhenTheLeaguesWindowWasOpen) {
    start();
    enter("VNLCtrl");
    ASSERT_TRUE(hub().nationalTorMatchWin);

    // A world cup whose group stage is over, stored before its round of sixteen was made.
    NationalState cup;
    cup._NationalTorType = NationalTorType::WorldCup;
    cup.Myteam = "BRZ";
    std::vector<std::string> codes;
    for (const Local_teamdata& team : builtInTeams().AllTeam) codes.push_back(team.teamid);
    cup.CreateStartTourMatch(codes);
    // Every group match gets a result, home side winning, so the groups can be ranked and the next
    // round drawn from them.
    for (Match& match : cup.AllMatch) match.sets.assign(3, Set{0, 25, 20});
    // Stage 4 is the round of sixteen. The state claims to be there while it has no fixtures for
    // it, so opening the cup has to make them.
    cup.CurLevel = 4;
    store().setString("WorldCup_National_Tor_Json", cup.toText());

    tap("BackBtn");
    tap("WorldCupCtrl/Continu");
    session.until("NationalTorView");
    EXPECT_NEAR(hub().WorldCupCtrl->nextMatchTime() - serverNow(), 3 * 3600, 60);
    // This key is the league's. Had the cup's wait been written under it, the league would be held
    // back by a match that is not its own.
    EXPECT_FALSE(store().has("NationTor_NextMatch")) << "the league has no wait";
    // Sixteen teams in pairs give eight fixtures, which shows that the missing round was made on
    // opening.
    EXPECT_EQ(hub().WorldCupCtrl->fixturesOf(4).size(), 8u);
}

TEST_F(TournamentScreens, AMatchGivenUpForAShortSquadIgnoresTheLastPlayedMatch) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    league.AddInjuriShild(20);
    tap("Play");
    session.wait(2);
    // Two buttons with the same caption follow one another before the match, so the same target is
    // tapped twice.
    tap("\"شروع بازی\"");
    tap("\"شروع بازی\"");
    ASSERT_TRUE(session.runUntil([] { return Connector::ins->InMatch; }, 45));
    session.wait(2);
    // Ends the running match as a loss, which leaves the match controller with a played match and
    // the league with a play count of 1.
    Authorization::INS->LossGame(false);
    tap("Next");

    // The next rival cannot field a team, and the match controller's last match won a fixture of that id.
    const Match fixture = league.FindMyMatch(true);
    const std::string rival = fixture.home == league.Myteam ? fixture.away : fixture.home;
    for (Local_teamdata& team : LocalDataCtrl::ins->localTeam.AllTeam) {
        // Cutting the rival to seven players leaves it short of a squad, so Play leads straight to
        // a result and no match is started.
        if (team.teamid == rival) team.players.resize(7);
    }
    // Taken by reference, so the lines below overwrite the controller's own last match. It gets
    // the id of the coming fixture and a 25-20 win in every set; the 20 is the mark looked for
    // later.
    Match& last = Connector::ins->gamePlayCtrl->PlayedMatch;
    last = fixture;
    last.sets.assign(3, fixture.home == league.Myteam ? Set{0, 25, 20} : Set{0, 20, 25});

    tap("Play");
    session.until("Next");
    // The lost match and the one given up make two. Neither may reach the server as an ended
    // match, hence the zero calls below.
    EXPECT_EQ(league.PlayCount, 2);
    EXPECT_EQ(callsOf("VNL_EndMatch"), 0);
    const Match given = league.FindMatch(fixture.matchid);
    EXPECT_FALSE(given.sets.empty());
    // Each planted set has a side with exactly 20 points, so a single 20 in the stored sets would
    // mean that the old result was taken over.
    EXPECT_TRUE(std::ranges::none_of(given.sets, [](const Set& set) {
        return set.homeScore == 20 || set.awayScore == 20;
    })) << "the fixture was simulated, not given the old result";
}

TEST_F(TournamentScreens, TheDoctorHealsThePlayerOfTheTournamentItShows) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    tap("BackBtn");
    NationalTorCtrl& cup = enter("WorldCupCtrl", false);
    // The same player stands in both teams under one id, so the id alone cannot tell which
    // tournament's copy was healed.
    const std::string patient = league.MyTeamData.players.at(0)->id;
    ASSERT_EQ(cup.MyTeamData.players.at(0)->id, patient) << "both play Brazil";
    for (NationalTorCtrl* tour : {&league, &cup}) {
        // A level 1 injury that began now and has two hours left. It is saved at once, because the
        // windows opened below and the final Init work from the stored team.
        tour->MyTeamData.players.at(0)->Injury = injury(1, serverNow(), serverNow() + 2 * 3600);
        tour->SaveTeam();
    }

    tap("BackBtn");
    tap("VNLCtrl/Continu");
    tap("MyTeam");
    tap("\"فیزیوتراپ\"");
    // The league's doctor is opened and left without healing, then the cup's is opened. A panel
    // that kept its first tournament would heal the league's player here.
    session.until("Heal");
    tap("BackBtn");
    tap("BackBtn");
    tap("WorldCupCtrl/Continu");
    tap("MyTeam");
    tap("\"فیزیوتراپ\"");
    tap("Heal");
    tap("btnYes");
    tap("Okbtn");

    // Both teams are read again from the store before the check, so the heal must have been saved
    // for the cup and must not have touched the league.
    hub().VNLCtrl->Init();
    hub().WorldCupCtrl->Init();
    EXPECT_FALSE(hub().WorldCupCtrl->MyTeamData.findPlayer(patient)->Injury.isInjuty());
    EXPECT_TRUE(hub().VNLCtrl->MyTeamData.findPlayer(patient)->Injury.isInjuty());

    // Every package of the panel is configured under its node's id.
    for (const auto& [tab, name] : {std::pair("\"تمرین\"", "Training"), {"\"تکنیک\"", "Techniques"}}) {
        tap(tab);
        for (int id = 1; id <= 4; ++id) EXPECT_TRUE(session.find(name + std::to_string(id))) << name << id;
    }
    // The packages of the configuration, as their nodes word them.
    tap("\"تمرین\"");
    for (const auto& [node, texts] : {std::pair("Training2", std::vector<std::string>{"+2", "+20", "2 بازی "}),
                                      {"Training4", {"MAX", "+", "نامحدود", "تا فینال"}}}) {
        for (const std::string& text : texts) EXPECT_THAT(session.textsOf(node), testing::Contains(text)) << node;
    }
    tap("\"تکنیک\"");
    EXPECT_THAT(session.textsOf("Techniques4"), testing::Contains("+1,000"));
    EXPECT_THAT(session.textsOf("Techniques4"), testing::Not(testing::Contains("نامحدود")));

    // A package without a price leaves its price blank; one that reads -1 is switched off.
    Json options = config().Configs["VNL_Opt"];
    options.edit("train").edit("2").set("cost", 0);
    options.edit("train").edit("3").set("lvl", -1);
    options.edit("tec").edit("1").set("cost", 0);
    options.edit("tec").edit("2").set("count", -1);
    config().Configs.set("VNL_Opt", options);
    // Tapping the tab draws its packages anew, this time from the changed options. The word
    // checked for below means "free": a cost of 0 must not be worded as a gift.
    tap("\"تمرین\"");
    EXPECT_THAT(session.textsOf("Training2/Buy"), testing::Not(testing::Contains("رایگان")));
    EXPECT_FALSE(session.find("Training3"));
    tap("\"تکنیک\"");
    EXPECT_THAT(session.textsOf("Techniques1/Buy"), testing::Not(testing::Contains("رایگان")));
    EXPECT_FALSE(session.find("Techniques2"));
}

TEST_F(TournamentScreens, ATeamsEntryIsPaidInItsUnitAndAnUnknownUnitIsNoneButSentAsEventCash) {
    start();
    // Zero means that the free entry is used up, so the configured prices apply. The value -1, set
    // at the end of the test, makes the entry free.
    user().userMetaData.VNLPlay = 0;
    Json options = config().Configs["VNL_Opt"];
    options.set("enterCost", Json::parse(R"({"BRZ": {"c": 30, "unit": "Gem"}, "FRA": {"c": 40, "unit": "Coin"},
                                             "ITA": {"c": 50, "unit": "Tp"}, "POL": {"c": 60, "unit": "Free"},
                                             "USA": {"unit": "Gem"}, "JAP": {"c": 70}})"));
    config().Configs.set("VNL_Opt", options);
    struct Case {
        const char* team;
        CurrencyType currency;
        int amount;
    };
    // A known unit is kept, an unknown one such as "Tp" or "Free" becomes None with its amount
    // intact. A missing amount counts as 100 and a missing unit as event cash, so a team without
    // an entry, ARG, costs 100 event cash.
    for (const auto& [team, currency, amount] : {Case{"BRZ", CurrencyType::Gem, 30},
                                                 {"FRA", CurrencyType::Coin, 40},
                                                 {"ITA", CurrencyType::None, 50},
                                                 {"POL", CurrencyType::None, 60},
                                                 {"USA", CurrencyType::Gem, 100},
                                                 {"JAP", CurrencyType::eCash, 70},
                                                 {"ARG", CurrencyType::eCash, 100}}) {
        const CurrencyToPay price = hub().VNLCtrl->GetCost(team);
        EXPECT_EQ(std::pair(price.Currency, price.Amount), std::pair(currency, amount)) << team;
    }
    // Answers the start with a lack of event cash, so the call ends in a message box and no
    // tournament is created; what matters is the body that was sent.
    session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string& content) {
        if (call.function != "StartNationaltour") return;
        status = 200;
        content = "NeedeCash";
    };
    hub().VNLCtrl->CreateToor("ITA", hub().VNLCtrl->GetCost("ITA"));
    session.until("MessageBox");
    // The 50 whose unit was None goes out as event cash, with the other two currencies at 0.
    EXPECT_EQ(session.wire().lastBody("StartNationaltour").dump(), R"({"eCash":50,"Gem":0,"Coin":0})");
    session.tap("btnNo");
    session.wire().tamper = nullptr;
    user().userMetaData.VNLPlay = -1;
    EXPECT_EQ(hub().VNLCtrl->GetCost("BRZ").Amount, 0) << "the first entry is free";
}

TEST_F(TournamentScreens, AHealCostsTheOptionsPriceForEachPeriodLeftAndOneMore) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    // A copy of the card, so the injuries tried below never reach the league's team.
    player card = *league.MyTeamData.players.at(0);
    // A period of 7 minutes at 1 event cash.
    for (const auto& [left, price] : {std::pair(3600, 9), {420, 2}, {419, 1}, {1, 1}}) {
        card.Injury = injury(1, serverNow(), serverNow() + left);
        EXPECT_EQ(league.healingPrice(card), price) << left;
    }
}

TEST_F(TournamentScreens, OnlyTheWorldCupsEndScreensGiveTheFirstStagesGift) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    tap("BackBtn");
    NationalTorCtrl& cup = enter("WorldCupCtrl", false);
    for (NationalTorCtrl* tour : {&league, &cup}) {
        for (const int rank : {1, 2}) {
            // The semi-final's gift was the last one taken.
            tour->Technic(0, 3);
            // Counted after the call above, so that only what closing the end screen adds is
            // measured.
            const int uses = techniqueUses(tour->MyTeamData);
            ObjectPooling::ins->implant_nationalTorView(
                [tour, rank](NationalTorView& view) { view.InitDor(0, rank, *tour); });
            session.until("NationalTorView");
            // The champion's trophy names its tournament on its plate.
            if (rank == 1) {
                EXPECT_THAT(session.textsOf("cupName"),
                            testing::ElementsAre(tour->isWorldCup() ? "جام جهانی" : "لیگ ملت‌ها"));
            }
            tap("close");
            session.wait(1);
            // For both the champion and the runner-up, the world cup adds 20 uses and opens a
            // prize window that must be confirmed. The league adds nothing and shows no such
            // window, so tapping its button would hang.
            const int gift = tour->isWorldCup() ? 20 : 0;
            EXPECT_EQ(techniqueUses(tour->MyTeamData), uses + gift) << nameOf(tour->_NationalTorType) << rank;
            if (gift > 0) tap("ShowPrize/window/body/buttons/ok");
            session.wait(1);
        }
    }
    // The prize button ends the tournament, so no gift is handed to its team.
    cup.Technic(0, 3);
    ObjectPooling::ins->implant_nationalTorView([&cup](NationalTorView& view) { view.InitDor(0, 1, cup); });
    tap("Prize");
    session.wait(1);
    EXPECT_FALSE(session.find("ShowPrize"));
    // Exactly one call in the whole test also shows that closing the four end screens above did
    // not end a tournament.
    EXPECT_EQ(callsOf("NationalTor_End"), 1);
}

TEST_F(TournamentScreens, AnUnfinishedClassicMatchAfterTheThirdLossStaysAtThree) {
    // The stored key marks a match that was begun and never finished. Continuing the ladder must
    // report it once and clear the key, but the loss it stands for may not raise the count from 3
    // to 4.
    start(R"({"profile": {"ClassicTrnmentType1": {"Step": 2, "Loss": 3}}, "store": {"SetLast_Classic_1": 1}})");
    tap("Tour1/Continu");
    session.wait(3);
    EXPECT_EQ(callsOf("endClassicTrnment"), 1);
    EXPECT_FALSE(store().has("SetLast_Classic_1"));
    EXPECT_EQ(hub().Tour1->MyTor.Loss, 3);
    // With three losses the ladder is over for play, so the button for the prize takes the place
    // of Play.
    EXPECT_TRUE(session.find("GetGift"));
    EXPECT_FALSE(session.find("Play"));
}

TEST_F(TournamentScreens, TheClassicBoxesShowTheCollectedAndTheNextPrize) {
    // Coins 50, 70, 90, ...; the superstar cards stand in for the regular ones; professional cards start at the fifth.
    for (const auto& [step, collected, next] :
         {std::tuple(1, std::vector<std::string>{"50 + ", "1 + "}, std::vector<std::string>{"70 + ", "0 + "}),
          {3, {"210 + ", "1 + "}, {"110 + ", "0 + "}},
          {13, {"2210 + ", "3 + ", "15 + "}, {"0"}}}) {
        // The doubled braces are the format library's escape for literal JSON braces; only the
        // single pair takes the step.
        start(fmt::format(R"({{"profile": {{"ClassicTrnmentType1": {{"Step": {}, "Loss": 0}}}}}})", step));
        tap("Tour1/Continu");
        // The collected coins are the sum up to the step: 50 + 70 + 90 = 210 at step 3, with 110
        // next. Thirteen prizes from 50 to 290 sum to 2210, and after them the next prize reads 0.
        for (const std::string& text : collected) {
            EXPECT_THAT(session.textsOf("collectedPrize"), testing::Contains(text)) << step;
        }
        for (const std::string& text : next) EXPECT_THAT(session.textsOf("nextPrize"), testing::Contains(text)) << step;
        // Coins and one kind of card give two texts. At step 13 the professional cards have begun,
        // which adds a third.
        EXPECT_EQ(std::ssize(session.textsOf("collectedPrize")), step == 13 ? 3 : 2) << step;
    }
}

// Goes through the tournament's calls in playing order. Each failure must leave balances and team
// unchanged and the screen usable, because the next part of the test continues from there.
TEST_F(TournamentScreens, ANationalCallThatFailsLeavesTheTournamentAsItWas) {
    start(R"({"profile": {"cups": {"VNL": 2}}})");
    failing("StartNationaltour");
    tap("VNLCtrl/EnterBtn");
    tap("Okbtn");
    tap("\"برزیل\"");
    tap("Done");
    expectSettled();
    // One call shows that a failed start is not repeated by itself; the user has to tap Done
    // again, as the test does next.
    EXPECT_EQ(callsOf("StartNationaltour"), 1);
    EXPECT_FALSE(hub().VNLCtrl->isStartTour());
    session.wire().tamper = {};
    tap("Done");
    takeStageGift();
    NationalTorCtrl& league = *hub().VNLCtrl;
    ASSERT_TRUE(league.isStartTour()) << "the user may confirm again";
    league.AddInjuriShild(20);

    const int gems = user().gem, uses = techniqueUses(league.MyTeamData);
    failing("NationalTor_buyTechnic");
    tap("Techniques");
    dismiss(localized("MSG_networkproblem"));
    EXPECT_EQ(std::pair(user().gem, techniqueUses(league.MyTeamData)), std::pair(gems, uses));

    const int cash = user().eCash, level = league.MyTeamData.players.at(0)->level;
    failing("Consume_eCash");
    tap("MyTeam");
    tap("\"تمرین\"");
    tap("Training1/Buy");
    tap("btnYes");
    dismiss(localized("MSG_networkproblem"));
    EXPECT_EQ(std::pair(user().eCash, league.MyTeamData.players.at(0)->level), std::pair(cash, level));
    tap("BackBtn");

    // First a failed status, then a good status with a body that cannot be parsed. In both cases
    // the result window must still come up and Next must work, with no event cash paid.
    for (const int status : {503, 200}) {
        answer("VNL_EndMatch", status, "<html>");
        winNext(league);
        session.until("Next");
        EXPECT_EQ(user().eCash, cash) << status;
        EXPECT_FALSE(session.find("MessageBox"));
        tap("Next");
    }

    // A failed closing keeps the tournament and asks again; the prize waits for the server.
    failing("NationalTor_End");
    league.CloseTor(-1);
    dismiss(localized("MSG_networkproblem"));
    // Dismissing the first box triggers a second attempt, which fails as well and brings the box
    // back, hence two calls in all.
    session.until("MessageBox");
    EXPECT_EQ(callsOf("NationalTor_End"), 2);
    EXPECT_TRUE(league.isStartTour());
    // The reply is changed while the second box is still open, so the attempt made by its button
    // gets status 200 with an unreadable body. The status alone is enough to close the tournament
    // here.
    answer("NationalTor_End", 200, "<html>");
    tap("Okbtn");
    session.wait(2);
    EXPECT_FALSE(league.isStartTour()) << "the server has closed it";
    EXPECT_EQ(user().getCupCount("VNL"), 2) << "an unreadable answer keeps the cups";
    EXPECT_FALSE(session.find("loading"));
}

TEST_F(TournamentScreens, AClassicCallThatFailsLeavesTheLadderAsItWas) {
    // Two losses leave the ladder playable, and the empty list of taken gifts leaves the gift of
    // step 3 open. Play therefore asks for the gift before it would start a match.
    start(R"({"profile": {"ClassicTrnmentType1": {"Step": 3, "Loss": 2, "TakedGift": []}}})");
    tap("Tour1/Continu");
    ClassicTrnment& ladder = hub().Tour1->MyTor;

    failing("stepAchievementGift");
    tap("Play");
    dismiss(localized("MSG_networkproblem"));
    EXPECT_TRUE(ladder.ThisStepHasGift());
    EXPECT_THAT(session.textsOf("Play"), testing::Contains("دریافت جازه"));

    session.wire().tamper = {};
    // Adds the third loss, taking the ladder from 2 to 3, so that the offer of further matches and
    // the prize button become available.
    Authorization::INS->endClassicTrnment(1, 0, {});
    failing("MoreMatchTrnment");
    tap("MoreMatch");
    session.wait(8);
    expectSettled();
    EXPECT_EQ(callsOf("MoreMatchTrnment"), 1);
    // The extra match was not granted, so the third loss must still stand.
    EXPECT_EQ(ladder.Loss, 3);

    failing("CloseTrnment");
    tap("GetGift");
    expectSettled();
    EXPECT_EQ(callsOf("CloseTrnment"), 1);
    EXPECT_TRUE(ladder.inTor);
    EXPECT_FALSE(session.find("OpenPackWin")) << "no prize without the server";

    failing("CreateClassicTrnment");
    tap("BackBtn");
    tap("Tour2/EnterBtn");
    tap("btnYes");
    dismiss("اتصال با سرور برقرار نشد");
    EXPECT_FALSE(hub().Tour2->MyTor.inTor);
    // Still the amount that start gave, so the failed purchase of the second ladder cost nothing.
    EXPECT_EQ(user().gem, 500);
    EXPECT_FALSE(session.find("loading"));
}

TEST_F(TournamentScreens, ADailyCallThatFailsShowsItsOwnNetworkText) {
    start(R"({"dayMatches": true})");
    tap("dayEnter");
    NationalLegue_Day& days = *hub().nationalLegue_Day;
    ASSERT_FALSE(days.All_DAY_Match.empty());
    // A copy, because the list it comes from is cleared further down while the match is still
    // needed.
    const Day_Match special = days.All_DAY_Match.front();
    // An empty home team is what makes this a special match; the record added below relies on its
    // being the first in the list.
    ASSERT_TRUE(special.HomeID.empty());
    const int coins = user().coin, gems = user().gem;

    // Which text appears depends on the currency the match is priced in, coins being looked at
    // before gems.
    const std::string lack = special.price.coin != 0 ? "سکه شما کم است" : "یاقوت شما کم است";
    for (const auto& [status, reply] : {std::pair{503, "<html>"}, {200, "<html>"}, {200, "costneeded"}}) {
        SCOPED_TRACE(reply);
        answer("Start_DayMatch", status, reply);
        tap("DayMatch0/box/MatchBtnRoot_H");
        // The hub is gone at the tap, before any reply.
        EXPECT_FALSE(hub().node().isActiveInTree());
        EXPECT_EQ(session.wire().lastBody("Start_DayMatch")["daymatchid"].asString(), special._id);
        // The reply is a plain character pointer here, so it is wrapped to compare the text and
        // not the address.
        if (std::string_view(reply) == "costneeded") {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(lack));
            session.tap("btnNo");
            session.wait(1);
        } else {
            // This key is in small letters, unlike the one in capitals that the national and
            // classic screens use; the two are separate texts.
            dismiss(localized("msg_networkproblem"));
        }
        EXPECT_FALSE(hub().node().isActiveInTree());
        EXPECT_FALSE(special.record()) << status;
        EXPECT_EQ(std::pair(user().coin, user().gem), std::pair(coins, gems));
        EXPECT_FALSE(session.find("\"شروع بازی\"")) << "no match starts";
        // The tap hid the hub and the failure did not bring it back, so the list is opened again
        // for the next reply.
        hub().showDayMatches();
        session.wait(1);
    }

    // A won match whose report fails pays nothing and keeps the record that the start gave.
    user().My_DayMatch = {{special._id, "H", false, {}}};
    Match won;
    won.sets = {{1, 25, 10}};
    failing("SetDayMatchResult");
    days.SetResult(special._id, won);
    dismiss(localized("msg_networkproblem"));
    EXPECT_EQ(user().gem, gems);
    EXPECT_TRUE(special.record()->sets.empty());

    failing("GetDayMatch");
    // With the list empty, init has to ask the server. Its failure leaves the list empty and shows
    // the NoMatch node, so a later init asks once more.
    days.All_DAY_Match.clear();
    days.init();
    dismiss(localized("msg_networkproblem"));
    EXPECT_TRUE(days.All_DAY_Match.empty());
    EXPECT_TRUE(session.find("NoMatch"));
    session.wire().tamper = {};
    days.init();
    session.wait(2);
    EXPECT_FALSE(days.All_DAY_Match.empty()) << "the next opening asks again";
}

}  // namespace
}  // namespace pertasa

namespace pertasa {
namespace {

TEST_F(TournamentScreens, AStoredTeamWithNoPlayersIsWrittenAgainFromTheTeamInMemory) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    // A copy taken before the reload, to compare the line-up against afterwards.
    const arange lineUp = league.MyTeamArange;
    store().setString("NationalTor_Team", R"({"players": []})");
    league.Init();
    const Json stored = Json::parse(store().getString("NationalTor_Team", "null"));
    EXPECT_EQ(stored["players"].size(), league.MyTeamData.players.size());
    // Equal sizes alone would also hold for two empty teams, so the team in memory must have at
    // least seven players too.
    EXPECT_GE(league.MyTeamData.players.size(), 7u);
    EXPECT_EQ(league.MyTeamArange.tojson().dump(), lineUp.tojson().dump()) << "the line-up is kept";
}

TEST_F(TournamentScreens, TheMainWindowShowsTheNextStageOnceAMatchHasClosedItsStage) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    winToTheLastGroupMatch(league);
    // Under the result of the last group match the window already names the stage that comes.
    session.until("Next");
    EXPECT_THAT(session.textsOf("TorLevel"), testing::ElementsAre(testing::HasSubstr("مرحله دوم گروهی")));
}

TEST_F(TournamentScreens, TheMainWindowListsOnlyTheFixturesOfTheCurrentStage) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    // A function and not a number, because the rows change with every refresh and have to be
    // counted anew.
    const auto rows = [] { return hub().nationalTorMatchWin->node().findNearest("RootPool")->childCount(); };
    session.wait(1);
    EXPECT_EQ(rows(), std::ssize(league.fixturesOf(1)));
    // A league whose final has been played: no stage 12 fixture, so no row.
    Match final(league.Myteam, "FRA", 39, 11);
    final.sets.assign(3, Set{0, 25, 20});
    league.AllMatch.push_back(final);
    // Stage 12 lies beyond the final's stage 11, so no fixture belongs to it. The added final must
    // not be listed in its place.
    league.CurLevel = 12;
    hub().nationalTorMatchWin->Refrsh();
    session.wait(1);
    EXPECT_EQ(rows(), 0);
}

TEST_F(TournamentScreens, PlayWithNoMatchOfTheUsersLeftPlaysTheStageWithoutHim) {
    start();
    NationalTorCtrl& league = enter("VNLCtrl");
    // A stored league whose third and later group rounds were lost: the user has nothing to play in stage 3.
    NationalState damaged = league;
    std::erase_if(damaged.AllMatch, [](const Match& match) { return match.torlevel > 2; });
    // The rounds that remain are all decided; otherwise an unplayed one could still count as the
    // user's next match.
    for (Match& match : damaged.AllMatch) match.sets.assign(3, Set{0, 25, 20});
    damaged.CurLevel = 3;
    store().setString("National_Tor_Json", damaged.toText());
    // Leaving and continuing makes the league load the damaged state just stored.
    tap("BackBtn");
    tap("VNLCtrl/Continu");
    session.wait(1);
    tap("Play");
    session.wait(1);
    // Play finishes stage 3 without a match of the user's and moves on to 4, so the damaged league
    // does not get stuck.
    EXPECT_EQ(league.CurLevel, 4);
}

}  // namespace
}  // namespace pertasa

namespace pertasa {
namespace {

TEST_F(TournamentScreens, AKnockoutCellOrFixtureRowReadsVsInCapitalsAndAPairingInSmallLetters) {
    start();
    enter("VNLCtrl");
    // The main window's rows of the first stage, none of them played.
    EXPECT_THAT(session.textsOf("RootPool"), testing::Contains("VS"));
    EXPECT_THAT(session.textsOf("RootPool"), testing::Not(testing::Contains("vs")));
    tap("Details");
    tap("\"حذفی\"");
    session.wait(1);
    EXPECT_THAT(session.textsOf("NationalTorDetails"), testing::Contains("VS"));
    tap("close");
    session.wait(1);
    tap("BackBtn");
    enter("WorldCupCtrl", false);
    tap("Details");
    tap("\"یک هشتم\"");
    session.wait(1);
    EXPECT_THAT(session.textsOf("NationalTorDetailsWC"), testing::Contains("vs"));
    EXPECT_THAT(session.textsOf("NationalTorDetailsWC"), testing::Not(testing::Contains("VS")));
}

}  // namespace
}  // namespace pertasa

namespace pertasa {
namespace {

TEST_F(TournamentScreens, ADailyRowIsDrawnFromTheUsersLastRecordOfItsMatch) {
    start(R"({"dayMatches": true})");
    tap("dayEnter");
    NationalLegue_Day& days = *hub().nationalLegue_Day;
    ASSERT_FALSE(days.All_DAY_Match.empty());
    const std::string id = days.All_DAY_Match.front()._id;
    // An older lost record, then the revenge that was started and won.
    user().My_DayMatch = {{id, "H", false, {Set{1, 10, 25}}}, {id, "H", true, {Set{1, 25, 12}}}};
    days.init();
    session.wait(1);
    EXPECT_THAT(session.textsOf("DayMatch0"), testing::Contains("12    -    25"));
    EXPECT_FALSE(session.find("DayMatch0/Vedio"));
}

TEST_F(TournamentScreens, ADailyRowsPriceIsInItsFirstCurrencyAndFreeOnlyForAnUnplayedSpecialMatch) {
    start(R"({"dayMatches": true})");
    tap("dayEnter");
    NationalLegue_Day& days = *hub().nationalLegue_Day;
    // One case: the home team, the three prices, and the icon and text the row should show.
    struct Row {
        const char* home;
        int coin, gem, eCash;
        CurrencyType icon;  // None: no icon
        std::string text;
    };
    // The first price that is not zero in the order coin, gem, event cash is shown: 1200, 10 and 5
    // give 1,200 coins. With all at zero the row reads 0 gems and not "free". A special match,
    // with no home team, is free even at a price of 100 coins.
    for (const Row& r : {Row{"BRZ", 0, 0, 0, CurrencyType::Gem, "0"},
                         {"BRZ", 1200, 10, 5, CurrencyType::Coin, "1,200"},
                         {"BRZ", 0, 10, 5, CurrencyType::Gem, "10"},
                         {"BRZ", 0, 0, 5, CurrencyType::eCash, "5"},
                         {"", 100, 0, 0, CurrencyType::None, "رایگان"},
                         {"", 0, 0, 0, CurrencyType::None, "رایگان"}}) {
        SCOPED_TRACE(testing::Message() << r.home << " " << r.coin << " " << r.gem << " " << r.eCash);
        Day_Match match;
        // Built from JSON through Init, with a window that opened a minute ago and ends in an
        // hour, so the match is running while it is drawn.
        match.Init(Json::object({{"_id", "row"},
                                 {"HomeID", r.home},
                                 {"AwayID", "FRA"},
                                 {"CoinPlayCost", r.coin},
                                 {"GemPlayCost", r.gem},
                                 {"eCashPlayCost", r.eCash},
                                 {"StartTime", serverNow() - 60},
                                 {"EndTime", serverNow() + 3600}}));
        // The list holds just this match, which makes its row DayMatch0. The records are cleared
        // because a played special match would not be shown as free.
        days.All_DAY_Match = {match};
        user().My_DayMatch.clear();
        days.init();
        session.wait(1);
        const Ref<Node> price = session.find("DayMatch0")->node->findNearest("Enter");
        const Ref<Node> icon = price->findNearest("icon");
        EXPECT_EQ(price->findNearest("amount")->get<Label>()->text(), r.text);
        EXPECT_EQ(icon->isActiveInTree(), r.icon != CurrencyType::None);
        // A free row hides its icon, so there is no picture to compare in that case.
        if (r.icon != CurrencyType::None) {
            EXPECT_EQ(icon->get<Image>()->picture(), ResourceCtrl::GetSprCurrency(r.icon));
        }
    }
}

}  // namespace
}  // namespace pertasa
