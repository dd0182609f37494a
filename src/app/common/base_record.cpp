// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/base_record.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "app/common/version_text.h"
#include "app/common/our_texts.h"
#include "conversation/knowledge_files.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

namespace velmor::frontend {
namespace fs = std::filesystem;

// Keeps a copy of the shipped knowledge files with a version line beside them, and reads it back.
// RecordBase removes the version file first and writes it last, and BaseVersion and BaseDictionary
// treat that file as the sign that a record exists. Failures while reading count as no record,
// while failures in recording come back as text.
const std::array<const char*, 3>& BaseFiles() {
    static constexpr std::array<const char*, 3> files{kDictionaryFile, kGeneratorFile, kNamesFile};
    return files;
}

fs::path BaseFolder(const fs::path& dataFolder) { return dataFolder / kBaseFolder; }

std::optional<std::string> BaseVersion(const fs::path& dataFolder) {
    const fs::path file = BaseFolder(dataFolder) / kBaseVersionFile;
    std::error_code ec;
    // The error_code form does not throw, so a missing or unreachable file simply means no record.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    try {
        const std::vector<Text> lines = ReadLineFile(file.string());
        // An empty version file still counts as a record, with an empty version; only nullopt
        // means there is none.
        return lines.empty() ? std::string() : std::string(lines.front());
    } catch (const Failure&) {
        return std::nullopt;
    }
}

std::optional<fs::path> BaseDictionary(const fs::path& dataFolder) {
    if (!BaseVersion(dataFolder)) return std::nullopt;
    const fs::path file = BaseFolder(dataFolder) / kDictionaryFile;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::string RecordBase(const fs::path& dataFolder, const fs::path& installedFolder) {
    const fs::path base = BaseFolder(dataFolder);
    // mkdir makes one level only, so the data folder must exist already. A base folder left from
    // before is reused.
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        return Say({"cannot create folder {1}: {2}", "nie można utworzyć katalogu {1}: {2}"},
                   {base.string(), ErrorText(errno)});
    try {
        // An earlier record goes first: a record cut short has no version line.
        std::error_code ec;
        fs::remove(base / kBaseVersionFile, ec);
        for (const char* name : BaseFiles()) {
            const fs::path from = installedFolder / name;
            if (!fs::is_regular_file(from, ec)) {
                // A file the installation lacks is dropped from the record as well, so that an
                // older copy does not pass for part of this version.
                fs::remove(base / name, ec);
                continue;
            }
            WriteWholeFile((base / name).string(), ReadWholeFile(from.string()));
        }
        WriteWholeFile((base / kBaseVersionFile).string(), std::string(PackageVersion()) + "\r\n");
    } catch (const Failure& failure) {
        return failure.what();
    }
    return {};
}

}  // namespace velmor::frontend
