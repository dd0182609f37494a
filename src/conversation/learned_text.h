// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What learning may put into the dictionary, so that the learned dictionary
// stays one the lint passes: no key twice, no key that can never match, none
// that an earlier key always takes first, none that would take a later key's
// every match away from it, and no reply that a template would read as a
// placeholder. The rule is told in docs/formats.md, "Learned keys and
// replies".
#include <string_view>

#include "knowledge/dictionary.h"
#include "text/text.h"

namespace velmor {

// A text as a learned key: lower case with Polish letters folded, the form
// the scan compares with the input.
Text LearnedKeyForm(std::string_view text);

// Whether key, not yet in the dictionary, may be inserted so that it lands
// at index. An index outside the dictionary is left to the insert to refuse.
bool MayInsertKey(const Dictionary& dictionary, long long index, std::string_view key);

// Whether text may be appended as a reply: a "{" with a "}" after it would
// be taken for a placeholder ("{pomoc}" would even make it a help reply).
bool MayLearnReply(std::string_view text);

}  // namespace velmor
