// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/dictionary_scan.h"

#include <limits>
#include <optional>

#include "language/alternatives.h"
#include "language/expand_reply.h"
#include "knowledge/key_form.h"
#include "language/mood.h"

namespace velmor {

// Walks the dictionary in file order: the first matching key gives the reply;
// a key with "$" gives one and lets the walk go on, its reply kept for later.
// On the way, a line with "?" may open the gate for one random question.
// The dictionary's walk passes over just the lines that can neither match
// nor take a draw, so every draw and every match comes as in a full walk.
Text DictionaryScan(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                    std::string_view input) {
    const Dictionary& dictionary = knowledge.dictionary;
    Text reply;
    std::optional<int> gain;   // the input's mood gain, once a line matches
    const SectionIndexes& sections = knowledge.sections;
    const bool curseSection = sections.BotQuestionSectionIndex >= 0 &&
                              sections.CurseSectionIndex <= sections.BotQuestionSectionIndex;
    constexpr long long kOutsideEverySection = std::numeric_limits<long long>::max();
    std::optional<InputWords> words;  // cut once, when the first word key is looked at
    dictionary.Walk(
        input, [&] { return !state.QuestionInPlay; },
        [&](std::uint32_t id, const DictionaryLine& line, bool mayMatch) {
            const std::string_view key = line.Key();

            if (line.hasQuestionMark && !state.QuestionInPlay && random.OneIn(18) &&
                controls.RandomQuestionsChecked() && !knowledge.QuestionKeys.empty()) {
                const int r = random.Draw(static_cast<int>(knowledge.QuestionKeys.size()));
                if (!random.OneIn(9)) return true;
                state.PendingKey = knowledge.QuestionKeys[static_cast<std::size_t>(r)];
                state.QuestionInPlay = true;
            }

            if (!mayMatch) return true;
            // What a reply's "#" and "@" echo after: the key, or for a word
            // key the words its first clause matched.
            std::string_view echoKey = key;
            if (line.form == KeyForm::Words) {
                if (!words) words.emplace(input);
                const WordKey* wordKey = dictionary.WordKeyOf(id);
                const std::optional<WordMatch> match =
                    wordKey ? MatchWordKey(*wordKey, *words, dictionary.Words()) : std::nullopt;
                if (!match) return true;
                echoKey = input.substr(match->begin, match->end - match->begin);
            } else if (!MatchKeyForm(input, key, line.form)) {
                return true;
            }

            const std::string_view list = line.ReplyList();
            const int k = (state.Mood >= 30 || state.Mood <= -13) ? ChooseAlternative(list, state.Mood, random)
                                                                  : RandomAlternativeIndex(list, random);
            if (const auto alternative = ExtractAlternative(list, k)) reply = Text(*alternative);
            if (!gain) gain = MoodGainOf(input);
            // The line's index matters only when a curse section exists.
            const long long position =
                curseSection ? static_cast<long long>(dictionary.Position(id)) : kOutsideEverySection;
            UpdateMoodWithGain(*gain, position, knowledge.sections, state.Mood);
            ReplyContext context{state.BotName, state.UserName, state.UserIsFemale, state.Mood, state.EchoText,
                                 random, controls.NoSwearingChosen()};
            if (ExpandReply(reply, echoKey, input, context) && state.Mood < 0) state.Mood = 0;
            if (KeepsScanning(key)) {
                KeepReply(state, reply);
                return true;
            }
            return false;
        });
    return reply;
}

}  // namespace velmor
