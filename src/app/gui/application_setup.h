// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the window's QApplication is told before anything is shown: its
// names, Qt's own texts in the user's language, when it quits. Its icon
// (AppIcon) is set apart, once a worker has decoded it, before any window
// of the program shows.
class QApplication;

namespace velmor::gui {

void SetUpApplication(QApplication& app);

}  // namespace velmor::gui
