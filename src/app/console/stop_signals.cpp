#include "app/console/stop_signals.h"

#include <signal.h>

namespace velmor::console {
namespace {

// A signal handler can reach nothing but a flag of this kind.
volatile sig_atomic_t gStopRequested = 0;

void OnStopSignal(int signalNumber) {
    gStopRequested = 1;
    // A second signal during the close ends the program at once; the saves
    // replace files atomically, so the old files stay intact.
    ::signal(signalNumber, SIG_DFL);
}

}  // namespace

bool StopRequested() { return gStopRequested != 0; }

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns so the loop can close
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // A closed terminal or ssh link closes and saves as SIGTERM does.
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace velmor::console
