#pragma once

// Error codes of the platform calls, in the values the Windows calls return,
// so that callers and log lines read the same on every system.

#include <QtGlobal>

namespace tessaro::platform {

constexpr quint32 kErrorSuccess = 0;
constexpr quint32 kErrorGenFailure = 31;
constexpr quint32 kErrorNotSupported = 50;

} // namespace tessaro::platform
