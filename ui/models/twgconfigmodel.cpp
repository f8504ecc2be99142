/*
 * Edits a Twg record that has a server part and an optional client part. Each text role is
 * resolved by field() to a pointer into m_current, which data reads and setData writes.
 * updateModel fills the gaps with defaults and keeps the result in m_loaded; getProtocolConfig
 * later compares against that snapshot to decide whether the client part may stay. A load
 * therefore has to come before the edits and the final read.
 */
#include "ui/models/twgconfigmodel.h"

#include "core/catalogue/protocolprops.h"
#include "server/installers/wireguardinstallers.h"
#include "ui/models/modelrows.h"

using namespace tessaro;

namespace {

// Touches empty fields only, so values that came with the record are never replaced by defaults.
void fillIfEmpty(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value;
}

void fillIfEmpty(QString &field, const char *value)
{
    fillIfEmpty(field, QString::fromLatin1(value));
}

// A client field takes the server's value when it has one, else the fixed
// default (which may be empty).
void fillClientField(QString &client, const QString &server, const QString &fallback)
{
    fillIfEmpty(client, server.isEmpty() ? fallback : server);
}

// Client and server roles share a case because the caller chooses which part to pass as o. The
// pointer leads into o and lives no longer than it does; a role without such a field gives null.
QString *obfuscationField(TwgObfuscationConfig &o, int role)
{
    using R = TwgConfigModel::Roles;
    switch (role) {
    case R::ClientJunkPacketCountRole:
    case R::ServerJunkPacketCountRole:
        return &o.jc;
    case R::ClientJunkPacketMinSizeRole:
    case R::ServerJunkPacketMinSizeRole:
        return &o.jmin;
    case R::ClientJunkPacketMaxSizeRole:
    case R::ServerJunkPacketMaxSizeRole:
        return &o.jmax;
    case R::ClientSpecialJunk1Role:
    case R::ServerSpecialJunk1Role:
        return &o.i1;
    case R::ClientSpecialJunk2Role:
    case R::ServerSpecialJunk2Role:
        return &o.i2;
    case R::ClientSpecialJunk3Role:
    case R::ServerSpecialJunk3Role:
        return &o.i3;
    case R::ClientSpecialJunk4Role:
    case R::ServerSpecialJunk4Role:
        return &o.i4;
    case R::ClientSpecialJunk5Role:
    case R::ServerSpecialJunk5Role:
        return &o.i5;
    // From here on the roles exist for the server only.
    case R::ServerInitPacketJunkSizeRole:
        return &o.s1;
    case R::ServerResponsePacketJunkSizeRole:
        return &o.s2;
    case R::ServerCookieReplyPacketJunkSizeRole:
        return &o.s3;
    case R::ServerTransportPacketJunkSizeRole:
        return &o.s4;
    case R::ServerInitPacketMagicHeaderRole:
        return &o.h1;
    case R::ServerResponsePacketMagicHeaderRole:
        return &o.h2;
    case R::ServerUnderloadPacketMagicHeaderRole:
        return &o.h3;
    case R::ServerTransportPacketMagicHeaderRole:
        return &o.h4;
    default:
        return nullptr;
    }
}

bool isClientRole(int role)
{
    // Relies on the order of the enum: the client roles must stay together, from ClientMtuRole to
    // ClientSpecialJunk5Role. One placed outside that range would be looked up in the server part.
    return role >= TwgConfigModel::ClientMtuRole && role <= TwgConfigModel::ClientSpecialJunk5Role;
}

} // namespace

TwgConfigModel::TwgConfigModel(QObject *parent) : QAbstractListModel(parent)
{
}

int TwgConfigModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

// Gives the text behind a role, or null if there is none. The pointer goes straight into
// m_current, so use it at once and don't keep it past a load or a clearing of the client part.
QString *TwgConfigModel::field(int role, bool createClient)
{
    TwgServerConfig &server = m_current.serverConfig;
    if (role == SubnetAddressRole)
        return &server.subnetAddress;
    if (role == PortRole)
        return &server.port;
    if (isClientRole(role)) {
        // Reading must not bring a client part into being, since its mere presence is part of the
        // record; only a write creates one.
        if (!m_current.clientConfig) {
            if (!createClient)
                return nullptr;
            m_current.clientConfig = TwgClientConfig();
        }
        if (role == ClientMtuRole)
            return &m_current.clientConfig->mtu;
        return obfuscationField(*m_current.clientConfig, role);
    }
    return obfuscationField(server, role);
}

const QString *TwgConfigModel::field(int role) const
{
    // The cast is sound because createClient is false: the shared lookup then changes nothing.
    return const_cast<TwgConfigModel *>(this)->field(role, false);
}

QVariant TwgConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    // Worked out from the protocol version, with no text field behind it, so it is answered before
    // the lookup.
    if (role == IsTwg2Role)
        return m_current.serverConfig.protocolVersion == QLatin1String("2");
    if (!roleNames().contains(role))
        return {};
    // Client roles read empty while there is no client part (before a load).
    const QString *value = field(role);
    return value ? *value : QString();
}

bool TwgConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The version flag has a role name but can't be written, so it needs its own refusal.
    if (!ui::isRowOf(this, index) || role == IsTwg2Role || !roleNames().contains(role))
        return false;
    // A write to a client role may create the client part here, for instance after
    // getProtocolConfig has cleared it.
    QString *target = field(role, true);
    if (!target)
        return false;
    *target = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> TwgConfigModel::roleNames() const
{
    return {
        {SubnetAddressRole, "subnetAddress"},
        {PortRole, "port"},
        {ClientMtuRole, "clientMtu"},
        {ClientJunkPacketCountRole, "clientJunkPacketCount"},
        {ClientJunkPacketMinSizeRole, "clientJunkPacketMinSize"},
        {ClientJunkPacketMaxSizeRole, "clientJunkPacketMaxSize"},
        {ClientSpecialJunk1Role, "clientSpecialJunk1"},
        {ClientSpecialJunk2Role, "clientSpecialJunk2"},
        {ClientSpecialJunk3Role, "clientSpecialJunk3"},
        {ClientSpecialJunk4Role, "clientSpecialJunk4"},
        {ClientSpecialJunk5Role, "clientSpecialJunk5"},
        {ServerJunkPacketCountRole, "serverJunkPacketCount"},
        {ServerJunkPacketMinSizeRole, "serverJunkPacketMinSize"},
        {ServerJunkPacketMaxSizeRole, "serverJunkPacketMaxSize"},
        {ServerInitPacketJunkSizeRole, "serverInitPacketJunkSize"},
        {ServerResponsePacketJunkSizeRole, "serverResponsePacketJunkSize"},
        {ServerCookieReplyPacketJunkSizeRole, "serverCookieReplyPacketJunkSize"},
        {ServerTransportPacketJunkSizeRole, "serverTransportPacketJunkSize"},
        {ServerInitPacketMagicHeaderRole, "serverInitPacketMagicHeader"},
        {ServerResponsePacketMagicHeaderRole, "serverResponsePacketMagicHeader"},
        {ServerUnderloadPacketMagicHeaderRole, "serverUnderloadPacketMagicHeader"},
        {ServerTransportPacketMagicHeaderRole, "serverTransportPacketMagicHeader"},
        {ServerSpecialJunk1Role, "serverSpecialJunk1"},
        {ServerSpecialJunk2Role, "serverSpecialJunk2"},
        {ServerSpecialJunk3Role, "serverSpecialJunk3"},
        {ServerSpecialJunk4Role, "serverSpecialJunk4"},
        {ServerSpecialJunk5Role, "serverSpecialJunk5"},
        {IsTwg2Role, "isTwg2"},
    };
}

void TwgConfigModel::updateModel(DockerContainer container, const TwgProtocolConfig &protocolConfig)
{
    beginResetModel();
    m_container = container;
    m_current = protocolConfig;

    TwgServerConfig &server = m_current.serverConfig;
    // The server part is completed first because the client fields below take their values from
    // it.
    fillIfEmpty(server.subnetAddress, Defaults::subnetAddress);
    fillIfEmpty(server.port, Defaults::port);
    fillIfEmpty(server.transportProto,
                ProtocolProps::transportProtoToString(ProtocolProps::defaultTransportProto(Proto::Twg), Proto::Twg));
    fillIfEmpty(server.jc, Defaults::junkPacketCount);
    fillIfEmpty(server.jmin, Defaults::junkPacketMinSize);
    fillIfEmpty(server.jmax, Defaults::junkPacketMaxSize);
    fillIfEmpty(server.s1, Defaults::initPacketJunkSize);
    fillIfEmpty(server.s2, Defaults::responsePacketJunkSize);
    // These two sizes get defaults only under version "2"; for other versions an empty value stays
    // empty.
    if (server.protocolVersion == QLatin1String("2")) {
        fillIfEmpty(server.s3, Defaults::cookieReplyPacketJunkSize);
        fillIfEmpty(server.s4, Defaults::transportPacketJunkSize);
    }
    fillIfEmpty(server.h1, Defaults::initPacketMagicHeader);
    fillIfEmpty(server.h2, Defaults::responsePacketMagicHeader);
    fillIfEmpty(server.h3, Defaults::underloadPacketMagicHeader);
    fillIfEmpty(server.h4, Defaults::transportPacketMagicHeader);
    // Only the first special junk field has a template; i2 to i5 stay empty if the record leaves
    // them so.
    fillIfEmpty(server.i1, TwgInstaller::specialJunkTemplate());

    // After a load there is a client part even if the record came without one, so the client roles
    // have fields to show.
    if (!m_current.clientConfig)
        m_current.clientConfig = TwgClientConfig();
    TwgClientConfig &client = *m_current.clientConfig;
    fillIfEmpty(client.mtu, Defaults::clientMtu);
    // An empty client value follows the server: with "5" in server.jc the client gets "5", while a
    // client value of "3" stays. The last argument counts only if the server's field is empty too.
    fillClientField(client.jc, server.jc, QString::fromLatin1(Defaults::junkPacketCount));
    fillClientField(client.jmin, server.jmin, QString::fromLatin1(Defaults::junkPacketMinSize));
    fillClientField(client.jmax, server.jmax, QString::fromLatin1(Defaults::junkPacketMaxSize));
    fillClientField(client.i1, server.i1, TwgInstaller::specialJunkTemplate());
    // With no default to fall back on, these stay empty when the server has no value either.
    fillClientField(client.i2, server.i2, QString());
    fillClientField(client.i3, server.i3, QString());
    fillClientField(client.i4, server.i4, QString());
    fillClientField(client.i5, server.i5, QString());

    // Taken after the defaults are filled in, so that filling them doesn't count as a change by
    // the user.
    m_loaded = m_current;
    endResetModel();
}

// Not a plain getter: it may clear the client part and set the version in the model itself, not
// just in the returned copy.
TwgProtocolConfig TwgConfigModel::getProtocolConfig()
{
    // A client part made for the old server settings no longer fits once these differ from the
    // loaded ones. Edits to the client part alone don't lead here.
    if (!isServerSettingsEqual())
        m_current.clearClientConfig();
    TwgServerConfig &server = m_current.serverConfig;
    // Runs after the comparison above, so a version set here has no influence on it. Version "2"
    // is left alone; for others a single special junk field that isn't blank is enough for "1.5",
    // and if all five are blank the version stays as it was.
    if (server.protocolVersion != QLatin1String("2")) {
        for (const QString *junk : {&server.i1, &server.i2, &server.i3, &server.i4, &server.i5}) {
            if (!junk->trimmed().isEmpty()) {
                server.protocolVersion = QStringLiteral("1.5");
                break;
            }
        }
    }
    return m_current;
}

bool TwgConfigModel::isServerSettingsEqual() const
{
    // Compares with the record as loaded, defaults included, so a value changed and then put back
    // is no difference.
    return m_current.serverConfig.isServerSettingsEqual(m_loaded.serverConfig);
}

bool TwgConfigModel::isHeadersEqual(const QString &h1, const QString &h2, const QString &h3, const QString &h4) const
{
    // Works on the arguments alone and not on the stored record, so values can be checked before
    // they are written to the model.
    return TwgServerConfig::isHeadersEqual(h1, h2, h3, h4);
}

bool TwgConfigModel::isPacketSizeEqual(int s1, int s2, int s3, int s4) const
{
    // Takes numbers, while the model holds these sizes as text, so the caller has to convert them
    // first.
    return TwgServerConfig::isPacketSizeEqual(s1, s2, s3, s4);
}
