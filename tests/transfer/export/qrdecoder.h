#pragma once

// Reads QR code data URLs back with a real decoder: the SVG is rendered to a
// PNG with Qt's SVG renderer and zbarimg (zbar-tools) decodes it. Also reads
// the frames of a code series back into the payload.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>

#include <optional>

namespace qrdecoder {

inline const QString kDataUrlPrefix = QStringLiteral("data:image/svg;base64,");

// The SVG document inside a data URL; empty when the prefix is missing.
inline QByteArray svgOf(const QString &dataUrl)
{
    if (!dataUrl.startsWith(kDataUrlPrefix))
        return {};
    return QByteArray::fromBase64(dataUrl.mid(kDataUrlPrefix.size()).toLatin1());
}

inline bool haveZbar()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

// The text of the one code in the data URL, or none when the image does not
// render or zbarimg finds no code.
inline std::optional<QByteArray> decode(const QString &dataUrl)
{
    QSvgRenderer renderer(svgOf(dataUrl));
    if (!renderer.isValid())
        return std::nullopt;
    const QSize side = renderer.defaultSize();
    // Six pixels per module.
    QImage image(side * 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (!image.save(path, "PNG"))
        return std::nullopt;

    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(60000) || zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0) {
        zbar.kill();
        zbar.waitForFinished();
        return std::nullopt;
    }
    QByteArray text = zbar.readAllStandardOutput();
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

struct Frame
{
    qint16 tag = 0;
    qint8 count = 0;
    qint8 index = 0;
    quint32 length = 0;
    QByteArray chunk;
};

// None when the bytes are shorter than the header or the length disagrees
// with the bytes that follow.
inline std::optional<Frame> readFrame(const QByteArray &bytes)
{
    if (bytes.size() < 8)
        return std::nullopt;
    Frame frame;
    frame.tag = qFromBigEndian<qint16>(bytes.constData());
    frame.count = qint8(bytes.at(2));
    frame.index = qint8(bytes.at(3));
    frame.length = qFromBigEndian<quint32>(bytes.constData() + 4);
    frame.chunk = bytes.mid(8);
    if (qsizetype(frame.length) != frame.chunk.size())
        return std::nullopt;
    return frame;
}

} // namespace qrdecoder
