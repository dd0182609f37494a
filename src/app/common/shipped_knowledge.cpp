// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/shipped_knowledge.h"

#include <sys/stat.h>

#include <cstdlib>

#include "app/common/base_record.h"
#include "app/common/shared_data.h"
#include "conversation/session.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

#ifndef VELMOR_SOURCE_KNOWLEDGE_DIR
// Finds the dictionary that learned lines are compared with, and reads it. A search that fails is
// not an error here: it gives an empty path, which ReadShippedDictionary turns into nullopt, so
// the result of either search can be handed straight to it.
#define VELMOR_SOURCE_KNOWLEDGE_DIR ""
#endif

namespace velmor::frontend {

ShippedDictionary FindShippedDictionary(const std::optional<std::string>& folder) {
    std::vector<std::string> candidates;
    if (folder) {
        // A named folder is the only candidate, so a miss there never falls back to the installed
        // dictionary.
        candidates.push_back(*folder);
    } else {
        candidates = SharedSubfolders(InstalledDataCandidates(std::getenv("XDG_DATA_DIRS")), "data");
        if (std::string source = VELMOR_SOURCE_KNOWLEDGE_DIR; !source.empty()) candidates.push_back(source);
    }
    ShippedDictionary shipped;
    for (const std::string& candidate : candidates) {
        shipped.tried.push_back(candidate);
        const std::string path = candidate + "/" + kDictionaryFile;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            shipped.path = path;
            break;
        }
    }
    return shipped;
}

ShippedDictionary FindComparedDictionary(const std::filesystem::path& dataFolder,
                                         const std::optional<std::string>& folder) {
    if (!folder) {
        // The recorded base goes before the installed dictionary, which may differ from what the
        // copy was made from; the difference would then pass for something learned. No other
        // folder is searched in this case, so tried holds only the base's own.
        if (const std::optional<std::filesystem::path> base = BaseDictionary(dataFolder))
            return {base->string(), {base->parent_path().string()}};
    }
    return FindShippedDictionary(folder);
}

std::optional<std::vector<Text>> ReadShippedDictionary(const ShippedDictionary& shipped) {
    if (shipped.path.empty()) return std::nullopt;
    try {
        // Only Failure becomes nullopt; an exception of another type still reaches the caller.
        return ReadLineFile(shipped.path);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace velmor::frontend
