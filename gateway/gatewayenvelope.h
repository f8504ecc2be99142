#pragma once

// The envelope of a gateway request: a fresh AES-256 key and IV, encrypted
// with the gateway's RSA public key, and the caller's JSON encrypted with
// them (AES-256-CBC). The reply comes back encrypted with the same key.
// Decrypted requests and replies are never logged.

#include "core/errorcodes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <utility>

// What a call's decrypted reply must be: every gateway reply is a JSON
// object, except that some calls also take a JSON array.
enum class GatewayReplyShape { Object, ObjectOrArray };

// One prepared request, reused unchanged for every resend through proxies.
struct GatewayEnvelope
{
    QNetworkRequest request;
    QByteArray requestBody;
    QByteArray key;  // 32 bytes, AES-256 key
    QByteArray iv;   // 32 bytes; the first 16 are the CBC IV
    QByteArray salt; // 8 bytes, for the gateway only
    tessaro::ErrorCode errorCode = tessaro::ErrorCode::NoError;

    // Encrypts apiPayload for url with the build's gateway key; errorCode
    // says why nothing can be sent (1105 no usable key, 1106 encryption).
    static GatewayEnvelope prepare(const QUrl &url, int transferTimeoutMsecs, const QJsonObject &apiPayload);
};

// What a request keeps of one finished reply.
struct GatewayReplyData
{
    // Larger than any reply of the gateway can be (its largest, the
    // services catalogue and the news, are some tens of KiB).
    static constexpr qint64 kMaxReplySize = 2 * 1024 * 1024;

    QByteArray body;
    QString errorString;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    int httpStatus = 0;
    QByteArray bytes; // decrypted, or the raw body
    bool decrypted = false;

    // Reads a finished reply, not decrypted yet (bytes is the raw body). A
    // redirect is a failed attempt: it is never followed (the request would
    // leave the host it was sent to, and the kill-switch allowance covers
    // only that one), and its body is dropped; so is a body past
    // kMaxReplySize.
    static GatewayReplyData read(QNetworkReply *reply);
    // Decrypts body with the envelope's key (see tryDecryptReply).
    void decrypt(const QByteArray &key, const QByteArray &iv, GatewayReplyShape shape);
    static bool isRedirect(QNetworkReply *reply);
};

namespace GatewayCrypto {

// Whether a decrypted reply is what the gateway sends: strict UTF-8 text of
// a JSON document of the given shape.
bool isWellFormedReply(const QByteArray &text, GatewayReplyShape shape);

// The AES-256-CBC decryption of body and true when it is a well-formed
// reply of the given shape; otherwise body itself and false.
std::pair<QByteArray, bool> tryDecryptReply(const QByteArray &body, const QByteArray &key, const QByteArray &iv,
                                            GatewayReplyShape shape = GatewayReplyShape::Object);

// The code and bytes a request ends with for a reply: the reply's error
// code and its bytes, 0 and the decrypted bytes, or 1106 for a reply that
// did not decrypt (empty bytes unless keepRawBody).
std::pair<tessaro::ErrorCode, QByteArray> outcome(const QList<QSslError> &sslErrors, const GatewayReplyData &data,
                                                  bool keepRawBody);

} // namespace GatewayCrypto
