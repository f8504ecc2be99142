/*
 * Checks IPv4 and subnet texts, supplies validation expressions, resolves host names and finds the
 * interface or gateway for outgoing traffic. The functions are static and keep no state. For the
 * gateway, the adapters are read through the platform layer, chooseIpv4Gateway picks one from that
 * list, and its index is then turned into a QNetworkInterface. Only the choice is free of system
 * calls, so it can be run on a made-up list.
 */
#include "core/utils/networkutilities.h"

#include <QDebug>
#include <QHostInfo>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <sys/socket.h>
#endif

bool NetworkUtilities::checkIPv4Format(const QString &text)
{
    if (text.isEmpty())
        return false;
    // QHostAddress also accepts shortened forms such as 127.1, so the dots are counted first.
    if (text.count(QLatin1Char('.')) != 3)
        return false;
    QHostAddress address;
    // The protocol test refuses IPv6 texts that contain three dots, such as ::ffff:1.2.3.4.
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol;
}

bool NetworkUtilities::checkIPv4OrSubnet(const QString &text)
{
    if (!text.contains(QLatin1Char('/')))
        return checkIPv4Format(text);

    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return false;
    const QString &mask = parts.at(1);
    if (mask.isEmpty())
        return false;
    // toInt() would also take a sign or surrounding spaces, so +8 has to be stopped here.
    for (const QChar c : mask) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int bits = mask.toInt(&ok, 10);
    // A digit string too long for an int clears ok, and 33 fails the range.
    if (!ok || bits < 0 || bits > 32)
        return false;
    return checkIPv4Format(parts.at(0));
}

// The expression has no anchors, so the caller decides between an exact match and a search. It
// lists lower-case letters only, and the last label needs at least two of them.
QRegExp NetworkUtilities::domainRegExp()
{
    return QRegExp(QString::fromLatin1(
        R"re((((?!\-))(xn\-\-)?[a-z0-9\-_]{0,61}[a-z0-9]{1,1}\.)*(xn\-\-)?([a-z0-9\-]{1,61}|[a-z0-9\-]{1,30})\.[a-z]{2,})re"));
}

// Anchored at both ends. Each of the four numbers is followed by a dot that is not the last
// character, or by the end, so 1.2.3. fails; a leading zero, as in 01, fails too.
QRegularExpression NetworkUtilities::ipv4RegularExpression()
{
    return QRegularExpression(QString::fromLatin1(R"re(^((25[0-5]|(2[0-4]|1[0-9]|[1-9]|)[0-9])(\.(?!$)|$)){4}$)re"));
}

// Accepts one or two digits after the slash, whatever their value; the limit of 32 is kept by
// checkIPv4OrSubnet.
QRegExp NetworkUtilities::ipv4WithSubnetRegExp()
{
    return QRegExp(QString::fromLatin1(
        R"re((?:(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])\.){3}(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])(\/[0-9]{1,2}){0,1})re"));
}

QString NetworkUtilities::resolveHostAddress(const QString &host)
{
    QHostAddress literal;
    // IPv6 literals are returned here as well, without a lookup.
    if (literal.setAddress(host))
        return host;

    const QHostInfo info = QHostInfo::fromName(host);
    const QList<QHostAddress> addresses = info.addresses();
    if (addresses.isEmpty()) {
        qDebug() << "Unable to resolve address for " << host;
        return {};
    }
    // The resolver's order decides, so the result can be an IPv6 address.
    return addresses.first().toString();
}

int NetworkUtilities::getInternetAdapterIndex(const QHostAddress &destination)
{
    qDebug() << "Getting Current Internet Adapter that routes to" << destination.toString();
    bool isIpv4 = false;
    const quint32 address = destination.toIPv4Address(&isIpv4);
    // The route query takes a 32-bit IPv4 address, so a destination with no IPv4 form stops here.
    if (!isIpv4)
        return -1;
    const int index = tessaro::platform::bestRouteInterfaceIndex(address);
    if (index < 0)
        return -1;
    qDebug() << "Internet Adapter:" << QNetworkInterface::interfaceNameFromIndex(index);
    return index;
}

quint32 NetworkUtilities::getAdaptersAddresses(int family, quint32 flags,
                                               QList<tessaro::platform::AdapterAddresses> &adapters)
{
    const quint32 result = tessaro::platform::readAdapters(family, flags, adapters);
    if (result != tessaro::platform::kErrorSuccess) {
        // Drops whatever a failed read left in the list, so callers never see part of it.
        adapters.clear();
        qDebug().nospace() << "Family: " << family << ", Flags: " << flags << " AdapterAddressesLen: " << 0
                           << ", dwRetVal:" << result << ", iter: " << 1;
    }
    return result;
}

QPair<QString, QNetworkInterface> NetworkUtilities::getIpv4GatewayAndInterface()
{
    QList<tessaro::platform::AdapterAddresses> adapters;
    if (getAdaptersAddresses(AF_INET, tessaro::platform::kIncludeGateways, adapters) != 0) {
        qDebug() << "ipv4 stack detect GetAdaptersAddresses failed.";
        return {QString(), QNetworkInterface()};
    }
    const QPair<QString, int> chosen = chooseIpv4Gateway(adapters);
    // Index 0 stands for no gateway found and gives an invalid interface.
    const QNetworkInterface iface =
        chosen.second > 0 ? QNetworkInterface::interfaceFromIndex(chosen.second) : QNetworkInterface();
    return {chosen.first, iface};
}

QPair<QString, int> NetworkUtilities::chooseIpv4Gateway(const QList<tessaro::platform::AdapterAddresses> &adapters)
{
    QString gateway;
    int index = 0;
    for (const tessaro::platform::AdapterAddresses &adapter : adapters) {
        if (adapter.gateways.isEmpty())
            continue;
        const QHostAddress &first = adapter.gateways.first();
        if (first.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const QString text = first.toString();
        qDebug() << "gateway IPV4:" << text;
        in_addr check{};
        if (inet_pton(AF_INET, text.toLatin1().constData(), &check) == 1) {
            qDebug() << "this is true v4 !";
            // Text and index are set together, so the returned pair belongs to one adapter.
            gateway = text;
            index = adapter.index;
        }
    }
    return {gateway, index};
}
