/*
 * Presents one container's configuration as at most one row, which tells the interface which
 * protocol it holds, which settings pages to open and what the native config text is. updateModel
 * replaces the held configuration; data derives each answer from it on request, so nothing is
 * cached that could go stale. The two page functions map a protocol to its server or client page.
 */
#include "ui/models/protocolsmodel.h"

#include "ui/controllers/pageloader.h"
#include "ui/models/modelrows.h"

using namespace tessaro;
using namespace tessaro::ProtocolEnumNS;

namespace {

// A protocol without a case of its own, OpenVpn included, gets the OpenVPN settings page, so a new
// protocol with its own page needs a case here.
int serverPage(Proto proto)
{
    switch (proto) {
    case WireGuard:
        return PageLoader::PageProtocolWireGuardSettings;
    case Twg:
        return PageLoader::PageProtocolTwgSettings;
    case Ikev2:
        return PageLoader::PageProtocolIKev2Settings;
    case Xray:
        return PageLoader::PageProtocolXraySettings;
    case TorWebSite:
        return PageLoader::PageServiceTorWebsiteSettings;
    case Dns:
        return PageLoader::PageServiceDnsSettings;
    case Sftp:
        return PageLoader::PageServiceSftpSettings;
    case Socks5Proxy:
        return PageLoader::PageServiceSocksProxySettings;
    case MtProxy:
        return PageLoader::PageServiceMtProxySettings;
    case Telemt:
        return PageLoader::PageServiceTelemtSettings;
    default:
        return PageLoader::PageProtocolOpenVpnSettings;
    }
}

// WireGuard and Twg have client pages distinct from their server pages; other protocols get the
// same page that serverPage falls back to.
int clientPage(Proto proto)
{
    switch (proto) {
    case WireGuard:
        return PageLoader::PageProtocolWireGuardClientSettings;
    case Twg:
        return PageLoader::PageProtocolTwgClientSettings;
    default:
        return PageLoader::PageProtocolOpenVpnSettings;
    }
}

// Line ends made uniform: carriage returns dropped and every line, the last
// one included, ended by one line feed.
QString rawConfigText(const QString &config)
{
    // For example, "a\r\nb" loses its carriage return, splits into "a" and "b" and comes out as
    // "a\nb\n". An empty config splits into one empty line and yields a single line feed, so the
    // result is never empty.
    QString text = config;
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString result;
    for (const QString &line : lines) {
        result += line;
        result += QLatin1Char('\n');
    }
    return result;
}

} // namespace

ProtocolsModel::ProtocolsModel(QObject *parent) : QAbstractListModel(parent)
{
}

// No row exists until a configuration with a real container is set, and setting one with None
// takes the row away again.
int ProtocolsModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_config.container == ContainerEnumNS::None ? 0 : 1;
}

QVariant ProtocolsModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    const Proto proto = m_config.getProtocol();
    switch (role) {
    case ProtocolNameRole:
        return ProtocolProps::protocolHumanNames().value(proto);
    case ServerProtocolPageRole:
        return serverPage(proto);
    case ClientProtocolPageRole:
        return clientPage(proto);
    case ProtocolIndexRole:
        return static_cast<int>(proto);
    case ProtocolStringRole:
        return ProtocolProps::protoToString(proto);
    case RawConfigRole:
        return rawConfigText(m_config.getNativeConfig());
    case IsClientProtocolExistsRole:
        // Tests the native config itself, not the rawConfig text, which holds a line feed even
        // when there is no config. A client part with an empty native config counts as not
        // existing.
        return m_config.hasClientConfig() && !m_config.getNativeConfig().isEmpty();
    case IsWireGuardRole:
        return proto == WireGuard;
    case IsTwgRole:
        return proto == Twg;
    case IsOpenVpnRole:
        return proto == OpenVpn;
    case IsXrayRole:
        return proto == Xray;
    case IsSftpRole:
        return proto == Sftp;
    case IsIpsecRole:
        return proto == Ikev2;
    case IsSocks5ProxyRole:
        return proto == Socks5Proxy;
    case IsMtProxyRole:
        return proto == MtProxy;
    case IsTelemtRole:
        return proto == Telemt;
    default:
        return {};
    }
}

// These names are what QML delegates bind to, so renaming one here breaks the bindings that use
// it.
QHash<int, QByteArray> ProtocolsModel::roleNames() const
{
    return {
        {ProtocolNameRole, "protocolName"},
        {ServerProtocolPageRole, "serverProtocolPage"},
        {ClientProtocolPageRole, "clientProtocolPage"},
        {ProtocolIndexRole, "protocolIndex"},
        {ProtocolStringRole, "protocolString"},
        {RawConfigRole, "rawConfig"},
        {IsClientProtocolExistsRole, "isClientProtocolExists"},
        {IsWireGuardRole, "isWireGuard"},
        {IsTwgRole, "isTwg"},
        {IsOpenVpnRole, "isOpenVpn"},
        {IsXrayRole, "isXray"},
        {IsSftpRole, "isSftp"},
        {IsIpsecRole, "isIpsec"},
        {IsSocks5ProxyRole, "isSocks5Proxy"},
        {IsMtProxyRole, "isMtProxy"},
        {IsTelemtRole, "isTelemt"},
    };
}

// A full reset rather than dataChanged, because the row count can go between 0 and 1 and the roles
// depend on the configuration as a whole. The assignment has to stay between the begin and end
// calls so that views drop their old indexes first.
void ProtocolsModel::updateModel(const ContainerConfig &containerConfig)
{
    beginResetModel();
    m_config = containerConfig;
    endResetModel();
}
