// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Whether the desktop the window needs can be reached, asked before
// QApplication exists: without one, Qt's platform start-up aborts the
// process with its own message.
#include <string>

namespace velmor {

// Empty when the display can be opened (or a platform other than X11 was
// chosen, which Qt then opens itself); otherwise why not, for a user, in
// Polish or in English (asked before Qt's translations can be).
std::string DisplayProblem(bool polish = false);

}  // namespace velmor
