// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The dictionary scan against a plain walk over every line in file order:
// the same reply, the same state and the same draws, also after lines were
// inserted and extended as learning does.
#include "conversation/dictionary_scan.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/fake_ports.h"
#include "knowledge/line_file.h"
#include "tests/support/reference/dictionary_scan.h"

namespace {

using namespace velmor;

struct Reference {
    std::vector<Text> lines;
    std::vector<Text> questionKeys;
    SectionIndexes sections;
    ConversationState state;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, '\x01', 3);
    const std::vector<Text> lines = SplitLines(parts[0]);
    std::vector<std::uint64_t> draws(parts[2].begin(), parts[2].end());
    for (std::uint64_t& d : draws) d = d % 4 == 0 ? 1 : d;  // open the gates now and then

    testing::FakeControls controls;
    controls.randomQuestions = !parts[2].empty() && (parts[2][0] & 1) != 0;
    ScriptedRandom randomA(draws);
    ScriptedRandom randomB(draws);
    Knowledge knowledge;
    ConversationState state;
    DictionaryFile file = BuildDictionary(lines);
    Reference ref{lines, file.QuestionKeys, file.sections, {}};
    knowledge.dictionary = std::move(file.dictionary);
    knowledge.QuestionKeys = std::move(file.QuestionKeys);
    knowledge.sections = file.sections;
    if (!parts[2].empty()) {
        const int mood = static_cast<signed char>(parts[2][0]);
        state.Mood = mood;
        ref.state.Mood = mood;
    }

    std::size_t turn = 0;
    for (const Text& input : SplitLines(parts[1])) {
        if (++turn > 16) break;
        state.QuestionInPlay = false;
        ref.state.QuestionInPlay = false;
        const Text a = DictionaryScan(state, knowledge, controls, randomA, input);
        const Text b = reference::DictionaryScan(
            ref.lines, {ref.questionKeys, ref.sections, controls.randomQuestions, controls.noSwearing}, ref.state,
            randomB, input);
        const ConversationState& s = state;
        fuzz::Require(a == b);
        fuzz::Require(s.PendingKey == ref.state.PendingKey && s.QuestionInPlay == ref.state.QuestionInPlay);
        fuzz::Require(s.Mood == ref.state.Mood && s.EchoText == ref.state.EchoText);
        fuzz::Require(s.DeferredReplies == ref.state.DeferredReplies);
        fuzz::Require(randomA.Ranges() == randomB.Ranges());

        // Learn as a turn would: a new line below the learned marker, and the
        // input appended to the first line of a key.
        const long long at = knowledge.sections.LearnedInsertIndex;
        knowledge.dictionary.Insert(at, input + "=");
        ref.lines.insert(ref.lines.begin() + at, input + "=");
        const long long known = knowledge.dictionary.FindKey(a.empty() ? input : a);
        if (known >= 0) {
            knowledge.dictionary.AppendToLine(static_cast<std::size_t>(known), input + ";");
            ref.lines[static_cast<std::size_t>(known)] += input + ";";
        }
        fuzz::Require(knowledge.dictionary.Lines() == ref.lines);
    }
    return 0;
}
