#pragma once

// vpn:// keys: a whole server, or one connection to it, as one line of text.
//
// A key is "vpn://" followed by the payload in URL-safe Base64 ("-" and "_")
// without "=" padding. The payload this client writes is the server object's
// indented JSON text (UTF-8) compressed with zlib at level 8, prefixed by
// the uncompressed length as a 4-byte big-endian number. Keys of gateway
// services are made elsewhere with another level and a fixed 00 00 00 FF
// prefix, so a reader takes the prefix as a hint only and inflates the zlib
// stream to its end; a key may also carry plain JSON, uncompressed.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace VpnKey {

inline constexpr int kCompressionLevel = 8;
// The most a key's payload may inflate to: as much as a config text may be
// (1 MiB). A few kilobytes of key must not grow into a server record of
// many megabytes that is stored and read at every start.
inline constexpr qsizetype kMaxInflatedSize = 1024 * 1024;

// The 4-byte big-endian length of data followed by its zlib stream at
// level 8.
QByteArray compress(const QByteArray &data);
// "vpn://" followed by the URL-safe, unpadded Base64 of the payload.
QString makeVpnKey(const QByteArray &payload);
// The key of a server object: indented JSON text, compressed, encoded.
QString serverToVpnKey(const QJsonObject &server);

// Every "vpn://" removed, the rest decoded as Base64 of either alphabet,
// padding optional; characters outside the alphabet are skipped.
QByteArray decodeKeyText(const QString &text);

enum class InflateResult {
    Inflated, // out holds the whole inflated stream (not empty)
    Failed,   // no complete zlib stream behind the 4 bytes, or it inflates to nothing
    TooLarge, // the stream inflates to more than the limit
};
// Skips the first four bytes of data (the length hint) and inflates the
// rest as one zlib stream to its end. Data of four bytes or less fails.
InflateResult inflate(const QByteArray &data, QByteArray &out, qsizetype limit = kMaxInflatedSize);

struct Payload
{
    QByteArray bytes;      // the inflated stream, or the decoded bytes when they do not inflate
    bool tooLarge = false; // the stream inflates to more than the limit; bytes is empty
};
// Reads a key text: decodes it, then inflates what was decoded when that is
// a zlib stream behind the length hint, else keeps the decoded bytes.
Payload readVpnKey(const QString &text, qsizetype limit = kMaxInflatedSize);

} // namespace VpnKey
