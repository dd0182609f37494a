// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/nested_loop_waits.h"

#include <QEventLoop>
#include <QTimer>

namespace velmor::gui {

// Pauses by running a nested event loop until a timer quits it; a gate around another wait counts
// the pauses under way.
void NestedLoopWaits::Wait(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

WaitGate::WaitGate(Waits& inner, std::function<void()> ended) : inner_(inner), ended_(std::move(ended)) {}

void WaitGate::Wait(int ms) {
    ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    };
    {
        Leave leave{depth_};
        inner_.Wait(ms);
    }
    // After a pause nested in another, depth_ has gone from 2 to 1, so Waiting() still holds here.
    if (ended_) ended_();
}

}  // namespace velmor::gui
