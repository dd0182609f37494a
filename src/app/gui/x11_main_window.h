// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the main window needs from X11 beyond Qt's window flags.
//
// - Openbox gives every ordinary window minimise and maximise buttons,
//   whatever the window's hints say; only a toolbar window gets the close
//   button alone. Under Openbox the window is marked so (other window
//   managers follow the hints Qt already sets). Openbox has no task bar of
//   its own; a panel run beside it may leave a toolbar window out.
// - Qt drops a close that the window manager sends to a window a modal box
//   blocks. The filter hears it and hands it on, to be carried out when
//   the box is gone.
// Both do nothing on other platforms.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QWidget;

namespace velmor::gui {

// Call before the window is first shown (Openbox reads the type once, when
// the window appears). True when the window was marked.
bool KeepCloseButtonOnly(QWidget& window);

// A window manager raises the window on every press, double click and
// activation, and a box it opens comes up with it (Openbox lifts a toolbar
// window above even the windows kept on top); with no window manager the
// window, shown after the character, would cover it from the start. The
// character stands in front of it all the same: raise runs after each of
// those, once the window manager has done its part. Menus and lists that
// drop down are left on top.
class KeepCharactersInFront final : public QObject {
public:
    KeepCharactersInFront(QWidget& window, std::function<void()> raise);
    ~KeepCharactersInFront() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RaiseSoon();

    QWidget& window_;
    std::function<void()> raise_;
    bool queued_ = false;
};

class X11CloseRequests final : public QAbstractNativeEventFilter {
public:
    // closeAsked runs for every close the window manager sends to window.
    X11CloseRequests(QWidget& window, std::function<void()> closeAsked);
    ~X11CloseRequests() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void()> closeAsked_;
    unsigned protocols_ = 0;
    unsigned deleteWindow_ = 0;
    bool installed_ = false;
};

}  // namespace velmor::gui
