/*
 * Turns the desktop's menu entries into a sorted list of programs that can be started.
 * installedApplications() walks the folders in order of precedence, reads each file into a
 * DesktopEntry, filters it and hands its Exec value to programOfExecLine(), which splits it into
 * words and looks for an executable file. An entry that fails a step is left out without a
 * message, so a broken one costs its own row and not the scan. Nothing is kept between calls.
 */
#include "platform/apps/installedapps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace tessaro::platform {

namespace {

// Bounds of one scan.
constexpr int kMaxEntries = 4096;
constexpr qint64 kMaxEntrySize = 256 * 1024;

// The folders that hold .desktop files, most important first.
QStringList applicationFolders()
{
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    folders << dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString &folder : folders)
        folder += QStringLiteral("/applications");
    // Keeps the first occurrence, so precedence stays as it was and a folder named twice does not
    // use up the scan's bound twice.
    folders.removeDuplicates();
    return folders;
}

// Splits an Exec value into words: double quotes group, a backslash inside
// them escapes the next character.
QStringList execWords(const QString &exec)
{
    QStringList words;
    QString word;
    bool inQuotes = false;
    // Tells an empty quoted word from no word at all: a "" b gives three words, the middle one
    // empty.
    bool hasWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            // A backslash that is the very last character has nothing to escape and is kept as it
            // is. Outside quotes a backslash is an ordinary character.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            hasWord = true;
        } else if (c.isSpace()) {
            if (hasWord || !word.isEmpty())
                words << word;
            word.clear();
            hasWord = false;
        } else {
            word += c;
        }
    }
    // Takes the last word, which no space ends. After an unclosed quote that is everything from
    // the quote on, spaces included.
    if (hasWord || !word.isEmpty())
        words << word;
    return words;
}

struct DesktopEntry
{
    QString type;
    QString name;
    QString exec;
    bool hidden = false;
    bool noDisplay = false;
};

// Reads the [Desktop Entry] group; false when the file cannot be read or is
// too large.
bool readDesktopEntry(const QString &path, DesktopEntry &entry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntrySize)
        return false;
    // The size reported above may not match what is read, as the file can grow meanwhile. Asking
    // for one byte more than the limit shows this: 262144 bytes pass, 262145 are refused.
    const QByteArray data = file.read(kMaxEntrySize + 1);
    if (data.size() > kMaxEntrySize)
        return false;
    bool inMainGroup = false;
    const QList<QByteArray> lines = data.split('\n');
    for (const QByteArray &rawLine : lines) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches reading off again. Groups such as "[Desktop Action
            // new]" have a Name and Exec of their own, which would otherwise overwrite those of
            // the entry.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        // Skips lines without "=" and lines with nothing before it. A translated "Name[de]=" has
        // the key "Name[de]", which matches nothing below, so the untranslated name is used.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Type"))
            entry.type = value;
        else if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value == QLatin1String("true");
        else if (key == QLatin1String("NoDisplay"))
            entry.noDisplay = value == QLatin1String("true");
    }
    return true;
}

} // namespace

QString programOfExecLine(const QString &exec)
{
    QStringList words = execWords(exec);
    // "env NAME=value ... program": the program is what env runs.
    if (!words.isEmpty() && (words.first() == QLatin1String("env") || words.first().endsWith(QLatin1String("/env")))) {
        // "env LANG=C /usr/bin/foo %U" loses "env" and "LANG=C", which leaves "/usr/bin/foo" as
        // the first word.
        words.removeFirst();
        while (!words.isEmpty() && words.first().contains(QLatin1Char('=')))
            words.removeFirst();
    }
    if (words.isEmpty() || words.first().isEmpty() || words.first().startsWith(QLatin1Char('%')))
        return {};
    const QString program = words.first();
    // Only a bare name is searched for on PATH. A relative path such as "bin/foo" is kept and then
    // refused below as not absolute.
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return {};
    return info.absoluteFilePath();
}

QList<InstalledApplication> installedApplications()
{
    QList<InstalledApplication> apps;
    QSet<QString> seenIds;
    int scanned = 0;
    const QStringList folders = applicationFolders();
    for (const QString &folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        // Entries in sub-folders have ids with "-" for "/".
        QStringList files;
        // Files directly in the folder come before those of its sub-folders, so they win when two
        // ids are equal. Sub-folders are searched one level deep.
        const QStringList names = dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        files << names;
        const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &sub : subfolders) {
            const QStringList inner =
                QDir(dir.filePath(sub)).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
            for (const QString &name : inner)
                files << sub + QLatin1Char('/') + name;
        }
        for (const QString &relative : std::as_const(files)) {
            // The count runs on across folders and includes duplicates and rejected entries. Once
            // it is past the bound, each later folder stops at its first file.
            if (++scanned > kMaxEntries)
                break;
            QString id = relative;
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seenIds.contains(id))
                continue;
            // The id is taken before the entry is read or filtered. A user's foo.desktop with
            // Hidden=true therefore also keeps the foo.desktop of a later folder off the list.
            seenIds.insert(id);
            DesktopEntry entry;
            if (!readDesktopEntry(dir.filePath(relative), entry))
                continue;
            if (entry.type != QLatin1String("Application") || entry.hidden || entry.noDisplay)
                continue;
            const QString program = programOfExecLine(entry.exec);
            if (program.isEmpty())
                continue;
            apps.append({entry.name, program});
        }
    }
    // In the order the list shows them: by name, the program for an entry
    // without one.
    std::sort(apps.begin(), apps.end(), [](const InstalledApplication &a, const InstalledApplication &b) {
        const QString &nameA = a.name.isEmpty() ? a.package : a.name;
        const QString &nameB = b.name.isEmpty() ? b.package : b.name;
        const int byName = nameA.compare(nameB, Qt::CaseInsensitive);
        // std::sort does not keep the order of equal elements, so names that differ only in case,
        // or not at all, need the program to settle their order.
        return byName != 0 ? byName < 0 : a.package < b.package;
    });
    return apps;
}

} // namespace tessaro::platform
