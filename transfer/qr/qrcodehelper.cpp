#include "transfer/qr/qrcodehelper.h"

#include "core/logging/logger.h"

#include <qrcodegen.hpp>

#include <QtEndian>

#include <limits>
#include <stdexcept>
#include <string>

namespace QrCodeHelper {

namespace {

Logger logger(QStringLiteral("QrCodeHelper"));

constexpr int kMaxBorder = 1073741823;

QByteArray frame(int count, int index, const QByteArray &chunk)
{
    QByteArray bytes(kFrameHeaderSize, Qt::Uninitialized);
    qToBigEndian<qint16>(kFrameTag, bytes.data());
    bytes[2] = char(qint8(count));
    bytes[3] = char(qint8(index));
    qToBigEndian<quint32>(quint32(chunk.size()), bytes.data() + 4);
    return bytes + chunk;
}

} // namespace

std::optional<qrcodegen::QrCode> encodeText(const QByteArray &bytes)
{
    // A QByteArray is always zero-terminated, so the text ends at the first
    // zero byte.
    try {
        return qrcodegen::QrCode::encodeText(bytes.constData(), qrcodegen::QrCode::Ecc::LOW);
    } catch (const qrcodegen::data_too_long &) {
        logger.warning() << "QrCodeHelper::encodeText: text of" << qsizetype(qstrlen(bytes.constData()))
                         << "bytes does not fit in a QR code";
        return std::nullopt;
    }
}

QString toSvg(const qrcodegen::QrCode &code, int border)
{
    if (border < 0)
        throw std::domain_error("Border must be non-negative");
    if (border > kMaxBorder || qint64(code.getSize()) + 2 * qint64(border) > std::numeric_limits<qint32>::max())
        throw std::overflow_error("Border too large");
    const int side = code.getSize() + 2 * border;

    QString path;
    for (int y = 0; y < code.getSize(); ++y) {
        for (int x = 0; x < code.getSize(); ++x) {
            if (!code.getModule(x, y))
                continue;
            if (!path.isEmpty())
                path += QLatin1Char(' ');
            path += QStringLiteral("M%1,%2h1v1h-1z").arg(x + border).arg(y + border);
        }
    }

    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg += QStringLiteral("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                          "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 %1 %1\" "
                          "stroke=\"none\">\n")
               .arg(side);
    svg += QStringLiteral("\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n");
    svg += QStringLiteral("\t<path d=\"") + path + QStringLiteral("\" fill=\"#000000\"/>\n");
    svg += QStringLiteral("</svg>\n");
    return svg;
}

QString svgToDataUrl(const QString &svg)
{
    return QStringLiteral("data:image/svg;base64,") + QString::fromLatin1(svg.toUtf8().toBase64());
}

QList<QByteArray> seriesFrames(const QByteArray &payload)
{
    QList<QByteArray> frames;
    if (payload.isEmpty() || payload.size() > kMaxSeriesPayloadSize)
        return frames;
    const int count = int((payload.size() + kChunkSize - 1) / kChunkSize);
    frames.reserve(count);
    for (qsizetype offset = 0; offset < payload.size(); offset += kChunkSize)
        frames.append(frame(count, int(offset / kChunkSize), payload.mid(offset, kChunkSize)));
    return frames;
}

QStringList generateQrCodeSeries(const QByteArray &payload, bool *tooLong)
{
    const bool refused = payload.size() > kMaxSeriesPayloadSize;
    if (tooLong)
        *tooLong = refused;
    if (refused) {
        logger.error() << "QrCodeHelper::generateQrCodeSeries: payload of" << payload.size()
                       << "bytes is longer than the" << kMaxSeriesPayloadSize << "bytes a series of" << kMaxChunks
                       << "codes carries; no QR codes made";
        return {};
    }

    QStringList codes;
    for (const QByteArray &bytes : seriesFrames(payload)) {
        const QByteArray text =
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        // A chunk's text (at most 1,144 characters) always fits in a code.
        const std::optional<qrcodegen::QrCode> code = encodeText(text);
        if (!code)
            return {};
        codes.append(svgToDataUrl(toSvg(*code, 1)));
    }
    return codes;
}

QString singleQrCode(const QByteArray &bytes)
{
    const std::optional<qrcodegen::QrCode> code = encodeText(bytes);
    if (!code)
        return QString();
    return svgToDataUrl(toSvg(*code, 1));
}

} // namespace QrCodeHelper
