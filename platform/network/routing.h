#pragma once

// The routing queries of the client: the interface of the best route to an
// address, and the adapters with their IPv4 addresses and default gateways.
// Windows answers them with its IP helper functions; here the Linux kernel
// answers them (a netlink route lookup and /proc/net/route). The parsing and
// choosing parts are pure functions so that they can be tested on their own.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include "platform/platformerrors.h"

namespace tessaro::platform {

// Adapter query flag: include the default gateways of every adapter.
constexpr quint32 kIncludeGateways = 0x0080;

// One row of the kernel's IPv4 routing table. Addresses are in host byte
// order (as QHostAddress(quint32) takes them).
struct Ipv4Route
{
    QString interfaceName;
    quint32 destination = 0;
    quint32 gateway = 0;
    quint32 mask = 0;
    quint32 flags = 0;
    int metric = 0;

    bool isUp() const { return flags & 0x0001; }       // RTF_UP
    bool hasGateway() const { return flags & 0x0002; } // RTF_GATEWAY
    bool isDefault() const { return destination == 0 && mask == 0; }
};

// Reads the text of /proc/net/route; lines that do not parse are skipped.
QList<Ipv4Route> parseProcNetRoute(const QByteArray &text);

// The kernel's IPv4 routing table; false when it cannot be read.
bool readIpv4Routes(QList<Ipv4Route> &routes);

// An adapter as the client sees it: its interface index and name, its
// addresses and its default gateways (the preferred one first).
struct AdapterAddresses
{
    int index = 0;
    QString name;
    QList<QHostAddress> addresses;
    QList<QHostAddress> gateways;
};

// Fills in each adapter's IPv4 default gateways from the routing table: the
// default routes through the adapter that are up and have a gateway, the
// lowest metric first (table order among equal metrics).
void assignDefaultGateways(QList<AdapterAddresses> &adapters, const QList<Ipv4Route> &routes);

// The system's adapters in interface order with their addresses of the given
// family (AF_INET, AF_INET6 or AF_UNSPEC for both); with kIncludeGateways in
// flags also their IPv4 default gateways. Returns kErrorSuccess or an error.
quint32 readAdapters(int family, quint32 flags, QList<AdapterAddresses> &adapters);

// The interface index of the kernel's best route to an IPv4 address (host
// byte order), asked over netlink; -1 when there is no route.
int bestRouteInterfaceIndex(quint32 destination);

} // namespace tessaro::platform
