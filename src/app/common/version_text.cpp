// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/version_text.h"

namespace velmor {

std::string VersionText(std::string_view program, frontend::Language language) {
    std::string text(program);
    // VELMOR_VERSION has to be a string literal, since the compiler joins it with the literals
    // beside it.
    text += " (Velmor) " VELMOR_VERSION
            "\n"
            "Copyright (C) 2026 The Velmor developers.\n";
    text += frontend::Say(language,
                          {"License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n",
                           "Licencja GPLv3+: GNU GPL w wersji 3 lub późniejszej <https://gnu.org/licenses/gpl.html>.\n"
                           "To jest wolne oprogramowanie: można je zmieniać i rozpowszechniać.\n"
                           "Nie ma ŻADNEJ GWARANCJI w zakresie dopuszczalnym przez prawo.\n"});
    return text;
}

// The view refers to a literal, which lives as long as the program, so callers may keep it.
std::string_view PackageVersion() { return VELMOR_VERSION; }

}  // namespace velmor
