#pragma once

// Mounting a server's SFTP share as a local drive. Windows does it with an
// SSHFS program started per drive; this platform has no drive letters, so
// the call reports that it is not available and starts nothing.

#include <QString>

#include <memory>

class QProcess;

namespace tessaro::platform {

struct SftpDriveRequest
{
    QString hostName;
    QString port;
    QString userName;
    QString password; // handed to the program on its input, never on its command line
    QString driveLetter;
};

// Starts the mount. On success process holds the running mount program, which
// the caller keeps and stops when done; on failure errorMessage says why and
// process stays empty.
bool mountSftpDrive(const SftpDriveRequest &request, std::shared_ptr<QProcess> &process, QString &errorMessage);

// Whether this platform can mount SFTP drives at all.
bool sftpDriveMountingAvailable();

} // namespace tessaro::platform
