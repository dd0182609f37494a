// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/x11_main_window.h"

#include "agent/x11_hints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#if VELMOR_GUI_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace velmor::gui {

#if VELMOR_GUI_XCB
namespace {

// Handles the window's dealings with the X11 window manager and keeps the characters above the
// program's own windows. Under XCB one part asks the window manager's name and sets a window type
// before the first showing, and another watches raw events for close requests that a modal box
// would block; without XCB both do nothing. The last part works on any platform: an
// application-wide filter picks the events after which a window may have come to the front, and
// schedules one raise for them.
xcb_connection_t* Connection() { return agent::X11Connection(); }

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) { return agent::X11Atom(connection, name); }

// A window property of type WINDOW, or 0.
xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    // Asks for one 32-bit unit, which is all a window id takes; the 0 after the connection leaves
    // the property in place.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t value = 0;
    // A missing property comes back with format 0, and one of another type with no value bytes, so
    // both end as 0.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    // xcb allocates replies with malloc and leaves them to the caller; free accepts the null of a
    // failed request.
    std::free(reply);
    return value;
}

// The name the running window manager gives itself (EWMH), or empty.
QByteArray WindowManagerName(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return {};
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t wm = WindowProperty(connection, screen->root, check);
    // EWMH has the check window carry the same property naming itself. A value left on the root by
    // a window manager that has ended fails this test, so its name is not taken for a running one.
    if (wm == 0 || WindowProperty(connection, wm, check) != wm) return {};
    // The length counts four-byte units: 64 of them allow a name of up to 256 bytes.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, wm, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"), 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    QByteArray name;
    if (reply && reply->format == 8)
        name =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

}  // namespace

bool KeepCloseButtonOnly(QWidget& window) {
    xcb_connection_t* connection = Connection();
    // Other window managers keep the window as Qt sets it up; false tells the caller that nothing
    // was changed.
    if (!connection || WindowManagerName(connection) != "Openbox") return false;
    // winId creates the native window if there is none yet, so the property can be set while the
    // widget is still hidden.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Qt keeps a type it finds on the window and adds its own only when
    // there is none, so this must come before the first showing.
    const std::vector<xcb_atom_t> types = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, static_cast<std::uint32_t>(types.size()), types.data());
    // xcb only queues the request; the flush sends it.
    xcb_flush(connection);
    return true;
}

X11CloseRequests::X11CloseRequests(QWidget& window, std::function<void()> closeAsked)
    : window_(window), closeAsked_(std::move(closeAsked)) {
    xcb_connection_t* connection = Connection();
    // Without an X11 connection no filter is installed, and closeAsked is never called.
    if (!connection) return;
    protocols_ = Atom(connection, "WM_PROTOCOLS");
    deleteWindow_ = Atom(connection, "WM_DELETE_WINDOW");
    qGuiApp->installNativeEventFilter(this);
    installed_ = true;
}

X11CloseRequests::~X11CloseRequests() {
    if (installed_) qGuiApp->removeNativeEventFilter(this);
}

// Only observes: every path returns false, so Qt still handles the event.
bool X11CloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as close requests are: 161 & 127 gives
    // 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // WM_PROTOCOLS messages also carry other requests, such as taking the focus; the first data
    // word tells which one it is.
    if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
    // The filter sees events for all the program's windows, so those for a box are passed over
    // here.
    if (client->window != static_cast<xcb_window_t>(window_.winId())) return false;
    // Qt carries a close out itself unless a box blocks the window; only
    // then is it ours to keep.
    if (QGuiApplication::modalWindow() != nullptr && closeAsked_) closeAsked_();
    return false;
}

#else

bool KeepCloseButtonOnly(QWidget&) { return false; }

X11CloseRequests::X11CloseRequests(QWidget& window, std::function<void()> closeAsked)
    : window_(window), closeAsked_(std::move(closeAsked)) {}

X11CloseRequests::~X11CloseRequests() = default;

bool X11CloseRequests::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }

#endif

KeepCharactersInFront::KeepCharactersInFront(QWidget& window, std::function<void()> raise)
    : window_(window), raise_(std::move(raise)) {
    // Installed on the application, because a press goes to the child widget under the pointer and
    // boxes are windows of their own.
    qApp->installEventFilter(this);
}

KeepCharactersInFront::~KeepCharactersInFront() { qApp->removeEventFilter(this); }

bool KeepCharactersInFront::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::Show)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    QWidget* top = widget->window();
    // Child widgets get Show events too, so only a top-level widget counts here. For a press or an
    // activation the child's window decides: a click on a button in the main window passes, one in
    // a drop-down list does not.
    if (type == QEvent::Show) {
        // The window itself and the boxes it opens; not a list dropping down.
        if (widget != top || (top != &window_ && top->windowType() != Qt::Dialog)) return false;
    } else if (top != &window_ && top->windowType() != Qt::Dialog) {
        return false;
    }
    RaiseSoon();
    return false;
}

// After the window manager has raised the window, not before; and once for
// a burst of events.
void KeepCharactersInFront::RaiseSoon() {
    // A press and the activation it causes can arrive before the timer fires; the second finds
    // queued_ set, and raise_ runs once.
    if (queued_) return;
    queued_ = true;
    // With this as context, the timer is dropped if the object is destroyed first. queued_ is
    // cleared before raise_, so events that the raise itself causes can queue another. raise_ is
    // called unchecked and must not be empty.
    QTimer::singleShot(0, this, [this] {
        queued_ = false;
        raise_();
    });
}

}  // namespace velmor::gui
