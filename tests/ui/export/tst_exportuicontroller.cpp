// The export UI controller: what it keeps of a generation, the QR codes of a
// text (read back with a real decoder), saving to files, the revoke answers,
// generations that fail or are superseded while they run, and the share
// formats each container offers, no other format being shared.

#include "tests/transfer/export/qrdecoder.h"

#include "core/catalogue/containerprops.h"
#include "core/configs/serverconfig.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/settingsstorefixture.h"
#include "transfer/export/exportcontroller.h"
#include "transfer/keys/vpnkey.h"
#include "ui/controllers/exportuicontroller.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// Lets an ErrorCode travel in a QVariant, which is how QSignalSpy stores signal arguments and how
// the tests read them back with value<ErrorCode>().
Q_DECLARE_METATYPE(tessaro::ErrorCode)

namespace {

// Gives each Setup of a run its own store name. The counter is raised before use, so the names run
// exportui-1, exportui-2 and so on.
QString uniqueApp()
{
    static int n = 0;
    return QStringLiteral("exportui-%1").arg(++n);
}

// The controller under test on a real exporter and a settings store that holds one self-hosted
// server. Tests that need a generation to succeed pass serverId; those that need it to fail pass
// an id that was never added.
struct Setup
{
    Setup()
        : store(uniqueApp()), appSettings(store.settings.get()), exporter(store.repository.get(), &appSettings),
          ui(&exporter)
    {
        // The counter in uniqueApp starts again in each process, so a name can come back. Clearing
        // first makes the server added below the only one stored.
        store.repository->clearServers();
        SelfHostedAdminServerConfig server;
        server.description = QStringLiteral("Office");
        server.hostName = QStringLiteral("203.0.113.40");
        server.userName = QStringLiteral("root");
        server.password = QStringLiteral("secret");
        server.port = 22;
        serverId = store.repository->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    }

    // The order of these members matters: each of the next three is built with a pointer to one
    // before it, and destruction runs the other way, so the controller goes before the exporter
    // and the exporter before the store.
    test::SettingsStoreFixture<SecureServersRepository> store;
    SecureAppSettingsRepository appSettings;
    ExportController exporter;
    ExportUiController ui;
    QString serverId;
};

// Reads the result through the property names, as a QML page would, not through the getters. A
// failing QCOMPARE returns only from this helper; the calling test is marked failed but runs on.
void verifyEmpty(const ExportUiController &ui)
{
    QCOMPARE(ui.property("config").toString(), QString());
    QCOMPARE(ui.property("nativeConfigString").toString(), QString());
    QCOMPARE(ui.property("qrCodes").toStringList(), QStringList());
    QCOMPARE(ui.property("qrCodesCount").toInt(), 0);
}

// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// proves that the file exists.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test calls initTestCase once, then each slot; a slot with a _data partner runs once per row.
// Every test that touches a controller builds its own Setup, so no result carries over from one
// row to the next.
class TestExportUiController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void failedGenerationAfterGoodOneClearsEverything_data();
    void failedGenerationAfterGoodOneClearsEverything();
    void laterCallSupersedesRunningGeneration();
    void qrCodesOfText_data();
    void qrCodesOfText();
    void setConfigFromString();
    void exportConfigSavesOwnerOnly();
    void revokeAnswers_data();
    void revokeAnswers();
    void shareFormats_data();
    void shareFormats();
};

void TestExportUiController::initTestCase()
{
    qRegisterMetaType<ErrorCode>();
    QVERIFY(Logger::init(false));
}

// The number picks a branch of the switch in the test: 0 is the full-access key, 1 to 4 the next
// four generators and 5 the default branch. A new generator needs both a higher bound here and a
// case there.
void TestExportUiController::failedGenerationAfterGoodOneClearsEverything_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 0; kind < 6; ++kind)
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << kind;
}

// The good one is a full-access key of the stored server; the failing one
// asks for a server that is not stored (or, for a full-access key, one
// without credentials).
void TestExportUiController::failedGenerationAfterGoodOneClearsEverything()
{
    QFETCH(int, kind);
    Setup s;
    s.ui.generateFullAccessConfig(s.serverId);
    QVERIFY(s.ui.getConfig().startsWith(QStringLiteral("vpn://")));
    // Decodes the key back to its JSON, so the check covers the server inside it and not just the
    // prefix.
    const QJsonObject carried = QJsonDocument::fromJson(VpnKey::readVpnKey(s.ui.getConfig()).bytes).object();
    QCOMPARE(carried.value(QStringLiteral("hostName")).toString(), QStringLiteral("203.0.113.40"));
    QVERIFY(s.ui.property("qrCodesCount").toInt() > 0);
    QCOMPARE(s.ui.property("qrCodesCount").toInt(), s.ui.getQrCodes().size());

    // The signal is overloaded, so qOverload names the ErrorCode version. Both spies are made
    // after the good generation, which keeps its signals out of the counts below.
    QSignalSpy errors(&s.ui, qOverload<ErrorCode>(&ExportUiController::exportErrorOccurred));
    QSignalSpy changed(&s.ui, &ExportUiController::exportConfigChanged);
    const QString missing = QStringLiteral("no-such-server");
    const int wireGuard = int(ContainerEnumNS::WireGuard);
    switch (kind) {
    case 0: s.ui.generateFullAccessConfig(missing); break;
    case 1: s.ui.generateConnectionConfig(missing, wireGuard, QStringLiteral("Anna")); break;
    case 2: s.ui.generateOpenVpnConfig(missing, QStringLiteral("Anna")); break;
    case 3: s.ui.generateWireGuardConfig(missing, QStringLiteral("Anna")); break;
    case 4: s.ui.generateTwgConfig(missing, int(ContainerEnumNS::Twg), QStringLiteral("Anna")); break;
    default: s.ui.generateXrayConfig(missing, QStringLiteral("Anna")); break;
    }
    // Cleared at once, before the answer.
    QCOMPARE(changed.size(), 1);
    verifyEmpty(s.ui);
    // Runs the event loop until the error arrives or 30 seconds pass.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 30000);
    QVERIFY(!s.ui.isBusy());
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::InternalError);
    // Still the one signal from the clearing: the failure reports an error but does not announce a
    // second change.
    QCOMPARE(changed.size(), 1);
    verifyEmpty(s.ui);
}

// A generation that a later call replaced while it ran gives no answer of
// its own: only the latest one counts.
void TestExportUiController::laterCallSupersedesRunningGeneration()
{
    Setup s;
    QSignalSpy errors(&s.ui, qOverload<ErrorCode>(&ExportUiController::exportErrorOccurred));
    QSignalSpy busy(&s.ui, &ExportUiController::busyChanged);
    // Neither server exists, so both calls would end in an error. The single error counted once
    // busy ends shows that the replaced call stayed silent.
    s.ui.generateWireGuardConfig(QStringLiteral("no-such-server"), QStringLiteral("first"));
    QVERIFY(s.ui.isBusy());
    s.ui.generateOpenVpnConfig(QStringLiteral("no-such-server"), QStringLiteral("second"));
    QVERIFY(s.ui.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!s.ui.isBusy(), 30000);
    QCOMPARE(errors.size(), 1);

    s.ui.generateXrayConfig(QStringLiteral("no-such-server"), QStringLiteral("third"));
    QVERIFY(s.ui.isBusy());
    // Making codes from a text finishes within the call, so busy ends here without waiting for the
    // third generation.
    s.ui.generateQrFromString(QStringLiteral("tg://proxy?server=203.0.113.1"));
    QVERIFY(!s.ui.isBusy());
    // The late answer of the third would clear the text; wait for the
    // superseded watcher to be done with a state that shows it.
    QTRY_VERIFY_WITH_TIMEOUT(s.ui.findChildren<QObject *>().isEmpty(), 30000);
    // The count is the same as before the third generation, so its error was dropped along with
    // its result.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(s.ui.getConfig(), QStringLiteral("tg://proxy?server=203.0.113.1"));
    QCOMPARE(s.ui.getQrCodes().size(), 1);
}

// The rows cover no code, one code and a series. 1000 bytes need two codes, so a single frame
// holds fewer than 1000 bytes.
void TestExportUiController::qrCodesOfText_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("codes");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("short") << 40 << 1;
    QTest::newRow("1000 bytes") << 1000 << 2;
}

void TestExportUiController::qrCodesOfText()
{
    QFETCH(int, size);
    QFETCH(int, codes);
    // The codes are read by an external program. Without it the test fails with this message and
    // is not skipped.
    QVERIFY2(qrdecoder::haveZbar(), "zbarimg (zbar-tools) is not installed");

    Setup s;
    // Leaves an earlier result in place, so the checks below show that the text replaces it.
    s.ui.generateFullAccessConfig(s.serverId);
    QString text;
    // Repeats the digits 0 to 9, so size 40 gives 0123456789 four times. With ASCII only, the
    // characters counted here equal the bytes to be encoded; for size 0 the loop does not run.
    for (int i = 0; text.size() < size; ++i)
        text += QString::number(i % 10);
    QSignalSpy changed(&s.ui, &ExportUiController::exportConfigChanged);
    s.ui.generateQrFromString(text);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(s.ui.getConfig(), text);
    QCOMPARE(s.ui.getNativeConfigString(), QString());
    QCOMPARE(s.ui.property("qrCodesCount").toInt(), codes);

    // Read back: the frames of the series join to the text.
    QMap<int, QByteArray> chunks;
    for (const QString &code : s.ui.getQrCodes()) {
        const std::optional<QByteArray> read = qrdecoder::decode(code);
        QVERIFY2(read, "zbarimg read no code");
        // A code holds its frame as URL-safe Base64. With the abort option a stray character gives
        // an empty array instead of being skipped, so damaged text cannot pass as a shorter frame.
        const std::optional<qrdecoder::Frame> frame = qrdecoder::readFrame(
            QByteArray::fromBase64(*read, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors));
        QVERIFY(frame);
        // Each frame states the length of the whole series, which must match the number of codes
        // made.
        QCOMPARE(int(frame->count), codes);
        chunks.insert(frame->index, frame->chunk);
    }
    // QMap iterates in key order, so the chunks join by frame index whatever order the codes came
    // in. For the empty text there are no chunks, and the empty result equals it.
    QByteArray joined;
    for (const QByteArray &chunk : std::as_const(chunks))
        joined += chunk;
    QCOMPARE(QString::fromUtf8(joined), text);
}

void TestExportUiController::setConfigFromString()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Moves the working directory into the empty temporary folder, so a file written under a
    // relative name would show up in the listing below.
    QVERIFY(QDir::setCurrent(dir.path()));
    Setup s;
    s.ui.generateFullAccessConfig(s.serverId);

    QSignalSpy changed(&s.ui, &ExportUiController::exportConfigChanged);
    const QString snapshot = QStringLiteral("{\"inbounds\": []}");
    // With an empty path the text is only kept: it replaces the full-access key, leaves no QR
    // codes and writes no file.
    s.ui.setConfigFromString(snapshot, QString());
    QCOMPARE(s.ui.getConfig(), snapshot);
    QCOMPARE(s.ui.getQrCodes(), QStringList());
    // Sets only a lower bound, so the test does not depend on how many change signals one call
    // sends.
    QVERIFY(changed.size() >= 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    const QString path = dir.filePath(QStringLiteral("snapshot.json"));
    // With a path the same call also writes the text to that file, and the listing proves that
    // nothing else was left beside it.
    s.ui.setConfigFromString(snapshot, path);
    QCOMPARE(readText(path), snapshot);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"snapshot.json"});
}

void TestExportUiController::exportConfigSavesOwnerOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Setup s;
    s.ui.generateFullAccessConfig(s.serverId);
    const QString path = dir.filePath(QStringLiteral("tessaro_config.vpn"));
    s.ui.exportConfig(path);
    QCOMPARE(readText(path), s.ui.getConfig());
    // The mask keeps only the read and write bits of group and others, and none may be set. The
    // owner's bits are not compared.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFileDevice::Permissions());

    // A folder that does not exist: only logged, the result stays.
    const QString config = s.ui.getConfig();
    s.ui.exportConfig(dir.filePath(QStringLiteral("missing/tessaro_config.vpn")));
    s.ui.exportConfig(QString());
    QCOMPARE(s.ui.getConfig(), config);
}

void TestExportUiController::revokeAnswers_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("revoked") << 0;
    QTest::newRow("failed") << int(ErrorCode::ServerCheckFailed);
}

// Emits the exporter's signal by hand, so no server is needed: what is tested is how the
// controller turns the answer into one of its two signals. Code 0 must give revokeConfigFinished
// alone, any other code the error alone.
void TestExportUiController::revokeAnswers()
{
    QFETCH(int, code);
    Setup s;
    QSignalSpy revoked(&s.ui, &ExportUiController::revokeConfigFinished);
    QSignalSpy errors(&s.ui, qOverload<ErrorCode>(&ExportUiController::exportErrorOccurred));
    emit s.exporter.revokeFinished(ErrorCode(code));
    QCOMPARE(revoked.size(), code == 0 ? 1 : 0);
    QCOMPARE(errors.size(), code == 0 ? 0 : 1);
    if (code != 0)
        QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode(code));
}

// An empty list means the container is not shared at all. The last two rows lie outside the
// container range on either side, and both must give an empty list too.
void TestExportUiController::shareFormats_data()
{
    using F = ExportUiController::ShareFormat;
    QTest::addColumn<int>("container");
    QTest::addColumn<QList<int>>("formats");
    QTest::newRow("WireGuard") << int(ContainerEnumNS::WireGuard) << QList<int>{F::ConnectionKey, F::WireGuardFormat};
    QTest::newRow("XRay") << int(ContainerEnumNS::Xray) << QList<int>{F::ConnectionKey, F::XrayFormat};
    QTest::newRow("OpenVPN") << int(ContainerEnumNS::OpenVpn) << QList<int>{F::ConnectionKey, F::OpenVpnFormat};
    QTest::newRow("TessaroWG") << int(ContainerEnumNS::Twg2) << QList<int>{F::ConnectionKey, F::TwgFormat};
    QTest::newRow("IPsec") << int(ContainerEnumNS::Ipsec) << QList<int>{F::ConnectionKey};
    QTest::newRow("SFTP is not shared") << int(ContainerEnumNS::Sftp) << QList<int>{};
    QTest::newRow("no container") << -1 << QList<int>{};
    QTest::newRow("past the last") << int(ContainerProps::allContainers().size()) << QList<int>{};
}

// The formats a container is shared in, and a share in any other format
// refused before anything starts: nothing is generated, nothing is busy.
void TestExportUiController::shareFormats()
{
    QFETCH(int, container);
    QFETCH(QList<int>, formats);
    // QList compares element by element, so the order of the formats counts as well as their
    // presence.
    QCOMPARE(ExportUiController::shareFormats(container), formats);

    Setup s;
    // A stored server and an existing result, so a refusal below cannot be blamed on a missing
    // server, and a result wrongly cleared would be noticed.
    s.ui.generateFullAccessConfig(s.serverId);
    const QString kept = s.ui.getConfig();
    QVERIFY(!kept.isEmpty());
    QSignalSpy busy(&s.ui, &ExportUiController::busyChanged);
    QSignalSpy changed(&s.ui, &ExportUiController::exportConfigChanged);
    // Goes one past XrayFormat to try a value that is no format. For WireGuard, ConnectionKey and
    // WireGuardFormat are skipped and the rest must be refused; for SFTP every value must be.
    for (int format = ExportUiController::ConnectionKey; format <= ExportUiController::XrayFormat + 1; ++format) {
        if (formats.contains(format))
            continue;
        QVERIFY2(!s.ui.share(format, s.serverId, container, QStringLiteral("Anna")), qPrintable(QString::number(format)));
    }
    // Counting signals also catches a generation that started and ended between two checks, which
    // reading isBusy here would miss.
    QCOMPARE(busy.size(), 0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(s.ui.getConfig(), kept);
}

// Runs on a QCoreApplication: there is an event loop for the waiting macros, but no display is
// needed.
QTEST_GUILESS_MAIN(TestExportUiController)
#include "tst_exportuicontroller.moc"
