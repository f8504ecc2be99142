#pragma once

// Two network namespaces joined by a veth pair, for tests that run a real
// tunnel peer: a server namespace for the peer and a client namespace for
// the tunnel under test. Names carry the test's process id and a counter, so
// parallel runs never meet; namespaces left by a test process that died are
// removed on the next setUp; the namespaces (and with them the veth pair and
// every device in them) are removed when the pair ends, also after a failed
// test. Needs root and iproute2.
//
// Addresses: veth 192.168.77.1/30 (client) and 192.168.77.2/30 (server).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaro::test {

class NetnsPair
{
public:
    static constexpr int kStepTimeoutMs = 10000;

    NetnsPair();
    ~NetnsPair();
    NetnsPair(const NetnsPair &) = delete;
    NetnsPair &operator=(const NetnsPair &) = delete;

    // Why namespaces with a TUN device cannot be made here (no root, a
    // missing program of programs or of iproute2, no /dev/net/tun); empty when
    // they can.
    static QString unavailableReason(const QStringList &programs = {});

    // Makes both namespaces and the veth pair; false with a reason.
    bool setUp(QString *error);
    // Removes the namespaces (the destructor calls it).
    void tearDown();

    // Eleven characters at most, so that prefix + two characters is still a
    // valid interface name.
    QString prefix() const { return m_prefix; }
    QString clientNamespace() const { return m_prefix + QStringLiteral("c"); }
    QString serverNamespace() const { return m_prefix + QStringLiteral("s"); }
    static QString clientAddress() { return QStringLiteral("192.168.77.1"); }
    static QString serverAddress() { return QStringLiteral("192.168.77.2"); }

    // Runs a program to its end (bounded); false with a reason that shows the
    // command line, so keys must never be passed as arguments.
    static bool run(const QStringList &args, QString *error, const QByteArray &input = {},
                    QByteArray *output = nullptr);
    // One ping from the client namespace.
    bool pingFromClient(const QString &address) const;

private:
    QString m_prefix;
    bool m_made = false;
};

// Stops a peer that runs in the foreground: SIGTERM to its process id, then
// SIGKILL when it has not ended within 5 s.
void stopByProcessId(QProcess &process);

// Moves the calling thread into a network namespace while it lives, and back
// when it ends. Sockets the thread opens meanwhile belong to that namespace
// (for example a loopback server that a program in the namespace must reach).
class NetnsScope
{
public:
    explicit NetnsScope(const QString &name);
    ~NetnsScope();
    NetnsScope(const NetnsScope &) = delete;
    NetnsScope &operator=(const NetnsScope &) = delete;

    // False (with error()) when the namespace could not be entered.
    bool isEntered() const { return m_entered; }
    QString error() const { return m_error; }

private:
    int m_home = -1;
    bool m_entered = false;
    QString m_error;
};

} // namespace tessaro::test
