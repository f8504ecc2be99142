#pragma once

// The DNS servers that stay reachable while the kill switch blocks traffic.
// The list mirrors the stored list in the application settings; the texts
// are checked by the caller.

#include <QStringList>

class SecureAppSettingsRepository;

class AllowedDnsController
{
public:
    explicit AllowedDnsController(SecureAppSettingsRepository *repository);

    // False when the text is listed already (exact text).
    bool addDns(const QString &server);
    // Appends the servers not yet listed, in order, and stores the list once;
    // replaceExisting drops the current list first.
    void importDns(const QStringList &servers, bool replaceExisting);
    // An index outside the list changes nothing.
    void removeDns(int index);
    QStringList getDnsServers() const { return m_servers; }

private:
    SecureAppSettingsRepository *m_repository;
    QStringList m_servers;
};
