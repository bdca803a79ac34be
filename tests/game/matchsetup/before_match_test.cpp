// What the online panels and the pre-match screen show before a match.

#include "engine/core/key_value_store.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/inspection.h"
#include "engine/ui/text_input.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/main_menu.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

using testing::Contains;
using testing::Not;

std::string replaced(std::string text, int point) {
    text.replace(text.find('#'), 1, std::to_string(point));
    return text;
}

std::string rulesOf(MatchType type) {
    const int point = Connector::ins->GetMachPoint(type);
    switch (Connector::ins->GetMatchWinStatus(type)) {
        case MatchWinStatus::Set: return "هر تیمی که زودتر پیروز 3 ست شود برنده مسابقه میشود";
        case MatchWinStatus::Point:
            return replaced(
                "هر تیمی زودتر به امتیاز # برسد برنده مسابقه میشود تیم برنده باید حداقل 2 امتیاز بیشتر از "
                "تیم دیگر داشته باشد",
                point);
        case MatchWinStatus::Time: break;
    }
    return "زمان هر بازي 120 ثانيه مفيد ميباشد\nهر تيمي که بيشترين امتياز را کسب کند برنده مسابقه "
           "ميشود\nدر صورت تساوي 30 ثانيه اضافه ميشود";
}

// The number at place n counted from 1, the last for a place past the end and the first for 0 or less.
int pickFor(std::string_view list, int n) {
    const std::vector<int> numbers = config().FindConfig_intList(list);
    if (numbers.empty()) return 0;
    return numbers.at(std::min<std::size_t>(std::max(n, 1), numbers.size()) - 1);
}

TEST_F(MatchSetup, TheOnlinePanelsShowStandingsLocksAndThePracticeStock) {
    harness::given(session, Json::object({{"wins", 8}, {"level", 3}}));
    profile& user = Authorization::INS->user;
    user.KZL19_DayLeaderBoard = -1;
    user.KZL19_DayLeaderBoard_rank = -1;
    user.KZL19_WeakLeaderBoar = 25;
    user.KZL19_WeakLeaderBoar_Rank = 7;
    session.tap("Match");
    session.until("Stage0/column/Play");
    for (const auto& [field, text] :
         {std::pair{"DayPoint", "0"}, {"DayRank", "0"}, {"WeakPoint", "25"}, {"WeakRank", "7"}})
        EXPECT_EQ(session.require(field).text, text) << field;
    // A level-3 account: the online stages open at levels 0, 3 and 4, the duel's at 0 and 4.
    for (const auto& [lock, locked] : {std::pair{"Stage0/Lock", false}, {"Stage1/Lock", false}, {"Stage2/Lock", true}})
        EXPECT_EQ(shows(lock), locked) << lock;

    session.tap("BackBtn");
    session.until("Crest");
    store().setInt("OpenSRVMacthCount", 0);
    session.tap("Match1v1");
    session.until("OpenMacthCount");
    EXPECT_FALSE(shows("Stage4/Lock"));
    EXPECT_TRUE(shows("Pro/Lock"));
    EXPECT_EQ(session.require("OpenMacthCount").text, "بازی تمرینی  0/3");
    session.tap("Practice");
    session.until("\" بازی تمرینی شما تمام شده\nبا دیدن ویدیو تبلیغاتی کوتاه 3 دست بازی تمرینی  بدست بیارید\"");
    session.tap("\"خیر\"");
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
    EXPECT_THAT(session.textsOf("prizes"), Not(Contains("+" + storyCoins)));
    EXPECT_THAT(session.textsOf("prizes"), Not(Contains("+5")));
    TextInput& timer = *world().find("PreMatch")->findNearest("Timer")->get<TextInput>();
    EXPECT_EQ(timer.text(), "60");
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
    const std::array gold{findPicture("ui/button-gold"), findPicture("ui/tab-on")};
    std::vector<std::string> golden;
    for (const WidgetInfo& widget : visibleWidgets()) {
        if (widget.path.find("/PreMatch_Player/") == std::string::npos) continue;
        for (const auto& image : widget.node->getAll<Image>()) {
            if (std::ranges::find(gold, image->picture()) != gold.end()) golden.push_back(widget.path);
        }
    }
    ASSERT_EQ(golden.size(), 1) << testing::PrintToString(golden);
    EXPECT_THAT(golden.front(), testing::EndsWith("h2h_Playbtn"));
}

TEST_F(MatchSetup, AClassicPreMatchRemembersItsTournamentAndShowsNoPrizes) {
    openClassicLadder();
    EXPECT_FALSE(store().has("SetLast_Classic_1"));
    launcher().FindTeamWith_MMR(MatchType::Classic);
    ASSERT_TRUE(session.runUntil([] { return preMatch().node().isActiveInTree(); }, 10));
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
    EXPECT_EQ(callsOf("GetRandomeTeamData"), 0);
}

}  // namespace
}  // namespace pertasa
