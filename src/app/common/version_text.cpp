// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/version_text.h"

namespace velmor {

std::string VersionText(std::string_view program) {
    std::string text(program);
    text += " (Velmor) " VELMOR_VERSION "\n"
            "Copyright (C) 2026 The Velmor developers.\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

std::string_view PackageVersion() { return VELMOR_VERSION; }

}  // namespace velmor
