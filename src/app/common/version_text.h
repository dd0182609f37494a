// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// What every program prints for --version.
#pragma once

#include <string>
#include <string_view>

#include "app/common/our_texts.h"

namespace velmor {

// The program's name and version, the copyright and the licence, in the
// form GNU programs use (their Polish wording under Polish); ends with a
// newline.
std::string VersionText(std::string_view program, frontend::Language language = frontend::Language::English);
// The version alone, "0.1.0".
std::string_view PackageVersion();

}  // namespace velmor
