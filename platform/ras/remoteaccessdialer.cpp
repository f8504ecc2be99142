#include "platform/ras/remoteaccessdialer.h"

#include "platform/ras/strongswandialer.h"

#include <QMutexLocker>

#include <atomic>
#include <chrono>

namespace tessaro::platform {

namespace {

std::atomic<RemoteAccessDialer *> g_installed{nullptr};

RemoteAccessDialer *defaultDialer()
{
    // This platform's dialer is strongSwan's charon.
    static StrongSwanDialer dialer;
    return &dialer;
}

} // namespace

RemoteAccessDialer *RemoteAccessDialer::instance()
{
    RemoteAccessDialer *dialer = g_installed.load();
    return dialer ? dialer : defaultDialer();
}

void RemoteAccessDialer::setInstance(RemoteAccessDialer *dialer)
{
    g_installed.store(dialer);
}

ScriptedDialer::~ScriptedDialer()
{
    waitForNotifications();
}

void ScriptedDialer::setScript(const QList<Step> &steps, unsigned dialResult)
{
    QMutexLocker lock(&m_mutex);
    m_script = steps;
    m_scripted = true;
    m_dialResult = dialResult;
}

void ScriptedDialer::setHangUpResult(unsigned result)
{
    QMutexLocker lock(&m_mutex);
    m_hangUpResult = result;
}

void ScriptedDialer::setHangUpSettleMs(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_settleMs = ms;
}

void ScriptedDialer::addEntry(const QString &name, const DialEntry &entry)
{
    QMutexLocker lock(&m_mutex);
    m_entries.insert(name, entry);
}

QMap<QString, DialEntry> ScriptedDialer::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QStringList ScriptedDialer::ipsecCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_ipsecCommands;
}

QStringList ScriptedDialer::dialledEntries() const
{
    QMutexLocker lock(&m_mutex);
    return m_dialled;
}

QList<DialHandle> ScriptedDialer::hungUp() const
{
    QMutexLocker lock(&m_mutex);
    return m_hungUp;
}

void ScriptedDialer::waitForNotifications()
{
    std::vector<std::thread> threads;
    {
        QMutexLocker lock(&m_mutex);
        threads.swap(m_threads);
    }
    for (std::thread &thread : threads)
        thread.join();
}

unsigned ScriptedDialer::validateEntryName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return kErrorInvalidName;
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(name) ? kErrorAlreadyExists : kErrorSuccess;
}

unsigned ScriptedDialer::setEntryProperties(const QString &name, const DialEntry &entry)
{
    if (name.trimmed().isEmpty())
        return kErrorInvalidName;
    if (entry.localPhoneNumber.size() > kMaxPhoneNumberLength)
        return kErrorInvalidParameter;
    QMutexLocker lock(&m_mutex);
    m_entries.insert(name, entry);
    return kErrorSuccess;
}

unsigned ScriptedDialer::deleteEntry(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    return m_entries.remove(name) > 0 ? kErrorSuccess : kErrorCannotFindPhonebookEntry;
}

void ScriptedDialer::runIpsecConfiguration(const QString &nativeArguments, int)
{
    QMutexLocker lock(&m_mutex);
    m_ipsecCommands.append(nativeArguments);
}

unsigned ScriptedDialer::dial(const QString &entryName, DialCallback callback, DialHandle *handle)
{
    QMutexLocker lock(&m_mutex);
    m_dialled.append(entryName);
    if (!m_scripted)
        return kErrorNotSupported;
    if (m_dialResult != kErrorSuccess)
        return m_dialResult;
    if (!m_entries.contains(entryName))
        return kErrorCannotFindPhonebookEntry;
    *handle = m_nextHandle++;
    const QList<Step> steps = m_script;
    m_threads.emplace_back([steps, callback] {
        for (const Step &step : steps) {
            if (step.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
            if (callback)
                callback(kDialEventMessage, step.state, step.error);
        }
    });
    return kErrorSuccess;
}

unsigned ScriptedDialer::hangUp(DialHandle handle)
{
    QMutexLocker lock(&m_mutex);
    m_hungUp.append(handle);
    return m_hangUpResult;
}

bool ScriptedDialer::canDial() const
{
    QMutexLocker lock(&m_mutex);
    return m_scripted;
}

int ScriptedDialer::hangUpSettleMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_settleMs;
}

} // namespace tessaro::platform
