#pragma once

// The running processes as the client asks about them: by executable file
// name. Windows takes a Tool Help snapshot; here /proc is read.

#include <QString>
#include <QStringList>

namespace tessaro::platform {

// The executable file names of the running processes (one entry per
// process); false when the process list cannot be read at all.
bool runningProcessNames(QStringList &names);

// Whether a process's executable file name is the wanted one, ignoring
// letter case. Linux executables carry no ".exe", so a wanted name ending in
// ".exe" also matches the name without it.
bool processNameMatches(const QString &processName, const QString &wanted);

} // namespace tessaro::platform
