#pragma once

// QR codes of exported keys and configs, drawn as SVG images inside data
// URLs that QML Image elements show directly.
//
// A short text becomes one code holding the text itself. A longer payload
// becomes a numbered series: the payload is cut into chunks of 850 bytes and
// every chunk is put in a frame (big-endian):
//
//     offset 0  int16   tag 1984 (07 C0)
//     offset 2  int8    number of chunks in the series
//     offset 3  int8    index of this chunk, from 0
//     offset 4  uint32  chunk length L
//     offset 8  L bytes the chunk
//
// and each code holds its frame as URL-safe Base64 without "=" padding.
// Count and index are signed bytes, so a series carries at most 127 chunks;
// a longer payload is refused (no codes).
//
// The symbol itself (version, error correction Low, mask) comes from the
// qrcodegen library.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qrcodegen {
class QrCode;
}

namespace QrCodeHelper {

inline constexpr qint16 kFrameTag = 1984;
inline constexpr int kChunkSize = 850;
inline constexpr int kMaxChunks = 127;
inline constexpr qsizetype kMaxSeriesPayloadSize = qsizetype(kChunkSize) * kMaxChunks;
inline constexpr int kFrameHeaderSize = 8;

// The bytes up to the first zero byte as text, encoded at error-correction
// level Low in the smallest symbol that fits. None when the text does not
// fit in the largest symbol.
std::optional<qrcodegen::QrCode> encodeText(const QByteArray &bytes);

// The code as an SVG 1.1 document, one module per user unit, with a quiet
// zone of border modules on every side. Throws std::domain_error for a
// negative border and std::overflow_error for one that makes the image side
// overflow a 32-bit integer.
QString toSvg(const qrcodegen::QrCode &code, int border);

// "data:image/svg;base64," followed by the padded standard Base64 of the
// document's UTF-8 bytes.
QString svgToDataUrl(const QString &svg);

// The frames of a series, in chunk order. Empty for an empty payload and
// for one longer than kMaxSeriesPayloadSize.
QList<QByteArray> seriesFrames(const QByteArray &payload);

// One data URL per frame of seriesFrames, in chunk order. A payload longer
// than a series carries gives no codes, is logged, and sets *tooLong when
// given.
QStringList generateQrCodeSeries(const QByteArray &payload, bool *tooLong = nullptr);

// One code of the text itself (encodeText, toSvg with border 1,
// svgToDataUrl); empty when the text does not fit in a code.
QString singleQrCode(const QByteArray &bytes);

} // namespace QrCodeHelper
