#include "vpn/splittunneling/ipsplittunnelingcontroller.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/utils/networkutilities.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <algorithm>

namespace {

const Logger logger(QStringLiteral("IpSplitTunnelingController"));

const QString kHostname = QStringLiteral("hostname");
const QString kIp = QStringLiteral("ip");

} // namespace

IpSplitTunnelingController::IpSplitTunnelingController(SecureAppSettingsRepository *repository, QObject *parent)
    : QObject(parent), m_repository(repository)
{
    m_routeMode = m_repository->getRouteMode();
    if (m_routeMode == tessaro::route_mode_ns::VpnAllSites) {
        m_routeMode = tessaro::route_mode_ns::VpnOnlyForwardSites;
        m_repository->setRouteMode(m_routeMode);
    }
    loadSites();
    // The stored list is the list: changes made elsewhere (the connection
    // recording addresses, a restore, a clear) are followed, and this
    // controller never writes back a copy older than them.
    connect(m_repository, &SecureAppSettingsRepository::sitesChanged, this, [this](RouteMode mode) {
        if (mode == m_routeMode)
            followStoredSites();
    });
    connect(m_repository, &SecureAppSettingsRepository::settingsCleared, this,
            &IpSplitTunnelingController::followStoredSites);
}

// Takes the stored list, keeping the order of the entries shown so far.
void IpSplitTunnelingController::followStoredSites()
{
    const QVariantMap stored = m_repository->getVpnSites(m_routeMode);
    QList<Site> sites;
    for (const Site &site : std::as_const(m_sites)) {
        const auto it = stored.constFind(site.first);
        if (it != stored.constEnd())
            sites.append({site.first, it.value().toString()});
    }
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (std::none_of(sites.cbegin(), sites.cend(), [&it](const Site &site) { return site.first == it.key(); }))
            sites.append({it.key(), it.value().toString()});
    }
    m_sites = sites;
}

void IpSplitTunnelingController::loadSites()
{
    m_sites.clear();
    const QVariantMap stored = m_repository->getVpnSites(m_routeMode);
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        m_sites.append({it.key(), it.value().toString()});
}

QString IpSplitTunnelingController::normalizeSiteText(const QString &text)
{
    // A network is kept whole: its "/" belongs to the mask, not to a path.
    if (isIpv4OrNetwork(text))
        return text;

    QString host = text;
    host.remove(QStringLiteral("https://"));
    host.remove(QStringLiteral("http://"));
    host.remove(QStringLiteral("ftp://"));
    const QStringList parts = host.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

bool IpSplitTunnelingController::isIpv4OrNetwork(const QString &text)
{
    return NetworkUtilities::ipv4WithSubnetRegExp().exactMatch(text);
}

bool IpSplitTunnelingController::isValidSiteText(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Digits and dots (with a mask or not) are meant as an address, never as
    // a name: they must be one, with octets up to 255 and a mask up to 32.
    static const QRegularExpression addressLike(QStringLiteral("^[0-9.]+(/[0-9]*)?$"));
    if (addressLike.match(text).hasMatch()) {
        if (!isIpv4OrNetwork(text))
            return false;
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        return slash < 0 || QStringView(text).mid(slash + 1).toInt() <= 32;
    }
    // A host name: labels of letters, digits, "-" and "_" between dots.
    constexpr qsizetype kMaxHostName = 253;
    if (!text.contains(QLatin1Char('.')) || text.size() > kMaxHostName)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.');
    });
}

bool IpSplitTunnelingController::addSiteEntry(const QString &hostname, const QString &ip)
{
    if (ip.isEmpty() && m_repository->getVpnSites(m_routeMode).contains(hostname))
        return false;

    for (Site &site : m_sites) {
        if (site.first != hostname)
            continue;
        if (site.second.isEmpty() && !ip.isEmpty()) {
            site.second = ip;
            m_repository->addVpnSite(m_routeMode, hostname, ip);
            return true;
        }
        if (site.second == ip)
            return false;
    }

    m_sites.append({hostname, ip});
    m_repository->addVpnSite(m_routeMode, hostname, ip);
    return true;
}

bool IpSplitTunnelingController::addSite(const QString &text)
{
    const QString site = normalizeSiteText(text);
    if (!isValidSiteText(site))
        return false;

    if (isIpv4OrNetwork(site)) {
        // An address needs no lookup; listing it again is not an error.
        addSiteEntry(site, QString());
        return true;
    }

    if (!addSiteEntry(site, QString()))
        return false;
    QHostInfo::lookupHost(site, this, &IpSplitTunnelingController::onHostResolved);
    return true;
}

void IpSplitTunnelingController::onHostResolved(const QHostInfo &hostInfo)
{
    QString address;
    const QList<QHostAddress> addresses = hostInfo.addresses();
    for (const QHostAddress &candidate : addresses) {
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
            address = candidate.toString();
            break;
        }
    }
    if (address.isEmpty())
        return;

    // Entries that already have an address are refreshed by the connection.
    for (Site &site : m_sites) {
        if (site.first == hostInfo.hostName() && site.second.isEmpty()) {
            site.second = address;
            m_repository->addVpnSite(m_routeMode, site.first, address);
            return;
        }
    }
}

bool IpSplitTunnelingController::removeSite(const QString &hostname)
{
    for (qsizetype i = 0; i < m_sites.size(); ++i) {
        if (m_sites.at(i).first == hostname) {
            m_sites.removeAt(i);
            m_repository->removeVpnSite(m_routeMode, hostname);
            return true;
        }
    }
    return false;
}

void IpSplitTunnelingController::removeSites()
{
    m_sites.clear();
    m_repository->removeAllVpnSites(m_routeMode);
}

void IpSplitTunnelingController::setRouteMode(RouteMode mode)
{
    m_routeMode = mode;
    loadSites();
    m_repository->setRouteMode(mode);
}

bool IpSplitTunnelingController::isSplitTunnelingEnabled() const
{
    return m_repository->isSitesSplitTunnelingEnabled();
}

void IpSplitTunnelingController::toggleSplitTunneling(bool enabled)
{
    m_repository->setSitesSplitTunnelingEnabled(enabled);
}

QByteArray IpSplitTunnelingController::exportSites() const
{
    QJsonArray sites;
    for (const Site &site : m_sites)
        sites.append(QJsonObject{{kHostname, site.first}, {kIp, site.second}});
    return QJsonDocument(sites).toJson(QJsonDocument::Indented);
}

bool IpSplitTunnelingController::importSites(const QByteArray &data, bool replaceExisting, QString &errorMessage)
{
    const std::optional<QMap<QString, QString>> sites = readSites(data, errorMessage);
    if (!sites)
        return false;
    mergeSites(*sites, replaceExisting);
    return true;
}

std::optional<QMap<QString, QString>> IpSplitTunnelingController::readSites(const QByteArray &data,
                                                                            QString &errorMessage)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        errorMessage = tr("Failed to parse JSON data: %1").arg(parseError.errorString());
        return std::nullopt;
    }
    if (!document.isArray()) {
        errorMessage = tr("The JSON data is not an array");
        return std::nullopt;
    }
    QMap<QString, QString> sites;
    const QJsonArray entries = document.array();
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        const QString hostname = normalizeSiteText(object.value(kHostname).toString());
        if (!isValidSiteText(hostname)) {
            // Text from a file: written out so that it stays on one line.
            logger.debug() << "IpSplitTunnelingController::importSites():"
                           << QString::fromLatin1(hostname.toUtf8().toPercentEncoding())
                           << "not look like ip adress or domain name";
            continue;
        }
        // The address goes to the routes of the privileged service: an IPv4
        // address, or nothing (looked up at connect time).
        const QString ip = object.value(kIp).toString();
        if (!ip.isEmpty() && (ip.contains(QLatin1Char('/')) || !isIpv4OrNetwork(ip))) {
            logger.debug() << "IpSplitTunnelingController::importSites(): the address of" << hostname
                           << "is no IPv4 address; the entry is skipped";
            continue;
        }
        sites.insert(hostname, ip);
    }
    return sites;
}

void IpSplitTunnelingController::mergeSites(const QMap<QString, QString> &sites, bool replaceExisting)
{
    if (replaceExisting)
        m_sites.clear();

    // What is stored for each imported name is what the list ends up with: an
    // entry without an address in the file keeps the address already known.
    QMap<QString, QString> merged;
    // The first entry of each name, found in one step: lists run to tens of
    // thousands of entries.
    QHash<QString, qsizetype> firstOf;
    firstOf.reserve(m_sites.size() + sites.size());
    for (qsizetype i = 0; i < m_sites.size(); ++i) {
        if (!firstOf.contains(m_sites.at(i).first))
            firstOf.insert(m_sites.at(i).first, i);
    }
    for (auto it = sites.constBegin(); it != sites.constEnd(); ++it) {
        const auto found = firstOf.constFind(it.key());
        if (found == firstOf.constEnd()) {
            firstOf.insert(it.key(), m_sites.size());
            m_sites.append({it.key(), it.value()});
            merged.insert(it.key(), it.value());
            continue;
        }
        Site &existing = m_sites[*found];
        if (!it.value().isEmpty())
            existing.second = it.value();
        merged.insert(it.key(), existing.second);
    }

    // A replaced list is stored in one step: the connection never reads an
    // empty list in between.
    if (replaceExisting)
        m_repository->replaceVpnSites(m_routeMode, merged);
    else
        m_repository->addVpnSites(m_routeMode, merged);
}
