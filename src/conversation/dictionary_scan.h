// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The reply from the dictionary: the first key that matches the input, with
// the mood it moves and the random question it may pick on the way.
#include <cstdint>
#include <optional>
#include <string_view>

#include "conversation/state.h"
#include "knowledge/knowledge.h"
#include "ports/controls.h"
#include "ports/random.h"

namespace velmor {

// The reply ("" when no key matches). May set PendingKey and QuestionInPlay
// (a random question, when the controls allow them), keep "$" replies, and
// change Mood and EchoText.
// Which lines a look-up without draws tries: those the scan tries, those of
// the follow-up section, or those of the rejoinder sections whose text the
// bot's last words hold.
enum class LinesPart : unsigned char { Ordinary, FollowUp, Rejoinders };

// The line (its index) a scan would end on, found without a draw: the first
// matching line with no "$" in its key, in file order, of that part.
// lastSaid is the bot's last words, folded as word keys are (for Rejoinders).
std::optional<std::size_t> FirstMatchingLine(const Knowledge& knowledge, std::string_view input, LinesPart part,
                                             std::string_view lastSaid = {});
// The reply of line index, which matches input, as the scan takes it: an
// alternative drawn (steered by an extreme mood), the mood moved, the
// template filled in.
Text ReplyOfLine(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                 std::string_view input, std::size_t index);

Text DictionaryScan(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                    std::string_view input);

}  // namespace velmor
