// The vpn:// key format both ways: the exact text written for a known
// payload, and what the reader takes (padding, both alphabets, understated
// length hints, plain JSON) and refuses (payloads that inflate beyond the
// cap, broken streams).

#include "transfer/keys/vpnkey.h"

#include <QJsonDocument>
#include <QTest>

#include <zlib.h>

class TestVpnKeys : public QObject
{
    Q_OBJECT

private slots:
    void writerExactText();
    void writerAlphabet();
    void reader_data();
    void reader();
    void inflateCap();
    void brokenStreams_data();
    void brokenStreams();
};

namespace {

const QByteArray kServerJson = "{\n    \"description\": \"Server\",\n    \"hostName\": \"203.0.113.1\"\n}\n";
const QString kServerKey =
    QStringLiteral("vpn://AAAAP3jaq-ZSAAKllNTi5KLMgpLM_DwlKwWl4NSistQiJR2IZEZ-cYlfYm4qSMbIwFjPQM_Q0FjPUImrlgsAOM4QgA");

// A zlib stream at the given level behind a chosen 4-byte prefix.
QByteArray deflated(const QByteArray &data, int level, const QByteArray &prefix)
{
    QByteArray out(int(compressBound(uLong(data.size()))), Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), level) != Z_OK)
        qFatal("compress2 failed");
    out.resize(qsizetype(size));
    return prefix + out;
}

QString standardBase64Key(const QByteArray &payload)
{
    return QStringLiteral("vpn://") + QString::fromLatin1(payload.toBase64());
}

// A JSON text of a few kilobytes, longer than 255 bytes.
QByteArray longJson()
{
    QByteArray json = "{\"containers\": [], \"description\": \"";
    for (int i = 0; i < 400; ++i)
        json += "name-" + QByteArray::number(i) + ' ';
    return json + "\"}";
}

} // namespace

void TestVpnKeys::writerExactText()
{
    const QJsonObject server = QJsonDocument::fromJson(kServerJson).object();
    QCOMPARE(VpnKey::serverToVpnKey(server), kServerKey);
    QCOMPARE(VpnKey::makeVpnKey(QByteArray()), QStringLiteral("vpn://"));
}

void TestVpnKeys::writerAlphabet()
{
    // Bytes that give "+", "/" and padding in standard Base64.
    for (int length = 1; length <= 6; ++length) {
        const QByteArray payload(length, char(0xFB));
        const QString key = VpnKey::makeVpnKey(payload);
        QVERIFY(key.startsWith(QStringLiteral("vpn://")));
        const QString body = key.mid(6);
        QVERIFY2(!body.contains(u'=') && !body.contains(u'+') && !body.contains(u'/'), qPrintable(key));
        QCOMPARE(VpnKey::decodeKeyText(key), payload);
    }
}

void TestVpnKeys::reader_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray payload = VpnKey::compress(kServerJson);
    QTest::newRow("written by this client") << kServerKey << kServerJson;
    QTest::newRow("with padding") << kServerKey + QStringLiteral("==") << kServerJson;
    QTest::newRow("standard alphabet, padded") << standardBase64Key(payload) << kServerJson;
    QTest::newRow("line breaks and blanks around")
        << QStringLiteral("\n  ") + kServerKey.left(40) + QStringLiteral("\r\n") + kServerKey.mid(40) +
               QStringLiteral(" \n")
        << kServerJson;
    QTest::newRow("prefix in the middle") << QStringLiteral("  vpn://") + kServerKey.mid(6) << kServerJson;

    const QByteArray json = longJson();
    QTest::newRow("gateway style: level 6, length 00 00 00 FF")
        << VpnKey::makeVpnKey(deflated(json, 6, QByteArray::fromHex("000000ff"))) << json;
    QTest::newRow("length hint of 1") << VpnKey::makeVpnKey(deflated(json, 9, QByteArray::fromHex("00000001"))) << json;
    QTest::newRow("length hint of zero") << VpnKey::makeVpnKey(deflated(json, 8, QByteArray(4, '\0'))) << json;
    QTest::newRow("plain JSON, not compressed") << VpnKey::makeVpnKey(json) << json;
    QTest::newRow("empty") << QStringLiteral("vpn://") << QByteArray();
}

void TestVpnKeys::reader()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, expected);
    const VpnKey::Payload payload = VpnKey::readVpnKey(key);
    QVERIFY(!payload.tooLarge);
    QCOMPARE(payload.bytes, expected);
}

void TestVpnKeys::inflateCap()
{
    // 17 MiB of white space inside a JSON object compress to a few KiB.
    QByteArray bomb = "{\"containers\": [";
    bomb += QByteArray(17 * 1024 * 1024, ' ');
    bomb += "]}";
    const QByteArray payload = VpnKey::compress(bomb);
    QVERIFY(payload.size() < 64 * 1024);

    const VpnKey::Payload read = VpnKey::readVpnKey(VpnKey::makeVpnKey(payload));
    QVERIFY(read.tooLarge);
    QVERIFY(read.bytes.isEmpty());

    // Exactly at the limit is allowed, one byte more is not.
    QByteArray out;
    const QByteArray small = VpnKey::compress(QByteArray(1000, 'x'));
    QCOMPARE(VpnKey::inflate(small, out, 1000), VpnKey::InflateResult::Inflated);
    QCOMPARE(out.size(), 1000);
    QCOMPARE(VpnKey::inflate(small, out, 999), VpnKey::InflateResult::TooLarge);
    QVERIFY(out.isEmpty());
}

void TestVpnKeys::brokenStreams_data()
{
    QTest::addColumn<QByteArray>("payload");
    const QByteArray good = VpnKey::compress(longJson());
    QTest::newRow("truncated stream") << good.left(good.size() / 2);
    QByteArray corrupt = good;
    corrupt[corrupt.size() / 2] = char(corrupt[corrupt.size() / 2] ^ 0x55);
    corrupt[corrupt.size() / 2 + 1] = char(corrupt[corrupt.size() / 2 + 1] ^ 0x55);
    QTest::newRow("corrupt data or checksum") << corrupt;
    QTest::newRow("four bytes only") << QByteArray::fromHex("000000ff");
    QTest::newRow("empty stream") << VpnKey::compress(QByteArray());
}

void TestVpnKeys::brokenStreams()
{
    QFETCH(QByteArray, payload);
    QByteArray out;
    QCOMPARE(VpnKey::inflate(payload, out), VpnKey::InflateResult::Failed);
    QVERIFY(out.isEmpty());
    // The reader then keeps the decoded bytes as they are.
    const VpnKey::Payload read = VpnKey::readVpnKey(VpnKey::makeVpnKey(payload));
    QVERIFY(!read.tooLarge);
    QCOMPARE(read.bytes, payload);
}

QTEST_GUILESS_MAIN(TestVpnKeys)
#include "tst_vpnkeys.moc"
