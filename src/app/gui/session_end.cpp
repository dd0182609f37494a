#include "app/gui/session_end.h"

#include <QApplication>
#include <QSessionManager>

#include "app/gui/stop_signals.h"
#include "app/gui/tfmain.h"

namespace velmor::gui {

void CloseOnSessionEnd(TFMain& window, StopSignals& stopSignals) {
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &window, [&window] {
        if (!window.IsClosed()) window.close();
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
