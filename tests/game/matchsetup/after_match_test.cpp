// What the summary, the prize window, the match sounds and the server picker show and tell.

#include <set>

#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/ui/image.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/prize_window.h"
#include "game/matchsetup/server_picker.h"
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
        harness::stageMatch(session, {.wins = 10, .type = MatchType::H2H});
        point(won ? HomeTeam : AwayTeam);
        match().EndGameRobotGame();
        session.until("MatchSummary");
        session.wait(1);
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

}  // namespace
}  // namespace pertasa
