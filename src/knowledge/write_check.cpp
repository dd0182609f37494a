// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/write_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "knowledge/named_file.h"

namespace velmor {
namespace {

// Tells beforehand whether a save could succeed, by looking at permissions without writing
// anything. The folder is tested first, then each named file along with the folder its links lead
// to; the first problem found is returned, and an untouched WriteProblem means none was found.
bool FolderWritable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// "/a" gives "/", "x/a" gives "x", and a bare "a" gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

WriteProblem CheckWritable(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    WriteProblem problem;
    if (!FolderWritable(folder.empty() ? "." : folder.string())) {
        problem.folder = true;
        problem.text = "the data folder cannot be written: what is learned will not be saved";
        return problem;
    }
    for (const std::string& name : names) {
        const std::string file = NamedFile(folder, name).path;
        struct stat info {};
        // A missing file is no problem: the folder, found writable above, can take a new one.
        if (::stat(file.c_str(), &info) != 0) continue;
        // The save replaces the file the name leads to, beside it.
        char resolved[PATH_MAX];
        const std::string target = ::realpath(file.c_str(), resolved) != nullptr ? resolved : file;
        // The mode bits are tested as well because access grants root writing even to a file
        // marked read-only.
        const bool writable = S_ISREG(info.st_mode) && (info.st_mode & 0222) != 0 &&
                              ::access(target.c_str(), W_OK) == 0 && FolderWritable(FolderOf(target));
        if (!writable) {
            problem.text = name + " cannot be written: what is learned will not be saved";
            return problem;
        }
    }
    return problem;
}

}  // namespace velmor
