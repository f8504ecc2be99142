#include "vpn/hostlookup.h"

#include <QHostAddress>
#include <QTimer>

namespace tessaro::vpn {

void lookupHost(const QString &name, QObject *context, int deadlineMs, std::function<void(const QHostInfo &)> done)
{
    // The waiter ends with the first of the answer and the deadline, and
    // with its context.
    auto *waiter = new QObject(context);
    auto finish = [waiter, done](const QHostInfo &info) {
        if (waiter->property("finished").toBool())
            return;
        waiter->setProperty("finished", true);
        waiter->deleteLater();
        done(info);
    };
    const int id = QHostInfo::lookupHost(name, waiter, finish);
    QTimer::singleShot(qMax(0, deadlineMs), waiter, [finish, id, name] {
        QHostInfo::abortHostLookup(id);
        QHostInfo timedOut(id);
        timedOut.setHostName(name);
        timedOut.setError(QHostInfo::HostNotFound);
        timedOut.setErrorString(QStringLiteral("no answer within the deadline"));
        finish(timedOut);
    });
}

void resolveHostAddress(const QString &host, QObject *context, int deadlineMs, std::function<void(const QString &)> done)
{
    QHostAddress literal;
    if (host.isEmpty() || literal.setAddress(host)) {
        QMetaObject::invokeMethod(context, [done, host] { done(host); }, Qt::QueuedConnection);
        return;
    }
    lookupHost(host, context, deadlineMs, [done](const QHostInfo &info) {
        const QList<QHostAddress> addresses = info.addresses();
        done(addresses.isEmpty() ? QString() : addresses.first().toString());
    });
}

} // namespace tessaro::vpn
