/*
 * Answers an input with the first line whose key matches it. A match whose key holds "$" stores
 * its reply in the state and lets the walk go on; any other match ends it. Mood, pending question
 * and random numbers are shared by all the steps, so their order decides the outcome. With no
 * match the reply is empty.
 */
#pragma once
// The dictionary scan written out plainly: every line tried in file order,
// as the behaviour is described. The indexed scan must agree with it on the
// reply, the state it leaves and every draw.
#include <string_view>
#include <vector>

#include "conversation/state.h"
#include "language/alternatives.h"
#include "language/expand_reply.h"
#include "language/match_key.h"
#include "language/mood.h"
#include "language/random.h"

namespace velmor::testing {

inline Text PlainDictionaryScan(const std::vector<Text>& lines, const std::vector<Text>& questionKeys,
                                const SectionIndexes& sections, bool randomQuestions, ConversationState& state,
                                Random& random, std::string_view input) {
    Text reply;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Text& line = lines[n];
        const std::string_view key = KeyOf(line);
        if (key.empty()) continue;
        // The one-in-18 draw comes before the test of randomQuestions, so it is used up even with
        // questions switched off. After a hit, a second draw picks the question, and a third
        // either puts it in play or, eight times in nine, passes over this line.
        if (line.find('?') != Text::npos && !state.QuestionInPlay && random.OneIn(18) && randomQuestions &&
            !questionKeys.empty()) {
            const int r = random.Draw(static_cast<int>(questionKeys.size()));
            if (!random.OneIn(9)) continue;
            state.PendingKey = questionKeys[static_cast<std::size_t>(r)];
            state.QuestionInPlay = true;
        }
        if (!MatchKeyText(input, key)) continue;
        const std::string_view list = ReplyListOf(line);
        const int k = (state.Mood >= 30 || state.Mood <= -13) ? ChooseAlternative(list, state.Mood, random)
                                                              : RandomAlternativeIndex(list, random);
        // Without an alternative, reply keeps what an earlier "$" line left in it.
        if (const auto alternative = ExtractAlternative(list, k)) reply = Text(*alternative);
        UpdateMood(input, static_cast<long long>(n), sections, state.Mood);
        ReplyContext context{state.BotName, state.UserName, state.UserIsFemale, state.Mood, state.EchoText, random};
        if (ExpandReply(reply, key, input, context) && state.Mood < 0) state.Mood = 0;
        if (key.find('$') != std::string_view::npos) {
            KeepReply(state, reply);
            continue;
        }
        break;
    }
    return reply;
}

}  // namespace velmor::testing
