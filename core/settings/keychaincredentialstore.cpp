/*
 * Adapts QtKeychain jobs to the credential job interface. The store builds a QtKeychain job with
 * its service and key and wraps it; start() sets it going, and its finished signal leads to
 * onFinished, which turns the library's error code into a result and passes it to finish().
 */
#include "core/settings/keychaincredentialstore.h"

#include <qt6keychain/keychain.h>

namespace tessaro {

namespace {

// Owns one QtKeychain job as its child; it is only deleted after the job has
// finished (the settings store keeps unfinished jobs alive).
class KeychainJob : public CredentialJob
{
public:
    explicit KeychainJob(QKeychain::Job *job) : m_job(job)
    {
        m_job->setParent(this);
        // QtKeychain jobs delete themselves after finishing by default; here the wrapper is the
        // parent and the only owner.
        m_job->setAutoDelete(false);
        // Without a usable keyring the job must fail rather than fall back to storing the data as
        // plain text.
        m_job->setInsecureFallback(false);
        connect(m_job, &QKeychain::Job::finished, this, &KeychainJob::onFinished);
    }

    void start() override { m_job->start(); }

private:
    void onFinished()
    {
        switch (m_job->error()) {
        case QKeychain::NoError: {
            QByteArray data;
            // For a write job the cast gives null, so Ok carries empty data.
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(m_job))
                data = read->binaryData();
            finish(Result::Ok, data);
            return;
        }
        case QKeychain::EntryNotFound:
            finish(Result::NotFound, {}, m_job->errorString());
            return;
        default:
            finish(Result::Failed, {}, m_job->errorString());
            return;
        }
    }

    QKeychain::Job *m_job;
};

} // namespace

CredentialJob *KeychainCredentialStore::createReadJob(const QString &service, const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    return new KeychainJob(job);
}

CredentialJob *KeychainCredentialStore::createWriteJob(const QString &service, const QString &key,
                                                       const QByteArray &data)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setBinaryData(data);
    return new KeychainJob(job);
}

std::shared_ptr<CredentialStore> createSystemCredentialStore()
{
    return std::make_shared<KeychainCredentialStore>();
}

} // namespace tessaro
