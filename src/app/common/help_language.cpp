// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/help_language.h"

#include <string>
#include <string_view>

namespace velmor::frontend {
namespace {

// Decides between English and Polish from environment variables read through the caller's lookup.
// PrefersPolish first settles the locale, then lets the entries of LANGUAGE override it, and
// ChooseHelp picks the text by that answer. A tag counts as a language only when the code is
// followed by its end, '_', '.' or '@', so "pl_PL.UTF-8" is "pl" but "pla" is not.
bool IsLanguage(std::string_view tag, std::string_view language) {
    return tag.starts_with(language) && (tag.size() == language.size() || tag[language.size()] == '_' ||
                                         tag[language.size()] == '.' || tag[language.size()] == '@');
}

}  // namespace

bool PrefersPolish(const EnvironmentLookup& lookup) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    // Tested before LANGUAGE is read, so LANGUAGE=pl changes nothing under LANG=C.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return false;
    if (const char* language = lookup("LANGUAGE"); language != nullptr) {
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            // With "de:pl:en", "de" matches neither and is skipped, then "pl" decides.
            if (IsLanguage(entry, "pl")) return true;
            if (IsLanguage(entry, "en")) return false;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    return IsLanguage(locale, "pl");
}

const char* ChooseHelp(const HelpText& help, const EnvironmentLookup& lookup) {
    return PrefersPolish(lookup) ? help.polish : help.english;
}

}  // namespace velmor::frontend
