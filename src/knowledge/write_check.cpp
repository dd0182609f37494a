// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/write_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include "knowledge/file_trust.h"

namespace velmor {
namespace {

// Making or replacing a file in a folder takes both write and search permission; access() judges
// by the real user id.
bool FolderWritable(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d"; the root needs its own case,
// since substr(0, 0) would be empty.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

WriteProblem CheckWritable(const std::filesystem::path& folder, const std::vector<NamedFile>& files) {
    WriteProblem problem;
    const std::string shown = folder.empty() ? "." : folder.string();
    if (!FolderWritable(shown)) {
        problem.folder = true;
        problem.text = "the data folder cannot be written: what is learned will not be saved";
        return problem;
    }
    if (const std::string refusal = SharedFolderRefusal(shown); !refusal.empty()) {
        problem.folder = true;
        problem.text = "the data folder is not saved into (" + refusal + "): what is learned will not be saved";
        return problem;
    }
    for (const NamedFile& file : files) {
        const LinkCheck link = CheckLink(file.path, file.name);
        if (link.link && file.rule != SaveRule::Knowledge) {
            problem.text =
                file.name + " is a symbolic link, which is never written through: what is learned will not be saved";
            return problem;
        }
        if (link.link && !link.refusal.empty()) {
            problem.text = file.name + " is a symbolic link that is not followed (" + link.refusal +
                           "): what is learned will not be saved";
            return problem;
        }
        // stat() follows links, so info describes the file at the end of one. A file that does not
        // exist yet is passed over: the folder was found writable above.
        struct stat info {};
        if (::stat(file.path.c_str(), &info) != 0) continue;
        // The save replaces the file the name leads to, beside it.
        const std::string target = link.link ? link.target : file.path;
        // The mode bits are tested as well because root passes access() even on a file of mode
        // 0444, which counts as read-only here. For a link from /a/x to /b/y the folder that must
        // be writable is /b, which the check at the top did not cover.
        const bool writable = S_ISREG(info.st_mode) && (info.st_mode & 0222) != 0 &&
                              ::access(target.c_str(), W_OK) == 0 && FolderWritable(FolderOf(target));
        if (!writable) {
            problem.text = file.name + " cannot be written: what is learned will not be saved";
            return problem;
        }
    }
    return problem;
}

}  // namespace velmor
