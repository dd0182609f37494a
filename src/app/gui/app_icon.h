// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The program's icon, built into the program.
#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

namespace velmor::gui {

// The icon at every size the resource holds; needs no icon theme and no SVG
// renderer.
QIcon AppIcon();
// The same in two steps: the sizes decoded (on any thread), then made an icon.
std::vector<QImage> AppIconImages();
QIcon AppIcon(const std::vector<QImage>& images);

}  // namespace velmor::gui
