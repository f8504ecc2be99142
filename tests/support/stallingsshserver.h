#pragma once

// A misbehaving SSH server on 127.0.0.1 for tests of bounds and time-outs.
// It runs on a thread of its own, so it keeps serving while the thread that
// uses the client waits. Depending on its mode it accepts and says nothing,
// sends a greeting and then nothing, or relays to a real server (the SSH
// server kit) and stops relaying at a chosen point.

#include <QThread>

#include <atomic>

namespace tessaro::test {

class StallingSshServer : public QThread
{
    Q_OBJECT

public:
    enum class Mode {
        // Accepts the connection and never sends a byte.
        SilentAfterAccept,
        // Sends an SSH greeting line, then nothing.
        GreetingThenSilence,
        // Relays to the real server until the client has finished the key
        // exchange (its NEWKEYS message); from then on nothing the client
        // sends reaches the server.
        StallAfterKeyExchange,
        // Relays both ways until freeze(); from then on nothing is relayed.
        RelayUntilFrozen,
    };

    // upstreamPort: the real server's port on 127.0.0.1 (relaying modes).
    explicit StallingSshServer(Mode mode, int upstreamPort = 0);
    ~StallingSshServer() override;

    // Starts the thread and waits until the server listens; false on failure.
    bool startListening();
    int port() const { return m_port.load(); }
    // Stops relaying in both directions (RelayUntilFrozen); callable from any
    // thread.
    void freeze() { m_frozen.store(true); }
    // Holds back everything in both directions (RelayUntilFrozen), as a
    // network that stalls does, until resume(), which passes what was held
    // back and relays again; callable from any thread.
    void pause() { m_paused.store(true); }
    void resume() { m_paused.store(false); }
    // Ends every connection it holds, both sides, from any thread: closed
    // in order, or reset (TCP RST) as a broken network path or a crashed
    // peer does. New connections are still taken.
    enum class Cut { Close, Reset };
    void cut(Cut how);
    // Connections taken so far.
    int acceptedConnections() const { return m_accepted.load(); }

protected:
    void run() override;

private:
    const Mode m_mode;
    const int m_upstreamPort;
    std::atomic<int> m_port = 0;
    std::atomic<bool> m_listening = false;
    std::atomic<bool> m_failed = false;
    std::atomic<bool> m_frozen = false;
    std::atomic<bool> m_paused = false;
    std::atomic<int> m_accepted = 0;
    // A cut asked for and not yet done: 0 none, else 1 + Cut.
    std::atomic<int> m_cutRequest = 0;
};

} // namespace tessaro::test
