#include "core/settings/settingsfileformat.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QIODevice>
#include <QTemporaryFile>

namespace tessaro {

namespace {

const QByteArray kMagic = QByteArrayLiteral("QuenvarSettings\n");
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

thread_local quint64 t_writes = 0;

// A file of an earlier version: QSettings' INI format, read through a copy
// so that the file being synced is not opened by a second QSettings.
bool readIniFile(const QByteArray &content, QSettings::SettingsMap &map)
{
    QTemporaryFile copy;
    if (!copy.open() || copy.write(content) != content.size())
        return false;
    copy.close();
    const QSettings ini(copy.fileName(), QSettings::IniFormat);
    const QStringList keys = ini.allKeys();
    for (const QString &key : keys)
        map.insert(key, ini.value(key));
    return ini.status() == QSettings::NoError;
}

bool readSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray magic = device.read(kMagic.size());
    if (magic.isEmpty() && device.atEnd())
        return true;
    if (magic != kMagic)
        return readIniFile(magic + device.readAll(), map);

    // Values are read straight from the file: a large one is one block.
    QDataStream in(&device);
    in.setVersion(kStreamVersion);
    quint32 version = 0;
    in >> version;
    if (version != kVersion) {
        qCritical() << "The settings file is of an unknown version" << version;
        return false;
    }
    QSettings::SettingsMap stored;
    in >> stored;
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        qCritical() << "The settings file is damaged";
        return false;
    }
    map = stored;
    return true;
}

bool writeSettings(QIODevice &device, const QSettings::SettingsMap &map)
{
    if (device.write(kMagic) != kMagic.size())
        return false;
    QDataStream out(&device);
    out.setVersion(kStreamVersion);
    out << kVersion << map;
    if (out.status() != QDataStream::Ok)
        return false;
    ++t_writes;
    return true;
}

} // namespace

QSettings::Format settingsFileFormat()
{
#ifdef Q_OS_WIN
    return QSettings::NativeFormat;
#else
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), readSettings, writeSettings);
    return format;
#endif
}

bool writeSettingsNow(QSettings &settings)
{
#ifdef Q_OS_WIN
    settings.sync();
    return settings.status() == QSettings::NoError;
#else
    // The status keeps its first error for good; the count of writes tells
    // about this one. (A write that was prepared but not put in place also
    // leaves an error status.)
    const bool wasFine = settings.status() == QSettings::NoError;
    const quint64 before = t_writes;
    settings.sync();
    return t_writes != before && (!wasFine || settings.status() == QSettings::NoError);
#endif
}

} // namespace tessaro
