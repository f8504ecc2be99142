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
};
