#pragma once

// The client's diagnostic log. Each source file that logs through streams has
// one static Logger named after its class:
//
//     static Logger logger(QStringLiteral("SshSession"));
//     logger.warning() << "SshSession::runScript(): script failed:" << code;
//
// A stream collects its values (one blank after each) and writes one line
// when it goes out of scope:
//
//     [2026-12-14 10:00:00.000Z] [WARNING] Tessaro SshSession : text
//
// Lines always go to the console (errors to standard error, the rest to
// standard output) and, while logging is on (init), to the log file. init
// also installs the process-wide Qt message handler, so qDebug/qWarning/...
// of every module reach the same file through the unnamed logger.
//
// Never stream secrets (passwords, keys, tokens) into a logger.

#include <QObject>
#include <QString>

class QObject;

#include <memory>

class Logger : public QObject
{
    Q_OBJECT

public:
    enum class Level { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

    // One log line in the making; written when the stream is destroyed. A
    // moved-from stream writes nothing.
    class Stream
    {
    public:
        Stream(const Logger *logger, Level level);
        Stream(Stream &&other) noexcept;
        Stream &operator=(Stream &&other) = delete;
        Stream(const Stream &) = delete;
        Stream &operator=(const Stream &) = delete;
        ~Stream();

        Stream &operator<<(const QString &text);
        Stream &operator<<(const char *text);
        Stream &operator<<(const QByteArray &text);
        Stream &operator<<(char c);
        Stream &operator<<(bool value);
        Stream &operator<<(int value);
        Stream &operator<<(unsigned int value);
        Stream &operator<<(long value);
        Stream &operator<<(unsigned long value);
        Stream &operator<<(long long value);
        Stream &operator<<(unsigned long long value);
        Stream &operator<<(double value);
        Stream &operator<<(const void *pointer);

    private:
        struct Buffer;
        template <typename T>
        Stream &write(const T &value);

        const Logger *m_logger = nullptr;
        Level m_level = Level::Debug;
        std::unique_ptr<Buffer> m_buffer;
    };

    explicit Logger(const QString &module);
    ~Logger() override;

    QString module() const { return m_module; }

    Stream debug() const { return Stream(this, Level::Debug); }
    Stream info() const { return Stream(this, Level::Info); }
    Stream warning() const { return Stream(this, Level::Warning); }
    Stream error() const { return Stream(this, Level::Error); }

    // The unnamed logger that carries the lines of the Qt message handler
    // (published to QML as "Debug"). Made on first use, lives until exit.
    static Logger &instance();

    // Installs the project's Qt message handler (Qt's call-printing
    // categories dropped, control characters escaped, one line per
    // message) for the console alone; init adds the file. Called first
    // thing at start, whether or not logs are saved.
    static void installMessageHandler();

    // Opens the application log (false) or the service log (true) for
    // appending and installs the Qt message handler. False when the folder
    // cannot be made (silently) or the file cannot be opened (with a warning).
    static bool init(bool isServiceLogger);
    // Closes the log file; lines then reach the console only.
    static void deInit();
    // Empties the chosen log; a log file that was open stays open.
    static void clearLogs(bool isServiceLogger);
    // Empties both logs and deletes the whole application data folder.
    static void cleanUp();

    // The whole application or service log as UTF-8 text (empty when it
    // cannot be read).
    static QString getLogFile();
    static QString getServiceLogFile();
    // Opens the application or service log folder in the file manager.
    static bool openLogsFolder(bool isServiceLogger);
    // The application or service log folder (empty for the service when
    // there is none).
    static QString logsFolder(bool isServiceLogger);

    // The service log folder: "<entry>/Quenvar/log" for the first generic
    // data location that contains "ProgramData"; empty when there is none.
    static QString systemLogDir();
    // The application log file path.
    static QString userLogsFilePath();

    // Ask the privileged service to empty its log or to switch its logging
    // on or off; warn when the service is not running.
    static void clearServiceLogs();
    static bool setServiceLogsEnabled(bool enabled);
    // The same switch without waiting for the service: the call goes out from
    // context's event loop once the service answers (or the warning is
    // logged). For the GUI thread, which must not wait.
    static void setServiceLogsEnabledLater(QObject *context, bool enabled);

private:
    QString m_module;
};
