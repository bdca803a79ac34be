// What the online panels and the pre-match screen show before a match.

#include "engine/core/key_value_store.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/inspection.h"
#include "engine/ui/text_input.h"
#include "game/frame/back_button.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/modes/story.h"
#include "game/progress/season_ctrl.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/server/realtime_client.h"
#include "game/tournaments/tournament_menu.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

using testing::Contains;
using testing::Not;

// Works on its own copy, so a literal can be passed in. The text must hold a '#': without one,
// find gives npos and replace throws std::out_of_range. Only the first '#' is filled, so "# x #"
// with 25 becomes "25 x #".
std::string replaced(std::string text, int point) {
    text.replace(text.find('#'), 1, std::to_string(point));
    return text;
}

// Builds the expected rules from the same Connector answers for the type, so the expectation
// follows the configured win status and point. Only the Point text uses the point; the Set text
// has its 3 written in.
std::string rulesOf(MatchType type) {
    const int point = Connector::ins->GetMachPoint(type);
    switch (Connector::ins->GetMatchWinStatus(type)) {
        case MatchWinStatus::Set: return "هر تیمی که زودتر پیروز 3 ست شود برنده مسابقه میشود";
        case MatchWinStatus::Point:
            return replaced(
                "هر تیمی زودتر به امتیاز # برسد برنده مسابقه میشود تیم برنده باید حداقل 2 امتیاز بیشتر از "
                "تیم دیگر داشته باشد",
                point);
        // Leaves the switch for the return below it, which also gives the function a result for a
        // status outside the three cases.
        case MatchWinStatus::Time: break;
    }
    // This text is spelled with the Arabic letter ي, while the two above use the Persian ی. The
    // strings are compared exactly, so unifying the spelling here would break the match.
    return "زمان هر بازي 120 ثانيه مفيد ميباشد\nهر تيمي که بيشترين امتياز را کسب کند برنده مسابقه "
           "ميشود\nدر صورت تساوي 30 ثانيه اضافه ميشود";
}

// The number at place n counted from 1, the last for a place past the end and the first for 0 or less.
int pickFor(std::string_view list, int n) {
    const std::vector<int> numbers = config().FindConfig_intList(list);
    // An empty list has to leave here: the size 0 minus 1 would wrap to a huge index and at()
    // would throw.
    if (numbers.empty()) return 0;
    // The max runs on the signed number first, because a negative n turned into size_t would
    // become huge and pick the last entry. With four numbers, n = 6 gives min(6, 4) - 1 = index 3,
    // and n = -2 gives index 0.
    return numbers.at(std::min<std::size_t>(std::max(n, 1), numbers.size()) - 1);
}

TEST_F(MatchSetup, TheOnlinePanelsShowStandingsLocksAndThePracticeStock) {
    harness::given(session, Json::object({{"wins", 8}, {"level", 3}}));
    profile& user = Authorization::INS->user;
    // The day's value and rank are set to -1 and have to appear as "0" on the panel, while the
    // week's 25 and 7 appear unchanged.
    user.KZL19_DayLeaderBoard = -1;
    user.KZL19_DayLeaderBoard_rank = -1;
    user.KZL19_WeakLeaderBoar = 25;
    user.KZL19_WeakLeaderBoar_Rank = 7;
    // The alarm is switched on and the corner button given another type beforehand, so that the
    // checks after the tap prove that opening the panel changes both.
    Connector::ins->mainMenu->ShowMatchAlarm(true);
    Connector::ins->mainMenu->topMenu->backBtn->ChegeStatus(BackBtn::BackType::Inf);
    session.tap("Match");
    session.until("Stage0/column/Play");
    EXPECT_FALSE(shows("Match/Alarm"));
    EXPECT_EQ(Connector::ins->mainMenu->topMenu->backBtn->MyType, BackBtn::BackType::Home);
    for (const auto& [field, text] :
         {std::pair{"DayPoint", "0"}, {"DayRank", "0"}, {"WeakPoint", "25"}, {"WeakRank", "7"}})
        EXPECT_EQ(session.require(field).text, text) << field;
    // A level-3 account: the online stages open at levels 0, 3 and 4, the duel's at 0 and 4.
    for (const auto& [lock, locked] : {std::pair{"Stage0/Lock", false}, {"Stage1/Lock", false}, {"Stage2/Lock", true}})
        EXPECT_EQ(shows(lock), locked) << lock;

    session.tap("BackBtn");
    session.until("Crest");
    // The stock is emptied before the panel opens, so its label has to read 0/3 and the Practice
    // button has to ask its question instead of searching.
    store().setInt("OpenSRVMacthCount", 0);
    session.tap("Match1v1");
    session.until("OpenMacthCount");
    EXPECT_FALSE(shows("Stage4/Lock"));
    EXPECT_TRUE(shows("Pro/Lock"));
    EXPECT_EQ(session.require("OpenMacthCount").text, "بازی تمرینی  0/3");
    session.tap("Practice");
    session.until("\" بازی تمرینی شما تمام شده\nبا دیدن ویدیو تبلیغاتی کوتاه 3 دست بازی تمرینی  بدست بیارید\"");
    session.tap("\"خیر\"");
    // A search would need a moment to appear, so checking for its absence right after the tap
    // could pass too early.
    session.wait(3);
    EXPECT_FALSE(shows("onlineSeacrh"));
    EXPECT_EQ(store().getInt("OpenSRVMacthCount", 3), 0);
    EXPECT_EQ(session.require("OpenMacthCount").text, "بازی تمرینی  0/3");
}

// Each kind of pre-match screen has its title, its rules and its prizes.
TEST_F(MatchSetup, ThePreMatchScreenShowsTheRulesAndPrizesOfItsKindOfMatch) {
    logIn();
    const int level = UlmoraBackEnd::Ins->CurrentUser.level;
    const teamdata& mine = Authorization::INS->user.MyTeam;
    // The national rules have a wording of their own, so they don't come from rulesOf; only the
    // point of a set is filled in.
    const std::string national = replaced(
        "بازي در 3 ست برگزار ميشود\n2 اختلاف ست براي پيروزي در مسابقه\nهر ست # امتياز\n2 اختلاف امتياز براي "
        "پيروزي در هر ست",
        Connector::ins->GetMachPoint(MatchType::National));
    const std::string coins = std::to_string(pickFor("BaceLayer_Prize_Coin", level));
    const std::string cash = "+" + std::to_string(config().FindConfigInt("VNL_eCash", 5));
    struct Row {
        MatchType type;
        std::string title, rules;
        std::vector<std::string> prizes;
    };
    // An empty prize list means that the whole prizes node has to be hidden, as for the classic
    // and daily matches.
    const std::vector<Row> rows{
        {MatchType::Friendly, "قانون", rulesOf(MatchType::Friendly), {"+" + coins}},
        {MatchType::National, "قانون", national, {cash}},
        {MatchType::Classic, "قانون", rulesOf(MatchType::Classic), {}},
        {MatchType::DayMatch, "قانون", rulesOf(MatchType::DayMatch), {}},
    };
    for (const Row& row : rows) {
        preMatch().ShowBaseLayer(brazil(), mine, row.type, true);
        session.wait(0.5f);
        const std::string kind{nameOf(row.type)};
        EXPECT_THAT(session.textsOf("Star"), Contains(row.title)) << kind;
        EXPECT_THAT(session.textsOf("Star"), Contains(row.rules)) << kind;
        EXPECT_EQ(shows("prizes"), !row.prizes.empty()) << kind;
        // The national prizes are compared as a complete list, so an extra prize fails. The
        // friendly screen can show a season prize beside its coins, so there each expected text
        // only has to be among those shown.
        if (row.type == MatchType::National) {
            EXPECT_EQ(session.textsOf("prizes"), row.prizes) << kind;
        }
        for (const std::string& prize : row.prizes) EXPECT_THAT(session.textsOf("prizes"), Contains(prize)) << kind;
    }

    // A head-to-head duel: the level value by the account's level, and the keys at stake.
    constexpr std::array kLevelValues{3, 3, 5, 7, 9, 11, 12, 14, 15, 16, 18, 20};
    preMatch().ShowH2hMath(brazil(), 6, [] {});
    session.wait(0.5f);
    EXPECT_THAT(session.textsOf("Star"), Contains("قوانین بازی"));
    // The 6 passed to ShowH2hMath does not occur in the level values, so this match can't come
    // from the level's number.
    EXPECT_THAT(session.textsOf("prizes"), Contains("6"));
    EXPECT_THAT(session.textsOf("prizes"), Contains(std::to_string(kLevelValues.at(std::clamp(level, 0, 11)))));

    // A story step: its prizes are written without a sign, and its time moves by five seconds.
    StoryStep step{.level = 1, .nam = "x", .type = "challenge", .time = 60, .challange = {{StepChallangeNam::win}}};
    const int storyStep = 13;
    preMatch().HndlChallange(step, brazil(), storyStep);
    session.wait(0.5f);
    EXPECT_THAT(session.textsOf("Star"), Contains("شرط ستاره ها"));
    const std::string storyCoins = std::to_string(pickFor("Ostani_Prize_Coin", level));
    EXPECT_THAT(session.textsOf("prizes"), Contains(storyCoins));
    EXPECT_THAT(session.textsOf("prizes"), Contains("5"));
    // Contains compares whole texts, so "+5" and "5" are different entries, and the sign needs a
    // check of its own.
    EXPECT_THAT(session.textsOf("prizes"), Not(Contains("+" + storyCoins)));
    EXPECT_THAT(session.textsOf("prizes"), Not(Contains("+5")));
    TextInput& timer = *world().find("PreMatch")->findNearest("Timer")->get<TextInput>();
    EXPECT_EQ(timer.text(), "60");
    // The timer goes 60, 65, 60, 55: the second Down shows that the time can also fall below the
    // step's own 60.
    preMatch().Up();
    EXPECT_EQ(timer.text(), "65");
    preMatch().Down();
    preMatch().Down();
    EXPECT_EQ(timer.text(), "55");
}

// The line-ups show one gold control, the play button: the marked tab beside it is of another colour.
TEST_F(MatchSetup, TheLineUpsShowOneGoldControl) {
    logIn();
    session.tap("Play");
    session.until("PreMatch");
    session.wait(1);
    session.tap("h2h_Playbtn");
    session.until("PreMatch_Player");
    session.wait(1);
    // Both pictures count as gold, so a marked tab drawn with the tab-on picture would be a second
    // hit and fail the test.
    const std::array gold{findPicture("ui/button-gold"), findPicture("ui/tab-on")};
    std::vector<std::string> golden;
    for (const WidgetInfo& widget : visibleWidgets()) {
        // The slashes on both sides keep out widgets of the PreMatch screen, whose name is only
        // the start of this one.
        if (widget.path.find("/PreMatch_Player/") == std::string::npos) continue;
        for (const auto& image : widget.node->getAll<Image>()) {
            if (std::ranges::find(gold, image->picture()) != gold.end()) golden.push_back(widget.path);
        }
    }
    // Has to be an ASSERT, since front() on an empty vector is undefined. The count is of images,
    // so one widget with two gold images would also fail.
    ASSERT_EQ(golden.size(), 1) << testing::PrintToString(golden);
    EXPECT_THAT(golden.front(), testing::EndsWith("h2h_Playbtn"));
}

TEST_F(MatchSetup, AClassicPreMatchRemembersItsTournamentAndShowsNoPrizes) {
    openClassicLadder();
    // The key has to be absent first; otherwise the 1 read further down would not prove that this
    // match start wrote it.
    EXPECT_FALSE(store().has("SetLast_Classic_1"));
    launcher().FindTeamWith_MMR(MatchType::Classic);
    ASSERT_TRUE(session.runUntil([] { return preMatch().node().isActiveInTree(); }, 10));
    EXPECT_FALSE(Connector::ins->mainMenu->root_Tour->node().isActiveInTree());
    EXPECT_EQ(store().getInt("SetLast_Classic_1"), 1);
    EXPECT_FALSE(world().find("PreMatch")->findNearest("gift")->isActiveInTree());
    EXPECT_EQ(preMatch().matchType, MatchType::Classic);
}

// The first friendly matches are lessons against the training team, at level 1 and without techniques.
TEST_F(MatchSetup, ALessonsOpponentIsTheTrainingTeamAtLevelOne) {
    logIn(2);
    launcher().FindTeamWith_MMR(MatchType::Friendly);
    session.wait(0.5f);
    const teamdata& opponent = launcher().LastTeam;
    EXPECT_EQ(opponent.teamname, "حریف تمرینی");
    for (const PlayerPtr& card : opponent.players) {
        EXPECT_EQ(card->level, 1) << card->id;
        EXPECT_TRUE(card->MySkill.empty()) << card->id;
    }
    // The training team has to be put together without a single GetRandomeTeamData call.
    EXPECT_EQ(callsOf("GetRandomeTeamData"), 0);
}

// Each kind of screen sets where the corner button leads, whether it shows, and which play button is offered; the
// line-ups keep the play button of the screen's kind, and their editor offers none.
TEST_F(MatchSetup, EachPreMatchScreenSetsTheCornerButtonAndThePlayButtonOfItsKind) {
    using Mode = BackBtn::BackType;
    logIn();
    BackBtn& corner = *Connector::ins->mainMenu->topMenu->backBtn;
    const teamdata& mine = Authorization::INS->user.MyTeam;
    const int progress = Connector::ins->mainMenu->storymode->myStoryDATA.step;
    // Returns an opener for a row to call later. The level is captured by value because the outer
    // lambda's parameter is gone by then; a reference to it would dangle.
    const auto story = [&](int level) {
        return [&, level] {
            preMatch().HndlChallange(StoryStep{level, "", "challenge", 30, {{StepChallangeNam::win}}}, brazil(), 0);
        };
    };
    // An empty cornerShown leaves the button's visibility unchecked for that row. The step after
    // the player's progress offers the story play button, and the one after that offers neither:
    // with progress 4, step 5 can be played and step 6 can't.
    const struct {
        std::string kind;
        std::function<void()> open;
        Mode mode;
        std::optional<bool> cornerShown;
        bool storyPlay, play;
        std::string title;
    } rows[] = {
        {"friendly", [&] { preMatch().ShowBaseLayer(brazil(), mine, MatchType::Friendly, true); }, Mode::Home, false,
         false, true, "قانون"},
        {"national", [&] { preMatch().ShowBaseLayer(brazil(), mine, MatchType::National, true); }, Mode::NationalTor,
         true, false, true, "قانون"},
        {"classic", [&] { preMatch().ShowBaseLayer(brazil(), mine, MatchType::Classic, true); }, Mode::Home, false,
         false, true, "قانون"},
        {"daily", [&] { preMatch().ShowBaseLayer(brazil(), mine, MatchType::DayMatch, false); }, Mode::Home, false,
         false, true, "قانون"},
        {"story step open", story(progress + 1), Mode::StoryMode, std::nullopt, true, false, "شرط ستاره ها"},
        {"story step ahead", story(progress + 2), Mode::StoryMode, std::nullopt, false, false, "شرط ستاره ها"},
        {"head-to-head", [&] { preMatch().ShowH2hMath(brazil(), 2, [] {}); }, Mode::H2h, std::nullopt, false, true,
         "قوانین بازی"},
    };
    const auto playButtons = [&](std::string_view screen) {
        // Both screens have buttons with these names, so the search starts from the given screen's
        // root. The pair holds the story button first, then the other.
        const Ref<Node> root = world().find(screen);
        return std::pair{root->findNearest("story_Playbtn")->isActiveInTree(),
                         root->findNearest("h2h_Playbtn")->isActiveInTree()};
    };
    for (const auto& row : rows) {
        // Unlocks the corner button before each row, so a lock set by the previous screen can't
        // affect this one.
        corner.Lock(false);
        row.open();
        session.step();
        EXPECT_EQ(corner.MyType, row.mode) << row.kind;
        if (row.cornerShown) {
            EXPECT_EQ(corner.node().isActive(), *row.cornerShown) << row.kind;
        }
        EXPECT_EQ(playButtons("PreMatch"), std::pair(row.storyPlay, row.play)) << row.kind;
        EXPECT_THAT(session.textsOf("Star"), Contains(row.title)) << row.kind;
        teamdata opponent = brazil();
        teamdata& own = Authorization::INS->user.MyTeam;
        EXPECT_THAT(session.textsOf("oppTeam"),
                    testing::IsSupersetOf({opponent.teamname, std::to_string(opponent.Overal())}))
            << row.kind;
        EXPECT_THAT(session.textsOf("myTeam"), testing::IsSupersetOf({own.teamname, std::to_string(own.Overal())}))
            << row.kind;
        if (row.storyPlay) {
            EXPECT_THAT(session.textsOf("story_Playbtn"), Contains(std::to_string(Story::MatchEnergy))) << row.kind;
        }
        // A national match's line-ups are the running tournament's squad.
        if (row.mode == Mode::NationalTor) continue;

        // Click leads from the pre-match screen to the line-ups: the first is hidden, and the
        // corner button is shown with the type PreMath, whatever the row set before.
        preMatch().Click();
        session.step();
        EXPECT_FALSE(preMatch().node().isActive()) << row.kind;
        EXPECT_EQ(corner.MyType, Mode::PreMath) << row.kind;
        EXPECT_TRUE(corner.node().isActive()) << row.kind;
        // Depends on the mode and not on storyPlay, so the step ahead, which had no play button on
        // the pre-match screen, is still expected to have the story one in its line-ups.
        const bool isStory = row.mode == Mode::StoryMode;
        EXPECT_EQ(playButtons("PreMatch_Player"), std::pair(isStory, !isStory)) << row.kind;
        // Tabs 1 and 7 hide both play buttons, and going back to tab 0 has to bring back the one
        // of the row's kind.
        preMatch().preMatch_Player->Tab(1);
        session.step();
        EXPECT_EQ(playButtons("PreMatch_Player"), std::pair(false, false)) << row.kind;
        preMatch().preMatch_Player->Tab(7);
        session.step();
        EXPECT_EQ(playButtons("PreMatch_Player"), std::pair(false, false)) << row.kind;
        preMatch().preMatch_Player->Tab(0);
        session.step();
        EXPECT_EQ(playButtons("PreMatch_Player"), std::pair(isStory, !isStory)) << row.kind;
        // Closes the line-ups by hand, so that the next row doesn't open its screen with them
        // still active.
        preMatch().preMatch_Player->setActive(false);
    }
}

// A friendly screen shows its season prize only while a season runs; a story step shows its coins and event cash.
TEST_F(MatchSetup, ThePrizesOfAPreMatchScreenShowWhileTheyCanBeWon) {
    logIn();
    const teamdata& mine = Authorization::INS->user.MyTeam;
    Season& season = Connector::ins->mainMenu->seasonCtrl->Lastseason;
    // Collects the visible prizes in the fixed order of this list, so the ElementsAre checks
    // follow that order and not the layout on the screen.
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const char* name : {"coin", "key", "cup", "season", "cash"})
            if (shows(std::string("prizes/") + name)) names.push_back(name);
        return names;
    };
    // Running comes first, so the second pass also proves that a season prize already shown is
    // hidden again when the same screen is reopened.
    for (const bool running : {true, false}) {
        season.isActive = running;
        preMatch().ShowBaseLayer(brazil(), mine, MatchType::Friendly, true);
        session.step();
        EXPECT_EQ(shows("prizes/season"), running);
        EXPECT_FALSE(shows("prizes/cash"));
        EXPECT_TRUE(shows("prizes/coin"));
    }
    // The screen is reused, so the exact lists from here on also catch a prize left over from the
    // match kind opened before.
    preMatch().ShowBaseLayer(brazil(), mine, MatchType::National, true);
    session.step();
    EXPECT_THAT(shown(), testing::ElementsAre("cash"));
    preMatch().HndlChallange(StoryStep{1, "", "challenge", 30, {{StepChallangeNam::win}}}, brazil(), 0);
    session.step();
    EXPECT_THAT(shown(), testing::ElementsAre("coin", "cash"));
    preMatch().ShowH2hMath(brazil(), 4, [] {});
    session.step();
    EXPECT_THAT(shown(), testing::ElementsAre("key", "cup"));
}

// A practice is spent at its request, also one that cannot search; an empty stock is filled by a video watched to
// its end, and only by that.
TEST_F(MatchSetup, APracticeIsSpentAtItsRequestAndAWatchedVideoGivesThreeMore) {
    logIn();
    ASSERT_TRUE(session.runUntil([] { return UlmoraRealTimeClient::ins->IsConnect; }, 5));
    const std::string question =
        "\" بازی تمرینی شما تمام شده\nبا دیدن ویدیو تبلیغاتی کوتاه 3 دست بازی تمرینی  بدست بیارید\"";
    // The column after is the stock left at the end. Disconnected, 1 falls to 0 though no search
    // starts; after a watched video, 0 becomes 3 and stays 3, because the video doesn't start a
    // match by itself.
    const struct {
        std::string_view kind;
        int stock;
        bool connected;
        std::string answer;  // to the question of an empty stock: "btnYes" with a video to watch or cut
        bool watched;
        int after;
        bool searches;
    } rows[] = {
        {"connected", 2, true, "", false, 1, true},
        {"disconnected", 1, false, "", false, 0, false},
        {"empty, video watched", 0, true, "btnYes", true, 3, false},
        {"empty, video cut", 0, true, "btnYes", false, 0, false},
        {"empty, declined", 0, true, "btnNo", false, 0, false},
    };
    for (const auto& row : rows) {
        store().setInt("OpenSRVMacthCount", row.stock);
        session.wire().state = row.connected ? harness::NetState::ok : harness::NetState::down;
        // The client notices a changed network state only after a while, so the row waits for
        // IsConnect to follow. The third row depends on this to be connected again after the
        // second.
        ASSERT_TRUE(session.runUntil([&] { return UlmoraRealTimeClient::ins->IsConnect == row.connected; }, 10));
        Connector::ins->mainMenu->GoMain();
        session.until("Crest");
        session.tap("Match1v1");
        session.until("OpenMacthCount");
        session.tap("Practice");
        session.wait(0.5f);
        if (!row.answer.empty()) {
            session.until(question);
            session.tap(row.answer);
            if (row.answer == "btnYes") {
                session.until("AdvertPlacard", 20);
                // A watched video is left to close by itself within the limit, while a cut one is
                // closed with its button; only the first may fill the stock.
                if (row.watched) {
                    ASSERT_TRUE(session.runUntil([&] { return !shows("AdvertPlacard"); }, 60));
                } else {
                    session.until("AdvertPlacard/close");
                    session.tap("AdvertPlacard/close");
                }
                session.wait(2);
                if (shows("Okbtn")) session.tap("Okbtn");
            }
        }
        if (!row.connected) session.until("\"ارتباط با سرور برقرار نیست\"");
        EXPECT_EQ(store().getInt("OpenSRVMacthCount", 3), row.after) << row.kind;
        EXPECT_EQ(shows("\"در جستجوی حریف\""), row.searches) << row.kind;
        // The label is compared only where the panel is still visible, since a started search may
        // have replaced it.
        if (shows("OpenMacthCount")) {
            EXPECT_EQ(session.require("OpenMacthCount").text, fmt::format("بازی تمرینی  {}/3", row.after)) << row.kind;
        }
        // Ends the search this row started, so it doesn't run on into the next row.
        if (row.searches) launcher().Cansel();
        if (shows("Okbtn")) session.tap("Okbtn");
        session.wait(1);
    }
}

}  // namespace
}  // namespace pertasa
