// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Our own texts in the programs without Qt (velmor-knowledge, velmor-lint,
// velmor-console) and in what they share with the window (the data folder,
// its lock, the command line): each written in English and in Polish side
// by side, the Polish one said when the messages locale asks for it, as
// --help chooses (see PrefersPolish). The window's own texts go through Qt's
// translations instead. The system's own error texts ("Cannot open file
// %s") and what the knowledge files hold are never translated; neither are
// the words of a listing that scripts read ("entry", "reply").
//
// A placeholder "{1}" ... "{9}" stands for an argument. Both forms of a text
// must hold the same placeholders: a pair that does not is a compile error.
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/common/help_language.h"

namespace velmor::frontend {

enum class Language { English, Polish };

// The language the environment asks our messages in.
Language MessagesLanguage(const EnvironmentLookup& lookup = {});

class OurText {
public:
    consteval OurText(const char* english, const char* polish) : english_(english), polish_(polish) {
        if (Placeholders(english) != Placeholders(polish))
            throw "the English and Polish texts hold different placeholders";
    }
    std::string_view In(Language language) const { return language == Language::Polish ? polish_ : english_; }

private:
    // Which of {1} ... {9} the text holds, one bit each.
    static constexpr unsigned Placeholders(std::string_view text) {
        unsigned found = 0;
        for (std::size_t i = 0; i + 2 < text.size(); ++i) {
            if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
                found |= 1u << (text[i + 1] - '0');
        }
        return found;
    }
    const char* english_;
    const char* polish_;
};

// text in language with each placeholder replaced by its argument ("{1}" by
// the first); a placeholder with no argument is left as it stands.
std::string Say(Language language, const OurText& text, std::initializer_list<std::string_view> arguments = {});
// The same in the language of the environment's messages.
std::string Say(const OurText& text, std::initializer_list<std::string_view> arguments = {});

}  // namespace velmor::frontend
