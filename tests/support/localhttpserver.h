#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests that talk to a web service
// (the gateway, update and proxy storage stand-ins). It answers every request
// from a handler, one request per connection, and can speak TLS with a
// certificate made at test time.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>

namespace tessaro::test {

struct HttpRequest
{
    QByteArray method;
    QByteArray path;                      // with the query, as sent
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    // Keep the connection open without ever answering (for time-outs).
    bool neverAnswer = false;
    // Close the connection without answering.
    bool dropConnection = false;
    // Answer only after this many milliseconds.
    int delayMs = 0;
    // Further header lines ("Location: http://...").
    QList<QByteArray> extraHeaders;
    // Send the body one byte at a time, this many milliseconds apart, after
    // announcing its full length (a peer that trickles). The drip stops
    // when the client closes the connection.
    int dripIntervalMs = 0;
    // Send the head and this many bytes of the body, announcing its full
    // length, then nothing more while the connection stays open (a peer that
    // stops sending); -1 sends all of it.
    qsizetype stallAfterBytes = -1;
    // Leave out Content-Length: the body ends when the connection closes.
    bool omitContentLength = false;
    // Hold the answer back until this object is destroyed (a reply the test
    // releases when it chooses); none, or one already gone, answers at once.
    QPointer<QObject> heldBy;

    static HttpResponse json(const QByteArray &body, int status = 200) { return {status, "application/json", body}; }
    static HttpResponse dropped()
    {
        HttpResponse response;
        response.dropConnection = true;
        return response;
    }
    static HttpResponse silent()
    {
        HttpResponse response;
        response.neverAnswer = true;
        return response;
    }
    static HttpResponse redirect(int status, const QString &location)
    {
        HttpResponse response{status, "text/plain", "moved"};
        response.extraHeaders.append("Location: " + location.toUtf8());
        return response;
    }
    static HttpResponse stalling(const QByteArray &body, qsizetype sentBytes)
    {
        HttpResponse response{200, "application/octet-stream", body};
        response.stallAfterBytes = sentBytes;
        return response;
    }
    static HttpResponse drip(const QByteArray &body, int intervalMs)
    {
        HttpResponse response{200, "application/octet-stream", body};
        response.dripIntervalMs = intervalMs;
        return response;
    }
};

class LocalHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    // Listens on 127.0.0.1 on a free port; with a certificate and key the
    // server speaks HTTPS.
    bool start();
    bool startTls(const QSslCertificate &certificate, const QSslKey &key);

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Answers every request with the same response.
    void setResponse(const HttpResponse &response);

    // "http(s)://127.0.0.1:<port><path>".
    QUrl url(const QString &path = QStringLiteral("/")) const;

    QList<HttpRequest> requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void serve(QTcpSocket *socket);

    Handler m_handler;
    QList<HttpRequest> m_requests;
    bool m_tls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

// A self-signed certificate for "127.0.0.1" (as common name and IP subject
// alternative name) with its RSA key, made with the openssl tool in dir.
// False when openssl is missing or fails.
bool makeSelfSignedCertificate(const QString &dir, QSslCertificate *certificate, QSslKey *key);

} // namespace tessaro::test
