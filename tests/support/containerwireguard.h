#pragma once

// A real WireGuard interface for a stand-in docker container of the sshd kit.
//
// The stand-in runs every "docker exec" in a network namespace of its own, so
// a kernel interface would not outlive one command. This kit runs
// wireguard-go instead, in the foreground in private network and mount
// namespaces, with its control socket in the container's
// /var/run/wireguard: wg and wg-quick inside the container (syncconf, show)
// reach it there, as they reach a userspace interface on a real server. The
// socket is handed to the server's login account before wireguard-go starts
// watching it. wireguard-go is stopped by its process id; its namespaces end
// with it and the socket is removed.
//
// Needs root, unshare, python3, /dev/net/tun, wireguard-go and
// wireguard-tools.

#include <QProcess>
#include <QString>

namespace tessaro::test {

class SshServerKit;

class ContainerWireGuard
{
public:
    ContainerWireGuard() = default;
    ~ContainerWireGuard();
    ContainerWireGuard(const ContainerWireGuard &) = delete;
    ContainerWireGuard &operator=(const ContainerWireGuard &) = delete;

    // Why the interface cannot run on this machine; empty when it can.
    static QString unavailableReason();

    // Starts the interface (for example "wg0") of the running stand-in
    // container; false with a reason.
    bool start(const SshServerKit &kit, const QString &container, const QString &interface, QString *error);
    // Stops wireguard-go and removes its socket (the destructor calls it).
    void stop();

private:
    QProcess m_process;
    QString m_socketPath;
};

} // namespace tessaro::test
