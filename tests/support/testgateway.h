#pragma once

// A stand-in for the product's gateway on 127.0.0.1 (over LocalHttpServer).
// It opens each POST's envelope with the test private key
// (tests/support/gateway/), records the caller's decrypted JSON, and answers
// from a handler: encrypted replies under the request's own key, plain JSON,
// HTML error pages, any HTTP status, delays, dropped connections. GET paths
// serve storage files and health checks, so one instance can also stand for
// storage endpoints and proxies (a proxy is just a base URL with its own path
// prefix, e.g. baseUrl("proxy-a/")). start() speaks HTTP, startTls() HTTPS
// with a self-signed certificate that clients must refuse.
//
// The gateway crypto here is written directly on OpenSSL and shares nothing
// with the client's code, so that both sides check each other.

#include "tests/support/localhttpserver.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessaro::test {

// The test-only gateway key pair (PEM) and storage secret.
QByteArray testGatewayPublicKeyPem();
QByteArray testGatewayPrivateKeyPem();
// The test key pair that signs stand-in update installers.
QByteArray testUpdateSigningPublicKeyPem();
// A detached signature of data (SHA-256) with the test update signing key.
QByteArray signWithTestUpdateKey(const QByteArray &data);
inline const QString kTestStorageSecret = QStringLiteral("tessaro-test-storage-secret");

struct GatewayRequest
{
    HttpRequest http;
    // The envelope could be opened: both payloads decrypted and the key
    // document well formed. error says why not.
    bool envelopeOk = false;
    QString error;
    QJsonObject keyDocument;
    QByteArray key;  // 32 bytes
    QByteArray iv;   // as sent (32 bytes); the first 16 are the CBC IV
    QByteArray salt; // 8 bytes
    QJsonObject payload;
    QByteArray requestId;
};

class TestGateway : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const GatewayRequest &)>;

    explicit TestGateway(QObject *parent = nullptr);

    bool start();
    // HTTPS with a fresh self-signed certificate.
    bool startTls();
    void stop();

    // "http(s)://127.0.0.1:<port>/" followed by prefix.
    QString baseUrl(const QString &prefix = QString()) const;

    // Answers of POST requests; by default an encrypted {"ok": true}.
    void setApiHandler(Handler handler) { m_apiHandler = std::move(handler); }
    // Every POST gets this encrypted reply.
    void setApiReply(const QJsonObject &reply, int httpStatus = 200);
    void setApiResponse(const HttpResponse &response);

    // A GET on path (e.g. "/storage/endpoints.json") answers body.
    void setFile(const QString &path, const QByteArray &body, int status = 200);
    // A GET on path gets this response (a drip, a redirect, ...).
    void setFileResponse(const QString &path, const HttpResponse &response) { m_files.insert(path, response); }
    void removeFile(const QString &path);
    // The health path of a proxy base URL prefix ("proxy-a/").
    void setHealthy(const QString &prefix, bool healthy);

    // POSTs in arrival order, with their opened envelopes.
    QList<GatewayRequest> apiRequests() const { return m_apiRequests; }
    // Every request in arrival order as "<METHOD> <path>".
    QStringList requestLog() const { return m_requestLog; }
    void clearRecords();

    // Reply builders.
    static HttpResponse encryptedReply(const GatewayRequest &request, const QJsonObject &reply, int status = 200);
    static HttpResponse htmlErrorPage(int status = 502);
    // A storage file: the JSON array of the proxy URLs, encrypted with the
    // storage secret (Base64), or the plain text for the development storage.
    static QByteArray encryptedStorageFile(const QStringList &proxyUrls, const QString &secret = kTestStorageSecret);
    // Any list text as an encrypted storage file.
    static QByteArray encryptedStorageText(const QByteArray &text, const QString &secret = kTestStorageSecret);
    static QByteArray plainStorageFile(const QStringList &proxyUrls);
    // The file name of a service's storage file ("<base64url>.json").
    static QString serviceStorageFileName(const QString &serviceType, const QString &countryCode);

    // AES-256-CBC with PKCS#7 padding on OpenSSL (the first 16 bytes of iv).
    static QByteArray aesEncrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv);
    static QByteArray aesDecrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv);
    // Opens an envelope body with the test private key.
    static GatewayRequest openEnvelope(const HttpRequest &request);

private:
    HttpResponse answer(const HttpRequest &request);

    LocalHttpServer m_server;
    Handler m_apiHandler;
    QHash<QString, HttpResponse> m_files;
    QList<GatewayRequest> m_apiRequests;
    QStringList m_requestLog;
};

} // namespace tessaro::test
