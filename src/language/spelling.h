// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Polish letters for text the bot keeps folded: its questions are dictionary
// keys and the word chain's sentences are made of folded words, and both
// would otherwise be shown as "wolisz lato czy zime?". The table is made by
// scripts/build-spellings from our own writing, and names only the words
// whose spelling folding cannot have hidden (docs/formats.md, "Polish
// letters in folded text").
#include <string_view>

#include "text/text.h"

namespace velmor {

// text with each word of small letters a to z that the table names spelled
// with its Polish letters; every other byte as it is. Folding the result
// gives text back.
Text WithPolishLetters(std::string_view text);

}  // namespace velmor
