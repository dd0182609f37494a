// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/whole_words.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

// Checks the search for a phrase that stands alone, with no letter or digit directly before or
// after it. The result is a zero-based byte offset, or npos when no such place exists, as for an
// empty phrase. A rejected occurrence doesn't end the search: in "sorysz, sory" the one at 0 fails
// and 8 is returned.
TEST(WholeWords, StandWhereNoLetterOrDigitTouchesThem) {
    struct Case {
        const char* text;
        const char* phrase;
        std::size_t at;
    } cases[] = {
        {"sory", "sory", 0},
        {"no sory!", "sory", 3},
        {"sorysz", "sory", std::string_view::npos},
        {"xsory", "sory", std::string_view::npos},
        {"sory2", "sory", std::string_view::npos},
        {"(sory)", "sory", 1},
        {"\xB3sory", "sory", std::string_view::npos},  // a Polish letter is a letter
        {"sorysz, sory", "sory", 8},                   // the first whole one, not the first one
        {"nie chce.", "nie chce", 0},
        {"nie chcesz", "nie chce", std::string_view::npos},
        {"a co cie to", "co cie to", 2},
        {"abc", "", std::string_view::npos},
        {"", "a", std::string_view::npos},
    };
    for (const Case& c : cases) EXPECT_EQ(FindWholeWords(c.text, c.phrase), c.at) << c.text << " / " << c.phrase;
    // Searching from offset 1 passes over the match at 0 and finds the one at 7.
    EXPECT_EQ(FindWholeWords("sory i sory", "sory", 1), 7u);
    EXPECT_TRUE(HasWholeWords("ok, sory", "sory"));
    EXPECT_FALSE(HasWholeWords("sorysz", "sory"));
}

}  // namespace
}  // namespace velmor
