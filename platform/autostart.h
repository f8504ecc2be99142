#pragma once

// Start with the user's session. This Linux implementation keeps an XDG
// autostart entry, "<user config folder>/autostart/<appName>.desktop", whose
// Exec line runs the program with " --autostart"; a Windows implementation
// keeps the value named appName under the Run key of the current user.

#include <QString>

namespace tessaro::platform {

// Whether the entry exists (its content is not checked).
bool isAutoStartEnabled(const QString &appName);

// Writes (enabled) or removes the entry; false when that failed.
bool setAutoStartEnabled(const QString &appName, const QString &programPath, bool enabled);

// Full path of the entry file.
QString autoStartEntryPath(const QString &appName);

} // namespace tessaro::platform
