// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the bot has learned, told apart from what came with the shipped
// dictionary: the entries it inserted (below "//Dodatkowo wyuczone" and
// above "//Na koniec ogólne") and the replies it appended to any line.
//
// The knowledge files do not say which lines were learned, so the lines read
// at load are compared with the shipped "dict.ai": a loaded line that the
// shipped file holds at the same place in the order of lines is shipped, and
// one that is a shipped line with more text after it is that shipped line
// with learned replies appended. A keyed line the shipped file lacks, between
// the two markers, is an entry learned in an earlier run; elsewhere, or with
// the key of a shipped line that was edited by hand, it is the user's own and
// only what is appended to it from now on counts as learned. Lines inserted
// since the load are learned entries, and text appended since the load is
// learned replies, whatever the shipped file holds.
//
// Without a shipped dictionary, or with one the loaded dictionary did not
// grow from (it holds less than half of the shipped entries), only what is
// learned from the load on counts.
#include <cstdint>
#include <string_view>
#include <vector>

#include "knowledge/dictionary.h"
#include "text/text.h"

namespace velmor {

// One ";"-ended piece of a reply list, as offsets into its line.
struct ReplyPiece {
    std::size_t begin = 0;
    std::size_t length = 0;
    bool terminated = true;  // false for a tail with no ";" after it
};

// The pieces of line[from ...]: each ended by ";", and an unended tail.
std::vector<ReplyPiece> SplitReplyPieces(std::string_view line, std::size_t from);

struct LearnedEntry {
    std::uint32_t id = 0;     // the dictionary line
    std::size_t index = 0;    // where it stands now
    bool wholeEntry = false;  // inserted by the bot: the whole entry may be removed
    Text key;
    std::size_t learnedFrom = 0;  // offset in the line where its learned replies begin
    std::vector<Text> replies;    // the learned replies, in the order of the line
};

class LearnedKnowledge {
public:
    LearnedKnowledge() = default;
    // Tells the loaded lines of dictionary apart; shipped: the shipped
    // dictionary's lines, or null when there is none to compare with.
    LearnedKnowledge(const Dictionary& dictionary, const std::vector<Text>* shipped);

    bool ComparedWithShipped() const { return compared_; }
    // A shipped dictionary was given but the loaded one did not grow from it.
    bool ShippedUnrelated() const { return unrelated_; }
    // The learned entries of dictionary as it stands now, newest first: what
    // was learned since the load (latest learning first), then the entries
    // of earlier runs from the top, then earlier replies of shipped lines.
    std::vector<LearnedEntry> List(const Dictionary& dictionary) const;
    // Where the learned replies of line id begin, as an offset into its text;
    // whether the line is a learned entry as a whole.
    std::size_t LearnedFrom(const Dictionary& dictionary, std::uint32_t id) const;
    bool IsWholeEntry(const Dictionary& dictionary, std::uint32_t id) const;

private:
    // For each line read at load: the length of its shipped (or own) part,
    // or kWhole for an entry learned in an earlier run.
    static constexpr std::uint32_t kWhole = 0xFFFFFFFFu;
    std::vector<std::uint32_t> kept_;
    bool compared_ = false;
    bool unrelated_ = false;
};

// Text folded for searching: letter case and Polish letters do not count,
// so "Zolw", "żółw" and "ŻÓŁW" all search alike.
Text SearchFold(std::string_view text);
// Whether the entry's key or one of its learned replies holds query (folded).
bool EntryMatches(const LearnedEntry& entry, std::string_view foldedQuery);

}  // namespace velmor
