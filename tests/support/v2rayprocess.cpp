/*
 * Runs the v2ray program for a test and looks at local TCP ports. start() writes the config into
 * the scratch folder, launches the program and polls until its port accepts a connection; stop(),
 * which the destructor also calls, ends it and deletes the config. listeningAddresses() reads the
 * kernel's socket tables to find the addresses a port is bound to.
 */
#include "tests/support/v2rayprocess.h"

#include "tests/support/debianpackages.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace tessaro::test {

int freeLoopbackPort()
{
    QTcpServer probe;
    // Port 0 lets the kernel choose a free port. The probe closes on return, so the program under
    // test can bind it; 0 means that listening failed.
    if (!probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
        return 0;
    return probe.serverPort();
}

bool loopbackPortAccepts(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), quint16(port));
    return socket.waitForConnected(200);
}

QStringList listeningAddresses(int port)
{
    constexpr char kListen[] = "0A";
    QStringList addresses;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file{QString::fromLatin1(table)};
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
            if (fields.size() < 4 || fields.at(3) != kListen)
                continue;
            const QList<QByteArray> local = fields.at(1).split(':');
            // In "0100007F:1F90" the port part is hex for 8080.
            if (local.size() != 2 || local.at(1).toInt(nullptr, 16) != port)
                continue;
            // The kernel prints the address as native 32-bit words.
            QByteArray bytes;
            for (qsizetype word = 0; word + 8 <= local.at(0).size(); word += 8) {
                const quint32 value = local.at(0).mid(word, 8).toUInt(nullptr, 16);
                bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
            }
            QHostAddress address;
            if (bytes.size() == 4)
                address.setAddress(qFromBigEndian<quint32>(bytes.constData()));
            else if (bytes.size() == 16)
                address.setAddress(reinterpret_cast<const quint8 *>(bytes.constData()));
            addresses.append(address.toString());
        }
    }
    return addresses;
}

V2rayProcess::~V2rayProcess()
{
    stop();
}

QString V2rayProcess::unavailableReason()
{
    // An empty result means the program was found on the PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("v2ray")).isEmpty())
        return missingProgramMessage(QStringLiteral("v2ray"));
    return {};
}

bool V2rayProcess::start(const QString &name, const QJsonObject &config, int listenPort, const QProcessEnvironment &env)
{
    m_configPath = scratchDir() + QLatin1Char('/') + name + QStringLiteral(".json");
    QFile file(m_configPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(config).toJson());
    // Closing flushes the config to disk before the program is launched to read it.
    file.close();
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("v2ray"), {QStringLiteral("-config"), m_configPath});
    if (!m_process.waitForStarted(10000))
        return false;
    // The wait also ends when the program exits, for example over a bad config, so its state is
    // checked once more before reporting success.
    return waitFor([&] { return m_process.state() == QProcess::NotRunning || loopbackPortAccepts(listenPort); },
                   15000) &&
           m_process.state() == QProcess::Running;
}

void V2rayProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Removed only after the process was stopped. Clearing the path makes a second stop()
    // harmless, and a config left by a failed start() is deleted here too.
    if (!m_configPath.isEmpty()) {
        QFile::remove(m_configPath);
        m_configPath.clear();
    }
}

} // namespace tessaro::test
