/*
 * Accepts SSH clients on a local port, in a thread of its own, and lets the connection go quiet at
 * a chosen point: at once, after a greeting line, after the key exchange, or when frozen in the
 * middle of a relay to a real server. run() owns the listener and the sockets and handles them in
 * its event loop. Other threads reach it only through atomic members, which the socket handlers
 * and a 10 ms timer read. startListening() has to succeed before the port means anything.
 */
#include "tests/support/stallingsshserver.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

#include <sys/socket.h>

namespace tessaro::test {

namespace {

constexpr char kSshMsgNewKeys = 21;

// Follows the client's side of the connection up to the end of its key
// exchange: the greeting line, then unencrypted packets (a four-byte length,
// the padding length and the message number).
class KeyExchangeWatcher
{
public:
    // How many of the bytes just appended may still be relayed.
    qsizetype relayable(const QByteArray &data)
    {
        // After the client's NEWKEYS its packets are encrypted, so their lengths can't be read any
        // more; everything later is refused.
        if (m_done)
            return 0;
        m_buffer += data;
        qsizetype allowed = data.size();
        for (;;) {
            if (!m_greetingSeen) {
                const qsizetype end = m_buffer.indexOf('\n', m_position);
                if (end < 0)
                    return allowed;
                m_greetingSeen = true;
                m_position = end + 1;
                continue;
            }
            // Four length bytes, the padding length and the message number make the 6 bytes needed
            // here. An incomplete packet is still relayed, and parsing resumes at m_position when
            // more arrives.
            if (m_buffer.size() - m_position < 6)
                return allowed;
            // The step through quint8 keeps a byte such as 0xFF at 255 where char is signed.
            const auto byte = [this](qsizetype i) { return quint32(quint8(m_buffer.at(m_position + i))); };
            const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
            const char message = m_buffer.at(m_position + 5);
            if (m_buffer.size() - m_position < qsizetype(4 + length))
                return allowed;
            // The length doesn't count its own four bytes: 00 00 00 0C means 12, so the next
            // packet starts 16 bytes on.
            m_position += 4 + length;
            if (message == kSshMsgNewKeys) {
                // If 100 new bytes arrive and 30 of them follow this packet, 70 are allowed now
                // and 0 from then on.
                m_done = true;
                // Only the bytes up to the end of this packet go through.
                return allowed - (m_buffer.size() - m_position);
            }
        }
    }

private:
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_greetingSeen = false;
    bool m_done = false;
};

} // namespace

StallingSshServer::StallingSshServer(Mode mode, int upstreamPort) : m_mode(mode), m_upstreamPort(upstreamPort) {}

StallingSshServer::~StallingSshServer()
{
    // wait() keeps the object alive until run() has returned, as run() uses its members.
    quit();
    wait();
}

void StallingSshServer::cut(Cut how)
{
    // 0 is kept for "no request", hence the 1 added. A second call before the timer's next tick
    // replaces the first.
    m_cutRequest.store(1 + int(how));
}

bool StallingSshServer::startListening()
{
    start();
    QElapsedTimer timer;
    timer.start();
    // Ends early when listen() fails; after 10 seconds without either flag the result is false.
    while (!m_listening.load() && !m_failed.load() && timer.elapsed() < 10000)
        QThread::msleep(5);
    return m_listening.load();
}

void StallingSshServer::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        m_failed.store(true);
        return;
    }
    // Every socket of every connection, for cut().
    std::vector<QPointer<QTcpSocket>> sockets;
    // The relayed connections (client side, server side), for the bytes a
    // pause held back.
    std::vector<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> relayed;
    QTimer cutter;
    cutter.setInterval(10);
    QObject::connect(&cutter, &QTimer::timeout, &server, [this, &sockets, &relayed]() {
        // readyRead isn't repeated for bytes that already wait in a socket, so after a pause this
        // timer has to pass them on.
        if (!m_paused.load() && !m_frozen.load()) {
            for (const auto &[client, upstream] : relayed) {
                if (client && upstream && client->bytesAvailable() > 0)
                    upstream->write(client->readAll());
                if (client && upstream && upstream->bytesAvailable() > 0)
                    client->write(upstream->readAll());
            }
        }
        const int request = m_cutRequest.exchange(0);
        if (request == 0)
            return;
        // Emptying the list means that a later cut reaches only connections accepted after this
        // one.
        for (const QPointer<QTcpSocket> &socket : std::exchange(sockets, {})) {
            if (!socket)
                continue;
            if (request == 1 + int(Cut::Reset)) {
                // No lingering: close() then sends a reset, not a FIN.
                const linger noLinger{1, 0};
                ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
                socket->abort();
            } else {
                socket->disconnectFromHost();
            }
        }
    });
    cutter.start();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server, &sockets, &relayed]() {
        while (QTcpSocket *client = server.nextPendingConnection()) {
            ++m_accepted;
            sockets.emplace_back(client);
            // Sockets live with the server until the thread ends, so that a
            // silent peer stays silent instead of closing.
            switch (m_mode) {
            case Mode::SilentAfterAccept:
                // Reading and dropping the input lets the client go on sending without ever
                // getting an answer.
                QObject::connect(client, &QTcpSocket::readyRead, client, [client]() { client->readAll(); });
                break;
            case Mode::GreetingThenSilence:
                client->write("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n");
                QObject::connect(client, &QTcpSocket::readyRead, client, [client]() { client->readAll(); });
                break;
            case Mode::StallAfterKeyExchange:
            case Mode::RelayUntilFrozen: {
                auto *upstream = new QTcpSocket(client);
                sockets.emplace_back(upstream);
                // Shared by the handler's copies, so the parse state lasts as long as this
                // connection's handler.
                auto watcher = std::make_shared<KeyExchangeWatcher>();
                const bool watchKeyExchange = m_mode == Mode::StallAfterKeyExchange;
                relayed.emplace_back(client, upstream);
                QObject::connect(client, &QTcpSocket::readyRead, client,
                                 [this, client, upstream, watcher, watchKeyExchange]() {
                                     // Held back during a pause, relayed after it.
                                     if (m_paused.load() && !watchKeyExchange)
                                         return;
                                     // Read before the frozen check: bytes that arrive while
                                     // frozen are lost, unlike those of a pause. When the key
                                     // exchange is watched, a pause doesn't hold the client's
                                     // bytes back either, so none are left for the timer, which
                                     // would relay them past the watcher.
                                     const QByteArray data = client->readAll();
                                     if (m_frozen.load())
                                         return;
                                     upstream->write(watchKeyExchange ? data.left(watcher->relayable(data)) : data);
                                 });
                QObject::connect(upstream, &QTcpSocket::readyRead, upstream, [this, client, upstream]() {
                    if (m_paused.load())
                        return;
                    const QByteArray data = upstream->readAll();
                    if (!m_frozen.load())
                        client->write(data);
                });
                QObject::connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
                upstream->connectToHost(QHostAddress::LocalHost, quint16(m_upstreamPort));
                break;
            }
            }
        }
    });
    // Stored before m_listening, so whoever sees that flag set also finds the port.
    m_port.store(server.serverPort());
    m_listening.store(true);
    exec();
}

} // namespace tessaro::test
