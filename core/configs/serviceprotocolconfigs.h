#pragma once

// The records of the service containers that hold settings only (no client
// part): SFTP file storage, SOCKS5 proxy, the Tor web site and the private
// DNS resolver. Every key is written only when its text is not empty. A
// section imported from elsewhere keeps its "isThirdPartyConfig" flag, which
// decides the kind of the server that holds it.

#include <QJsonObject>
#include <QString>

namespace tessaro {

// The port of a service and the account it was installed with.
template <typename Derived>
struct ServiceAccountConfig
{
    QString port;
    QString userName;
    QString password;
    bool isThirdPartyConfig = false;

    static Derived fromJson(const QJsonObject &json)
    {
        Derived record;
        record.readAccount(json);
        return record;
    }
    QJsonObject toJson() const;

    bool operator==(const ServiceAccountConfig &) const = default;

protected:
    void readAccount(const QJsonObject &json);
};

struct SftpProtocolConfig : ServiceAccountConfig<SftpProtocolConfig>
{
    bool operator==(const SftpProtocolConfig &) const = default;
};

struct Socks5ProxyProtocolConfig : ServiceAccountConfig<Socks5ProxyProtocolConfig>
{
    bool operator==(const Socks5ProxyProtocolConfig &) const = default;
};

extern template struct ServiceAccountConfig<SftpProtocolConfig>;
extern template struct ServiceAccountConfig<Socks5ProxyProtocolConfig>;

struct TorProtocolConfig
{
    QString site; // the onion address of the published web site
    bool isThirdPartyConfig = false;

    static TorProtocolConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const TorProtocolConfig &) const = default;
};

struct DnsProtocolConfig
{
    bool isThirdPartyConfig = false;

    static DnsProtocolConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const DnsProtocolConfig &) const = default;
};

} // namespace tessaro
