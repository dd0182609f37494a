// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/failure.h"

#include <system_error>

namespace velmor {

void FailCannotOpen(const std::string& fileName) { throw Failure("Cannot open file " + fileName); }

void FailCannotCreate(const std::string& fileName) { throw Failure("Cannot create file " + fileName); }

void FailListIndex(long long index) { throw Failure("List index out of bounds (" + std::to_string(index) + ")"); }

std::string ErrorBoxText(const std::string& message) {
    // The cast makes bytes from 0x80 up, such as Polish letters, compare as greater than "." where
    // char is signed. A text already ending in "." gets no second one, and an empty text stays
    // empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace velmor
