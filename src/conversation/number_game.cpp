// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/number_game.h"

#include <array>
#include <cstdint>

#include "conversation/speech.h"

namespace velmor {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Leading zeros do not count towards the eight digits: "000000001f" has two significant ones. All
// zeros pass with none, but an empty body fails.
bool IsHexBody(std::string_view digits) {
    if (digits.empty()) return false;
    std::size_t significant = 0;
    bool leading = true;
    for (char c : digits) {
        if (!IsHexDigit(c)) return false;
        if (leading && c == '0') continue;
        leading = false;
        ++significant;
    }
    return significant <= 8;
}

bool IsDecimalInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after each digit, so value is at most 2147483648 before the next multiplication
        // and cannot overflow 64 bits, however long the line is.
        if (value > 2147483648ULL) return false;
    }
    // The negative range reaches one further: "-2147483648" passes and "2147483648" does not.
    return negative || value <= 2147483647ULL;
}

}  // namespace

// Expects lower case, since "X" and "A" to "F" are not recognised. A trailing space makes the line
// fail, as only leading ones are skipped.
bool IsIntegerLiteral(std::string_view input) {
    const std::size_t first = input.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view body = input.substr(first);
    if (body.front() == '$' || body.front() == 'x') return IsHexBody(body.substr(1));
    if (body.size() >= 2 && body[0] == '0' && body[1] == 'x') return IsHexBody(body.substr(2));
    return IsDecimalInt32(body);
}

void NumberGame(ConversationState& state, Controls& controls, Stage& stage) {
    // Moved on before it is used, so a counter of 0 gives the answer at index 1, and 3 wraps round
    // to index 0.
    state.NumberReplyCounter = (state.NumberReplyCounter + 1) % 4;
    const Text answer(kNumberAnswers[static_cast<std::size_t>(state.NumberReplyCounter)]);
    controls.AppendLog(state.BotName + ": " + answer);
    controls.AppendLog("");
    stage.Speak(Text(kSpeechPrefix) + state.BotName + ": " + answer);
    stage.Play("Explain");
    controls.ClearInput();
}

}  // namespace velmor
