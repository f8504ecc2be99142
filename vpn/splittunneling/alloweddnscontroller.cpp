#include "vpn/splittunneling/alloweddnscontroller.h"

#include "core/settings/secureappsettingsrepository.h"

AllowedDnsController::AllowedDnsController(SecureAppSettingsRepository *repository)
    : m_repository(repository), m_servers(repository->getAllowedDnsServers())
{
}

bool AllowedDnsController::addDns(const QString &server)
{
    if (m_servers.contains(server))
        return false;
    m_servers.append(server);
    m_repository->setAllowedDnsServers(m_servers);
    return true;
}

void AllowedDnsController::importDns(const QStringList &servers, bool replaceExisting)
{
    if (replaceExisting)
        m_servers.clear();
    for (const QString &server : servers) {
        if (!m_servers.contains(server))
            m_servers.append(server);
    }
    m_repository->setAllowedDnsServers(m_servers);
}

void AllowedDnsController::removeDns(int index)
{
    if (index < 0 || index >= m_servers.size())
        return;
    m_servers.removeAt(index);
    m_repository->setAllowedDnsServers(m_servers);
}
