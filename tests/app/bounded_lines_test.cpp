// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The console's line splitting: lines as they arrive in pieces, each bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console/bounded_lines.h"

namespace velmor::console {
namespace {

std::vector<TakenLine> Split(BoundedLines& lines, const std::vector<std::string>& pieces, bool atEnd = true) {
    std::vector<TakenLine> out;
    TakenLine line;
    for (const std::string& piece : pieces) {
        lines.Append(piece);
        while (lines.Take(line)) out.push_back(line);
    }
    if (atEnd)
        while (lines.TakeLast(line)) out.push_back(line);
    return out;
}

TEST(BoundedLines, LinesArriveWholeWhateverThePieces) {
    BoundedLines lines(8);
    const auto out = Split(lines, {"ab", "c\nde\r", "\n", "\n", "last"});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].text, "abc");
    EXPECT_EQ(out[1].text, "de\r");  // the caller drops the CR
    EXPECT_EQ(out[2].text, "");
    EXPECT_EQ(out[3].text, "last");  // a last line without a break counts
    for (const TakenLine& line : out) EXPECT_FALSE(line.cut);
    TakenLine none;
    EXPECT_FALSE(lines.TakeLast(none));
}

TEST(BoundedLines, AnOverLongLineIsCutAndTheRestOfItDropped) {
    struct Case {
        std::vector<std::string> pieces;
        std::vector<std::string> texts;
        std::vector<bool> cut;
    };
    const Case cases[] = {
        // Exactly the bound, with or without a CR before the LF: whole.
        {{"12345678\n"}, {"12345678"}, {false}},
        {{"12345678\r\n"}, {"12345678\r"}, {false}},
        // One byte more, in one piece or byte by byte, the next line untouched.
        {{"123456789\nok\n"}, {"12345678", "ok"}, {true, false}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "\n", "ok"}, {"12345678", "ok"}, {true, false}},
        // Far more, with no break until much later, and at the end of input.
        {{std::string(100000, 'x'), std::string(100000, 'y') + "\nok\n"}, {"xxxxxxxx", "ok"}, {true, false}},
        {{std::string(100000, 'x')}, {"xxxxxxxx"}, {true}},
        // Never half a character: "ż" is two bytes in UTF-8.
        {{"1234567\xC5\xBC\n"}, {"1234567"}, {true}},
        {{"123456\xC5\xBC"
          "9\n"},
         {"123456\xC5\xBC"},
         {true}},
    };
    for (const Case& c : cases) {
        BoundedLines lines(8);
        const auto out = Split(lines, c.pieces);
        ASSERT_EQ(out.size(), c.texts.size()) << c.pieces.front();
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].text, c.texts[i]) << c.pieces.front();
            EXPECT_EQ(out[i].cut, c.cut[i]) << c.pieces.front();
        }
    }
}

TEST(BoundedLines, MemoryStaysWithinTheBoundWithoutABreak) {
    BoundedLines lines;  // 1 MiB
    const std::string chunk(1 << 16, 'a');
    TakenLine line;
    for (int i = 0; i < 200; ++i) {  // 12.5 MiB without a break
        lines.Append(chunk);
        EXPECT_FALSE(lines.Take(line));
    }
    ASSERT_TRUE(lines.TakeLast(line));
    EXPECT_TRUE(line.cut);
    EXPECT_EQ(line.text.size(), kLongestInputLine);
}

TEST(BoundedLines, ALineFromALineEditorIsBoundTheSameWay) {
    std::string line = "1234567\xC5\xBC";
    EXPECT_TRUE(BoundLine(line, 8));
    EXPECT_EQ(line, "1234567");
    line = "12345678\r";
    EXPECT_FALSE(BoundLine(line, 8));
    EXPECT_EQ(line, "12345678\r");
}

}  // namespace
}  // namespace velmor::console
