#pragma once

// The IKEv2 protocol record: the server host and the optional client part
// (certificate bundle and connection parameters) issued to this device.
// IKEv2 has no port and no transport of its own.

#include "core/configs/vpnprotocolrecord.h"

#include <QJsonObject>
#include <QString>

namespace tessaro {

struct Ikev2ServerConfig
{
    QString hostName;
    bool isThirdPartyConfig = false;

    static Ikev2ServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const Ikev2ServerConfig &) const = default;
};

struct Ikev2ClientConfig
{
    QString config; // the connection parameters as text
    QString hostName;
    QString userName; // the client's name on the server
    QString cert;     // the client certificate bundle as text
    QString password; // the password of that bundle
    QString clientId;

    static Ikev2ClientConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const Ikev2ClientConfig &) const = default;
};

struct Ikev2ProtocolConfig : VpnProtocolRecord<Ikev2ProtocolConfig, Ikev2ServerConfig, Ikev2ClientConfig>
{
    using VpnProtocolRecord::setClientConfig;
    // Creates or overwrites the client part.
    void setClientConfig(const QString &config, const QString &hostName, const QString &userName, const QString &cert,
                         const QString &password, const QString &clientId)
    {
        clientConfig = Ikev2ClientConfig{config, hostName, userName, cert, password, clientId};
    }

    bool operator==(const Ikev2ProtocolConfig &) const = default;
};

} // namespace tessaro
