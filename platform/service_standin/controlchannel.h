#pragma once

// Control of the stand-in while it runs: one command per line on standard
// input, each answered with one line on standard output ("ok <command>" or
// "error <command>: <reason>"):
//   networkChanged | wakeup | connectionLose   emit that signal of IpcInterface
//   reload                                     read the configuration file again
//   release                                    send the replies held for "noReply"
//   quit                                       end the stand-in
// SIGTERM and SIGINT end it as "quit" does, removing its sockets.

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace tessaro::standin {

class ControlChannel : public QObject
{
    Q_OBJECT

public:
    explicit ControlChannel(QObject *parent = nullptr);
    ~ControlChannel() override;

    // Writes one line to standard output at once.
    static void reply(const QByteArray &line);

signals:
    void commandReceived(const QByteArray &command);
    void quitRequested();

private:
    void readInput();
    void readSignal();

    QSocketNotifier *m_input = nullptr;
    QSocketNotifier *m_signals = nullptr;
    QByteArray m_buffer;
};

} // namespace tessaro::standin
