// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// CRC-32 (the polynomial of zlib, PNG and Ethernet), eight bytes a step, so
// that a whole knowledge file is checked in a few tens of milliseconds.
#include <cstdint>
#include <string_view>

namespace velmor {

// The CRC of bytes continued from crc (0 to start).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace velmor
