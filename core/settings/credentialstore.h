#pragma once

// The system credential store (keyring) seen through one small interface, so
// that the settings store does not depend on a particular back end. A job is
// one asynchronous read or write of one entry; it reports its end once
// through finished(). Jobs may finish inside start().

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace tessaro {

class CredentialJob : public QObject
{
    Q_OBJECT

public:
    enum class Result {
        Pending,  // not finished yet
        Ok,       // done; a read job holds the entry's data
        NotFound, // the store answered: no such entry
        Failed,   // any other answer: locked, denied, no service, ...
    };

    ~CredentialJob() override;

    virtual void start() = 0;

    bool isFinished() const { return m_result != Result::Pending; }
    Result result() const { return m_result; }
    QByteArray data() const { return m_data; }
    QString errorText() const { return m_errorText; }

signals:
    void finished();

protected:
    explicit CredentialJob(QObject *parent = nullptr) : QObject(parent) {}

    // Records the outcome and emits finished(); later calls are ignored.
    void finish(Result result, const QByteArray &data = {}, const QString &errorText = {});

private:
    Result m_result = Result::Pending;
    QByteArray m_data;
    QString m_errorText;
};

class CredentialStore
{
public:
    virtual ~CredentialStore();

    // New, not yet started jobs without a parent; the caller owns them.
    virtual CredentialJob *createReadJob(const QString &service, const QString &key) = 0;
    virtual CredentialJob *createWriteJob(const QString &service, const QString &key, const QByteArray &data) = 0;
};

// The credential store of the desktop session (QtKeychain).
std::shared_ptr<CredentialStore> createSystemCredentialStore();

} // namespace tessaro
