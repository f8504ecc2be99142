/*
 * Answers questions about container kinds by joining two sources: the static catalogue, which
 * fixes the rows, and the map of installed containers, which decides what is installed and with
 * which settings. Views come in through data and callers with a plain number through the getters,
 * and most of both end in valueAt, so they give the same answers. The map is replaced as a whole
 * by updateModel.
 */
#include "ui/models/containersmodel.h"

#include "core/catalogue/containerprops.h"

#include <QCoreApplication>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using namespace tessaro::ContainerEnumNS;

namespace {

const QList<DockerContainer> &containers()
{
    // Filled on the first call and then kept, so the number and order of the rows stay the same
    // while the program runs.
    static const QList<DockerContainer> all = ContainerProps::allContainers();
    return all;
}

// The first TessaroWG kind installed on the user's own server (or not
// installed at all) shows its legacy name and description; an imported
// third-party config shows the catalogue's.
bool showsLegacyTwg(DockerContainer container, const tessaro::ContainersMap &installed)
{
    if (container != Twg)
        return false;
    const auto it = installed.constFind(container);
    // The end test must come first: a kind that is not installed has no entry to ask about
    // third-party origin, and it counts as legacy.
    return it == installed.constEnd() || !it->isThirdPartyConfig();
}

} // namespace

ContainersModel::ContainersModel(QObject *parent) : QAbstractListModel(parent)
{
}

int ContainersModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return static_cast<int>(containers().size());
}

QVariant ContainersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0
        || index.row() >= rowCount())
        return {};
    return valueAt(index.row(), role);
}

// Works from a bare row number so that the getters can use it without a model index. It checks the
// range itself: row -1 gives an invalid QVariant, which getContainerConfig turns into an empty
// object and isSupportedByCurrentPlatform into false.
QVariant ContainersModel::valueAt(int row, int role) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const DockerContainer container = containers().at(row);
    const auto installed = m_containers.constFind(container);
    // The iterator may be read only when this is true; the roles below that use the entry test it
    // first.
    const bool isInstalled = installed != m_containers.constEnd();
    const tessaro::ServiceType service = ContainerProps::containerService(container);

    switch (role) {
    case NameRole:
        if (showsLegacyTwg(container, m_containers))
            return QStringLiteral("Halvorine Legacy");
        return ContainerProps::containerHumanNames().value(container);
    case DescriptionRole:
        if (showsLegacyTwg(container, m_containers))
            return QCoreApplication::translate(
                "QObject", "Halvorine is a fast, modern and secure protocol. It gives high speed and stable work "
                           "even in difficult network conditions.");
        return ContainerProps::containerDescriptions().value(container);
    case DetailedDescriptionRole:
        return ContainerProps::containerDetailedDescriptions().value(container);
    case ServiceTypeRole:
        return static_cast<int>(service);
    case ConfigRole:
        // None gets an empty object even if the map has an entry for it.
        if (isInstalled && container != None)
            return installed->toJson();
        return QJsonObject();
    case IsThirdPartyConfigRole:
        return isInstalled && installed->isThirdPartyConfig();
    case DockerContainerRole:
        return static_cast<int>(container);
    case ContainerStringRole:
        return ContainerProps::containerToString(container);
    case IsEasySetupContainerRole:
        return ContainerProps::isEasySetupContainer(container);
    case EasySetupHeaderRole:
        return ContainerProps::easySetupHeader(container);
    case EasySetupDescriptionRole:
        return ContainerProps::easySetupDescription(container);
    case EasySetupOrderRole:
        return ContainerProps::easySetupOrder(container);
    case IsInstallationAllowedRole:
        return isInstallationAllowed(container);
    case IsInstalledRole:
        return isInstalled;
    case IsCurrentlyProcessedRole:
        // The processed index is compared with the container's enumeration value, not with the
        // row.
        return static_cast<int>(container) == m_processedContainerIndex;
    case IsSupportedRole:
        return ContainerProps::isSupportedByCurrentPlatform(container);
    case IsShareableRole:
        return ContainerProps::isShareable(container);
    case IsUnsupportedContainerRole:
        return ContainerProps::isUnsupportedContainer(container);
    case InstallPageOrderRole:
        return ContainerProps::installPageOrder(container);
    case IsVpnContainerRole:
        // This and the next role test for one service type each, so a kind of some third type
        // answers false to both.
        return service == tessaro::ProtocolEnumNS::Vpn;
    case IsServiceContainerRole:
        return service == tessaro::ProtocolEnumNS::Other;
    case IsIpsecRole:
        return container == Ipsec;
    case IsDnsRole:
        return container == Dns;
    case IsSftpRole:
        return container == Sftp;
    case IsTorWebsiteRole:
        return container == TorWebSite;
    case IsSocks5ProxyRole:
        return container == Socks5Proxy;
    case IsMtProxyRole:
        return container == MtProxy;
    case IsTelemtRole:
        return container == Telemt;
    default:
        return {};
    }
}

QHash<int, QByteArray> ContainersModel::roleNames() const
{
    // UnusedRole has no name here and ends in the default branch of valueAt. It only keeps its
    // place in the enumeration: with Qt::UserRole at 256, NameRole is 257, UnusedRole 272 and
    // IsSupportedRole 273. Removing it would shift the roles after it by one.
    return {
        {NameRole, "name"},
        {DescriptionRole, "description"},
        {DetailedDescriptionRole, "detailedDescription"},
        {ServiceTypeRole, "serviceType"},
        {ConfigRole, "config"},
        {IsThirdPartyConfigRole, "isThirdPartyConfig"},
        {DockerContainerRole, "dockerContainer"},
        {ContainerStringRole, "containerString"},
        {IsEasySetupContainerRole, "isEasySetupContainer"},
        {EasySetupHeaderRole, "easySetupHeader"},
        {EasySetupDescriptionRole, "easySetupDescription"},
        {EasySetupOrderRole, "easySetupOrder"},
        {IsInstallationAllowedRole, "isInstallationAllowed"},
        {IsInstalledRole, "isInstalled"},
        {IsCurrentlyProcessedRole, "isCurrentlyProcessed"},
        {IsSupportedRole, "isSupported"},
        {IsShareableRole, "isShareable"},
        {IsUnsupportedContainerRole, "isUnsupportedContainer"},
        {InstallPageOrderRole, "installPageOrder"},
        {IsVpnContainerRole, "isVpnContainer"},
        {IsServiceContainerRole, "isServiceContainer"},
        {IsIpsecRole, "isIpsec"},
        {IsDnsRole, "isDns"},
        {IsSftpRole, "isSftp"},
        {IsTorWebsiteRole, "isTorWebsite"},
        {IsSocks5ProxyRole, "isSocks5Proxy"},
        {IsMtProxyRole, "isMtProxy"},
        {IsTelemtRole, "isTelemt"},
    };
}

void ContainersModel::openContainerSettings(int containerIndex)
{
    Q_UNUSED(containerIndex)
}

void ContainersModel::updateModel(const tessaro::ContainersMap &containers)
{
    // The rows themselves stay, but a new map can change the name, description, config and
    // installed state of many of them at once, hence a full reset in place of single signals.
    beginResetModel();
    m_containers = containers;
    endResetModel();
}

void ContainersModel::setProcessedContainerIndex(int containerIndex)
{
    m_processedContainerIndex = containerIndex;
}

QString ContainersModel::getProcessedContainerName() const
{
    if (m_processedContainerIndex < 0 || m_processedContainerIndex >= rowCount())
        return {};
    // The stored number serves as a row here and as a container id in IsCurrentlyProcessedRole, so
    // both agree only while the catalogue lists the kinds in the order of their ids.
    return valueAt(m_processedContainerIndex, NameRole).toString();
}

QJsonObject ContainersModel::getContainerConfig(int containerIndex) const
{
    return valueAt(containerIndex, ConfigRole).toJsonObject();
}

bool ContainersModel::isSupportedByCurrentPlatform(int containerIndex) const
{
    return valueAt(containerIndex, IsSupportedRole).toBool();
}

bool ContainersModel::isServiceContainer(int containerIndex) const
{
    // The role carries the service type as an int, so it is read back as one before the
    // comparison.
    return valueAt(containerIndex, ServiceTypeRole).toInt() == tessaro::ProtocolEnumNS::Other;
}

bool ContainersModel::hasInstalledServices() const
{
    // Only the keys of the installed map matter here; kinds that merely stand in the catalogue are
    // not counted, and an empty map gives false.
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        if (ContainerProps::containerService(it.key()) == tessaro::ProtocolEnumNS::Other)
            return true;
    }
    return false;
}

bool ContainersModel::hasInstalledProtocols() const
{
    // The same walk as in hasInstalledServices, stopping at the first VPN kind. A map that holds
    // only services gives false here and true there.
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        if (ContainerProps::containerService(it.key()) == tessaro::ProtocolEnumNS::Vpn)
            return true;
    }
    return false;
}

bool ContainersModel::isInstallationAllowed(DockerContainer container) const
{
    // Twg is refused for new installations although the model still shows it, with its legacy
    // name, and still reports an installed one.
    return container != Twg && !ContainerProps::isUnsupportedContainer(container);
}

int ContainersModel::defaultProtocol(int containerIndex) const
{
    return static_cast<int>(ContainerProps::defaultProtocol(static_cast<DockerContainer>(containerIndex)));
}
