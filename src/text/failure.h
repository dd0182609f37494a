// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one error the engine raises. Its text is the platform's message
// ("Cannot open file dict.ai"); front ends show it with ErrorBoxText.
#include <stdexcept>
#include <string>

namespace velmor {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void FailCannotOpen(const std::string& fileName);
[[noreturn]] void FailCannotCreate(const std::string& fileName);
[[noreturn]] void FailListIndex(long long index);

// The error box appends a full stop when the text ends in a character that
// sorts after "." ("... dict.ai." but "List index out of bounds (-1)").
std::string ErrorBoxText(const std::string& message);

// The system's text for an error number, as strerror words it, but safe to
// call beside other threads: the journal's writer reports its own errors.
std::string ErrorText(int error);

}  // namespace velmor
