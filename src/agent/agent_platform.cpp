// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/agent_platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace velmor {

bool PrepareAgentPlatform() {
    // An explicit choice of platform wins, even inside a Wayland session.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
    // Either sign is enough; the session type is compared without regard to case or outer spaces.
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qgetenv("XDG_SESSION_TYPE").trimmed().toLower() == "wayland";
    if (!wayland) return false;
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

}  // namespace velmor
