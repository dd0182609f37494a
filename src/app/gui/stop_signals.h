// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// SIGTERM, SIGINT and SIGHUP as a Qt signal: the handler only writes a byte to a
// socket pair; the event loop reads it and asks the window to close, so the
// close saves as if its button had been pressed.
#include <QObject>

class QSocketNotifier;

namespace velmor::gui {

class StopSignals final : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;
    bool Installed() const { return notifier_ != nullptr; }

signals:
    void stopRequested();

private:
    void Drain();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velmor::gui
