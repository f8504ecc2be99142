#pragma once

// Pre-connection probes of a gateway server: each entry of the record's
// "send_payload" list is sent to its endpoint over UDP or TCP, and when an
// expected reply is given, the reply is awaited and compared. Results are
// only logged; a failing probe never stops the connection.
//
// The calls block (name resolution, the TCP connect and the reply wait, each
// bounded by the entry's "timeout_ms"), so callers run them on a worker
// thread; they spin no event loop.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <atomic>

class QIODevice;

class PayloadSender
{
public:
    enum ResponseResult { NothingAwaited = 0, ResponseReceived = 1, ResponseMismatch = 2, ResponseTimeout = 3 };

    // No wait of an entry lasts longer than this, whatever "timeout_ms" says.
    static constexpr int kMaxWaitMs = 10000;
    // The most bytes one tag may stand for, and one payload or expected reply
    // may hold; a text asking for more is refused as a whole.
    static constexpr qsizetype kMaxPayloadBytes = 64 * 1024;

    // Sends every object of the list in order; other values are skipped.
    // Stops before the next entry once cancel (when given) is set.
    // The endpoint's name lookup ends after kHostLookupDeadlineMs
    // (vpn/hostlookup.h) or as soon as cancel is set.
    static void sendPayloads(const QJsonArray &payloads, const std::atomic<bool> *cancel = nullptr);
    static void sendEntry(const QJsonObject &entry, int index, const std::atomic<bool> *cancel = nullptr);

    // The bytes of a payload text: "<b 01ff>" hex bytes, "<r 4>" random
    // bytes; text outside the tags is ignored. Over kMaxPayloadBytes (per
    // tag or in all) the result is empty and error (when given) says why.
    static QByteArray parsePayload(const QString &text, QString *error = nullptr);

    // Reads the device until it holds as many bytes as expected or the time
    // is up; never keeps more than one byte beyond the expected size.
    static ResponseResult waitForResponse(QIODevice *device, const QByteArray &expected, int timeoutMs);
};
