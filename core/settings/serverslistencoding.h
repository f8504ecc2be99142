#pragma once

// How the servers list is kept inside the encrypted settings value.
//
// The list is written in CBOR, behind CBOR's self-describe tag: read and
// written several times faster than its JSON text (no escapes to undo in the
// long config texts, no indentation), and smaller. JSON text, the form of
// earlier versions and of every settings backup, is still read: such a list
// is written in CBOR at its first change, and a backup always carries the
// JSON text.

#include <QByteArray>
#include <QJsonArray>

#include <optional>

namespace tessaro::ServersListEncoding {

// The stored form of the list.
QByteArray encode(const QJsonArray &servers);

// The list in either stored form. Empty bytes are the empty list; none when
// the bytes are neither a CBOR list of this form nor the JSON text of an
// array (damaged data).
std::optional<QJsonArray> decode(const QByteArray &stored);

// Whether the bytes are in the CBOR form (a JSON text never starts like it).
bool isEncoded(const QByteArray &stored);

// The JSON text of a stored list, as backups carry it (JSON text is handed
// back as it is); none when a CBOR list cannot be read.
std::optional<QByteArray> toJsonText(const QByteArray &stored);

} // namespace tessaro::ServersListEncoding
