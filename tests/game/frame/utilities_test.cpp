/*
 * Checks the small helpers behind the game's texts, lists, pictures and translations, mostly
 * through tables of inputs and expected results run in a loop. The tests of plain functions call
 * them directly, without a session. The last two start a harness session, because language clients
 * sit on nodes beside a label and take their texts from the shared language table. There the order
 * counts: a client gets its key and flags first, and only then is it synchronised, by a direct
 * call or by a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/session.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/resource_ctrl.h"

namespace pertasa {
namespace {

using namespace ExtensionMethods;

// The text has the largest unit that isn't zero and the one right below it, each followed by a
// space. 3725 seconds are 1h 2m 5s, and the seconds are dropped. Zero and negative times give an
// empty text.
TEST(Utilities, TimesShowAtMostTwoUnits) {
    const std::pair<int, std::string> cases[] = {
        {-5, ""},           {0, ""},          {59, "59s "},   {60, "1m "},
        {3599, "59m 59s "}, {3725, "1h 2m "}, {86400, "1d "}, {90061, "1d 1h "}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(IntToShortTime(seconds), text);
    // The cost rises by one with each full 600 seconds, starting from 1: 599 / 600 is 0, giving 1,
    // and 600 / 600 is 1, giving 2. The 3600 further down gives 6 + 1 = 7.
    EXPECT_EQ(finishNowCost(599), 1);
    EXPECT_EQ(finishNowCost(600), 2);
}

TEST(Utilities, NumbersAreShortenedOrGrouped) {
    // Shortening starts at 1000 and leaves negative numbers as they are, while grouping handles
    // them too and keeps the sign in front.
    const std::tuple<int, std::string, std::string> cases[] = {
        {0, "0", "0"},         {999, "999", "999"},         {-123456, "-123456", "-123,456"},
        {1000, "1k", "1,000"}, {12450, "12.45k", "12,450"}, {2500000, "2.5m", "2,500,000"}};
    for (const auto& [number, shortened, grouped] : cases) {
        EXPECT_EQ(ToSymbolic(number), shortened);
        EXPECT_EQ(withCommas(number), grouped);
    }
}

TEST(Utilities, EveryTextAndNumberOfTheHelpersIsTheOneThatPlayersRead) {
    // A zero in the second unit is left out and nothing smaller moves up: 86460 seconds are one
    // day, no hours and one minute, and read "1d ".
    const std::pair<int, std::string> times[] = {{61, "1m 1s "},  {3600, "1h "},     {86399, "23h 59m "},
                                                 {172800, "2d "}, {93600, "1d 2h "}, {90000, "1d 1h "},
                                                 {-86400, ""},    {7322, "2h 2m "},  {86460, "1d "}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(IntToShortTime(seconds), text) << seconds;

    // 999999 stays in thousands instead of rounding up to a million. Long fractions are cut to
    // seven significant digits, so 12.345678 becomes 12.34568.
    const std::pair<int, std::string> symbolic[] = {{-5000, "-5000"},        {1500, "1.5k"},       {12000, "12k"},
                                                    {1234, "1.234k"},        {999999, "999.999k"}, {1000000, "1m"},
                                                    {12345678, "12.34568m"}, {2500000, "2.5m"}};
    for (const auto& [number, text] : symbolic) EXPECT_EQ(ToSymbolic(number), text) << number;

    // Only 0 to 7 have words here; 8 and -1 come back as digits.
    const std::pair<int, std::string> words[] = {{0, "صفر"}, {1, "یک"}, {2, "دو"},  {3, "سه"}, {4, "چهار"},
                                                 {5, "پنج"}, {6, "شش"}, {7, "هفت"}, {8, "8"},  {-1, "-1"}};
    for (const auto& [number, text] : words) EXPECT_EQ(toChar(number), text) << number;

    // Counting starts with Monday at 0. Numbers outside the week, such as -1 and 9, read as
    // Sunday, the same as 6.
    const std::pair<int, std::string> days[] = {{0, "دو شنبه"},  {1, "سه شنبه"},  {2, "چهار شنبه"},
                                                {3, "پنج شنبه"}, {4, "جمعه"},     {5, "شنبه"},
                                                {6, "یک شنبه"},  {-1, "یک شنبه"}, {9, "یک شنبه"}};
    for (const auto& [number, text] : days) EXPECT_EQ(ToWeakName(number), text) << number;

    EXPECT_THAT((std::array{ToMinute(119), ToMinute(120), finishNowCost(0), finishNowCost(1199), finishNowCost(3600)}),
                testing::ElementsAre(1, 2, 1, 2, 7));
    // An index past the end takes the last entry, and an empty list gives the type's default
    // value.
    EXPECT_THAT((std::array{Pick(std::vector<std::string>{"a", "b"}, 1), Pick(std::vector<std::string>{"a", "b"}, 5),
                            Pick(std::vector<std::string>{}, 0)}),
                testing::ElementsAre("b", "b", ""));
    std::vector<float> values{3, 1, 2, 1};
    EXPECT_THAT(Sorting(values, true), testing::ElementsAre(3, 2, 1, 1));
    EXPECT_THAT(Sorting(values, false), testing::ElementsAre(1, 1, 2, 3));
    EXPECT_THAT((std::array{Minimum({}), Maximum({}), Minimum({4, -2, 7}), Maximum({4, -2, 7})}),
                testing::ElementsAre(0, 0, -2, 7));
    EXPECT_EQ(Sum({}, 3), 0);
    EXPECT_EQ(UnixTimeStampToDateTime(86400 + 61).time_since_epoch().count(), 86461);
}

TEST(Utilities, ANameThatMatchesNoArtGivesNoPictureAndNoError) {
    std::vector<LogLevel> levels;
    // Records the level of each message logged during the lookups. It has to be created before the
    // loop and stay in scope until the levels are checked.
    const LogSink capture([&](LogLevel level, std::string_view) { levels.push_back(level); });
    using LookUp = const Picture* (*)(std::string_view);
    // The table stores plain function pointers. The lambda for the bag captures nothing, so it
    // converts to the same type.
    const std::pair<const char*, LookUp> lookUps[] = {
        {"skill icon", &ResourceCtrl::Get_SkillIco},
        {"skill button", &ResourceCtrl::Get_Skill_button_Ico},
        {"bag", [](std::string_view n) { return ResourceCtrl::GetBag(n); }},
        {"shop", &ResourceCtrl::GetShopImage},
        {"logo", &ResourceCtrl::GetLogo},
        {"ball icon", &ResourceCtrl::GetBallIcon},
        {"kit", &ResourceCtrl::GetKitTexture},
        {"ball", &ResourceCtrl::GetBallTexture},
        {"skin", &ResourceCtrl::GetSkinTexture}};
    for (const auto& [what, lookUp] : lookUps) {
        EXPECT_EQ(lookUp("NoSuchArt"), nullptr) << what;
        EXPECT_EQ(lookUp(""), nullptr) << what;
    }
    // Only errors are ruled out; a lookup may still log at another level.
    EXPECT_THAT(levels, testing::Not(testing::Contains(LogLevel::Error)));
}

TEST(Utilities, PicksAndDrawsBearAnyIndexAndEmptyLists) {
    const std::vector list{10, 20, 30};
    EXPECT_THAT((std::array{Pick(list, 0), Pick(list, 2), Pick(list, 7), ZeroPick(list, -1), ZeroPick(list, 2),
                            Pick(std::vector<int>(), 1)}),
                testing::ElementsAre(10, 20, 30, 10, 30, 0));
    // The second argument is the last index included, not a count: 0 gives 10 and 1 gives 10 + 20.
    // An index past the end or -1 sums the whole list.
    EXPECT_THAT((std::array{Sum(list, 0), Sum(list, 1), Sum(list, 5), Sum(list, -1)}),
                testing::ElementsAre(10, 30, 60, 60));

    const World world;
    std::vector<bool> bag;
    EXPECT_FALSE(RandomeSelect(bag, 30));
    // The innermost call runs first: 25 true entries, then 75 false ones, and the negative count
    // adds nothing. The bag then holds 100 entries, a quarter of them true.
    AddCount(AddCount(AddCount(bag, 25, true), 75, false), -3, true);
    int hits = 0;
    for (int draw = 0; draw < 2000; ++draw) hits += RandomeSelect(bag, 10);
    // A quarter of 2000 draws is 500. The standard deviation is about 19, so a margin of 60 allows
    // roughly three of them.
    EXPECT_NEAR(hits, 500, 60);
    EXPECT_EQ(std::ranges::count(bag, true), 25);
}

TEST(Utilities, TheLastEntryWithATextInTheLanguageWins) {
    Language language;
    language.FullLanguage(Json::parse(R"([{"Key": "k", "Text": [{"Lan": "fa", "txt": "1"}]},
        {"Key": "k", "Text": [{"Lan": "fa", "txt": "2"}, {"Lan": "fa", "txt": "3"}]}, {"Key": "k", "Text": [{"Lan": "en", "txt": "4"}]}])"));
    // The second entry replaces the "1" of the first, and within it the first "fa" text counts,
    // not the "3". The third entry has only an "en" text and changes nothing.
    EXPECT_EQ(language.GetKey("k"), "2");
    EXPECT_EQ(language.GetKey("K"), "");

    // Missing members read as empty: an entry without a key answers the empty key, and one without a text empties
    // what an earlier entry of its key gave.
    language.FullLanguage(Json::parse(R"([{"Key": "e", "Text": [{"Lan": "en", "txt": "5"}]},
        {"Text": [{"Lan": "fa", "txt": "6"}]}, {"Key": "m", "Text": [{"Lan": "fa", "txt": "7"}]}, {"Key": "m", "Text": [{"Lan": "fa"}]}])"));
    // A key with texts only in another language reads as empty, just like an unknown key.
    EXPECT_EQ(language.GetKey("e"), "");
    EXPECT_EQ(language.GetKey(""), "6");
    EXPECT_EQ(language.GetKey("m"), "");
}

TEST(Utilities, AClientTakesItsLanguagesTextFaceAlignmentAndSizes) {
    const harness::Session session;
    // The first five members are set on the client; the others are what its label must show
    // afterwards.
    struct Case {
        std::string key;
        bool syncFont, syncAlignment, bold;
        FontStyleName style;
        std::string text;
        bool boldAfter;
        TextAlign align;
        float size, smallest;
    };
    const std::string warning = localized("MSG_networkproblem");
    // With an empty translation the first case could not show that a text was really fetched.
    ASSERT_FALSE(warning.empty());
    // Bold is taken over only with syncFont, and the alignment turns to centre only when both sync
    // flags are set: the third case has syncAlignment alone and stays left. A style of none keeps
    // size 40, while the named styles set their own size and a smallest size of 16. An empty key
    // keeps the label's text.
    const Case cases[] = {
        {"MSG_networkproblem", true, false, false, FontStyleName::none, warning, false, TextAlign::left, 40, 0},
        {"", true, true, true, FontStyleName::none, "kept", true, TextAlign::center, 40, 0},
        {"", false, true, false, FontStyleName::none, "kept", true, TextAlign::left, 40, 0},
        {"", false, false, false, FontStyleName::small, "kept", true, TextAlign::left, 16, 16},
        {"", true, false, true, FontStyleName::big, "kept", true, TextAlign::left, 28, 16},
        {"", false, false, false, FontStyleName::title, "kept", true, TextAlign::left, 32, 16},
    };
    for (const Case& c : cases) {
        Node& node = world().root().addChild("text");
        node.add<Box>();
        Label& label = node.add<Label>();
        label.setText("kept");
        // The start values differ from what a synchronised client sets, so an untouched property
        // can be told from a changed one.
        label.style = {.size = 40, .bold = true, .align = TextAlign::left};
        auto& client = node.add<UlmoraMultiLanguageClient>();
        client.Key = c.key;
        client.SyncFont = c.syncFont;
        client.SyncAlighment = c.syncAlignment;
        client.isBold = c.bold;
        client.MyFontStyle = c.style;
        client.StartSync();
        EXPECT_EQ(label.text(), c.text) << c.key;
        EXPECT_EQ(label.style.bold, c.boldAfter) << nameOf(c.style);
        EXPECT_EQ(label.style.align, c.align) << nameOf(c.style);
        EXPECT_EQ(label.style.size, c.size) << nameOf(c.style);
        EXPECT_EQ(label.smallestSize, c.smallest) << nameOf(c.style);
        node.destroy();
    }
}

TEST(Utilities, ClientsThatHaveStartedAreListedAndGoneOnesAreSkipped) {
    harness::Session session;
    Language& language = UlmoraMultiLanguage::INS->LanguageCenter;
    // The session's own scene may have listed clients already, so the test counts from here
    // instead of from zero.
    const std::size_t before = language.AllClient.size();
    Node& kept = world().root().addChild("kept");
    kept.add<Box>();
    kept.add<Label>();
    kept.add<UlmoraMultiLanguageClient>().Key = "MSG_networkproblem";
    Node& gone = world().root().addChild("gone");
    gone.add<Box>();
    gone.add<Label>();
    gone.add<UlmoraMultiLanguageClient>();
    // The key was set after the client was added, so the frame that starts the clients must come
    // after it.
    session.step();
    ASSERT_EQ(language.AllClient.size(), before + 2);
    EXPECT_EQ(kept.get<Label>()->text(), localized("MSG_networkproblem"));
    gone.destroy();
    session.step();
    // Blanks the label, so that the text found below can only have come from the language change.
    // That change also has to get past the destroyed client.
    kept.get<Label>()->setText("");
    language.ChengLanguage("fa");
    EXPECT_EQ(kept.get<Label>()->text(), localized("MSG_networkproblem"));
}

}  // namespace
}  // namespace pertasa
