#include "tests/support/kitcontainers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaro::test {

namespace {

const QString kImage = QStringLiteral("alpine:3.15");

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool startKitContainer(const SshServerKit &kit, const QString &name, const QStringList &runOptions, QString *error)
{
    const auto started = kit.runCommand(QStringLiteral("sudo docker rm -f %1; sudo docker pull %2 && "
                                                       "sudo docker run -d %3 --name %1 %2")
                                            .arg(name, kImage, runOptions.join(u' ')),
                                        {}, 120000);
    if (started.exitCode != 0)
        return fail(error, QStringLiteral("the container %1 did not start: %2")
                               .arg(name, QString::fromUtf8(started.err)));
    if (!QFileInfo(kit.containerPath(name, QStringLiteral("/tmp"))).isDir())
        return fail(error, QStringLiteral("the container %1 has no file system").arg(name));
    return true;
}

QStringList openVpnContainerOptions()
{
    return {QStringLiteral("-e EASYRSA_BATCH=1"), QStringLiteral("-e EASYRSA_ALGO=ec"),
            QStringLiteral("-e PATH=/usr/share/easy-rsa:/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:"
                           "/sbin:/bin")};
}

bool putKitContainerFile(const SshServerKit &kit, const QString &name, const QString &path,
                         const QByteArray &content)
{
    const QString local = kit.containerPath(name, path);
    if (content.isNull())
        return !QFile::exists(local) || QFile::remove(local);
    QString sofar;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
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
    if (!putKitContainerFile(kit, name, QStringLiteral("/opt/tessaro/openvpn/.keep"), QByteArray("x")))
        return fail(error, QStringLiteral("the OpenVPN folder could not be made"));
    const auto made = kit.runCommand(
        QStringLiteral("sudo docker exec -i %1 bash -c 'cd /opt/tessaro/openvpn && rm -rf pki && easyrsa init-pki && "
                       "easyrsa build-ca nopass && easyrsa build-server-full TessaroReq nopass && "
                       "easyrsa build-client-full client1 nopass && easyrsa build-client-full client2 nopass'")
            .arg(name),
        {}, 120000);
    if (made.exitCode != 0)
        return fail(error, QString::fromUtf8(made.err));
    return true;
}

} // namespace tessaro::test
