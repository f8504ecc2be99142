#pragma once

// An in-memory credential store for tests of the settings store. Besides
// keeping entries it can be told to fail every job (a locked or missing
// keyring) or to answer only after a delay (a slow keyring). It counts the
// jobs it was given.

#include "core/settings/credentialstore.h"

#include <QHash>
#include <QTimer>

#include <memory>
#include <optional>

namespace tessaro::test {

class MemoryCredentialStore : public CredentialStore
{
public:
    struct State
    {
        QHash<QString, QByteArray> entries; // "<service>/<key>" -> data
        bool failing = false;
        int readDelayMs = 0; // 0: the job finishes inside start()
        int writeDelayMs = 0;
        int reads = 0;
        int writes = 0;
    };

    QByteArray entry(const QString &service, const QString &key) const
    {
        return m_state->entries.value(service + QLatin1Char('/') + key);
    }
    void setEntry(const QString &service, const QString &key, const QByteArray &data)
    {
        m_state->entries.insert(service + QLatin1Char('/') + key, data);
    }
    void removeEntries() { m_state->entries.clear(); }

    void setFailing(bool failing) { m_state->failing = failing; }
    void setDelays(int readDelayMs, int writeDelayMs)
    {
        m_state->readDelayMs = readDelayMs;
        m_state->writeDelayMs = writeDelayMs;
    }
    int reads() const { return m_state->reads; }
    int writes() const { return m_state->writes; }

    CredentialJob *createReadJob(const QString &service, const QString &key) override
    {
        ++m_state->reads;
        return new Job(m_state, service + QLatin1Char('/') + key, std::nullopt);
    }
    CredentialJob *createWriteJob(const QString &service, const QString &key, const QByteArray &data) override
    {
        ++m_state->writes;
        return new Job(m_state, service + QLatin1Char('/') + key, data);
    }

private:
    // Acts when it finishes, like a real service answering late.
    class Job : public CredentialJob
    {
    public:
        Job(std::shared_ptr<State> state, QString entry, std::optional<QByteArray> data)
            : m_state(std::move(state)), m_entry(std::move(entry)), m_data(std::move(data))
        {
        }

        void start() override
        {
            const int delay = m_data ? m_state->writeDelayMs : m_state->readDelayMs;
            if (delay <= 0)
                complete();
            else
                QTimer::singleShot(delay, this, [this] { complete(); });
        }

    private:
        void complete()
        {
            if (m_state->failing) {
                finish(Result::Failed, {}, QStringLiteral("The keyring is locked"));
            } else if (m_data) {
                m_state->entries.insert(m_entry, *m_data);
                finish(Result::Ok);
            } else if (m_state->entries.contains(m_entry)) {
                finish(Result::Ok, m_state->entries.value(m_entry));
            } else {
                finish(Result::NotFound, {}, QStringLiteral("Entry not found"));
            }
        }

        std::shared_ptr<State> m_state;
        QString m_entry;
        std::optional<QByteArray> m_data;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace tessaro::test
