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

#include <atomic>
#include <functional>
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
    // setValue with the settings file written at once (encrypted values
    // always are): false, and the value as it was, when the file could not
    // be written.
    bool setValueNow(const QString &key, const QVariant &value);
    // Writes every change to the settings file now; false when it could not
    // be written.
    bool writeNow();

    QByteArray backupAppConfig() const;
    enum class RestoreResult {
        Restored,
        Invalid,    // no settings, too large, or a value that does not pass its check
        NotWritten, // valid, but the store could not write it; nothing was changed
    };
    // Checks the whole backup first and writes only when every value passes;
    // only keys of the backed-up groups are written.
    RestoreResult restoreAppConfigChecked(const QByteArray &json);
    bool restoreAppConfig(const QByteArray &json) { return restoreAppConfigChecked(json) == RestoreResult::Restored; }
    // A check that a restored value of the key must pass before anything of
    // the backup is written.
    void setRestoreCheck(const QString &key, std::function<bool(const QVariant &)> check);
    // The form a value of the key takes in a backup, where it is stored in
    // another; an invalid result leaves the value out of the backup.
    void setBackupForm(const QString &key, std::function<QVariant(const QVariant &)> form);
    void clearSettings();

    // Largest backup text that is restored.
    static constexpr qsizetype maxBackupSize = 16 * 1024 * 1024;

    QByteArray encryptText(const QByteArray &value) const;
    QByteArray decryptText(const QByteArray &ciphertext) const;

    QByteArray getEncKey() const;
    QByteArray getEncIv() const;

    QByteArray getSecTag(const QString &tag) const;
    bool setSecTag(const QString &tag, const QByteArray &data) const;

    // The settings file (empty where the settings live in the registry).
    QString fileName() const;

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

    void makeFilePrivate();
    void migrate();
    bool isEncryptedKey(const QString &key) const;
    SecretRead readSecret(const QString &tag) const;
    // Loads the key and the IV into their fields when they are not there yet.
    // Called without the mutex held: the credential store is waited for with
    // no lock taken. False when they cannot be had now.
    bool ensureSecrets() const;
    QByteArray loadSecret(const QString &tag, bool mayCreate, const char *generateError,
                          const char *storeError) const;
    // Whether any stored value is an encrypted one (mutex held).
    bool hasEncryptedValues() const;
    // Decrypts a stored encrypted value with the loaded key; invalid when it
    // cannot be read (mutex held, secrets loaded).
    QVariant decryptStored(const QByteArray &stored) const;
    // Whether the stored value of the key is encrypted and cannot be read
    // with the loaded key (mutex held).
    bool storedValueUnreadable(const QString &key) const;
    bool writeEncrypted(const QString &key, const QVariant &value);
    // Stores the key's value (as it goes to the file, and as it is read) and
    // writes the file at once; when the file cannot be written, the key is
    // put back as it was and false is returned (mutex held).
    bool storeWrittenThrough(const QString &key, const QVariant &stored, const QVariant &value);
    QByteArray cryptLocked(bool encrypt, const QByteArray &data) const;
    bool isBackedUpKey(const QString &key) const;
    // Runs the job to its end or until the timeout; returns whether it ended.
    // An unfinished job stays alive and deletes itself when it ends.
    bool runJob(tessaro::CredentialJob *job, int timeoutMs) const;
    bool isWriteInFlight(const QString &tag) const;
    std::pair<QByteArray, QByteArray> keyAndIv() const;

    mutable QSettings m_settings;
    mutable QHash<QString, QVariant> m_cache;
    const QStringList m_encryptedKeys;
    const QStringList m_backupPrefixes;
    mutable QByteArray m_key;
    mutable QByteArray m_iv;
    const QByteArray m_header;
    const bool m_encryptionEnabled;
    mutable QRecursiveMutex m_mutex;
    // Set while the key and IV are being loaded (mutex held to change it).
    mutable bool m_loadingSecrets = false;
    QHash<QString, std::function<bool(const QVariant &)>> m_restoreChecks;
    QHash<QString, std::function<QVariant(const QVariant &)>> m_backupForms;

    std::shared_ptr<tessaro::CredentialStore> m_credentialStore;
    std::atomic<int> m_readTimeoutMs = defaultReadTimeoutMs;
    std::atomic<int> m_writeTimeoutMs = defaultWriteTimeoutMs;
    // Entries whose write job outlived its timeout and has not ended yet.
    struct WritesInFlight
    {
        QMutex mutex;
        QHash<QString, int> count;
    };
    std::shared_ptr<WritesInFlight> m_writesInFlight;
};
