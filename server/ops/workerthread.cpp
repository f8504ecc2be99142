/*
 * Compares the calling thread with the application object's thread to turn away blocking calls on
 * the GUI thread.
 */
#include "server/ops/workerthread.h"

#include "core/logging/logger.h"

#include <QCoreApplication>
#include <QThread>

namespace tessaro {

namespace {
const Logger logger(QStringLiteral("ServerOperations"));
}

bool isGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Testing the class by name needs no QtGui header; without an application object the answer is
    // false.
    return app && QThread::currentThread() == app->thread() && app->inherits("QGuiApplication");
}

bool refuseBlockingOnGuiThread(const char *operation)
{
    if (!isGuiThread())
        return false;
    // Logged before the assertion, which ends the program where assertions are compiled in.
    logger.error() << QStringLiteral("%1: a blocking server operation was called on the GUI thread; refused (submit it"
                                     " to the server's queue)")
                          .arg(QLatin1String(operation));
    Q_ASSERT_X(false, operation, "blocking server operation called on the GUI thread");
    return true;
}

} // namespace tessaro
