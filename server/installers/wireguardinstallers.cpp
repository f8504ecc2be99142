#include "server/installers/wireguardinstallers.h"

#include "core/logging/logger.h"
#include "server/configurators/wireguardconfigurator.h"
#include "server/ssh/sshsession.h"

#include <QRandomGenerator64>
#include <QSet>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("WireguardInstallers"));

// Sizes in bytes of the handshake initiation, handshake response and cookie
// reply messages; the junk sizes keep the padded sizes of these apart.
constexpr int kInitiationSize = 148;
constexpr int kResponseSize = 92;
constexpr int kCookieReplySize = 64;
constexpr quint32 kHeaderLimit = 2147483647;
constexpr quint32 kHeaderMinimum = 5;

// 0 to n - 1.
int rand(quint32 n)
{
    return int(QRandomGenerator64::global()->bounded(n));
}

quint32 randU(quint32 n)
{
    return QRandomGenerator64::global()->bounded(n);
}

QString number(int value)
{
    return QString::number(value);
}

// The server config of the container, or an error (config untouched).
ErrorCode readServerConfig(DockerContainer container, const ServerCredentials &credentials, SshSession *session,
                           QMap<QString, QString> &values)
{
    // No session is created here, so a null one is refused before the first use.
    if (!session) {
        logger.error() << "extractConfigFromContainer: no SSH session";
        return ErrorCode::InternalError;
    }
    ErrorCode errorCode = ErrorCode::NoError;
    const QByteArray text = session->getTextFileFromContainer(
        container, credentials, WireguardConfigurator::serverConfigPath(container), errorCode);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    values = WireguardConfigurator::parseKeyValueLines(QString::fromUtf8(text));
    return ErrorCode::NoError;
}

} // namespace

QString TwgInstaller::specialJunkTemplate()
{
    // Flags 0x8180 (response, recursion desired and available), one
    // question, one answer; question google.com A IN; answer: a pointer to
    // the question's name, A IN, time to live 300, 142.250.74.110.
    return QStringLiteral("<r 2><b 0x"
                          "818000010001000000000667"
                          "6f6f676c6503636f6d000001"
                          "0001c00c000100010000012c"
                          "00048efa4a6e>");
}

ContainerConfig TwgInstaller::generateConfig(DockerContainer container, int port, TransportProto transportProto)
{
    ContainerConfig config = InstallerBase::generateConfig(container, port, transportProto);
    if (TwgProtocolConfig *record = config.getTwgProtocolConfig()) {
        const bool isTwg2 = container == DockerContainer::Twg2;
        // The record is reached through a pointer into config, so these writes are part of what is
        // returned.
        generateObfuscationDefaults(record->serverConfig, isTwg2);
        if (isTwg2)
            record->serverConfig.protocolVersion = QStringLiteral("2");
    }
    return config;
}

void TwgInstaller::generateObfuscationDefaults(TwgServerConfig &serverConfig, bool isTwg2)
{
    // rand(3) gives 0 to 2, so the count is 4 to 6.
    serverConfig.jc = number(4 + rand(3));
    serverConfig.jmin = QStringLiteral("10");
    serverConfig.jmax = QStringLiteral("50");

    const int s1 = 15 + rand(135);
    int s2 = 0;
    do {
        // Drawn from 15 to 149, and again while it equals s1 or makes the two padded handshake
        // sizes equal. With s1 = 20, an s2 of 76 is rejected because 76 + 92 and 20 + 148 are both
        // 168.
        s2 = 15 + rand(135);
    } while (s2 == s1 || s2 + kResponseSize == s1 + kInitiationSize);
    int s3 = 0;
    do {
        // Drawn from 0 to 63, so no padding at all is possible. With s2 = 20, an s3 of 48 is
        // rejected because 48 + 64 and 20 + 92 are both 112.
        s3 = rand(64);
    } while (s3 == s1 || s3 == s2 || s3 + kCookieReplySize == s1 + kInitiationSize ||
             s3 + kCookieReplySize == s2 + kResponseSize);
    int s4 = 0;
    do {
        // Drawn from 0 to 19; it only has to differ from the other three, and no padded size is
        // compared.
        s4 = rand(20);
    } while (s4 == s1 || s4 == s2 || s4 == s3);
    serverConfig.s1 = number(s1);
    serverConfig.s2 = number(s2);
    serverConfig.s3 = number(s3);
    serverConfig.s4 = number(s4);

    QString *headers[] = {&serverConfig.h1, &serverConfig.h2, &serverConfig.h3, &serverConfig.h4};
    if (isTwg2) {
        // Four ranges in order, each starting at or above the end of the one
        // before.
        quint32 previous = kHeaderMinimum;
        for (QString *header : headers) {
            // low and high stay below kHeaderLimit, so the bound given to randU is at least 1 in
            // every round. With previous = 5, draws of 95 and 200 give "100-300", and the next
            // range starts at 300 or above.
            const quint32 low = previous + randU(kHeaderLimit - previous);
            const quint32 high = low + randU(kHeaderLimit - low);
            *header = QString::number(low) + u'-' + QString::number(high);
            previous = high;
        }
    } else {
        // Here each header is a single number from 5 to kHeaderLimit - 1. A duplicate is dropped
        // and drawn again, so the loop ends with four distinct texts in the order drawn.
        QStringList values;
        while (values.size() < 4) {
            const QString value = QString::number(kHeaderMinimum + randU(kHeaderLimit - kHeaderMinimum));
            if (!values.contains(value))
                values.append(value);
        }
        for (int i = 0; i < 4; ++i)
            *headers[i] = values.at(i);
    }

    serverConfig.i1 = specialJunkTemplate();
    serverConfig.i2.clear();
    serverConfig.i3.clear();
    serverConfig.i4.clear();
    serverConfig.i5.clear();
}

ErrorCode TwgInstaller::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                   SshSession *session, ContainerConfig &config)
{
    QMap<QString, QString> values;
    if (const ErrorCode error = readServerConfig(container, credentials, session, values); error != ErrorCode::NoError)
        return error;
    TwgProtocolConfig *record = config.getTwgProtocolConfig();
    // A config without this record is not an error; the values read are dropped.
    if (!record)
        return ErrorCode::NoError;
    TwgServerConfig &s = record->serverConfig;

    // split() gives one part even for a missing Address, so at(0) is valid. The address then
    // becomes empty, and without a slash subnetCidr keeps its earlier value.
    const QStringList address = values.value(QStringLiteral("Address")).split(u'/');
    s.subnetAddress = address.at(0);
    if (address.size() > 1)
        s.subnetCidr = address.at(1);

    // value() gives an empty text for a missing key, so an absent setting empties its field.
    s.jc = values.value(QStringLiteral("Jc"));
    s.jmin = values.value(QStringLiteral("Jmin"));
    s.jmax = values.value(QStringLiteral("Jmax"));
    s.s1 = values.value(QStringLiteral("S1"));
    s.s2 = values.value(QStringLiteral("S2"));
    s.h1 = values.value(QStringLiteral("H1"));
    s.h2 = values.value(QStringLiteral("H2"));
    s.h3 = values.value(QStringLiteral("H3"));
    s.h4 = values.value(QStringLiteral("H4"));
    // These keys include the leading "# ": the values sit in comment lines of the server config,
    // and the lookup needs the parser to keep that marker.
    s.i1 = values.value(QStringLiteral("# I1"));
    s.i2 = values.value(QStringLiteral("# I2"));
    s.i3 = values.value(QStringLiteral("# I3"));
    s.i4 = values.value(QStringLiteral("# I4"));
    s.i5 = values.value(QStringLiteral("# I5"));
    // For the other container type, protocolVersion, s3 and s4 keep what the record already holds.
    if (container == DockerContainer::Twg2) {
        s.protocolVersion = QStringLiteral("2");
        s.s3 = values.value(QStringLiteral("S3"));
        s.s4 = values.value(QStringLiteral("S4"));
    }
    return ErrorCode::NoError;
}

ErrorCode WireguardInstaller::extractConfigFromContainer(DockerContainer container,
                                                         const ServerCredentials &credentials, SshSession *session,
                                                         ContainerConfig &config)
{
    QMap<QString, QString> values;
    if (const ErrorCode error = readServerConfig(container, credentials, session, values); error != ErrorCode::NoError)
        return error;
    // Without a WireGuard record nothing is written and the call still succeeds; a missing Address
    // gives an empty subnet address.
    if (WireGuardProtocolConfig *record = config.getWireGuardProtocolConfig())
        record->serverConfig.subnetAddress = values.value(QStringLiteral("Address")).remove(QStringLiteral("/24"));
    return ErrorCode::NoError;
}
