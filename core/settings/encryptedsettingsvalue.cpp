#include "core/settings/encryptedsettingsvalue.h"

#include "core/utils/cryptoutils.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <array>
#include <cstring>

namespace tessaro::EncryptedSettingsValue {

namespace {

// QDataStream's form of a QVariant holding a non-null byte array is a fixed
// prefix (type id, null flag, length) and the bytes themselves.
constexpr qsizetype kPrefixSize = 4 + 1 + 4;
using Prefix = std::array<char, kPrefixSize>;

Prefix byteArrayPrefix(quint32 length)
{
    Prefix prefix;
    qToBigEndian<quint32>(QMetaType::QByteArray, prefix.data());
    prefix[4] = 0;
    qToBigEndian<quint32>(length, prefix.data() + 5);
    return prefix;
}

// Whether the prefix above is what this Qt's QDataStream writes; when it is
// not, every value takes the general path.
bool prefixMatchesStream()
{
    static const bool matches = [] {
        const QByteArray sample = QByteArrayLiteral("sample");
        QByteArray streamed;
        {
            QDataStream out(&streamed, QIODevice::WriteOnly);
            out << QVariant(sample);
        }
        const Prefix prefix = byteArrayPrefix(quint32(sample.size()));
        return streamed == QByteArray(prefix.data(), kPrefixSize) + sample;
    }();
    return matches;
}

// Byte arrays whose length the 32-bit prefix holds (0xffffffff marks a null
// array, 0xfffffffe a longer one).
bool hasPlainPrefix(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray && !value.toByteArray().isNull() &&
           value.toByteArray().size() < qsizetype(0xfffffffe) && prefixMatchesStream();
}

QByteArray encryptPieces(QByteArrayView header, std::initializer_list<QByteArrayView> pieces, qsizetype plainSize,
                         const QByteArray &key, const QByteArray &iv)
{
    const qsizetype cipherSize = CryptoUtils::aes256CbcCiphertextSize(plainSize);
    QByteArray stored(header.size() + cipherSize, Qt::Uninitialized);
    std::memcpy(stored.data(), header.data(), size_t(header.size()));
    const qsizetype written = CryptoUtils::encryptAes256CbcInto(pieces, key, iv, stored.data() + header.size());
    if (written != cipherSize)
        return {};
    return stored;
}

} // namespace

QByteArray encrypt(QByteArrayView header, const QVariant &value, const QByteArray &key, const QByteArray &iv)
{
    if (hasPlainPrefix(value)) {
        const QByteArray bytes = value.toByteArray();
        const Prefix prefix = byteArrayPrefix(quint32(bytes.size()));
        return encryptPieces(header, {QByteArrayView(prefix.data(), kPrefixSize), bytes}, kPrefixSize + bytes.size(),
                             key, iv);
    }

    QByteArray plain;
    {
        QDataStream out(&plain, QIODevice::WriteOnly);
        out << value;
    }
    return encryptPieces(header, {plain}, plain.size(), key, iv);
}

QVariant decrypt(QByteArrayView header, QByteArrayView stored, const QByteArray &key, const QByteArray &iv)
{
    if (!stored.startsWith(header))
        return {};
    const QByteArrayView ciphertext = stored.sliced(header.size());
    QByteArray plain(ciphertext.size() + 16, Qt::Uninitialized);
    const qsizetype size = CryptoUtils::decryptAes256CbcInto(ciphertext, key, iv, plain.data());
    if (size <= 0)
        return {};
    plain.truncate(size);

    // A byte array: its bytes already stand in the buffer, behind the prefix.
    // Dropping the front of a buffer that nothing else shares moves no bytes.
    if (size >= kPrefixSize && prefixMatchesStream()) {
        const Prefix prefix = byteArrayPrefix(quint32(size - kPrefixSize));
        if (std::memcmp(plain.constData(), prefix.data(), kPrefixSize) == 0) {
            plain.remove(0, kPrefixSize);
            return QVariant(std::move(plain));
        }
    }

    QVariant value;
    QDataStream in(plain);
    in >> value;
    if (in.status() != QDataStream::Ok)
        return {};
    return value;
}

} // namespace tessaro::EncryptedSettingsValue
