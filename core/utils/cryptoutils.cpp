/*
 * Runs AES-256-CBC, random generation, PEM key loading and RSA encryption through OpenSSL on Qt
 * byte arrays. The four public cipher functions meet in one routine that does init, update and
 * final over a list of pieces and writes to a raw buffer; the array variants size and trim that
 * buffer themselves, the Into variants leave it to the caller. Contexts and BIOs sit in
 * unique_ptr, so every early return releases them. OpenSSL failures are logged through
 * lastOpenSslError, which also empties the calling thread's error queue.
 */
#include "core/utils/cryptoutils.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <limits>
#include <memory>

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

namespace {

// At program start, before any use of OpenSSL: the choice holds only for
// OpenSSL's first initialisation.
[[maybe_unused]] const bool g_openSslKeptAtExit = CryptoUtils::keepOpenSslStateAtExit();

// In bytes, as QByteArray counts: 32 bytes are the 256 bits of the key.
constexpr int kAesKeySize = 32;
// Also the length of the IV that CBC reads.
constexpr int kAesBlockSize = 16;

// OpenSSL's text for the most recent error of this thread; the queue is
// emptied so that an old error never shows up in a later message.
QString lastOpenSslError()
{
    // One failure can queue several errors; the newest is taken, and it has to be read before the
    // queue is cleared.
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code == 0)
        return QStringLiteral("no OpenSSL error reported");
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof(text));
    return QString::fromLatin1(text);
}

// The OpenSSL types are opaque and have their own free functions, so unique_ptr's default delete
// cannot be used on them.
struct CipherCtxDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct PkeyCtxDeleter
{
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct BioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};

// The overload is picked by constness: this one reads through constData() and never detaches
// shared data.
const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// For output buffers: data() detaches first, so a write cannot reach another QByteArray sharing
// the same bytes.
unsigned char *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

// Runs AES-256-CBC over the concatenation of the pieces and writes the
// result to out; 'where' is the public function's name for the log lines.
// Returns the bytes written, -1 on failure. Encryption writes exactly
// aes256CbcCiphertextSize(total) bytes, decryption at most the input size.
qsizetype aes256Cbc(bool encrypt, const char *where, std::initializer_list<QByteArrayView> pieces,
                    const QByteArray &key, const QByteArray &iv, char *out)
{
    // OpenSSL gets bare pointers and reads 32 key bytes and 16 IV bytes whatever the arrays hold,
    // so a shorter one would be read past its end.
    if (key.size() != kAesKeySize || iv.size() < kAesBlockSize) {
        qCritical().noquote() << where << "invalid key/iv size" << key.size() << iv.size();
        return -1;
    }

    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        qCritical().noquote() << where << "EVP_CIPHER_CTX_new failed:" << lastOpenSslError();
        return -1;
    }

    const char *initName = encrypt ? "EVP_EncryptInit_ex" : "EVP_DecryptInit_ex";
    const char *updateName = encrypt ? "EVP_EncryptUpdate" : "EVP_DecryptUpdate";
    const char *finalName = encrypt ? "EVP_EncryptFinal_ex" : "EVP_DecryptFinal_ex";

    // Padding is on by default in a fresh context, which gives the PKCS#7 behaviour that the
    // buffer sizes count on.
    const int initOk = encrypt ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv))
                               : EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv));
    if (initOk != 1) {
        qCritical().noquote() << where << initName << "failed:" << lastOpenSslError();
        return -1;
    }

    auto *output = reinterpret_cast<unsigned char *>(out);
    qsizetype total = 0;
    // All pieces go through one context, so where one ends and the next begins does not change the
    // result. Encrypting pieces of 10 and 10 bytes writes 0, then 16, then 16 in the final step:
    // 32 in all, as aes256CbcCiphertextSize(20) says.
    for (const QByteArrayView piece : pieces) {
        // OpenSSL takes int lengths: a large piece goes in steps.
        for (qsizetype done = 0; done < piece.size();) {
            // Half of the int range leaves room for the output count, which can exceed the input
            // by part of a block. A piece of 3221225472 bytes takes three steps of 1073741823 and
            // a last one of 3.
            const int step = int(std::min<qsizetype>(piece.size() - done, std::numeric_limits<int>::max() / 2));
            const auto *input = reinterpret_cast<const unsigned char *>(piece.data()) + done;
            int written = 0;
            const int updateOk = encrypt ? EVP_EncryptUpdate(ctx.get(), output + total, &written, input, step)
                                         : EVP_DecryptUpdate(ctx.get(), output + total, &written, input, step);
            if (updateOk != 1) {
                qCritical().noquote() << where << updateName << "failed:" << lastOpenSslError();
                return -1;
            }
            // Advances by what was written, not by the step: the cipher holds incomplete blocks
            // back, and decryption also keeps the last full block for the padding check.
            total += written;
            done += step;
        }
    }

    int finalWritten = 0;
    // Encryption writes the padded last block here. Decryption checks the padding and writes the 0
    // to 15 bytes left, so its output counts only once this step has succeeded.
    const int finalOk = encrypt ? EVP_EncryptFinal_ex(ctx.get(), output + total, &finalWritten)
                                : EVP_DecryptFinal_ex(ctx.get(), output + total, &finalWritten);
    if (finalOk != 1) {
        qCritical().noquote() << where << finalName << "failed:" << lastOpenSslError();
        return -1;
    }
    return total + finalWritten;
}

QByteArray aes256Cbc(bool encrypt, const char *where, const QByteArray &input, const QByteArray &key,
                     const QByteArray &iv)
{
    // Encryption knows its exact size: 15 bytes need 16, and 16 need 32. Decryption gets one block
    // more than the input, the room OpenSSL asks for during updates.
    QByteArray output(encrypt ? CryptoUtils::aes256CbcCiphertextSize(input.size()) : input.size() + kAesBlockSize,
                      Qt::Uninitialized);
    const qsizetype written = aes256Cbc(encrypt, where, {input}, key, iv, output.data());
    if (written < 0)
        return {};
    // Cuts off the unused tail: a 32-byte ciphertext of 20 bytes is decrypted into a buffer of 48,
    // which shrinks to 20.
    output.resize(written);
    return output;
}

} // namespace

namespace CryptoUtils {

// The static local makes the request once, even with several threads calling; later calls return
// the first answer.
bool keepOpenSslStateAtExit()
{
    static const bool kept = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    return kept;
}

// The IV is not put into the result, so the caller has to keep it for decryption.
QByteArray encryptAes256Cbc(const QByteArray &plaintext, const QByteArray &key, const QByteArray &iv)
{
    return aes256Cbc(true, "CryptoUtils::encryptAes256Cbc", plaintext, key, iv);
}

// An empty plaintext and a failure both give an empty array; decryptAes256CbcInto tells them
// apart, with 0 and -1.
QByteArray decryptAes256Cbc(const QByteArray &ciphertext, const QByteArray &key, const QByteArray &iv)
{
    return aes256Cbc(false, "CryptoUtils::decryptAes256Cbc", ciphertext, key, iv);
}

// The buffer's capacity is not passed in and so cannot be checked here. The pieces are views, and
// their data must stay alive during the call.
qsizetype encryptAes256CbcInto(std::initializer_list<QByteArrayView> pieces, const QByteArray &key,
                               const QByteArray &iv, char *out)
{
    return aes256Cbc(true, "CryptoUtils::encryptAes256Cbc", pieces, key, iv, out);
}

qsizetype decryptAes256CbcInto(QByteArrayView ciphertext, const QByteArray &key, const QByteArray &iv, char *out)
{
    return aes256Cbc(false, "CryptoUtils::decryptAes256Cbc", {ciphertext}, key, iv, out);
}

QByteArray generateRandomBytes(int count)
{
    if (count <= 0) {
        qCritical() << "CryptoUtils::generateRandomBytes invalid size" << count;
        return {};
    }
    QByteArray out(count, Qt::Uninitialized);
    // Only a return of 1 means the buffer was filled; otherwise it still holds uninitialised
    // memory and is dropped.
    if (RAND_bytes(bytes(out), count) != 1) {
        qCritical().noquote() << "CryptoUtils::generateRandomBytes RAND_bytes failed:" << lastOpenSslError();
        return {};
    }
    return out;
}

EVP_PKEY *loadPublicKeyFromPem(const QByteArray &pem)
{
    // The BIO reads pem's own bytes without copying them, which works because it is gone before
    // the function returns.
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio) {
        qCritical().noquote() << "CryptoUtils::loadPublicKeyFromPem BIO_new_mem_buf failed:" << lastOpenSslError();
        return nullptr;
    }
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (!key) {
        qCritical().noquote() << "CryptoUtils::loadPublicKeyFromPem PEM_read_bio_PUBKEY failed:" << lastOpenSslError();
        return nullptr;
    }
    return key;
}

// The key is only borrowed: it is not freed here, on success or on failure.
QByteArray rsaEncrypt(const QByteArray &data, EVP_PKEY *publicKey, int padding)
{
    if (!publicKey) {
        qCritical() << "CryptoUtils::rsaEncrypt public key is null";
        return {};
    }

    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter> ctx(EVP_PKEY_CTX_new(publicKey, nullptr));
    if (!ctx) {
        qCritical().noquote() << "CryptoUtils::rsaEncrypt EVP_PKEY_CTX_new failed:" << lastOpenSslError();
        return {};
    }
    // Has to precede the padding call, which sets an option of the operation started here.
    if (EVP_PKEY_encrypt_init(ctx.get()) <= 0) {
        qCritical().noquote() << "CryptoUtils::rsaEncrypt EVP_PKEY_encrypt_init failed:" << lastOpenSslError();
        return {};
    }
    if (EVP_PKEY_CTX_set_rsa_padding(ctx.get(), padding) <= 0) {
        qCritical().noquote() << "CryptoUtils::rsaEncrypt EVP_PKEY_CTX_set_rsa_padding failed:" << lastOpenSslError();
        return {};
    }

    size_t length = 0;
    // With a null output OpenSSL only reports the largest size the result can have; the second
    // call encrypts and sets length to the size really written.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &length, bytes(data), size_t(data.size())) <= 0) {
        qCritical().noquote() << "CryptoUtils::rsaEncrypt couldn't determine buffer length:" << lastOpenSslError();
        return {};
    }
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), bytes(out), &length, bytes(data), size_t(data.size())) <= 0) {
        qCritical().noquote() << "CryptoUtils::rsaEncrypt EVP_PKEY_encrypt failed:" << lastOpenSslError();
        return {};
    }
    out.resize(qsizetype(length));
    return out;
}

} // namespace CryptoUtils
