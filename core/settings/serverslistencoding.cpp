/*
 * Converts the servers list between a QJsonArray and its stored bytes. Writing has one path,
 * tagged CBOR; reading looks at the first three bytes and then takes either the CBOR decoder or
 * Qt's JSON parser. The decoder walks the bytes once, recursing into maps and arrays, with one
 * stream position and one failure flag shared by all levels. A fault at any depth therefore ends
 * the whole read, and no partial list is handed out.
 */
#include "core/settings/serverslistencoding.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborValue>
#include <QJsonObject>
#include <QJsonDocument>
#include <QJsonParseError>

#include <limits>

namespace tessaro::ServersListEncoding {

namespace {

// CBOR's self-describe tag (55799) as it is encoded: 0xd9 0xd9 0xf7.
constexpr QCborTag kSelfDescribe = QCborTag(QCborKnownTags::Signature);
// Lets isEncoded recognise the form by a plain prefix test, without starting a reader. It must
// stay in step with kSelfDescribe, which encode writes.
const QByteArray kTagBytes = QByteArrayLiteral("\xd9\xd9\xf7");

// Reads the stored CBOR straight into JSON values: no CBOR values are built
// on the way, which for a large list is most of the memory touched.
class Decoder
{
public:
    // The size is kept so that list() can tell whether the reader stopped exactly at the end of
    // the input.
    explicit Decoder(const QByteArray &stored) : m_reader(stored), m_size(stored.size()) {}

    // Works once per object, because the reader only moves forward.
    std::optional<QJsonArray> list()
    {
        // The type is tested before toTag(), which may only be called on a tag; next() then steps
        // from the tag to the item it marks.
        if (!m_reader.isTag() || m_reader.toTag() != kSelfDescribe || !m_reader.next() || !m_reader.isArray())
            return std::nullopt;
        QJsonArray servers;
        if (!m_reader.enterContainer())
            return std::nullopt;
        while (m_ok && m_reader.hasNext()) {
            // Each server is an object.
            if (!m_reader.isMap())
                return std::nullopt;
            servers.append(value(1));
        }
        // Bytes left over after the list are refused too: a valid list followed by one extra byte
        // gives no result.
        if (!m_ok || !m_reader.leaveContainer() || m_reader.lastError() != QCborError::NoError ||
            m_reader.currentOffset() != m_size)
            return std::nullopt;
        return servers;
    }

private:
    // Deeper than any stored server goes.
    static constexpr int kMaxDepth = 64;

    // The returned null is only a placeholder. It may land in a half-built object or array, but
    // the cleared flag makes list() discard the whole result.
    QJsonValue fail()
    {
        m_ok = false;
        return {};
    }

    // A CBOR string may come in several chunks. Reading goes on until the status is no longer Ok,
    // even for a single chunk, since it is reaching the end of the string that moves the reader to
    // the next item.
    QString text()
    {
        QString result;
        auto chunk = m_reader.readString();
        while (chunk.status == QCborStreamReader::Ok) {
            result += chunk.data;
            chunk = m_reader.readString();
        }
        if (chunk.status == QCborStreamReader::Error)
            m_ok = false;
        return result;
    }

    // Only what JSON holds: anything else was not written here.
    QJsonValue value(int depth)
    {
        // A server itself is depth 1, so 64 nested levels pass and the 65th fails. This bounds the
        // recursion on damaged input.
        if (!m_ok || depth > kMaxDepth)
            return fail();
        switch (m_reader.type()) {
        case QCborStreamReader::String:
            return text();
        case QCborStreamReader::Map: {
            QJsonObject object;
            if (!m_reader.enterContainer())
                return fail();
            while (m_ok && m_reader.hasNext()) {
                if (!m_reader.isString())
                    return fail();
                // The key is read in its own statement because it comes first in the stream, and
                // the evaluation order of call arguments is not fixed. If a key is repeated, the
                // later value replaces the earlier one.
                const QString key = text();
                object.insert(key, value(depth + 1));
            }
            // Leaving the container moves the reader past it, so the level above finds its next
            // item.
            if (!m_ok || !m_reader.leaveContainer())
                return fail();
            return object;
        }
        case QCborStreamReader::Array: {
            QJsonArray array;
            if (!m_reader.enterContainer())
                return fail();
            while (m_ok && m_reader.hasNext())
                array.append(value(depth + 1));
            if (!m_ok || !m_reader.leaveContainer())
                return fail();
            return array;
        }
        case QCborStreamReader::UnsignedInteger: {
            const quint64 number = m_reader.toUnsignedInteger();
            // Reading a fixed-width item does not advance the reader, unlike a string, so each of
            // these cases steps on itself.
            m_reader.next();
            // Values up to 9223372036854775807 stay exact integers; larger ones become doubles and
            // may lose their low digits.
            return number <= quint64(std::numeric_limits<qint64>::max()) ? QJsonValue(qint64(number))
                                                                       : QJsonValue(double(number));
        }
        case QCborStreamReader::NegativeInteger: {
            const qint64 number = m_reader.toInteger();
            m_reader.next();
            // CBOR negatives reach below the range of qint64, and toInteger() does not check for
            // that: such a value wraps to a non-negative number, which the sign test catches.
            return number < 0 ? QJsonValue(number) : fail();
        }
        case QCborStreamReader::Double: {
            const double number = m_reader.toDouble();
            m_reader.next();
            return number;
        }
        case QCborStreamReader::Float: {
            const float number = m_reader.toFloat();
            m_reader.next();
            return double(number);
        }
        case QCborStreamReader::SimpleType: {
            const QCborSimpleType simple = m_reader.toSimpleType();
            m_reader.next();
            if (simple == QCborSimpleType::False || simple == QCborSimpleType::True)
                return simple == QCborSimpleType::True;
            // Undefined and the other simple types have no JSON counterpart and fail the read.
            return simple == QCborSimpleType::Null ? QJsonValue(QJsonValue::Null) : fail();
        }
        // Byte strings, nested tags and 16-bit floats end here, as does an invalid item.
        default:
            return fail();
        }
    }

    QCborStreamReader m_reader;
    const qint64 m_size;
    // Once false it stays false; the loops test it so that nothing more is read after a fault.
    bool m_ok = true;
};

std::optional<QJsonArray> decodeCbor(const QByteArray &stored)
{
    return Decoder(stored).list();
}

} // namespace

// An empty list still gives bytes, the tag followed by 0x80, and not an empty byte array; decode
// takes both as the empty list.
QByteArray encode(const QJsonArray &servers)
{
    // A QJsonArray and a QCborArray share their data: no copy before the
    // encoding itself.
    return QCborValue(kSelfDescribe, QCborArray::fromJsonArray(servers)).toCbor();
}

// Looks at the prefix only; whether the rest can be read shows in decodeCbor.
bool isEncoded(const QByteArray &stored)
{
    return stored.startsWith(kTagBytes);
}

std::optional<QJsonArray> decode(const QByteArray &stored)
{
    // Must come before the JSON parser, which reports empty input as an error.
    if (stored.isEmpty())
        return QJsonArray();
    // Tagged bytes that fail to decode are not tried as JSON.
    if (isEncoded(stored))
        return decodeCbor(stored);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

std::optional<QByteArray> toJsonText(const QByteArray &stored)
{
    // The text is not parsed here, so empty bytes come back empty.
    if (!isEncoded(stored))
        return stored;
    const std::optional<QJsonArray> servers = decodeCbor(stored);
    if (!servers)
        return std::nullopt;
    return QJsonDocument(*servers).toJson(QJsonDocument::Indented);
}

} // namespace tessaro::ServersListEncoding
