/*
 * Prepares containers in two ways: with docker commands run on the kit's server, and by writing
 * straight to the local path that stands for a container's file system. A container has to be
 * started before easy-rsa can run in it. The first PKI is made by easy-rsa inside the container
 * and read into memory shared by the whole process; later containers get it written from there,
 * under one lock.
 */
#include "tests/support/kitcontainers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <optional>

namespace tessaro::test {

namespace {

const QString kImage = QStringLiteral("alpine:3.15");

// Always gives false, so a caller can set the reason and return in one statement; a null error
// drops the text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The PKI easy-rsa made first in this process, as files below the PKI
// folder: later containers get a copy of it. Making keys and certificates
// takes easy-rsa seconds, and what a test needs of them is that they belong
// together; which CA it is does not matter.
struct PkiCopy
{
    // Sorted by depth in readPki. The entry of permissions at an index belongs to the file at the
    // same index, so both lists must grow together.
    QStringList folders;                    // relative, parents first
    QList<std::pair<QString, QByteArray>> files; // relative path, content
    QList<QFileDevice::Permissions> permissions;
};

// Guards g_pki and is held while easy-rsa runs, so a second thread waits for the copy instead of
// making its own.
std::mutex g_pkiMutex;
std::optional<PkiCopy> g_pki;

// Gives nothing when it meets a link or a file it cannot open, so that no partial copy is kept for
// later containers.
std::optional<PkiCopy> readPki(const QString &root)
{
    PkiCopy copy;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = base.relativeFilePath(info.filePath());
        // Must come before isDir(), which follows links and would take a link to a folder for a
        // folder.
        if (info.isSymLink())
            return std::nullopt;
        if (info.isDir()) {
            copy.folders.append(relative);
            continue;
        }
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        copy.files.append({relative, file.readAll()});
        copy.permissions.append(info.permissions());
    }
    // Parents before their children.
    std::sort(copy.folders.begin(), copy.folders.end(),
              [](const QString &a, const QString &b) { return a.count(u'/') < b.count(u'/'); });
    return copy;
}

bool writePki(const SshServerKit &kit, const QString &root, const PkiCopy &copy)
{
    // The old tree goes first, so no key or certificate of an earlier PKI stays beside the copied
    // ones.
    if (QFileInfo::exists(root) && !QDir(root).removeRecursively())
        return false;
    const QDir base(root);
    // The root is not among copy.folders, so it is made and handed over on its own.
    if (!QDir().mkpath(root) || !kit.giveToLoginUser(root))
        return false;
    for (const QString &folder : copy.folders) {
        if (!base.mkpath(folder) || !kit.giveToLoginUser(base.filePath(folder)))
            return false;
    }
    for (qsizetype i = 0; i < copy.files.size(); ++i) {
        QFile file(base.filePath(copy.files.at(i).first));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(copy.files.at(i).second) != copy.files.at(i).second.size())
            return false;
        file.close();
        // The mode is set before the file changes hands, as an ordinary account may not change the
        // mode of a file it does not own.
        if (!file.setPermissions(copy.permissions.at(i)) || !kit.giveToLoginUser(file.fileName()))
            return false;
    }
    return true;
}

} // namespace

// The ";" after rm lets the run go on when there was no such container, while the "&&" after pull
// stops it when the pull fails. Only the default image is pulled; one passed in must already be
// there, as buildKitImage leaves it.
bool startKitContainer(const SshServerKit &kit, const QString &name, const QStringList &runOptions, QString *error,
                       const QString &image)
{
    const QString pull = image.isEmpty() ? QStringLiteral("sudo docker pull %1 && ").arg(kImage) : QString();
    const auto started = kit.runCommand(QStringLiteral("sudo docker rm -f %1; %4"
                                                       "sudo docker run -d %3 --name %1 %2")
                                            .arg(name, image.isEmpty() ? kImage : image, runOptions.join(u' '), pull),
                                        {}, 120000);
    if (started.exitCode != 0)
        return fail(error, QStringLiteral("the container %1 did not start: %2")
                               .arg(name, QString::fromUtf8(started.err)));
    if (!QFileInfo(kit.containerPath(name, QStringLiteral("/tmp"))).isDir())
        return fail(error, QStringLiteral("the container %1 has no file system").arg(name));
    return true;
}

bool buildKitImage(const SshServerKit &kit, const QString &tag, const QByteArray &dockerfile, QString *error)
{
    const QString folder = QStringLiteral("/tmp/tessaro-image-") + tag;
    // The Dockerfile arrives on standard input through cat. The build's exit status is kept in s,
    // as the clean-up after it would otherwise replace it.
    const auto built = kit.runCommand(
        QStringLiteral("rm -rf %1 && mkdir -p %1 && cat > %1/Dockerfile && sudo docker build -t %2 %1; s=$?; "
                       "rm -rf %1; exit $s")
            .arg(folder, tag),
        dockerfile, 120000);
    if (built.exitCode != 0)
        return fail(error, QStringLiteral("the image %1 was not built: %2").arg(tag, QString::fromUtf8(built.err)));
    return true;
}

QStringList openVpnContainerOptions()
{
    // An entry may hold two words, "-e" and its value, because startKitContainer joins the entries
    // with spaces for the shell to split. The PATH is what lets makeKitOpenVpnPki call easyrsa by
    // its bare name.
    return {QStringLiteral("-e EASYRSA_BATCH=1"), QStringLiteral("-e EASYRSA_ALGO=ec"),
            QStringLiteral("-e PATH=/usr/share/easy-rsa:/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:"
                           "/sbin:/bin")};
}

bool putKitContainerFile(const SshServerKit &kit, const QString &name, const QString &path,
                         const QByteArray &content)
{
    const QString local = kit.containerPath(name, path);
    // Null and empty differ: QByteArray() removes the file, QByteArray("") writes an empty one.
    // Removing a file that is not there counts as success.
    if (content.isNull())
        return !QFile::exists(local) || QFile::remove(local);
    QString sofar;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // Stops before the last part, the file name. For "/opt/tessaro/openvpn/.keep" it makes and
    // hands over /opt, /opt/tessaro and /opt/tessaro/openvpn in turn, also those that existed
    // already.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        sofar += u'/' + parts.at(i);
        const QString folder = kit.containerPath(name, sofar);
        if (!QDir().mkpath(folder) || !kit.giveToLoginUser(folder))
            return false;
    }
    QFile file(local);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    return kit.giveToLoginUser(local);
}

bool makeKitOpenVpnPki(const SshServerKit &kit, const QString &name, QString *error)
{
    // Writing this file makes the folder that the cd in the command below needs.
    if (!putKitContainerFile(kit, name, QStringLiteral("/opt/tessaro/openvpn/.keep"), QByteArray("x")))
        return fail(error, QStringLiteral("the OpenVPN folder could not be made"));
    const QString root = kit.containerPath(name, QStringLiteral("/opt/tessaro/openvpn/pki"));
    const std::lock_guard lock(g_pkiMutex);
    if (g_pki) {
        if (!writePki(kit, root, *g_pki))
            return fail(error, QStringLiteral("the PKI could not be copied to %1").arg(root));
        return true;
    }
    const auto made = kit.runCommand(
        QStringLiteral("sudo docker exec -i %1 bash -c 'cd /opt/tessaro/openvpn && rm -rf pki && easyrsa init-pki && "
                       "easyrsa build-ca nopass && easyrsa build-server-full TessaroReq nopass && "
                       "easyrsa build-client-full client1 nopass && easyrsa build-client-full client2 nopass'")
            .arg(name),
        {}, 120000);
    if (made.exitCode != 0)
        return fail(error, QString::fromUtf8(made.err));
    // If the tree could not be read, g_pki stays empty and the next call runs easy-rsa again; this
    // container has its PKI either way.
    g_pki = readPki(root);
    return true;
}

} // namespace tessaro::test
