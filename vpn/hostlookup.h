#pragma once

// Name lookups on the connect road, with a deadline and without blocking the
// calling thread: the result comes from the thread's event loop. A lookup
// that the resolver does not answer in time is abandoned and counts as no
// address. Nothing is called once the context object is gone.

#include <QHostInfo>
#include <QObject>
#include <QString>

#include <functional>

namespace tessaro::vpn {

// Bound of one name lookup on the connect road.
inline constexpr int kHostLookupDeadlineMs = 5000;

// The lookup's result, or a result without addresses after deadlineMs.
void lookupHost(const QString &name, QObject *context, int deadlineMs, std::function<void(const QHostInfo &)> done);

// An address text as it is; a name becomes its first resolved address, or
// the empty text when it has none or the deadline passed.
void resolveHostAddress(const QString &host, QObject *context, int deadlineMs, std::function<void(const QString &)> done);

} // namespace tessaro::vpn
