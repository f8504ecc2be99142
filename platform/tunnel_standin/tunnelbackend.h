#pragma once

// The tunnel backend stand-in: listens on the tunnel pipe and speaks its
// protocol (one compact JSON object per line in each direction).
//
// Scripted mode answers each message type with a default reply or with the
// actions the script gives for it:
//   {"onConnect": [actions], "replies": {"<type>": [actions], ...}}
// An action is one of
//   {"send": "<text>"}      write the text as is (no newline added)
//   {"line": {object}}      write the object's compact JSON and a newline
//   {"delayMs": <n>}        wait before the following actions
//   {"close": true}         close the client's connection
// Default replies: "status" -> {"type":"status","connected":false} as the
// first reply on a connection, later the tunnel's status with its byte
// counts; "activate" -> "connected" with the server's public key (in real
// mode on the first handshake instead); "deactivate" -> "disconnected";
// "logs" -> the backend's log, lines joined by "|"; "cleanlogs" -> none.
//
// Real mode (a WireGuardTunnel) brings a WireGuard tunnel up for "activate";
// TessaroWG activations, which stock WireGuard cannot serve, get a
// "backendFailure".
//
// The journal gets one JSON line per event: {"event":"connected"},
// {"event":"received","message":{...}} (the private key replaced by
// "sha256:" and its hash), {"event":"received","raw":"<text>"} for lines that
// are not JSON objects, {"event":"closed"}.

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

namespace tessaro::standin {

class WireGuardTunnel;

class TunnelBackend : public QObject
{
    Q_OBJECT

public:
    explicit TunnelBackend(QObject *parent = nullptr);
    ~TunnelBackend() override;

    bool loadScript(const QString &path, QString *error);
    bool openJournal(const QString &path, QString *error);
    void setRealMode(WireGuardTunnel *tunnel);
    bool listen(const QString &pipeName, QString *error);

    // Writes bytes to every connected client.
    void sendToAll(const QByteArray &bytes);
    void closeAll();
    int clientCount() const { return int(m_clients.size()); }

private:
    struct Client;

    void onNewConnection();
    void onReadyRead(Client *client);
    void onClosed(Client *client);
    void readLines(Client *client);
    void handleLine(Client *client, const QByteArray &line);
    void defaultReply(Client *client, const QString &type, const QJsonObject &message);
    void runActions(QLocalSocket *socket, const QJsonArray &actions);
    void writeLine(QLocalSocket *socket, const QJsonObject &message);
    void journal(const QJsonObject &entry);
    void log(const QString &line);
    QJsonObject statusReply() const;

    QLocalServer m_server;
    QList<Client *> m_clients;
    QJsonObject m_script;
    QFile m_journal;
    QStringList m_log;
    WireGuardTunnel *m_tunnel = nullptr;
    QJsonObject m_activation; // without the private key
    bool m_tunnelUp = false;
};

} // namespace tessaro::standin
