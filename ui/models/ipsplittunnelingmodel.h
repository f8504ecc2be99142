#pragma once

// The site list of split tunnelling as the settings page shows it: one row
// per entry, the text the user entered and the address last resolved for it.

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <utility>

class IpSplitTunnelingModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        UrlRole = Qt::UserRole + 1,
        IpRole,
    };

    explicit IpSplitTunnelingModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(const QList<std::pair<QString, QString>> &sites);

private:
    QList<std::pair<QString, QString>> m_sites;
};
