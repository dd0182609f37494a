// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The record of what a user's copy of the knowledge was made from: the
// shipped files as they were copied, and their version, kept in base/ of the
// user's data folder. What the user taught is told apart against it, and a
// newer shipped version is merged onto the copy through it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace velmor::frontend {

inline constexpr const char* kBaseFolder = "base";
inline constexpr const char* kBaseVersionFile = "version";

// The three knowledge files the record keeps, in the order they are written.
const std::array<const char*, 3>& BaseFiles();

std::filesystem::path BaseFolder(const std::filesystem::path& dataFolder);

// The version line of the record; nullopt when the folder holds none (a
// --data-dir folder, or a copy made before records were kept).
std::optional<std::string> BaseVersion(const std::filesystem::path& dataFolder);

// The record's dict.ai, when the folder holds a record.
std::optional<std::filesystem::path> BaseDictionary(const std::filesystem::path& dataFolder);

// Records the files of installedFolder as the base, each replaced whole, the
// version line last, so that a record with a version line is complete.
// Gives an error text, empty on success.
std::string RecordBase(const std::filesystem::path& dataFolder, const std::filesystem::path& installedFolder);

}  // namespace velmor::frontend
