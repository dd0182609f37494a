// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/user_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/common/base_record.h"
#include "app/common/our_texts.h"
#include "conversation/session.h"
#include "knowledge/file_trust.h"
#include "text/failure.h"

namespace velmor::frontend {
namespace fs = std::filesystem;

namespace {

// symlink_status looks at the link itself, so a link whose target is gone still counts as present
// and PrepareUserData leaves it alone.
bool PathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string SystemError(const OurText& what, const fs::path& path, int error) {
    return Say(what, {path.string(), ErrorText(error)});
}

constexpr OurText kCannotCreate{"cannot create {1}: {2}", "nie można utworzyć {1}: {2}"};
constexpr OurText kCannotRead{"cannot read {1}: {2}", "nie można czytać {1}: {2}"};
constexpr OurText kCannotWrite{"cannot write {1}: {2}", "nie można pisać {1}: {2}"};

// Copies from into a temporary file beside to, then links it in under its
// name: the link fails rather than replace a file that appeared meanwhile.
std::string CopyWhole(const fs::path& from, const fs::path& to) {
    const fs::path temporary = to.parent_path() / ("." + to.filename().string() + ".XXXXXX");
    std::string pattern = temporary.string();
    const int out = ::mkstemp(pattern.data());
    if (out < 0) return SystemError(kCannotCreate, temporary, errno);
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    std::string error;
    if (in < 0) error = SystemError(kCannotRead, from, errno);
    char buffer[1 << 16];
    while (error.empty()) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = SystemError(kCannotRead, from, errno);
            break;
        }
        if (got == 0) break;
        for (ssize_t done = 0; done < got && error.empty();) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) error = SystemError(kCannotWrite, to, errno);
            else done += put;
        }
    }
    if (in >= 0) ::close(in);
    // The user's copy is theirs alone, as everything the bot makes.
    if (error.empty() && ::fchmod(out, PrivateFileMode()) != 0) error = SystemError(kCannotWrite, to, errno);
    if (error.empty() && ::fsync(out) != 0) error = SystemError(kCannotWrite, to, errno);
    if (::close(out) != 0 && error.empty()) error = SystemError(kCannotWrite, to, errno);
    if (error.empty() && ::link(pattern.c_str(), to.c_str()) != 0 && errno != EEXIST)
        error = SystemError(kCannotCreate, to, errno);
    ::unlink(pattern.c_str());
    return error;
}

}  // namespace

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "velmor").string();
    if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "velmor").string();
    return {};
}

std::string PrepareUserData(const std::string& folder, const std::string& installedFolder) {
    std::error_code ec;
    // Each folder made on the way is the user's alone (what is learned and
    // said is private); one that already exists keeps its mode.
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return SystemError({"cannot create folder {1}: {2}", "nie można utworzyć katalogu {1}: {2}"}, made, errno);
    }
    if (!fs::is_directory(folder, ec))
        return Say({"cannot use folder {1}: not a folder", "nie można użyć {1}: to nie katalog"}, {folder});
    // A new copy records what it is made from first, so that no copy stands
    // without its base; a copy already there keeps the base it has.
    if (!installedFolder.empty() && !PathExists(fs::path(folder) / kDictionaryFile) &&
        PathExists(fs::path(installedFolder) / kDictionaryFile)) {
        if (std::string error = RecordBase(folder, installedFolder); !error.empty()) return error;
    }
    for (const char* name : std::array{kDictionaryFile, kGeneratorFile, kNamesFile}) {
        const fs::path target = fs::path(folder) / name;
        const fs::path source = fs::path(installedFolder) / name;
        if (PathExists(target) || installedFolder.empty() || !PathExists(source)) continue;
        if (std::string error = CopyWhole(source, target); !error.empty()) return error;
    }
    return {};
}

bool UserDataComplete(const std::string& folder) {
    // The names file is copied above but not required here. Only presence is tested, not whether
    // the files can be read.
    return PathExists(fs::path(folder) / kDictionaryFile) && PathExists(fs::path(folder) / kGeneratorFile);
}

}  // namespace velmor::frontend
