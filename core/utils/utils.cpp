/*
 * Collects static helpers for JSON and base64url text, random strings, drive letters, processes
 * and owner-only files and folders. They depend little on each other and share no changing state;
 * system queries are passed to the platform layer. Failure comes back as an empty value or false,
 * so a caller often cannot tell it from a genuine empty or negative answer.
 */
#include "core/utils/utils.h"

#include "platform/system/consolecontrol.h"
#include "platform/system/drives.h"
#include "platform/system/processes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonParseError>
#include <QRandomGenerator>

#include <limits>

// Only surrounding white space is removed. Broken JSON, or JSON that is not an object, gives an
// empty object, the same as the text {}; jsonParseErrorString reports syntax errors.
QJsonObject Utils::jsonObjectFromString(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed != text)
        qDebug() << "Some comments have been removed from the json.";
    return QJsonDocument::fromJson(trimmed.toUtf8()).object();
}

QString Utils::jsonObjectToString(const QJsonObject &object, QJsonDocument::JsonFormat format)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(format));
}

QString Utils::jsonParseErrorString(const QString &text)
{
    QJsonParseError error;
    // The document is thrown away; the parse is run only for its error.
    QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError)
        return {};
    const QString message = error.errorString();
    qDebug().noquote() << "WARNING: Json parse returns: " + message;
    return message;
}

// Maps the URL alphabet back to the standard one; missing = padding is accepted. For example,
// w7_Dvw becomes w7/Dvw, the bytes C3 BF C3 BF, which read as two characters U+00FF. Because the
// bytes are taken as UTF-8, this suits text and not binary data.
QString Utils::base64UrlDecode(const QString &text)
{
    QByteArray data = text.toUtf8();
    data.replace('-', '+').replace('_', '/');
    return QString::fromUtf8(QByteArray::fromBase64(data));
}

// The suffix is added on every platform, so baseName comes without it.
QString Utils::executableName(const QString &baseName, bool withPath)
{
    const QString fileName = baseName + QStringLiteral(".exe");
    if (!withPath)
        return fileName;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

QString Utils::findFreeDriveLetter()
{
    quint32 error = 0;
    const quint32 used = tessaro::platform::logicalDrives(&error);
    // An empty mask is taken as failure of the query, not as a system where each letter is free.
    if (used == 0) {
        qDebug() << "GetLogicalDrives failed. Error code:" << error;
        return {};
    }
    return freeDriveLetter(used);
}

QString Utils::freeDriveLetter(quint32 usedDrives)
{
    const QString letters = QStringLiteral("FGHIJKLMNOPQRSTUVWXYZ");
    // Goes from Z down to F; A to E are never offered. Bit 0 is A, so with C and Z in use (mask
    // 0x02000004) bit 25 is taken and the answer is Y.
    for (qsizetype i = letters.size() - 1; i >= 0; --i) {
        const QChar letter = letters.at(i);
        const int bit = letter.unicode() - u'A';
        if (!(usedDrives & (quint32(1) << bit)))
            return QString(letter);
    }
    qDebug() << "Can't find free drive letter";
    return {};
}

QString Utils::randomString(int length)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    if (length <= 0)
        return {};

    // Rejection sampling keeps every character equally likely.
    const quint64 size = quint64(alphabet.size());
    // The limit is a multiple of 62, the alphabet's size, so each remainder occurs equally often
    // below it. Only the 16 highest of the 64-bit values are drawn again.
    const quint64 limit = std::numeric_limits<quint64>::max() - std::numeric_limits<quint64>::max() % size;
    QRandomGenerator *generator = QRandomGenerator::system();
    QString result;
    result.reserve(length);
    while (result.size() < length) {
        const quint64 value = generator->generate64();
        if (value < limit)
            result.append(alphabet.at(qsizetype(value % size)));
    }
    return result;
}

bool Utils::processIsRunning(const QString &fileName)
{
    QStringList names;
    // A failed or empty listing also answers false, so false does not prove that the process is
    // absent.
    if (!tessaro::platform::runningProcessNames(names)) {
        qWarning() << "Utils::processIsRunning error CreateToolhelp32Snapshot";
        return false;
    }
    if (names.isEmpty()) {
        qWarning() << "Utils::processIsRunning error Process32FirstW";
        return false;
    }
    for (const QString &name : names) {
        if (tessaro::platform::processNameMatches(name, fileName))
            return true;
    }
    return false;
}

bool Utils::sendConsoleCtrlEvent(int processId, int event)
{
    return tessaro::platform::sendConsoleCtrlEvent(processId, event);
}

bool Utils::ensurePrivateFolder(const QString &path)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        return false;
    // Also applied to a folder that already existed. Parent folders made by mkpath are left as
    // they are; the execute right is what lets the owner enter the folder.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool Utils::ensurePrivateFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.exists()) {
        // NewOnly never touches an existing file's content, and the rights are given at creation.
        // If the open fails because another process has just created the file, the second exists()
        // lets the function go on.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
            !file.exists())
            return false;
        file.close();
    }
    // Needed for a file that was already there, perhaps with wider rights.
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
