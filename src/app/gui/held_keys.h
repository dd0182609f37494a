// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Keys typed during a pause are held back until it ends (NestedLoopWaits)
// and then reach the window after the turn, as if typed then. A box opened
// right after a pause would take them instead, and what the user typed for
// the input line would be lost. KeptKeys takes them out of the way before
// the box and gives them back to the window once the turn is over.
#include <QPointer>

#include <memory>
#include <vector>

class QKeyEvent;
class QObject;
class QWidget;

namespace velmor::gui {

class KeptKeys {
public:
    KeptKeys();
    ~KeptKeys();
    // Takes every key held back for window, in order.
    void KeepHeld(QWidget& window);
    // Hands them to the widgets they were meant for (posted, in order).
    void GiveBack();
    bool Empty() const { return kept_.empty(); }

private:
    struct Kept {
        QPointer<QObject> to;
        std::unique_ptr<QKeyEvent> event;
    };
    std::vector<Kept> kept_;
};

}  // namespace velmor::gui
