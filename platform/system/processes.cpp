/*
 * Lists processes by walking the numeric folders of /proc, and compares executable names. A folder
 * that yields no name from its three sources is left out.
 */
#include "platform/system/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaro::platform {

namespace {

QString baseName(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The file name of a process's executable: from the /proc/<pid>/exe link
// when it may be read, else from the first command-line argument, else from
// the kernel's (shortened) command name.
QString executableName(const QString &pidDir)
{
    QString target = QFile::symLinkTarget(pidDir + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        // The kernel adds this suffix to the link target once the running file is unlinked.
        const QString deleted = QStringLiteral(" (deleted)");
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        return baseName(target);
    }

    QFile cmdline(pidDir + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray all = cmdline.readAll();
        // Arguments end in NUL bytes; kernel threads have an empty command line and fall through
        // to comm.
        const QByteArray first = all.left(all.indexOf('\0'));
        if (!first.isEmpty())
            return baseName(QString::fromLocal8Bit(first));
    }

    QFile comm(pidDir + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

} // namespace

bool runningProcessNames(QStringList &names)
{
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return false;
    // Cleared after the check, so a false return leaves the caller's list untouched.
    names.clear();
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        // The whole entry must be a number, which drops names such as "self".
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString name = executableName(proc.filePath(entry));
        if (!name.isEmpty())
            names.append(name);
    }
    return true;
}

bool processNameMatches(const QString &processName, const QString &wanted)
{
    if (processName.isEmpty() || wanted.isEmpty())
        return false;
    if (processName.compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    const QString exe = QStringLiteral(".exe");
    // Wanted "Game.EXE" is cut to "Game" and matches "game"; wanted "game" does not match a
    // process "game.exe".
    return wanted.endsWith(exe, Qt::CaseInsensitive) &&
           processName.compare(wanted.chopped(exe.size()), Qt::CaseInsensitive) == 0;
}

} // namespace tessaro::platform
