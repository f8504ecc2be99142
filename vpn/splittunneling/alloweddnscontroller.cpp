/*
 * Each change reads the whole stored list, edits that copy and writes it back, with nothing kept
 * between calls; a refused add or remove returns before writing.
 */
#include "vpn/splittunneling/alloweddnscontroller.h"

#include "core/settings/secureappsettingsrepository.h"

AllowedDnsController::AllowedDnsController(SecureAppSettingsRepository *repository) : m_repository(repository) {}

QStringList AllowedDnsController::getDnsServers() const
{
    return m_repository->getAllowedDnsServers();
}

bool AllowedDnsController::addDns(const QString &server)
{
    QStringList servers = getDnsServers();
    if (servers.contains(server))
        return false;
    servers.append(server);
    return m_repository->setAllowedDnsServers(servers);
}

bool AllowedDnsController::importDns(const QStringList &servers, bool replaceExisting)
{
    QStringList merged = replaceExisting ? QStringList() : getDnsServers();
    for (const QString &server : servers) {
        // Checking against the growing result also drops repeats within servers: importing a, b, a
        // over a stored b gives b, a.
        if (!merged.contains(server))
            merged.append(server);
    }
    // Written even when nothing was added, so an empty import with replaceExisting empties the
    // stored list.
    return m_repository->setAllowedDnsServers(merged);
}

bool AllowedDnsController::removeDns(int index)
{
    QStringList servers = getDnsServers();
    if (index < 0 || index >= servers.size())
        return false;
    servers.removeAt(index);
    return m_repository->setAllowedDnsServers(servers);
}
