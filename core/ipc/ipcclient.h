#pragma once

// Client side of the privileged background service. Every thread that talks
// to the service has its own IpcClient (its own remote-objects node and its
// own connection); callers reach the service through IpcClient::withInterface,
// which runs their code only when the service answers.

#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The service's two interfaces; code that calls them includes
// "core/ipc/ipcinterfaces.h".
class IpcInterfaceReplica;
class IpcProcessInterfaceReplica;

class IpcClient : public QObject
{
    Q_OBJECT

public:
    explicit IpcClient(QObject *parent = nullptr);
    ~IpcClient() override;

    // The calling thread's client, made on first use and destroyed when the
    // thread ends.
    static IpcClient *Instance();

    // Destroys the calling thread's client now (the next Instance() makes a
    // new one). The application calls it for the main thread before the
    // application object goes away; otherwise that happens when the
    // application object is destroyed.
    static void ReleaseInstance();

    // The calling thread's service interface after waiting up to 1000 ms for
    // the service; null when it cannot be reached. A replica that the service
    // does not accept is still returned (with a warning).
    static QSharedPointer<IpcInterfaceReplica> Interface();

    // Runs func with the calling thread's service interface when the service
    // answers within 1000 ms and the interface is valid. Otherwise calls
    // onError (by default a warning that the service is not running) and
    // returns func's default-constructed result.
    template <typename Func>
    static auto withInterface(Func &&func)
    {
        return withInterface(std::forward<Func>(func), &IpcClient::warnServiceNotRunning);
    }

    template <typename Func, typename OnError>
    static auto withInterface(Func &&func, OnError &&onError)
        -> std::invoke_result_t<Func, const QSharedPointer<IpcInterfaceReplica> &>
    {
        using Result = std::invoke_result_t<Func, const QSharedPointer<IpcInterfaceReplica> &>;
        const QSharedPointer<IpcInterfaceReplica> iface = readyInterface();
        if (!iface) {
            std::invoke(std::forward<OnError>(onError));
            if constexpr (std::is_void_v<Result>)
                return;
            else
                return Result{};
        }
        return std::invoke(std::forward<Func>(func), iface);
    }

    // Asks the service for a new privileged process and connects to it.
    // Null when the service does not answer (no log line of its own) or the
    // process cannot be reached. Use and drop the handle on the calling thread.
    static QSharedPointer<IpcProcessInterfaceReplica> CreatePrivilegedProcess();
    static QSharedPointer<IpcProcessInterfaceReplica>
    CreatePrivilegedProcess(const QSharedPointer<IpcInterfaceReplica> &iface);

    // The waits above without blocking: done runs from the calling thread's
    // event loop (never inside the call) with the interface, or with null
    // when the service did not answer within 1000 ms. Nothing runs once
    // context is gone. Use on a thread with a running event loop.
    using InterfaceDone = std::function<void(const QSharedPointer<IpcInterfaceReplica> &)>;
    static void whenReady(QObject *context, InterfaceDone done);
    // A new privileged process whose source is valid, or null (no service,
    // no process number within 30000 ms, or its source not valid within
    // 30000 ms).
    using ProcessDone = std::function<void(const QSharedPointer<IpcProcessInterfaceReplica> &)>;
    static void createPrivilegedProcessAsync(QObject *context, ProcessDone done);
    // Keeps a process handle that its holder lets go until the service has
    // confirmed the one-way calls sent on it (kill, close), at most 2000 ms,
    // so that they are not lost with its connection.
    static void retire(QSharedPointer<IpcProcessInterfaceReplica> handle);

private:
    // The calling thread's interface when its source appears within 1000 ms
    // and it is valid; null otherwise.
    static QSharedPointer<IpcInterfaceReplica> readyInterface();
    static void warnServiceNotRunning();

    struct Private;
    std::unique_ptr<Private> d;
};
