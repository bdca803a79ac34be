/*
 * Lays out short Persian, Latin and mixed strings with layOutText and checks the glyphs, line
 * counts, sizes and carets that come back. The order tests turn a layout's glyphs back into text,
 * read from the left of the screen, and compare that with the Persian letters put backwards.
 * Carets are indexed by character, with one more after the last, and y grows upwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/strings.h"
#include "engine/ui/text_layout.h"

namespace pertasa {
namespace {

/// The characters of one line as they stand on the screen, from the left.
std::string onScreen(std::string_view text, const TextLayout& layout, int line = 0) {
    const std::u32string characters = decodeUtf8(text);
    std::u32string shown;
    int last = -1;
    for (const auto& glyph : layout.glyphs) {
        // A character drawn with several glyphs in a row is written once. A glyph of another line
        // fails the first test, so it leaves last unchanged.
        if (glyph.line == line && std::exchange(last, glyph.character) != glyph.character)
            shown += characters.at(glyph.character);
    }
    return encodeUtf8(shown);
}

std::string reversed(std::string_view word) {
    // Turned by character, since turning the bytes would break the two-byte Persian letters.
    const std::u32string characters = decodeUtf8(word);
    return encodeUtf8(std::u32string(characters.rbegin(), characters.rend()));
}

TEST(Text, NumbersAndLatinNamesKeepTheirOrderInsidePersian) {
    const std::string word = reversed("سطح");
    // What is typed, then what stands on the screen from the left. The word typed first stands
    // rightmost, so a word and 12 show as 12, a blank and the word's letters backwards.
    const std::pair<std::string, std::string> cases[] = {
        {"سطح 12", "12 " + word},
        {"سطح 62/100", "62/100 " + word},
        {"سطح -9", "-9 " + word},
        {"سطح +1,200", "+1,200 " + word},
        {"سطح ×3", "×3 " + word},
        {"×3", "×3"},
        {"سطح Ali Reza", "Ali Reza " + word},
        {"12 سطح", word + " 12"},
        {"62/100", "62/100"},
        {"-9", "-9"},
        {"3 : 0", "3 : 0"},
        {"<b>1</b>", "<b>1</b>"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(onScreen(text, layOutText(text, {})), expected) << text;
}

TEST(Text, LettersJoinUnlessANonJoinerPartsThem) {
    const TextLayout alone = layOutText("م", {}), joined = layOutText("مم", {}), parted = layOutText("م\u200Cم", {});
    const auto hasFormOfAlone = testing::Field(&TextLayout::Glyph::index, alone.glyphs.at(0).index);
    EXPECT_THAT(joined.glyphs, testing::Each(testing::Not(hasFormOfAlone)));
    // Exactly two glyphs, so the non-joiner between the letters draws nothing of its own.
    EXPECT_THAT(parted.glyphs, testing::ElementsAre(hasFormOfAlone, hasFormOfAlone));
    EXPECT_NEAR(parted.size.x, 2 * alone.size.x, 0.5);
}

TEST(Text, AParagraphIsWrappedFirstAndStartsTopRight) {
    const std::string text = "یک دو سه چهار پنج";
    const float width = layOutText("یک دو سه", {}).size.x + 2;
    const TextLayout layout = layOutText(text, {}, width);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_EQ(onScreen(text, layout, 0), reversed("یک دو سه"));
    EXPECT_EQ(onScreen(text, layout, 1), reversed("چهار پنج"));

    // Three words of two letters, each with its blank, fill characters 0 to 8, so caret 9 stands
    // before the fourth word, the first of line two.
    const Vec2 first = layout.carets[0], secondLine = layout.carets[9];
    EXPECT_NEAR(first.x, layout.size.x, 0.01);
    EXPECT_NEAR(secondLine.x, layout.size.x, 0.01);
    EXPECT_LT(secondLine.y, first.y);
}

TEST(Text, BlanksAtTheEndOfAWrappedParagraphTakeNoRoomButKeepTheirCarets) {
    // A description that ends in a blank, in a box just wide enough for its words.
    const std::string words = "یک دو سه چهار";
    const float width = layOutText(words, {}).size.x + 1;
    const TextLayout wrapped = layOutText(words + "  ", {}, width);
    EXPECT_EQ(wrapped.lineCount, 1);
    EXPECT_LE(wrapped.size.x, width);
    // The 13 characters, the two blanks and the end make 16 carets.
    EXPECT_EQ(wrapped.carets.size(), decodeUtf8(words).size() + 3);

    // A line that is not wrapped, such as a field being typed into, keeps the blank's width.
    EXPECT_GT(layOutText(words + " ", {}).size.x, width - 0.5f);
}

TEST(Text, AWordWiderThanItsLineIsCutAndBreaksAreKept) {
    const TextLayout layout = layOutText("abcdefghijklmnop", {}, 60);
    EXPECT_GT(layout.lineCount, 2);
    EXPECT_LE(layout.size.x, 61);
    // The empty line between the two breaks counts.
    EXPECT_EQ(layOutText("a\n\nb", {}).lineCount, 3);
}

TEST(Text, TheCaretGoesLeftThroughPersianAndRightThroughLatin) {
    const auto carets = layOutText("سم ab", {}).carets;
    EXPECT_LT(carets[1].x, carets[0].x);
    EXPECT_LT(carets[2].x, carets[1].x);
    EXPECT_LT(carets[4].x, carets[5].x);
    // Caret 3, before the a, stands at the blank's left edge, which is also where the Latin word
    // ends.
    EXPECT_NEAR(carets[5].x, carets[3].x, 0.01);
}

TEST(Text, FallsBackThroughTheFontsAndReportsWhatNoneHas) {
    EXPECT_FALSE(layOutText("۵۰% (a) ×2 ∞ 💎", {}).hasMissingGlyph);
    EXPECT_NEAR(layOutText("💎", {.size = 20}).size.x, 25, 5);
    EXPECT_TRUE(layOutText("漢", {}).hasMissingGlyph);
}

}  // namespace
}  // namespace pertasa
