#pragma once

// A settings store of the tests' organisation, its key and IV kept in an
// in-memory credential store, with one repository over it. reopen() starts
// store and repository anew on the same stored data, as after a restart.

#include "core/settings/secureqsettings.h"
#include "tests/support/memorycredentialstore.h"

#include <QString>

#include <memory>

namespace tessaro::test {

// The organisation under which the tests keep their settings files.
inline const QString kTestOrganization = QStringLiteral("QuenvarTest");

template <typename Repository>
struct SettingsStoreFixture
{
    explicit SettingsStoreFixture(const QString &app) : app(app) { reopen(); }

    void reopen()
    {
        repository.reset();
        settings = std::make_unique<SecureQSettings>(kTestOrganization, app, nullptr, true, keyring);
        repository = std::make_unique<Repository>(settings.get());
    }

    QString app;
    std::shared_ptr<MemoryCredentialStore> keyring = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<Repository> repository;
};

} // namespace tessaro::test
