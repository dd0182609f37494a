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

// lineAt(n) gives the n-th of count lines as a ScanLine.
template <class LineAt>
Text DictionaryScan(std::size_t count, LineAt lineAt, const ScanKnowledge& knowledge, ConversationState& state,
                    Random& random, std::string_view input) {
    Text reply;
    // The sets and forms of word keys, from every line of the list.
    Lexicon lexicon;
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        AddToLexicon(lexicon, line.key, ReplyListOf(line.text));
    }
    for (std::size_t n = 0; n < count; ++n) {
        const ScanLine line = lineAt(n);
        const std::string_view key = line.key;
        if (key.empty()) continue;
        if (line.hasQuestionMark && !state.QuestionInPlay && random.OneIn(18) && knowledge.randomQuestions &&
            !knowledge.questionKeys.empty()) {
            const int r = random.Draw(static_cast<int>(knowledge.questionKeys.size()));
            if (!random.OneIn(9)) continue;
            state.PendingKey = knowledge.questionKeys[static_cast<std::size_t>(r)];
            state.QuestionInPlay = true;
        }
        std::string_view echoKey = key;
        if (KeyFormOf(key) == KeyForm::Words) {
            const std::optional<WordMatch> match = MatchWordKey(ParseWordKey(key), InputWords(input), lexicon);
            if (!match) continue;
            echoKey = input.substr(match->begin, match->end - match->begin);
        } else if (!MatchKeyText(input, key)) {
            continue;
        }
        const std::string_view list = ReplyListOf(line.text);
        const int k = (state.Mood >= 30 || state.Mood <= -13) ? ChooseAlternative(list, state.Mood, random)
                                                              : RandomAlternativeIndex(list, random);
        if (const auto alternative = ExtractAlternative(list, k)) reply = Text(*alternative);
        UpdateMood(input, static_cast<long long>(n), knowledge.sections, state.Mood);
        ReplyContext context{state.BotName, state.UserName,  state.UserIsFemale,  state.Mood,
                             state.EchoText, random,         knowledge.noSwearing};
        if (ExpandReply(reply, echoKey, input, context) && state.Mood < 0) state.Mood = 0;
        if (key.find('$') != std::string_view::npos) {
            KeepReply(state, reply);
            continue;
        }
        break;
    }
    return reply;
}

// The same over the dictionary's lines as text.
inline Text DictionaryScan(const std::vector<Text>& lines, const ScanKnowledge& knowledge, ConversationState& state,
                           Random& random, std::string_view input) {
    return DictionaryScan(
        lines.size(), [&](std::size_t n) { return ScanLineOf(lines[n]); }, knowledge, state, random, input);
}

}  // namespace velmor::reference
