#include "server/configurators/ikev2configurator.h"

#include "core/logging/logger.h"
#include "core/utils/cryptoutils.h"
#include "core/utils/utils.h"
#include "server/configurators/serverclaim.h"
#include "server/ssh/sshsession.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("Ikev2Configurator"));

constexpr int kClientIdLength = 16;

const QString kClientsFolder = QStringLiteral("/opt/tessaro/ikev2/clients/");
const QString kCaCertPath = QStringLiteral("/etc/ipsec.d/ca_cert_base64.p12");

// Printed by the certificate command only when certutil made the
// certificate.
const QLatin1String kCertificateMade("tessaro-certificate-made");
// certutil's answer when the CA has issued that serial number already.
const QLatin1String kReusedSerial("SEC_ERROR_REUSED_ISSUER_AND_SERIAL");
constexpr int kCertificateTries = 3;

} // namespace

quint64 Ikev2Configurator::randomSerialNumber()
{
    // certutil reads "-m" into a C int: a serial above 2^31 - 1 would be cut
    // to its low 32 bits, or refused as negative.
    const QByteArray bytes = CryptoUtils::generateRandomBytes(4);
    if (bytes.size() != 4)
        return 0;
    quint32 value = 0;
    for (const char byte : bytes)
        value = (value << 8) | quint8(byte);
    value &= 0x7fffffffu;
    return value == 0 ? 1 : value;
}

Ikev2Configurator::Ikev2Configurator(SshSession *sshSession, QObject *parent)
    : ConfiguratorBase(sshSession, parent)
{
}

Ikev2Configurator::ConnectionData Ikev2Configurator::prepareIkev2Config(const ServerCredentials &credentials,
                                                                        DockerContainer container,
                                                                        ErrorCode &errorCode)
{
    ConnectionData data;
    data.host = credentials.hostName;
    data.clientId = Utils::randomString(kClientIdLength);
    data.password = QString();
    const QString clientFile = kClientsFolder + data.clientId + QStringLiteral(".p12");

    // From the certificate until its export the NSS database is this
    // issue's alone.
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(credentials, container);
    if (!claim) {
        logger.error() << "Ikev2Configurator: the server's NSS database is held by another operation";
        errorCode = ErrorCode::InternalError;
        return data;
    }

    // The id is made of letters and digits only, the password is empty, the
    // serial number is decimal: all are safe inside the double quotes of the
    // commands. Each certificate gets a random serial number (certutil's own
    // comes from the clock, so two certificates of one second would share
    // it); a serial the CA has used before is drawn again.
    bool made = false;
    for (int attempt = 1; attempt <= kCertificateTries && !made; ++attempt) {
        const quint64 serial = randomSerialNumber();
        if (serial == 0) {
            logger.error() << "Ikev2Configurator: no random serial number";
            errorCode = ErrorCode::InternalError;
            return data;
        }
        const QString createCert =
            QStringLiteral("certutil -z <(head -c 1024 /dev/urandom) -S -c \"IKEv2 VPN CA\" -n \"%1\" "
                           "-s \"O=IKEv2 VPN,CN=%1\" -k rsa -g 3072 -v 120 -d sql:/etc/ipsec.d -t \",,\" "
                           "-m %2 --keyUsage digitalSignature,keyEncipherment --extKeyUsage serverAuth,clientAuth "
                           "-8 \"%1\" && echo %3")
                .arg(data.clientId)
                .arg(serial)
                .arg(kCertificateMade);
        QString output;
        errorCode = m_sshSession->runContainerScript(credentials, container, createCert,
                                                     SshSession::lineCollector(output),
                                                     SshSession::lineCollector(output));
        if (errorCode != ErrorCode::NoError)
            return data;
        made = output.split(u'\n').contains(kCertificateMade);
        if (!made && !output.contains(kReusedSerial))
            break;
    }
    if (!made) {
        // No certificate, so no client file to read back: the code of an
        // issue whose tools failed in the container.
        logger.error() << "Ikev2Configurator: certutil could not make the client certificate";
        errorCode = ErrorCode::SshScpFailureError;
        return data;
    }

    const QString exportCert = QStringLiteral("pk12util -W \"%1\" -d sql:/etc/ipsec.d -n \"%2\" -o \"%3\"")
                                   .arg(data.password, data.clientId, clientFile);
    errorCode = m_sshSession->runContainerScript(credentials, container, exportCert);
    if (errorCode != ErrorCode::NoError)
        return data;

    data.clientCert = m_sshSession->getTextFileFromContainer(container, credentials, clientFile, errorCode);
    if (errorCode != ErrorCode::NoError)
        return data;
    data.caCert = m_sshSession->getTextFileFromContainer(container, credentials, kCaCertPath, errorCode);
    if (errorCode != ErrorCode::NoError)
        return data;

    logger.debug() << "Ikev2Configurator::ConnectionData client cert size:" << data.clientCert.size();
    logger.debug() << "Ikev2Configurator::ConnectionData ca cert size:" << data.caCert.size();

    // A tool that failed inside the container leaves no client file; a
    // config without a certificate is of no use.
    if (data.clientCert.isEmpty()) {
        logger.warning() << "Ikev2Configurator: no client certificate was made in the container";
        errorCode = ErrorCode::SshScpFailureError;
    }
    return data;
}

QString Ikev2Configurator::genIkev2Config(const ConnectionData &data)
{
    QJsonObject config;
    config.insert(QStringLiteral("hostName"), data.host);
    config.insert(QStringLiteral("userName"), data.clientId);
    config.insert(QStringLiteral("cert"), QString::fromLatin1(data.clientCert.toBase64()));
    config.insert(QStringLiteral("password"), data.password);
    return QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Indented));
}

ProtocolConfig Ikev2Configurator::createConfig(const ServerCredentials &credentials, DockerContainer container,
                                               const ContainerConfig &containerConfig, const DnsSettings &dns,
                                               ErrorCode &errorCode)
{
    Q_UNUSED(dns)
    if (!m_sshSession) {
        logger.error() << "Ikev2Configurator::createConfig needs an SSH session";
        errorCode = ErrorCode::InternalError;
        return Ikev2ProtocolConfig{};
    }
    const ConnectionData data = prepareIkev2Config(credentials, container, errorCode);
    if (errorCode != ErrorCode::NoError)
        return Ikev2ProtocolConfig{};

    const QString text = genIkev2Config(data);
    Ikev2ProtocolConfig record;
    if (const Ikev2ProtocolConfig *stored = containerConfig.getIkev2ProtocolConfig()) {
        record.serverConfig.hostName = stored->serverConfig.hostName;
        record.serverConfig.isThirdPartyConfig = stored->serverConfig.isThirdPartyConfig;
    } else {
        record.serverConfig.hostName = data.host;
    }
    record.setClientConfig(text, data.host, data.clientId, QString::fromLatin1(data.clientCert.toBase64()),
                           data.password, data.clientId);
    return record;
}
