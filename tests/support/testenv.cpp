#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace tessaro::test {

QString scratchDir()
{
    static const QString dir = [] {
        QString base = qEnvironmentVariable("TMPDIR");
        if (base.isEmpty())
            base = QDir::tempPath();
        const QString path = base + QStringLiteral("/scratch");
        QDir().mkpath(path);
        return path;
    }();
    return dir;
}

bool waitFor(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace tessaro::test
