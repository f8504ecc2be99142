#include "core/logging/logger.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/utils/utils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRecursiveMutex>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

const QString kProductName = QStringLiteral("Quenvar");
const QString kAppLogFileName = QStringLiteral("%1.log").arg(kProductName);
const QString kServiceLogFileName = QStringLiteral("%1.log").arg(kProductName + QStringLiteral("-service"));

// The process-wide log state. It is never destroyed, so that lines written
// while static objects are torn down at exit still find it.
struct LogState
{
    QRecursiveMutex mutex;
    QFile file;
    QTextStream stream;
    bool serviceFileOpen = false;
};

LogState &logState()
{
    static LogState *const state = new LogState;
    return *state;
}

const char *levelTag(Logger::Level level)
{
    switch (level) {
    case Logger::Level::Trace:
        return "[TRACE]";
    case Logger::Level::Debug:
        return "[DEBUG]";
    case Logger::Level::Info:
        return "[INFO]";
    case Logger::Level::Warning:
        return "[WARNING]";
    case Logger::Level::Error:
        return "[ERROR]";
    }
    return "[DEBUG]";
}

// The message with its control characters written out as a backslash and
// n, r, x1b, u2028 and so on, so that one call writes exactly one line and
// text from outside cannot make a line of its own. A tab stays as it is.
QString escapedControls(const QString &message)
{
    const auto needsEscape = [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t') || u == 0x7f || u == 0x85 || u == 0x2028 || u == 0x2029;
    };
    if (std::none_of(message.cbegin(), message.cend(), needsEscape))
        return message;
    QString escaped;
    escaped.reserve(message.size() + 16);
    for (const QChar c : message) {
        if (!needsEscape(c)) {
            escaped.append(c);
            continue;
        }
        switch (c.unicode()) {
        case u'\n':
            escaped.append(QLatin1String("\\n"));
            break;
        case u'\r':
            escaped.append(QLatin1String("\\r"));
            break;
        default:
            escaped.append(c.unicode() < 0x100 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                               : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            break;
        }
    }
    return escaped;
}

void writeLine(Logger::Level level, const QString &module, const QString &message)
{
    const QString time = QLatin1Char('[') +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
                         QStringLiteral("Z]");
    const QString line = QStringLiteral("%1 %2 Tessaro %3 : %4")
                             .arg(time, QString::fromLatin1(levelTag(level)), escapedControls(module),
                                  escapedControls(message.trimmed()));

    LogState &state = logState();
    QMutexLocker lock(&state.mutex);
    if (state.file.isOpen()) {
        state.stream << line << '\n';
        state.stream.flush();
    }
    FILE *console = level == Logger::Level::Error ? stderr : stdout;
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), console);
    std::fflush(console);
}

bool isFilteredMessage(const QString &message)
{
    if (message.simplified().isEmpty())
        return true;
    return message.contains(QLatin1String("OpenType support missing for")) ||
           message.startsWith(QLatin1String("Unknown property")) ||
           message.startsWith(QLatin1String("Could not create pixmap")) ||
           message.startsWith(QLatin1String("Populating font")) ||
           message.startsWith(QLatin1String("stale focus object"));
}

// Qt's own categories whose debug output carries the arguments of calls:
// remote objects print whole service calls (with VLESS ids and SOCKS
// passwords), network code prints requests. Never written anywhere.
bool isSilencedCategory(const char *category)
{
    if (!category)
        return false;
    const QLatin1String name(category);
    return name.startsWith(QLatin1String("qt.remoteobjects")) || name.startsWith(QLatin1String("qt.network"));
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg && isSilencedCategory(context.category))
        return;
    if (isFilteredMessage(message))
        return;

    const Logger &logger = Logger::instance();
    switch (type) {
    case QtDebugMsg:
        logger.debug() << message;
        break;
    case QtInfoMsg:
        logger.info() << message;
        break;
    case QtWarningMsg:
        logger.warning() << message;
        break;
    case QtCriticalMsg:
        logger.error() << message;
        break;
    case QtFatalMsg:
        logger.error() << message;
        std::abort();
    }
}

QString appLogDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/log");
}

// The folder of the chosen log; empty for the service log when there is no
// service log folder.
QString logDir(bool isServiceLogger)
{
    return isServiceLogger ? Logger::systemLogDir() : appLogDir();
}

// The chosen log file; empty when its folder is unknown, so that a bare file
// name never lands at the root of the file system.
QString logFilePath(bool isServiceLogger)
{
    const QString folder = logDir(isServiceLogger);
    if (folder.isEmpty())
        return {};
    return folder + QDir::separator() + (isServiceLogger ? kServiceLogFileName : kAppLogFileName);
}

void closeLogFile(LogState &state)
{
    state.stream.setDevice(nullptr);
    state.file.close();
    state.serviceFileOpen = false;
}

// Opens the chosen log for appending and installs the message handler. The
// caller holds the state's lock.
bool openLogFile(LogState &state, bool isServiceLogger)
{
    // Logs tell what the user did: readable by the owner only.
    const QString folder = logDir(isServiceLogger);
    if (folder.isEmpty() || !Utils::ensurePrivateFolder(folder))
        return false;

    closeLogFile(state);
    const QString path = logFilePath(isServiceLogger);
    if (!Utils::ensurePrivateFile(path)) {
        qWarning().noquote() << "Cannot open log file:" << path;
        return false;
    }
    state.file.setFileName(path);
    if (!state.file.open(QIODevice::Append | QIODevice::Text)) {
        qWarning().noquote() << "Cannot open log file:" << state.file.fileName();
        return false;
    }
    state.stream.setDevice(&state.file);
    state.serviceFileOpen = isServiceLogger;
    qInstallMessageHandler(messageHandler);
    return true;
}

QString readWholeFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    {
        LogState &state = logState();
        QMutexLocker lock(&state.mutex);
        if (state.file.isOpen()) {
            state.stream.flush();
            state.file.flush();
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Runs call with the calling thread's service interface. When the service
// does not answer (within the service client's wait), warns
// "<where>: Service is not running" and returns false.
bool callService(const char *where, const std::function<void(IpcInterfaceReplica &)> &call)
{
    return IpcClient::withInterface(
        [&call](const QSharedPointer<IpcInterfaceReplica> &iface) {
            call(*iface);
            return true;
        },
        [where] { qWarning().noquote() << QStringLiteral("%1: Service is not running").arg(QLatin1String(where)); });
}

} // namespace

// --- Logger::Stream ---------------------------------------------------------

struct Logger::Stream::Buffer
{
    QString text;
    QTextStream stream{&text, QIODevice::WriteOnly};
};

Logger::Stream::Stream(const Logger *logger, Level level)
    : m_logger(logger), m_level(level), m_buffer(std::make_unique<Buffer>())
{
}

Logger::Stream::Stream(Stream &&other) noexcept
    : m_logger(other.m_logger), m_level(other.m_level), m_buffer(std::move(other.m_buffer))
{
}

Logger::Stream::~Stream()
{
    if (!m_buffer)
        return;
    m_buffer->stream.flush();
    writeLine(m_level, m_logger ? m_logger->module() : QString(), m_buffer->text);
}

template <typename T>
Logger::Stream &Logger::Stream::write(const T &value)
{
    if (m_buffer)
        m_buffer->stream << value << ' ';
    return *this;
}

Logger::Stream &Logger::Stream::operator<<(const QString &text)
{
    return write(text);
}

Logger::Stream &Logger::Stream::operator<<(const char *text)
{
    return write(QString::fromUtf8(text));
}

Logger::Stream &Logger::Stream::operator<<(const QByteArray &text)
{
    return write(QString::fromUtf8(text));
}

Logger::Stream &Logger::Stream::operator<<(char c)
{
    return write(QChar::fromLatin1(c));
}

Logger::Stream &Logger::Stream::operator<<(bool value)
{
    return write(value ? QStringLiteral("true") : QStringLiteral("false"));
}

Logger::Stream &Logger::Stream::operator<<(int value)
{
    return write(value);
}

Logger::Stream &Logger::Stream::operator<<(unsigned int value)
{
    return write(value);
}

Logger::Stream &Logger::Stream::operator<<(long value)
{
    return write(value);
}

Logger::Stream &Logger::Stream::operator<<(unsigned long value)
{
    return write(value);
}

Logger::Stream &Logger::Stream::operator<<(long long value)
{
    return write(value);
}

Logger::Stream &Logger::Stream::operator<<(unsigned long long value)
{
    return write(value);
}

Logger::Stream &Logger::Stream::operator<<(double value)
{
    return write(value);
}

Logger::Stream &Logger::Stream::operator<<(const void *pointer)
{
    return write(pointer);
}

// --- Logger -------------------------------------------------------------------

Logger::Logger(const QString &module) : m_module(module) {}

Logger::~Logger() = default;

Logger &Logger::instance()
{
    static Logger *const logger = [] {
        auto *created = new Logger(QString());
        // QML reads it on the GUI thread, whichever thread made it first.
        if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread())
            created->moveToThread(app->thread());
        return created;
    }();
    return *logger;
}

bool Logger::init(bool isServiceLogger)
{
    LogState &state = logState();
    QMutexLocker lock(&state.mutex);
    return openLogFile(state, isServiceLogger);
}

void Logger::installMessageHandler()
{
    qInstallMessageHandler(messageHandler);
}

void Logger::deInit()
{
    LogState &state = logState();
    QMutexLocker lock(&state.mutex);
    closeLogFile(state);
}

void Logger::clearLogs(bool isServiceLogger)
{
    LogState &state = logState();
    QMutexLocker lock(&state.mutex);
    const bool wasOpen = state.file.isOpen();
    const bool wasServiceFile = state.serviceFileOpen;
    closeLogFile(state);

    if (const QString path = logFilePath(isServiceLogger); !path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.resize(0);
            file.close();
        }
    }

    // Keep logging into the file that was open before.
    if (wasOpen)
        openLogFile(state, wasServiceFile);
}

void Logger::cleanUp()
{
    clearLogs(false);

    // Guard against a location that is not this application's own folder:
    // an empty path would mean the working directory, and without
    // organisation and application names the location is the user's whole
    // data folder.
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString genericDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataDir.isEmpty() || QDir(dataDir) == QDir(genericDir) || QCoreApplication::applicationName().isEmpty())
        qWarning().noquote() << "Logger::cleanUp(): refusing to remove the data folder" << dataDir;
    else
        QDir(dataDir).removeRecursively();

    clearLogs(true);
}

QString Logger::getLogFile()
{
    return readWholeFile(logFilePath(false));
}

QString Logger::getServiceLogFile()
{
    return readWholeFile(logFilePath(true));
}

QString Logger::logsFolder(bool isServiceLogger)
{
    return logDir(isServiceLogger);
}

bool Logger::openLogsFolder(bool isServiceLogger)
{
    const QString folder = logDir(isServiceLogger);
    if (folder.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        qWarning().noquote() << "Can't open url:" << folder;
        return false;
    }
    return true;
}

QString Logger::systemLogDir()
{
    const QStringList entries = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &entry : entries) {
        if (entry.contains(QLatin1String("ProgramData")))
            return QStringLiteral("%1/%2/log").arg(entry, kProductName);
    }
    return {};
}

QString Logger::userLogsFilePath()
{
    return logFilePath(false);
}

// Called from the GUI thread (the settings' "Clear logs", the expired
// logging): the call goes out once the service answers, from the
// application's event loop, so that nothing waits for an absent service.
void Logger::clearServiceLogs()
{
    IpcClient::whenReady(QCoreApplication::instance(), [](const QSharedPointer<IpcInterfaceReplica> &service) {
        if (!service) {
            qWarning().noquote() << "Logger::clearServiceLogs(): Service is not running";
            return;
        }
        service->clearLogs();
        qDebug() << "Logger::clearServiceLogs(): Logs cleared";
    });
}

namespace {

void sendServiceLogsEnabled(IpcInterfaceReplica &service, bool enabled)
{
    service.setLogsEnabled(enabled);
    qDebug().noquote() << "Logger::setServiceLogsEnabled(): Logs transitioned to be"
                       << (enabled ? "enabled" : "disabled");
}

} // namespace

bool Logger::setServiceLogsEnabled(bool enabled)
{
    return callService("Logger::setServiceLogsEnabled()",
                       [enabled](IpcInterfaceReplica &service) { sendServiceLogsEnabled(service, enabled); });
}

void Logger::setServiceLogsEnabledLater(QObject *context, bool enabled)
{
    IpcClient::whenReady(context, [enabled](const QSharedPointer<IpcInterfaceReplica> &service) {
        if (service)
            sendServiceLogsEnabled(*service, enabled);
        else
            qWarning().noquote() << "Logger::setServiceLogsEnabled(): Service is not running";
    });
}
