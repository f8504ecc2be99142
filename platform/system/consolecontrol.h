#pragma once

// Console control events (Ctrl+C, Ctrl+Break) sent to another process so that
// it can end cleanly. Windows generates them on the target's console; here
// both become SIGINT for the target process alone.

#include <QtGlobal>

namespace tessaro::platform {

constexpr int kCtrlCEvent = 0;
constexpr int kCtrlBreakEvent = 1;

// The signal that stands for a console control event; 0 for other values.
int signalForConsoleEvent(int event);

// Sends the event to the process; true when it was delivered. Process ids
// below 1 and this process's own id are refused (a signal to them would
// reach a whole process group or the client itself).
bool sendConsoleCtrlEvent(qint64 processId, int event);

} // namespace tessaro::platform
