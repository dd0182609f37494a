// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "character/character_lookup.h"

namespace velmor {

// Turns a bare file name into one path per folder, in the folders' order: "velmor.acs" with
// folders a and b gives a/velmor.acs, then b/velmor.acs.
bool IsCharacterFileName(std::string_view file) {
    // The slash test also stops "../x" and absolute names, which would replace the folder when
    // joined.
    return !file.empty() && file != "." && file != ".." && file.find('/') == std::string_view::npos &&
           file.find('\0') == std::string_view::npos;
}

std::vector<std::filesystem::path> CharacterFileCandidates(std::string_view file,
                                                           const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> candidates;
    if (!IsCharacterFileName(file)) return candidates;
    for (const std::filesystem::path& folder : folders) candidates.push_back(folder / file);
    return candidates;
}

}  // namespace velmor
