#pragma once

// Network helpers shared by the config records, the script variables, the
// VPN connection and the settings pages: IPv4, subnet and domain checks, name
// resolution, and the queries for the adapter that routes to an address and
// for the IPv4 default gateway. The operating-system queries themselves live
// in platform/; the choosing logic is here, in pure functions.

#include <QHostAddress>
#include <QNetworkInterface>
#include <QObject>
#include <QPair>
#include <QRegExp>
#include <QRegularExpression>
#include <QString>

#include "platform/network/routing.h"

class NetworkUtilities : public QObject
{
public:
    // true for a dotted IPv4 address (exactly three dots, parsed as IPv4).
    static bool checkIPv4Format(const QString &text);
    // true for an IPv4 address, alone or followed by "/" and a mask 0..32.
    static bool checkIPv4OrSubnet(const QString &text);

    // The validation expressions used by the settings models and pages.
    static QRegExp domainRegExp();
    static QRegularExpression ipv4RegularExpression();
    static QRegExp ipv4WithSubnetRegExp();

    // An address text is returned unchanged; a host name is resolved (blocking)
    // and the first address of the answer is returned, or empty.
    static QString resolveHostAddress(const QString &host);

    // The interface index of the best route to an IPv4 address, or -1.
    static int getInternetAdapterIndex(const QHostAddress &destination);

    // The system's adapters of an address family (AF_INET, AF_INET6,
    // AF_UNSPEC); flags as tessaro::platform::kIncludeGateways. Returns 0 on
    // success, else the system's error code (and adapters stays empty).
    static quint32 getAdaptersAddresses(int family, quint32 flags,
                                        QList<tessaro::platform::AdapterAddresses> &adapters);

    // The IPv4 default gateway and its interface (empty text and an invalid
    // interface when there is none).
    static QPair<QString, QNetworkInterface> getIpv4GatewayAndInterface();

    // The choice behind getIpv4GatewayAndInterface: looking only at each
    // adapter's first gateway, the last adapter whose first gateway is IPv4
    // wins. Returns the gateway text and the adapter's index (0 when none).
    static QPair<QString, int> chooseIpv4Gateway(const QList<tessaro::platform::AdapterAddresses> &adapters);
};
