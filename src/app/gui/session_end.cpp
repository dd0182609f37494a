// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/session_end.h"

#include <QApplication>
#include <QSessionManager>

#include "app/common/our_texts.h"
#include "app/gui/stop_signals.h"
#include "app/gui/tfmain.h"
#include "text/utf8.h"

#include <cstdio>

namespace velmor::gui {

void CloseOnSessionEnd(TFMain& window, StopSignals& stopSignals) {
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &window, [&window] {
        // After a failed save a signal saves once more; when that fails too,
        // the program ends without saving, keeping the journal.
        const std::string failed = window.CloseFromSignal();
        if (failed.empty()) return;
        const std::string said =
            frontend::Say({"velmor: {1} ending without saving; velmor.journal keeps what it holds\n",
                           "velmor: {1} koniec bez zapisu; velmor.journal zachowuje to, co zawiera\n"},
                          {ToUtf8(failed)});
        std::fputs(said.c_str(), stderr);
        QCoreApplication::exit(1);
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [&window] {
        if (!window.IsClosed()) window.close();
    });
#if QT_CONFIG(sessionmanager)
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager& manager) {
            if (window.IsClosed()) return;
            window.close();
            if (!window.IsClosed() && manager.allowsInteraction()) manager.cancel();
        },
        Qt::DirectConnection);
#endif
}

}  // namespace velmor::gui
