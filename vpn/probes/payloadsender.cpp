/*
 * Sends a list of small probe payloads, one entry after another, and logs how each went. An entry
 * passes from endpoint parsing through payload decoding, name lookup and sending to an optional
 * comparison of the reply; a step that fails logs a warning and ends that entry only. The methods
 * are static and keep no state between entries.
 */
#include "vpn/probes/payloadsender.h"

#include "core/logging/logger.h"
#include "core/utils/cryptoutils.h"
#include "vpn/hostlookup.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QIODevice>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUdpSocket>

#include <memory>

namespace {

const Logger logger(QStringLiteral("PayloadSender"));

// The lower bound matters as much as the upper: Qt reads -1 as "wait forever" in its socket waits
// and in QDeadlineTimer. So -1 becomes 0, 3000 stays and 60000 becomes 10000.
int boundedWait(int timeoutMs)
{
    return qBound(0, timeoutMs, PayloadSender::kMaxWaitMs);
}

} // namespace

void PayloadSender::sendPayloads(const QJsonArray &payloads, const std::atomic<bool> *cancel)
{
    for (int index = 0; index < payloads.size(); ++index) {
        if (cancel && cancel->load())
            return;
        const QJsonValue value = payloads.at(index);
        if (value.isObject())
            sendEntry(value.toObject(), index, cancel);
    }
}

// Walks the tags from left to right and appends what each stands for; a tag without its argument
// adds nothing. A text without tags also gives an empty result, so callers tell a refusal by
// error.
QByteArray PayloadSender::parsePayload(const QString &text, QString *error)
{
    static const QRegularExpression tagPattern(QStringLiteral("<([^>]*)>"));
    const auto tooLarge = [error](const QString &what) {
        if (error)
            *error = QStringLiteral("%1 over the limit of %2 bytes").arg(what).arg(kMaxPayloadBytes);
        return QByteArray();
    };
    if (error)
        error->clear();
    QByteArray bytes;
    auto it = tagPattern.globalMatch(text);
    while (it.hasNext()) {
        const QStringList words = it.next().captured(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString tag = words.first().toLower();
        if (tag == QLatin1String("b")) {
            if (words.size() < 2)
                continue;
            QString hex = words.at(1);
            if (hex.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
                hex = hex.mid(2);
            // Two digits make a byte and an odd digit is rounded up: 3 digits count as 2 bytes.
            // Checking before decoding refuses an oversized tag without allocating its bytes.
            if ((hex.size() + 1) / 2 > kMaxPayloadBytes)
                return tooLarge(QStringLiteral("a <b> tag of %1 bytes is").arg((hex.size() + 1) / 2));
            bytes += QByteArray::fromHex(hex.toLatin1());
        } else if (tag == QLatin1String("r")) {
            if (words.size() < 2)
                continue;
            bool ok = false;
            // Read as 64 bits and compared with the limit first, so that the cast to int below
            // cannot cut the number short.
            const qlonglong count = words.at(1).toLongLong(&ok);
            if (ok && count > kMaxPayloadBytes)
                return tooLarge(QStringLiteral("an <r> tag of %1 bytes is").arg(count));
            if (ok && count > 0)
                bytes += CryptoUtils::generateRandomBytes(int(count));
        } else {
            logger.warning() << "PayloadSender: unknown payload tag" << tag;
        }
        // Tags within the limit can still exceed it together: two r tags of 40000 give 80000
        // bytes, over 65536.
        if (bytes.size() > kMaxPayloadBytes)
            return tooLarge(QStringLiteral("a payload of %1 bytes is").arg(bytes.size()));
    }
    return bytes;
}

// Collects at most one byte more than expected, then judges by content and length. With 4 bytes
// expected, silence is a timeout, 2 bytes when the time ends are a mismatch, and so is a 6-byte
// reply, of which 5 are read.
PayloadSender::ResponseResult PayloadSender::waitForResponse(QIODevice *device, const QByteArray &expected,
                                                             int timeoutMs)
{
    if (expected.isEmpty())
        return NothingAwaited;
    // One byte more than expected is enough to tell a longer reply apart.
    const qint64 limit = expected.size() + 1;
    QByteArray buffer;
    const QDeadlineTimer deadline(boundedWait(timeoutMs));
    while (buffer.size() < expected.size()) {
        if (device->bytesAvailable() > 0) {
            buffer += device->read(limit - buffer.size());
            continue;
        }
        // The deadline covers the whole reply, so data trickling in does not extend it. A closed
        // connection also makes the wait fail, and what has arrived so far is judged.
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0 || !device->waitForReadyRead(static_cast<int>(remaining)))
            break;
    }
    if (buffer.size() == expected.size() && device->bytesAvailable() > 0)
        buffer += device->read(1);
    if (buffer.isEmpty())
        return ResponseTimeout;
    return buffer == expected ? ResponseReceived : ResponseMismatch;
}

void PayloadSender::sendEntry(const QJsonObject &entry, int index, const std::atomic<bool> *cancel)
{
    const QString endpoint = entry.value(QLatin1String("endpoint")).toString();
    // The last colon splits host from port; position 0 means an empty host and -1 no port, and
    // both are refused below.
    const qsizetype colon = endpoint.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = colon > 0 ? endpoint.mid(colon + 1).toInt(&portOk) : 0;
    if (colon <= 0 || colon + 1 >= endpoint.size() || !portOk || port < 1 || port > 65535) {
        logger.warning() << "PayloadSender: skipping entry" << index << "- invalid endpoint" << endpoint;
        return;
    }
    const QString host = endpoint.left(colon);
    const QString protocol = entry.value(QLatin1String("protocol")).toString().toLower();
    // Applied anew to each wait: with 3000, a TCP entry can spend up to 3 s each on connecting,
    // writing and the reply, besides the name lookup.
    const int timeoutMs = boundedWait(entry.value(QLatin1String("timeout_ms")).toInt(0));
    QString payloadError;
    const QByteArray payload = parsePayload(entry.value(QLatin1String("payload")).toString(), &payloadError);
    QString expectedError;
    const QByteArray expected =
        parsePayload(entry.value(QLatin1String("expected_response")).toString(), &expectedError);
    // Both texts are decoded before anything touches the network, so a refused entry sends
    // nothing.
    if (!payloadError.isEmpty() || !expectedError.isEmpty()) {
        logger.warning() << "PayloadSender: skipping entry" << index << "-"
                         << (payloadError.isEmpty() ? QStringLiteral("expected response: ") + expectedError
                                                    : QStringLiteral("payload: ") + payloadError);
        return;
    }

    if (protocol != QLatin1String("udp") && protocol != QLatin1String("tcp")) {
        logger.warning() << "PayloadSender: skipping entry" << index << "- unsupported protocol" << protocol;
        return;
    }

    const QString address = tessaro::vpn::resolveHostAddressBlocking(host, tessaro::vpn::kHostLookupDeadlineMs, cancel);
    if (address.isEmpty()) {
        logger.warning() << "PayloadSender: skipping entry" << index << "- no address for" << host
                         << "within" << tessaro::vpn::kHostLookupDeadlineMs << "ms";
        return;
    }

    std::unique_ptr<QAbstractSocket> socket;
    if (protocol == QLatin1String("udp")) {
        auto udp = std::make_unique<QUdpSocket>();
        // A connected datagram socket takes replies from this endpoint only.
        udp->connectToHost(QHostAddress(address), static_cast<quint16>(port));
        // UDP has no handshake, so connecting to a numeric address needs no wait; a full write
        // does not show that the datagram arrived.
        if (!udp->waitForConnected(0) || udp->write(payload) != payload.size()) {
            logger.warning() << "PayloadSender: entry" << index << "- udp write failed to" << endpoint
                             << udp->errorString();
            return;
        }
        socket = std::move(udp);
    } else {
        auto tcp = std::make_unique<QTcpSocket>();
        tcp->connectToHost(address, static_cast<quint16>(port));
        if (!tcp->waitForConnected(timeoutMs)) {
            logger.warning() << "PayloadSender: entry" << index << "- tcp connect failed to" << endpoint
                             << tcp->errorString();
            return;
        }
        if (tcp->write(payload) != payload.size()) {
            logger.warning() << "PayloadSender: entry" << index << "- tcp write failed to" << endpoint
                             << tcp->errorString();
            return;
        }
        // QTcpSocket buffers writes and no event loop empties the buffer, so these calls push the
        // bytes out before the socket is destroyed.
        tcp->flush();
        tcp->waitForBytesWritten(timeoutMs);
        socket = std::move(tcp);
    }

    switch (waitForResponse(socket.get(), expected, timeoutMs)) {
    case NothingAwaited:
        logger.info() << "PayloadSender: entry" << index << "-" << protocol << "payload sent to" << endpoint;
        break;
    case ResponseReceived:
        logger.info() << "PayloadSender: entry" << index << "-" << protocol << "expected response received from"
                      << endpoint;
        break;
    case ResponseMismatch:
        logger.warning() << "PayloadSender: entry" << index << "-" << protocol << "response mismatch from" << endpoint;
        break;
    case ResponseTimeout:
        logger.warning() << "PayloadSender: entry" << index << "-" << protocol << "response timeout from" << endpoint;
        break;
    }
}
