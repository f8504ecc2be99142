#include "core/settings/secureqsettings.h"

#include "core/settings/encryptedsettingsvalue.h"
#include "core/settings/settingsfileformat.h"
#include "core/utils/cryptoutils.h"
#include "core/utils/utils.h"

#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>

using tessaro::CredentialJob;

namespace {

const QString kServiceName = QStringLiteral("BsqwejfWVR-Mlcpxsev");
const QString kKeyTag = QStringLiteral("settingsKeyTag");
const QString kIvTag = QStringLiteral("settingsIvTag");
const QString kEncryptedFlag = QStringLiteral("Conf/encrypted");
const QString kInstallationUuid = QStringLiteral("Conf/installationUuid");
constexpr int kSecretSize = 32;

} // namespace

SecureQSettings::SecureQSettings(const QString &organization, const QString &application, QObject *parent,
                                 bool encryptionEnabled, std::shared_ptr<tessaro::CredentialStore> credentialStore)
    : QObject(parent), m_settings(tessaro::settingsFileFormat(), QSettings::UserScope, organization, application), m_encryptedKeys{QStringLiteral("Servers/serversList")},
      m_backupPrefixes{QStringLiteral("Conf/"), QStringLiteral("Servers/")}, m_header(QByteArrayLiteral("EncData")),
      m_encryptionEnabled(encryptionEnabled),
      m_credentialStore(credentialStore ? std::move(credentialStore) : tessaro::createSystemCredentialStore()),
      m_writesInFlight(std::make_shared<WritesInFlight>())
{
    makeFilePrivate();
    migrate();
}

// The settings hold the servers' secrets (encrypted) and what the user set:
// folder and file are the owner's only, also when they were made with looser
// modes. The file is made before the first write so that it never exists
// with other modes; later writes keep them.
void SecureQSettings::makeFilePrivate()
{
    const QString path = m_settings.fileName();
    if (!Utils::ensurePrivateFolder(QFileInfo(path).absolutePath()) || !Utils::ensurePrivateFile(path))
        qWarning() << "SecureQSettings: unable to make the settings file private:" << path;
}

// Values written in plain text by earlier versions are stored encrypted once.
// A value that cannot be read now (keyring unavailable) is left as it is and
// the migration runs again at the next start.
void SecureQSettings::migrate()
{
    if (!m_encryptionEnabled || m_settings.value(kEncryptedFlag).toBool())
        return;

    bool done = true;
    const QStringList keys = m_settings.allKeys();
    for (const QString &key : keys) {
        if (!isEncryptedKey(key))
            continue;
        const QVariant stored = value(key);
        if (!stored.isValid() || !setValue(key, stored))
            done = false;
    }
    if (done)
        m_settings.setValue(kEncryptedFlag, true);
}

bool SecureQSettings::isEncryptedKey(const QString &key) const
{
    return m_encryptedKeys.contains(key, Qt::CaseSensitive);
}

QVariant SecureQSettings::value(const QString &key, const QVariant &defaultValue) const
{
    {
        QMutexLocker locker(&m_mutex);
        const auto cached = m_cache.constFind(key);
        if (cached != m_cache.constEnd())
            return *cached;
        if (!m_settings.contains(key))
            return defaultValue;
    }

    // An encrypted value needs the secrets; they are loaded with no lock held.
    const QVariant raw = [&] {
        QMutexLocker locker(&m_mutex);
        return m_settings.value(key);
    }();
    const bool encrypted = raw.typeId() == QMetaType::QByteArray && raw.toByteArray().startsWith(m_header);
    if (encrypted && !ensureSecrets()) {
        // Not cached: a later read with a working credential store gets it.
        qCritical() << "SecureQSettings::setValue Decryption requested, but key is empty";
        return {};
    }

    QMutexLocker locker(&m_mutex);
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd())
        return *cached; // written meanwhile
    if (!m_settings.contains(key))
        return defaultValue;

    QVariant result = m_settings.value(key);
    if (!result.isValid())
        qWarning() << "SecureQSettings::value invalid QVariant value";

    if (result.typeId() == QMetaType::QByteArray && result.toByteArray().startsWith(m_header)) {
        result = decryptStored(result.toByteArray());
        if (!result.isValid()) {
            // Not cached, and the secrets are looked up again next time: the
            // right key may come back to the credential store.
            m_key.clear();
            m_iv.clear();
            return {};
        }
    }

    m_cache.insert(key, result);
    return result;
}

QVariant SecureQSettings::decryptStored(const QByteArray &stored) const
{
    const QVariant decrypted = tessaro::EncryptedSettingsValue::decrypt(m_header, stored, m_key, m_iv);
    if (!decrypted.isValid()) {
        qCritical() << "error when decrypting the settings value";
        qWarning() << "SecureQSettings::value settings decryption failed";
        return {};
    }
    return decrypted;
}

bool SecureQSettings::storedValueUnreadable(const QString &key) const
{
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd() && cached->isValid())
        return false; // read or written in this run
    const QVariant raw = m_settings.value(key);
    if (raw.typeId() != QMetaType::QByteArray || !raw.toByteArray().startsWith(m_header))
        return false;
    return !decryptStored(raw.toByteArray()).isValid();
}

bool SecureQSettings::hasEncryptedValues() const
{
    const QStringList keys = m_settings.allKeys();
    return std::any_of(keys.cbegin(), keys.cend(), [this](const QString &key) {
        const QVariant raw = m_settings.value(key);
        return raw.typeId() == QMetaType::QByteArray && raw.toByteArray().startsWith(m_header);
    });
}

bool SecureQSettings::setValue(const QString &key, const QVariant &value)
{
    if (m_encryptionEnabled && isEncryptedKey(key)) {
        if (!ensureSecrets()) {
            qCritical() << "SecureQSettings::setValue Encryption required, but key is empty";
            return false;
        }
        QMutexLocker locker(&m_mutex);
        return writeEncrypted(key, value);
    }

    QMutexLocker locker(&m_mutex);
    m_settings.setValue(key, value);
    m_cache.insert(key, value);
    return true;
}

bool SecureQSettings::setValueNow(const QString &key, const QVariant &value)
{
    if (m_encryptionEnabled && isEncryptedKey(key))
        return setValue(key, value);

    QMutexLocker locker(&m_mutex);
    return storeWrittenThrough(key, value, value);
}

bool SecureQSettings::storeWrittenThrough(const QString &key, const QVariant &stored, const QVariant &value)
{
    const QVariant previous = m_settings.value(key);
    m_settings.setValue(key, stored);
    m_cache.insert(key, value);
    if (tessaro::writeSettingsNow(m_settings))
        return true;
    qCritical() << "SecureQSettings Unable to write the settings file" << m_settings.fileName();
    // What is in the file stays what is read.
    m_cache.remove(key);
    if (previous.isValid())
        m_settings.setValue(key, previous);
    else
        m_settings.remove(key);
    return false;
}

bool SecureQSettings::writeNow()
{
    QMutexLocker locker(&m_mutex);
    return tessaro::writeSettingsNow(m_settings);
}

// Mutex held, secrets loaded.
bool SecureQSettings::writeEncrypted(const QString &key, const QVariant &value)
{
    // What is stored is never replaced by a value written without reading it:
    // a stored value that the loaded key cannot decrypt (a wrong key, damaged
    // data) stays as it is.
    if (storedValueUnreadable(key)) {
        qCritical() << "SecureQSettings::setValue Encryption required, but key is empty";
        qCritical() << "SecureQSettings::setValue the stored value of" << key
                    << "cannot be decrypted with the key in the credential store; it is kept";
        return false;
    }

    // Nothing is written when nothing changed.
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd() && cached->isValid() && *cached == value) {
        const QVariant stored = m_settings.value(key);
        if (stored.typeId() == QMetaType::QByteArray && stored.toByteArray().startsWith(m_header))
            return true;
    }

    const QByteArray stored = tessaro::EncryptedSettingsValue::encrypt(m_header, value, m_key, m_iv);
    if (stored.isEmpty()) {
        qCritical() << "error when encrypting the settings value";
        return false; // the stored value stays readable
    }

    // The encrypted values are the ones that must not be lost: write them
    // through at once and report a file that could not be written.
    return storeWrittenThrough(key, stored, value);
}

QByteArray SecureQSettings::backupAppConfig() const
{
    // The secrets are loaded first, with no lock held.
    bool haveSecrets = false;
    {
        QMutexLocker locker(&m_mutex);
        haveSecrets = !hasEncryptedValues();
    }
    if (!haveSecrets)
        haveSecrets = ensureSecrets();

    QMutexLocker locker(&m_mutex);
    QJsonObject config;
    const QStringList keys = m_settings.allKeys();
    for (const QString &key : keys) {
        if (key == kInstallationUuid || !isBackedUpKey(key))
            continue;
        QVariant value;
        const auto cached = m_cache.constFind(key);
        if (cached != m_cache.constEnd()) {
            value = *cached;
        } else {
            value = m_settings.value(key);
            if (value.typeId() == QMetaType::QByteArray && value.toByteArray().startsWith(m_header)) {
                value = haveSecrets ? decryptStored(value.toByteArray()) : QVariant();
                if (!value.isValid()) {
                    // A null here would wipe the stored value when the backup is restored.
                    qCritical() << "SecureQSettings::backupAppConfig Unable to decrypt" << key
                                << "- left out of the backup";
                    continue;
                }
            }
        }
        const auto form = m_backupForms.constFind(key);
        if (form != m_backupForms.constEnd()) {
            value = (*form)(value);
            if (!value.isValid()) {
                qCritical() << "SecureQSettings::backupAppConfig Unable to read" << key << "- left out of the backup";
                continue;
            }
        }
        config.insert(key, QJsonValue::fromVariant(value));
    }
    return QJsonDocument(config).toJson(QJsonDocument::Indented);
}

bool SecureQSettings::isBackedUpKey(const QString &key) const
{
    return std::any_of(m_backupPrefixes.cbegin(), m_backupPrefixes.cend(),
                       [&key](const QString &p) { return key.startsWith(p, Qt::CaseSensitive); });
}

void SecureQSettings::setRestoreCheck(const QString &key, std::function<bool(const QVariant &)> check)
{
    QMutexLocker locker(&m_mutex);
    m_restoreChecks.insert(key, std::move(check));
}

void SecureQSettings::setBackupForm(const QString &key, std::function<QVariant(const QVariant &)> form)
{
    QMutexLocker locker(&m_mutex);
    m_backupForms.insert(key, std::move(form));
}

SecureQSettings::RestoreResult SecureQSettings::restoreAppConfigChecked(const QByteArray &json)
{
    if (json.size() > maxBackupSize) {
        qCritical() << "SecureQSettings::restoreAppConfig the backup is larger than" << maxBackupSize << "bytes";
        return RestoreResult::Invalid;
    }
    const QJsonObject config = QJsonDocument::fromJson(json).object();
    if (config.isEmpty())
        return RestoreResult::Invalid;

    // Check the whole backup before anything is written.
    QList<std::pair<QString, QVariant>> encrypted;
    QList<std::pair<QString, QVariant>> plain;
    {
        QMutexLocker locker(&m_mutex);
        for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
            const QString &key = it.key();
            if (key == kInstallationUuid)
                continue;
            if (!isBackedUpKey(key)) {
                // Settings outside the backed-up groups are not taken from a file.
                qWarning() << "SecureQSettings::restoreAppConfig skipped" << key;
                continue;
            }
            const QVariant variant = it.value().toVariant();
            const auto check = m_restoreChecks.constFind(key);
            if (check != m_restoreChecks.constEnd() && !(*check)(variant)) {
                qCritical() << "SecureQSettings::restoreAppConfig the value of" << key << "is not valid";
                return RestoreResult::Invalid;
            }
            if (m_encryptionEnabled && isEncryptedKey(key))
                encrypted.append({key, variant});
            else
                plain.append({key, variant});
        }
        if (encrypted.isEmpty() && plain.isEmpty())
            return RestoreResult::Invalid;
    }

    // The encrypted values first: they are the ones that can be refused.
    if (!encrypted.isEmpty() && !ensureSecrets()) {
        qCritical() << "SecureQSettings::restoreAppConfig Encryption required, but key is empty";
        return RestoreResult::NotWritten;
    }

    QMutexLocker locker(&m_mutex);
    for (const auto &[key, variant] : std::as_const(encrypted)) {
        if (storedValueUnreadable(key)) {
            qCritical() << "SecureQSettings::restoreAppConfig the stored value of" << key
                        << "cannot be decrypted with the key in the credential store; nothing was restored";
            return RestoreResult::NotWritten;
        }
    }
    QHash<QString, QVariant> previous;
    for (const auto &[key, variant] : std::as_const(encrypted)) {
        if (!writeEncrypted(key, variant)) {
            // Put back what the earlier encrypted writes replaced.
            for (auto it = previous.constBegin(); it != previous.constEnd(); ++it)
                writeEncrypted(it.key(), it.value());
            return RestoreResult::NotWritten;
        }
        previous.insert(key, variant);
    }
    for (const auto &[key, variant] : std::as_const(plain)) {
        m_settings.setValue(key, variant);
        m_cache.insert(key, variant);
    }
    m_settings.sync();
    return RestoreResult::Restored;
}

void SecureQSettings::clearSettings()
{
    QMutexLocker locker(&m_mutex);
    m_settings.clear();
    m_settings.sync();
    m_cache.clear();
}

QByteArray SecureQSettings::encryptText(const QByteArray &value) const
{
    ensureSecrets();
    QMutexLocker locker(&m_mutex);
    return cryptLocked(true, value);
}

QByteArray SecureQSettings::decryptText(const QByteArray &ciphertext) const
{
    ensureSecrets();
    QMutexLocker locker(&m_mutex);
    return cryptLocked(false, ciphertext);
}

// With the loaded key and IV (mutex held); nothing when they are not loaded.
QByteArray SecureQSettings::cryptLocked(bool encrypt, const QByteArray &data) const
{
    const QByteArray result = encrypt ? CryptoUtils::encryptAes256Cbc(data, m_key, m_iv)
                                      : CryptoUtils::decryptAes256Cbc(data, m_key, m_iv);
    if (result.isEmpty() && !data.isEmpty())
        qCritical() << (encrypt ? "error when encrypting the settings value" : "error when decrypting the settings value");
    return result;
}

std::pair<QByteArray, QByteArray> SecureQSettings::keyAndIv() const
{
    if (!ensureSecrets())
        return {};
    QMutexLocker locker(&m_mutex);
    return {m_key, m_iv};
}

QByteArray SecureQSettings::getEncKey() const
{
    return keyAndIv().first;
}

QByteArray SecureQSettings::getEncIv() const
{
    return keyAndIv().second;
}

bool SecureQSettings::ensureSecrets() const
{
    bool mayCreate = false;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_key.isEmpty() && !m_iv.isEmpty())
            return true;
        // Another load is waiting for the credential store (on another
        // thread, or further up this thread's stack): not now.
        if (m_loadingSecrets)
            return false;
        m_loadingSecrets = true;
        // New secrets only while nothing is stored that the old ones encrypted.
        mayCreate = !hasEncryptedValues();
    }

    const QByteArray key = loadSecret(kKeyTag, mayCreate, "SecureQSettings::getEncKey Unable to generate new enc key",
                                      "SecureQSettings::getEncKey Unable to store key in keychain");
    const QByteArray iv =
        key.isEmpty() ? QByteArray()
                      : loadSecret(kIvTag, mayCreate, "SecureQSettings::getEncIv Unable to generate new enc IV",
                                   "SecureQSettings::getEncIv Unable to store IV in keychain");

    QMutexLocker locker(&m_mutex);
    m_loadingSecrets = false;
    if (key.isEmpty() || iv.isEmpty())
        return false;
    m_key = key;
    m_iv = iv;
    return true;
}

// A new secret is made only when no stored value is encrypted and the
// credential store answers that the entry does not exist, or that it exists
// without any secret: a keyring daemon that stops during a write can leave
// the entry stored and its secret not, and nothing was ever encrypted under
// such an entry. Any other answer (locked, denied, no service, no answer in
// time, an entry that holds something other than a secret) leaves the secret
// empty, so nothing encrypted under the stored secret is ever replaced by
// data that only a new secret could read. (A locked keyring may answer "not
// found" too: hence the condition on the stored values.)
QByteArray SecureQSettings::loadSecret(const QString &tag, bool mayCreate, const char *generateError,
                                       const char *storeError) const
{
    // An earlier write of this entry may still land: do not race it.
    if (isWriteInFlight(tag))
        return {};

    const SecretRead stored = readSecret(tag);
    if (stored.result == CredentialJob::Result::Ok) {
        if (stored.data.size() == kSecretSize)
            return stored.data;
        if (!stored.data.isEmpty() || !mayCreate) {
            qCritical() << "SecureQSettings::getSecTag Error: the entry" << tag << "holds no usable secret";
            return {};
        }
        qWarning() << "SecureQSettings::getSecTag the entry" << tag << "holds no secret; a new one is made";
    } else if (stored.result != CredentialJob::Result::NotFound) {
        return {};
    } else if (!mayCreate) {
        qCritical() << "SecureQSettings::getSecTag Error: the entry" << tag
                    << "is missing while the settings hold encrypted values; no new one is made";
        return {};
    }

    const QByteArray generated = CryptoUtils::generateRandomBytes(kSecretSize);
    if (generated.isEmpty()) {
        qCritical() << generateError;
        return {};
    }

    setSecTag(tag, generated);
    const SecretRead landed = readSecret(tag);
    if (landed.result != CredentialJob::Result::Ok || landed.data != generated) {
        qCritical() << storeError;
        return {};
    }
    return generated;
}

bool SecureQSettings::runJob(CredentialJob *job, int timeoutMs) const
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(job, &CredentialJob::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    if (!job->isFinished()) {
        timer.start(timeoutMs);
        loop.exec();
    }

    if (job->isFinished()) {
        job->deleteLater();
        return true;
    }
    // Never delete a running job: it goes when it ends.
    connect(job, &CredentialJob::finished, job, &QObject::deleteLater);
    return false;
}

SecureQSettings::SecretRead SecureQSettings::readSecret(const QString &tag) const
{
    CredentialJob *job = m_credentialStore->createReadJob(kServiceName, tag);
    if (!runJob(job, m_readTimeoutMs)) {
        qCritical() << "SecureQSettings::getSecTag Error: no answer from the credential store in time";
        return {CredentialJob::Result::Failed, {}};
    }
    if (job->result() != CredentialJob::Result::Ok)
        qCritical().noquote() << "SecureQSettings::getSecTag Error:" << job->errorText();
    return {job->result(), job->data()};
}

QByteArray SecureQSettings::getSecTag(const QString &tag) const
{
    return readSecret(tag).data;
}

bool SecureQSettings::setSecTag(const QString &tag, const QByteArray &data) const
{
    CredentialJob *job = m_credentialStore->createWriteJob(kServiceName, tag, data);
    if (!runJob(job, m_writeTimeoutMs)) {
        qCritical() << "SecureQSettings::setSecTag Error: no answer from the credential store in time";
        {
            QMutexLocker inFlightLocker(&m_writesInFlight->mutex);
            ++m_writesInFlight->count[tag];
        }
        connect(job, &CredentialJob::finished, job, [inFlight = m_writesInFlight, tag] {
            QMutexLocker inFlightLocker(&inFlight->mutex);
            if (--inFlight->count[tag] <= 0)
                inFlight->count.remove(tag);
        });
        return false;
    }
    if (job->result() != CredentialJob::Result::Ok) {
        qCritical().noquote() << "SecureQSettings::setSecTag Error:" << job->errorText();
        return false;
    }
    return true;
}

bool SecureQSettings::isWriteInFlight(const QString &tag) const
{
    QMutexLocker locker(&m_writesInFlight->mutex);
    return m_writesInFlight->count.contains(tag);
}

void SecureQSettings::setCredentialTimeouts(int readMs, int writeMs)
{
    m_readTimeoutMs = readMs;
    m_writeTimeoutMs = writeMs;
}

QString SecureQSettings::fileName() const
{
    QMutexLocker locker(&m_mutex);
    return m_settings.fileName();
}
