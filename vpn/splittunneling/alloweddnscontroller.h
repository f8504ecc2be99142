#pragma once

// The DNS servers that stay reachable while the kill switch blocks traffic.
// The list is the stored list in the application settings: every operation
// reads it there, so a restore or a clear of the settings is never undone by
// a later change. The texts are checked by the caller.

#include <QStringList>

class SecureAppSettingsRepository;

class AllowedDnsController
{
public:
    explicit AllowedDnsController(SecureAppSettingsRepository *repository);

    // False when the text is listed already (exact text) or the list could
    // not be stored.
    bool addDns(const QString &server);
    // Appends the servers not yet listed, in order, and stores the list once;
    // replaceExisting drops the current list first. False when not stored.
    bool importDns(const QStringList &servers, bool replaceExisting);
    // An index outside the list changes nothing (false).
    bool removeDns(int index);
    QStringList getDnsServers() const;

private:
    SecureAppSettingsRepository *m_repository;
};
