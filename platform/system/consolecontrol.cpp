/*
 * Maps a console event number to a POSIX signal and delivers it with kill; an unknown event or a
 * refused process id returns false before a signal is sent.
 */
#include "platform/system/consolecontrol.h"

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace tessaro::platform {

int signalForConsoleEvent(int event)
{
    switch (event) {
    case kCtrlCEvent:
    case kCtrlBreakEvent:
        return SIGINT;
    default:
        return 0;
    }
}

bool sendConsoleCtrlEvent(qint64 processId, int event)
{
    const int signal = signalForConsoleEvent(event);
    if (signal == 0 || processId < 1 || processId == qint64(::getpid()))
        return false;
    return ::kill(pid_t(processId), signal) == 0;
}

} // namespace tessaro::platform
