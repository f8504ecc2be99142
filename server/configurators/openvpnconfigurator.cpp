#include "server/configurators/openvpnconfigurator.h"

#include "core/configs/openvpndirectives.h"
#include "core/logging/logger.h"
#include "core/utils/utils.h"
#include "server/configurators/serverclaim.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("OpenVpnConfigurator"));

constexpr int kClientIdLength = 32;
constexpr int kRsaBits = 2048;

const QString kOpenVpnFolder = QStringLiteral("/opt/tessaro/openvpn");
const QString kClientsFolder = QStringLiteral("/opt/tessaro/openvpn/clients");
const QString kIssuedFolder = QStringLiteral("/opt/tessaro/openvpn/pki/issued");
const QString kCaCertPath = QStringLiteral("/opt/tessaro/openvpn/pki/ca.crt");
const QString kTaKeyPath = QStringLiteral("/opt/tessaro/openvpn/ta.key");

// What the server prints once the client's certificate is there, and how
// much of easy-rsa's output a failed signing logs.
const QString kSignedMarker = QStringLiteral("tessaro-certificate-signed");
constexpr qsizetype kSigningOutputShown = 2000;

// The address of the private DNS container.
const QString kPrivateResolver = QStringLiteral("172.29.172.254");

const QString kFullTunnelLines = QStringLiteral("\nredirect-gateway def1 ipv6 bypass-dhcp\nblock-ipv6\n");
const QString kAllExceptSitesLines = QStringLiteral("\nredirect-gateway ipv6 !ipv4 bypass-dhcp\nblock-ipv6\n");

template <typename T, void (*Free)(T *)>
struct OpenSslDeleter
{
    void operator()(T *object) const { Free(object); }
};
using PKeyPtr = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY, EVP_PKEY_free>>;
using PKeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, OpenSslDeleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using ReqPtr = std::unique_ptr<X509_REQ, OpenSslDeleter<X509_REQ, X509_REQ_free>>;
using BioPtr = std::unique_ptr<BIO, OpenSslDeleter<BIO, BIO_free_all>>;
using BnPtr = std::unique_ptr<BIGNUM, OpenSslDeleter<BIGNUM, BN_free>>;

QString bioText(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 && data ? QString::fromLatin1(data, static_cast<qsizetype>(size)) : QString();
}

PKeyPtr generateRsaKey()
{
    PKeyCtxPtr ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
    BnPtr exponent(BN_new());
    if (!ctx || !exponent || BN_set_word(exponent.get(), RSA_F4) != 1 || EVP_PKEY_keygen_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), kRsaBits) <= 0 ||
        EVP_PKEY_CTX_set1_rsa_keygen_pubexp(ctx.get(), exponent.get()) <= 0)
        return nullptr;
    EVP_PKEY *key = nullptr;
    if (EVP_PKEY_keygen(ctx.get(), &key) <= 0)
        return nullptr;
    return PKeyPtr(key);
}

// Adds one subject entry; an entry that OpenSSL refuses as written (a
// country name that is not two letters, an empty organisation) is left out
// so that the request still carries its common name.
void addSubjectEntry(X509_NAME *name, const char *field, const QString &value)
{
    const QByteArray bytes = value.toLatin1();
    if (X509_NAME_add_entry_by_txt(name, field, MBSTRING_ASC, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                   static_cast<int>(bytes.size()), -1, 0) != 1) {
        ERR_clear_error();
        logger.debug() << "OpenVpnConfigurator::createCertRequest subject entry left out:" << field;
    }
}

// A certificate or key file of the server is a few kilobytes.
constexpr qsizetype kMaxPemFileSize = 64 * 1024;

const QLatin1String kCertificateLabel("CERTIFICATE");
const QLatin1String kPrivateKeyLabel("PRIVATE KEY");
const QLatin1String kStaticKeyLabel("OpenVPN Static key V1");

bool isBase64Line(QStringView line)
{
    if (line.isEmpty())
        return false;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                        u == u'+' || u == u'/' || u == u'=';
        if (!ok)
            return false;
    }
    return true;
}

// A line as openvpn reads it, without the spaces, tabs and carriage return
// at its end.
QStringView withoutTrailingSpace(QStringView line)
{
    while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\t' || line.back() == u'\r'))
        line.chop(1);
    return line;
}

// True when OpenSSL reads the block as what its label says. Only the
// certificates and the private key have a form to check; the OpenVPN static
// key is hex lines, which the base64 check has already seen.
bool isReadableBlock(const QString &block, QLatin1String label)
{
    const QByteArray bytes = block.toLatin1();
    const BioPtr bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
    if (!bio)
        return false;
    bool readable = true;
    if (label == kCertificateLabel) {
        X509 *certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
        readable = certificate != nullptr;
        X509_free(certificate);
    } else if (label == kPrivateKeyLabel) {
        EVP_PKEY *key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
        readable = key != nullptr;
        EVP_PKEY_free(key);
    }
    ERR_clear_error();
    return readable;
}

// The PEM blocks of the label that a certificate or key file holds, as the
// lines that go between the config's block tags: "-----BEGIN <label>-----",
// base64 lines, "-----END <label>-----", each ending with a line break and
// without the spaces at its end. Text before the first block is left out
// (easy-rsa writes a certificate's readable form first, and ta.key starts
// with comments); between and after the blocks only blank lines may stand.
// A CA file may hold a chain or a bundle, so several blocks when
// several is true; otherwise exactly one. Nothing when the file holds no such
// block, a line in a block that is not base64, a block OpenSSL cannot read,
// any other text after the first block, or a second block where one is
// allowed: what the server returns then never reaches a config, where such
// a line would be read as a directive.
std::optional<QString> pemBlocks(const QString &file, QLatin1String label, bool several)
{
    if (file.size() > kMaxPemFileSize)
        return std::nullopt;
    const QString begin = QStringLiteral("-----BEGIN %1-----").arg(label);
    const QString end = QStringLiteral("-----END %1-----").arg(label);
    enum class Where { Before, Inside, Between } where = Where::Before;
    QStringList blocks;
    QStringList block;
    for (QStringView line : QStringView(file).split(u'\n')) {
        line = withoutTrailingSpace(line);
        switch (where) {
        case Where::Before:
        case Where::Between:
            if (where == Where::Between && !line.trimmed().isEmpty() && line != begin)
                return std::nullopt;
            if (line.startsWith(QLatin1String("-----"))) {
                if (line != begin || (where == Where::Between && !several))
                    return std::nullopt;
                block = {line.toString()};
                where = Where::Inside;
            }
            break;
        case Where::Inside:
            if (line == end) {
                if (block.size() < 2)
                    return std::nullopt;
                block.append(line.toString());
                const QString text = block.join(u'\n') + u'\n';
                if (!isReadableBlock(text, label))
                    return std::nullopt;
                blocks.append(text);
                where = Where::Between;
            } else if (isBase64Line(line)) {
                block.append(line.toString());
            } else {
                return std::nullopt;
            }
            break;
        }
    }
    if (where != Where::Between)
        return std::nullopt;
    return blocks.join(QString());
}

bool isNamed(const OpenVpnDirectives::Directive &directive, QLatin1String name)
{
    return !directive.isInline && directive.name.compare(name, Qt::CaseInsensitive) == 0;
}

// The edits below go through the directive reader: they remove whole
// directives as openvpn reads them, so no edit changes how the rest of the
// text is read (a line that hides a block behind its first 255 bytes keeps
// hiding it).
void removeSecondaryDnsForPrivateResolver(QString &text, const DnsSettings &dns)
{
    if (!dns.primaryDns.contains(kPrivateResolver) || dns.secondaryDns.isEmpty())
        return;
    text = OpenVpnDirectives::withoutDirectives(text, [&dns](const OpenVpnDirectives::Directive &directive) {
        return isNamed(directive, QLatin1String("dhcp-option")) &&
               directive.arguments == QStringList{QStringLiteral("DNS"), dns.secondaryDns};
    });
}

void removeRedirectGateway(QString &text)
{
    text = OpenVpnDirectives::withoutDirectives(text, [](const OpenVpnDirectives::Directive &directive) {
        return isNamed(directive, QLatin1String("redirect-gateway"));
    });
}

void removeBlockOutsideDns(QString &text)
{
    text = OpenVpnDirectives::withoutDirectives(text, [](const OpenVpnDirectives::Directive &directive) {
        if (isNamed(directive, QLatin1String("setenv")) && directive.arguments.size() >= 2 &&
            directive.arguments.first() == QLatin1String("opt"))
            return directive.arguments.at(1) == QLatin1String("block-outside-dns");
        return isNamed(directive, QLatin1String("block-outside-dns"));
    });
}

} // namespace

OpenVpnConfigurator::OpenVpnConfigurator(SshSession *sshSession, QObject *parent)
    : ConfiguratorBase(sshSession, parent)
{
}

OpenVpnConfigurator::ConnectionData OpenVpnConfigurator::createCertRequest()
{
    ConnectionData data;
    data.clientId = Utils::randomString(kClientIdLength);

    const PKeyPtr key = generateRsaKey();
    ReqPtr request(X509_REQ_new());
    if (!key || !request) {
        ERR_clear_error();
        logger.error() << "Failed to generate a random private key";
        return data;
    }
    if (X509_REQ_set_version(request.get(), 0) != 1) {
        ERR_clear_error();
        logger.warning() << "Could not get X509!";
        return data;
    }
    X509_NAME *name = X509_REQ_get_subject_name(request.get());
    addSubjectEntry(name, "C", QStringLiteral("ORG"));
    addSubjectEntry(name, "O", QString());
    addSubjectEntry(name, "CN", data.clientId);

    if (X509_REQ_set_pubkey(request.get(), key.get()) != 1) {
        ERR_clear_error();
        logger.warning() << "Could not set pubkey!";
        return data;
    }
    if (X509_REQ_sign(request.get(), key.get(), EVP_sha256()) <= 0) {
        ERR_clear_error();
        logger.warning() << "Could not sign request!";
        return data;
    }

    const BioPtr keyBio(BIO_new(BIO_s_mem()));
    if (!keyBio || PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        ERR_clear_error();
        logger.error() << "PEM_write_bio_PrivateKey";
        return data;
    }
    const QString privKey = bioText(keyBio.get());
    if (privKey.isEmpty()) {
        logger.error() << "Failed to generate a random private key";
        return data;
    }
    const BioPtr requestBio(BIO_new(BIO_s_mem()));
    if (!requestBio || PEM_write_bio_X509_REQ(requestBio.get(), request.get()) != 1) {
        ERR_clear_error();
        logger.warning() << "Could not sign request!";
        return data;
    }
    const QString requestText = bioText(requestBio.get());
    if (requestText.isEmpty())
        return data;
    data.privKey = privKey;
    data.request = requestText;
    return data;
}

ErrorCode OpenVpnConfigurator::signCert(DockerContainer container, const ServerCredentials &credentials,
                                        const QString &clientId)
{
    const QString name = ContainerProps::containerToString(container);
    // easy-rsa's exit status does not come back: the certificate it writes
    // when it signs is what tells.
    const QString script =
        QStringLiteral("sudo docker exec -i %1 bash -c \"cd /opt/tessaro/openvpn && easyrsa import-req %2/%3.req %3\"\n"
                       "sudo docker exec -i %1 bash -c \"export EASYRSA_BATCH=1; cd /opt/tessaro/openvpn && "
                       "easyrsa sign-req client %3\"\n"
                       "sudo docker exec -i %1 bash -c \"test -s %4/%3.crt && echo %5\"")
            .arg(name, kClientsFolder, clientId, kIssuedFolder, kSignedMarker);
    ErrorCode errorCode = ErrorCode::NoError;
    const QString commands = SshSession::replaceVars(script, genBaseVars(credentials, container),
                                                     ScriptTarget::ShellCommands, &errorCode);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    QString output;
    const auto collect = SshSession::lineCollector(output);
    errorCode = m_sshSession->runScript(credentials, commands, collect, collect);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    if (!output.contains(kSignedMarker)) {
        // easy-rsa's messages name files and the request, nothing secret.
        logger.error() << "OpenVpnConfigurator: easy-rsa did not sign the client certificate:"
                       << output.right(kSigningOutputShown);
        return ErrorCode::OpenVpnCertificateSigningFailed;
    }
    return ErrorCode::NoError;
}

OpenVpnConfigurator::ConnectionData OpenVpnConfigurator::prepareOpenVpnConfig(const ServerCredentials &credentials,
                                                                              DockerContainer container,
                                                                              const DnsSettings &dns,
                                                                              ErrorCode &errorCode)
{
    Q_UNUSED(dns)
    ConnectionData data = createCertRequest();
    data.host = credentials.hostName;
    if (data.privKey.isEmpty() || data.request.isEmpty()) {
        errorCode = ErrorCode::OpenSslFailed;
        return data;
    }

    // easy-rsa's database is this alone until the certificate is
    // signed (a revocation changes it as well).
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(credentials, container);
    if (!claim) {
        logger.error() << "OpenVpnConfigurator: the server's easy-rsa database is held by another operation";
        errorCode = ErrorCode::InternalError;
        return data;
    }

    errorCode = m_sshSession->uploadTextFileToContainer(container, credentials, data.request,
                                                        QStringLiteral("%1/%2.req").arg(kClientsFolder, data.clientId),
                                                        libssh::ScpOverwriteMode::Replace);
    if (errorCode != ErrorCode::NoError)
        return data;

    errorCode = signCert(container, credentials, data.clientId);
    if (errorCode != ErrorCode::NoError)
        return data;

    data.caCert = QString::fromUtf8(m_sshSession->getTextFileFromContainer(container, credentials, kCaCertPath, errorCode));
    data.clientCert = QString::fromUtf8(m_sshSession->getTextFileFromContainer(
        container, credentials, QStringLiteral("%1/%2.crt").arg(kIssuedFolder, data.clientId), errorCode));

    if (errorCode == ErrorCode::NoError) {
        data.taKey = QString::fromUtf8(m_sshSession->getTextFileFromContainer(container, credentials, kTaKeyPath, errorCode));
        if (data.caCert.isEmpty() || data.clientCert.isEmpty() || data.taKey.isEmpty())
            errorCode = ErrorCode::SshScpFailureError;
    }
    return data;
}

ProtocolConfig OpenVpnConfigurator::createConfig(const ServerCredentials &credentials, DockerContainer container,
                                                 const ContainerConfig &containerConfig, const DnsSettings &dns,
                                                 ErrorCode &errorCode)
{
    if (!m_sshSession) {
        logger.error() << "OpenVpnConfigurator::createConfig needs an SSH session";
        errorCode = ErrorCode::InternalError;
        return OpenVpnProtocolConfig{};
    }
    const ScriptVars vars = genBaseVars(credentials, container, dns.primaryDns, dns.secondaryDns) +
                            genContainerVars(container, containerConfig);
    ErrorCode substitution = ErrorCode::NoError;
    QString text = SshSession::replaceVars(containerScript(ContainerScriptType::OpenVpnTemplate, container), vars,
                                           ScriptTarget::PlainText, &substitution);
    if (substitution != ErrorCode::NoError || text.isEmpty()) {
        // Nothing is issued for a profile that cannot be written.
        errorCode = substitution != ErrorCode::NoError ? substitution : ErrorCode::InternalError;
        return OpenVpnProtocolConfig{};
    }

    const ConnectionData data = prepareOpenVpnConfig(credentials, container, dns, errorCode);
    if (errorCode != ErrorCode::NoError)
        return OpenVpnProtocolConfig{};

    // What the server returned goes between block tags of the config: each
    // must be one PEM block and nothing else, or a line of it would be read
    // as a directive.
    const bool tlsAuth = text.contains(QStringLiteral("$OPENVPN_TA_KEY"));
    const std::optional<QString> caCert = pemBlocks(data.caCert, kCertificateLabel, true);
    const std::optional<QString> clientCert = pemBlocks(data.clientCert, kCertificateLabel, false);
    const std::optional<QString> privKey = pemBlocks(data.privKey, kPrivateKeyLabel, false);
    const std::optional<QString> taKey =
        tlsAuth ? pemBlocks(removeCommentLines(data.taKey), kStaticKeyLabel, false) : std::optional<QString>(QString());
    if (!caCert || !clientCert || !privKey || !taKey) {
        logger.error() << "OpenVpnConfigurator: a certificate or key file of the server is not PEM blocks alone"
                       << "(CA:" << caCert.has_value() << "client:" << clientCert.has_value()
                       << "tls-auth:" << taKey.has_value() << ")";
        errorCode = ErrorCode::OpenVpnServerFilesInvalid;
        return OpenVpnProtocolConfig{};
    }

    text.replace(QStringLiteral("$OPENVPN_CA_CERT"), *caCert, Qt::CaseSensitive);
    text.replace(QStringLiteral("$OPENVPN_CLIENT_CERT"), *clientCert, Qt::CaseSensitive);
    text.replace(QStringLiteral("$OPENVPN_PRIV_KEY"), *privKey, Qt::CaseSensitive);
    if (!tlsAuth) {
        // tls-auth is off: the key was filled with nothing; drop the tags.
        text.remove(QStringLiteral("<tls-auth>"));
        text.remove(QStringLiteral("</tls-auth>"));
    } else {
        text.replace(QStringLiteral("$OPENVPN_TA_KEY"), removeCommentLines(*taKey), Qt::CaseSensitive);
    }

    OpenVpnProtocolConfig record;
    if (const OpenVpnProtocolConfig *stored = containerConfig.getOpenVpnProtocolConfig())
        record.serverConfig = stored->serverConfig;
    OpenVpnClientConfig client;
    client.config = text;
    client.clientId = data.clientId;
    client.blockOutsideDns = false;
    record.clientConfig = client;
    return record;
}

QString OpenVpnConfigurator::removeCommentLines(const QString &text)
{
    QStringList kept;
    for (const QString &line : text.split(u'\n', Qt::KeepEmptyParts)) {
        if (!line.trimmed().startsWith(u'#'))
            kept.append(line);
    }
    QString result = kept.join(u'\n');
    if (!result.endsWith(u'\n'))
        result.append(u'\n');
    return result;
}

ProtocolConfig OpenVpnConfigurator::applyLocalSettings(const ConnectionSettings &settings, ProtocolConfig protocolConfig)
{
    fillDnsVars(settings.dns(), protocolConfig);
    QString text = clientConfigText(protocolConfig);
    if (text.isEmpty())
        return protocolConfig;
#ifndef Q_OS_WIN
    // block-outside-dns exists only in the Windows openvpn; elsewhere openvpn
    // refuses the whole config for it. Only the text handed to openvpn loses
    // it: the stored config and exports stay as they are.
    removeBlockOutsideDns(text);
    setClientConfigText(protocolConfig, text);
#endif
    if (settings.isApiConfig)
        return protocolConfig;

    removeRedirectGateway(text);
    removeSecondaryDnsForPrivateResolver(text, settings.dns());
    if (!settings.isSitesSplitTunnelingEnabled)
        text.append(kFullTunnelLines);
    else if (settings.routeMode == route_mode_ns::VpnAllExceptSites)
        text.append(kAllExceptSitesLines);
    setClientConfigText(protocolConfig, text);
    return protocolConfig;
}

ProtocolConfig OpenVpnConfigurator::applyExportSettings(const DnsSettings &dns, ProtocolConfig protocolConfig)
{
    fillDnsVars(dns, protocolConfig);
    QString text = clientConfigText(protocolConfig);
    if (text.isEmpty())
        return protocolConfig;
    removeRedirectGateway(text);
    removeSecondaryDnsForPrivateResolver(text, dns);
    text.append(kFullTunnelLines);
    removeBlockOutsideDns(text);
    setClientConfigText(protocolConfig, text);
    return protocolConfig;
}
