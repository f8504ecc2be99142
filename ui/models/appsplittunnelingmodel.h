#pragma once

// The application list of split tunnelling as the settings page shows it:
// one row per listed application, shown (and searched and sorted) by its
// file name.

#include "core/settings/splittunnelingtypes.h"

#include <QAbstractListModel>
#include <QList>

class AppSplitTunnelingModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        // The entry's name (the program's file name), not its path.
        AppPathRole = Qt::UserRole + 1,
    };

    explicit AppSplitTunnelingModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(const QList<tessaro::InstalledAppInfo> &apps);

private:
    QList<tessaro::InstalledAppInfo> m_apps;
};
