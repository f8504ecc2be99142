#pragma once

// The settings backup holds the servers with their passwords and keys in
// clear text (a restore needs them), so its file is written readable and
// writable by the owner only.

#include <QByteArray>
#include <QString>

namespace tessaro {

// Writes the whole file at once (nothing half-written on failure) with
// owner-only permissions; false when it could not be written.
bool writeSettingsBackupFile(const QString &filePath, const QByteArray &content);

} // namespace tessaro
