// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/byte_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "knowledge/reply_list.h"

namespace velmor {
namespace {

// The list walked piece by piece, as a reply list is defined.
std::optional<std::string_view> WalkAlternative(std::string_view list, long long index) {
    // An empty list gives nullopt whatever the index, which the comparison keeps apart from an
    // alternative that is merely empty.
    if (list.empty()) return std::nullopt;
    std::string_view rest = list;
    std::string_view alt;
    // A negative index never equals count, so the walk runs to the end of the list. With "a;b;",
    // index 0 gives an empty view, 2 gives "b", and both 5 and -1 stop at the empty rest and keep
    // "b".
    for (long long count = 0; count != index;) {
        ++count;
        if (rest.empty()) break;
        const std::size_t semicolon = rest.find(';');
        // A tail with no ";" after it counts as an empty piece: "a;b" gives "a" for 1 but "" for
        // 2.
        if (semicolon == std::string_view::npos) return std::string_view{};
        alt = rest.substr(0, semicolon);
        rest = rest.substr(semicolon + 1);
    }
    return alt;
}

// Texts of every length around the sixty-four-byte steps, dense and sparse
// in ";", with and without a tail.
std::vector<std::string> Texts() {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    std::vector<std::string> out;
    for (std::size_t length = 0; length <= 300; ++length) {
        for (const unsigned every : {2u, 7u, 97u}) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i) text += rng() % every == 0 ? ';' : static_cast<char>('0' + rng() % 10);
            out.push_back(text);
        }
    }
    out.push_back(std::string(1000, ';'));
    return out;
}

TEST(ByteScan, CountsAndFindsEachOccurrenceAsAPlainWalkDoes) {
    for (const std::string& text : Texts()) {
        std::size_t count = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] != ';') continue;
            ++count;
            // Occurrences are numbered from 1: in "1;;" the first is at 1 and the second at 2.
            ASSERT_EQ(NthByte(text, ';', count), at) << text;
        }
        EXPECT_EQ(CountByte(text, ';'), count) << text;
        EXPECT_EQ(NthByte(text, ';', count + 1), std::string_view::npos) << text;
        EXPECT_EQ(NthByte(text, ';', 0), std::string_view::npos) << text;
    }
}

TEST(ByteScan, FindsTextWhereAPlainSearchDoes) {
    std::mt19937 rng(11);
    const std::vector<std::string> texts = Texts();
    // A stride of three takes the densest text of each length, and also the closing run of 1000
    // separators, at index 903.
    for (std::size_t t = 0; t < texts.size(); t += 3) {
        const std::string& text = texts[t];
        for (int round = 0; round < 12; ++round) {
            std::string needle;
            const std::size_t length = 1 + rng() % 9;
            // The size check keeps the unsigned subtraction below from wrapping when the needle is
            // longer than the text.
            if (round % 2 == 0 && text.size() >= length) {
                needle = text.substr(rng() % (text.size() - length + 1), length);  // one that occurs
            } else {
                for (std::size_t i = 0; i < length; ++i) needle += rng() % 3 == 0 ? ';' : static_cast<char>('0' + rng() % 10);
            }
            ASSERT_EQ(FindBytes(text, needle), std::string_view(text).find(needle)) << text << " / " << needle;
        }
    }
    // Found at the very end, past the last whole step of sixteen.
    const std::string tail = std::string(40, '1') + ";7;";
    EXPECT_EQ(FindBytes(tail, ";7;"), 40u);
    // This needle differs from the tail's end only in its middle byte.
    EXPECT_EQ(FindBytes(tail, ";8;"), std::string_view::npos);
}

TEST(ByteScan, ReplyListsAnswerAsTheirPieceByPieceWalk) {
    for (const std::string& list : Texts()) {
        int plainCount = 0;
        // The last byte is left out, so a closing ";" isn't counted: "a;b;" gives 1, while "a;"
        // gives 0 and is expected as 1.
        for (std::size_t i = 0; i + 1 < list.size(); ++i) plainCount += list[i] == ';';
        EXPECT_EQ(CountSeparators(list, ';'), plainCount == 0 ? 1 : plainCount) << list;
        for (long long k = -2; k <= plainCount + 3; ++k) {
            ASSERT_EQ(ExtractAlternative(list, k), WalkAlternative(list, k)) << list << " @" << k;
        }
    }
}

}  // namespace
}  // namespace velmor
