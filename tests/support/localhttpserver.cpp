/*
 * Serves HTTP or HTTPS on the loopback address from the event loop, so a test must keep that loop
 * running while it waits for an answer. Each connection gathers bytes until a whole request is
 * there, which is then recorded and passed to the handler. The response it returns decides whether
 * the answer goes out whole, late, in pieces or not at all. The handler should be set before the
 * first request, which otherwise gets a 404.
 */
#include "tests/support/localhttpserver.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>

namespace tessaro::test {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 402:
        return "Payment Required";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    // The number still goes out as given; only the phrase is generic, and clients go by the
    // number.
    default:
        return "Status";
    }
}

// Parses one complete request out of buffer; false while more is needed.
bool parseRequest(const QByteArray &buffer, HttpRequest *request)
{
    // Starts from the beginning of the buffer on each call. A false result may leave the request
    // half filled, so the caller passes a fresh one each time.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request->method = requestLine.value(0);
    request->path = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request->headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    // Found because names are stored in lower case. Without the header the value is 0 and the
    // request counts as complete with an empty body.
    const qsizetype length = request->headers.value("content-length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n". With headerEnd 60 and a length of 5, the body starts
    // at 64 and 69 bytes are needed.
    if (buffer.size() - (headerEnd + 4) < length)
        return false;
    request->body = buffer.mid(headerEnd + 4, length);
    return true;
}

} // namespace

LocalHttpServer::LocalHttpServer(QObject *parent) : QTcpServer(parent) {}

LocalHttpServer::~LocalHttpServer()
{
    close();
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system choose a free one, so url() is of use only after this succeeded.
    return listen(QHostAddress::LocalHost, 0);
}

bool LocalHttpServer::startTls(const QSslCertificate &certificate, const QSslKey &key)
{
    // Set before listening, since incomingConnection and url() both go by m_tls.
    m_tls = true;
    m_certificate = certificate;
    m_key = key;
    return start();
}

void LocalHttpServer::setResponse(const HttpResponse &response)
{
    m_handler = [response](const HttpRequest &) { return response; };
}

QUrl LocalHttpServer::url(const QString &path) const
{
    QUrl result;
    result.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    result.setHost(QStringLiteral("127.0.0.1"));
    result.setPort(serverPort());
    // A "?" in path becomes part of the path, not the start of a query.
    result.setPath(path);
    return result;
}

// Takes the socket over itself instead of queueing it, so nextPendingConnection() has nothing to
// give.
void LocalHttpServer::incomingConnection(qintptr socketDescriptor)
{
    QTcpSocket *socket = m_tls ? new QSslSocket(this) : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // The reader is connected before the handshake starts, so no decrypted data can arrive
    // unheard. Certificate and key must likewise be in place before startServerEncryption().
    serve(socket);
    if (auto *tls = qobject_cast<QSslSocket *>(socket)) {
        tls->setLocalCertificate(m_certificate);
        tls->setPrivateKey(m_key);
        tls->setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->startServerEncryption();
    }
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Shared by the lambda's copies, so it lives as long as the connection to readyRead and holds
    // the parts of a request that comes in several reads.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        HttpRequest request;
        if (!parseRequest(*buffer, &request))
            return;
        buffer->clear();
        // Recorded before the handler runs, so requests() also lists those that are dropped or
        // never answered.
        m_requests.append(request);
        const HttpResponse response = m_handler ? m_handler(request) : HttpResponse{404, "text/plain", "no handler"};
        // The order of these checks is the precedence: silence, drop, stall, drip, then held or
        // delayed. A stalled or dripped response therefore ignores heldBy and delayMs.
        if (response.neverAnswer)
            return;
        if (response.dropConnection) {
            socket->abort();
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) +
                          "\r\nContent-Type: " + response.contentType;
        if (!response.omitContentLength)
            head += "\r\nContent-Length: " + QByteArray::number(response.body.size());
        for (const QByteArray &header : response.extraHeaders)
            head += "\r\n" + header;
        head += "\r\nConnection: close\r\n\r\n";
        const QPointer<QTcpSocket> target(socket);
        // With a body of 1000 bytes and a value of 10, the head announces 1000 and 10 follow; 0
        // sends the head alone.
        if (response.stallAfterBytes >= 0) {
            socket->write(head + response.body.left(response.stallAfterBytes));
            return;
        }
        if (response.dripIntervalMs > 0) {
            // One byte per tick; the timer is the socket's child, so it ends
            // with the connection.
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            const QByteArray body = response.body;
            connect(timer, &QTimer::timeout, socket, [target, timer, sent, body] {
                if (!target || target->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                // The connection closes one tick after the last byte: "abc" at 20 ms goes out at
                // about 20, 40 and 60 ms, and the close comes at 80.
                if (*sent >= body.size()) {
                    timer->stop();
                    target->disconnectFromHost();
                    return;
                }
                target->write(body.mid((*sent)++, 1));
            });
            socket->write(head);
            timer->start(response.dripIntervalMs);
            return;
        }
        const QByteArray reply = head + response.body;
        const auto answer = [target, reply] {
            if (!target)
                return;
            target->write(reply);
            // Closes only once the bytes waiting to be written are out, unlike the abort() above.
            target->disconnectFromHost();
        };
        // The socket is the context object, so if the client leaves first, the answer is no longer
        // called. heldBy wins over delayMs.
        if (response.heldBy)
            connect(response.heldBy.data(), &QObject::destroyed, socket, answer);
        else if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, socket, answer);
        else
            answer();
    });
}

bool makeSelfSignedCertificate(const QString &dir, QSslCertificate *certificate, QSslKey *key)
{
    const QString keyPath = dir + QStringLiteral("/localhost.key");
    const QString certPath = dir + QStringLiteral("/localhost.crt");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", keyPath, "-out", certPath});
    // Also false when openssl could not be started. The key is written without a passphrase
    // (-nodes), which is why it can be loaded below without one.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return false;
    QFile keyFile(keyPath);
    QFile certFile(certPath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return false;
    *key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    *certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    // Content that does not parse gives a null object. Both outputs have been overwritten by then,
    // even when the result is false.
    return !key->isNull() && !certificate->isNull();
}

} // namespace tessaro::test
