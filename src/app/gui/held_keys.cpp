// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/held_keys.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

namespace velmor::gui {
namespace {

// Lifts the key events waiting for one window out of the event queue and posts them back later.
// KeepHeld filters the whole application through a Catch for one processEvents pass, and Catch
// passes presses and releases on to be stored in kept_. GiveBack empties kept_ in the order of
// arrival.
class Catch final : public QObject {
public:
    Catch(QWidget& window, std::function<void(QObject*, QKeyEvent*)> keep) : window_(window), keep_(std::move(keep)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != &window_) return false;
        if (type != QEvent::ShortcutOverride) keep_(watched, static_cast<QKeyEvent*>(event));
        return true;
    }

private:
    QWidget& window_;
    std::function<void(QObject*, QKeyEvent*)> keep_;
};

}  // namespace

KeptKeys::KeptKeys() = default;

KeptKeys::~KeptKeys() = default;

void KeptKeys::KeepHeld(QWidget& window) {
    Catch catcher(window, [this](QObject* to, QKeyEvent* event) {
        // Qt still owns the event and destroys it after delivery, so a clone is stored.
        kept_.push_back({to, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(event->clone()))});
    });
    qApp->installEventFilter(&catcher);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&catcher);
}

void KeptKeys::GiveBack() {
    std::vector<Kept> kept;
    kept.swap(kept_);
    // A key whose widget has since been destroyed is dropped; otherwise postEvent takes ownership,
    // hence release().
    for (Kept& key : kept)
        if (!key.to.isNull()) QCoreApplication::postEvent(key.to.data(), key.event.release());
}

}  // namespace velmor::gui
