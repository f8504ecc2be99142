/*
 * Seals a JSON request for the gateway and turns its reply into an error code and bytes. prepare
 * makes a fresh key, IV and salt and builds the request; the key and IV stay in the envelope
 * because the reply is decrypted with them. Once a reply has finished, read copies what is needed
 * from it, decrypt opens the stored body, and outcome gives the final result. The order matters:
 * decrypt works on the body that read stored, and outcome treats data that was never decrypted as
 * a failure.
 */
#include "gateway/gatewayenvelope.h"

#include "core/configs/apiutils.h"
#include "core/logging/logger.h"
#include "core/utils/cryptoutils.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/replylimits.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>
#include <QUuid>

#include <openssl/evp.h>
#include <openssl/rsa.h>

using tessaro::ErrorCode;

namespace {

Logger logger(QStringLiteral("GatewayController"));

constexpr int kKeySize = 32;
constexpr int kIvSize = 32;
constexpr int kSaltSize = 8;

} // namespace

GatewayEnvelope GatewayEnvelope::prepare(const QUrl &url, int transferTimeoutMsecs, const QJsonObject &apiPayload)
{
    GatewayEnvelope result;
    result.request.setTransferTimeout(transferTimeoutMsecs);
    result.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    result.request.setRawHeader("X-Client-Request-ID", QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
    result.request.setUrl(url);
    // Qt 6 follows redirects by default; with this policy a 3xx answer comes back as the reply
    // itself, where GatewayReplyData::read can refuse it.
    result.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    result.key = CryptoUtils::generateRandomBytes(kKeySize);
    result.iv = CryptoUtils::generateRandomBytes(kIvSize);
    result.salt = CryptoUtils::generateRandomBytes(kSaltSize);

    const QJsonObject keyDocument{
        {QStringLiteral("aes_key"), QString::fromLatin1(result.key.toBase64())},
        {QStringLiteral("aes_iv"), QString::fromLatin1(result.iv.toBase64())},
        {QStringLiteral("aes_salt"), QString::fromLatin1(result.salt.toBase64())},
    };

    EVP_PKEY *publicKey = CryptoUtils::loadPublicKeyFromPem(GatewayBuildConfig::current().publicKeyPem);
    if (!publicKey) {
        logger.error() << "error loading public key from environment variables";
        result.errorCode = ErrorCode::ApiMissingTgwPublicKey;
        return result;
    }
    QByteArray encryptedKey;
    QByteArray encryptedPayload;
    // A random value of the wrong length skips both encryptions, so the results stay empty and the
    // check below reports the failure. The key document is about 160 bytes of indented JSON and
    // this padding takes 11 bytes of the RSA block, so the size of the gateway key limits how far
    // the document can grow.
    if (result.key.size() == kKeySize && result.iv.size() == kIvSize && result.salt.size() == kSaltSize) {
        encryptedKey = CryptoUtils::rsaEncrypt(QJsonDocument(keyDocument).toJson(), publicKey, RSA_PKCS1_PADDING);
        encryptedPayload = CryptoUtils::encryptAes256Cbc(QJsonDocument(apiPayload).toJson(), result.key, result.iv);
    }
    // Released before the checks, so the failing and the successful way out both free the key.
    EVP_PKEY_free(publicKey);
    if (encryptedKey.isEmpty() || encryptedPayload.isEmpty()) {
        logger.error() << "error when encrypting the request body";
        result.errorCode = ErrorCode::ApiConfigDecryptionError;
        return result;
    }

    const QJsonObject body{
        {QStringLiteral("key_payload"), QString::fromLatin1(encryptedKey.toBase64())},
        {QStringLiteral("api_payload"), QString::fromLatin1(encryptedPayload.toBase64())},
    };
    result.requestBody = QJsonDocument(body).toJson();
    return result;
}

GatewayReplyData GatewayReplyData::read(QNetworkReply *reply)
{
    GatewayReplyData data;
    data.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isRedirect(reply)) {
        logger.warning() << "GatewayController: a redirect is not followed, the attempt failed; HTTP status:"
                         << data.httpStatus;
        // The early return leaves body and bytes empty and decrypted false, a state for which
        // shouldRetryViaProxy answers true.
        data.networkError = QNetworkReply::InsecureRedirectError;
        data.errorString = QStringLiteral("redirect refused");
        return data;
    }
    if (ReplyLimits::exceededSize(reply)) {
        logger.warning() << "GatewayController: a reply larger than" << kMaxReplySize << "bytes was refused";
        data.networkError = QNetworkReply::UnknownContentError;
        data.errorString = QStringLiteral("reply too large");
        return data;
    }
    data.body = reply->read(kMaxReplySize);
    data.bytes = data.body;
    data.errorString = reply->errorString();
    data.networkError = reply->error();
    return data;
}

void GatewayReplyData::decrypt(const QByteArray &key, const QByteArray &iv, GatewayReplyShape shape)
{
    // body stays as received; bytes and decrypted become the plaintext and true, or the raw body
    // and false.
    std::tie(bytes, decrypted) = GatewayCrypto::tryDecryptReply(body, key, iv, shape);
}

bool GatewayReplyData::isRedirect(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Either sign is enough: a 302 without a target counts, and so does a target reported under
    // another status.
    return (status >= 300 && status < 400) || reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

bool GatewayCrypto::isWellFormedReply(const QByteArray &text, GatewayReplyShape shape)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoder is lazy: decode returns a proxy, and the conversion to QString does the work, so
    // without this variable hasError would have nothing to report. The stateless flag makes a
    // multi-byte character cut off at the end an error instead of input to be continued.
    const QString decoded = decoder.decode(text);
    if (decoder.hasError())
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    // An empty object passes with either shape, an empty array only with ObjectOrArray.
    return document.isObject() || (shape == GatewayReplyShape::ObjectOrArray && document.isArray());
}

std::pair<QByteArray, bool> GatewayCrypto::tryDecryptReply(const QByteArray &body, const QByteArray &key,
                                                           const QByteArray &iv, GatewayReplyShape shape)
{
    if (!body.isEmpty()) {
        // The envelope carries no integrity check: a body under another key,
        // or plain noise, still passes the padding check about once in 256
        // tries. Only a decryption that reads as a JSON document counts.
        const QByteArray decrypted = CryptoUtils::decryptAes256Cbc(body, key, iv);
        if (!decrypted.isEmpty() && isWellFormedReply(decrypted, shape))
            return {decrypted, true};
    }
    return {body, false};
}

std::pair<ErrorCode, QByteArray> GatewayCrypto::outcome(const QList<QSslError> &sslErrors, const GatewayReplyData &data,
                                                        bool keepRawBody)
{
    // The check of the reply itself comes first, so its code wins over the decryption error when
    // both apply.
    const ErrorCode code =
        ApiUtils::checkNetworkReplyErrors(sslErrors, data.errorString, data.networkError, data.httpStatus, data.bytes);
    if (code != ErrorCode::NoError)
        return {code, data.bytes};
    if (data.decrypted)
        return {ErrorCode::NoError, data.bytes};
    logger.error() << "error when decrypting the request body";
    return {ErrorCode::ApiConfigDecryptionError, keepRawBody ? data.bytes : QByteArray()};
}
