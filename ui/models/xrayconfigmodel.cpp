/*
 * Holds an Xray server record for the settings pages and gives access to its fields through the
 * roles of one row. Two lookup functions turn a role into a pointer to a text or a flag inside the
 * record, and both data and setData go through them. Loading, editing, resetting and applying all
 * run inside withChangeNotice, which compares the working record with the saved one before and
 * after and signals when the answer flips. getProtocolConfig makes the same comparison to decide
 * whether the client part is still usable.
 */
#include "ui/models/xrayconfigmodel.h"

#include "core/catalogue/protocolprops.h"
#include "core/configs/xraydefaults.h"
#include "core/utils/networkutilities.h"
#include "ui/models/modelrows.h"

#include <QHostAddress>

using namespace tessaro;
using R = XrayConfigModel::Roles;

namespace {

// Maps a role to the text it stands for, or to null when the role is a flag or unknown; callers
// use the null to go on to boolField. The pointer leads into the record passed in, so it must not
// outlive that record. Numeric settings are here too, since they are kept as text.
QString *textField(XrayServerConfig &s, int role)
{
    switch (role) {
    case R::SiteRole: return &s.site;
    case R::PortRole: return &s.port;
    case R::TransportRole: return &s.transport;
    case R::SecurityRole: return &s.security;
    case R::FlowRole: return &s.flow;
    case R::FingerprintRole: return &s.fingerprint;
    case R::SniRole: return &s.sni;
    case R::AlpnRole: return &s.alpn;
    case R::XhttpModeRole: return &s.xhttp.mode;
    case R::XhttpHostRole: return &s.xhttp.host;
    case R::XhttpPathRole: return &s.xhttp.path;
    case R::XhttpHeadersTemplateRole: return &s.xhttp.headersTemplate;
    case R::XhttpUplinkMethodRole: return &s.xhttp.uplinkMethod;
    case R::XhttpSessionPlacementRole: return &s.xhttp.sessionPlacement;
    case R::XhttpSessionKeyRole: return &s.xhttp.sessionKey;
    case R::XhttpSeqPlacementRole: return &s.xhttp.seqPlacement;
    case R::XhttpSeqKeyRole: return &s.xhttp.seqKey;
    case R::XhttpUplinkDataPlacementRole: return &s.xhttp.uplinkDataPlacement;
    case R::XhttpUplinkDataKeyRole: return &s.xhttp.uplinkDataKey;
    case R::XhttpUplinkChunkSizeRole: return &s.xhttp.uplinkChunkSize;
    case R::XhttpScMaxBufferedPostsRole: return &s.xhttp.scMaxBufferedPosts;
    case R::XhttpScMaxEachPostBytesMinRole: return &s.xhttp.scMaxEachPostBytesMin;
    case R::XhttpScMaxEachPostBytesMaxRole: return &s.xhttp.scMaxEachPostBytesMax;
    case R::XhttpScMinPostsIntervalMsMinRole: return &s.xhttp.scMinPostsIntervalMsMin;
    case R::XhttpScMinPostsIntervalMsMaxRole: return &s.xhttp.scMinPostsIntervalMsMax;
    case R::XhttpScStreamUpServerSecsMinRole: return &s.xhttp.scStreamUpServerSecsMin;
    case R::XhttpScStreamUpServerSecsMaxRole: return &s.xhttp.scStreamUpServerSecsMax;
    case R::MkcpTtiRole: return &s.mkcp.tti;
    case R::MkcpUplinkCapacityRole: return &s.mkcp.uplinkCapacity;
    case R::MkcpDownlinkCapacityRole: return &s.mkcp.downlinkCapacity;
    case R::MkcpReadBufferSizeRole: return &s.mkcp.readBufferSize;
    case R::MkcpWriteBufferSizeRole: return &s.mkcp.writeBufferSize;
    case R::XPaddingBytesMinRole: return &s.xhttp.xPadding.bytesMin;
    case R::XPaddingBytesMaxRole: return &s.xhttp.xPadding.bytesMax;
    case R::XPaddingKeyRole: return &s.xhttp.xPadding.key;
    case R::XPaddingHeaderRole: return &s.xhttp.xPadding.header;
    case R::XPaddingPlacementRole: return &s.xhttp.xPadding.placement;
    case R::XPaddingMethodRole: return &s.xhttp.xPadding.method;
    case R::XmuxMaxConcurrencyMinRole: return &s.xhttp.xmux.maxConcurrencyMin;
    case R::XmuxMaxConcurrencyMaxRole: return &s.xhttp.xmux.maxConcurrencyMax;
    case R::XmuxMaxConnectionsMinRole: return &s.xhttp.xmux.maxConnectionsMin;
    case R::XmuxMaxConnectionsMaxRole: return &s.xhttp.xmux.maxConnectionsMax;
    case R::XmuxCMaxReuseTimesMinRole: return &s.xhttp.xmux.cMaxReuseTimesMin;
    case R::XmuxCMaxReuseTimesMaxRole: return &s.xhttp.xmux.cMaxReuseTimesMax;
    case R::XmuxHMaxRequestTimesMinRole: return &s.xhttp.xmux.hMaxRequestTimesMin;
    case R::XmuxHMaxRequestTimesMaxRole: return &s.xhttp.xmux.hMaxRequestTimesMax;
    case R::XmuxHMaxReusableSecsMinRole: return &s.xhttp.xmux.hMaxReusableSecsMin;
    case R::XmuxHMaxReusableSecsMaxRole: return &s.xhttp.xmux.hMaxReusableSecsMax;
    case R::XmuxHKeepAlivePeriodRole: return &s.xhttp.xmux.hKeepAlivePeriod;
    default: return nullptr;
    }
}

// The counterpart of textField for on/off settings. A role belongs in just one of the two
// switches, because the callers give the text match priority and a flag listed in both would be
// treated as text.
bool *boolField(XrayServerConfig &s, int role)
{
    switch (role) {
    case R::XhttpDisableGrpcRole: return &s.xhttp.disableGrpc;
    case R::XhttpDisableSseRole: return &s.xhttp.disableSse;
    case R::MkcpCongestionRole: return &s.mkcp.congestion;
    case R::XPaddingObfsModeRole: return &s.xhttp.xPadding.obfsMode;
    case R::XmuxEnabledRole: return &s.xhttp.xmux.enabled;
    default: return nullptr;
    }
}

// Null and empty strings both count as empty; a text of blanks is kept as it is.
void fillIfEmpty(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value;
}

// Gives a value to the settings that have a fixed default, whatever transport is chosen, so the
// XHTTP fields are already filled when the user switches from raw to xhttp. Fields not named here,
// such as the XHTTP path and the mKCP numbers, stay as they were. With withFlow false an empty
// flow is left alone, because empty is itself one of the choices in flowOptions.
void fillDefaults(XrayServerConfig &s, bool withFlow)
{
    const QString site = xrayDefaultCamouflageSite;
    fillIfEmpty(s.port, QStringLiteral("443"));
    fillIfEmpty(s.transportProto, ProtocolProps::transportProtoToString(
                                      ProtocolProps::defaultTransportProto(Proto::Xray), Proto::Xray));
    fillIfEmpty(s.site, site);
    fillIfEmpty(s.transport, QStringLiteral("raw"));
    fillIfEmpty(s.security, QStringLiteral("reality"));
    if (withFlow)
        fillIfEmpty(s.flow, QStringLiteral("xtls-rprx-vision"));
    // A fingerprint holding a whole browser user agent string, such as one beginning with
    // Mozilla/5.0, is not one of the names in fingerprintOptions, so it is replaced just like an
    // empty one.
    if (s.fingerprint.isEmpty() || s.fingerprint.contains(QLatin1String("Mozilla/5.0"), Qt::CaseInsensitive))
        s.fingerprint = QStringLiteral("chrome");
    // The server name starts out as the same default site as the site field and the XHTTP host. A
    // record that already has its own site but no server name still gets the default site here,
    // not its own.
    fillIfEmpty(s.sni, site);
    fillIfEmpty(s.alpn, QStringLiteral("HTTP/2"));
    fillIfEmpty(s.xhttp.host, site);
    fillIfEmpty(s.xhttp.mode, QStringLiteral("Auto"));
    fillIfEmpty(s.xhttp.headersTemplate, QStringLiteral("HTTP"));
    fillIfEmpty(s.xhttp.uplinkMethod, QStringLiteral("POST"));
    fillIfEmpty(s.xhttp.sessionPlacement, QStringLiteral("Path"));
    fillIfEmpty(s.xhttp.sessionKey, QStringLiteral("Path"));
    fillIfEmpty(s.xhttp.seqPlacement, QStringLiteral("Path"));
    fillIfEmpty(s.xhttp.uplinkDataPlacement, QStringLiteral("Body"));
    fillIfEmpty(s.xhttp.xPadding.placement, QStringLiteral("Cookie"));
    fillIfEmpty(s.xhttp.xPadding.method, QStringLiteral("Repeat-x"));
}

// Accepts ASCII digits only, so a sign, a blank or a digit of another script fails. An empty text
// returns true, which leaves the empty case to the callers.
bool isAllDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// An IPv4 address with its four parts, an IPv6 address or a domain name.
bool passesHostTest(const QString &host)
{
    // 253 characters is the longest a domain name can be in its written form.
    if (host.isEmpty() || host.size() > 253)
        return false;
    QHostAddress address;
    if (address.setAddress(host)) {
        // QHostAddress also accepts shortened IPv4 forms such as 10.1, so a successful parse is
        // not enough and the text itself goes through the format check as well.
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return NetworkUtilities::checkIPv4Format(host);
        if (address.protocol() == QAbstractSocket::IPv6Protocol)
            return true;
    }
    // A run of digits that did not parse as an address, such as 99999999999, is turned down here
    // before the domain expression sees it.
    if (isAllDigits(host))
        return false;
    // Built on the first call and kept for later ones. Case sensitivity is switched off on a local
    // copy, so that Example.COM is matched like example.com.
    static const QRegExp domain = [] {
        QRegExp expression = NetworkUtilities::domainRegExp();
        expression.setCaseSensitivity(Qt::CaseInsensitive);
        return expression;
    }();
    return domain.exactMatch(host);
}

bool isValidPort(const QString &port)
{
    // The digit test comes first because toInt would also take a sign or surrounding blanks. Five
    // digits are enough for 65535; 65536 passes this line but fails the range below, and an empty
    // text passes it but makes toInt report failure.
    if (!isAllDigits(port) || port.size() > 5)
        return false;
    bool ok = false;
    const int value = port.toInt(&ok);
    return ok && value >= 1 && value <= 65535;
}

} // namespace

XrayConfigModel::XrayConfigModel(QObject *parent) : QAbstractListModel(parent)
{
}

// Runs a change and emits hasUnsavedChangesChanged only if the record went from equal to different
// or back. The first edit that makes a difference signals, further edits while it still differs do
// not, and an edit that restores the saved values signals again. Any code that alters the server
// part of m_current or m_saved should go through here, or bindings to the property keep an old
// value. The signal comes after the change is complete, so a listener sees the final state.
template <typename Change>
void XrayConfigModel::withChangeNotice(Change change)
{
    const bool wasEqual = isServerSettingsEqual();
    change();
    if (isServerSettingsEqual() != wasEqual)
        emit hasUnsavedChangesChanged();
}

int XrayConfigModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant XrayConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    // The lookup functions take a non-const record so that setData can write through them. The
    // cast lets this const method share them, and the const pointers below keep the access
    // read-only.
    auto &server = const_cast<XrayServerConfig &>(m_current.serverConfig);
    if (const QString *text = textField(server, role))
        return *text;
    if (const bool *flag = boolField(server, role))
        return *flag;
    return {};
}

bool XrayConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!ui::isRowOf(this, index))
        return false;
    // Both lookups are done before anything changes, so an unknown role returns false without a
    // signal. The pointers stay good through the lambda, since it writes to a field and does not
    // replace the record.
    XrayServerConfig &server = m_current.serverConfig;
    QString *text = textField(server, role);
    bool *flag = boolField(server, role);
    if (!text && !flag)
        return false;
    withChangeNotice([&]() {
        if (text)
            *text = value.toString();
        else
            *flag = value.toBool();
        // Sent from inside the change, so the views hear of the new value before
        // hasUnsavedChangesChanged. It is also sent when the new value equals the old one.
        emit dataChanged(index, index, {role});
    });
    return true;
}

// QML delegates reach the roles by these names, so a renamed entry must be renamed in the pages
// too. A new setting needs an entry here besides its role and its case in textField or boolField;
// without it the pages cannot address the setting by name.
QHash<int, QByteArray> XrayConfigModel::roleNames() const
{
    return {
        {SiteRole, "site"},
        {PortRole, "port"},
        {TransportRole, "transport"},
        {SecurityRole, "security"},
        {FlowRole, "flow"},
        {FingerprintRole, "fingerprint"},
        {SniRole, "sni"},
        {AlpnRole, "alpn"},
        {XhttpModeRole, "xhttpMode"},
        {XhttpHostRole, "xhttpHost"},
        {XhttpPathRole, "xhttpPath"},
        {XhttpHeadersTemplateRole, "xhttpHeadersTemplate"},
        {XhttpUplinkMethodRole, "xhttpUplinkMethod"},
        {XhttpDisableGrpcRole, "xhttpDisableGrpc"},
        {XhttpDisableSseRole, "xhttpDisableSse"},
        {XhttpSessionPlacementRole, "xhttpSessionPlacement"},
        {XhttpSessionKeyRole, "xhttpSessionKey"},
        {XhttpSeqPlacementRole, "xhttpSeqPlacement"},
        {XhttpSeqKeyRole, "xhttpSeqKey"},
        {XhttpUplinkDataPlacementRole, "xhttpUplinkDataPlacement"},
        {XhttpUplinkDataKeyRole, "xhttpUplinkDataKey"},
        {XhttpUplinkChunkSizeRole, "xhttpUplinkChunkSize"},
        {XhttpScMaxBufferedPostsRole, "xhttpScMaxBufferedPosts"},
        {XhttpScMaxEachPostBytesMinRole, "xhttpScMaxEachPostBytesMin"},
        {XhttpScMaxEachPostBytesMaxRole, "xhttpScMaxEachPostBytesMax"},
        {XhttpScMinPostsIntervalMsMinRole, "xhttpScMinPostsIntervalMsMin"},
        {XhttpScMinPostsIntervalMsMaxRole, "xhttpScMinPostsIntervalMsMax"},
        {XhttpScStreamUpServerSecsMinRole, "xhttpScStreamUpServerSecsMin"},
        {XhttpScStreamUpServerSecsMaxRole, "xhttpScStreamUpServerSecsMax"},
        {MkcpTtiRole, "mkcpTti"},
        {MkcpUplinkCapacityRole, "mkcpUplinkCapacity"},
        {MkcpDownlinkCapacityRole, "mkcpDownlinkCapacity"},
        {MkcpReadBufferSizeRole, "mkcpReadBufferSize"},
        {MkcpWriteBufferSizeRole, "mkcpWriteBufferSize"},
        {MkcpCongestionRole, "mkcpCongestion"},
        {XPaddingBytesMinRole, "xPaddingBytesMin"},
        {XPaddingBytesMaxRole, "xPaddingBytesMax"},
        {XPaddingObfsModeRole, "xPaddingObfsMode"},
        {XPaddingKeyRole, "xPaddingKey"},
        {XPaddingHeaderRole, "xPaddingHeader"},
        {XPaddingPlacementRole, "xPaddingPlacement"},
        {XPaddingMethodRole, "xPaddingMethod"},
        {XmuxEnabledRole, "xmuxEnabled"},
        {XmuxMaxConcurrencyMinRole, "xmuxMaxConcurrencyMin"},
        {XmuxMaxConcurrencyMaxRole, "xmuxMaxConcurrencyMax"},
        {XmuxMaxConnectionsMinRole, "xmuxMaxConnectionsMin"},
        {XmuxMaxConnectionsMaxRole, "xmuxMaxConnectionsMax"},
        {XmuxCMaxReuseTimesMinRole, "xmuxCMaxReuseTimesMin"},
        {XmuxCMaxReuseTimesMaxRole, "xmuxCMaxReuseTimesMax"},
        {XmuxHMaxRequestTimesMinRole, "xmuxHMaxRequestTimesMin"},
        {XmuxHMaxRequestTimesMaxRole, "xmuxHMaxRequestTimesMax"},
        {XmuxHMaxReusableSecsMinRole, "xmuxHMaxReusableSecsMin"},
        {XmuxHMaxReusableSecsMaxRole, "xmuxHMaxReusableSecsMax"},
        {XmuxHKeepAlivePeriodRole, "xmuxHKeepAlivePeriod"},
    };
}

// The first entry is empty and stands for no flow; updateModel leaves an empty flow untouched, so
// that choice survives a reload.
QStringList XrayConfigModel::flowOptions() const
{
    return {QString(), QStringLiteral("xtls-rprx-vision"), QStringLiteral("xtls-rprx-vision-udp443")};
}

// The strings are also what validationErrors compares with: tls and reality turn on the check of
// the server name, none leaves it out.
QStringList XrayConfigModel::securityOptions() const
{
    return {QStringLiteral("none"), QStringLiteral("tls"), QStringLiteral("reality")};
}

// The comparison in validationErrors is case-sensitive, so xhttp must keep this spelling for the
// host and path to be checked.
QStringList XrayConfigModel::transportOptions() const
{
    return {QStringLiteral("raw"), QStringLiteral("xhttp"), QStringLiteral("mkcp")};
}

// Contains chrome, the value that fillDefaults puts in place of an empty or user agent
// fingerprint. A default missing from its choice list would leave the page with a value it cannot
// offer.
QStringList XrayConfigModel::fingerprintOptions() const
{
    return {QStringLiteral("chrome"), QStringLiteral("firefox"), QStringLiteral("safari"),
            QStringLiteral("ios"),    QStringLiteral("android"), QStringLiteral("edge"),
            QStringLiteral("360"),    QStringLiteral("qq"),      QStringLiteral("random")};
}

QStringList XrayConfigModel::alpnOptions() const
{
    return {QStringLiteral("HTTP/2"), QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/2,HTTP/1.1")};
}

QStringList XrayConfigModel::xhttpModeOptions() const
{
    return {QStringLiteral("Auto"), QStringLiteral("Packet-up"), QStringLiteral("Stream-up"),
            QStringLiteral("Stream-one")};
}

QStringList XrayConfigModel::xhttpHeadersTemplateOptions() const
{
    return {QStringLiteral("HTTP"), QStringLiteral("None")};
}

QStringList XrayConfigModel::xhttpUplinkMethodOptions() const
{
    return {QStringLiteral("POST"), QStringLiteral("PUT"), QStringLiteral("PATCH")};
}

QStringList XrayConfigModel::xhttpSessionPlacementOptions() const
{
    return {QStringLiteral("Path"), QStringLiteral("Header"), QStringLiteral("Cookie"), QStringLiteral("None")};
}

QStringList XrayConfigModel::xhttpSessionKeyOptions() const
{
    return {QStringLiteral("Path"), QStringLiteral("Header"), QStringLiteral("None")};
}

// The sequence number can be placed wherever the session id can, so a change to that list changes
// this one too.
QStringList XrayConfigModel::xhttpSeqPlacementOptions() const
{
    return xhttpSessionPlacementOptions();
}

QStringList XrayConfigModel::xhttpUplinkDataPlacementOptions() const
{
    return {QStringLiteral("Body"), QStringLiteral("Auto"), QStringLiteral("Header"), QStringLiteral("Cookie")};
}

QStringList XrayConfigModel::xPaddingPlacementOptions() const
{
    return {QStringLiteral("Cookie"), QStringLiteral("Header"), QStringLiteral("Query"),
            QStringLiteral("Query in header")};
}

QStringList XrayConfigModel::xPaddingMethodOptions() const
{
    return {QStringLiteral("Repeat-x"), QStringLiteral("Tokenish")};
}

// The mKCP defaults are handed out separately instead of being written by fillDefaults, so an
// empty mKCP field stays empty in the record. They are texts because the fields they belong to are
// texts.
QString XrayConfigModel::mkcpDefaultTti() const
{
    return QStringLiteral("50");
}

QString XrayConfigModel::mkcpDefaultUplinkCapacity() const
{
    return QStringLiteral("5");
}

QString XrayConfigModel::mkcpDefaultDownlinkCapacity() const
{
    return QStringLiteral("20");
}

QString XrayConfigModel::mkcpDefaultReadBufferSize() const
{
    return QStringLiteral("2");
}

QString XrayConfigModel::mkcpDefaultWriteBufferSize() const
{
    return QStringLiteral("2");
}

// Empty is accepted because the host is optional. Blanks around the text are ignored for the check
// only; the stored value is not altered.
bool XrayConfigModel::isValidHost(const QString &host) const
{
    const QString trimmed = host.trimmed();
    return trimmed.isEmpty() || passesHostTest(trimmed);
}

bool XrayConfigModel::isValidSni(const QString &sni) const
{
    QString trimmed = sni.trimmed();
    if (trimmed.isEmpty())
        return true;
    // A leading wildcard label is dropped and the rest is tested as a host: *.example.com is
    // tested as example.com. A bare "*." leaves an empty text, which passesHostTest refuses.
    if (trimmed.startsWith(QLatin1String("*.")))
        trimmed.remove(0, 2);
    return passesHostTest(trimmed);
}

// Only the leading slash is tested, so "/" alone passes and "api" fails; an empty path is
// accepted.
bool XrayConfigModel::isValidPath(const QString &path) const
{
    const QString trimmed = path.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('/'));
}

// Collects the messages in a fixed order: port, server name, host, path. Settings that the chosen
// security or transport does not use are skipped, so a bad XHTTP host left over from earlier does
// not show up while the transport is raw. An empty list means that these checks found nothing.
QStringList XrayConfigModel::validationErrors() const
{
    const XrayServerConfig &s = m_current.serverConfig;
    QStringList errors;
    // An empty port raises no message, although isValidPort itself refuses an empty text.
    if (!s.port.isEmpty() && !isValidPort(s.port))
        errors << tr("Port must be in the range of 1 to 65535");
    if (s.security == QLatin1String("tls") || s.security == QLatin1String("reality")) {
        if (!s.sni.trimmed().isEmpty() && !isValidSni(s.sni))
            errors << tr("SNI: enter a valid IP address or domain name");
    }
    if (s.transport == QLatin1String("xhttp")) {
        if (!isValidHost(s.xhttp.host))
            errors << tr("Host: enter a valid IP address or domain name");
        if (!isValidPath(s.xhttp.path))
            errors << tr("Path must start with \"/\"");
    }
    return errors;
}

void XrayConfigModel::updateModel(DockerContainer container, const XrayProtocolConfig &protocolConfig)
{
    withChangeNotice([&]() {
        beginResetModel();
        m_container = container;
        m_current = protocolConfig;
        // A record may come with its server part still to be worked out from the client part. That
        // has to happen before the defaults are filled in, so that they go only into what is still
        // empty afterwards.
        if (m_current.serverConfigDerivationPending)
            m_current.updateServerConfigFromClientConfig();
        // A third-party configuration is kept as it came, with its empty fields left empty, since
        // a default would add settings it never contained.
        if (!m_current.serverConfig.isThirdPartyConfig)
            fillDefaults(m_current.serverConfig, false);
        // Taken last, so derived and default values belong to the saved state and a fresh load
        // shows no unsaved changes. If there were edits before the load, withChangeNotice signals
        // that they are gone.
        m_saved = m_current;
        endResetModel();
    });
}

// Changed server settings make the client part out of date, so it is cleared in the model's own
// record before the copy is returned. m_saved is left alone, so the record still counts as changed
// after this call.
XrayProtocolConfig XrayConfigModel::getProtocolConfig()
{
    if (!isServerSettingsEqual())
        m_current.clearClientConfig();
    return m_current;
}

// Looks at the server parts only; whether a client part is present has no influence on the result.
bool XrayConfigModel::isServerSettingsEqual() const
{
    return m_current.serverConfig.isServerSettingsEqual(m_saved.serverConfig);
}

bool XrayConfigModel::hasUnsavedChanges() const
{
    return !isServerSettingsEqual();
}

// Replaces only the server part, starting from a new record so that fields without a fixed default
// lose their edited values too. m_saved is not touched: the reset is itself an edit, reported as
// unsaved if it differs from the loaded settings. Unlike a load, it also fills in the flow.
void XrayConfigModel::resetToDefaults()
{
    withChangeNotice([&]() {
        beginResetModel();
        m_current.serverConfig = XrayServerConfig();
        fillDefaults(m_current.serverConfig, true);
        endResetModel();
    });
}

// Takes the given settings as both current and saved, without filling in defaults, so nothing is
// unsaved afterwards. The client part is cleared without a comparison, and before the copy to
// m_saved, so that both records lack it.
void XrayConfigModel::applyServerConfig(const XrayServerConfig &serverConfig)
{
    withChangeNotice([&]() {
        beginResetModel();
        m_current.serverConfig = serverConfig;
        m_current.clearClientConfig();
        m_saved = m_current;
        endResetModel();
    });
}
