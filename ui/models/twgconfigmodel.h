#pragma once

// The settings of one TessaroWG container (legacy and current kind) while a
// protocol settings page edits them: one row whose roles are the record's
// texts. updateModel fills the fixed defaults into empty fields and keeps a
// copy as loaded; getProtocolConfig drops the issued client part when the
// server settings were changed, since that client config no longer matches.

#include "core/catalogue/containerprops.h"
#include "core/configs/twgprotocolconfig.h"

#include <QAbstractListModel>

class TwgConfigModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SubnetAddressRole = Qt::UserRole + 1,
        PortRole,
        ClientMtuRole,
        ClientJunkPacketCountRole,
        ClientJunkPacketMinSizeRole,
        ClientJunkPacketMaxSizeRole,
        ClientSpecialJunk1Role,
        ClientSpecialJunk2Role,
        ClientSpecialJunk3Role,
        ClientSpecialJunk4Role,
        ClientSpecialJunk5Role,
        ServerJunkPacketCountRole,
        ServerJunkPacketMinSizeRole,
        ServerJunkPacketMaxSizeRole,
        ServerInitPacketJunkSizeRole,
        ServerResponsePacketJunkSizeRole,
        ServerCookieReplyPacketJunkSizeRole,
        ServerTransportPacketJunkSizeRole,
        ServerInitPacketMagicHeaderRole,
        ServerResponsePacketMagicHeaderRole,
        ServerUnderloadPacketMagicHeaderRole,
        ServerTransportPacketMagicHeaderRole,
        ServerSpecialJunk1Role,
        ServerSpecialJunk2Role,
        ServerSpecialJunk3Role,
        ServerSpecialJunk4Role,
        ServerSpecialJunk5Role,
        IsTwg2Role,
    };

    // The defaults filled into empty fields (padding defaults keep every
    // padded message size apart; the headers are distinct).
    struct Defaults
    {
        static constexpr const char *subnetAddress = "10.8.1.0";
        static constexpr const char *port = "55424";
        static constexpr const char *clientMtu = "1376";
        static constexpr const char *junkPacketCount = "4";
        static constexpr const char *junkPacketMinSize = "10";
        static constexpr const char *junkPacketMaxSize = "50";
        static constexpr const char *initPacketJunkSize = "50";
        static constexpr const char *responsePacketJunkSize = "100";
        static constexpr const char *cookieReplyPacketJunkSize = "20";
        static constexpr const char *transportPacketJunkSize = "10";
        static constexpr const char *initPacketMagicHeader = "1020325451";
        static constexpr const char *responsePacketMagicHeader = "3288052141";
        static constexpr const char *underloadPacketMagicHeader = "1766607858";
        static constexpr const char *transportPacketMagicHeader = "2528465083";
    };

    explicit TwgConfigModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::TwgProtocolConfig &protocolConfig);
    tessaro::TwgProtocolConfig getProtocolConfig();

    bool isServerSettingsEqual() const;
    // Checks of the page's text fields before a save.
    bool isHeadersEqual(const QString &h1, const QString &h2, const QString &h3, const QString &h4) const;
    bool isPacketSizeEqual(int s1, int s2, int s3, int s4) const;

private:
    QString *field(int role, bool createClient);
    const QString *field(int role) const;

    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    tessaro::TwgProtocolConfig m_current;
    tessaro::TwgProtocolConfig m_loaded;
};
