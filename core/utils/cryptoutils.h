#pragma once

// AES-256-CBC, random bytes and RSA public-key encryption on OpenSSL 3
// (EVP interfaces only). Every failure returns an empty byte array, or a null
// key, after a critical log line that names the failing call and OpenSSL's
// error text. Nothing here ever logs key material: only sizes and counts.

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

#include <openssl/types.h>

namespace CryptoUtils {

// OpenSSL's state stays until the process is gone, instead of being freed
// by OpenSSL's own exit handler: worker threads (the server queues, the SSH
// client's and Qt's pools) may still be running their thread-exit cleanup
// of OpenSSL's per-thread state after they have been joined, and that
// cleanup racing the exit handler frees the same memory twice. Called
// before anything starts OpenSSL (at program start, from here and from the
// SSH client); whether OpenSSL took the choice.
bool keepOpenSslStateAtExit();

// Encrypts with AES-256-CBC and PKCS#7 padding. The key must be exactly 32
// bytes; the IV at least 16, of which the first 16 are used.
QByteArray encryptAes256Cbc(const QByteArray &plaintext, const QByteArray &key, const QByteArray &iv);

// The mirror of encryptAes256Cbc. A wrong key or damaged ciphertext shows as
// bad padding in the final step and gives an empty result.
QByteArray decryptAes256Cbc(const QByteArray &ciphertext, const QByteArray &key, const QByteArray &iv);

// The size of the AES-256-CBC ciphertext of plainSize bytes: PKCS#7 padding
// always adds one to sixteen bytes.
constexpr qsizetype aes256CbcCiphertextSize(qsizetype plainSize)
{
    return (plainSize / 16 + 1) * 16;
}

// The same ciphers written straight into the caller's buffer, so that large
// values are not copied on their way: encryption takes the concatenation of
// the pieces and needs room for aes256CbcCiphertextSize(their total size),
// decryption needs room for the ciphertext's size plus 16. Each returns the
// bytes written, or -1 (logged) on failure; what the buffer then holds is of
// no use.
qsizetype encryptAes256CbcInto(std::initializer_list<QByteArrayView> pieces, const QByteArray &key,
                               const QByteArray &iv, char *out);
qsizetype decryptAes256CbcInto(QByteArrayView ciphertext, const QByteArray &key, const QByteArray &iv, char *out);

// count bytes from OpenSSL's random generator; empty for a count below 1.
QByteArray generateRandomBytes(int count);

// Reads a PEM "PUBLIC KEY" block (SubjectPublicKeyInfo). The returned key
// belongs to the caller (EVP_PKEY_free); null on failure.
EVP_PKEY *loadPublicKeyFromPem(const QByteArray &pem);

// Encrypts data with the public key and the given OpenSSL RSA padding mode
// (for instance RSA_PKCS1_PADDING). The data must fit the key and padding.
QByteArray rsaEncrypt(const QByteArray &data, EVP_PKEY *publicKey, int padding);

} // namespace CryptoUtils
