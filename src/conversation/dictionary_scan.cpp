// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/dictionary_scan.h"

#include <limits>

#include "language/alternatives.h"
#include "language/expand_reply.h"
#include "knowledge/key_form.h"
#include "language/mood.h"

namespace velmor {
namespace {

std::optional<std::string_view> KeyMatch(const Dictionary& dictionary, std::uint32_t id, const DictionaryLine& line,
                                         std::string_view input, std::optional<InputWords>& words) {
    const std::string_view key = line.Key();
    if (line.form != KeyForm::Words) {
        if (!MatchKeyForm(input, key, line.form)) return std::nullopt;
        return key;
    }
    if (!words) words.emplace(input, &dictionary.Words());
    const WordKey* wordKey = dictionary.WordKeyOf(id);
    if (wordKey == nullptr) return std::nullopt;
    const std::optional<WordMatch> match = MatchWordKey(*wordKey, *words, dictionary.Words());
    if (!match) return std::nullopt;
    // A reply's echo follows the words the first clause matched.
    return input.substr(match->begin, match->end - match->begin);
}

// match: whether the line is the first of its scan to match, the only one
// where an apology counts.
void TakeReply(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
               std::string_view input, std::uint32_t id, std::string_view echoKey, MatchOfScan match, Text& reply) {
    const Dictionary& dictionary = knowledge.dictionary;
    const DictionaryLine& line = dictionary.LineOf(id);
    const std::string_view list = line.ReplyList();
    const int k = (state.Mood >= 30 || state.Mood <= -13) ? ChooseAlternative(list, state.Mood, random)
                                                          : RandomAlternativeIndex(list, random);
    if (const auto alternative = ExtractAlternative(list, k)) reply = Text(*alternative);
    const SectionIndexes& sections = knowledge.sections;
    const bool curseSection = sections.BotQuestionSectionIndex >= 0 &&
                              sections.CurseSectionIndex <= sections.BotQuestionSectionIndex;
    // The line's index matters only when a curse section exists.
    const long long position = curseSection ? static_cast<long long>(dictionary.Position(id))
                                            : std::numeric_limits<long long>::max();
    UpdateMood(input, position, sections, state.Mood, match);
    ReplyContext context{state.BotName,  state.UserName, state.UserIsFemale,         state.Mood,
                         state.EchoText, random,         controls.NoSwearingChosen()};
    if (ExpandReply(reply, echoKey, input, context) && state.Mood < 0) state.Mood = 0;
}

}  // namespace

std::optional<std::size_t> FirstMatchingLine(const Knowledge& knowledge, std::string_view input, LinesPart part,
                                             std::string_view lastSaid) {
    const Dictionary& dictionary = knowledge.dictionary;
    std::optional<InputWords> words;
    std::optional<std::size_t> found;
    auto tryLine = [&](std::uint32_t id, const DictionaryLine& line) {
        if (KeepsScanning(line.Key()) || !KeyMatch(dictionary, id, line, input, words)) return false;
        found = dictionary.Position(id);
        return true;
    };
    if (part == LinesPart::Ordinary) {
        dictionary.Walk(
            input, [] { return false; },
            [&](std::uint32_t id, const DictionaryLine& line, bool mayMatch) {
                if (!mayMatch || dictionary.InTiedSection(id)) return true;
                return !tryLine(id, line);
            });
        return found;
    }
    for (const TiedSection& section : dictionary.TiedSections()) {
        const bool wanted = part == LinesPart::FollowUp
                                ? section.followUp
                                : !section.followUp && lastSaid.find(section.after) != std::string_view::npos;
        if (!wanted) continue;
        for (const std::uint32_t id : section.lines) {
            if (dictionary.IndexOf(id) >= 0 && tryLine(id, dictionary.LineOf(id))) return found;
        }
    }
    return found;
}

Text ReplyOfLine(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                 std::string_view input, std::size_t index) {
    const Dictionary& dictionary = knowledge.dictionary;
    const std::uint32_t id = dictionary.IdAt(index);
    const DictionaryLine& line = dictionary.LineOf(id);
    std::optional<InputWords> words;
    const std::optional<std::string_view> echoKey = KeyMatch(dictionary, id, line, input, words);
    Text reply;
    TakeReply(state, knowledge, controls, random, input, id, echoKey.value_or(line.Key()), MatchOfScan::First, reply);
    return reply;
}

// Walks the dictionary in file order: the first matching key gives the reply;
// a key with "$" gives one and lets the walk go on, its reply kept for later.
// On the way, a line with "?" may open the gate for one random question.
// The dictionary's walk passes over just the lines that can neither match
// nor take a draw, so every draw and every match comes as in a full walk.
// The tied sections are not the scan's: they answer only after what the
// bot said.
Text DictionaryScan(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                    std::string_view input) {
    const Dictionary& dictionary = knowledge.dictionary;
    Text reply;
    std::optional<InputWords> words;  // cut once, when the first word key is looked at
    MatchOfScan match = MatchOfScan::First;
    dictionary.Walk(
        input, [&] { return !state.QuestionInPlay; },
        [&](std::uint32_t id, const DictionaryLine& line, bool mayMatch) {
            if (dictionary.InTiedSection(id)) return true;
            if (line.hasQuestionMark && !state.QuestionInPlay && random.OneIn(18) &&
                controls.RandomQuestionsChecked() && !knowledge.QuestionKeys.empty()) {
                const int r = random.Draw(static_cast<int>(knowledge.QuestionKeys.size()));
                if (!random.OneIn(9)) return true;
                // A question asked once in the talk leaves the gate open.
                const Text& question = knowledge.QuestionKeys[static_cast<std::size_t>(r)];
                if (!WasAsked(state, question)) {
                    state.PendingKey = question;
                    state.QuestionInPlay = true;
                }
            }
            if (!mayMatch) return true;
            const std::optional<std::string_view> echoKey = KeyMatch(dictionary, id, line, input, words);
            if (!echoKey) return true;
            TakeReply(state, knowledge, controls, random, input, id, *echoKey, match, reply);
            match = MatchOfScan::Later;
            if (KeepsScanning(line.Key())) {
                KeepReply(state, reply);
                return true;
            }
            return false;
        });
    return reply;
}

}  // namespace velmor
