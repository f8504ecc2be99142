/*
 * Keeps a list of saved Xray server settings, shows it to views as rows, and mirrors it in the
 * application settings as one JSON array. The constructor and reload fill m_snapshots through
 * load; creating and importing both end in append, which, like removeConfig, stores the whole
 * changed list before touching m_snapshots and telling the views. The same pair of JSON helpers
 * serves the stored list and the exported text. Applying a snapshot goes the other way, from
 * m_snapshots into the settings model, and stores nothing here.
 */
#include "ui/models/xrayconfigsnapshotsmodel.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "ui/models/modelrows.h"
#include "ui/models/xrayconfigmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("XrayConfigSnapshotsModel"));

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

XrayConfigSnapshot snapshotFromJson(const QJsonValue &value)
{
    XrayConfigSnapshot snapshot;
    const QJsonObject object = value.toObject();
    // A missing or wrongly typed member becomes an empty value here instead of an error, so a
    // damaged stored entry still makes a row. Imported text has its member types checked by
    // isSnapshotObject first.
    snapshot.id = object.value(QLatin1String("id")).toString();
    snapshot.displayName = object.value(QLatin1String("displayName")).toString();
    snapshot.createdAt = QDateTime::fromString(object.value(QLatin1String("createdAt")).toString(), Qt::ISODate);
    snapshot.serverConfig = XrayServerConfig::fromJson(object.value(QLatin1String("serverConfig")).toObject());
    return snapshot;
}

QJsonObject snapshotToJson(const XrayConfigSnapshot &snapshot)
{
    // Qt::ISODate keeps whole seconds only, and writes a local time, as currentDateTime gives,
    // without an offset; snapshotFromJson reads such text back as local time.
    return {
        {QStringLiteral("id"), snapshot.id},
        {QStringLiteral("displayName"), snapshot.displayName},
        {QStringLiteral("createdAt"), snapshot.createdAt.toString(Qt::ISODate)},
        {QStringLiteral("serverConfig"), snapshot.serverConfig.toJson()},
    };
}

// An exported snapshot: an object whose members, when present, have the
// types an export writes.
bool isSnapshotObject(const QJsonValue &value)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    const QJsonValue config = object.value(QLatin1String("serverConfig"));
    // Absent and null differ: an absent member is undefined and passes, while "serverConfig": null
    // is neither undefined nor an object and is refused.
    if (!config.isUndefined() && !config.isObject())
        return false;
    for (const char *text : {"id", "displayName", "createdAt"}) {
        const QJsonValue member = object.value(QLatin1String(text));
        if (!member.isUndefined() && !member.isString())
            return false;
    }
    return true;
}

} // namespace

XrayConfigSnapshotsModel::XrayConfigSnapshotsModel(SecureAppSettingsRepository *appSettings,
                                                   XrayConfigModel *xrayConfigModel, QObject *parent)
    : QAbstractListModel(parent), m_appSettings(appSettings), m_xrayConfigModel(xrayConfigModel)
{
    // Needs no model reset, since no view can be attached yet. The repository is held by a plain
    // pointer, so it must stay alive as long as this model loads or saves.
    load();
}

int XrayConfigSnapshotsModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return static_cast<int>(m_snapshots.size());
}

QVariant XrayConfigSnapshotsModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    const XrayConfigSnapshot &snapshot = m_snapshots.at(index.row());
    switch (role) {
    case ConfigIdRole:
        return snapshot.id;
    case ConfigNameRole:
        return snapshot.displayName;
    case ConfigDateRole:
        // Text for display, day first: 5 March 2024, 14:07 gives "05.03.2024 14:07". An invalid
        // date gives an empty string.
        return snapshot.createdAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    default:
        return {};
    }
}

QHash<int, QByteArray> XrayConfigSnapshotsModel::roleNames() const
{
    return {{ConfigIdRole, "configId"}, {ConfigNameRole, "configName"}, {ConfigDateRole, "configDate"}};
}

// Starts from the labels "RAW (TCP)" and "None" and replaces them only for exact, case-sensitive
// matches, so an empty or unknown value keeps the default label. Transport "mkcp" with security
// "tls" gives "mKCP TLS"; two empty values give "RAW (TCP) None".
QString XrayConfigSnapshotsModel::displayNameFor(const XrayServerConfig &serverConfig)
{
    QString transport = QStringLiteral("RAW (TCP)");
    if (serverConfig.transport == QLatin1String("xhttp"))
        transport = QStringLiteral("XHTTP");
    else if (serverConfig.transport == QLatin1String("mkcp"))
        transport = QStringLiteral("mKCP");
    QString security = QStringLiteral("None");
    if (serverConfig.security == QLatin1String("tls"))
        security = QStringLiteral("TLS");
    else if (serverConfig.security == QLatin1String("reality"))
        security = QStringLiteral("Reality");
    return QStringLiteral("%1 %2").arg(transport, security).trimmed();
}

void XrayConfigSnapshotsModel::load()
{
    // Cleared before the early returns, so a reload that finds nothing usable ends with an empty
    // list, not the previous one.
    m_snapshots.clear();
    if (!m_appSettings)
        return;
    const QByteArray stored = m_appSettings->getXraySavedConfigs();
    if (stored.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    // Bytes that do not parse give a null document, which is not an array either, so both cases
    // end here.
    if (!document.isArray()) {
        logger.warning() << "the saved Xray settings are not a list; none are shown";
        return;
    }
    const QJsonArray entries = document.array();
    for (const QJsonValue &entry : entries)
        m_snapshots.append(snapshotFromJson(entry));
}

bool XrayConfigSnapshotsModel::save(const QList<XrayConfigSnapshot> &snapshots) const
{
    // Without a repository there is nothing to write, and true lets append and removeConfig go on
    // with a list held in memory only.
    if (!m_appSettings)
        return true;
    QJsonArray entries;
    for (const XrayConfigSnapshot &snapshot : snapshots)
        entries.append(snapshotToJson(snapshot));
    if (m_appSettings->setXraySavedConfigs(QJsonDocument(entries).toJson(QJsonDocument::Compact)))
        return true;
    logger.warning() << "the saved Xray settings could not be stored";
    return false;
}

bool XrayConfigSnapshotsModel::append(const XrayConfigSnapshot &snapshot)
{
    // The change is tried on a copy, because save needs the complete future list while m_snapshots
    // must still match what the views know.
    QList<XrayConfigSnapshot> changed = m_snapshots;
    changed.append(snapshot);
    if (!save(changed))
        return false;
    // The count before the insertion is the new row's number: with three snapshots (rows 0 to 2)
    // the new one is announced as row 3.
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_snapshots.append(snapshot);
    endInsertRows();
    return true;
}

void XrayConfigSnapshotsModel::reload()
{
    // load changes m_snapshots without telling the views, so the reset has to enclose it.
    beginResetModel();
    load();
    endResetModel();
}

bool XrayConfigSnapshotsModel::createFromCurrent(const XrayServerConfig &serverConfig)
{
    XrayConfigSnapshot snapshot;
    snapshot.id = newId();
    snapshot.displayName = displayNameFor(serverConfig);
    snapshot.createdAt = QDateTime::currentDateTime();
    snapshot.serverConfig = serverConfig;
    // append sends no failure signal itself; each caller picks its own, saveFailed here and
    // importFailed in importFromJson.
    if (append(snapshot))
        return true;
    emit saveFailed(tr("The settings could not be saved"));
    return false;
}

// Only hands back a copy of the stored settings, or default ones for an out-of-range row;
// applyConfigToCurrentModel passes them on to the settings model.
XrayServerConfig XrayConfigSnapshotsModel::applyConfig(int index) const
{
    if (index < 0 || index >= m_snapshots.size())
        return XrayServerConfig();
    return m_snapshots.at(index).serverConfig;
}

bool XrayConfigSnapshotsModel::removeConfig(int index)
{
    if (index < 0 || index >= m_snapshots.size())
        return false;
    QList<XrayConfigSnapshot> changed = m_snapshots;
    changed.removeAt(index);
    if (!save(changed)) {
        emit saveFailed(tr("The settings could not be deleted"));
        return false;
    }
    beginRemoveRows(QModelIndex(), index, index);
    m_snapshots.removeAt(index);
    endRemoveRows();
    // Sent once the row is gone: index is its former place, where the next snapshot may now stand.
    emit configRemoved(index);
    return true;
}

QString XrayConfigSnapshotsModel::exportToJson(int index) const
{
    if (index < 0 || index >= m_snapshots.size())
        return {};
    return QString::fromUtf8(QJsonDocument(snapshotToJson(m_snapshots.at(index))).toJson(QJsonDocument::Indented));
}

bool XrayConfigSnapshotsModel::importFromJson(const QString &jsonString)
{
    // Only a bounded text that holds one exported snapshot is read; anything
    // else leaves the list as it is.
    QJsonDocument document;
    // The size counts UTF-16 units, not bytes. Longer text is never parsed: the document stays
    // null and fails the check below like malformed JSON.
    if (jsonString.size() <= kMaxImportSize)
        document = QJsonDocument::fromJson(jsonString.toUtf8());
    if (!document.isObject() || !isSnapshotObject(document.object())) {
        emit importFailed(tr("Invalid JSON format"));
        return false;
    }
    XrayConfigSnapshot snapshot = snapshotFromJson(document.object());
    if (snapshot.id.isEmpty())
        snapshot.id = newId();
    if (snapshot.displayName.isEmpty())
        snapshot.displayName = displayNameFor(snapshot.serverConfig);
    // The date carried by the text is replaced, so the row shows when it was imported.
    snapshot.createdAt = QDateTime::currentDateTime();
    if (!append(snapshot)) {
        emit importFailed(tr("The settings could not be saved"));
        return false;
    }
    return true;
}

bool XrayConfigSnapshotsModel::createFromCurrentModel()
{
    // QPointer turns null when the settings model is destroyed; the result is then false, without
    // saveFailed.
    return m_xrayConfigModel && createFromCurrent(m_xrayConfigModel->getProtocolConfig().serverConfig);
}

void XrayConfigSnapshotsModel::applyConfigToCurrentModel(int index)
{
    if (!m_xrayConfigModel)
        return;
    const XrayServerConfig serverConfig = applyConfig(index);
    // Settings with an empty port are not passed on, so the settings model keeps what it has.
    if (!serverConfig.port.isEmpty())
        m_xrayConfigModel->applyServerConfig(serverConfig);
}
