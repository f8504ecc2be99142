#pragma once

// The format of the settings file. On Windows the settings live in the
// registry (QSettings' native format). Elsewhere the file stands in for the
// operating system's settings store, and its format is our own: a binary
// snapshot of the keys and values (QDataStream), so that a large encrypted
// servers list is read and written as one block of bytes instead of being
// escaped and unescaped byte by byte as in an INI file. Keys and values are
// exactly those the store sets.
//
// A file that an earlier version wrote in the INI format is still read; it
// is rewritten in the binary format at the first change.

#include <QSettings>

namespace tessaro {

QSettings::Format settingsFileFormat();

// Writes the pending changes to the file now; false when the file could not
// be written.
bool writeSettingsNow(QSettings &settings);

} // namespace tessaro
