#pragma once

// Bounds of one HTTP reply from a peer that may misbehave: a stall bound (no
// byte for a while), an overall deadline (the stall bound restarts with
// every byte, so a peer that trickles could hold a reply for ever) and a
// size limit (checked against the announced length and against what
// arrived). A reply past either is
// aborted and remembers why, so its finished handler can tell the cause
// from the peer's own failure.

#include <QtGlobal>

class QNetworkReply;

namespace ReplyLimits {

// Aborts reply once msecs have passed since this call.
void limitDuration(QNetworkReply *reply, int msecs);
// Aborts reply when msecs pass without a byte of it arriving (counted from
// this call, then from the headers and from each part of the body).
void limitStall(QNetworkReply *reply, int msecs);
// Aborts reply as soon as it announces or delivers more than maxSize bytes.
void limitSize(QNetworkReply *reply, qint64 maxSize);

bool exceededDuration(const QNetworkReply *reply);
bool stalled(const QNetworkReply *reply);
bool exceededSize(const QNetworkReply *reply);

} // namespace ReplyLimits
