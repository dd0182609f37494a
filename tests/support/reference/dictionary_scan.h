// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The dictionary scan written out plainly: every line tried in file order,
// as the behaviour is described. The indexed scan must agree with it on the
// reply, the state it leaves and every draw.
#include <optional>
#include <string_view>
#include <vector>

#include "conversation/state.h"
#include "language/alternatives.h"
#include "language/expand_reply.h"
#include "knowledge/key_form.h"
#include "language/mood.h"
#include "ports/random.h"
#include "text/case_fold.h"
#include "text/text.h"

namespace velmor::reference {

// One dictionary line as the scan sees it.
struct ScanLine {
    std::string_view text;  // the whole line
    std::string_view key;   // empty for a line the scan passes over
    bool hasQuestionMark = false;
};

struct ScanKnowledge {
    const std::vector<Text>& questionKeys;
    const SectionIndexes& sections;
    bool randomQuestions = true;  // "Losowe pytania" checked
    bool noSwearing = false;      // "Bez przekleństw" chosen
};

inline ScanLine ScanLineOf(std::string_view line) {
    return {line, KeyOf(line), line.find('?') != std::string_view::npos};
}

// The sets and forms of word keys, from every line of the list.
template <class LineAt>
Lexicon LexiconOf(std::size_t count, LineAt lineAt) {
    Lexicon lexicon;
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        AddToLexicon(lexicon, line.key, ReplyListOf(line.text));
    }
    return lexicon;
}

// The sections tied to what the bot said, plainly: each from its marker line
// ("//Po pomocy", or "//Po: " and a text) to the next line beginning with
// "//" that is no "//-- " heading. tied[n] is the section of keyed line n
// (0: none; k: the k-th, counted from 1); follow-up sections are listed.
struct TiedLines {
    std::vector<std::size_t> sectionOf;
    std::vector<bool> followUp;      // by section, from 1 (0 unused)
    std::vector<std::string> after;  // by section: the rejoinder's folded text
};

template <class LineAt>
TiedLines TiedLinesOf(std::size_t count, LineAt lineAt) {
    TiedLines tied{std::vector<std::size_t>(count, 0), {false}, {""}};
    std::size_t open = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        if (line.key.empty() && BeginsWith(line.text, "//")) {
            if (BeginsWith(line.text, "//-- ")) continue;
            const bool followUp = EqualsIgnoreCase(line.text, "//Po pomocy");
            const bool rejoinder = line.text.size() > 6 && EqualsIgnoreCase(line.text.substr(0, 6), "//Po: ");
            open = 0;
            if (followUp || rejoinder) {
                tied.followUp.push_back(followUp);
                tied.after.push_back(rejoinder ? FoldWord(line.text.substr(6)) : std::string());
                open = tied.followUp.size() - 1;
            }
            continue;
        }
        if (!line.key.empty()) tied.sectionOf[n] = open;
    }
    return tied;
}

// Whether key matches input; gives the text a reply's echo follows.
inline std::optional<std::string_view> KeyMatchOf(std::string_view key, std::string_view input,
                                                  const Lexicon& lexicon) {
    if (KeyFormOf(key) != KeyForm::Words) {
        if (!MatchKeyText(input, key)) return std::nullopt;
        return key;
    }
    const std::optional<WordMatch> match = MatchWordKey(ParseWordKey(key), InputWords(input), lexicon);
    if (!match) return std::nullopt;
    return input.substr(match->begin, match->end - match->begin);
}

// The reply of matching line n, as the scan takes it.
inline void TakeLineReply(const ScanLine& line, std::size_t n, std::string_view echoKey, const ScanKnowledge& knowledge,
                          ConversationState& state, Random& random, std::string_view input, Text& reply,
                          MatchOfScan match = MatchOfScan::First) {
    const std::string_view list = ReplyListOf(line.text);
    const int k = (state.Mood >= 30 || state.Mood <= -13) ? ChooseAlternative(list, state.Mood, random)
                                                          : RandomAlternativeIndex(list, random);
    if (const auto alternative = ExtractAlternative(list, k)) reply = Text(*alternative);
    UpdateMood(input, static_cast<long long>(n), knowledge.sections, state.Mood, match);
    ReplyContext context{state.BotName,  state.UserName, state.UserIsFemale,  state.Mood,
                         state.EchoText, random,         knowledge.noSwearing};
    if (ExpandReply(reply, echoKey, input, context) && state.Mood < 0) state.Mood = 0;
}

// lineAt(n) gives the n-th of count lines as a ScanLine.
template <class LineAt>
Text DictionaryScan(std::size_t count, LineAt lineAt, const ScanKnowledge& knowledge, ConversationState& state,
                    Random& random, std::string_view input) {
    Text reply;
    const Lexicon lexicon = LexiconOf(count, lineAt);
    const TiedLines tied = TiedLinesOf(count, lineAt);
    bool matched = false;  // an apology counts at the first matching line only
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        const std::string_view key = line.key;
        if (key.empty() || tied.sectionOf[n] != 0) continue;
        if (line.hasQuestionMark && !state.QuestionInPlay && random.OneIn(18) && knowledge.randomQuestions &&
            !knowledge.questionKeys.empty()) {
            const int r = random.Draw(static_cast<int>(knowledge.questionKeys.size()));
            if (!random.OneIn(9)) continue;
            state.PendingKey = knowledge.questionKeys[static_cast<std::size_t>(r)];
            state.QuestionInPlay = true;
        }
        const std::optional<std::string_view> echoKey = KeyMatchOf(key, input, lexicon);
        if (!echoKey) continue;
        TakeLineReply(line, n, *echoKey, knowledge, state, random, input, reply,
                      matched ? MatchOfScan::Later : MatchOfScan::First);
        matched = true;
        if (key.find('$') != std::string_view::npos) {
            KeepReply(state, reply);
            continue;
        }
        break;
    }
    return reply;
}

// The line a scan would end on, found without a draw: the first matching
// line without "$" in its key, of the ordinary lines (part 0), the follow-up
// sections (1) or the rejoinder sections whose text lastSaid holds (2).
template <class LineAt>
std::optional<std::size_t> FirstMatchingLine(std::size_t count, LineAt lineAt, std::string_view input, int part,
                                             std::string_view lastSaid) {
    const Lexicon lexicon = LexiconOf(count, lineAt);
    const TiedLines tied = TiedLinesOf(count, lineAt);
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        if (line.key.empty() || KeepsScanning(line.key)) continue;
        const std::size_t section = tied.sectionOf[n];
        const bool wanted = part == 0   ? section == 0
                            : part == 1 ? section != 0 && tied.followUp[section]
                                        : section != 0 && !tied.followUp[section] &&
                                              lastSaid.find(tied.after[section]) != std::string_view::npos;
        if (wanted && KeyMatchOf(line.key, input, lexicon)) return n;
    }
    return std::nullopt;
}

// The reply of line n, which matches input, as the scan takes it.
template <class LineAt>
Text ReplyOfLine(std::size_t count, LineAt lineAt, std::size_t n, const ScanKnowledge& knowledge,
                 ConversationState& state, Random& random, std::string_view input) {
    const ScanLine line = lineAt(n);
    const std::optional<std::string_view> echoKey = KeyMatchOf(line.key, input, LexiconOf(count, lineAt));
    Text reply;
    TakeLineReply(line, n, echoKey.value_or(line.key), knowledge, state, random, input, reply);
    return reply;
}

// The same over the dictionary's lines as text.
inline Text DictionaryScan(const std::vector<Text>& lines, const ScanKnowledge& knowledge, ConversationState& state,
                           Random& random, std::string_view input) {
    return DictionaryScan(
        lines.size(), [&](std::size_t n) { return ScanLineOf(lines[n]); }, knowledge, state, random, input);
}

}  // namespace velmor::reference
