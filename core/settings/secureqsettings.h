#pragma once

// The one persistent settings store of the client: QSettings in native format
// and user scope, with a value cache, a recursive mutex around every access,
// and AES-256-CBC encryption of the servers list under a key and an IV kept
// in the system credential store.

#include "core/settings/credentialstore.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

class SecureQSettings : public QObject
{
    Q_OBJECT

public:
    // credentialStore: where the key and the IV live; the session's keyring
    // when none is given.
    SecureQSettings(const QString &organization, const QString &application, QObject *parent = nullptr,
                    bool encryptionEnabled = true, std::shared_ptr<tessaro::CredentialStore> credentialStore = {});

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    // False when the value could not be stored (an encrypted key without a
    // usable key/IV, or the settings file could not be written).
    bool setValue(const QString &key, const QVariant &value);

    QByteArray backupAppConfig() const;
    bool restoreAppConfig(const QByteArray &json);
    void clearSettings();

    QByteArray encryptText(const QByteArray &value) const;
    QByteArray decryptText(const QByteArray &ciphertext) const;

    QByteArray getEncKey() const;
    QByteArray getEncIv() const;

    QByteArray getSecTag(const QString &tag) const;
    bool setSecTag(const QString &tag, const QByteArray &data) const;

    // Upper bounds for one credential-store read and write.
    void setCredentialTimeouts(int readMs, int writeMs);

    static constexpr int defaultReadTimeoutMs = 10000;
    static constexpr int defaultWriteTimeoutMs = 1000;

private:
    struct SecretRead
    {
        tessaro::CredentialJob::Result result;
        QByteArray data;
    };

    void migrate();
    bool isEncryptedKey(const QString &key) const;
    SecretRead readSecret(const QString &tag) const;
    QByteArray loadSecret(QByteArray &field, const QString &tag, const char *generateError,
                          const char *storeError) const;
    // Runs the job to its end or until the timeout; returns whether it ended.
    // An unfinished job stays alive and deletes itself when it ends.
    bool runJob(tessaro::CredentialJob *job, int timeoutMs) const;
    bool isWriteInFlight(const QString &tag) const;
    std::pair<QByteArray, QByteArray> keyAndIv() const;
    bool hasKeyAndIv() const;
    bool isUnreadableEncryptedValue(const QString &key) const;

    mutable QSettings m_settings;
    mutable QHash<QString, QVariant> m_cache;
    const QStringList m_encryptedKeys;
    const QStringList m_backupPrefixes;
    mutable QByteArray m_key;
    mutable QByteArray m_iv;
    const QByteArray m_header;
    const bool m_encryptionEnabled;
    mutable QRecursiveMutex m_mutex;

    std::shared_ptr<tessaro::CredentialStore> m_credentialStore;
    int m_readTimeoutMs = defaultReadTimeoutMs;
    int m_writeTimeoutMs = defaultWriteTimeoutMs;
    // Entries whose write job outlived its timeout and has not ended yet.
    struct WritesInFlight
    {
        QMutex mutex;
        QHash<QString, int> count;
    };
    std::shared_ptr<WritesInFlight> m_writesInFlight;
};
