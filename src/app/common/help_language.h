// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Which language the help is printed in: Polish when the messages locale
// asks for it, English otherwise.
#include <functional>

namespace velmor::frontend {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// As gettext reads the environment: the first set of LC_ALL, LC_MESSAGES
// and LANG is the locale; the C/POSIX locale means English, otherwise the
// first of LANGUAGE's entries that we have ("pl" or "en"), otherwise the
// locale itself decides.
bool PrefersPolish(const EnvironmentLookup& lookup);

struct HelpText {
    const char* english;
    const char* polish;
};

const char* ChooseHelp(const HelpText& help, const EnvironmentLookup& lookup);

}  // namespace velmor::frontend
