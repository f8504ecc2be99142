#include "platform/sftp/sftpdrive.h"

#include <QProcess>

namespace tessaro::platform {

bool sftpDriveMountingAvailable()
{
    return false;
}

bool mountSftpDrive(const SftpDriveRequest &request, std::shared_ptr<QProcess> &process, QString &errorMessage)
{
    Q_UNUSED(request)
    process.reset();
    errorMessage = QStringLiteral("Mounting an SFTP drive is not available on this platform");
    return false;
}

} // namespace tessaro::platform
