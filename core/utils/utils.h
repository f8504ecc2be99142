#pragma once

// Small stateless helpers shared across the client: JSON text conversions,
// URL-safe base64, random strings, executable names, a free drive letter,
// the running-process check and console control events. The operating-system
// parts go through platform/.

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>

class Utils : public QObject
{
public:
    // The JSON object held by the trimmed text; empty when the text is not
    // valid JSON or holds no object.
    // Creates the folder (with missing parents) and makes it reachable by
    // its owner only (0700), also when it existed with looser modes.
    static bool ensurePrivateFolder(const QString &path);
    // Makes the file readable and writable by its owner only (0600),
    // creating it empty when it is missing.
    static bool ensurePrivateFile(const QString &path);

    static QJsonObject jsonObjectFromString(const QString &text);
    static QString jsonObjectToString(const QJsonObject &object,
                                      QJsonDocument::JsonFormat format = QJsonDocument::Indented);
    // Empty when the text parses as JSON, else the parser's error text.
    static QString jsonParseErrorString(const QString &text);

    // Base64 with the URL-safe alphabet ("-" and "_"), padding optional; the
    // bytes are read as UTF-8. Never fails: what does not decode is skipped.
    static QString base64UrlDecode(const QString &text);

    // "<baseName>.exe"; with withPath, inside the application's folder.
    static QString executableName(const QString &baseName, bool withPath = false);

    // A free drive letter from Z down to F, or empty.
    static QString findFreeDriveLetter();
    // The choice behind findFreeDriveLetter for a mask of used drives
    // (bit 0 is A).
    static QString freeDriveLetter(quint32 usedDrives);

    // length characters drawn uniformly from A-Z, a-z and 0-9 with the
    // system's random generator; empty for a length below 1.
    static QString randomString(int length);

    // true when a running process has this executable file name (letter case
    // ignored).
    static bool processIsRunning(const QString &fileName);

    // Sends a console control event (0 Ctrl+C, 1 Ctrl+Break) to a process;
    // true when the event was generated.
    static bool sendConsoleCtrlEvent(int processId, int event);
};
