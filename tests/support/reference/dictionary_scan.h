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

// Which keyed lines the follow-up section holds: from its marker to the next
// line beginning with "//" that is no "//-- " heading.
template <class LineAt>
std::vector<bool> FollowUpLines(std::size_t count, LineAt lineAt) {
    std::vector<bool> inside(count, false);
    bool open = false;
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        if (line.key.empty() && BeginsWith(line.text, "//")) {
            if (EqualsIgnoreCase(line.text, "//Po pomocy")) open = true;
            else if (!BeginsWith(line.text, "//-- ")) open = false;
            continue;
        }
        inside[n] = open && !line.key.empty();
    }
    return inside;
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
                          ConversationState& state, Random& random, std::string_view input, Text& reply) {
    const std::string_view list = ReplyListOf(line.text);
    const int k = (state.Mood >= 30 || state.Mood <= -13) ? ChooseAlternative(list, state.Mood, random)
                                                          : RandomAlternativeIndex(list, random);
    if (const auto alternative = ExtractAlternative(list, k)) reply = Text(*alternative);
    UpdateMood(input, static_cast<long long>(n), knowledge.sections, state.Mood);
    ReplyContext context{state.BotName, state.UserName,  state.UserIsFemale,  state.Mood,
                         state.EchoText, random,         knowledge.noSwearing};
    if (ExpandReply(reply, echoKey, input, context) && state.Mood < 0) state.Mood = 0;
}

// lineAt(n) gives the n-th of count lines as a ScanLine.
template <class LineAt>
Text DictionaryScan(std::size_t count, LineAt lineAt, const ScanKnowledge& knowledge, ConversationState& state,
                    Random& random, std::string_view input) {
    Text reply;
    const Lexicon lexicon = LexiconOf(count, lineAt);
    const std::vector<bool> followUp = FollowUpLines(count, lineAt);
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        const std::string_view key = line.key;
        if (key.empty() || followUp[n]) continue;
        if (line.hasQuestionMark && !state.QuestionInPlay && random.OneIn(18) && knowledge.randomQuestions &&
            !knowledge.questionKeys.empty()) {
            const int r = random.Draw(static_cast<int>(knowledge.questionKeys.size()));
            if (!random.OneIn(9)) continue;
            state.PendingKey = knowledge.questionKeys[static_cast<std::size_t>(r)];
            state.QuestionInPlay = true;
        }
        const std::optional<std::string_view> echoKey = KeyMatchOf(key, input, lexicon);
        if (!echoKey) continue;
        TakeLineReply(line, n, *echoKey, knowledge, state, random, input, reply);
        if (key.find('$') != std::string_view::npos) {
            KeepReply(state, reply);
            continue;
        }
        break;
    }
    return reply;
}

// The line a scan would end on, found without a draw: the first matching
// line without "$" in its key, of the follow-up section or of the rest.
template <class LineAt>
std::optional<std::size_t> FirstMatchingLine(std::size_t count, LineAt lineAt, std::string_view input,
                                             bool followUpSection) {
    const Lexicon lexicon = LexiconOf(count, lineAt);
    const std::vector<bool> followUp = FollowUpLines(count, lineAt);
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        if (line.key.empty() || followUp[n] != followUpSection || KeepsScanning(line.key)) continue;
        if (KeyMatchOf(line.key, input, lexicon)) return n;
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
