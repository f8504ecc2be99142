/*
 * Switches starting with the session on or off by writing or deleting one desktop entry. The
 * file's existence is the whole state, and it is looked up anew on each call. The program path is
 * escaped twice, first by execArgument() for the Exec syntax and then by desktopString() for the
 * string value that holds it.
 */
#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace tessaro::platform {

namespace {

// One argument of an Exec line: quoted when it holds a reserved character,
// with '%' doubled so that it is never read as a field code.
QString execArgument(QString argument)
{
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes =
        std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return reserved.contains(c); });
    if (!needsQuotes)
        return argument;

    QString quoted = QStringLiteral("\"");
    for (const QChar c : std::as_const(argument)) {
        // "/opt/a$b" becomes "/opt/a\$b" within the quotes here, and desktopString() then doubles
        // that backslash in the file.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

// A value of type string in a desktop entry.
QString desktopString(QString value)
{
    // Backslashes go first, or those added by the next lines would be doubled as well.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

} // namespace

QString autoStartEntryPath(const QString &appName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") +
           appName + QStringLiteral(".desktop");
}

bool isAutoStartEnabled(const QString &appName)
{
    return QFileInfo::exists(autoStartEntryPath(appName));
}

bool setAutoStartEnabled(const QString &appName, const QString &programPath, bool enabled)
{
    const QString path = autoStartEntryPath(appName);
    // Switching off an entry that does not exist counts as success.
    if (!enabled)
        return !QFileInfo::exists(path) || QFile::remove(path);

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;

    // The option is added after the quoting, so it stays an argument of its own. The two-value
    // arg() fills both places in one pass, so a "%2" in the name is left alone.
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(desktopString(appName), desktopString(execArgument(programPath) + QStringLiteral(" --autostart")));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(entry.toUtf8());
    // Reports a failed write as well. The old entry is replaced only here, so it survives a
    // failure.
    return file.commit();
}

} // namespace tessaro::platform
