// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The names file searched the plain way: every name in file order tried at
// every place of the input where it begins a word; the first found wins.
#include <string_view>
#include <vector>

#include "text/case_fold.h"
#include "text/text.h"

namespace velmor::reference {

// The first name found, or nothing.
inline const Text* FindNameAtWordStart(const std::vector<Text>& names, std::string_view input) {
    for (const Text& name : names) {
        if (name.empty()) continue;
        for (std::size_t at = input.find(name); at != std::string_view::npos; at = input.find(name, at + 1)) {
            if (at == 0 || !IsLetterOrDigit(static_cast<unsigned char>(input[at - 1]))) return &name;
        }
    }
    return nullptr;
}

}  // namespace velmor::reference
