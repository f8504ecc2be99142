#include "tests/ui/support/framestandins.h"

#include <QMetaEnum>

namespace tessaro::uitest {

QString PageControllerStandIn::getPagePath(int page) const
{
    // A number without an enumerator, such as 6, gives null here and so a path with an empty file
    // name; 1 gives "qrc:/ui/qml/Pages2/PageHome.qml".
    const char *key = QMetaEnum::fromType<PageLoader::PageEnum>().valueToKey(page);
    return QStringLiteral("qrc:/ui/qml/Pages2/") + QLatin1String(key ? key : "") + QStringLiteral(".qml");
}

void PageControllerStandIn::closeWindow()
{
    ++closeWindowCalls;
    emit hideMainWindow();
}

// As the page controller does: Escape and Back close the top drawer, or
// reach the frame as escapePressed when no drawer is open.
void PageControllerStandIn::keyPressEvent(int key)
{
    if (key != Qt::Key_Escape && key != Qt::Key_Back)
        return;
    if (m_drawerDepth == 0) {
        emit escapePressed();
        return;
    }
    emit closeTopDrawer();
    // The depth is read again after the signal, because a directly connected handler may already
    // have lowered it to zero.
    if (m_drawerDepth > 0)
        --m_drawerDepth;
}

void PageControllerStandIn::setDrawerDepth(int depth)
{
    if (depth >= 0)
        m_drawerDepth = depth;
}

int PageControllerStandIn::decrementDrawerDepth()
{
    if (m_drawerDepth > 0)
        --m_drawerDepth;
    return m_drawerDepth;
}

bool SubscriptionUiControllerStandIn::getAccountInfo(const QString &serverId, bool reload)
{
    Q_UNUSED(reload)
    accountInfoRequests << serverId;
    return true;
}

int ServersModelStandIn::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ServersModelStandIn::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ServerRow &row = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case ServerIdRole:
        return row.id;
    case HasWriteAccessRole:
        return row.hasWriteAccess;
    case ServerDescriptionRole:
        return QString();
    case IsSubscriptionExpiredRole:
    case IsSubscriptionExpiringSoonRole:
        return false;
    default:
        return {};
    }
}

QHash<int, QByteArray> ServersModelStandIn::roleNames() const
{
    return {{NameRole, "name"},
            {ServerDescriptionRole, "serverDescription"},
            {ServerIdRole, "serverId"},
            {HasWriteAccessRole, "hasWriteAccess"},
            {IsSubscriptionExpiredRole, "isSubscriptionExpired"},
            {IsSubscriptionExpiringSoonRole, "isSubscriptionExpiringSoon"}};
}

void ServersModelStandIn::setRows(const QList<ServerRow> &rows)
{
    // The rows must change between the two reset calls, so that attached views drop their old
    // indexes and read everything again.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int ServersUiControllerStandIn::getServerIndexById(const QString &serverId) const
{
    const QList<ServerRow> rows = m_model->rows();
    for (int i = 0; i < rows.size(); ++i) {
        // The first match wins where ids repeat.
        if (rows.at(i).id == serverId)
            return i;
    }
    return -1;
}

QString ServersUiControllerStandIn::serverName(const QString &serverId) const
{
    for (const ServerRow &row : m_model->rows())
        if (row.id == serverId)
            return row.name;
    return {};
}

bool ServersUiControllerStandIn::hasServerWithWriteAccess() const
{
    for (const ServerRow &row : m_model->rows())
        if (row.hasWriteAccess)
            return true;
    return false;
}

bool ServersUiControllerStandIn::hasServersFromGatewayApi() const
{
    for (const ServerRow &row : m_model->rows())
        if (row.isServerFromGatewayApi)
            return true;
    return false;
}

} // namespace tessaro::uitest
