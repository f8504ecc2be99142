#pragma once

// SIGTERM and SIGINT as an outside request to end the program: the signal
// handler only writes one byte into a socket pair, and the GUI thread's event
// loop turns it into a call of the given function (so the normal shutdown
// order runs, never the handler itself). Unix only; elsewhere it does
// nothing.

#include <functional>

namespace tessaro::ui {

// Installs the handlers once; a later call only replaces the function. The
// function runs on the thread that called this, from its event loop.
void installTerminationHandler(std::function<void()> onTerminate);

} // namespace tessaro::ui
