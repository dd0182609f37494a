// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The files of the knowledge folder, by name.

namespace velmor {

inline constexpr const char* kDictionaryFile = "dict.ai";
inline constexpr const char* kGeneratorFile = "generate.ai";
inline constexpr const char* kNamesFile = "imiona.ai";
inline constexpr const char* kLogFile = "rozmowa.log";

}  // namespace velmor
