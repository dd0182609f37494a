// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The program's icon, built into the program.
#pragma once

#include <QIcon>

namespace velmor::gui {

// The icon at every size the resource holds; needs no icon theme and no SVG
// renderer.
QIcon AppIcon();

}  // namespace velmor::gui
