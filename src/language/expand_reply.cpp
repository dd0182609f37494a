// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/expand_reply.h"

#include <limits>

#include "language/pronouns.h"

namespace velmor {
namespace {

constexpr long long kToEnd = std::numeric_limits<int>::max();

long long PosOf(std::string_view needle, std::string_view text) { return static_cast<long long>(Pos(needle, text)); }

// Returns true when the tag marks a help reply ("{pomoc}", which leaves nothing).
bool ExpandTag(Text& reply, const ReplyContext& context) {
    const long long ob = PosOf("{", reply);
    const long long cb = PosOf("}", reply);
    // Positions count from 1, and 0 means not found. Only the first "{" and the first "}" are
    // looked at, so one tag at most is filled in per reply, and a "}" standing before the "{"
    // leaves the reply as it is.
    if (ob == 0 || cb == 0 || cb < ob) return false;
    const Text tag = Copy(reply, ob, cb - ob + 1);
    if (tag == "{im}") {
        Delete(reply, ob, 4);
        Insert(reply, ob, context.BotName);
    } else if (tag == "{im_u}") {
        Delete(reply, ob, 6);
        Insert(reply, ob, context.UserName);
    } else if (tag == "{sam}") {
        Delete(reply, ob, 5);
        Insert(reply, ob, context.UserIsFemale ? "sama" : "sam");
    } else if (tag == kHelpTag) {
        Delete(reply, ob, static_cast<long long>(kHelpTag.size()));
        return true;
    }
    return false;
}

void WorkInsult(Text& reply, ReplyContext& context) {
    // Both tables must keep the same length: the conditional binds a reference to one of them only
    // while they share a type.
    const auto& words = context.NoSwearing ? MildWords : CurseWords;
    auto word = [&] { return words[static_cast<std::size_t>(context.random.Draw(static_cast<int>(words.size())))]; };
    struct Slot {
        std::string_view found;
        std::string_view replacement;
    };
    static constexpr std::array<Slot, 4> kSlots = {{
        {" Ty ", " ty "},
        {" ty ", " ty "},
        {" Cie ", " cie "},
        {" cie ", " cie "},
    }};
    bool placed = false;
    for (const Slot& slot : kSlots) {
        const long long at = PosOf(slot.found, reply);
        if (at == 0) continue;
        Delete(reply, at, static_cast<long long>(slot.found.size()));
        // "Czy ty wiesz" has " ty " at 4 and becomes "Czy ty gapo wiesz". The spaces in the slot
        // keep "ty" inside a longer word from matching.
        Insert(reply, at, Text(slot.replacement) + Text(word()) + " ");
        placed = true;
        break;
    }
    // The draw is made only when no slot was found, so the number of draws taken from random
    // depends on the reply's text.
    if (!placed && context.random.OneIn(2)) {
        reply += ' ';
        reply += word();
    }
    if (context.random.OneIn(3)) reply.insert(0, context.NoSwearing ? kMildPrefix : kCursePrefix);
}

}  // namespace

bool ExpandReply(Text& reply, std::string_view matchedKey, std::string_view input, ReplyContext& context) {
    Text key(matchedKey);
    if (!key.empty() && (key.front() == 'X' || key.front() == '^')) Delete(key, 1, 2);

    // Tags, endings and the name are done before any echo goes in, so these steps cannot alter the
    // user's own words.
    const bool help = ExpandTag(reply, context);
    if (context.UserIsFemale) {
        ReplaceFirst(reply, "les", "las");
        ReplaceFirst(reply, "lem", "lam");
    }
    ReplaceFirst(reply, "velmor", context.UserName);

    if (const long long h = PosOf("#", reply); h != 0) {
        Delete(reply, h, 1);
        // With key "lubie" and input "lubie koty", kp is 1 and the copy starts at 6, giving "
        // koty" with its space.
        const long long kp = PosOf(key, input);
        Text echo = Copy(input, kp + static_cast<long long>(key.size()), kToEnd);
        SwapPronouns(echo);
        if (Contains(echo, "?")) echo.pop_back();
        context.EchoText = echo;
        Insert(reply, h, echo);
    }
    if (const long long a = PosOf("@", reply); a != 0) {
        Delete(reply, a, 1);
        const long long kp = PosOf(key, input);
        // The count leaves out the space before the key: in "ja lubie koty" the key "lubie" is at
        // 4, so two characters, "ja", are copied.
        Insert(reply, a, Copy(input, 1, kp - 2));
    }
    // This runs after "#", so a reply with both marks repeats the echo just stored; without "#" it
    // repeats the one the caller's EchoText already held.
    if (const long long d = PosOf("$", reply); d != 0) {
        Delete(reply, d, 1);
        Insert(reply, d, context.EchoText);
    }
    // Someone who is told where to find help is never insulted.
    if (context.Mood < -15 && !help) WorkInsult(reply, context);
    // The cap comes last so that echoes and insults count towards it.
    if (reply.size() > kLongestReply) reply.resize(kLongestReply);
    return help;
}

}  // namespace velmor
