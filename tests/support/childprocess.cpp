/*
 * Blocks the calling thread until a second copy of the running program ends, then splits its
 * output.
 */
#include "tests/support/childprocess.h"

#include <QCoreApplication>
#include <QProcess>

namespace tessaro::test {

QStringList runChildProcess(const QStringList &args, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!child.waitForFinished(60000)) {
        child.kill();
        // kill() does not wait; without this, child could be destroyed while still running.
        child.waitForFinished();
        return {QStringLiteral("timeout")};
    }
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace tessaro::test
