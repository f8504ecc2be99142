/*
 * Bounds a running network reply by attaching timers and signal handlers to it, which end in
 * abortFor when a bound is passed. The reason is kept as a dynamic property on the reply itself,
 * so the bounds can be combined and the queries need nothing but the reply.
 */
#include "gateway/replylimits.h"

#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr char kDurationExceeded[] = "tessaroDurationExceeded";
constexpr char kSizeExceeded[] = "tessaroSizeExceeded";
constexpr char kStalled[] = "tessaroStalled";

void abortFor(QNetworkReply *reply, const char *reason)
{
    // A finished reply keeps its outcome, so a late timer cannot mark a completed transfer as too
    // slow.
    if (reply->isFinished())
        return;
    // The reason is set before the abort, because abort can emit finished before it returns and a
    // handler may ask for the reason right then.
    reply->setProperty(reason, true);
    reply->abort();
}

} // namespace

void ReplyLimits::limitDuration(QNetworkReply *reply, int msecs)
{
    // The reply is the timer's context object: if it is deleted first, the callback does not run.
    QTimer::singleShot(msecs, reply, [reply] { abortFor(reply, kDurationExceeded); });
}

void ReplyLimits::limitStall(QNetworkReply *reply, int msecs)
{
    // The timer is the reply's child: it ends with the reply.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(msecs);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { abortFor(reply, kStalled); });
    // Starting a running timer begins its interval anew: with 5000 ms, data arriving at 4000 ms
    // moves the deadline to 9000 ms.
    const auto restart = [timer] { timer->start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, restart);
    QObject::connect(reply, &QNetworkReply::readyRead, timer, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start();
}

void ReplyLimits::limitSize(QNetworkReply *reply, qint64 maxSize)
{
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxSize] {
        // A missing length header reads as 0 and passes, so the count of received bytes below has
        // to catch such replies.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxSize)
            abortFor(reply, kSizeExceeded);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxSize](qint64 received, qint64) {
        if (received > maxSize)
            abortFor(reply, kSizeExceeded);
    });
}

bool ReplyLimits::exceededDuration(const QNetworkReply *reply)
{
    return reply->property(kDurationExceeded).toBool();
}

bool ReplyLimits::stalled(const QNetworkReply *reply)
{
    return reply->property(kStalled).toBool();
}

bool ReplyLimits::exceededSize(const QNetworkReply *reply)
{
    return reply->property(kSizeExceeded).toBool();
}
