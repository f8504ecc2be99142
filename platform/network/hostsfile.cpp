#include "platform/network/hostsfile.h"

#include <QtGlobal>

namespace tessaro::platform {

QString systemHostsFilePath()
{
#ifdef Q_OS_WIN
    const QString root = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    return root + QStringLiteral("\\System32\\drivers\\etc\\hosts");
#else
    return QStringLiteral("/etc/hosts");
#endif
}

} // namespace tessaro::platform
