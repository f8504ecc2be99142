#pragma once

// The applications a user can pick for split tunnelling from a list. On
// Linux these are the applications of the desktop's menu: the .desktop
// entries under "applications" in $XDG_DATA_HOME and in each folder of
// $XDG_DATA_DIRS (the first entry of one id wins, as on the desktop). An
// entry is listed when it is of type Application, not hidden, shown in
// menus, and the program its Exec line starts is found (absolute, or on
// PATH). Programs not in the menu are picked by the user as files instead.
//
// Reads files: call it from a worker thread. The scan is bounded (entries
// and file size), so a huge or hostile folder cannot stall it for long.

#include <QList>
#include <QString>

namespace tessaro::platform {

struct InstalledApplication
{
    // The display name ("Name=" of the entry); may be empty.
    QString name;
    // The absolute path of the program the entry starts.
    QString package;

    friend bool operator==(const InstalledApplication &, const InstalledApplication &) = default;
};

// Sorted by name (the program for an entry without one; case-insensitive),
// then by program.
QList<InstalledApplication> installedApplications();

// The program a desktop entry's Exec value starts: its first word (quotes
// and "env VAR=value" prefixes taken off), made absolute through PATH. Empty
// when there is none or it is not an executable file.
QString programOfExecLine(const QString &exec);

} // namespace tessaro::platform
