/*
 * Edits the settings of two related proxies as a one-row model, with a flag that decides which of
 * them is meant. Both kinds are held in the wider Telemt record; for MTProxy only the part in
 * MtProtoProxySettings is copied in and out. Settings arrive either as a JSON config, which
 * getConfig gives back, or as a typed record, which getProtocolConfig gives back. Most edits run
 * through setData and setRole, where values are checked before they are stored, while a few
 * methods write the record and send the signal themselves.
 */
#include "ui/models/mtprotoproxyconfigmodels.h"

#include "core/configs/xraydefaults.h"
#include "core/logging/logger.h"
#include "core/utils/cryptoutils.h"
#include "transfer/qr/qrcodehelper.h"
#include "ui/models/modelrows.h"
#include "ui/models/proxyinputrules.h"

#include <QRegularExpression>

using namespace tessaro;
namespace Rules = ProxyInputRules;

namespace {

const Logger logger(QStringLiteral("MtProtoProxyConfigModel"));

const QString kDefaultPort = QStringLiteral("443");
const QString kDefaultWorkers = QStringLiteral("2");
const QString kStandard = QStringLiteral("standard");
const QString kFakeTls = QStringLiteral("faketls");
const QString kWorkersAuto = QStringLiteral("auto");
const QString kWorkersManual = QStringLiteral("manual");
const QString kDefaultTelemtUser = QStringLiteral("tessaro");
constexpr int kMaxWorkers = 32;
// 16 bytes give the 32 digits that isSecretText asks for.
constexpr int kSecretBytes = 16;

// Used when reading: the record keeps its empty field, so the default is shown but not stored.
QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// The storing counterpart of orDefault: the default becomes part of the record and is given back
// with it.
void fillIfEmpty(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value;
}

// A proxy secret: 32 hexadecimal digits.
bool isSecretText(const QString &text)
{
    static const QRegularExpression secret(QStringLiteral("^[0-9a-fA-F]{32}$"));
    return secret.match(text).hasMatch();
}

// 16 bytes of the cryptographic random source as 32 lower-case hexadecimal
// digits; empty when the source failed.
QString newSecret()
{
    const QByteArray bytes = CryptoUtils::generateRandomBytes(kSecretBytes);
    // A short answer counts as a failure too, so that a secret with fewer than 32 digits is not
    // handed out.
    if (bytes.size() != kSecretBytes) {
        logger.error() << "no random bytes for a new proxy secret";
        return {};
    }
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// The flag is set once here and then decides the JSON section, the roles on offer and which
// defaults are filled in.
MtProtoProxyConfigModel::MtProtoProxyConfigModel(bool isTelemt, QObject *parent)
    : QAbstractListModel(parent), m_isTelemt(isTelemt)
{
}

QString MtProtoProxyConfigModel::defaultCamouflageDomain()
{
    // The same well-known TLS site the Xray settings hide behind.
    return xrayDefaultCamouflageSite;
}

QString MtProtoProxyConfigModel::sectionKey() const
{
    return m_isTelemt ? QStringLiteral("telemt") : QStringLiteral("mtproxy");
}

int MtProtoProxyConfigModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant MtProtoProxyConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    const TelemtProtocolConfig &r = m_record;
    switch (role) {
    case PortRole:
        return orDefault(r.port, kDefaultPort);
    case SecretRole:
        return r.secret;
    case TagRole:
        return r.tag;
    case TgLinkRole:
        return r.tgLink;
    case TmeLinkRole:
        return r.tmeLink;
    case IsEnabledRole:
        return r.isEnabled;
    case PublicHostRole:
        // Without a host of its own the row shows the hostName of the last JSON config. A record
        // set through setRecord does not touch m_config, so the fallback can be empty.
        return orDefault(r.publicHost, m_config.value(QLatin1String("hostName")).toString());
    case TransportModeRole:
        return orDefault(r.transportMode, kStandard);
    // Shown as stored, possibly empty; getTlsDomain is the one that puts the default domain in its
    // place.
    case TlsDomainRole:
        return r.tlsDomain;
    case AdditionalSecretsRole:
        return r.additionalSecrets;
    case WorkersModeRole:
        return orDefault(r.workersMode, kWorkersAuto);
    case WorkersRole:
        return orDefault(r.workers, kDefaultWorkers);
    case NatEnabledRole:
        return r.natEnabled;
    case NatInternalIpRole:
        return r.natInternalIp;
    case NatExternalIpRole:
        return r.natExternalIp;
    default:
        break;
    }
    // The remaining fields exist in the record for MTProxy as well, but they have no meaning
    // there, so the roles read as unknown.
    if (!m_isTelemt)
        return {};
    switch (role) {
    case MaskEnabledRole:
        return r.maskEnabled;
    case UseMiddleProxyRole:
        return r.useMiddleProxy;
    case TlsEmulationRole:
        return r.tlsEmulation;
    case UserNameRole:
        return orDefault(r.userName, kDefaultTelemtUser);
    default:
        return {};
    }
}

// Stores one value and tells whether it was accepted. A refused value leaves the record as it was,
// and no signal is sent from here; setData does that. The two link roles have no case, so they can
// be read but not written.
bool MtProtoProxyConfigModel::setRole(int role, const QVariant &value)
{
    TelemtProtocolConfig &r = m_record;
    switch (role) {
    case PortRole:
        r.port = value.toString();
        return true;
    case SecretRole: {
        // Only the form a proxy secret has: anything else would reach the
        // server's configuration.
        const QString secret = value.toString();
        // Empty text is let through because it is the way to clear the secret.
        if (!secret.isEmpty() && !isSecretText(secret))
            return false;
        r.secret = secret;
        return true;
    }
    case TagRole: {
        // Cleaned up first and checked afterwards, so the stored tag is the cleaned text and can
        // differ from what was passed in.
        const QString tag = Rules::sanitizeMtProxyTagFieldText(value.toString());
        if (!Rules::isValidMtProxyTag(tag))
            return false;
        r.tag = tag;
        return true;
    }
    case IsEnabledRole:
        r.isEnabled = value.toBool();
        return true;
    case PublicHostRole: {
        // Spaces around the host are removed before the check, so " example.org " is judged and
        // stored as "example.org".
        const QString host = value.toString().trimmed();
        if (!Rules::isValidPublicHost(host))
            return false;
        r.publicHost = host;
        return true;
    }
    case TransportModeRole:
        r.transportMode = value.toString();
        return true;
    case TlsDomainRole: {
        const QString domain = value.toString().trimmed();
        if (!Rules::isValidFakeTlsDomain(domain))
            return false;
        r.tlsDomain = domain;
        return true;
    }
    case AdditionalSecretsRole:
        r.additionalSecrets = value.toStringList();
        return true;
    case WorkersModeRole:
        r.workersMode = value.toString();
        return true;
    case WorkersRole:
        r.workers = value.toString();
        return true;
    case NatEnabledRole:
        r.natEnabled = value.toBool();
        return true;
    // Both addresses share one rule; the role picks the field only after the text has passed it.
    case NatInternalIpRole:
    case NatExternalIpRole: {
        const QString ip = value.toString().trimmed();
        if (!Rules::isValidOptionalIpv4(ip))
            return false;
        (role == NatInternalIpRole ? r.natInternalIp : r.natExternalIp) = ip;
        return true;
    }
    default:
        break;
    }
    // Keeps an MTProxy model from filling fields that its own record type could not carry back.
    if (!m_isTelemt)
        return false;
    switch (role) {
    case MaskEnabledRole:
        r.maskEnabled = value.toBool();
        return true;
    case UseMiddleProxyRole:
        r.useMiddleProxy = value.toBool();
        return true;
    case TlsEmulationRole:
        r.tlsEmulation = value.toBool();
        return true;
    case UserNameRole:
        r.userName = value.toString();
        return true;
    default:
        return false;
    }
}

bool MtProtoProxyConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The order matters: setRole already changes the record, so the index has to be checked before
    // it runs.
    if (!ui::isRowOf(this, index) || !setRole(role, value))
        return false;
    // Sent for each accepted value, even one equal to the stored value, since setRole does not
    // compare them.
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> MtProtoProxyConfigModel::roleNames() const
{
    QHash<int, QByteArray> roles{
        {PortRole, "port"},
        {SecretRole, "secret"},
        {TagRole, "tag"},
        {TgLinkRole, "tgLink"},
        {TmeLinkRole, "tmeLink"},
        {IsEnabledRole, "isEnabled"},
        {PublicHostRole, "publicHost"},
        {TransportModeRole, "transportMode"},
        {TlsDomainRole, "tlsDomain"},
        {AdditionalSecretsRole, "additionalSecrets"},
        {WorkersModeRole, "workersMode"},
        {WorkersRole, "workers"},
        {NatEnabledRole, "natEnabled"},
        {NatInternalIpRole, "natInternalIp"},
        {NatExternalIpRole, "natExternalIp"},
    };
    // QML sees these names only on a Telemt model, in step with data and setRole, which refuse the
    // roles otherwise.
    if (m_isTelemt) {
        roles.insert(MaskEnabledRole, "maskEnabled");
        roles.insert(UseMiddleProxyRole, "useMiddleProxy");
        roles.insert(TlsEmulationRole, "tlsEmulation");
        roles.insert(UserNameRole, "userName");
    }
    return roles;
}

QString MtProtoProxyConfigModel::defaultPort() const
{
    return kDefaultPort;
}

QString MtProtoProxyConfigModel::defaultWorkers() const
{
    return kDefaultWorkers;
}

int MtProtoProxyConfigModel::maxWorkers() const
{
    return kMaxWorkers;
}

int MtProtoProxyConfigModel::mtProxyBotTagHexLength() const
{
    return Rules::kMtProxyTagHexLength;
}

QString MtProtoProxyConfigModel::transportModeStandard() const
{
    return kStandard;
}

QString MtProtoProxyConfigModel::transportModeFakeTLS() const
{
    return kFakeTls;
}

QString MtProtoProxyConfigModel::workersModeAuto() const
{
    return kWorkersAuto;
}

QString MtProtoProxyConfigModel::workersModeManual() const
{
    return kWorkersManual;
}

QString MtProtoProxyConfigModel::defaultTlsDomain() const
{
    return defaultCamouflageDomain();
}

// Only blanks are filled: an empty port becomes "443", while "8443" stays. The secret, public host
// and TLS domain are left as they are, even when empty.
void MtProtoProxyConfigModel::fillDefaults()
{
    fillIfEmpty(m_record.port, kDefaultPort);
    fillIfEmpty(m_record.transportMode, kStandard);
    fillIfEmpty(m_record.workersMode, kWorkersAuto);
    fillIfEmpty(m_record.workers, kDefaultWorkers);
    if (m_isTelemt)
        fillIfEmpty(m_record.userName, kDefaultTelemtUser);
}

void MtProtoProxyConfigModel::updateModel(const QJsonObject &config)
{
    beginResetModel();
    // The whole config is kept, not just the proxy's section, because getConfig returns it with
    // the other sections intact and PublicHostRole reads hostName from it.
    m_config = config;
    const QJsonObject section = config.value(sectionKey()).toObject();
    if (m_isTelemt) {
        m_record = TelemtProtocolConfig::fromJson(section);
    } else {
        // Starting from a fresh record puts the Telemt-only fields back to their initial values
        // before the shared part is copied over.
        m_record = TelemtProtocolConfig();
        // Assigning through the base reference copies only the settings common to both proxies.
        static_cast<MtProtoProxySettings &>(m_record) = MtProxyProtocolConfig::fromJson(section);
    }
    fillDefaults();
    if (!m_isTelemt) {
        // A loaded tag goes through the same cleaning and check as a typed one; if it still fails,
        // it is dropped so that the page does not start with a tag it would refuse.
        m_record.tag = Rules::sanitizeMtProxyTagFieldText(m_record.tag);
        if (!Rules::isValidMtProxyTag(m_record.tag))
            m_record.tag.clear();
    }
    endResetModel();
}

void MtProtoProxyConfigModel::setRecord(DockerContainer container, const TelemtProtocolConfig &record)
{
    beginResetModel();
    m_container = container;
    m_record = record;
    // An MTProxy record is kept exactly as given, so blanks come back as blanks from
    // getProtocolConfig, although data shows defaults for them. A Telemt record has its blanks
    // filled for good.
    if (m_isTelemt)
        fillDefaults();
    endResetModel();
}

QJsonObject MtProtoProxyConfigModel::getConfig()
{
    QJsonObject section;
    if (m_isTelemt) {
        section = m_record.toJson();
    } else {
        MtProxyProtocolConfig record;
        // The reverse of the copy in updateModel: the shared settings move into the narrower type,
        // so no Telemt-only field reaches the MTProxy section.
        static_cast<MtProtoProxySettings &>(record) = m_record;
        section = record.toJson();
    }
    // Replaces this proxy's section inside the stored config, so later calls start from the result
    // of this one.
    m_config.insert(sectionKey(), section);
    return m_config;
}

void MtProtoProxyConfigModel::setPort(const QString &port)
{
    // Row 0 is always there, so the index is valid. This and the similar setters drop the result
    // of setData: a refused value changes nothing and is not reported.
    setData(index(0), port, PortRole);
}

void MtProtoProxyConfigModel::setTag(const QString &tag)
{
    setData(index(0), tag, TagRole);
}

void MtProtoProxyConfigModel::setTransportMode(const QString &mode)
{
    setData(index(0), mode, TransportModeRole);
}

void MtProtoProxyConfigModel::setWorkersMode(const QString &mode)
{
    setData(index(0), mode, WorkersModeRole);
}

void MtProtoProxyConfigModel::setWorkers(const QString &workers)
{
    setData(index(0), workers, WorkersRole);
}

void MtProtoProxyConfigModel::setNatEnabled(bool enabled)
{
    setData(index(0), enabled, NatEnabledRole);
}

void MtProtoProxyConfigModel::setSecret(const QString &secret)
{
    // Empty text is ignored here, so this setter cannot clear the secret; writing an empty
    // SecretRole through setData can.
    if (!secret.isEmpty())
        setData(index(0), secret, SecretRole);
}

bool MtProtoProxyConfigModel::validateAndSetSecret(const QString &rawSecret)
{
    // Checked here as well because setRole accepts an empty secret, and this method must answer
    // false for one.
    if (!isSecretText(rawSecret))
        return false;
    return setData(index(0), rawSecret, SecretRole);
}

void MtProtoProxyConfigModel::setPublicHost(const QString &host)
{
    const QString trimmed = host.trimmed();
    // The check is repeated in setRole; text that fails here never gets as far as setData.
    if (Rules::isValidPublicHost(trimmed))
        setData(index(0), trimmed, PublicHostRole);
}

void MtProtoProxyConfigModel::setTlsDomain(const QString &domain)
{
    const QString trimmed = domain.trimmed();
    if (Rules::isValidFakeTlsDomain(trimmed))
        setData(index(0), trimmed, TlsDomainRole);
}

void MtProtoProxyConfigModel::setNatInternalIp(const QString &ip)
{
    setData(index(0), ip.trimmed(), NatInternalIpRole);
}

void MtProtoProxyConfigModel::setNatExternalIp(const QString &ip)
{
    setData(index(0), ip.trimmed(), NatExternalIpRole);
}

void MtProtoProxyConfigModel::setEnabled(bool enabled)
{
    // Written straight to the record, since a switch has no value to refuse; views still hear of
    // it through the signal.
    m_record.isEnabled = enabled;
    emit dataChanged(index(0), index(0), {IsEnabledRole});
}

QString MtProtoProxyConfigModel::getTransportMode() const
{
    return orDefault(m_record.transportMode, kStandard);
}

QString MtProtoProxyConfigModel::getTlsDomain() const
{
    // The default is only lent to the caller. The record stays empty, so getConfig does not write
    // a domain that nobody chose.
    return orDefault(m_record.tlsDomain, defaultCamouflageDomain());
}

QString MtProtoProxyConfigModel::getPublicHost() const
{
    // Unlike PublicHostRole this does not fall back to hostName, so an empty answer means that no
    // public host was set.
    return m_record.publicHost;
}

void MtProtoProxyConfigModel::generateSecret()
{
    const QString secret = newSecret();
    // When no random bytes could be had, the previous secret stays in use and no signal goes out.
    if (secret.isEmpty())
        return;
    m_record.secret = secret;
    emit dataChanged(index(0), index(0), {SecretRole});
}

void MtProtoProxyConfigModel::addAdditionalSecret()
{
    const QString secret = newSecret();
    // A failed attempt adds nothing, so the list gains no empty entry from here.
    if (secret.isEmpty())
        return;
    m_record.additionalSecrets.append(secret);
    emit dataChanged(index(0), index(0), {AdditionalSecretsRole});
}

void MtProtoProxyConfigModel::removeAdditionalSecret(int idx)
{
    // The index counts positions in the stored list, as AdditionalSecretsRole returns it.
    if (idx < 0 || idx >= m_record.additionalSecrets.size())
        return;
    m_record.additionalSecrets.removeAt(idx);
    emit dataChanged(index(0), index(0), {AdditionalSecretsRole});
}

QVariantList MtProtoProxyConfigModel::additionalSecretsList() const
{
    QVariantList list;
    for (const QString &secret : m_record.additionalSecrets) {
        if (!secret.isEmpty())
            list.append(secret);
    }
    return list;
}

QString MtProtoProxyConfigModel::generateQrCode(const QString &text) const
{
    // No text gives an empty result, not a QR code of nothing.
    if (text.isEmpty())
        return {};
    return QrCodeHelper::singleQrCode(text.toUtf8());
}

bool MtProtoProxyConfigModel::isValidPublicHost(const QString &host) const
{
    // The same rule that setRole applies, so a page can judge text before it writes it. Here the
    // text is taken as it stands, while setRole trims it first: a host with a trailing space can
    // fail here and still be stored.
    return Rules::isValidPublicHost(host);
}

bool MtProtoProxyConfigModel::isPublicHostInputAllowed(const QString &text) const
{
    return Rules::isPublicHostInputAllowed(text);
}

bool MtProtoProxyConfigModel::isPublicHostTypingIncomplete(const QString &text) const
{
    return Rules::isPublicHostTypingIncomplete(text);
}

QString MtProtoProxyConfigModel::sanitizePublicHostFieldText(const QString &input) const
{
    return Rules::sanitizePublicHostFieldText(input);
}

bool MtProtoProxyConfigModel::isValidMtProxyTag(const QString &tag) const
{
    // Judges the text uncleaned, whereas setRole runs sanitizeMtProxyTagFieldText on it before the
    // same check.
    return Rules::isValidMtProxyTag(tag);
}

bool MtProtoProxyConfigModel::isMtProxyTagTypingIncomplete(const QString &text) const
{
    return Rules::isMtProxyTagTypingIncomplete(text);
}

QString MtProtoProxyConfigModel::sanitizeMtProxyTagFieldText(const QString &input) const
{
    return Rules::sanitizeMtProxyTagFieldText(input);
}

bool MtProtoProxyConfigModel::isValidFakeTlsDomain(const QString &domain) const
{
    return Rules::isValidFakeTlsDomain(domain);
}

bool MtProtoProxyConfigModel::isFakeTlsDomainInputAllowed(const QString &text) const
{
    return Rules::isFakeTlsDomainInputAllowed(text);
}

bool MtProtoProxyConfigModel::isFakeTlsDomainTypingIncomplete(const QString &text) const
{
    return Rules::isFakeTlsDomainTypingIncomplete(text);
}

QString MtProtoProxyConfigModel::normalizeFakeTlsDomainInput(const QString &input) const
{
    return Rules::normalizeFakeTlsDomainInput(input);
}

QString MtProtoProxyConfigModel::sanitizeFakeTlsDomainFieldText(const QString &input) const
{
    return Rules::sanitizeFakeTlsDomainFieldText(input);
}

QString MtProtoProxyConfigModel::sanitizePortFieldText(const QString &input) const
{
    return Rules::sanitizePortFieldText(input);
}

QString MtProtoProxyConfigModel::sanitizeOptionalIpv4FieldText(const QString &input) const
{
    return Rules::sanitizeOptionalIpv4FieldText(input);
}

bool MtProtoProxyConfigModel::isValidOptionalIpv4(const QString &ip) const
{
    // Stands behind both NAT address roles; as with the host, trimming is left to the caller here.
    return Rules::isValidOptionalIpv4(ip);
}

MtProxyConfigModel::MtProxyConfigModel(QObject *parent) : MtProtoProxyConfigModel(false, parent)
{
}

void MtProxyConfigModel::updateModel(DockerContainer container, const MtProxyProtocolConfig &protocolConfig)
{
    TelemtProtocolConfig record;
    // Lifts the shared settings into the wider record that the base class works on; the
    // Telemt-only fields keep their initial values and are not offered by this model.
    static_cast<MtProtoProxySettings &>(record) = protocolConfig;
    setRecord(container, record);
}

MtProxyProtocolConfig MtProxyConfigModel::getProtocolConfig() const
{
    MtProxyProtocolConfig record;
    // Takes the shared settings back out, so edits made through the base class are included.
    static_cast<MtProtoProxySettings &>(record) = m_record;
    return record;
}

TelemtConfigModel::TelemtConfigModel(QObject *parent) : MtProtoProxyConfigModel(true, parent)
{
}

void TelemtConfigModel::setMaskEnabled(bool enabled)
{
    // Accepted because this class builds its base with the Telemt flag set; with the flag off,
    // setRole would refuse this role and the next three.
    setData(index(0), enabled, MaskEnabledRole);
}

void TelemtConfigModel::setUseMiddleProxy(bool enabled)
{
    setData(index(0), enabled, UseMiddleProxyRole);
}

void TelemtConfigModel::setTlsEmulation(bool enabled)
{
    setData(index(0), enabled, TlsEmulationRole);
}

void TelemtConfigModel::setUserName(const QString &userName)
{
    setData(index(0), userName, UserNameRole);
}

void TelemtConfigModel::updateModel(DockerContainer container, const TelemtProtocolConfig &protocolConfig)
{
    // No conversion is needed, as the base class already stores this type.
    setRecord(container, protocolConfig);
}

TelemtProtocolConfig TelemtConfigModel::getProtocolConfig() const
{
    // Holds the defaults filled in on loading: a record that came with an empty port goes back
    // with "443".
    return m_record;
}
