/*
 * Gives back ends the shared end of a credential job: the first final result is kept and
 * announced, and later ones are dropped.
 */
#include "core/settings/credentialstore.h"

namespace tessaro {

CredentialJob::~CredentialJob() = default;

void CredentialJob::finish(Result result, const QByteArray &data, const QString &errorText)
{
    if (isFinished() || result == Result::Pending)
        return;
    // All three fields are set before finished() goes out, so a slot can read them.
    m_result = result;
    m_data = data;
    m_errorText = errorText;
    emit finished();
}

CredentialStore::~CredentialStore() = default;

} // namespace tessaro
