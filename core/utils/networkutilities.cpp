#include "core/utils/networkutilities.h"

#include <QDebug>
#include <QHostInfo>

bool NetworkUtilities::checkIPv4Format(const QString &text)
{
    if (text.isEmpty())
        return false;
    if (text.count(QLatin1Char('.')) != 3)
        return false;
    QHostAddress address;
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
    for (const QChar c : mask) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int bits = mask.toInt(&ok, 10);
    if (!ok || bits < 0 || bits > 32)
        return false;
    return checkIPv4Format(parts.at(0));
}

QRegExp NetworkUtilities::domainRegExp()
{
    return QRegExp(QString::fromLatin1(
        R"re((((?!\-))(xn\-\-)?[a-z0-9\-_]{0,61}[a-z0-9]{1,1}\.)*(xn\-\-)?([a-z0-9\-]{1,61}|[a-z0-9\-]{1,30})\.[a-z]{2,})re"));
}

QRegularExpression NetworkUtilities::ipv4RegularExpression()
{
    return QRegularExpression(QString::fromLatin1(R"re(^((25[0-5]|(2[0-4]|1[0-9]|[1-9]|)[0-9])(\.(?!$)|$)){4}$)re"));
}

QRegExp NetworkUtilities::ipv4WithSubnetRegExp()
{
    return QRegExp(QString::fromLatin1(
        R"re((?:(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])\.){3}(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])(\/[0-9]{1,2}){0,1})re"));
}

QString NetworkUtilities::resolveHostAddress(const QString &host)
{
    QHostAddress literal;
    if (literal.setAddress(host))
        return host;

    const QHostInfo info = QHostInfo::fromName(host);
    const QList<QHostAddress> addresses = info.addresses();
    if (addresses.isEmpty()) {
        qDebug() << "Unable to resolve address for " << host;
        return {};
    }
    return addresses.first().toString();
}
