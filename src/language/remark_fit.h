// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Whether a sentence the word chain made is worth saying: the chain walks
// from word to word at random, so many of its walks are fragments, the
// user's own words handed back, or talk of something else. The rule is told
// in docs/formats.md, "Generated remarks".
#include <string_view>

#include "knowledge/word_key.h"

namespace velmor {

// What a remark is measured against.
struct RemarkTalk {
    std::string_view line;      // the user's line, normalised
    std::string_view answered;  // the line the turn answers (the user's, or the question asked back)
    std::string_view reply;     // the reply the remark follows; empty when it follows none
};

// At least three words, not only a run of the words of the user's line (or
// of the line answered) and not only a run of the reply's words.
bool IsSentenceRemark(std::string_view remark, const RemarkTalk& talk);
// Shares a content word, in any of its forms, with the line, the line
// answered or the reply.
bool BelongsToTalk(std::string_view remark, const RemarkTalk& talk, const Lexicon& lexicon);
// A sentence, and when it follows a reply, one that belongs to the talk.
bool RemarkFits(std::string_view remark, const RemarkTalk& talk, const Lexicon& lexicon);

// Whether two folded words are forms of one word: both of four letters or
// more, sharing their first four letters and all but at most three letters
// of the shorter one, or both listed by one forms line of the lexicon.
bool SameWord(std::string_view a, std::string_view b, const Lexicon& lexicon);
// A folded word too common to tell what a talk is about.
bool IsStopWord(std::string_view folded);

}  // namespace velmor
