#pragma once

// QtKeychain back end of the credential store: the Windows credential store,
// the macOS keychain, or the Secret Service (libsecret) of a Linux session.

#include "core/settings/credentialstore.h"

namespace tessaro {

class KeychainCredentialStore : public CredentialStore
{
public:
    CredentialJob *createReadJob(const QString &service, const QString &key) override;
    CredentialJob *createWriteJob(const QString &service, const QString &key, const QByteArray &data) override;
};

} // namespace tessaro
