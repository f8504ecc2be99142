#include "platform/network/routing.h"

#include <QFile>
#include <QNetworkInterface>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace tessaro::platform {

namespace {

// /proc/net/route prints each address as the hexadecimal value of its
// network-order bytes read as a native integer.
bool parseRouteAddress(const QByteArray &field, quint32 &out)
{
    bool ok = false;
    const quint32 raw = field.toUInt(&ok, 16);
    if (!ok || field.size() != 8)
        return false;
    out = qFromBigEndian(raw);
    return true;
}

} // namespace

QList<Ipv4Route> parseProcNetRoute(const QByteArray &text)
{
    QList<Ipv4Route> routes;
    const QList<QByteArray> lines = text.split('\n');
    // The first line names the columns: Iface Destination Gateway Flags
    // RefCnt Use Metric Mask MTU Window IRTT.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 8)
            continue;
        Ipv4Route route;
        route.interfaceName = QString::fromUtf8(fields.at(0));
        bool flagsOk = false;
        bool metricOk = false;
        route.flags = fields.at(3).toUInt(&flagsOk, 16);
        route.metric = fields.at(6).toInt(&metricOk, 10);
        if (route.interfaceName.isEmpty() || !flagsOk || !metricOk ||
            !parseRouteAddress(fields.at(1), route.destination) || !parseRouteAddress(fields.at(2), route.gateway) ||
            !parseRouteAddress(fields.at(7), route.mask))
            continue;
        routes.append(route);
    }
    return routes;
}

bool readIpv4Routes(QList<Ipv4Route> &routes)
{
    QFile file(QStringLiteral("/proc/net/route"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    routes = parseProcNetRoute(file.readAll());
    return true;
}

void assignDefaultGateways(QList<AdapterAddresses> &adapters, const QList<Ipv4Route> &routes)
{
    for (AdapterAddresses &adapter : adapters) {
        QList<Ipv4Route> defaults;
        for (const Ipv4Route &route : routes) {
            if (route.interfaceName == adapter.name && route.isUp() && route.hasGateway() && route.isDefault())
                defaults.append(route);
        }
        std::stable_sort(defaults.begin(), defaults.end(),
                         [](const Ipv4Route &a, const Ipv4Route &b) { return a.metric < b.metric; });
        adapter.gateways.clear();
        for (const Ipv4Route &route : defaults)
            adapter.gateways.append(QHostAddress(route.gateway));
    }
}

quint32 readAdapters(int family, quint32 flags, QList<AdapterAddresses> &adapters)
{
    if (family != AF_INET && family != AF_INET6 && family != AF_UNSPEC)
        return kErrorNotSupported;

    adapters.clear();
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        AdapterAddresses adapter;
        adapter.index = iface.index();
        adapter.name = iface.name();
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if ((family == AF_INET && ip.protocol() != QAbstractSocket::IPv4Protocol) ||
                (family == AF_INET6 && ip.protocol() != QAbstractSocket::IPv6Protocol))
                continue;
            adapter.addresses.append(ip);
        }
        adapters.append(adapter);
    }

    if ((flags & kIncludeGateways) && family != AF_INET6) {
        QList<Ipv4Route> routes;
        if (!readIpv4Routes(routes)) {
            adapters.clear();
            return kErrorGenFailure;
        }
        assignDefaultGateways(adapters, routes);
    }
    return kErrorSuccess;
}

int bestRouteInterfaceIndex(quint32 destination)
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return -1;

    // Answers come at once; the timeout only guards against a kernel that
    // never replies.
    timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));

    struct
    {
        nlmsghdr header;
        rtmsg route;
        char attributes[RTA_SPACE(sizeof(quint32))];
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.header.nlmsg_seq = 1;
    request.route.rtm_family = AF_INET;
    request.route.rtm_dst_len = 32;

    auto *attribute =
        reinterpret_cast<rtattr *>(reinterpret_cast<char *>(&request) + NLMSG_ALIGN(request.header.nlmsg_len));
    attribute->rta_type = RTA_DST;
    attribute->rta_len = RTA_LENGTH(sizeof(quint32));
    const quint32 networkOrder = qToBigEndian(destination);
    std::memcpy(RTA_DATA(attribute), &networkOrder, sizeof(networkOrder));
    request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + RTA_LENGTH(sizeof(quint32));

    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof(kernel)) <
        0) {
        ::close(fd);
        return -1;
    }

    alignas(nlmsghdr) char reply[8192];
    ssize_t received = 0;
    do {
        received = ::recv(fd, reply, sizeof(reply), 0);
    } while (received < 0 && errno == EINTR);
    ::close(fd);
    if (received <= 0)
        return -1;

    int index = -1;
    int remaining = int(received);
    // NLMSG_OK compares the header's unsigned length with the signed count
    // left; clang warns about that inside the system macro, gcc does not.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wsign-compare"
#endif
    for (auto *header = reinterpret_cast<nlmsghdr *>(reply); NLMSG_OK(header, remaining);
         header = NLMSG_NEXT(header, remaining)) {
        if (header->nlmsg_type != RTM_NEWROUTE)
            continue; // NLMSG_ERROR: no route to the address
        auto *route = static_cast<rtmsg *>(NLMSG_DATA(header));
        int length = int(RTM_PAYLOAD(header));
        for (rtattr *a = RTM_RTA(route); RTA_OK(a, length); a = RTA_NEXT(a, length)) {
            if (a->rta_type == RTA_OIF && RTA_PAYLOAD(a) >= sizeof(int))
                std::memcpy(&index, RTA_DATA(a), sizeof(int));
        }
    }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    return index;
}

} // namespace tessaro::platform
