// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/alternatives.h"

#include <vector>

namespace velmor {

// Yields the one-based number of an alternative in a ";"-separated list. ChooseAlternative
// collects the numbers whose text passes Qualifies for the mood and draws among them; with none,
// RandomAlternativeIndex draws over the whole list.
int RandomAlternativeIndex(std::string_view list, Random& random) {
    return random.Draw(CountSeparators(list, ';') + 1) + 1;
}

namespace {

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> needles) {
    for (std::string_view n : needles) {
        if (text.find(n) != std::string_view::npos) return true;
    }
    return false;
}

// From mood 30 up only ":P" rules a text out; below 30 any listed smiley or friendly mark does.
// Either way one of the wanted marks must also be present.
bool Qualifies(std::string_view alt, int mood) {
    if (mood >= 30) {
        return alt.find(":P") == std::string_view::npos && ContainsAny(alt, {":*", "Ty", "ciebie", "{im_u}"});
    }
    return !ContainsAny(alt, {":)", ":D", ":*", "heh", "{im_u}"}) &&
           ContainsAny(alt, {"sie", "ty", "Cie", "Ty", "cie", "?"});
}

}  // namespace

int ChooseAlternative(std::string_view list, int mood, Random& random) {
    std::vector<int> qualifying;
    std::string_view rest = list;
    // Failing texts are counted too: at mood 0, "a;ty;b;" gives 2.
    for (int index = 1; !rest.empty(); ++index) {
        const std::size_t semicolon = rest.find(';');
        // A tail without ";" is examined as an empty text, which never qualifies.
        if (semicolon == std::string_view::npos) break;
        if (Qualifies(rest.substr(0, semicolon), mood)) qualifying.push_back(index);
        rest = rest.substr(semicolon + 1);
    }
    if (!qualifying.empty()) {
        return qualifying[static_cast<std::size_t>(random.Draw(static_cast<int>(qualifying.size())))];
    }
    return RandomAlternativeIndex(list, random);
}

}  // namespace velmor
