#pragma once

// The stored form of an encrypted settings value: a header, then the
// AES-256-CBC ciphertext (PKCS#7 padding) of the value's QDataStream form
// (QVariant stream operator, the stream's default version and byte order).
//
// Values are large (the servers list is megabytes of JSON text), so a byte
// array value, the common case, is neither copied into a serialised form nor
// out of one: it is encrypted straight into the one buffer that holds header
// and ciphertext, and decrypted into the buffer that becomes the value.

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

namespace tessaro::EncryptedSettingsValue {

// header + ciphertext; empty (logged) when it cannot be encrypted.
QByteArray encrypt(QByteArrayView header, const QVariant &value, const QByteArray &key, const QByteArray &iv);

// The value of header + ciphertext; invalid when it cannot be decrypted or
// read (a wrong key, damaged data).
QVariant decrypt(QByteArrayView header, QByteArrayView stored, const QByteArray &key, const QByteArray &iv);

} // namespace tessaro::EncryptedSettingsValue
