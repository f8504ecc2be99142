/*
 * Keeps a group's admitted tokens and its count of running tasks under one mutex, and each
 * thread's current token in a thread-local pointer. A token enters through admit(), is counted by
 * begin() when its turn comes, and leaves through end(), or already in begin() when the task is
 * dropped. Scope pairs begin() with end(), and close() waits on the count they change.
 */
#include "server/ops/servertaskgroup.h"

#include "core/logging/logger.h"
#include "server/ssh/sshsession.h"

#include <chrono>

namespace tessaro {

namespace {

const Logger logger(QStringLiteral("ServerTaskGroup"));

thread_local const CancelToken *t_currentToken = nullptr;

} // namespace

bool ServerTaskGroup::Shared::admit(const CancelToken &token)
{
    std::lock_guard locker(mutex);
    if (closed)
        return false;
    tokens.push_back(token);
    return true;
}

bool ServerTaskGroup::Shared::begin(const CancelToken &token)
{
    std::lock_guard locker(mutex);
    if (closed || token.isCancelled()) {
        tokens.remove(token);
        idle.notify_all();
        return false;
    }
    ++running;
    return true;
}

void ServerTaskGroup::Shared::end(const CancelToken &token)
{
    std::lock_guard locker(mutex);
    --running;
    tokens.remove(token);
    idle.notify_all();
}

ServerTaskGroup::Scope::Scope(const std::shared_ptr<Shared> &shared, const CancelToken &token)
    : m_shared(shared), m_token(token), m_outer(t_currentToken), m_started(m_shared->begin(token))
{
    // Points at this scope's own copy of the token; m_outer keeps the previous pointer, so a task
    // run inside another hands current() back to the outer one.
    if (m_started)
        t_currentToken = &m_token;
}

ServerTaskGroup::Scope::~Scope()
{
    // begin() has already removed a dropped token without counting it, so end() would take running
    // one too low.
    if (!m_started)
        return;
    t_currentToken = m_outer;
    m_shared->end(m_token);
}

ServerTaskGroup::ServerTaskGroup() : m_shared(std::make_shared<Shared>()) {}

ServerTaskGroup::~ServerTaskGroup()
{
    close();
}

void ServerTaskGroup::cancelAll()
{
    // A copy, so that no handler runs under the mutex, which a call back into the group would lock
    // again.
    std::list<CancelToken> tokens;
    {
        std::lock_guard locker(m_shared->mutex);
        tokens = m_shared->tokens;
    }
    for (const CancelToken &token : tokens)
        token.cancel();
}

bool ServerTaskGroup::close(int timeoutMs)
{
    {
        std::lock_guard locker(m_shared->mutex);
        // Set before cancelAll() copies the tokens: a task admitted after that copy would miss the
        // cancellation.
        m_shared->closed = true;
    }
    cancelAll();
    std::unique_lock locker(m_shared->mutex);
    // A task of this group that closes its own group cannot wait for itself.
    const int own = t_currentToken ? 1 : 0;
    const bool done = m_shared->idle.wait_for(locker, std::chrono::milliseconds(timeoutMs),
                                              [this, own]() { return m_shared->running <= own; });
    if (!done)
        logger.warning() << "ServerTaskGroup::close:" << m_shared->running
                         << "server operations still running; they end on their own";
    return done;
}

int ServerTaskGroup::activeTasks() const
{
    std::lock_guard locker(m_shared->mutex);
    return static_cast<int>(m_shared->tokens.size());
}

CancelToken ServerTaskGroup::current()
{
    static const CancelToken never;
    return t_currentToken ? *t_currentToken : never;
}

CancelToken::Registration ServerTaskGroup::watchSession(SshSession &session)
{
    return current().onCancel([&session]() { session.cancel(); });
}

} // namespace tessaro
