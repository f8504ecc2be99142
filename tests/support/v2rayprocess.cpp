#include "tests/support/v2rayprocess.h"

#include "tests/support/debianpackages.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace tessaro::test {

int freeLoopbackPort()
{
    QTcpServer probe;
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

V2rayProcess::~V2rayProcess()
{
    stop();
}

QString V2rayProcess::unavailableReason()
{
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
    file.close();
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("v2ray"), {QStringLiteral("-config"), m_configPath});
    if (!m_process.waitForStarted(10000))
        return false;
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
    if (!m_configPath.isEmpty()) {
        QFile::remove(m_configPath);
        m_configPath.clear();
    }
}

} // namespace tessaro::test
