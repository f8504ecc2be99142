#pragma once

// The benefits of the selected gateway service, for the service pages.

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QString>

class ApiBenefitsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { IconRole = Qt::UserRole + 1, TitleRole, BodyRole, LinkRole };

    struct BenefitItem
    {
        QString icon; // image URL
        QString title;
        QString body;
        bool isLink = false;
    };

    explicit ApiBenefitsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The service's "benefits"; objects with an empty title and body are
    // left out.
    void updateModel(const QJsonArray &benefits);

    // "qrc:..." as it is; a known icon name as its image; anything else the
    // info icon.
    static QString resolveIconSource(const QString &icon);

private:
    QList<BenefitItem> m_benefits;
};
