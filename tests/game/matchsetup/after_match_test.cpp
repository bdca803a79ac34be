// What the summary, the prize window, the match sounds and the server picker show and tell.

#include <set>

#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/loading.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_scene.h"
#include "game/match/player_statistics.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/prize_window.h"
#include "game/matchsetup/server_picker.h"
#include "game/menu/main_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/rank_change.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/squad/card_player.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

using enum TeamName;

std::vector<std::string> designEvents() {
    std::vector<std::string> names;
    for (const Json& event : phone().recorded("design")) names.push_back(event["name"].asString());
    return names;
}

void leaveToMenu(harness::Session& session) {
    session.wait(3);
    if (session.find("MatchSummary")) session.tap("Continue");
    session.wait(1);
    if (session.find("MatchPrizeWin")) session.tap("MatchPrizeWin/box/column/row/Continue");
    harness::waitForMenu(session);
}

// The summary of each of the first ten results is a step of the onboarding; later ones are not.
TEST_F(MatchSetup, TheSummaryOfEachOfTheFirstTenResultsIsAnOnboardingStep) {
    const struct {
        int wins;
        std::string step;
    } rows[] = {{1, "19-Match2Result_Show"},
                {4, "45-Match5Result_Show"},
                {6, "67-Match7Result_Show"},
                {9, "76-Match10Result_Show"},
                {10, ""}};
    for (const auto& row : rows) {
        harness::stageMatch(session, {.wins = row.wins, .type = MatchType::H2H});
        point(HomeTeam);
        const std::size_t before = designEvents().size();
        match().EndGameRobotGame();
        // While the onboarding lasts the summary continues by itself.
        session.wait(1);
        const std::vector<std::string> all = designEvents();
        const std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        const auto steps = std::ranges::count_if(sent, [](const std::string& name) {
            return name.starts_with("OnboardV3:") && name.ends_with("Result_Show");
        });
        if (row.step.empty()) {
            EXPECT_EQ(steps, 0) << row.wins;
        } else {
            EXPECT_EQ(steps, 1) << row.wins;
            EXPECT_THAT(sent, testing::Contains("OnboardV3:" + row.step)) << row.wins;
        }
        leaveToMenu(session);
    }
}

// The four rows compare serve, spike and block points and the other side's errors; the prize window's button says
// whether there is a prize to take.
TEST_F(MatchSetup, TheStatisticsRowsAndThePrizeButtonSayWhatTheyShow) {
    const std::vector<std::string> titles{"سرویس مستقیم", "اسپک مستقیم", "امتیاز دفاع", "خطای حریف"};
    for (const auto& [won, caption] : {std::pair{true, "دریافت جایزه"}, {false, "ادامه"}}) {
        playToSummary({.wins = 10, .type = MatchType::H2H}, won ? HomeTeam : AwayTeam);
        std::vector<std::string> shown;
        for (const std::string& text : session.textsOf("MatchSummary"))
            if (std::ranges::find(titles, text) != titles.end()) shown.push_back(text);
        EXPECT_EQ(shown, titles) << won;
        EXPECT_TRUE(shows("best")) << "the best players at the end of the match";
        session.tap("Continue");
        session.until("MatchPrizeWin");
        EXPECT_THAT(session.textsOf("MatchPrizeWin/box/column/row/Continue"), testing::ElementsAre(caption)) << won;
        session.tap("MatchPrizeWin/box/column/row/Continue");
        harness::waitForMenu(session);
    }
}

std::vector<std::string> offerEventsSince(std::size_t before) {
    const std::vector<std::string> all = designEvents();
    std::vector<std::string> offers;
    for (auto event = all.begin() + static_cast<std::ptrdiff_t>(before); event != all.end(); ++event)
        if (event->starts_with("AdsOffer:")) offers.push_back(*event);
    return offers;
}

// Each offer of a video names what it offers, and for the prize offers the story step last played.
TEST_F(MatchSetup, TheVideoOffersAfterAMatchAreAnnouncedByName) {
    std::set<std::string> seen;
    for (int played = 0; played < 12; ++played) {
        const bool won = played % 2 == 0;
        harness::stageMatch(session, {.wins = 10, .type = MatchType::Friendly});
        point(won ? HomeTeam : AwayTeam);
        const std::size_t before = designEvents().size();
        match().EndGameRobotGame();
        session.until("MatchSummary");
        const std::string step = std::to_string(launcher().LastStoryMStep);
        for (const std::string& event : offerEventsSince(before)) {
            EXPECT_EQ(event, won ? "AdsOffer:DoublePrize:show:" + step : "AdsOffer:LossAds:show") << won;
            seen.insert(event.substr(0, event.rfind("show") + 4));
        }
        if (!won) {
            const std::size_t asked = designEvents().size();
            summary().LossAdsCoinClick(true);
            session.wait(2);
            summary().LossAdsCoinClick(false);
            EXPECT_THAT(offerEventsSince(asked),
                        testing::ElementsAre("AdsOffer:LossAds:Click:" + step, "AdsOffer:LossAds:EndShow:" + step));
        } else if (played == 0) {
            session.tap("Continue");
            session.until("DoubleBtn");
            const std::size_t asked = designEvents().size();
            MatchPrizeWin& prizes = *matchScreen()._MatchPrizeWin;
            const int coins = prizes.WinCoin;
            prizes.doublePrize();
            ASSERT_TRUE(session.runUntil([&] { return prizes.WinCoin == 2 * coins; }, 30));
            EXPECT_THAT(offerEventsSince(asked), testing::ElementsAre("AdsOffer:DoublePrize:Click:" + step,
                                                                      "AdsOffer:DoublePrize:EndShow:" + step));
        }
        leaveToMenu(session);
    }
    EXPECT_THAT(seen, testing::ElementsAre("AdsOffer:DoublePrize:show", "AdsOffer:LossAds:show"));
}

// A friendly match lost by two points offers to take the last point back, for five seconds.
TEST_F(MatchSetup, TheSecondChanceCountsDownFromFiveAndIsAnnounced) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::Friendly});
    match().currentSet().homeScore = 3;
    match().currentSet().awayScore = 5;
    ASSERT_EQ(match()._MatchWinStatus, MatchWinStatus::Point);
    const std::size_t before = designEvents().size();
    match().EndGameRobotGame();
    session.until("ReSet");
    EXPECT_EQ(session.require("num").text, "5");
    session.wait(1.05f);
    EXPECT_EQ(session.require("num").text, "4");
    EXPECT_THAT(offerEventsSince(before), testing::Contains("AdsOffer:PointBack:Init"));
    const std::size_t asked = designEvents().size();
    summary().ReSet(true);
    session.wait(1);
    EXPECT_THAT(offerEventsSince(asked), testing::Contains("AdsOffer:PointBack:Click"));
}

// A second chance whose video is not watched stays on offer, its countdown stopped where it was: a set's quietly, with
// the offer announced again, a point's with the message that a video must be watched to its end.
TEST_F(MatchSetup, ASecondChanceWhoseVideoIsNotWatchedStaysOnOffer) {
    const std::string mustWatch = "برای دریافت جایزه باید ویدیو را کامل ببینید";
    for (const bool bySets : {false, true}) {
        harness::stageMatch(session, {.wins = 10, .type = MatchType::Friendly});
        match().currentSet().homeScore = 3;
        match().currentSet().awayScore = 5;
        if (bySets) {
            match()._MatchWinStatus = MatchWinStatus::Set;
            // At a set's end the offer comes by chance.
            for (int tries = 0; tries < 30 && !shows("ReSet"); ++tries) {
                summary().Reset();
                summary().Init2(true, true);
                session.wait(0.1f);
            }
        } else {
            match().EndGameRobotGame();
        }
        session.until("ReSet");
        const std::string left = session.require("num").text;
        service<Adverts>().failing = !bySets;
        const std::size_t asked = designEvents().size();
        summary().ReSet(true);
        if (bySets) {
            session.until("AdvertPlacard/close");
            session.tap("AdvertPlacard/close");
        }
        session.wait(7);
        service<Adverts>().failing = false;
        EXPECT_TRUE(shows("ReSet") && shows("Watch")) << bySets;
        EXPECT_EQ(session.require("num").text, left) << bySets;
        EXPECT_EQ(shows('"' + mustWatch + '"'), !bySets) << bySets;
        EXPECT_EQ(std::ranges::count(offerEventsSince(asked), "AdsOffer:PointBack:Init"), bySets ? 1 : 0) << bySets;
        if (bySets) continue;
        session.tap("Okbtn");
        session.tap("Decline");
        leaveToMenu(session);
    }
}

// The commentator speaks one collected line when his chance comes up, past the onboarding, and never over himself.
TEST_F(MatchSetup, TheCommentatorSpeaksByChanceAndNeverOverHimself) {
    const auto heard = [] {
        const AudioSource& voice = *Reporter::ins->node().getInTree<AudioSource>();
        return voice.isPlaying() && voice.clip ? voice.clip->name : std::string();
    };
    const auto silence = [&] {
        commentator().StopTalking();
        session.step();
    };
    std::string name;
    for (const Clip* clip : clipsInGroup("names"))
        if (!clip->name.ends_with("_H")) name = clip->name;
    ASSERT_FALSE(name.empty());

    harness::stageMatch(session, {.wins = 10, .type = MatchType::H2H});
    silence();
    const struct {
        std::vector<std::string> tags;
        int chance;
        bool answer;
        std::string heardBefore, heardAfter;
    } rows[] = {
        {{"Hello"}, 100, true, "", "Hello"},
        // A line that is still playing is not cut.
        {{"END"}, 100, true, "Hello", "Hello"},
        {{"END"}, 0, false, "", ""},
        {{}, 100, true, "", ""},
    };
    for (const auto& row : rows) {
        if (row.heardBefore.empty()) silence();
        for (const std::string& tag : row.tags) commentator().Add_To_Temp(tag);
        EXPECT_EQ(commentator().Talk(row.chance), row.answer) << row.chance;
        session.step();
        EXPECT_EQ(heard().substr(0, row.heardAfter.size()), row.heardAfter) << row.chance;
        EXPECT_EQ(heard().empty(), row.heardAfter.empty()) << row.chance;
    }

    // The next tag follows the line 0.2 s after it ends.
    silence();
    commentator().Add_To_Temp("Hello");
    commentator().Talk(100, "Start");
    ASSERT_TRUE(session.runUntil([&] { return heard().starts_with("Start"); }, 20));
    silence();
    commentator().Talk_Name(100, name, true);
    session.step();
    EXPECT_EQ(heard(), name + "_H");
    // A name without its line plays nothing.
    silence();
    commentator().Talk_Name(100, "nobody", false);
    session.step();
    EXPECT_EQ(heard(), "");

    // During the onboarding only names are called out.
    harness::stageMatch(session, {.wins = 2, .type = MatchType::H2H});
    silence();
    commentator().Add_To_Temp("Hello");
    EXPECT_FALSE(commentator().Talk(100));
    session.step();
    EXPECT_EQ(heard(), "");
    commentator().Talk_Name(100, name, false);
    session.step();
    EXPECT_EQ(heard(), name);
}

// A better place has a green arrow, a worse one a red arrow turned the other way.
TEST_F(MatchSetup, TheRankPopUpsArrowShowsTheDirectionOfTheMove) {
    logIn(6);
    profile& user = Authorization::INS->user;
    const struct {
        int before, now;
        Color color;
        float mirror;
    } rows[] = {{12, 9, {0, 1, 0, 1}, 1}, {9, 12, {1, 0, 0, 1}, -1}};
    for (const auto& row : rows) {
        user.KZL19_DayLeaderBoard_rank = row.before;
        Ref<Node> arrow;
        ObjectPooling::ins->implant_showRank([&](ShowRank& popup) {
            popup.Init(row.now);
            for (const auto& image : popup.node().getAllInTree<Image>())
                if (image->node().name() != "logo") arrow = image->node();
        });
        session.wait(0.5f);
        session.shot("rank-move");
        ASSERT_TRUE(arrow);
        const Color shown = arrow->get<Image>()->color;
        EXPECT_EQ(std::tie(shown.r, shown.g, shown.b, shown.a),
                  std::tie(row.color.r, row.color.g, row.color.b, row.color.a))
            << row.before << " to " << row.now;
        EXPECT_EQ(arrow->localScale.x, row.mirror) << row.before << " to " << row.now;
        session.wait(5);
    }
}

TEST_F(MatchSetup, TheCrowdsReactionsAndATargetHitAreLogged) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::H2H});
    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    MatchSoundCtrl::INS->PlayRandom(SoundGropeType::owe, false, false);
    MatchSoundCtrl::INS->PlayRandom(SoundGropeType::chearing, false, false);
    MatchSoundCtrl::INS->PlaysiblCollision();
    EXPECT_EQ(std::ranges::count(lines, "=>> 1"), 2);
    EXPECT_EQ(std::ranges::count(lines, "PlaysiblCollision"), 1);
}

// The picker shows every player but the liberos, as many as it has cards for, and the seconds left.
TEST_F(MatchSetup, TheServerPickerShowsTheSquadWithoutLiberosAndTheSecondsLeft) {
    harness::stageMatch(session, {.wins = 10});
    SelectSrvPlayer& picker = *matchScreen().selectSrvPlayer;
    const PlayerList& squad = Authorization::INS->user.MyTeam.players;
    const auto shownCards = [&] {
        int count = 0;
        for (const auto& card : picker.node().getAllInTree<Card_Player>()) count += card->node().isActiveInTree();
        return count;
    };
    const int capacity = static_cast<int>(picker.node().getAllInTree<Card_Player>().size());
    const auto fieldable = [](const PlayerList& cards) {
        return static_cast<int>(
            std::ranges::count_if(cards, [](const PlayerPtr& card) { return card->post != PlayerPost::L; }));
    };
    const PlayerList seven(squad.begin(), squad.begin() + arange::kSize);
    const PlayerList three(squad.begin(), squad.begin() + 3);
    for (const PlayerList* cards : {&squad, &seven, &three}) {
        picker.Init(*cards, 5);
        session.step();
        EXPECT_EQ(shownCards(), std::min(fieldable(*cards), capacity)) << cards->size();
        EXPECT_THAT(session.textsOf("SelectSrvPlayer"), testing::Contains("5"));
    }
    picker.UpdateTimer(3);
    session.step();
    EXPECT_THAT(session.textsOf("SelectSrvPlayer"), testing::Contains("3"));
    EXPECT_LT(fieldable(seven), arange::kSize) << "the first seven hold a libero";
}

// Each group has its source: the two ambiences their own, every other group the first idle general source, and the
// announcer's three names the one announcer group.
TEST_F(MatchSetup, EachSoundGoesToTheSourceOfItsGroup) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::H2H});
    MatchSoundCtrl& sounds = *MatchSoundCtrl::INS;
    const auto sources = sounds.node().getAllInTree<AudioSource>();
    ASSERT_GE(sources.size(), 4u);
    const auto silence = [&] {
        for (const auto& source : sources) source->stop();
    };
    // The source that plays, from the general ones when `general`, and what it plays.
    const auto playing = [&](bool general) -> std::pair<int, const AudioSource*> {
        for (std::size_t i = general ? 2 : 0; i < sources.size(); ++i)
            if (sources[i]->isPlaying() && sources[i]->clip) return {static_cast<int>(i), sources[i].get()};
        return {-1, nullptr};
    };
    using enum SoundGropeType;
    const struct {
        std::function<void()> play;
        int source;  // -1 for the first idle general source
        std::string clip;
        bool loops;
    } rows[] = {
        {[&] { sounds.PlayRandom(Soot_Short, false, false); }, -1, "Stadium_Announcer", false},
        {[&] { sounds.PlayRandom(Soot_Long, true, false); }, -1, "Stadium_Announcer", true},
        {[&] { sounds.PlayRandom(Stadium_Announcer, false, false); }, -1, "Stadium_Announcer", false},
        {[&] { sounds.PlayOnceRandome("Soot_Short"); }, -1, "Soot_Short", false},
        {[&] { sounds.PlayOnceRandome("Soot_Long"); }, -1, "Soot_Long", false},
        {[&] { sounds.PlayRandom(Ambiance, true, true); }, 0, "Ambiance", true},
        {[&] { sounds.PlayRandom(excited_Ambiance, false, true); }, 1, "excited_Ambiance", false},
        {[&] { sounds.PlayRandom(Win, false, false); }, -1, "Win", false},
        {[&] { sounds.PlayRandom(Score_OppTeam, true, false); }, -1, "Score_OppTeam", true},
    };
    for (const auto& row : rows) {
        silence();
        row.play();
        const auto [index, source] = playing(row.source < 0);
        ASSERT_NE(source, nullptr) << row.clip;
        EXPECT_EQ(index, row.source < 0 ? 2 : row.source) << row.clip;
        EXPECT_TRUE(source->clip->name.starts_with(row.clip)) << row.clip << " got " << source->clip->name;
        EXPECT_EQ(source->loops, row.loops) << row.clip;
    }

    // With every general source busy a sound is skipped.
    silence();
    for (std::size_t i = 2; i < sources.size(); ++i) sources[i]->play(findClip("Win"));
    sounds.PlayOnceRandome("SimpleSrv");
    sounds.PlayRandom(Loss, false, false);
    for (std::size_t i = 2; i < sources.size(); ++i) EXPECT_EQ(sources[i]->clip->name, "Win") << i;

    // A repeated group goes on with the next clip once the first has ended.
    silence();
    sounds.PlayRandom(Stadium_Announcer, false, true);
    const float length = playing(true).second->clip->seconds;
    session.wait(length + 0.1f);
    const auto [index, source] = playing(true);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip->name, "Stadium_Announcer");
}

// The continue button of a friendly match waits for its report, then leads to the board's change when that is on.
TEST_F(MatchSetup, ThePrizeWindowContinuesAFriendlyMatchOnlyOnceItIsReported) {
    const struct {
        MatchType type;
        bool board, reported;
        std::string_view next;  // "board", "back" or "" for nothing
    } rows[] = {
        {MatchType::Friendly, true, true, "board"}, {MatchType::Friendly, true, false, ""},
        {MatchType::Friendly, false, true, "back"}, {MatchType::Friendly, false, false, ""},
        {MatchType::H2H, true, false, "back"},
    };
    for (const auto& row : rows) {
        config().Configs.set("AfterMatchLeaderboard", row.board);
        // Past the match whose board is introduced by the coach.
        playToSummary({.wins = 12, .type = row.type}, AwayTeam);
        session.tap("Continue");
        session.until("MatchPrizeWin");
        config().Configs.set("AfterMatchLeaderboard", row.board);
        Connector::ins->mainMenu->friendlyMode->LastEndMatchAction = row.reported ? 1 : 0;
        const std::string seen = fmt::format("{} board {} reported {}", nameOf(row.type), row.board, row.reported);
        MatchPrizeWin& prizes = *matchScreen()._MatchPrizeWin;
        prizes.click();
        session.wait(1);
        const bool board =
            matchScreen()._ChangeLeaderBoard && matchScreen()._ChangeLeaderBoard->node().isActiveInTree();
        EXPECT_EQ(board, row.next == "board") << seen;
        EXPECT_EQ(shows("MatchPrizeWin"), row.next.empty()) << seen;
        Connector::ins->mainMenu->friendlyMode->LastEndMatchAction = 1;
        if (row.next.empty()) prizes.click();
        session.wait(1);
        if (matchScreen()._ChangeLeaderBoard && matchScreen()._ChangeLeaderBoard->node().isActiveInTree())
            matchScreen()._ChangeLeaderBoard->Click();
        harness::waitForMenu(session);
    }
}

// The doubling is offered on a win past the first ten matches; a video cut short keeps both the offer and the coins,
// and doubling nothing gives the friendly match's coins.
TEST_F(MatchSetup, TheDoublingIsOfferedPastTheFirstMatchesAndKeptWhenTheVideoIsCut) {
    const struct {
        int wins;
        bool won, offered;
    } rows[] = {{9, true, false}, {10, true, true}, {10, false, false}};
    for (const auto& row : rows) {
        playToSummary({.wins = row.wins, .type = MatchType::H2H}, row.won ? HomeTeam : AwayTeam);
        session.tap("Continue");
        session.wait(1);
        EXPECT_EQ(shows("DoubleBtn"), row.offered) << row.wins << (row.won ? " won" : " lost");
        if (!row.offered) {
            leaveToMenu(session);
            continue;
        }
        MatchPrizeWin& prizes = *matchScreen()._MatchPrizeWin;
        const int coins = prizes.WinCoin;
        service<Adverts>().failing = false;
        prizes.doublePrize();
        session.until("AdvertPlacard/close", 20);
        session.tap("AdvertPlacard/close");
        session.wait(2);
        if (shows("Okbtn")) session.tap("Okbtn");
        session.wait(1);
        EXPECT_TRUE(shows("DoubleBtn"));
        EXPECT_EQ(prizes.WinCoin, coins);

        prizes.WinCoin = 0;
        prizes.EndDoubleCoinAds();
        session.wait(1);
        EXPECT_EQ(prizes.WinCoin, friendlyCoins());
        EXPECT_FALSE(shows("DoubleBtn"));
        EXPECT_THAT(session.textsOf("MatchPrizeWin"), testing::Contains(std::to_string(friendlyCoins())));
        leaveToMenu(session);
    }
}

// The result follows the user's side wherever it plays; a classic match compares the controller's own scores.
TEST_F(MatchSetup, TheSummaryJudgesTheUsersSideByTheRuleOfItsMatch) {
    const struct {
        MatchType type;
        bool atHome;
        TeamName scorer;
        bool won;
    } rows[] = {
        {MatchType::DayMatch, false, AwayTeam, true}, {MatchType::DayMatch, false, HomeTeam, false},
        {MatchType::DayMatch, true, HomeTeam, true},  {MatchType::Classic, true, HomeTeam, true},
        {MatchType::Classic, true, AwayTeam, false},  {MatchType::H2H, true, AwayTeam, false},
        {MatchType::H2H, true, HomeTeam, true},
    };
    for (const auto& row : rows) {
        playToSummary({.wins = 10, .type = row.type, .userAtHome = row.atHome}, row.scorer);
        const std::string seen =
            fmt::format("{} at home {} scored by {}", nameOf(row.type), row.atHome, nameOf(row.scorer));
        EXPECT_EQ(summary().IsWin, row.won) << seen;
        EXPECT_EQ(shows("\"پیروزی\""), row.won) << seen;
        EXPECT_EQ(shows("\"شکست\""), !row.won) << seen;
        leaveToMenu(session);
    }
}

// At a match's end only a friendly match lost by exactly two points offers a second chance, once in a match.
TEST_F(MatchSetup, OnlyAFriendlyMatchLostByTwoOffersASecondChanceAtItsEnd) {
    const struct {
        MatchType type;
        int home, away;
        bool offered;
    } rows[] = {
        {MatchType::Friendly, 3, 5, true}, {MatchType::Friendly, 3, 6, false}, {MatchType::Friendly, 5, 3, false},
        {MatchType::H2H, 3, 5, false},     {MatchType::Classic, 3, 5, false},  {MatchType::DayMatch, 3, 5, false},
    };
    for (const auto& row : rows) {
        harness::stageMatch(session, {.wins = 10, .type = row.type});
        ASSERT_NE(match()._MatchWinStatus, MatchWinStatus::Set) << nameOf(row.type);
        match().currentSet().homeScore = row.home;
        match().currentSet().awayScore = row.away;
        match().EndGameRobotGame();
        session.until("MatchSummary");
        session.wait(0.5f);
        const std::string seen = fmt::format("{} {}:{}", nameOf(row.type), row.home, row.away);
        EXPECT_EQ(shows("ReSet"), row.offered) << seen;
        if (row.offered) {
            // The same match ending so again makes no second offer.
            session.tap("Decline");
            summary().Init2(false, true);
            session.wait(0.5f);
            EXPECT_FALSE(shows("ReSet")) << seen;
        }
        leaveToMenu(session);
    }
}

// A story retry whose report fails leaves the summary open without its busy mark; one that is answered starts the
// same step again against the same team.
TEST_F(MatchSetup, AStoryRetryStartsTheStepAgainOnlyOnceItsReportIsAnswered) {
    const StoryStep step{1, "", "challenge", 30, {{StepChallangeNam::win}}};
    harness::stageMatch(session, {.wins = 10, .type = MatchType::story, .story = step});
    const std::string opponent = match().AwayTeam->TeamData.teamname;
    match().EndGame(0, 1, false);
    session.until("MatchSummary");
    session.wait(1);
    // A story summary shows its stars and targets in place of the statistics.
    EXPECT_TRUE(shows("storyResult"));
    EXPECT_FALSE(shows("staticPanel"));
    session.wire().state = harness::NetState::down;
    summary().Retry();
    session.wait(20);
    session.wire().state = harness::NetState::ok;
    EXPECT_TRUE(shows("MatchSummary"));
    EXPECT_FALSE(shows("MatchSummary/Loading"));
    if (shows("Okbtn")) session.tap("Okbtn");

    summary().Retry();
    session.wait(1);
    waitForPlay();
    EXPECT_EQ(match().MatchType, MatchType::story);
    EXPECT_EQ(match().AwayTeam->TeamData.teamname, opponent);
    EXPECT_EQ(launcher().CurrentStoryLevelData.type, "challenge");
    EXPECT_FALSE(shows("MatchSummary"));
}

// A side that scored nothing shows "0" and an empty bar; the other side's bars are its share of its own total.
TEST_F(MatchSetup, TheStatisticsRowsShowEachSidesShareOfItsOwnTotal) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::H2H});
    staticPanel& panel = *world().find("MatchSummary")->getInTree<staticPanel>(Search::All);
    using enum PlayerStaticsActions;
    PlayerStaticHandler home, away;
    for (const auto action : {ServePoints, ServePoints, SpikePoints, BlockPoints}) home.SetStatics("h", action);
    panel.init(home, away, false);
    session.step();
    // The home total is its serve, spike and block points and the away errors: 4.
    const struct {
        int row;
        std::string right, left;
        float rightFill;
    } rows[] = {{0, "2", "0", 0.5f}, {1, "1", "0", 0.25f}, {2, "1", "0", 0.25f}, {3, "0", "0", 0}};
    const std::vector<Ref<statisticObj>> shown = panel.node().getAllInTree<statisticObj>();
    ASSERT_EQ(shown.size(), 4u);
    for (const auto& row : rows) {
        const Node& line = shown.at(row.row)->node();
        EXPECT_EQ(line.findNearest("textR")->get<Label>()->text(), row.right) << row.row;
        EXPECT_EQ(line.findNearest("textL")->get<Label>()->text(), row.left) << row.row;
        EXPECT_FLOAT_EQ(line.findNearest("fillR")->get<Slider>()->fraction(), row.rightFill) << row.row;
        EXPECT_FLOAT_EQ(line.findNearest("fillL")->get<Slider>()->fraction(), 0) << row.row;
    }
    EXPECT_FALSE(panel.node().findNearest("best")->isActiveInTree());
}

// A second chance watched to its end takes the opponent's last point back, and the match goes on.
TEST_F(MatchSetup, AWatchedSecondChanceTakesBackTheLastPointAndPlayGoesOn) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::Friendly});
    match().currentSet().homeScore = 3;
    match().currentSet().awayScore = 5;
    match().EndGameRobotGame();
    session.until("ReSet");
    summary().ReSet(true);
    session.until("AdvertPlacard", 20);
    ASSERT_TRUE(session.runUntil([&] { return !shows("AdvertPlacard"); }, 60));
    session.wait(1);
    EXPECT_FALSE(shows("MatchSummary"));
    EXPECT_FALSE(shows("ReSet/Loading"));
    EXPECT_EQ(match().currentSet().awayScore, 4);
    EXPECT_TRUE(Connector::ins->InMatch);
}

// A story step played in sets gives the set difference as stars when it asks for one, else the set wins; until a
// side has three sets the set just played decides the panel, and the next set is announced.
TEST_F(MatchSetup, AStoryStepInSetsGivesItsStarsByTheSetWins) {
    using enum StepChallangeNam;
    const struct {
        std::vector<StoryStepChalenge> asks;
        std::vector<std::pair<int, int>> sets;
        int stars;
        bool won, nextSet;
    } rows[] = {
        {{{Set_Diff}}, {{9, 3}, {9, 4}, {2, 9}, {9, 5}}, 2, true, false},
        {{{Set_Diff}}, {{3, 9}, {9, 4}, {2, 9}, {5, 9}}, 0, false, false},
        {{{Set_Diff}}, {{9, 3}, {2, 9}, {9, 5}}, 1, true, true},
        {{{Set_Win}}, {{9, 3}, {2, 9}, {9, 5}, {9, 1}}, 3, true, false},
        {{{Set_Win}}, {{9, 3}, {2, 9}, {9, 5}, {4, 9}}, 2, false, true},
        {{{Set_Win}, {Set_Diff}}, {{9, 3}, {9, 4}, {2, 9}, {9, 5}}, 2, true, false},
        {{{win}}, {{9, 3}, {9, 4}, {9, 5}}, 0, true, false},
    };
    for (const auto& row : rows) {
        const StoryStep step{.level = 1, .type = "set", .time = 600, .challange = row.asks};
        harness::stageMatch(session, {.wins = 10, .type = MatchType::story, .story = step});
        std::string seen;
        match().PlayedMatch.sets.clear();
        for (const auto& [home, away] : row.sets) {
            match().PlayedMatch.sets.push_back({static_cast<int>(match().PlayedMatch.sets.size()) + 1, home, away});
            seen += fmt::format("{}:{} ", home, away);
        }
        match().CurSetsOfMatch = static_cast<int>(row.sets.size()) - 1;
        const auto lit = [&] {
            int shown = 0;
            for (const auto& star : world().find("MatchSummary")->findNearest("Star")->getAllInTree<Image>())
                shown += star->node().name() == "anim";
            return shown;
        };
        summary().Init2(true, false);
        seen += nameOf(row.asks.front().Nam);
        // The stars light one by one, half a second apart.
        for (int star = 1; star < row.stars; ++star) {
            session.wait(0.25f);
            EXPECT_EQ(lit(), star) << seen;
            session.wait(0.25f);
        }
        session.wait(2);
        EXPECT_EQ(summary().StoryStars, row.stars) << seen;
        EXPECT_EQ(summary().IsWin, row.won) << seen;
        EXPECT_EQ(shows("nextSet"), row.nextSet) << seen;
        EXPECT_EQ(lit(), row.stars) << seen;
    }
}

// Leaving the summary of a set that decides nothing starts the next set at normal speed, with no prize window;
// leaving that of a match's third set goes through the prizes to the menu.
TEST_F(MatchSetup, LeavingTheSummaryOfASetGoesOnWithTheMatch) {
    for (const bool decided : {false, true}) {
        harness::stageMatch(session, {.wins = 10, .type = MatchType::Friendly});
        match()._MatchWinStatus = MatchWinStatus::Set;
        match().PlayedMatch.sets =
            decided ? std::vector<Set>{{1, 9, 3}, {2, 9, 4}, {3, 9, 5}} : std::vector<Set>{{1, 9, 3}};
        match().CurSetsOfMatch = static_cast<int>(match().PlayedMatch.sets.size()) - 1;
        summary().Init2(true, false);
        session.wait(1);
        world().timeScale = 0.5f;
        session.tap("Continue");
        session.wait(1);
        EXPECT_FALSE(shows("MatchSummary")) << decided;
        EXPECT_EQ(shows("MatchPrizeWin"), decided);
        if (decided) {
            session.tap("MatchPrizeWin/box/column/row/Continue");
            harness::waitForMenu(session);
            EXPECT_EQ(world().timeScale, 1);
            continue;
        }
        EXPECT_EQ(world().timeScale, 1);
        session.wait(3);
        EXPECT_TRUE(Connector::ins->InMatch);
        EXPECT_EQ(match().CurSetsOfMatch, 1);
        EXPECT_EQ(match().currentSet().homeScore + match().currentSet().awayScore, 0);
    }
}

// The loss advert's button shows the loading overlay while its video is asked for; the video's end tells its event
// and changes nothing else.
TEST_F(MatchSetup, TheLossAdvertShowsTheOverlayWhileItsVideoIsAskedFor) {
    playToSummary({.wins = 10, .type = MatchType::Friendly}, AwayTeam);
    EXPECT_FALSE(Connector::ins->loading->node().isActive());
    summary().LossAdsCoinClick(true);
    session.step();
    // The menu's overlay, which stays behind the match screen.
    EXPECT_TRUE(Connector::ins->loading->node().isActive());
    session.wait(3);
    const std::size_t before = designEvents().size();
    summary().LossAdsCoinClick(false);
    session.wait(1);
    EXPECT_THAT(offerEventsSince(before),
                testing::ElementsAre("AdsOffer:LossAds:EndShow:" + std::to_string(launcher().LastStoryMStep)));
    EXPECT_TRUE(shows("MatchSummary"));
    EXPECT_FALSE(summary().IsWin);
}

// The doubled coins show half a second of game time after the video's reward.
TEST_F(MatchSetup, TheDoubledCoinsShowHalfASecondAfterTheirReward) {
    playToSummary({.wins = 10, .type = MatchType::H2H}, HomeTeam);
    session.tap("Continue");
    session.until("DoubleBtn");
    MatchPrizeWin& prizes = *matchScreen()._MatchPrizeWin;
    const int coins = prizes.WinCoin;
    ASSERT_GT(coins, 0);
    prizes.EndDoubleCoinAds();
    ASSERT_TRUE(session.runUntil([&] { return prizes.WinCoin == 2 * coins; }, 10));
    const auto coinText = [&] { return session.textsOf("CoinRow"); };
    EXPECT_THAT(coinText(), testing::Contains(std::to_string(coins)));
    session.wait(0.4f);
    EXPECT_THAT(coinText(), testing::Contains(std::to_string(coins)));
    session.wait(0.15f);
    EXPECT_THAT(coinText(), testing::Contains(std::to_string(2 * coins)));
    leaveToMenu(session);
}

}  // namespace
}  // namespace pertasa
