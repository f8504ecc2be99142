#pragma once

// Named copies ("snapshots") of Xray server settings kept on this machine
// under the application setting "Xray/savedConfigs": created from the
// settings the Xray settings model shows, applied to it again later,
// exported to and imported from JSON text.

#include "core/configs/xrayprotocolconfig.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QPointer>

class SecureAppSettingsRepository;
class XrayConfigModel;

struct XrayConfigSnapshot
{
    QString id;
    QString displayName;
    QDateTime createdAt;
    tessaro::XrayServerConfig serverConfig;
};

class XrayConfigSnapshotsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ConfigIdRole = Qt::UserRole + 1,
        ConfigNameRole,
        ConfigDateRole,
    };

    // The largest import text read.
    static constexpr qsizetype kMaxImportSize = 1024 * 1024;

    // Loads the stored list. xrayConfigModel may be null.
    XrayConfigSnapshotsModel(SecureAppSettingsRepository *appSettings, XrayConfigModel *xrayConfigModel,
                             QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // "<transport label> <security label>", e.g. "XHTTP Reality".
    static QString displayNameFor(const tessaro::XrayServerConfig &serverConfig);

public slots:
    void reload();
    // Creating, importing and removing change the list only once the changed
    // list is stored: false (saveFailed, or importFailed for an import) when
    // it could not be, and the list stays as it was.
    bool createFromCurrent(const tessaro::XrayServerConfig &serverConfig);
    tessaro::XrayServerConfig applyConfig(int index) const;
    bool removeConfig(int index);
    QString exportToJson(int index) const;
    bool importFromJson(const QString &jsonString);
    bool createFromCurrentModel();
    void applyConfigToCurrentModel(int index);

    // The snapshots page's files: one snapshot written as its exported JSON
    // (owner-only, atomically), or read from a file of at most
    // kMaxImportSize bytes. A file that is too large, is not one snapshot,
    // or holds settings the Xray settings page would refuse (port, SNI,
    // host, path) is not imported: importFailed tells why, false.
    bool exportToFile(int index, const QString &fileName) const;
    // The file offered for an export: the snapshot's name in the user's
    // documents folder, without characters a file name cannot hold.
    QString exportFileSuggestion(int index) const;
    bool importFromFile(const QString &fileName);

signals:
    void configApplied(int index);
    void configRemoved(int index);
    void importFailed(const QString &errorMessage);
    void saveFailed(const QString &errorMessage);

private:
    void load();
    // Stores the list; false when it could not be stored.
    bool save(const QList<XrayConfigSnapshot> &snapshots) const;
    bool append(const XrayConfigSnapshot &snapshot);

    SecureAppSettingsRepository *m_appSettings;
    QPointer<XrayConfigModel> m_xrayConfigModel;
    QList<XrayConfigSnapshot> m_snapshots;
};
