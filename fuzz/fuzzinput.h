#pragma once

// Turns a fuzzer's bytes into link texts: the bytes as they are, and the
// bytes behind the reader's scheme (so most inputs get past the scheme test).

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

inline QStringList fuzzLinks(const uint8_t *data, size_t size, const char *scheme)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (text.startsWith(QLatin1String(scheme)))
        return {text};
    return {text, QLatin1String(scheme) + text};
}
