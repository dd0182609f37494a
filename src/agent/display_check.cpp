// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/display_check.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#if VELMOR_AGENT_XCB
#include <xcb/xcb.h>
#endif

namespace velmor {

std::string DisplayProblem(bool polish) {
    // The first platform of a list is the one tried; the default on this
    // desktop is X11 (Wayland sessions are sent there, see agent_platform.h).
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM").split(';').front().trimmed();
    if (!chosen.isEmpty() && chosen != "xcb") return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return polish ? "nie ma ekranu do otwarcia: DISPLAY nie jest ustawione"
                      : "no display to open: DISPLAY is not set";
#if VELMOR_AGENT_XCB
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) return (polish ? "nie można otworzyć ekranu " : "cannot open the display ") + display.toStdString();
#endif
    return {};
}

}  // namespace velmor
