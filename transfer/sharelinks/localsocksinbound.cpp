#include "transfer/sharelinks/sharelinks.h"

#include "core/logging/logger.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QVector>

#include <stdexcept>

namespace ShareLinks {

namespace {

Logger logger(QStringLiteral("ShareLinks"));

const QString loopbackAddress = QStringLiteral("127.0.0.1");

int freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress(loopbackAddress), 0)) {
        throw std::runtime_error(
            "Failed to bind a local TCP port on 127.0.0.1 for SOCKS inbound "
            "(QTcpServer::listen failed; possible permission or OS network error).");
    }
    const int port = probe.serverPort();
    probe.close();
    return port;
}

bool isLoopback(const QString &address)
{
    const QHostAddress host(address);
    return !host.isNull() && host.isLoopback();
}

} // namespace

int findSocksInbound(const QJsonArray &inbounds)
{
    for (qsizetype i = 0; i < inbounds.size(); ++i) {
        const QString protocol = inbounds.at(i).toObject().value(QStringLiteral("protocol")).toString();
        if (protocol.compare(QStringLiteral("socks"), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

SocksInboundInfo readLocalSocksInbound(const QJsonObject &config)
{
    SocksInboundInfo info;
    const QJsonArray inbounds = config.value(QStringLiteral("inbounds")).toArray();
    const int index = findSocksInbound(inbounds);
    if (index < 0)
        return info;
    const QJsonObject inbound = inbounds.at(index).toObject();
    info.port = inbound.value(QStringLiteral("port")).toInt(10808);
    const QJsonArray accounts =
        inbound.value(QStringLiteral("settings")).toObject().value(QStringLiteral("accounts")).toArray();
    if (!accounts.isEmpty()) {
        const QJsonObject account = accounts.first().toObject();
        info.user = account.value(QStringLiteral("user")).toString();
        info.pass = account.value(QStringLiteral("pass")).toString();
    }
    return info;
}

SocksInboundInfo ensureLocalSocksInbound(QJsonObject &config)
{
    QJsonArray inbounds = config.value(QStringLiteral("inbounds")).toArray();
    const int index = findSocksInbound(inbounds);
    if (index < 0)
        return readLocalSocksInbound(config);

    QJsonObject inbound = inbounds.at(index).toObject();
    const int port = freeLoopbackPort();
    inbound.insert(QStringLiteral("port"), port);

    // The inbound is an open proxy for whoever can reach it: keep it on the
    // loopback interface whatever the imported config said.
    const QJsonValue listen = inbound.value(QStringLiteral("listen"));
    if (!isLoopback(listen.toString())) {
        logger.warning() << "SOCKS inbound listen address" << listen.toVariant().toString()
                         << "replaced by" << loopbackAddress;
        inbound.insert(QStringLiteral("listen"), loopbackAddress);
    }

    QJsonObject settings = inbound.value(QStringLiteral("settings")).toObject();
    const QJsonArray accounts = settings.value(QStringLiteral("accounts")).toArray();
    QString user;
    QString pass;
    if (!accounts.isEmpty()) {
        const QJsonObject account = accounts.first().toObject();
        user = account.value(QStringLiteral("user")).toString();
        pass = account.value(QStringLiteral("pass")).toString();
    }
    if (user.isEmpty() || pass.isEmpty()) {
        user = randomHexString(8);
        pass = randomHexString(16);
        settings.insert(QStringLiteral("accounts"),
                        QJsonArray{QJsonObject{{QStringLiteral("user"), user}, {QStringLiteral("pass"), pass}}});
    }
    settings.insert(QStringLiteral("auth"), QStringLiteral("password"));

    inbound.insert(QStringLiteral("settings"), settings);
    inbounds[index] = inbound;
    config.insert(QStringLiteral("inbounds"), inbounds);
    return {user, pass, port};
}

QString randomHexString(int n)
{
    if (n <= 0)
        return {};
    QVector<quint32> words((n + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char *>(words.constData()), n);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace ShareLinks
