/*
 * Pins down how player cards are built, scored, merged with server data and written back, along
 * with the techniques, injuries and level-up table they rely on. Most tests make a card through a
 * fixture helper or parse a short JSON text, call the code and compare the result with literal
 * values. Several tests go through shared state: the card table, the server clock, the
 * configuration and the level-up table. They set that state first, because the cards consult it
 * when a method is called. The expected numbers and texts record exact behaviour, including
 * rounding, tie order and fallbacks, so a failure here means that something players or the server
 * can see has changed.
 */
#include <climits>

#include "game/progress/season.h"
#include "tests/game/records/fixture.h"

namespace pertasa {
namespace {

using enum CardType;
using enum PlayerPost;
using PlayerSkillType::SRV_Fire, PlayerSkillType::SRV_Storm, PlayerSkillType::SPK_Fire, PlayerSkillType::SPK_Storm;
using testing::ElementsAre;

// Adds nothing to the shared fixture and serves to give these tests their own suite name.
class Cards : public RecordsTest {};

// Rows beyond the normal levels matter as much as the plain ones: level 0 and level -3 still give
// positive abilities, and a SuperStar L has the same values at level 8 as at level 12, so growth
// has stopped by then. A card with no post gets six zeros.
TEST_F(Cards, AbilitiesFollowTypeLevelAndPost) {
    const struct {
        PlayerPost post;
        CardType type;
        int level;
        // The order is service, resive, pass, spack, block, speed and must match the array built
        // in the loop below. Fractions are dropped, not rounded: the S Professional row has pass
        // 14, and 0.7 of that is 9.8, which appears as spack 9.
        std::array<int, 6> expected;
    } cases[] = {
        {WH, Regular, 5, {17, 11, 8, 17, 16, 16}},
        {S, Professional, 1, {11, 11, 14, 9, 11, 13}},
        {L, SuperStar, 12, {49, 99, 79, 49, 49, 99}},
        {MB, Regular, 0, {4, 3, 2, 4, 5, 4}},
        // 0.7 times 30 is 21 only in single precision.
        {S, SuperStar, 1, {24, 24, 30, 21, 24, 28}},
        {PlayerPost::none, Regular, 5, {}},
        {OH, Professional, 10, {82, 77, 41, 77, 77, 77}},
        {L, SuperStar, 8, {49, 99, 79, 49, 49, 99}},
        {MB, SuperStar, -3, {9, 7, 5, 9, 10, 9}},
        {WH, Regular, 13, {65, 45, 32, 65, 61, 61}},
    };
    for (const auto& [post, type, level, expected] : cases) {
        const PlayerPtr p = card("x", post, type, level);
        // The extra parentheses are needed because the preprocessor would split the macro argument
        // at the commas inside the braces. Comparing whole arrays prints all six values on a
        // failure, and the post name tells which row it was.
        EXPECT_EQ((std::array{p->service, p->resive, p->pass, p->spack, p->block, p->speed}), expected) << nameOf(post);
    }
}

// The built-in card supplies what the server leaves out, here the post, the type and the SPK_Storm
// technique, while the server supplies what belongs to the owner, such as level, card count and
// injury.
TEST_F(Cards, TheServerFormIsLaidOverTheBuiltInCard) {
    // The built-in card has to be in the table before the server list is read, since the server
    // row is matched to it by id. Using at(0) throws if the reader dropped the card, instead of
    // reading past the end.
    cardTable().BacePlayerList.push_back(readBuiltInCards(json(R"([{"id": "X1", "post": "WH", "type": "Professional",
        "MySkill": [{"Type": "SRV_Fire", "Count": 2, "ActiveLevel": 4}, {"Type": "SPK_Storm", "Count": 9, "ActiveLevel": 3}]}])"))
                                             .at(0));

    // The row mixes good and odd input on purpose: a count sent as text, a technique name that
    // does not exist, a bare string where an object belongs, and an id with no built-in card.
    const PlayerList owned = readServerCards(json(R"([{"id": "X1", "level": 4, "Card": 7, "freeTec": {"spk": 50},
        "injury": {"InjuredLevel": 2, "lasttime": 9},
        "MySkill": [{"Type": "SRV_Fire", "Count": "5"}, {"Type": "Nonsense", "Count": 1}, "SPK_Fire"]}, {"id": "gone", "level": 2}])"));

    // SRV_Fire takes the server's count of 5, and its active level becomes 1 instead of the
    // built-in 4. SPK_Storm is not in the server's list, so it keeps 9 and 3. The two malformed
    // entries leave no trace.
    EXPECT_THAT(owned.at(0)->MySkill, ElementsAre(PlayerSkill{SRV_Fire, 5, 1}, PlayerSkill{SPK_Storm, 9, 3}));
    EXPECT_EQ(owned.at(0)->Overal(), 30);
    // The text is compared as a whole, so key order counts too. Technique counts go out as
    // strings, the active level is not sent, and values absent from the input, such as the srv
    // part of freeTec and the start time, are written as 0.
    EXPECT_EQ(owned.at(0)->ToJsonForServer().dump(),
              R"({"id":"X1","level":4,"Card":7,"freeTec":{"srv":0,"spk":50},)"
              R"("MySkill":[{"Type":"SRV_Fire","Count":"5"},{"Type":"SPK_Storm","Count":"9"}],)"
              R"("injury":{"starttime":0,"lasttime":9,"InjuredLevel":2}})");
    // The table must still hold the count of 2. An overlay that wrote into the shared built-in
    // card would change it for later lookups of the same id.
    EXPECT_EQ(cardTable().FindPlayer("X1")->FindSkillCount(SRV_Fire), 2);
    // An unknown id does not remove the entry. It stays at its place in the list under a
    // placeholder id and keeps the level that was sent.
    EXPECT_EQ(owned.at(1)->id, "NULLID");
    EXPECT_EQ(owned.at(1)->level, 2);
    // No injury was sent for this card, so the key is left out altogether instead of being written
    // with zeros.
    EXPECT_FALSE(owned.at(1)->ToJsonForServer().has("injury"));
}

// Signed overflow is undefined in C++, so any sum or product based on the level has to be clamped
// before it passes INT_MAX. Both types are tried because the type takes part in the calculation.
TEST_F(Cards, ALevelOutOfAnyRangeSaturatesTheShownLevelAndTheScore) {
    for (const CardType type : {Regular, SuperStar}) {
        const PlayerPtr p = card("x", WH, type, INT_MAX);
        EXPECT_EQ(p->Showlevel(), INT_MAX);
        EXPECT_EQ(p->Score(), INT_MAX);
        // Abilities have their own ceiling, so the largest possible level gives no more service
        // than level 50 does.
        EXPECT_EQ(p->service, card("x", WH, type, 50)->service);
    }
}

// Post and type are treated differently when their text is unknown: "keeper" drops the whole card,
// whereas the type "?" falls back to Regular and the card stays.
TEST_F(Cards, AServerCardWithoutAPostIsSkipped) {
    const PlayerList cards =
        readBuiltInCards(json(R"([{"id": "a", "post": "keeper"}, {"id": "b", "post": "L", "type": "?"}])"));
    // ASSERT ends the test here on a wrong size, because the lines below would otherwise index an
    // empty list.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->id, "b");
    EXPECT_EQ(cards[0]->Type, Regular);
}

// Ties do not keep their input order, so a stable sort would fail. With levels 3, 1, 3, 1, the
// first pass swaps SRV_Fire with SRV_Storm. The second swaps SRV_Fire, now in slot 1, with
// SPK_Storm in slot 3, which leaves it behind SPK_Fire although it started ahead of it.
TEST_F(Cards, TechniquesOfEqualLevelTakeTheOrderOfAnExchangeSort) {
    player p;
    p.MySkill = {{SRV_Fire, 0, 3}, {SRV_Storm, 0, 1}, {SPK_Fire, 0, 3}, {SPK_Storm, 0, 1}};
    p.SortSkill();
    EXPECT_THAT(p.MySkill, ElementsAre(PlayerSkill{SRV_Storm, 0, 1}, PlayerSkill{SPK_Storm, 0, 1},
                                       PlayerSkill{SPK_Fire, 0, 3}, PlayerSkill{SRV_Fire, 0, 3}));
}

TEST_F(Cards, EachTechniqueServesTheActionInItsName) {
    for (const PlayerSkillType type : enumValues<PlayerSkillType>()) {
        const std::string name = nameOf(type);
        // A three-letter prefix before the underscore names the action, as in SRV_Fire and SRV.
        // Names with no underscore at that position are skipped, since they carry no such hint.
        if (name.find('_') == 3) {
            EXPECT_EQ(nameOf(PlayerSkill{type}.GetSkillTeamState()), name.substr(0, 3)) << name;
        }
    }
    EXPECT_EQ(PlayerSkill{PlayerSkillType::FastPass}.GetSkillTeamState(), PlayerSkillAction::PAS);
    EXPECT_EQ(PlayerSkill{PlayerSkillType::CurveSrvDownSimple}.GetSkillTeamState(), PlayerSkillAction::NONE);
}

// Texts are compared exactly, so doubled and trailing spaces in them are part of the expectation.
// SimpleSrv in the third column is also the answer for techniques that are not serves, so there it
// says nothing about serving. A serve and a spike may share a name, as SRV_Fire and SPK_Fire do,
// but have separate descriptions.
TEST_F(Cards, EveryTechniqueHasItsActionServeStyleNameAndDescription) {
    // Each technique: its action, its serve style, its name and its description as the player reads them.
    const std::tuple<PlayerSkillType, PlayerSkillAction, TeamState_Action, std::string, std::string> rows[] = {
        {PlayerSkillType::none, PlayerSkillAction::NONE, TeamState_Action::SimpleSrv, "", ""},
        {PlayerSkillType::NotSpick, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "", ""},
        {PlayerSkillType::SimpleSrv, PlayerSkillAction::SRV, TeamState_Action::SimpleSrv, "", ""},
        {PlayerSkillType::SimpleSpick, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "", ""},
        {PlayerSkillType::SRV_Electrec, PlayerSkillAction::SRV, TeamState_Action::JumpServicing, "خشم اژدها",
         "این سرویس قدرتی با پرش زیاد انجام میشه , توپ قدرت و سرعت  زیادی دارد و دریافت آن خیلی سخت است"},
        {PlayerSkillType::SRV_Fire, PlayerSkillAction::SRV, TeamState_Action::JumpServicing, "پتک آتشی",
         "این سرویس قدرتی با پرش زیاد انجام میشه , توپ قدرت زیادی دارد و دریافت آن راحت نیست"},
        {PlayerSkillType::SRV_Rotate, PlayerSkillAction::SRV, TeamState_Action::JumpServicing, "گردباد",
         "این سرویس چرخش دارد که دریافت آن را سخت میکند"},
        {PlayerSkillType::SRV_Hammer, PlayerSkillAction::SRV, TeamState_Action::JumpServicing, "تیزرو",
         "این سرویس قدرت زیادی دارد و دریافت آن سخت است"},
        {PlayerSkillType::SRV_Storm, PlayerSkillAction::SRV, TeamState_Action::JumpServicing, "رعدآسا",
         "این سرویس قدرت بسیار  زیادی دارد و دریافت آن بسیار  سخت است"},
        {PlayerSkillType::SRV_Accuracy1, PlayerSkillAction::SRV, TeamState_Action::WaveServicing, "",
         "در این سرویس بازیکن با کنترل به توپ ضربه میزنه, قدرت توپ کمتر از سرویس پرشی قدرتی است ولی دقت بالاتری دارد"},
        {PlayerSkillType::SRV_Accuracy2, PlayerSkillAction::SRV, TeamState_Action::WaveServicing, "اوجی",
         "در این سرویس بازیکن پرش زیادی میکنه و با کنترل  به توپ ضربه میزنه, قدرت توپ کمتر از سرویس قدرتی است ولی دقت "
         "بالاتری دارد"},
        {PlayerSkillType::SRV_CurveBack3, PlayerSkillAction::SRV, TeamState_Action::WaveServicing, "",
         "سرویسی که با پرش و ضربه پشت توپ انجام میشه که حرکت توپ به شکل موجی است و سرعت بالایی دارد"},
        {PlayerSkillType::SPK_Electrec, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "خشم اژدها",
         "این سرویس قدرتی با پرش زیاد انجام میشه , توپ قدرت و سرعت  شگفت انگیزی داره و اگر در زمین باشه احتمال زیاد "
         "تبدیل به امتیاز میشه"},
        {PlayerSkillType::SPK_Fire, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "پتک آتشی",
         "اسپکی که سرعت بسیار بالایی دارد و بازیکنان حریف نمیتوانند عکس العمل لازم را برای دریافت این ضربه داشته "
         "باشند"},
        {PlayerSkillType::SPK_Rotate, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "گردباد",
         "این اسپک حالت موجی چرخشی داره که دریافت آن از اسپک موجی سخت تر است "},
        {PlayerSkillType::SPK_Hammer, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "تیزرو",
         "با این توانایی برای ضربه زدن توپ بازیکن بالاتر میپرد و در ارتفاع بالا به توپ ضربه میزند"},
        {PlayerSkillType::SPK_Storm, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "رعدآسا",
         "اسپکی که قدرت و سرعت زیادی دارد و بازیکنان حرفه ای فقط توانایی انجام این حرکت را دارند"},
        {PlayerSkillType::SPK_Accuracy1, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "",
         "وقتی بازیکن تمرکز برای ضربه به توپ داشته باشه توپ را بسیار دقیق در زمین می خواباند"},
        {PlayerSkillType::SPK_Accuracy2, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "اوجی",
         "با داشتن دقت ضربه های بازیکن دقیق تر شده و امتیازهای بییشتری میگیرد"},
        {PlayerSkillType::SPK_CurveBack2, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "",
         "در این اسپک توپ  به صورت موجی شکل فرود میاد , و میشه با دقت به توپ ضربه زد"},
        {PlayerSkillType::SRV_CurveBack1, PlayerSkillAction::SRV, TeamState_Action::WaveServicing, "",
         "با این سرویس میتوانید هر نقطه از زمین حریف را هدف بگیرید.سرعت و قدرت این سرویس کم است"},
        {PlayerSkillType::SRV_CurveBack2, PlayerSkillAction::SRV, TeamState_Action::WaveServicing, "",
         "سرویسی که با پرش و ضربه پشت توپ انجام میشه که حرکت توپ به شکل موجی است"},
        {PlayerSkillType::SPK_FrontSlow, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "",
         "برای انداختن جاخالی در زمین حریف استفاده میشه "},
        {PlayerSkillType::SPK_CurveBack1, PlayerSkillAction::SPK, TeamState_Action::SimpleSrv, "",
         "میتوانید با این توانایی هر جای زمین حریف را هدف بگیرید"},
        {PlayerSkillType::RSV_Awareness, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "دریافت کننده هوشیار برای هر نوع توپی آماده است"},
        {PlayerSkillType::DiveResive, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "بازیکن توانایی این را پیدا میکند فضای بیشتری را برای دریافت پوشش دهد"},
        {PlayerSkillType::ResiveForPassor, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "با این قابلیت بازیکن دریافت میکند و توپ را روی سر پاسور  میفرستد"},
        {PlayerSkillType::RSV_AntiHit, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "با این توانایی بازیکن می تواند قدرت ضرب را مهار کند و تمام اسپک های قدرتی را جمع کند"},
        {PlayerSkillType::HighResive, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "بازیکن هنگام دریافت توپ را بالاتر میفرستد تا بازیکنان فرصت جابه جایی مناسب را داشته باشند"},
        {PlayerSkillType::Predict, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "با پیش بینی محل فرود توپ دریافت های بهتری صوت میگیرد"},
        {PlayerSkillType::RSV_Reaction, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "عکس العمل دریافت کننده سریع تر میشود"},
        {PlayerSkillType::RSV_Power, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "با این توانایی بازیکن می تواند قدرت توپ را مهار کند و تمام اسپک های قدرتی را جمع کند"},
        {PlayerSkillType::RSV_AntiRotate, PlayerSkillAction::RSV, TeamState_Action::SimpleSrv, "",
         "با این توانایی بازیکن می تواند چرخش توپ را مهار کند و تمام اسپک های قدرتی را جمع کند"},
        {PlayerSkillType::TrickBloker, PlayerSkillAction::PAS, TeamState_Action::SimpleSrv, "",
         "با این توانایی مدافع میتواند مدافعین حریف را گول بزند و کار مهاجم راحت تر شود"},
        {PlayerSkillType::FastPass, PlayerSkillAction::PAS, TeamState_Action::SimpleSrv, "",
         "پاسور توپ را برای سرعتی زن ها ارسال میکنه"},
        {PlayerSkillType::PipeHitterPass, PlayerSkillAction::PAS, TeamState_Action::SimpleSrv, "",
         "پاسور توپ را دوبله وسط برای پشت خط زن ارسال میکند"},
        {PlayerSkillType::DownPass, PlayerSkillAction::PAS, TeamState_Action::SimpleSrv, "",
         "پاس با ارتفاع پایین موجب میشود مدافعین حریف عقب بمانند"},
        {PlayerSkillType::FastHitterPass, PlayerSkillAction::PAS, TeamState_Action::SimpleSrv, "",
         "سرعت ارسال پاس پاسور بیشتر میشود"},
        {PlayerSkillType::JumpHighBlock, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "بازیکن زمان بیشتری بالای تور میماند و زمان بیشتری میتواند دفاع کند"},
        {PlayerSkillType::FastToBlock, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "بازیکن با سرعت بیشتری دفاع را تشکیل میدهد"},
        {PlayerSkillType::BLK_Curve1, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "بازیکن در هنکام دفاع دست خود را به سمت توپ میچرخاند تا توپ به راحتی رد نشود"},
        {PlayerSkillType::BLK_Curve2, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "با باز کردن دست در دفاع سطح بیشتر رت پوشش میدهد"},
        {PlayerSkillType::BLK_BackCourt, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "بازیکن هنگام دفاع و برخورد توپ دست خود را طوری روبه روی توپ قرار میدهد تا توپ به انتهای زمین حریف برود"},
        {PlayerSkillType::BLK_Awareness, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "مدافع هوشیار کمتر گول میخورد"},
        {PlayerSkillType::BLK_Accuracy2, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "بازیکن هنگام دفاع و برخورد توپ دست خود میتواند به توپ جهت بدهد"},
        {PlayerSkillType::UmbrellaBlock, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "بازیکن هنگام دفاع و برخورد توپ دست خود را طوری روبه روی توپ قرار میدهد تا توپ در یک سوم حریف بخوابد"},
        {PlayerSkillType::BLK_antiHit, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "توپ های که سرعت بالایی دارند را بر میگرداند"},
        {PlayerSkillType::PowerBlock, PlayerSkillAction::BLK, TeamState_Action::SimpleSrv, "",
         "مقابل توپ های قدرتی دفاع محکمی تشکیل میدهد"},
    };
    for (const auto& [type, action, style, name, description] : rows) {
        const PlayerSkill skill{type};
        EXPECT_EQ(skill.GetSkillTeamState(), action) << nameOf(type);
        EXPECT_EQ(skill.GetServingType(), style) << nameOf(type);
        EXPECT_EQ(skill.GetAbitName(), name) << nameOf(type);
        EXPECT_EQ(skill.GetSkillInf(), description) << nameOf(type);
    }
    // From CurveSrvDownSimple on a technique serves no action and has no name or description.
    for (const PlayerSkillType type : enumValues<PlayerSkillType>()) {
        // The cut-off relies on the numeric order of the enum. Moving an enumerator across
        // CurveSrvDownSimple changes which rule it is held to.
        if (static_cast<int>(type) < static_cast<int>(PlayerSkillType::CurveSrvDownSimple)) continue;
        const PlayerSkill skill{type};
        EXPECT_EQ(skill.GetSkillTeamState(), PlayerSkillAction::NONE) << nameOf(type);
        EXPECT_EQ(skill.GetServingType(), TeamState_Action::SimpleSrv) << nameOf(type);
        // Joining both texts needs one check, as the result is empty exactly when each of them is.
        EXPECT_EQ(skill.GetAbitName() + skill.GetSkillInf(), "") << nameOf(type);
    }
    // Guards the table above: an enumerator added before the cut-off without a row would pass both
    // loops unnoticed, but it changes this count.
    EXPECT_EQ(enumValues<PlayerSkillType>().size(), 90U);
}

TEST_F(Cards, InjuriesAndFreeTechniquesRunOnTheServersClock) {
    // The clock is set by hand so that the boundary can be tested to the second, independent of
    // the machine's time.
    Authorization::INS->server.Now_unix = 1000;
    // The end is exclusive: at time 1000 an injury with the value 1001 still holds, and one with
    // 1000 is over. A Light injury counts even with both times at 0, so its answer does not come
    // from the clock.
    EXPECT_TRUE(injury(2, 0, 1001).isInjuty());
    EXPECT_FALSE(injury(2, 0, 1000).isInjuty());
    EXPECT_TRUE(injury(InjureLevel::Light, 0, 0).isInjuty());

    const PlayerPtr p = card("x", WH, Regular, 12);
    p->nation = "IRI";
    // The card's nation differs from the rule's, so neither the free technique nor the extra level
    // may be applied.
    p->SyncWithSeasionRuls({.nation = "BRZ", .lvlup = 1, .FreeTechSPK = true}, 1000);
    EXPECT_FALSE(p->IsFreeTech());
    p->SyncWithSeasionRuls({.nation = "IRI", .lvlup = 2, .FreeTechSRV = true}, 1000);
    // The sum 12 + 2 also proves that the earlier rule for the other nation added nothing, since
    // the level would then be 15.
    EXPECT_EQ(p->level, 14);
    // A free technique is granted per action: the rule opened serves and left spikes closed.
    EXPECT_TRUE(p->IsFreeTech(PlayerSkillAction::SRV));
    EXPECT_FALSE(p->IsFreeTech(PlayerSkillAction::SPK));
}

// Follows one shared table through three states: before Init, after Init, and rebuilt from two
// configurations. The card made here reads the same table, so its answers change without the card
// being touched.
TEST_F(Cards, TheLevelUpTableRepeatsTheLastAmountOfAShortList) {
    CardLevelUpCtrl& table = LocalDataCtrl::ins->cardLevelUpCtrl;
    const PlayerPtr p = card("x", WH);
    p->Card = 4;
    // Before Init there are no rows, so the lookup returns an empty result. HaveNeedCard has to
    // cope with that and answer false, even though the card holds 4.
    EXPECT_FALSE(table.GetLevel(1, Regular));
    EXPECT_FALSE(p->HaveNeedCard());

    table.Init();
    EXPECT_EQ(table.GetLevel(5, SuperStar)->LevelUp_Cost, 10);

    // The length of the regular card list sets the number of levels, here 3. The coin list has
    // just two amounts, so level 3 reuses the last one, 200.
    config().SetConfig(json(R"({"LevelUp_Regular_Card": [2, 4, 8], "LevelUp_Regular_Coin": [100, 200]})"));
    // A new configuration reaches the rows through Init, so each SetConfig here is followed by it.
    table.Init();
    // Levels outside the table are pulled to its nearest end: 0 reads the first row, and 50 reads
    // the row of level 3.
    EXPECT_EQ(table.GetLevel(0, Regular)->LevelUp_Cost, 100);
    EXPECT_EQ(table.GetLevel(50, Regular)->Level, 3);
    EXPECT_EQ(table.GetLevel(3, Regular)->LevelUp_Cost, 200);
    // With a regular card list present, a type that has no coin list costs 0, unlike the default
    // of 10 seen when that list is absent.
    EXPECT_EQ(table.GetLevel(3, Professional)->LevelUp_Cost, 0);
    EXPECT_TRUE(p->HaveNeedCard());
    // The same 4 cards stop being enough at level 2, so the requirement is looked up for the
    // current level on each call.
    p->level = 2;
    EXPECT_FALSE(p->HaveNeedCard());

    // Without a regular card list there is one level, and every list that has amounts gives its first.
    config().SetConfig(json(R"({"LevelUp_SuperStar_Coin": [70, 80], "LevelUp_Professional_Xp": [5]})"));
    table.Init();
    // One row instead of three shows that SetConfig replaced the earlier lists and that Init
    // discarded the old rows.
    ASSERT_EQ(table.AllData.size(), 1U);
    const auto row = table.GetLevel(9, SuperStar);
    // Amounts without a list are 10, while the given lists contribute their first entries, 5 and
    // 70. The cost follows the type asked for, so SuperStar pays its coin amount of 70 and
    // Regular, checked next, pays the default.
    EXPECT_THAT((std::array{row->Level, row->LevelUp_Regular_Card, row->LevelUp_SuperStar_Card, row->LevelUp_Regular_Xp,
                            row->LevelUp_Professional_Xp, row->LevelUp_SuperStar_Coin, row->LevelUp_Cost}),
                ElementsAre(1, 10, 10, 10, 5, 70, 70));
    EXPECT_EQ(table.GetLevel(1, Regular)->LevelUp_Cost, 10);
}

}  // namespace
}  // namespace pertasa
