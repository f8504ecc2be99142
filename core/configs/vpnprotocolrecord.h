#pragma once

// The shape shared by the VPN protocol records: a server part (what was
// installed on the server, at the top level of the protocol section) and an
// optional client part (the config issued to this device, under
// "last_config"). Each record derives from this template with its own part
// types, so that every record is a type of its own.

#include "core/configs/jsonfields.h"

#include <QJsonObject>

#include <optional>

namespace tessaro {

template <typename Derived, typename Server, typename Client>
struct VpnProtocolRecord
{
    using ServerConfig = Server;
    using ClientConfig = Client;

    Server serverConfig;
    std::optional<Client> clientConfig;

    // Never fails: a "last_config" that is empty, not JSON or not an object
    // leaves the client part absent.
    static Derived fromJson(const QJsonObject &section)
    {
        Derived record;
        record.serverConfig = Server::fromJson(section);
        if (const auto client = json::readLastConfig(section))
            record.clientConfig = Client::fromJson(*client);
        return record;
    }

    QJsonObject toJson() const
    {
        QJsonObject section = serverConfig.toJson();
        if (clientConfig)
            json::writeLastConfig(section, clientConfig->toJson());
        return section;
    }

    bool hasClientConfig() const { return clientConfig.has_value(); }
    void clearClientConfig() { clientConfig.reset(); }
    void setClientConfig(const Client &client) { clientConfig = client; }

    // Whether the server parts describe the same installation (no reinstall
    // needed); for the records whose server part can tell.
    bool isServerSettingsEqual(const Derived &other) const
    {
        return serverConfig.isServerSettingsEqual(other.serverConfig);
    }

    bool operator==(const VpnProtocolRecord &) const = default;
};

} // namespace tessaro
