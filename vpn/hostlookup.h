#pragma once

// Name lookups on the connect road, with a deadline and without blocking the
// calling thread: the result comes from the thread's event loop. A lookup
// that the resolver does not answer in time is abandoned and counts as no
// address. Nothing is called once the context object is gone.

#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace tessaro::vpn {

// Bound of one name lookup on the connect road.
inline constexpr int kHostLookupDeadlineMs = 5000;

// The lookup's result, or a result without addresses after deadlineMs.
void lookupHost(const QString &name, QObject *context, int deadlineMs, std::function<void(const QHostInfo &)> done);

// Looks up every name at once; done gets each name's addresses (none for a
// name unanswered within deadlineMs), once all have answered or timed out.
void lookupHosts(const QStringList &names, QObject *context, int deadlineMs,
                 std::function<void(const QHash<QString, QList<QHostAddress>> &)> done);

// An address text as it is; a name becomes its first resolved address, or
// the empty text when it has none or the deadline passed.
void resolveHostAddress(const QString &host, QObject *context, int deadlineMs, std::function<void(const QString &)> done);

// For worker threads without an event loop (the pre-connection probes): an
// address text as it is, a name its first resolved address; the empty text
// when it has none, deadlineMs passed or cancel (when given) was set. Returns
// within about 100 ms of the deadline or of cancel; a resolver that answers
// later is left to finish on its own thread.
QString resolveHostAddressBlocking(const QString &host, int deadlineMs, const std::atomic<bool> *cancel = nullptr);

} // namespace tessaro::vpn
