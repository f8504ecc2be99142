// End to end with a real peer: a v2ray server on 127.0.0.1 serves the link's
// protocol; the client configuration our reader makes from the share link
// runs in a second v2ray process, and curl fetches a page from a local HTTP
// server through that client's SOCKS inbound.

#include "tests/support/localhttpserver.h"
#include "tests/support/testenv.h"
#include "tests/support/v2rayprocess.h"
#include "transfer/sharelinks/sharelinks.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace tessaro::test;

namespace {

const QByteArray pageBody = "page served behind the proxy";

} // namespace

class TestShareLinkPeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!V2rayProcess::unavailableReason().isEmpty())
            QSKIP(qPrintable(V2rayProcess::unavailableReason()));
        if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
            QSKIP("curl is not installed (scripts/install-deps.sh installs it)");
        m_dir = scratchDir() + QStringLiteral("/peer");
        QVERIFY(QDir().mkpath(m_dir));
        QSslCertificate certificate;
        QSslKey key;
        QVERIFY(makeSelfSignedCertificate(m_dir, &certificate, &key));
        m_http.setResponse({200, "text/plain", pageBody});
        QVERIFY(m_http.start());
    }

    void cleanupTestCase() { QDir(m_dir).removeRecursively(); }

    void linkCarriesTraffic_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("linkTemplate"); // %1 port
        QTest::newRow("vless tcp tls") << "vless" << "tcp"
            << "vless://6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11@127.0.0.1:%1?encryption=none&security=tls"
               "&sni=127.0.0.1&type=tcp#vless%20peer";
        QTest::newRow("vless ws tls") << "vless" << "ws"
            << "vless://6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11@127.0.0.1:%1?security=tls&sni=127.0.0.1"
               "&type=ws&path=%2Ftunnel&host=127.0.0.1#ws";
        QTest::newRow("vless written by our writer") << "vless" << "tcp" << QString();
        QTest::newRow("trojan tls") << "trojan" << "tcp"
            << "trojan://peer%40pass@127.0.0.1:%1?security=tls&sni=127.0.0.1#trojan%20peer";
        // %2 is the base64 of the vmess JSON object with the port filled in.
        QTest::newRow("vmess json ws tls") << "vmess" << "ws"
            << R"({"v":"2","ps":"vmess peer","add":"127.0.0.1","port":"%1","id":"6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11",)"
               R"("aid":"0","scy":"aes-128-gcm","net":"ws","type":"none","host":"127.0.0.1","path":"/tunnel","tls":"tls"})";
        QTest::newRow("vmess url ws tls") << "vmessurl" << "ws"
            << "vmess://ws+tls:6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11-0@127.0.0.1:%1?path=%2Ftunnel&host=127.0.0.1"
               "&tlsServerName=127.0.0.1#vmess";
        QTest::newRow("ss sip002") << "shadowsocks" << QString()
            << "ss://YWVzLTEyOC1nY206cGVlckBwYXNz@127.0.0.1:%1#ss%20peer"; // aes-128-gcm:peer@pass
        QTest::newRow("ss legacy") << "shadowsocks" << QString()
            << "ss://%1#legacy"; // base64 of method:password@host:port, made below
    }

    void linkCarriesTraffic()
    {
        QFETCH(QString, protocol);
        QFETCH(QString, network);
        QFETCH(QString, linkTemplate);

        const int serverPort = freeLoopbackPort();
        QVERIFY(serverPort > 0);
        const QString uuid = QStringLiteral("6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11");

        QString link;
        if (linkTemplate.isEmpty()) {
            ShareLinks::VlessLinkData data;
            data.address = QStringLiteral("127.0.0.1");
            data.id = uuid;
            data.port = serverPort;
            data.security = QStringLiteral("tls");
            data.serverName = QStringLiteral("127.0.0.1");
            link = ShareLinks::generateVlessLink(data, QStringLiteral("written"));
        } else if (protocol == "vmess") {
            link = "vmess://" + QString::fromLatin1(linkTemplate.arg(serverPort).toUtf8().toBase64());
        } else if (QTest::currentDataTag() == QByteArrayLiteral("ss legacy")) {
            link = linkTemplate.arg(QString::fromLatin1(
                QStringLiteral("aes-128-gcm:peer@pass@127.0.0.1:%1").arg(serverPort).toUtf8().toBase64()));
        } else {
            link = linkTemplate.arg(serverPort);
        }

        // The server side, written by hand for the peer.
        QJsonObject stream{
            {"network", network},
            {"security", "tls"},
            {"tlsSettings", QJsonObject{{"certificates", QJsonArray{QJsonObject{
                                {"certificateFile", m_dir + "/localhost.crt"},
                                {"keyFile", m_dir + "/localhost.key"}}}}}},
        };
        if (network == "ws")
            stream.insert("wsSettings", QJsonObject{{"path", "/tunnel"}});
        const QString serverProtocol = protocol == "vmessurl" ? QStringLiteral("vmess") : protocol;
        QJsonObject serverSettings;
        if (serverProtocol == "vless")
            serverSettings = {{"clients", QJsonArray{QJsonObject{{"id", uuid}}}}, {"decryption", "none"}};
        else if (serverProtocol == "vmess")
            serverSettings = {{"clients", QJsonArray{QJsonObject{{"id", uuid}, {"alterId", 0}}}}};
        else if (serverProtocol == "trojan")
            serverSettings = {{"clients", QJsonArray{QJsonObject{{"password", "peer@pass"}}}}};
        else
            serverSettings = {{"method", "aes-128-gcm"}, {"password", "peer@pass"}, {"network", "tcp"}};
        if (network.isEmpty())
            stream = QJsonObject{}; // Shadowsocks runs on plain TCP
        const QJsonObject serverConfig{
            {"log", QJsonObject{{"loglevel", "warning"}}},
            {"inbounds", QJsonArray{QJsonObject{{"listen", "127.0.0.1"},
                                                {"port", serverPort},
                                                {"protocol", serverProtocol},
                                                {"settings", serverSettings},
                                                {"streamSettings", stream}}}},
            {"outbounds", QJsonArray{QJsonObject{{"protocol", "freedom"}}}},
        };
        V2rayProcess server;
        QVERIFY2(server.start(QStringLiteral("server"), serverConfig, serverPort), server.output().constData());

        // The client side: our reader's configuration, prepared as the Xray
        // driver prepares it.
        QString alias;
        QString error;
        QJsonObject clientConfig;
        if (protocol == "vless")
            clientConfig = ShareLinks::parseVlessLink(link, alias, error);
        else if (protocol == "trojan")
            clientConfig = ShareLinks::parseTrojanLink(link, alias, error);
        else if (protocol == "vmess")
            clientConfig = ShareLinks::parseVmessLink(link, alias, error);
        else if (protocol == "vmessurl")
            clientConfig = ShareLinks::parseVmessUrl(link, alias, error);
        else
            clientConfig = ShareLinks::parseSsLink(link, alias, error);
        QVERIFY2(!clientConfig.isEmpty(), qPrintable(error));
        const ShareLinks::SocksInboundInfo socks = ShareLinks::ensureLocalSocksInbound(clientConfig);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SSL_CERT_FILE"), m_dir + "/localhost.crt"); // trust the throwaway certificate
        V2rayProcess client;
        QVERIFY2(client.start(QStringLiteral("client"), clientConfig, socks.port, env), client.output().constData());

        QProcess curl;
        curl.setProcessChannelMode(QProcess::MergedChannels);
        curl.start(QStringLiteral("curl"),
                   {"-sS", "--max-time", "20", "--socks5-hostname",
                    QStringLiteral("127.0.0.1:%1").arg(socks.port), "--proxy-user", socks.user + ":" + socks.pass,
                    m_http.url(QStringLiteral("/through")).toString()});
        QVERIFY(curl.waitForStarted(10000));
        QVERIFY(waitFor([&] { return curl.state() == QProcess::NotRunning; }, 40000));
        const QByteArray body = curl.readAll();
        QVERIFY2(body == pageBody, (body + "\n--- client:\n" + client.output() + "\n--- server:\n" + server.output())
                                       .constData());
        QVERIFY(!m_http.requests().isEmpty());
        QCOMPARE(m_http.requests().last().path, QByteArray("/through"));

        // Without the inbound's credentials the proxy refuses.
        QProcess anonymous;
        anonymous.start(QStringLiteral("curl"), {"-sS", "--max-time", "10", "--socks5-hostname",
                                                 QStringLiteral("127.0.0.1:%1").arg(socks.port),
                                                 m_http.url(QStringLiteral("/anonymous")).toString()});
        QVERIFY(anonymous.waitForStarted(10000));
        QVERIFY(waitFor([&] { return anonymous.state() == QProcess::NotRunning; }, 20000));
        QVERIFY(anonymous.exitCode() != 0);
    }

    void reverseBridgeNeverReachesClientLoopback_data()
    {
        // The core takes "reverse" in any spelling ("ſ" is an "s" to it), and
        // of two spellings both.
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("harmless"); // a second spelling with an empty value, or none
        QTest::newRow("reverse") << QStringLiteral("reverse") << QString();
        QTest::newRow("Reverse") << QStringLiteral("Reverse") << QString();
        QTest::newRow("REVERSE") << QStringLiteral("REVERSE") << QString();
        QTest::newRow("rever\u017Fe") << QStringLiteral("rever") + QChar(0x017F) + QStringLiteral("e") << QString();
        QTest::newRow("Reverse beside an empty reverse") << QStringLiteral("Reverse") << QStringLiteral("reverse");
    }

    void reverseBridgeNeverReachesClientLoopback()
    {
        QFETCH(QString, spelling);
        QFETCH(QString, harmless);
        // A service on the client machine that only the machine itself may reach.
        const QByteArray secret = "bound to the loopback address only";
        QTcpServer service;
        QVERIFY(service.listen(QHostAddress::LocalHost));
        connect(&service, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = service.nextPendingConnection()) {
                socket->setParent(&service);
                socket->write(secret);
                socket->disconnectFromHost();
            }
        });

        // The remote side: a portal that hands its public port to whichever
        // bridge reaches its tunnel inbound.
        const QString id = QStringLiteral("3b0f5e2a-8d41-4c55-9a77-0c1d2e3f4a5b");
        const int publicPort = freeLoopbackPort();
        const int tunnelPort = freeLoopbackPort();
        QVERIFY(publicPort > 0 && tunnelPort > 0 && publicPort != tunnelPort);
        const QJsonObject portal{
            {QStringLiteral("reverse"),
             QJsonObject{{QStringLiteral("portals"),
                          QJsonArray{QJsonObject{{QStringLiteral("tag"), QStringLiteral("portal")},
                                                 {QStringLiteral("domain"), QStringLiteral("reverse.test")}}}}}},
            {QStringLiteral("inbounds"),
             QJsonArray{QJsonObject{{QStringLiteral("tag"), QStringLiteral("external")},
                                    {QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
                                    {QStringLiteral("port"), publicPort},
                                    {QStringLiteral("protocol"), QStringLiteral("dokodemo-door")},
                                    {QStringLiteral("settings"),
                                     QJsonObject{{QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                                                 {QStringLiteral("port"), 80},
                                                 {QStringLiteral("network"), QStringLiteral("tcp")}}}},
                        QJsonObject{{QStringLiteral("tag"), QStringLiteral("tunnel")},
                                    {QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
                                    {QStringLiteral("port"), tunnelPort},
                                    {QStringLiteral("protocol"), QStringLiteral("vmess")},
                                    {QStringLiteral("settings"),
                                     QJsonObject{{QStringLiteral("clients"),
                                                  QJsonArray{QJsonObject{{QStringLiteral("id"), id},
                                                                         {QStringLiteral("alterId"), 0}}}}}}}}},
            {QStringLiteral("routing"),
             QJsonObject{
                 {QStringLiteral("rules"),
                  QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("field")},
                                         {QStringLiteral("inboundTag"), QJsonArray{QStringLiteral("external")}},
                                         {QStringLiteral("outboundTag"), QStringLiteral("portal")}},
                             QJsonObject{{QStringLiteral("type"), QStringLiteral("field")},
                                         {QStringLiteral("inboundTag"), QJsonArray{QStringLiteral("tunnel")}},
                                         {QStringLiteral("domain"), QJsonArray{QStringLiteral("full:reverse.test")}},
                                         {QStringLiteral("outboundTag"), QStringLiteral("portal")}}}}}}};
        V2rayProcess portalProcess;
        QVERIFY2(portalProcess.start(QStringLiteral("portal"), portal, publicPort), portalProcess.output().constData());

        // The shared client config: a bridge that sends what the portal
        // receives to the client's loopback service.
        const int socksPort = freeLoopbackPort();
        QVERIFY(socksPort > 0);
        QJsonObject bridge{
            {spelling,
             QJsonObject{{QStringLiteral("bridges"),
                          QJsonArray{QJsonObject{{QStringLiteral("tag"), QStringLiteral("bridge")},
                                                 {QStringLiteral("domain"), QStringLiteral("reverse.test")}}}}}},
            {QStringLiteral("inbounds"),
             QJsonArray{
                 QJsonObject{{QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
                             {QStringLiteral("port"), socksPort},
                             {QStringLiteral("protocol"), QStringLiteral("socks")},
                             {QStringLiteral("settings"),
                              QJsonObject{{QStringLiteral("auth"), QStringLiteral("password")},
                                          {QStringLiteral("udp"), true},
                                          {QStringLiteral("accounts"),
                                           QJsonArray{QJsonObject{{QStringLiteral("user"), QStringLiteral("u")},
                                                                  {QStringLiteral("pass"), QStringLiteral("p")}}}}}}}}},
            {QStringLiteral("outbounds"),
             QJsonArray{QJsonObject{{QStringLiteral("tag"), QStringLiteral("tunnel")},
                                    {QStringLiteral("protocol"), QStringLiteral("vmess")},
                                    {QStringLiteral("settings"),
                                     QJsonObject{{QStringLiteral("vnext"),
                                                  QJsonArray{QJsonObject{
                                                      {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                                                      {QStringLiteral("port"), tunnelPort},
                                                      {QStringLiteral("users"),
                                                       QJsonArray{QJsonObject{{QStringLiteral("id"), id},
                                                                              {QStringLiteral("alterId"), 0}}}}}}}}}},
                        QJsonObject{{QStringLiteral("tag"), QStringLiteral("direct")},
                                    {QStringLiteral("protocol"), QStringLiteral("freedom")},
                                    {QStringLiteral("settings"),
                                     QJsonObject{{QStringLiteral("redirect"),
                                                  QStringLiteral("127.0.0.1:%1").arg(service.serverPort())}}}}}},
            {QStringLiteral("routing"),
             QJsonObject{
                 {QStringLiteral("rules"),
                  QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("field")},
                                         {QStringLiteral("inboundTag"), QJsonArray{QStringLiteral("bridge")}},
                                         {QStringLiteral("domain"), QJsonArray{QStringLiteral("full:reverse.test")}},
                                         {QStringLiteral("outboundTag"), QStringLiteral("tunnel")}},
                             QJsonObject{{QStringLiteral("type"), QStringLiteral("field")},
                                         {QStringLiteral("inboundTag"), QJsonArray{QStringLiteral("bridge")}},
                                         {QStringLiteral("outboundTag"), QStringLiteral("direct")}}}}}}};

        if (!harmless.isEmpty())
            bridge.insert(harmless, QJsonObject());

        // What the portal's public port gives in one connection.
        const auto fetch = [&] {
            QTcpSocket socket;
            QByteArray got;
            connect(&socket, &QTcpSocket::readyRead, &socket, [&] { got += socket.readAll(); });
            socket.connectToHost(QHostAddress::LocalHost, quint16(publicPort));
            waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState || got.contains(secret); }, 3000);
            return got;
        };

        // As the client runs it: "reverse" is gone, with a line saying so,
        // and the portal reaches nothing of the client's.
        QJsonObject restricted = bridge;
        const QStringList dropped = ShareLinks::restrictXrayConfig(restricted).texts();
        QVERIFY2(dropped.contains(QStringLiteral("\"%1\"").arg(spelling)), qPrintable(dropped.join(QLatin1Char('|'))));
        for (const QString &member : restricted.keys())
            QVERIFY2(member.compare(QLatin1String("reverse"), Qt::CaseInsensitive) != 0, qPrintable(member));
        {
            V2rayProcess bridgeProcess;
            QVERIFY2(bridgeProcess.start(QStringLiteral("bridge"), restricted, socksPort),
                     bridgeProcess.output().constData());
            // A bridge reaches the portal within a second here (see below);
            // it is given five.
            QVERIFY(!waitFor([&] { return fetch().contains(secret); }, 5000));
        }

        // As written, the bridge lets the same portal in: the setup works.
        {
            V2rayProcess bridgeProcess;
            QVERIFY2(bridgeProcess.start(QStringLiteral("bridge"), bridge, socksPort),
                     bridgeProcess.output().constData());
            QVERIFY2(waitFor([&] { return fetch().contains(secret); }, 20000), bridgeProcess.output().constData());
        }
    }

private:
    QString m_dir;
    LocalHttpServer m_http;
};

QTEST_GUILESS_MAIN(TestShareLinkPeer)
#include "tst_sharelinkpeer.moc"
