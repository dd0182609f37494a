// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Who else could change what the bot reads and writes. A data folder may come
// from anyone (a folder unpacked from a download, a shared temporary folder),
// so before a file is written through a name there, the name and the folder
// are checked against this process's user:
// - a folder is shared when a user other than this process's (or root) could
//   create, rename or remove files in it;
// - a symbolic link is trusted only when it is the user's own, every link on
//   its way is the user's own, and it leads to the user's own regular file of
//   the same name in a folder that is not shared (a dict.ai kept in a synced
//   folder). Any other link could make a save write a file the user never
//   meant the bot to touch.
#include <sys/types.h>

#include <string>

namespace velmor {

// Whether a user other than this process's may create, rename or remove
// files in the folder with this owner, group and mode. A group that is the
// user's own private group (of the user's name, no other member) is none.
bool SharedFolder(uid_t owner, gid_t group, mode_t mode);

// Why saving into folder is refused, empty when it is not: a shared folder
// may still be used when it is sticky (no one may remove or rename another's
// file) and every file in it is the user's own.
std::string SharedFolderRefusal(const std::string& folder);

struct LinkCheck {
    bool link = false;    // the name is a symbolic link
    std::string target;   // where it leads, without links, when trusted
    std::string refusal;  // why it may not be followed; empty when trusted
};

// The symbolic link at path, which the user knows as name (a file's name,
// "dict.ai"): whether it may be followed, and to where.
LinkCheck CheckLink(const std::string& path, const std::string& name);

// The mode a file the bot creates gets: 0600, or less under a stricter umask.
mode_t PrivateFileMode();

}  // namespace velmor
