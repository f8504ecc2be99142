// The import UI controller with real files and texts of every kind: the
// pending import between the two import steps, what a failure keeps, what
// importConfig() leaves behind, and file names shown safely.

#include "tests/transfer/import/importfixtures.h"

#include "core/logging/logger.h"
#include "transfer/export/exportcontroller.h"
#include "transfer/import/importcontroller.h"
#include "transfer/keys/vpnkey.h"
#include "ui/controllers/importuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/qrcodereader.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using tessaro::ErrorCode;
using namespace importfixtures;

// Apart from the QR reader test, each test builds its own Setup, feeds the controller a file, a
// text or a QR payload, and compares its getters and properties with the signals that QSignalSpy
// caught. sourceText() supplies the input, so one source can be both written to disk and passed as
// a string. Error codes stand in the data tables as ints and are turned back into ErrorCode for
// the comparison. The tests share one temporary folder, so the names they write there must not
// clash. The metatype declaration lets an ErrorCode travel in a QVariant, the form in which a spy
// hands over signal arguments.
Q_DECLARE_METATYPE(ErrorCode)

namespace {

// The counter is raised before use, so the first name is importui-1 and the next importui-2. It
// runs on across tests and data rows, so no two Setups of one run get the same name.
QString uniqueApp()
{
    static int n = 0;
    return QStringLiteral("importui-%1").arg(++n);
}

// One vless outbound and no routing rules: nothing here can be refused for sending traffic
// elsewhere, so this text also serves as the import that goes through after the refusals.
const char *const kXrayJson = R"({
    "inbounds": [{"listen": "127.0.0.1", "port": 10808, "protocol": "socks"}],
    "outbounds": [{"protocol": "vless", "settings": {"vnext": [{"address": "203.0.113.30", "port": 443}]}}]})";

const char *const kVlessLink = "vless://b831381d-6324-4d53-ad4f-8cda48b30811@1.2.3.4:443?security=reality&"
                               "pbk=SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc&type=tcp#REALITY";

QString keyText()
{
    // The container name must stand in the first entry of "containers", because extractEveryKind()
    // compares the pasted and the file import by that name.
    const QJsonObject server = object(R"({
        "hostName": "203.0.113.9", "description": "From a key", "defaultContainer": "tessaro-wireguard",
        "containers": [{"container": "tessaro-wireguard", "wireguard": {"port": "51820"}}]})");
    return ExportController::makeVpnKey(QJsonDocument(server).toJson(QJsonDocument::Compact));
}

// The text of each kind of import source.
QString sourceText(const QString &kind)
{
    if (kind == QLatin1String("openvpn"))
        return readFixture(QStringLiteral("client.ovpn"));
    if (kind == QLatin1String("wireguard"))
        return readFixture(QStringLiteral("plain.conf"));
    if (kind == QLatin1String("tessarowg"))
        return readFixture(QStringLiteral("tessarowg.conf"));
    if (kind == QLatin1String("xray"))
        return QString::fromUtf8(kXrayJson);
    if (kind == QLatin1String("key"))
        return keyText();
    // Every kind without a branch above ends here, not just "link", so a new kind needs its own
    // branch or it is tested with the share link.
    return QString::fromUtf8(kVlessLink);
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // write() returns the byte count or -1, so an empty text (0 bytes) still counts as written.
    // The file is closed when the function returns, so the caller reads the full content.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

struct Setup
{
    // Members are built in the order of their declaration: the fixture must come first because ui
    // is given a pointer to its controller. Destruction runs the other way round, so ui goes
    // before what it points to.
    Setup() : fixture(uniqueApp()), ui(&fixture.controller) {}

    ControllerFixture fixture;
    ImportUiController ui;
};

} // namespace

class TestImportUiController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void extractEveryKind_data();
    void extractEveryKind();
    void importConfigEmptiesThePendingImport_data();
    void importConfigEmptiesThePendingImport();
    void failedExtractionKeepsPendingImport_data();
    void failedExtractionKeepsPendingImport();
    void fileNameIsShownAsItIs();
    void reroutingConfigIsRefusedWithBothPartsNamed();
    void obfuscationOfferReplacesConfig();
    void readTextFile();
    void qrReaderReadsNothing();

private:
    // Lives as long as the test object and is deleted with it. The tests keep apart in it by a
    // folder per kind or by a file name of their own.
    QTemporaryDir m_dir;
};

void TestImportUiController::initTestCase()
{
    // Runs before the first test; if a check here fails, Qt Test skips the test functions.
    qRegisterMetaType<ErrorCode>();
    QVERIFY(Logger::init(false));
    QVERIFY(m_dir.isValid());
}

void TestImportUiController::extractEveryKind_data()
{
    // Qt Test stores a streamed string literal as a QString, which is why the text columns are
    // declared with that type.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fileName");
    // Only the OpenVPN fixture is expected to raise a warning.
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("nativeWireGuard");

    QTest::newRow("OpenVPN") << "openvpn"
                             << "client.ovpn" << true << false;
    QTest::newRow("WireGuard") << "wireguard"
                               << "plain.conf" << false << true;
    // The near miss for the flag: also a .conf file of the WireGuard family, yet it must not count
    // as native WireGuard.
    QTest::newRow("TessaroWG") << "tessarowg"
                               << "tessarowg.conf" << false << false;
    QTest::newRow("Xray JSON") << "xray"
                               << "xray.json" << false << false;
    QTest::newRow("vpn:// key") << "key"
                                << "key.vpn" << false << false;
    QTest::newRow("share link") << "link"
                                << "link.txt" << false << false;
}

// The same source as a file and as pasted text: the file shows only its
// name, pasted text none; both hold the same pending config.
void TestImportUiController::extractEveryKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, fileName);
    QFETCH(bool, warning);
    QFETCH(bool, nativeWireGuard);

    // A folder for each kind keeps the rows apart while the file keeps the plain name that the
    // page is to show.
    const QString folder = m_dir.filePath(kind);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + fileName;
    QVERIFY(writeFile(path, sourceText(kind)));

    Setup s;
    // The spies are attached before the first extraction, so the counts below cover both: 1 change
    // after the file, 2 after the pasted text.
    QSignalSpy changed(&s.ui, &ImportUiController::importConfigChanged);
    QSignalSpy errors(&s.ui, &ImportUiController::importErrorOccurred);
    QVERIFY(s.ui.extractConfigFromFile(path));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(changed.size(), 1);
    // Read through the property system, the way QML does; the pasted half below calls the getters
    // directly, so both ways in are covered.
    QCOMPARE(s.ui.property("configFileName").toString(), fileName);
    const QString fromFile = s.ui.property("config").toString();
    QVERIFY(QJsonDocument::fromJson(fromFile.toUtf8()).isObject());
    // An empty object {} would pass the check above, so the content is checked separately.
    QVERIFY(!QJsonDocument::fromJson(fromFile.toUtf8()).object().isEmpty());
    // Only whether there is a warning is compared, not its wording.
    QCOMPARE(!s.ui.property("maliciousWarningText").toString().isEmpty(), warning);
    QCOMPARE(s.ui.property("isNativeWireGuardConfig").toBool(), nativeWireGuard);

    QVERIFY(s.ui.extractConfigFromData(sourceText(kind)));
    QCOMPARE(changed.size(), 2);
    // The pasted text replaces the file's import, so the old file name must go too. A null and an
    // empty QString compare as equal here.
    QCOMPARE(s.ui.getConfigFileName(), QString());
    // The same kind of server (an Xray import picks a free local port, so
    // the texts may differ there).
    const auto firstContainer = [](const QString &config) {
        // A missing key or an empty array gives an empty string at the end of this chain instead
        // of an error.
        return QJsonDocument::fromJson(config.toUtf8())
            .object()
            .value(QStringLiteral("containers"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("container"))
            .toString();
    };
    // Needed before the comparison: two configs without containers would both give an empty name
    // and count as equal.
    QVERIFY(!firstContainer(fromFile).isEmpty());
    QCOMPARE(firstContainer(s.ui.getConfig()), firstContainer(fromFile));
    QCOMPARE(s.ui.isNativeWireGuardConfig(), nativeWireGuard);
}

void TestImportUiController::importConfigEmptiesThePendingImport_data()
{
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("errorCode");

    // The error code is read only when "twice" is set; the 0 just fills the column.
    QTest::newRow("added") << false << 0;
    // A second importConfig() has nothing pending: refused, and nothing
    // pending is left either way.
    QTest::newRow("nothing pending") << true << int(ErrorCode::ImportInvalidConfigError);
}

void TestImportUiController::importConfigEmptiesThePendingImport()
{
    QFETCH(bool, twice);
    QFETCH(int, errorCode);

    Setup s;
    const QString path = m_dir.filePath(QStringLiteral("import-client.ovpn"));
    QVERIFY(writeFile(path, sourceText(QStringLiteral("openvpn"))));
    QVERIFY(s.ui.extractConfigFromFile(path));
    // Shows that there is a warning to lose, so the empty one at the end proves that
    // importConfig() removed it.
    QVERIFY(!s.ui.getMaliciousWarningText().isEmpty());

    // Attached after the extraction, so its change signal is not part of the counts below.
    QSignalSpy finished(&s.ui, &ImportUiController::importFinished);
    QSignalSpy errors(&s.ui, &ImportUiController::importErrorOccurred);
    QSignalSpy changed(&s.ui, &ImportUiController::importConfigChanged);
    s.ui.importConfig();
    // Checked without waiting: the signal has to come before importConfig() returns.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(s.fixture.servers().serversCount(), 1);
    if (twice) {
        s.ui.importConfig();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode(errorCode));
        QCOMPARE(errors.at(0).at(1).toBool(), false);
        // Still 1: the refused call must not add the same server again.
        QCOMPARE(s.fixture.servers().serversCount(), 1);
    }
    // The refused call signals a change as well, hence 2 when importing twice and 1 otherwise.
    QCOMPARE(changed.size(), twice ? 2 : 1);
    QCOMPARE(s.ui.property("config").toString(), QString());
    QCOMPARE(s.ui.property("configFileName").toString(), QString());
    QCOMPARE(s.ui.property("maliciousWarningText").toString(), QString());
    QCOMPARE(s.ui.property("isNativeWireGuardConfig").toBool(), false);
}

void TestImportUiController::failedExtractionKeepsPendingImport_data()
{
    QTest::addColumn<QString>("source"); // "text:..." or a file path
    QTest::addColumn<int>("errorCode");

    QTest::newRow("unreadable text") << "text:not a config at all" << int(ErrorCode::ImportInvalidConfigError);
    QTest::newRow("broken link") << "text:vless://" << int(ErrorCode::ImportInvalidConfigError);
    QTest::newRow("missing file") << "/nonexistent/folder/client.conf" << int(ErrorCode::ImportOpenConfigError);
    // The path exists but is a folder, so it has to fail with the same error as a missing file.
    QTest::newRow("folder") << "/tmp" << int(ErrorCode::ImportOpenConfigError);
}

void TestImportUiController::failedExtractionKeepsPendingImport()
{
    QFETCH(QString, source);
    QFETCH(int, errorCode);

    Setup s;
    // A good import comes first, so that there is a config, a file name and a flag which the
    // failure could damage.
    QVERIFY(s.ui.extractConfigFromFile(fixturePath(QStringLiteral("plain.conf"))));
    const QString config = s.ui.getConfig();
    QSignalSpy errors(&s.ui, &ImportUiController::importErrorOccurred);
    QSignalSpy changed(&s.ui, &ImportUiController::importConfigChanged);

    const bool ok = source.startsWith(QLatin1String("text:")) ? s.ui.extractConfigFromData(source.mid(5))
                                                                : s.ui.extractConfigFromFile(source);
    QVERIFY(!ok);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode(errorCode));
    QCOMPARE(errors.at(0).at(1).toBool(), false);
    // No change signal either: the pending import is left as it was, not emptied and set again.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(s.ui.getConfig(), config);
    QCOMPARE(s.ui.getConfigFileName(), QStringLiteral("plain.conf"));
    QVERIFY(s.ui.isNativeWireGuardConfig());
}

// A config whose rule sends traffic through a proxy the client removes (one
// on this computer) is refused, from a text and from a QR code; the error the
// page shows names the rule and the proxy, and neither a later refusal (a
// paste too large) nor the next import that goes through shows that text.
void TestImportUiController::reroutingConfigIsRefusedWithBothPartsNamed()
{
    const char *const rerouting = R"({
        "inbounds": [{"listen": "127.0.0.1", "port": 10808, "protocol": "socks"}],
        "outbounds": [
            {"tag": "proxy", "protocol": "vless", "settings": {"vnext": [{"address": "203.0.113.30", "port": 443,
                "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]}},
            {"tag": "corp", "protocol": "socks", "settings": {"servers": [{"address": "127.0.0.1", "port": 1080}]}}],
        "routing": {"rules": [{"type": "field", "domain": ["domain:intranet.example"], "outboundTag": "corp",
            "ruleTag": "intranet"}]}})";

    Setup s;
    QSignalSpy errors(&s.ui, &ImportUiController::importErrorOccurred);
    QVERIFY(!s.ui.extractConfigFromData(QString::fromUtf8(rerouting)));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::XrayConfigConflictError);
    const QString detail = s.ui.getErrorDetailText();
    QVERIFY2(detail.contains(QStringLiteral("intranet")) && detail.contains(QStringLiteral("corp")),
             qPrintable(detail));
    QVERIFY(s.ui.getConfig().isEmpty());

    // The pop-up keeps the code's help link and shows the named parts.
    const QString popup = PageController::errorMessageText(ErrorCode::XrayConfigConflictError, detail);
    QVERIFY(popup.contains(QStringLiteral("ErrorCode: %1").arg(int(ErrorCode::XrayConfigConflictError))));
    // The detail has to be the last part of the message, after the code.
    QVERIFY(popup.endsWith(detail));

    // A paste too large is refused with its own words only.
    QGuiApplication::clipboard()->setText(QString(int(ImportController::kMaxConfigFileSize) + 1, QLatin1Char('A')));
    QVERIFY(!s.ui.acceptPastedText(false));
    QGuiApplication::clipboard()->clear();
    // The text is one character over the limit; 'A' takes one byte in UTF-8, so the byte count is
    // over by one as well. The clipboard is cleared before the checks so that a failing one does
    // not leave the large text in it.
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.at(1).at(0).value<ErrorCode>(), ErrorCode::ImportConfigTooLargeError);
    QCOMPARE(s.ui.getErrorDetailText(), QString());
    QVERIFY(!PageController::errorMessageText(ErrorCode::ImportConfigTooLargeError, s.ui.getErrorDetailText())
                 .contains(QStringLiteral("intranet")));

    // The same config from a QR code: the same refusal and words.
    QVERIFY(!s.ui.extractConfigFromQr(VpnKey::makeVpnKey(VpnKey::compress(QByteArray(rerouting))).toLatin1()));
    QCOMPARE(errors.size(), 3);
    QCOMPARE(errors.at(2).at(0).value<ErrorCode>(), ErrorCode::XrayConfigConflictError);
    // The refused paste had emptied the detail, so the equal text must have been made anew by the
    // QR import.
    QCOMPARE(s.ui.getErrorDetailText(), detail);
    QVERIFY(s.ui.getConfig().isEmpty());

    QVERIFY(s.ui.extractConfigFromData(QString::fromUtf8(kXrayJson)));
    QVERIFY(s.ui.getErrorDetailText().isEmpty());
}

// A name that looks like markup reaches the page as it is: the page shows
// it as plain text.
void TestImportUiController::fileNameIsShownAsItIs()
{
    Setup s;
    // Contains no slash, so the whole string is a single valid file name on Unix.
    const QString name = QStringLiteral("<img src=x onerror=alert(1)><a href=\"file:x\">me & you.conf");
    const QString path = m_dir.filePath(name);
    QVERIFY(writeFile(path, sourceText(QStringLiteral("wireguard"))));
    QVERIFY(s.ui.extractConfigFromFile(path));
    QCOMPARE(s.ui.getConfigFileName(), name);

    // Clears only the name; the pending config has to survive it.
    s.ui.clearConfigFileName();
    QCOMPARE(s.ui.getConfigFileName(), QString());
    QVERIFY(!s.ui.getConfig().isEmpty());
}

void TestImportUiController::obfuscationOfferReplacesConfig()
{
    Setup s;
    QVERIFY(s.ui.extractConfigFromFile(fixturePath(QStringLiteral("plain.conf"))));
    const QJsonObject before = QJsonDocument::fromJson(s.ui.getConfig().toUtf8()).object();
    QSignalSpy changed(&s.ui, &ImportUiController::importConfigChanged);
    s.ui.processNativeWireGuardConfig();
    QCOMPARE(changed.size(), 1);
    // Obfuscation values now stand in the client part.
    const QJsonObject after = QJsonDocument::fromJson(s.ui.getConfig().toUtf8()).object();
    QVERIFY(after != before);
    // The key must be absent at first, or finding it afterwards would not show that the call added
    // it.
    QVERIFY(!clientPart(before, QStringLiteral("wireguard")).contains(QStringLiteral("Jc")));
    // toString() gives an empty string for a JSON number, so this also requires the value to be
    // stored as text.
    QVERIFY(!clientPart(after, QStringLiteral("wireguard")).value(QStringLiteral("Jc")).toString().isEmpty());
    QCOMPARE(s.ui.getConfigFileName(), QStringLiteral("plain.conf"));
}

void TestImportUiController::readTextFile()
{
    Setup s;
    QCOMPARE(s.ui.readTextFile(fixturePath(QStringLiteral("plain.conf"))), readFixture(QStringLiteral("plain.conf")));
    QCOMPARE(s.ui.readTextFile(QStringLiteral("/nonexistent/snapshot.json")), QString());
    QCOMPARE(s.ui.readTextFile(m_dir.path()), QString());

    // A FIFO nobody writes to is no file: the empty text, at once.
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.json"));
    // Opening a FIFO for reading normally blocks until a writer comes, so without a check of the
    // file type this test would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(s.ui.readTextFile(fifo), QString());
    QVERIFY(QFile::remove(fifo));

    // Larger than the cap: nothing.
    const QString big = m_dir.filePath(QStringLiteral("big.json"));
    // One ASCII character is one byte, so the file is exactly one byte over the cap.
    QVERIFY(writeFile(big, QString(int(ImportUiController::kMaxTextFileSize) + 1, QLatin1Char('x'))));
    QCOMPARE(s.ui.readTextFile(big), QString());
}

void TestImportUiController::qrReaderReadsNothing()
{
    QRCodeReader reader;
    QSignalSpy codes(&reader, &QRCodeReader::codeReaded);
    reader.setCameraSize(QRect(0, 0, 640, 480));
    // Started and stopped with no return to the event loop in between; the reader must not report
    // a code on its own.
    reader.startReading();
    reader.stopReading();
    QCOMPARE(codes.size(), 0);
}

// The clipboard used above needs a GUI application, which this macro creates when Qt Gui is linked
// in.
QTEST_MAIN(TestImportUiController)
#include "tst_importuicontroller.moc"
