#pragma once

// Where the system keeps its hosts file: "/etc/hosts" on Unix systems,
// "%SystemRoot%\System32\drivers\etc\hosts" on Windows.

#include <QString>

namespace tessaro::platform {

QString systemHostsFilePath();

} // namespace tessaro::platform
