/*
 * Makes one X25519 key pair per call. Random bytes become an OpenSSL key object, and both halves
 * are read back from that object, so the public half belongs to the very secret that is returned.
 * A step that fails is logged and ends the call with two empty strings, which is what a caller has
 * to test for.
 */
#include "gateway/wireguardkeypair.h"

#include "core/logging/logger.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

Logger logger(QStringLiteral("WireGuardKeyPair"));

constexpr int kKeySize = 32;

struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};

} // namespace

namespace WireGuardKeyPair {

std::pair<QString, QString> generate()
{
    QByteArray secret(kKeySize, Qt::Uninitialized);
    if (RAND_priv_bytes(reinterpret_cast<unsigned char *>(secret.data()), kKeySize) != 1) {
        logger.error() << "WireGuardKeyPair::generate(): RAND_priv_bytes failed";
        return {};
    }
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(EVP_PKEY_new_raw_private_key(
        EVP_PKEY_X25519, nullptr, reinterpret_cast<const unsigned char *>(secret.constData()), kKeySize));
    // The key object holds its own copy by now. Wiping before the check covers the failure path
    // too.
    secret.fill('\0');
    if (!key) {
        logger.error() << "WireGuardKeyPair::generate(): EVP_PKEY_new_raw_private_key failed";
        return {};
    }

    QByteArray privateKey(kKeySize, Qt::Uninitialized);
    QByteArray publicKey(kKeySize, Qt::Uninitialized);
    size_t privateSize = kKeySize;
    size_t publicSize = kKeySize;
    // Each size goes in as the buffer's room and comes back as the bytes written, hence the
    // comparison with 32 afterwards.
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char *>(privateKey.data()), &privateSize) !=
            1 ||
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(publicKey.data()), &publicSize) != 1 ||
        privateSize != size_t(kKeySize) || publicSize != size_t(kKeySize)) {
        logger.error() << "WireGuardKeyPair::generate(): reading the raw keys failed";
        return {};
    }
    std::pair<QString, QString> pair{QString::fromLatin1(privateKey.toBase64()),
                                     QString::fromLatin1(publicKey.toBase64())};
    privateKey.fill('\0');
    return pair;
}

} // namespace WireGuardKeyPair
