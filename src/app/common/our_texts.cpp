// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/our_texts.h"

#include <cstdlib>

namespace velmor::frontend {

// Chooses the language of messages and fills in their placeholders. An empty lookup falls back to
// the process environment, and the shorter Say asks for that language anew on each call.
Language MessagesLanguage(const EnvironmentLookup& lookup) {
    const EnvironmentLookup environment = lookup ? lookup : [](const char* name) { return std::getenv(name); };
    return PrefersPolish(environment) ? Language::Polish : Language::English;
}

std::string Say(Language language, const OurText& text, std::initializer_list<std::string_view> arguments) {
    const std::string_view form = text.In(language);
    std::string said;
    said.reserve(form.size());
    for (std::size_t i = 0; i < form.size(); ++i) {
        // Anything but a brace, one digit from 1 to 9 and a brace is copied as plain text.
        if (form[i] == '{' && i + 2 < form.size() && form[i + 2] == '}' && form[i + 1] >= '1' && form[i + 1] <= '9') {
            const std::size_t number = static_cast<std::size_t>(form[i + 1] - '1');
            // With one argument, "{1}" is replaced and "{2}" is copied through character by
            // character.
            if (number < arguments.size()) {
                said += *(arguments.begin() + number);
                i += 2;
                continue;
            }
        }
        said += form[i];
    }
    return said;
}

std::string Say(const OurText& text, std::initializer_list<std::string_view> arguments) {
    return Say(MessagesLanguage(), text, arguments);
}

}  // namespace velmor::frontend
