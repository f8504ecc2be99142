// QR codes of exported keys and configs: the frames of a code series, the
// SVG drawing and its data URL, and a real decoder (zbarimg) reading the
// rendered codes back to the exact payload.

#include "qrdecoder.h"

#include "transfer/export/exportcontroller.h"
#include "transfer/qr/qrcodehelper.h"

#include <qrcodegen.hpp>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace qrdecoder;

// Follows a payload through its QR codes and back: it is split into framed chunks, each is drawn
// as SVG inside a data URL, and an external reader turns the picture into bytes again. The frame,
// border and Base64 tests work without that reader, and the tests that need it skip when it is
// missing. The tests share no state, and the random payloads come from fixed seeds, so a failure
// can be repeated.
class TestQrCodes : public QObject
{
    Q_OBJECT

private slots:
    void seriesFrames_data();
    void seriesFrames();
    void seriesLimits();
    void svgOfKnownCode();
    void svgBorders_data();
    void svgBorders();
    void dataUrl();
    void decoderReadsSeries_data();
    void decoderReadsSeries();
    void decoderReadsSingleCode_data();
    void decoderReadsSingleCode();
    void singleCodeTooLong();
};

namespace {

// The values run over the full byte range, zero included, which shows that the series carries
// binary data and not just text. The array may start uninitialised because the loop writes each
// byte.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The macro has to expand to a string literal, since it is joined with the path at compile time. A
// missing file aborts the run, where an empty text would look like a wrong drawing.
QString fixture(const QString &name)
{
    QFile file(QStringLiteral(TESSARO_SOURCE_DIR "/tests/transfer/export/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace

void TestQrCodes::seriesFrames_data()
{
    QTest::addColumn<int>("size");
    // One entry per expected frame, so the size of the list is also the expected count.
    QTest::addColumn<QList<int>>("lengths");

    QTest::newRow("one byte") << 1 << QList<int>{1};
    QTest::newRow("exactly one chunk") << 850 << QList<int>{850};
    QTest::newRow("one byte more") << 851 << QList<int>{850, 1};
    QTest::newRow("2000 bytes") << 2000 << QList<int>{850, 850, 300};
    // Parentheses are needed: with braces this would be a list of the two numbers 127 and 850. The
    // payload is 107,950 bytes, the largest the series accepts.
    QList<int> full(127, 850);
    QTest::newRow("longest series") << 127 * 850 << full;
}

void TestQrCodes::seriesFrames()
{
    QFETCH(int, size);
    QFETCH(QList<int>, lengths);

    const QByteArray payload = randomBytes(size, 7);
    const QList<QByteArray> frames = QrCodeHelper::seriesFrames(payload);
    QCOMPARE(frames.size(), lengths.size());
    QByteArray joined;
    for (int i = 0; i < frames.size(); ++i) {
        const std::optional<Frame> frame = readFrame(frames.at(i));
        QVERIFY(frame);
        QCOMPARE(frame->tag, qint16(1984));
        QCOMPARE(int(frame->count), lengths.size());
        QCOMPARE(int(frame->index), i);
        QCOMPARE(int(frame->length), lengths.at(i));
        joined += frame->chunk;
    }
    QCOMPARE(joined, payload);
}

void TestQrCodes::seriesLimits()
{
    // The header of the first code of a 2,000-byte payload.
    const QList<QByteArray> frames = QrCodeHelper::seriesFrames(QByteArray(2000, 'x'));
    // The eight bytes are the tag 07C0 (1984), the count 03, the index 00 and the length 00000352
    // (850), with the high byte first.
    QCOMPARE(frames.first().left(8), QByteArray::fromHex("07C0030000000352"));

    // Nothing to show for nothing.
    bool tooLong = true;
    // The flag starts as true, so the check below proves that the call writes false and does not
    // merely leave it alone.
    QVERIFY(QrCodeHelper::generateQrCodeSeries(QByteArray(), &tooLong).isEmpty());
    QVERIFY(!tooLong);
    QVERIFY(QrCodeHelper::seriesFrames(QByteArray()).isEmpty());

    // A payload beyond 127 chunks would need a count the signed byte cannot
    // hold: refused instead of numbered wrongly.
    const QByteArray tooMuch(127 * 850 + 1, 'x');
    // 107,951 bytes would need 128 chunks. An empty payload gives an empty list as well, and only
    // the tooLong flag tells the two cases apart.
    QVERIFY(QrCodeHelper::seriesFrames(tooMuch).isEmpty());
    QVERIFY(QrCodeHelper::generateQrCodeSeries(tooMuch, &tooLong).isEmpty());
    QVERIFY(tooLong);
}

void TestQrCodes::svgOfKnownCode()
{
    const std::optional<qrcodegen::QrCode> code = QrCodeHelper::encodeText("Quenvar");
    QVERIFY(code);
    QCOMPARE(code->getSize(), 21);
    const QString svg = QrCodeHelper::toSvg(*code, 1);
    QCOMPARE(svg, fixture(QStringLiteral("quenvar.svg")));
    QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 23 23\"")));
    // The code's top left module is dark, so with a border of 1 the path starts at 1,1. The side
    // is 21 modules plus the border twice, which gives the 23 above.
    QVERIFY(svg.contains(QStringLiteral("<path d=\"M1,1h1v1h-1z M2,1h1v1h-1z")));

    // The drawing is a code that a real reader takes.
    if (!haveZbar())
        QSKIP("zbarimg (zbar-tools) is not installed");
    QCOMPARE(decode(QrCodeHelper::svgToDataUrl(svg)), QByteArray("Quenvar"));
}

void TestQrCodes::svgBorders_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<QString>("viewBox");
    QTest::addColumn<QString>("error");

    QTest::newRow("none") << 0 << QStringLiteral("0 0 21 21") << QString();
    QTest::newRow("four") << 4 << QStringLiteral("0 0 29 29") << QString();
    QTest::newRow("negative") << -1 << QString() << QStringLiteral("Border must be non-negative");
    // Twice 1073741824 does not fit a 32-bit int. Twice the 1073741814 of the next row is
    // 2147483628, which does, but adding 21 passes the maximum of 2147483647.
    QTest::newRow("above the limit") << 1073741824 << QString() << QStringLiteral("Border too large");
    // Within the limit, but the side (21 + 2 x border) overflows.
    QTest::newRow("side overflows") << 1073741814 << QString() << QStringLiteral("Border too large");
}

void TestQrCodes::svgBorders()
{
    QFETCH(int, border);
    QFETCH(QString, viewBox);
    QFETCH(QString, error);

    const std::optional<qrcodegen::QrCode> code = QrCodeHelper::encodeText("Quenvar");
    QVERIFY(code);
    if (error.isEmpty()) {
        const QString svg = QrCodeHelper::toSvg(*code, border);
        QVERIFY(svg.contains(QStringLiteral("viewBox=\"%1\"").arg(viewBox)));
        const QString first = QStringLiteral("M%1,%1h1v1h-1z").arg(border);
        QVERIFY(svg.contains(QStringLiteral("<path d=\"") + first));
        return;
    }
    // The two exception types have no common base below std::exception, so each has its own
    // handler. Either may carry the message; the test fixes the text and not the type.
    try {
        QrCodeHelper::toSvg(*code, border);
        QFAIL("no exception");
    } catch (const std::domain_error &e) {
        QCOMPARE(QString::fromLatin1(e.what()), error);
    } catch (const std::overflow_error &e) {
        QCOMPARE(QString::fromLatin1(e.what()), error);
    }
}

void TestQrCodes::dataUrl()
{
    const QString url = ExportController::generateSingleQrCode("vpn://abc");
    QVERIFY(url.startsWith(QStringLiteral("data:image/svg;base64,")));
    const QByteArray body = url.mid(kDataUrlPrefix.size()).toLatin1();
    // Standard, padded Base64.
    QCOMPARE(body.size() % 4, 0);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*$")).match(QString::fromLatin1(body)).hasMatch());
    // fromBase64() skips foreign characters by default, so the pattern above has to be checked
    // first.
    const QString svg = QString::fromUtf8(QByteArray::fromBase64(body));
    QVERIFY(svg.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")));
    QVERIFY(svg.endsWith(QStringLiteral("</svg>\n")));
}

void TestQrCodes::decoderReadsSeries_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("exactly one chunk") << 850;
    QTest::newRow("one byte more") << 851;
    QTest::newRow("2000 bytes") << 2000;
}

void TestQrCodes::decoderReadsSeries()
{
    if (!haveZbar())
        QSKIP("zbarimg (zbar-tools) is not installed");
    QFETCH(int, size);

    const QByteArray payload = randomBytes(size, quint32(size));
    const QStringList codes = QrCodeHelper::generateQrCodeSeries(payload);
    // Rounds up: 850 gives 1699 / 850 = 1, 851 gives 1700 / 850 = 2 and 2000 gives 2849 / 850 = 3.
    QCOMPARE(codes.size(), (size + 849) / 850);

    // The map sorts by frame index, so the chunks join in the right order whatever order the codes
    // are read in.
    QMap<int, QByteArray> chunks;
    for (const QString &code : codes) {
        const std::optional<QByteArray> text = decode(code);
        QVERIFY2(text, "zbarimg read no code");
        // URL-safe Base64 without padding.
        QVERIFY(!text->contains('=') && !text->contains('+') && !text->contains('/'));
        const QByteArray bytes = QByteArray::fromBase64(
            *text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        const std::optional<Frame> frame = readFrame(bytes);
        QVERIFY(frame);
        QCOMPARE(frame->tag, qint16(1984));
        QCOMPARE(int(frame->count), codes.size());
        // Inserting the same index again would replace the earlier chunk without notice.
        QVERIFY(!chunks.contains(frame->index));
        chunks.insert(frame->index, frame->chunk);
    }
    QCOMPARE(chunks.size(), codes.size());
    QByteArray joined;
    for (const QByteArray &chunk : std::as_const(chunks))
        joined += chunk;
    QCOMPARE(joined, payload);
}

void TestQrCodes::decoderReadsSingleCode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("decoded");

    const QByteArray config = "[Interface]\nAddress = 10.8.1.2/32\nDNS = 1.1.1.1, 1.0.0.1\n"
                              "PrivateKey = yAup8SN+mJEFao15oed8vzBId+xv2aVTQvLJtJ7mBbs=\n\n[Peer]\n"
                              "PublicKey = xTIBA5rboUvnH4htodjb6e697QjLERt1NAB4mZqp8Dg=\n"
                              "AllowedIPs = 0.0.0.0/0, ::/0\nEndpoint = 198.51.100.20:51820\n"
                              "PersistentKeepalive = 25\n\n";
    QTest::newRow("wireguard config") << config << config;
    QTest::newRow("numbers only") << QByteArray("0123456789") << QByteArray("0123456789");
    // The text ends at the first zero byte.
    QTest::newRow("zero byte") << QByteArray("tg://proxy\0hidden", 17) << QByteArray("tg://proxy");
}

void TestQrCodes::decoderReadsSingleCode()
{
    if (!haveZbar())
        QSKIP("zbarimg (zbar-tools) is not installed");
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, decoded);

    // The row with the zero byte was built with its length of 17 given, so all its bytes reach
    // this call and the cut after ten characters happens in the export.
    const QString code = ExportController::generateSingleQrCode(bytes);
    QVERIFY(!code.isEmpty());
    QCOMPARE(decode(code), decoded);
}

void TestQrCodes::singleCodeTooLong()
{
    // More than the largest symbol holds at level Low: no code, no crash.
    QVERIFY(ExportController::generateSingleQrCode(QByteArray(3000, 'x')).isEmpty());
    QVERIFY(!QrCodeHelper::encodeText(QByteArray(3000, 'x')));
    // A byte-mode symbol at level Low holds at most 2,953 bytes, so 2,900 still fits while 3,000
    // does not. The lower case x keeps the encoder from choosing a denser mode.
    QVERIFY(!ExportController::generateSingleQrCode(QByteArray(2900, 'x')).isEmpty());
}

QTEST_MAIN(TestQrCodes)
#include "tst_qrcodes.moc"
