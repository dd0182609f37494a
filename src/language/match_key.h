// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Whether one dictionary key applies to the normalised input. The key's first
// character (and the word "jak" inside it) selects one of five rules:
//   "$rest"  rest occurs anywhere;  key with "jak": the input begins with it;
//   "Xrest"  rest occurs anywhere;  "^end": a word ends with it (or, failing
//   that, the plain rule on the last word);  plain: whole word (up to three
//   characters) or word start (four or more).
#include <string_view>

namespace velmor {

enum class KeyForm : unsigned char { Dollar, QuestionWord, X, Ending, Plain };

KeyForm KeyFormOf(std::string_view key);

// key is the text before the first "=" of a line; never empty here.
bool MatchKeyText(std::string_view input, std::string_view key);
// The same with the key's form worked out already (form == KeyFormOf(key)).
bool MatchKeyForm(std::string_view input, std::string_view key, KeyForm form);

// The same, given the whole dictionary line.
bool MatchKey(std::string_view input, std::string_view line);

bool MatchPlain(std::string_view text, std::string_view key);

}  // namespace velmor
