#pragma once

// The blocking forms of server operations (SSH commands, installation
// steps, issuing on a server) wait for the network on the thread that calls
// them. They are meant for the worker threads of the server queues; the GUI
// thread must never wait in them.

namespace tessaro {

// True on the main thread of a GUI application. A console application (the
// service, tools, guiless tests) has no GUI thread.
bool isGuiThread();

// Call at the start of a blocking operation: on the GUI thread it logs a line
// that names the operation and returns true, and the operation returns its
// error without doing anything; in debug builds it also stops the program
// with an assertion, so that the mistake is found at once.
bool refuseBlockingOnGuiThread(const char *operation);

} // namespace tessaro
