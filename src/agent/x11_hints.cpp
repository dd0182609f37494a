// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/x11_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if VELMOR_AGENT_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace velmor::agent {

#if VELMOR_AGENT_XCB
// Tells the window manager how a window should be treated: left out of task bar and pager, and
// kept in front of an owner. KeepOffTaskbar edits the window's state property directly over the
// connection Qt uses, with X11Connection and X11Atom giving null and 0 where X11 is not in use.
// StandInFrontOf goes through Qt alone, so it needs no connection.
xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's reply, so each call costs a round trip. A failed request gives a null
// reply, which free accepts.
std::uint32_t X11Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}
#else
xcb_connection_t* X11Connection() { return nullptr; }
std::uint32_t X11Atom(xcb_connection_t*, const char*) { return 0; }
#endif

void KeepOffTaskbar(QWidget* window) {
#if VELMOR_AGENT_XCB
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    // winId makes the native window when there is none yet, so the property has something to be
    // set on.
    const auto id = static_cast<xcb_window_t>(window->winId());
    auto atom = [connection](const char* name) { return X11Atom(connection, name); };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    if (state == XCB_ATOM_NONE) return;
    // Keep what is there already (Qt merges its own states the same way).
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        // A property that was never set has no type and fails this test, leaving the list empty.
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
            states.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t wanted = atom(name);
        // Skipping atoms already listed keeps repeated calls from growing the property.
        if (wanted != XCB_ATOM_NONE && std::find(states.begin(), states.end(), wanted) == states.end())
            states.push_back(wanted);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    // xcb only queues requests; without the flush the change could sit in the buffer.
    xcb_flush(connection);
#else
    (void)window;
#endif
}

void StandInFrontOf(QWidget* window, QWindow* owner) {
    window->winId();  // the native window, made now when not yet
    // An equal parent is left alone, and a window is never made its own transient parent.
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle == owner || handle->transientParent() == owner) return;
    handle->setTransientParent(owner);
}

}  // namespace velmor::agent
