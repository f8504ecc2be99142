/*
 * Gathers the process's warnings and errors by putting a handler in front of the one installed
 * before, to which every message is still passed on. The handler is a plain function, so its list,
 * lock and predecessor are shared by the whole file: only one collector may live at a time, and
 * messages stay in the list until clear(), even for a later collector.
 */
#include "tests/ui/support/qmlframekit.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

namespace tessaro::uitest {

namespace {

// Messages may come from any thread, so the list is touched only under this lock.
QMutex collectorMutex;
QStringList collected;
QtMessageHandler previousHandler = nullptr;

// Messages of the platform rather than of our documents.
bool isPlatformNoise(const QString &message)
{
    return message.contains(QLatin1String("This plugin does not support"))
        || message.contains(QLatin1String("QFont::setPointSizeF"));
}

void collectMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !isPlatformNoise(message)) {
        QMutexLocker lock(&collectorMutex);
        collected << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

QmlMessageCollector::QmlMessageCollector()
{
    previousHandler = qInstallMessageHandler(collectMessage);
}

QmlMessageCollector::~QmlMessageCollector()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

QStringList QmlMessageCollector::messages() const
{
    // The copy is made under the lock, so callers can walk it while new messages arrive.
    QMutexLocker lock(&collectorMutex);
    return collected;
}

QString QmlMessageCollector::qmlWarnings() const
{
    QStringList warnings;
    for (const QString &message : messages()) {
        if (message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String(".qml")) ||
            message.contains(QLatin1String("QML")))
            warnings.append(message);
    }
    return warnings.join(QLatin1Char('\n'));
}

void QmlMessageCollector::clear()
{
    QMutexLocker lock(&collectorMutex);
    collected.clear();
}

QString screenshotFolder()
{
    // The environment variable wins over the build folder compiled in.
    QString base = qEnvironmentVariable("TESSARO_BUILD_DIR", QStringLiteral(TESSARO_BINARY_DIR));
    return base + QStringLiteral("/test-output/screenshots");
}

} // namespace tessaro::uitest
