/*
 * Serves scripted HTTP answers to tests and plays the server side of an encrypted envelope. A POST
 * is opened first, with RSA for the key document and then AES for the payload under the key found
 * there; it is recorded and handed to the current handler, or answered with a default. Encrypted
 * replies reuse the key and IV of the request. Other methods look up a stored response by exact
 * path and get 404 when there is none. Failures in the crypto helpers come back as empty byte
 * arrays, which the envelope checks turn into an error text.
 */
#include "tests/support/testgateway.h"

#include "tests/support/testenv.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslKey>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace tessaro::test {

namespace {

QByteArray readKit(const char *name)
{
    // The path is fixed at build time from the source folder. An unreadable private key gives
    // empty bytes, so the PEM parsing fails and the caller returns an empty result.
    QFile file(QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/gateway/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray aes(bool encrypt, const QByteArray &data, const QByteArray &key, const QByteArray &iv)
{
    // AES-256 needs exactly 32 key bytes. CBC reads only the first 16 bytes of the IV, so both the
    // 32-byte envelope IV and the 16-byte storage IV are accepted.
    if (key.size() != 32 || iv.size() < 16)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
        return {};
    // Padding adds at most one 16-byte block, so 32 spare bytes are enough. Encrypting 20 bytes
    // writes 16 in the update and 16 in the final step, and the result is cut to 32.
    QByteArray out(data.size() + 32, '\0');
    int written = 0;
    int last = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    // The final step continues where the update stopped. When decrypting, it also checks the
    // padding, so a wrong key usually fails here. An encrypted empty text decrypts to an empty
    // array too, which looks the same as a failure.
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char *>(data.constData()),
                         static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
        return {};
    out.resize(written + last);
    return out;
}

QByteArray rsaDecrypt(const QByteArray &data)
{
    const QByteArray pem = testGatewayPrivateKeyPem();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                  BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key)
        return {};
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                    EVP_PKEY_CTX_free);
    // The padding mode can be set only after the init call, which fixes the operation it applies
    // to.
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return {};
    size_t size = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
    // With no output buffer this call only reports an upper bound for the length. The second call
    // decrypts and stores the real length in size, which is why out is resized afterwards.
    if (EVP_PKEY_decrypt(ctx.get(), nullptr, &size, in, static_cast<size_t>(data.size())) != 1)
        return {};
    QByteArray out(static_cast<qsizetype>(size), '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &size, in,
                         static_cast<size_t>(data.size())) != 1)
        return {};
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QByteArray listText(const QStringList &proxyUrls)
{
    return QJsonDocument(QJsonArray::fromStringList(proxyUrls)).toJson(QJsonDocument::Compact);
}

} // namespace

QByteArray testGatewayPublicKeyPem()
{
    return readKit("test_gateway_public.pem");
}

QByteArray testGatewayPrivateKeyPem()
{
    return readKit("test_gateway_private.pem");
}

QByteArray testUpdateSigningPublicKeyPem()
{
    return readKit("update_signing_public.pem");
}

QByteArray signWithTestUpdateKey(const QByteArray &data)
{
    const QByteArray pem = readKit("update_signing_private.pem");
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                  BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t size = 0;
    // The first EVP_DigestSignFinal, with a null buffer, only asks for the largest signature size;
    // the one below signs. The ctx check must come before the calls that use it.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSignUpdate(ctx.get(), data.constData(), static_cast<size_t>(data.size())) != 1 ||
        EVP_DigestSignFinal(ctx.get(), nullptr, &size) != 1)
        return {};
    QByteArray signature(static_cast<qsizetype>(size), '\0');
    if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &size) != 1)
        return {};
    signature.resize(static_cast<qsizetype>(size));
    return signature;
}

TestGateway::TestGateway(QObject *parent) : QObject(parent)
{
    // Set once here, so HTTP and TLS requests take the same path through answer(). The lambda
    // holds this, and m_server is a member that ends together with the gateway.
    m_server.setHandler([this](const HttpRequest &request) { return answer(request); });
}

bool TestGateway::start()
{
    return m_server.start();
}

bool TestGateway::startTls()
{
    QSslCertificate certificate;
    QSslKey key;
    // The server is started only if the certificate could be made.
    return makeSelfSignedCertificate(scratchDir(), &certificate, &key) && m_server.startTls(certificate, key);
}

void TestGateway::stop()
{
    m_server.close();
}

QString TestGateway::baseUrl(const QString &prefix) const
{
    // The prefix is appended as it stands, so it should have no leading slash but a trailing one:
    // "proxy-a/" gives a base whose health path is the one setHealthy() registers.
    return m_server.url(QStringLiteral("/")).toString() + prefix;
}

void TestGateway::setApiReply(const QJsonObject &reply, int httpStatus)
{
    // The reply is captured by value but encrypted anew for each request, because each envelope
    // brings its own key and IV.
    m_apiHandler = [reply, httpStatus](const GatewayRequest &request) {
        return encryptedReply(request, reply, httpStatus);
    };
}

void TestGateway::setApiResponse(const HttpResponse &response)
{
    // Sent without looking at the envelope, so even a POST that could not be opened gets this
    // response; its error is still in the records.
    m_apiHandler = [response](const GatewayRequest &) { return response; };
}

void TestGateway::setFile(const QString &path, const QByteArray &body, int status)
{
    // Replaces any earlier response for this path. Paths are matched exactly, including the
    // leading slash.
    m_files.insert(path, HttpResponse{status, "application/octet-stream", body});
}

void TestGateway::removeFile(const QString &path)
{
    m_files.remove(path);
}

void TestGateway::setHealthy(const QString &prefix, bool healthy)
{
    // For "proxy-a/" the path is "/proxy-a/lmbd-health". An unhealthy proxy answers 503, while a
    // prefix that was never set answers 404.
    setFile(QLatin1Char('/') + prefix + QStringLiteral("lmbd-health"), "{}", healthy ? 200 : 503);
}

void TestGateway::clearRecords()
{
    // Only the logs are emptied; the handler and the stored files keep answering as before.
    m_apiRequests.clear();
    m_requestLog.clear();
}

HttpResponse TestGateway::answer(const HttpRequest &request)
{
    const QString path = QString::fromUtf8(request.path);
    // Logged before any decision, so requests that end in 404 or carry a broken envelope appear as
    // well.
    m_requestLog.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + path);
    if (request.method == "POST") {
        const GatewayRequest opened = openEnvelope(request);
        // Recorded whether or not the envelope opened, so a custom handler has to look at
        // envelopeOk itself, as encryptedReply() does.
        m_apiRequests.append(opened);
        if (m_apiHandler)
            return m_apiHandler(opened);
        return encryptedReply(opened, QJsonObject{{QStringLiteral("ok"), true}});
    }
    const auto file = m_files.constFind(path);
    if (file != m_files.constEnd())
        return *file;
    return HttpResponse{404, "text/plain", "not found"};
}

GatewayRequest TestGateway::openEnvelope(const HttpRequest &request)
{
    // envelopeOk stays false until the last step. Each early return leaves an error text and the
    // fields filled so far, which helps a test see how far the opening got.
    GatewayRequest opened;
    opened.http = request;
    opened.requestId = request.headers.value("x-client-request-id");

    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // Strict decoding yields an empty array on a bad character, so the single isEmpty() check
    // below covers missing, non-string and malformed members.
    const QByteArray keyPayload = QByteArray::fromBase64(
        body.value(QStringLiteral("key_payload")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray apiPayload = QByteArray::fromBase64(
        body.value(QStringLiteral("api_payload")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (keyPayload.isEmpty() || apiPayload.isEmpty()) {
        opened.error = QStringLiteral("envelope members missing or not Base64");
        return opened;
    }
    const QByteArray keyText = rsaDecrypt(keyPayload);
    const QJsonDocument keyDocument = QJsonDocument::fromJson(keyText);
    if (!keyDocument.isObject()) {
        opened.error = QStringLiteral("key document does not decrypt to a JSON object");
        return opened;
    }
    opened.keyDocument = keyDocument.object();
    const auto member = [&opened](const char *name) {
        // This decoding is lenient and skips bad characters; the size check below is what rejects
        // a damaged member.
        return QByteArray::fromBase64(opened.keyDocument.value(QLatin1String(name)).toString().toLatin1());
    };
    opened.key = member("aes_key");
    opened.iv = member("aes_iv");
    opened.salt = member("aes_salt");
    // All 32 IV bytes are required although the cipher uses 16. A missing member decodes to 0
    // bytes and fails here too.
    if (opened.key.size() != 32 || opened.iv.size() != 32 || opened.salt.size() != 8) {
        opened.error = QStringLiteral("key document with wrong sizes");
        return opened;
    }
    const QJsonDocument payload = QJsonDocument::fromJson(aesDecrypt(apiPayload, opened.key, opened.iv));
    if (!payload.isObject()) {
        opened.error = QStringLiteral("api payload does not decrypt to a JSON object");
        return opened;
    }
    opened.payload = payload.object();
    opened.envelopeOk = true;
    return opened;
}

HttpResponse TestGateway::encryptedReply(const GatewayRequest &request, const QJsonObject &reply, int status)
{
    // Without an opened envelope there is no key to encrypt with, so the caller gets a plain 400
    // with the reason, whatever status was asked for.
    if (!request.envelopeOk)
        return HttpResponse{400, "text/plain", request.error.toUtf8()};
    return HttpResponse{status, "application/octet-stream",
                        aesEncrypt(QJsonDocument(reply).toJson(QJsonDocument::Compact), request.key, request.iv)};
}

HttpResponse TestGateway::htmlErrorPage(int status)
{
    return HttpResponse{status, "text/html",
                        "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>"};
}

QByteArray TestGateway::encryptedStorageFile(const QStringList &proxyUrls, const QString &secret)
{
    return encryptedStorageText(listText(proxyUrls), secret);
}

QByteArray TestGateway::encryptedStorageText(const QByteArray &text, const QString &secret)
{
    // SHA-512 gives 64 bytes: 0 to 31 become the key, 32 to 47 the IV, and the last 16 are unused.
    // The same text and secret therefore always give the same file.
    const QByteArray digest = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha512);
    return aesEncrypt(text, digest.left(32), digest.mid(32, 16)).toBase64();
}

QByteArray TestGateway::plainStorageFile(const QStringList &proxyUrls)
{
    return listText(proxyUrls);
}

QString TestGateway::serviceStorageFileName(const QString &serviceType, const QString &countryCode)
{
    const QByteArray name = QStringLiteral("endpoints-%1-%2").arg(serviceType, countryCode).toUtf8();
    // The URL-safe alphabet keeps "/" and "+" out of the file name. For "endpoints-abc-de", 16
    // bytes, the encoding has 22 characters once the two "=" are left off.
    return QString::fromLatin1(name.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           QStringLiteral(".json");
}

QByteArray TestGateway::aesEncrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv)
{
    return aes(true, data, key, iv);
}

QByteArray TestGateway::aesDecrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv)
{
    return aes(false, data, key, iv);
}

} // namespace tessaro::test
