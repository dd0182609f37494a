// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "text/case_fold.h"
#include "text/failure.h"
#include "text/text.h"
#include "text/utf8.h"

namespace velmor {
namespace {

// Checks the text helpers by exact results on short inputs: one-based positions and slices,
// splitting at an equals sign, case folding, and conversion between Windows-1250 bytes and UTF-8.
// The tests share no state and can run in any order. Those driven by a table stream the input into
// the expectation, so a failure shows which row broke.
TEST(Text, PositionsAreOneBasedAndZeroWhenAbsent) {
    EXPECT_EQ(Pos("b", "abc"), 2u);
    EXPECT_EQ(Pos("x", "abc"), 0u);
    EXPECT_EQ(Pos("", "abc"), 0u);  // an empty text occurs nowhere
    EXPECT_FALSE(Contains("abc", ""));
}

TEST(Text, PartsAreClamped) {
    struct Case {
        long long start, count;
        const char* expected;
    } cases[] = {{1, 2, "ab"}, {0, 2, "a"}, {-3, 10, "abc"}, {3, 10, "c"}, {4, 1, ""}, {2, 0, ""}, {2, -1, ""}};
    // Positions before the text still use up the count: start 0 with count 2 covers positions 0
    // and 1, and only 1 exists, so the result is "a".
    for (const Case& c : cases) EXPECT_EQ(Copy("abc", c.start, c.count), c.expected) << c.start << "," << c.count;

    Text t = "abcdef";
    // Only positions 5 and 6 exist, so the other eight are ignored. The insert at 100 below
    // likewise lands at the end.
    Delete(t, 5, 10);
    EXPECT_EQ(t, "abcd");
    Insert(t, 1, "X");
    Insert(t, 100, "Y");
    EXPECT_EQ(t, "XabcdY");
}

TEST(Text, KeyIsTheTextBeforeTheFirstEquals) {
    EXPECT_EQ(KeyOf("a=b=c"), "a");
    EXPECT_EQ(ReplyListOf("a=b=c"), "b=c");
    EXPECT_EQ(KeyOf("=b"), "");
    // A line without an equals sign gives the same empty key as "=b", so the key alone can't tell
    // them apart.
    EXPECT_EQ(KeyOf("no equals"), "");
}

TEST(CaseFold, FoldsAsciiAndEveryLetterPairOfTheCodePage) {
    EXPECT_TRUE(EqualsIgnoreCase("//NA KONIEC OG\xD3LNE", "//Na koniec og\xF3lne"));
    EXPECT_TRUE(EqualsIgnoreCase("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF", "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"));
    // Only one member of each pair may change under folding, so counting changed bytes counts
    // pairs: 26 in ASCII and 40 above it.
    int pairs = 0;
    for (int c = 0; c < 256; ++c) {
        if (FoldCase(static_cast<unsigned char>(c)) != c) ++pairs;
    }
    EXPECT_EQ(pairs, 26 + 40);
    EXPECT_EQ(FoldCase(0xD7), 0xD7);  // the multiplication sign has no pair
    EXPECT_FALSE(EqualsIgnoreCase("marker ", "marker"));
}

TEST(Utf8, RoundTripsEveryDefinedByte) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
    EXPECT_EQ(ToUtf8("Za\xBF\xF3\xB3\xE6"), "Zażółć");
    // 0x81 has no character in the code page but maps to U+0081, which lets the round trip above
    // cover such bytes too.
    EXPECT_EQ(ToUtf8("\x81"), "\xC2\x81");
}

TEST(Utf8, UnmappableAndIllFormedInputBecomesQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* expected;
    } cases[] = {
        {"ñ", "?"},  // no best-fit letters
        {"€", "\x80"},
        {"a\xE2\x82", "a?"},          // truncated sequence: one "?"
        {"\xC0\xAF", "??"},           // overlong lead bytes are ill-formed singly
        {"\xED\xA0\x80", "???"},      // surrogates
        {"\xF0\x9F\x98\x80x", "?x"},  // emoji: valid but not in the code page
        {"\xE2\x82\xACz\xFF", "\x80z?"},
    };
    // A cut-off but valid beginning gives one mark; a byte that can't start or continue a sequence
    // gets its own. A0 can't follow ED, hence three marks for the surrogate.
    for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.expected) << c.utf8;
}

TEST(Utf8, ExactConversionNamesTheFirstCharacterWithoutAForm) {
    struct Case {
        std::string utf8;
        bool complete;
        std::size_t column;
        bool illFormed;
        char32_t character;
    };
    const Case cases[] = {
        {"za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105", true, 0, false, 0},
        {"", true, 0, false, 0},
        {"a\u00f1o", false, 2, false, 0x00F1},  // no best fit: n with tilde has no form
        {"\u017c\u00f3\u0142w \U0001F600", false, 6, false, 0x1F600},
        {"ab\xC5", false, 3, true, 0},  // cut short
        {"\xFFx", false, 1, true, 0},
    };
    for (const Case& c : cases) {
        const Windows1250Form form = ExactWindows1250(c.utf8);
        EXPECT_EQ(form.complete, c.complete) << c.utf8;
        // The column counts characters from 1, not bytes: the emoji is sixth although eight bytes
        // precede it. Zero means that everything converted.
        EXPECT_EQ(form.column, c.column) << c.utf8;
        EXPECT_EQ(form.illFormed, c.illFormed) << c.utf8;
        EXPECT_EQ(form.character, c.character) << c.utf8;
        if (c.complete) {
            EXPECT_EQ(ToUtf8(form.text), c.utf8);
        }
    }
    // Every byte of the code page comes back from its UTF-8 form.
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(ExactWindows1250(ToUtf8(all)).text, all);
}

TEST(Failure, ErrorBoxAppendsAFullStopAfterLettersOnly) {
    EXPECT_EQ(ErrorBoxText("Cannot open file imiona.ai"), "Cannot open file imiona.ai.");
    EXPECT_EQ(ErrorBoxText("List index out of bounds (-1)"), "List index out of bounds (-1)");
}

}  // namespace
}  // namespace velmor
