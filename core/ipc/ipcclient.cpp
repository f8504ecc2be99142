/*
 * Gives each thread its own client of the privileged service: a remote-objects node plus a replica
 * of the service's interface, made on first use by Instance(). Interface and readyInterface block
 * the caller until the replica answers or a timeout passes, whereas whenReady and
 * createPrivilegedProcessAsync report through callbacks from the event loop. Starting a privileged
 * process takes two steps: the service returns a number, and a second node connects to the socket
 * named after that number. The returned handle owns the process replica and, through its deleter,
 * that node.
 */
#include "core/ipc/ipcclient.h"

#include "core/ipc/checkedconnection.h"
#include "core/ipc/ipccontract.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/ipc/ipcreply.h"
#include "core/logging/logger.h"

#include <QCoreApplication>
#include <QRemoteObjectNode>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>

#include <mutex>

namespace {

constexpr int kServiceWaitMs = 1000;
constexpr int kProcessWaitMs = 30000;

const Logger logger(QStringLiteral("IpcClient"));

void logWarning(const char *message)
{
    logger.warning() << message;
}

void logCritical(const char *message)
{
    logger.error() << message;
}

// Replicas and nodes are tied to the thread that made them, hence one client per thread.
// QThreadStorage owns the stored pointer and deletes the client when its thread ends or when
// another value is set.
QThreadStorage<IpcClient *> &threadClients()
{
    static QThreadStorage<IpcClient *> clients;
    return clients;
}

void registerTypesOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        tessaro::ipc::registerIpcMetaTypes();
        tessaro::ipc::CheckedClientIo::registerScheme();
        IpcInterfaceReplica::registerMetatypes();
        IpcProcessInterfaceReplica::registerMetatypes();
    });
}

enum class Readiness { Missing, NoSource, Invalid, Ready };

Readiness waitUntilReady(const QSharedPointer<IpcInterfaceReplica> &replica, int timeoutMs)
{
    if (!replica)
        return Readiness::Missing;
    if (!replica->waitForSource(timeoutMs))
        return Readiness::NoSource;
    if (!replica->isReplicaValid())
        return Readiness::Invalid;
    return Readiness::Ready;
}

// Waits for a replica to become valid without blocking: done(true) once it
// is, done(false) after timeoutMs; from the event loop, never inside the
// call, and not at all once context is gone.
void whenValid(QRemoteObjectReplica *replica, QObject *context, int timeoutMs, std::function<void(bool)> done)
{
    auto *waiter = new QObject(context);
    // Timer and state change can both fire, and finish exists in several copies, so the mark that
    // it has run sits on the shared waiter. deleteLater only takes effect on a later turn of the
    // event loop; the mark covers the time until then.
    auto finish = [waiter, done = std::move(done)](bool valid) {
        if (waiter->property("finished").toBool())
            return;
        waiter->setProperty("finished", true);
        waiter->deleteLater();
        done(valid);
    };
    // A replica that is already valid may send no further stateChanged, so it is reported here,
    // still queued so that done never runs inside this call.
    if (replica->isReplicaValid()) {
        QMetaObject::invokeMethod(waiter, [finish] { finish(true); }, Qt::QueuedConnection);
        return;
    }
    QObject::connect(replica, &QRemoteObjectReplica::stateChanged, waiter,
                     [finish](QRemoteObjectReplica::State state, QRemoteObjectReplica::State) {
                         if (state == QRemoteObjectReplica::Valid)
                             finish(true);
                     });
    QTimer::singleShot(timeoutMs, waiter, [finish] { finish(false); });
}

} // namespace

struct IpcClient::Private
{
    QRemoteObjectNode node;
    QSharedPointer<IpcInterfaceReplica> interface;
};

// The scheme and the metatypes must be registered before the node connects, since connectToNode
// finds its channel class by the URL's scheme. The constructor does not wait: the replica may
// become valid only later, when the service answers.
IpcClient::IpcClient(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    registerTypesOnce();
    d->node.connectToNode(tessaro::ipc::CheckedClientIo::nodeUrl(tessaro::ipc::serviceName()));
    d->interface.reset(d->node.acquire<IpcInterfaceReplica>());
}

IpcClient::~IpcClient()
{
    // The replica goes before the node that it belongs to.
    d->interface.reset();
}

IpcClient *IpcClient::Instance()
{
    QThreadStorage<IpcClient *> &clients = threadClients();
    if (!clients.hasLocalData() || !clients.localData())
        clients.setLocalData(new IpcClient);
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        // The main thread's client must not outlive the application object.
        static std::once_flag hooked;
        std::call_once(hooked, [] { qAddPostRoutine(&IpcClient::ReleaseInstance); });
    }
    return clients.localData();
}

void IpcClient::ReleaseInstance()
{
    QThreadStorage<IpcClient *> &clients = threadClients();
    if (clients.hasLocalData())
        clients.setLocalData(nullptr); // deletes the previous client
}

// Returns null without a replica or source, but hands an invalid replica back with only a warning;
// readyInterface returns null in that case too. Either can block for up to kServiceWaitMs, one
// second.
QSharedPointer<IpcInterfaceReplica> IpcClient::Interface()
{
    const QSharedPointer<IpcInterfaceReplica> iface = Instance()->d->interface;
    switch (waitUntilReady(iface, kServiceWaitMs)) {
    case Readiness::Missing:
        logCritical("IpcClient::Interface(): Failed to acquire replica");
        return nullptr;
    case Readiness::NoSource:
        logCritical("IpcClient::Interface(): Failed to initialize replica");
        return nullptr;
    case Readiness::Invalid:
        logWarning("IpcClient::Interface(): Replica is invalid");
        break;
    case Readiness::Ready:
        break;
    }
    return iface;
}

QSharedPointer<IpcInterfaceReplica> IpcClient::readyInterface()
{
    const QSharedPointer<IpcInterfaceReplica> iface = Instance()->d->interface;
    return waitUntilReady(iface, kServiceWaitMs) == Readiness::Ready ? iface : nullptr;
}

void IpcClient::warnServiceNotRunning()
{
    logWarning("IpcClient::withInterface(): Service is not running");
}

QSharedPointer<IpcProcessInterfaceReplica> IpcClient::CreatePrivilegedProcess()
{
    return withInterface(
        [](const QSharedPointer<IpcInterfaceReplica> &iface) { return CreatePrivilegedProcess(iface); }, [] {});
}

// Blocks for up to about 60 seconds in the worst case, 30 for the number and 30 for the process
// replica. A null iface gives null, and a failure at a later step is logged and gives null as
// well.
QSharedPointer<IpcProcessInterfaceReplica>
IpcClient::CreatePrivilegedProcess(const QSharedPointer<IpcInterfaceReplica> &iface)
{
    if (!iface)
        return nullptr;

    QRemoteObjectPendingReply<int> reply = iface->createPrivilegedProcess();
    if (!reply.waitForFinished(kProcessWaitMs) || reply.error() != QRemoteObjectPendingCall::NoError) {
        logCritical("Failed to create privileged process");
        return nullptr;
    }
    const int processNumber = static_cast<const QRemoteObjectPendingCall &>(reply).returnValue().toInt();

    auto *node = new QRemoteObjectNode;
    node->connectToNode(tessaro::ipc::CheckedClientIo::nodeUrl(tessaro::ipc::processSocketName(processNumber)));
    IpcProcessInterfaceReplica *replica = node->acquire<IpcProcessInterfaceReplica>();
    if (!replica) {
        logCritical("IpcClient::CreatePrivilegedProcess(): Failed to acquire replica");
        node->deleteLater();
        return nullptr;
    }
    // The node outlives its replica by one turn of this thread's event loop.
    QSharedPointer<IpcProcessInterfaceReplica> handle(replica, [node](IpcProcessInterfaceReplica *r) {
        delete r;
        node->deleteLater();
    });

    if (!handle->waitForSource(kProcessWaitMs)) {
        logCritical("IpcClient::CreatePrivilegedProcess(): Failed to initialize replica");
        return nullptr; // dropping the handle deletes the replica and its node
    }
    if (!handle->isReplicaValid()) {
        logCritical("IpcClient::CreatePrivilegedProcess(): Replica is invalid");
        return nullptr;
    }
    return handle;
}

void IpcClient::whenReady(QObject *context, InterfaceDone done)
{
    const QSharedPointer<IpcInterfaceReplica> iface = Instance()->d->interface;
    if (!iface) {
        QMetaObject::invokeMethod(context, [done] { done(nullptr); }, Qt::QueuedConnection);
        return;
    }
    // Only a weak pointer goes into the wait, so waiting does not keep the replica alive beyond
    // its client and node.
    const QPointer<IpcInterfaceReplica> guarded(iface.data());
    whenValid(iface.data(), context, kServiceWaitMs, [guarded, done](bool valid) {
        // The thread's client may have been replaced meanwhile.
        const QSharedPointer<IpcInterfaceReplica> current = Instance()->d->interface;
        // Null goes out when the client was replaced, even if the new one has a replica, because
        // only the old replica was waited for.
        done(valid && guarded && current.data() == guarded.data() ? current : nullptr);
    });
}

// Same steps as the blocking version with the same limits, up to about 1 + 30 + 30 = 61 seconds,
// but without holding up the thread.
void IpcClient::createPrivilegedProcessAsync(QObject *context, ProcessDone done)
{
    whenReady(context, [context, done](const QSharedPointer<IpcInterfaceReplica> &iface) {
        if (!iface) {
            done(nullptr);
            return;
        }
        tessaro::ipc::onReply<int>(
            iface->createPrivilegedProcess(), context, kProcessWaitMs, [context, done](std::optional<int> number) {
                if (!number) {
                    logCritical("Failed to create privileged process");
                    done(nullptr);
                    return;
                }
                auto *node = new QRemoteObjectNode;
                node->connectToNode(tessaro::ipc::CheckedClientIo::nodeUrl(tessaro::ipc::processSocketName(*number)));
                IpcProcessInterfaceReplica *replica = node->acquire<IpcProcessInterfaceReplica>();
                if (!replica) {
                    logCritical("IpcClient::CreatePrivilegedProcess(): Failed to acquire replica");
                    node->deleteLater();
                    done(nullptr);
                    return;
                }
                QSharedPointer<IpcProcessInterfaceReplica> handle(replica, [node](IpcProcessInterfaceReplica *r) {
                    delete r;
                    node->deleteLater();
                });
                // The captured handle holds the last reference to the replica once this lambda
                // returns. Without it the deleter would run at once and the wait would have
                // nothing left to watch.
                whenValid(replica, context, kProcessWaitMs, [handle, done](bool valid) {
                    if (!valid) {
                        logCritical("IpcClient::CreatePrivilegedProcess(): Failed to initialize replica");
                        done(nullptr);
                        return;
                    }
                    done(handle);
                });
            });
    });
}

// Dropping the last handle directly would delete the replica, and soon after its node, with
// one-way calls possibly still unsent. The result of the wait is not looked at: with or without a
// reply, the handle is reset.
void IpcClient::retire(QSharedPointer<IpcProcessInterfaceReplica> handle)
{
    if (!handle)
        return;
    constexpr int kRetireWaitMs = 2000;
    // A call with a reply behind the one-way calls: its reply means they
    // went out and were done. The handle lives in the wait's continuation.
    tessaro::ipc::ReplyWait::start(handle->waitForFinished(0), Instance(), kRetireWaitMs,
                                   [handle](std::optional<QVariant>) mutable { handle.reset(); });
}
