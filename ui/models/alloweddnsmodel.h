#pragma once

// The allowed DNS servers (reachable while the kill switch blocks traffic)
// as the settings page shows them: one address per row.

#include <QAbstractListModel>
#include <QStringList>

class AllowedDnsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        IpRole = Qt::UserRole + 1,
    };

    explicit AllowedDnsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(const QStringList &dnsServers);

private:
    QStringList m_dnsServers;
};
