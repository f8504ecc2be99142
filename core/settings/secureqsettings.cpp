#include "core/settings/secureqsettings.h"

#include "core/utils/cryptoutils.h"

#include <QDataStream>
#include <QDebug>
#include <QEventLoop>
#include <QIODevice>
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
    : QObject(parent), m_settings(organization, application), m_encryptedKeys{QStringLiteral("Servers/serversList")},
      m_backupPrefixes{QStringLiteral("Conf/"), QStringLiteral("Servers/")}, m_header(QByteArrayLiteral("EncData")),
      m_encryptionEnabled(encryptionEnabled),
      m_credentialStore(credentialStore ? std::move(credentialStore) : tessaro::createSystemCredentialStore()),
      m_writesInFlight(std::make_shared<WritesInFlight>())
{
    migrate();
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
    QMutexLocker locker(&m_mutex);

    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd())
        return *cached;

    if (!m_settings.contains(key))
        return defaultValue;

    QVariant result = m_settings.value(key);
    if (!result.isValid())
        qWarning() << "SecureQSettings::value invalid QVariant value";

    if (result.typeId() == QMetaType::QByteArray && result.toByteArray().startsWith(m_header)) {
        if (!hasKeyAndIv()) {
            // Not cached: a later read with a working credential store gets it.
            qCritical() << "SecureQSettings::setValue Decryption requested, but key is empty";
            return {};
        }

        const QByteArray plain = decryptText(result.toByteArray().mid(m_header.size()));
        QVariant decrypted;
        QDataStream in(plain);
        in >> decrypted;
        if (in.status() != QDataStream::Ok || !decrypted.isValid()) {
            qWarning() << "SecureQSettings::value settings decryption failed";
            decrypted = QVariant();
        }
        result = decrypted;
    }

    m_cache.insert(key, result);
    return result;
}

bool SecureQSettings::setValue(const QString &key, const QVariant &value)
{
    QMutexLocker locker(&m_mutex);

    if (m_encryptionEnabled && isEncryptedKey(key)) {
        if (!hasKeyAndIv()) {
            qCritical() << "SecureQSettings::setValue Encryption required, but key is empty";
            return false;
        }

        QByteArray plain;
        {
            QDataStream out(&plain, QIODevice::WriteOnly);
            out << value;
        }
        const QByteArray ciphertext = encryptText(plain);
        if (ciphertext.isEmpty())
            return false; // the stored value stays readable

        m_settings.setValue(key, QByteArray(m_header + ciphertext));
        m_cache.insert(key, value);
        // The encrypted values are the ones that must not be lost: write them
        // through at once and report a file that could not be written. (The
        // status keeps its first error, so only a change tells.)
        const bool wasFine = m_settings.status() == QSettings::NoError;
        m_settings.sync();
        if (wasFine && m_settings.status() != QSettings::NoError) {
            qCritical() << "SecureQSettings::setValue Unable to write the settings file" << m_settings.fileName();
            return false;
        }
        return true;
    }

    m_settings.setValue(key, value);
    m_cache.insert(key, value);
    return true;
}

bool SecureQSettings::isUnreadableEncryptedValue(const QString &key) const
{
    const QVariant raw = m_settings.value(key);
    return raw.typeId() == QMetaType::QByteArray && raw.toByteArray().startsWith(m_header) && !value(key).isValid();
}

QByteArray SecureQSettings::backupAppConfig() const
{
    QMutexLocker locker(&m_mutex);

    QJsonObject config;
    const QStringList keys = m_settings.allKeys();
    for (const QString &key : keys) {
        if (key == kInstallationUuid)
            continue;
        const bool backedUp = std::any_of(m_backupPrefixes.cbegin(), m_backupPrefixes.cend(),
                                          [&key](const QString &p) { return key.startsWith(p, Qt::CaseSensitive); });
        if (!backedUp)
            continue;
        if (isUnreadableEncryptedValue(key)) {
            // A null here would wipe the stored value when the backup is restored.
            qCritical() << "SecureQSettings::backupAppConfig Unable to decrypt" << key << "- left out of the backup";
            continue;
        }
        config.insert(key, QJsonValue::fromVariant(value(key)));
    }
    return QJsonDocument(config).toJson(QJsonDocument::Indented);
}

bool SecureQSettings::restoreAppConfig(const QByteArray &json)
{
    QMutexLocker locker(&m_mutex);

    const QJsonObject config = QJsonDocument::fromJson(json).object();
    if (config.isEmpty())
        return false;

    // Check that the encrypted values can be written before anything is, so
    // that a refused value never leaves a half-restored store.
    if (m_encryptionEnabled) {
        const QStringList keys = config.keys();
        const bool needsKey =
            std::any_of(keys.cbegin(), keys.cend(), [this](const QString &key) { return isEncryptedKey(key); });
        if (needsKey && !hasKeyAndIv()) {
            qCritical() << "SecureQSettings::restoreAppConfig Encryption required, but key is empty";
            return false;
        }
    }

    bool allWritten = true;
    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
        if (it.key() == kInstallationUuid)
            continue;
        if (!setValue(it.key(), it.value().toVariant()))
            allWritten = false;
    }
    return allWritten;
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
    QMutexLocker locker(&m_mutex);
    const auto [encKey, encIv] = keyAndIv();
    const QByteArray result = CryptoUtils::encryptAes256Cbc(value, encKey, encIv);
    if (result.isEmpty() && !value.isEmpty())
        qCritical() << "error when encrypting the settings value";
    return result;
}

QByteArray SecureQSettings::decryptText(const QByteArray &ciphertext) const
{
    QMutexLocker locker(&m_mutex);
    const auto [encKey, encIv] = keyAndIv();
    const QByteArray result = CryptoUtils::decryptAes256Cbc(ciphertext, encKey, encIv);
    if (result.isEmpty() && !ciphertext.isEmpty())
        qCritical() << "error when decrypting the settings value";
    return result;
}

// The IV is only looked up once the key is there: a keyring that failed to
// give the key is not asked to make an IV.
std::pair<QByteArray, QByteArray> SecureQSettings::keyAndIv() const
{
    const QByteArray key = getEncKey();
    const QByteArray iv = key.isEmpty() ? QByteArray() : getEncIv();
    if (iv.isEmpty())
        return {};
    return {key, iv};
}

bool SecureQSettings::hasKeyAndIv() const
{
    return !keyAndIv().first.isEmpty();
}

QByteArray SecureQSettings::getEncKey() const
{
    QMutexLocker locker(&m_mutex);
    return loadSecret(m_key, kKeyTag, "SecureQSettings::getEncKey Unable to generate new enc key",
                      "SecureQSettings::getEncKey Unable to store key in keychain");
}

QByteArray SecureQSettings::getEncIv() const
{
    QMutexLocker locker(&m_mutex);
    return loadSecret(m_iv, kIvTag, "SecureQSettings::getEncIv Unable to generate new enc IV",
                      "SecureQSettings::getEncIv Unable to store IV in keychain");
}

// A new secret is made only when the credential store answers that the entry
// does not exist. Any other answer (locked, denied, no service, no answer in
// time) leaves the secret empty, so nothing encrypted under the stored secret
// is ever replaced by data that only a new secret could read.
QByteArray SecureQSettings::loadSecret(QByteArray &field, const QString &tag, const char *generateError,
                                       const char *storeError) const
{
    if (!field.isEmpty())
        return field;

    // An earlier write of this entry may still land: do not race it.
    if (isWriteInFlight(tag))
        return {};

    const SecretRead stored = readSecret(tag);
    if (stored.result == CredentialJob::Result::Ok && !stored.data.isEmpty()) {
        field = stored.data;
        return field;
    }
    if (stored.result != CredentialJob::Result::Ok && stored.result != CredentialJob::Result::NotFound)
        return {};

    const QByteArray generated = CryptoUtils::generateRandomBytes(kSecretSize);
    if (generated.isEmpty()) {
        qCritical() << generateError;
        return {};
    }

    setSecTag(tag, generated);
    field = readSecret(tag).data;
    if (field != generated) {
        qCritical() << storeError;
        return {};
    }
    return field;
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
    QMutexLocker locker(&m_mutex);
    return readSecret(tag).data;
}

bool SecureQSettings::setSecTag(const QString &tag, const QByteArray &data) const
{
    QMutexLocker locker(&m_mutex);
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
    QMutexLocker locker(&m_mutex);
    m_readTimeoutMs = readMs;
    m_writeTimeoutMs = writeMs;
}
