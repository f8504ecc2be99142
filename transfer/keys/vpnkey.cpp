#include "transfer/keys/vpnkey.h"

#include <QJsonDocument>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace VpnKey {

namespace {

const QString kPrefix = QStringLiteral("vpn://");
constexpr qsizetype kLengthHintSize = 4;
constexpr qsizetype kInflateChunk = 16 * 1024;

// The two header bytes of a zlib stream (RFC 1950): method 8 (deflate), a
// window of at most 32 KiB, and a check sum of both bytes.
bool hasZlibHeader(const char *bytes)
{
    const auto cmf = quint8(bytes[0]);
    const auto flg = quint8(bytes[1]);
    return (cmf & 0x0f) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
}

} // namespace

QByteArray compress(const QByteArray &data)
{
    // qCompress writes exactly this form: the big-endian length, then zlib.
    return qCompress(data, kCompressionLevel);
}

QString makeVpnKey(const QByteArray &payload)
{
    return kPrefix +
           QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString serverToVpnKey(const QJsonObject &server)
{
    return makeVpnKey(compress(QJsonDocument(server).toJson(QJsonDocument::Indented)));
}

QByteArray decodeKeyText(const QString &text)
{
    QString body = text;
    body.remove(kPrefix, Qt::CaseSensitive);
    QByteArray data = body.toLatin1();
    // Both alphabets are read; the default (lenient) decoder skips what is
    // outside the alphabet and takes missing padding.
    data.replace('-', '+').replace('_', '/');
    return QByteArray::fromBase64(data);
}

InflateResult inflate(const QByteArray &data, QByteArray &out, qsizetype limit)
{
    out.clear();
    if (data.size() <= kLengthHintSize + 1 || !hasZlibHeader(data.constData() + kLengthHintSize))
        return InflateResult::Failed;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return InflateResult::Failed;

    const auto *input = reinterpret_cast<const Bytef *>(data.constData() + kLengthHintSize);
    qsizetype remaining = data.size() - kLengthHintSize;
    QByteArray chunk(kInflateChunk, Qt::Uninitialized);
    InflateResult result = InflateResult::Failed;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0 && remaining > 0) {
            const auto step = uInt(std::min<qsizetype>(remaining, std::numeric_limits<uInt>::max()));
            stream.next_in = const_cast<Bytef *>(input);
            stream.avail_in = step;
            input += step;
            remaining -= step;
        }
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break; // corrupt data, or the input ended before the stream did
        const qsizetype produced = chunk.size() - qsizetype(stream.avail_out);
        if (out.size() + produced > limit) {
            result = InflateResult::TooLarge;
            break;
        }
        out.append(chunk.constData(), produced);
        if (status == Z_STREAM_END && !out.isEmpty())
            result = InflateResult::Inflated;
    }
    inflateEnd(&stream);
    if (result != InflateResult::Inflated)
        out.clear();
    return result;
}

Payload readVpnKey(const QString &text, qsizetype limit)
{
    Payload payload;
    const QByteArray decoded = decodeKeyText(text);
    QByteArray inflated;
    switch (inflate(decoded, inflated, limit)) {
    case InflateResult::Inflated:
        payload.bytes = inflated;
        break;
    case InflateResult::TooLarge:
        payload.tooLarge = true;
        break;
    case InflateResult::Failed:
        payload.bytes = decoded;
        break;
    }
    return payload;
}

} // namespace VpnKey
