#pragma once
// SIGINT, SIGTERM and SIGHUP ask the console to close as end of input would.
#include <csignal>

namespace velmor::console {

// Set by the handler; the reader and the main loop look at it.
bool StopRequested();
void InstallStopSignals();

}  // namespace velmor::console
