// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/file_trust.h"

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

namespace velmor {
namespace {

// Gives "." for a path without a slash and "/" for a file right under the root, so that stat can
// take the result: "/a/b" gives "/a", "/b" gives "/".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Empty when the look-up fails or the user has no entry; PrivateGroup then answers false.
std::string UserName(uid_t user) {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return entry.pw_name;
}

// A group of the user's name with no member but the user: the private group
// many systems give each user, which a group-writable folder of theirs has.
bool PrivateGroup(gid_t group, uid_t user) {
    const std::string name = UserName(user);
    if (name.empty()) return false;
    std::vector<char> buffer(65536);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return false;
    if (name != entry.gr_name) return false;
    // An empty member list passes: the loop does not run and the matching name alone decides.
    for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member) {
        if (name != *member) return false;
    }
    return true;
}

// A folder that cannot be examined counts as shared, so CheckLink refuses it; SharedFolderRefusal
// leaves that case to the save.
bool SharedFolderAt(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) != 0 || SharedFolder(info.st_uid, info.st_gid, info.st_mode);
}

}  // namespace

bool SharedFolder(uid_t owner, gid_t group, mode_t mode) {
    const uid_t user = ::geteuid();
    // The owner may always change the folder's mode, and root anything.
    if (owner != user && owner != 0) return true;
    if ((mode & S_IWOTH) != 0) return true;
    // The group is looked up only when its write bit is set: for the user's own folder, 0755 ends
    // here without a look-up, while 0775 depends on the group.
    return (mode & S_IWGRP) != 0 && !PrivateGroup(group, user);
}

// An empty result means no objection; any other text is the reason to show.
std::string SharedFolderRefusal(const std::string& folder) {
    const std::string shown = folder.empty() ? "." : folder;
    struct stat info {};
    if (::stat(shown.c_str(), &info) != 0) return {};  // the save itself says it cannot write there
    if (!SharedFolder(info.st_uid, info.st_gid, info.st_mode)) return {};
    const uid_t user = ::geteuid();
    const bool ownerTrusted = info.st_uid == user || info.st_uid == 0;
    // In a sticky folder (mode 1777, say) only a file's owner, the folder's owner or root can
    // rename or remove it, so the entries are looked at next; without that bit the folder is
    // refused at once.
    if (!ownerTrusted || (info.st_mode & S_ISVTX) == 0) return "other users can write to it";
    DIR* dir = ::opendir(shown.c_str());
    if (dir == nullptr) return "other users can write to it";
    std::string refusal;
    const std::string inside = shown + "/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat file {};
        // lstat judges a link by its own owner, not by that of the file it leads to.
        if (::lstat((inside + name).c_str(), &file) == 0 && file.st_uid != user) {
            refusal = "other users can write to it, and it holds files of theirs";
            break;
        }
    }
    ::closedir(dir);
    return refusal;
}

// Three outcomes: link unset when path is no link or cannot be examined, link set with a refusal,
// or link set with target as the resolved path.
LinkCheck CheckLink(const std::string& path, const std::string& name) {
    LinkCheck check;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return check;
    check.link = true;
    const uid_t user = ::geteuid();
    // Each link on the way must be the user's own: another user's could be
    // turned to a different file at any time.
    std::string hop = path;
    // info describes hop at each test. Forty links may be followed; a forty-first is refused,
    // which also ends a loop of links.
    for (int hops = 0; S_ISLNK(info.st_mode); ++hops) {
        if (hops == 40) {
            check.refusal = "it leads through too many links";
            return check;
        }
        if (info.st_uid != user) {
            check.refusal = hops == 0 ? "the link is another user's" : "it leads through another user's link";
            return check;
        }
        // The spare byte shows a cut text: a size of 10 gives a buffer of 11, so 10 bytes read are
        // whole and 11 may not be. A link that gives no size gets PATH_MAX.
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t got = ::readlink(hop.c_str(), link.data(), link.size());
        if (got <= 0 || static_cast<std::size_t>(got) >= link.size()) {
            check.refusal = "it cannot be read";
            return check;
        }
        link.resize(static_cast<std::size_t>(got));
        // A relative link counts from the folder that holds it: "/a/b" leading to "c" becomes
        // "/a/c".
        if (link.front() != '/') link.insert(0, FolderOf(hop) + "/");
        hop = std::move(link);
        if (::lstat(hop.c_str(), &info) != 0) {
            check.refusal = "it leads to no file";
            return check;
        }
    }
    // realpath also resolves links among the folders, so the name and folder checks below see the
    // final place; stat refills info for that file.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr || ::stat(resolved, &info) != 0) {
        check.refusal = "it leads to no file";
        return check;
    }
    const std::string target = resolved;
    if (!S_ISREG(info.st_mode)) check.refusal = "it leads to something that is no regular file";
    else if (info.st_uid != user) check.refusal = "it leads to another user's file";
    else if (BaseName(target) != name) check.refusal = "it leads to a file of another name (" + target + ")";
    else if (SharedFolderAt(FolderOf(target))) check.refusal = "it leads into a folder other users can write to";
    else check.target = target;
    return check;
}

mode_t PrivateFileMode() {
    // Read where the system shows it: changing the mask to learn it would
    // touch what every thread of the process creates meanwhile.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The mask is octal text after the six characters of "Umask:"; strtoul skips the blanks
        // between. A mask of 022 leaves 0600, one of 0277 leaves 0400.
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(0600 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // umask gives the old mask only by setting a new one; with 077, a file another thread creates
    // before the next call restores it is closed to group and others.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0600 & ~mask;
}

}  // namespace velmor
