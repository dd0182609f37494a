// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What a user is told when the data folder's lock stands in the way, in the
// messages' language: which folder, and what to do about it.
#include <filesystem>
#include <string>

#include "app/common/our_texts.h"
#include "knowledge/folder_lock.h"

namespace velmor::frontend {

// Another bot holds the lock of folder ("" for the current folder, named
// by its full path).
std::string FolderInUseText(const std::filesystem::path& folder, Language language = MessagesLanguage());
// The lock file stands there but is not to be trusted (state Refused).
std::string LockRefusedText(const FolderLock& lock, Language language = MessagesLanguage());

}  // namespace velmor::frontend
