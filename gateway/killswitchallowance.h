#pragma once

// Lets a gateway request pass the strict kill switch: the gateway host is
// looked up and the privileged service is asked to allow its address. It
// never blocks the caller: the lookup runs in Qt's resolver with a deadline
// (a late answer is dropped and the lookup aborted), the service is asked
// from a thread of its own, and the caller is called back on its thread
// once the service answered or the bound ran out. A failure is only logged;
// the request goes on either way.

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace KillSwitchAllowance {

constexpr int kResolveTimeoutMsecs = 5000;
// The service gets 1000 ms to become ready and 1000 ms to answer.
constexpr int kServiceTimeoutMsecs = 2500;

// Calls done exactly once on context's thread (not at all when context goes
// away first), at the latest after both bounds.
void allow(const QUrl &url, QObject *context, std::function<void()> done);

} // namespace KillSwitchAllowance
