// The protocol and service settings pages through the real composition: every
// page loads into the real frame on stored configs of its protocol (and
// read-only on a shared server) without a QML warning; saving is refused
// while the edited container carries the active connection; TessaroWG's save
// is refused on equal headers or packet sizes; the Xray pages show the
// settings model's checks; the snapshots page creates, applies, exports,
// imports and refuses hostile files; and saves of a VPN protocol (WireGuard)
// and of a service (SOCKS5) run on the sshd kit's stand-in server, from the
// question through the installing page to the changed server file.

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "core/controllers/serverscontroller.h"
#include "server/install/installcontroller.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/exportuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/xrayconfigmodel.h"
#include "ui/models/xrayconfigsnapshotsmodel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScopeGuard>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
namespace C = tessaro::ContainerEnumNS;
using Page = PageLoader::PageEnum;

namespace {

// Three minutes, the longest wait for an install, for a settings update and for the Xray file to
// change. The waits end as soon as their signal or condition comes, so a high value costs time
// only when something fails.
constexpr int kInstallWaitMs = 180000;

// The enumerator's own name is the key: valueToKey turns the page value into its name, and the kit
// makes the path from that name. Tests compare the result with currentPage(), so both sides come
// from the same kit.
QString pagePath(Page page)
{
    return CompositionKit::pagePath(QLatin1String(QMetaEnum::fromType<Page>().valueToKey(page)));
}

// Takes the folder a save would open on the desktop, so that no file manager
// starts during the tests.
class FolderOpenSink : public QObject
{
    Q_OBJECT

public:
    // Handlers are set for the whole process and called by method name, so open has to stay a slot
    // and keep that name.
    FolderOpenSink() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Without this the process would keep a handler that points at a destroyed object.
    ~FolderOpenSink() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

public slots:
    void open(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

} // namespace

class TestProtocolPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Qt Test runs the private slots as tests and takes the rows of a test from the slot with the
    // same name plus _data, so the two have to be renamed together.
    void pageLoadsWithoutWarnings_data();
    void pageLoadsWithoutWarnings();
    void saveRefusedWhileConnected_data();
    void saveRefusedWhileConnected();
    void twgSaveRefusedOnClashingValues_data();
    void twgSaveRefusedOnClashingValues();
    void xrayChecksShownOnThePages_data();
    void xrayChecksShownOnThePages();
    void snapshotsCreateApplyExportImport();
    void hostileSnapshotFileRefused_data();
    void hostileSnapshotFileRefused();
    void saveOnServer_data();
    void saveOnServer();
    void xrayTransportSavedOnServer();

private:
    // Installs the container on the sshd kit's server through the install
    // controller; the new server's id, empty when the install failed.
    QString installOnKit(DockerContainer container, Proto proto, int port);
    // Clicks the save button of the current page, checks the question's
    // texts, confirms, and waits for the installing page to end on page.
    void saveThroughTheQuestion(const QString &saveButton, Page page);
    // Makes the container of the server the processed one, loads its
    // settings as the server protocol page does, and opens the page.
    bool openPage(const QString &serverId, DockerContainer container, Proto proto, Page page);
    // Null when the stack view is not found or shows no item; onPage passes that null on, and the
    // search then finds nothing.
    QQuickItem *currentPageItem() const;
    // An object of the current page by its objectName.
    QObject *onPage(const QString &objectName) const;
    static void click(QObject *button);
    static void enterText(QObject *field, const QString &text);
    // The save question of the current page: open, with its texts.
    QObject *openSaveQuestion() const;

    // Lives through all tests of the class, so containers and journal entries stay from row to row
    // until installOnKit clears them.
    SshServerKit sshd;
    // Made before the kit and released after it, so that it is there while the QML is loaded and
    // while it is torn down.
    std::unique_ptr<QmlMessageCollector> messages;
    std::unique_ptr<CompositionKit> kit;
    // Built on a reference to the kit, so it has to be released first.
    std::unique_ptr<tessaro::uitest::WindowUser> user;
    // The ids of the stored servers; the tests use the own one for editing and the read-only one
    // for the shared case.
    CompositionKit::FixtureServers servers;
    // Both spies watch the page controller and start empty for each row, so counts such as
    // "exactly one message" hold without subtracting earlier ones.
    std::unique_ptr<QSignalSpy> notifications;
    std::unique_ptr<QSignalSpy> errors;
};

void TestProtocolPages::initTestCase()
{
    // A failure here makes Qt Test skip the tests of the class, also those that never touch the
    // server.
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
}

void TestProtocolPages::cleanupTestCase()
{
    sshd.stop();
}

// Runs before each data row. The fixture servers are stored before load(), so the composition
// starts with them, and the spies come last because they need the page controller of the loaded
// core.
void TestProtocolPages::init()
{
    messages = std::make_unique<QmlMessageCollector>();
    kit = std::make_unique<CompositionKit>();
    servers = kit->storeFixtureServers();
    QVERIFY(kit->load());
    user = std::make_unique<tessaro::uitest::WindowUser>(*kit);
    PageController *pages = kit->core()->pageController();
    notifications = std::make_unique<QSignalSpy>(pages, &PageController::showNotificationMessage);
    // The signal is overloaded, so the text version is named here; the tests read argument 0 as
    // the message.
    errors = std::make_unique<QSignalSpy>(pages, qOverload<const QString &>(&PageController::showErrorMessage));
}

// Runs after each data row, also a failed one. The order is the reverse of init: the spies and the
// user go before the kit they were made on, and the message collector goes last.
void TestProtocolPages::cleanup()
{
    notifications.reset();
    errors.reset();
    user.reset();
    kit.reset();
    messages.reset();
}

// The server and container are set and the settings loaded before the page is asked for, so the
// page is built on the right data. Returns false when the page is not current within five seconds;
// callers wrap it in QVERIFY, since going on would search the wrong page.
bool TestProtocolPages::openPage(const QString &serverId, DockerContainer container, Proto proto, Page page)
{
    ServersUiController *serversUi = kit->core()->serversUiController();
    serversUi->setProcessedServerId(serverId);
    serversUi->setProcessedContainerIndex(container);
    kit->core()->installUiController()->openServerSettings(serverId, container, proto);
    // Navigation goes through the controller's signal, and the page may become current only after
    // the event loop has run, hence the polling on the next line.
    emit kit->core()->pageController()->goToPage(page, false);
    return QTest::qWaitFor([&] { return kit->currentPage() == pagePath(page); }, 5000);
}

QQuickItem *TestProtocolPages::currentPageItem() const
{
    QObject *stack = kit->find(QStringLiteral("tabBarStackView"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

namespace {

// Delegates of a repeater are visual children of the layout that holds
// them, not object children: both trees are searched.
QObject *findUnder(QObject *object, const QString &objectName)
{
    // Accepts null so that callers can pass a page that was not found. The search goes depth first
    // and returns the first match, so a name used twice under one page gives the earlier object.
    if (!object)
        return nullptr;
    if (object->objectName() == objectName)
        return object;
    // Object children come before visual ones; a match in the object tree wins.
    for (QObject *child : object->children()) {
        if (QObject *found = findUnder(child, objectName))
            return found;
    }
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems()) {
            // An item that is both a visual and an object child was already searched by the loop
            // above. Without this skip its whole subtree would be walked again, and the work would
            // double at each level of nesting.
            if (child->parent() == object)
                continue;
            if (QObject *found = findUnder(child, objectName))
                return found;
        }
    }
    return nullptr;
}

// Answers the next file dialog with that file, as a user picks it in the
// dialog: its folder typed, its row clicked, the button.
void chooseFile(tessaro::uitest::WindowUser &user, const QString &file)
{
    // Has to be called before the click that opens the dialog: the import tests check the result
    // straight after that click, so the answer must already be waiting.
    QVERIFY2(user.answerFileDialog(file), qPrintable(user.lastError()));
}

} // namespace

QObject *TestProtocolPages::onPage(const QString &objectName) const
{
    // Only the current page is searched, which matters because several pages use the same object
    // names, such as saveSettingsQuestionDrawer.
    return findUnder(currentPageItem(), objectName);
}

void TestProtocolPages::click(QObject *button)
{
    // QVERIFY in a helper marks the test as failed but returns only from the helper; the calling
    // test runs on with its next line.
    QVERIFY(button);
    // Raises the signal directly, without a mouse event. It therefore works on a hidden or
    // disabled button too, and a test that cares about visibility has to check it separately. It
    // fails when the object has no clicked without arguments.
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
}

void TestProtocolPages::enterText(QObject *field, const QString &text)
{
    QVERIFY(field);
    // setProperty returns false when the object declares no such property, so a wrong object fails
    // here instead of silently getting a dynamic property.
    QVERIFY(field->setProperty("text", text));
    // Setting the text from code does not count as finished editing, so the signal is raised by
    // hand to make the page take the value over.
    QVERIFY(QMetaObject::invokeMethod(field, "editingFinished"));
}

// Null both when the page has no such drawer and when it does not open within five seconds, so one
// QVERIFY at the caller covers both cases.
QObject *TestProtocolPages::openSaveQuestion() const
{
    QObject *question = onPage(QStringLiteral("saveSettingsQuestionDrawer"));
    if (!question || !QTest::qWaitFor([question] { return question->property("opened").toBool(); }, 5000))
        return nullptr;
    return question;
}

// ---------------------------------------------------------------- loading

void TestProtocolPages::pageLoadsWithoutWarnings_data()
{
    // Enum values travel through the table as int and are cast back in the test, which spares
    // registering the enum types for QFETCH.
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("proto");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("actionItem");

    // Takes the real enum types, so a container swapped with a protocol in a row does not compile;
    // the casts to int happen only here.
    const auto row = [](const char *name, bool readOnly, DockerContainer container, Proto proto, Page page,
                        const char *item) {
        QTest::newRow(name) << readOnly << int(container) << int(proto) << int(page) << QString::fromLatin1(item);
    };
    row("openvpn", false, C::OpenVpn, Proto::OpenVpn, Page::PageProtocolOpenVpnSettings, "openVpnSaveButton");
    row("wireguard", false, C::WireGuard, Proto::WireGuard, Page::PageProtocolWireGuardSettings,
        "wireGuardSaveButton");
    row("wireguard client", false, C::WireGuard, Proto::WireGuard, Page::PageProtocolWireGuardClientSettings,
        "wireGuardClientSaveButton");
    row("twg", false, C::Twg, Proto::Twg, Page::PageProtocolTwgSettings, "twgSaveButton");
    // The same page and protocol as the row above with the other container, and a field instead of
    // the save button as the item that must be visible.
    row("twg2", false, C::Twg2, Proto::Twg, Page::PageProtocolTwgSettings, "twgI5Field");
    row("twg client", false, C::Twg2, Proto::Twg, Page::PageProtocolTwgClientSettings, "twgClientSaveButton");
    row("xray", false, C::Xray, Proto::Xray, Page::PageProtocolXraySettings, "xraySaveButton");
    row("xray transport", false, C::Xray, Proto::Xray, Page::PageProtocolXrayTransportSettings,
        "xrayTransportDropDown");
    row("xray xmux", false, C::Xray, Proto::Xray, Page::PageProtocolXrayXmuxSettings, "xmuxEnabledSwitch");
    row("xray xpadding", false, C::Xray, Proto::Xray, Page::PageProtocolXrayXPaddingSettings,
        "xPaddingObfsModeSwitch");
    row("xray xpadding bytes", false, C::Xray, Proto::Xray, Page::PageProtocolXrayXPaddingBytesSettings,
        "xPaddingBytesMinField");
    row("xray flow", false, C::Xray, Proto::Xray, Page::PageProtocolXrayFlowSettings, "xrayFlowOption1");
    row("xray security", false, C::Xray, Proto::Xray, Page::PageProtocolXraySecuritySettings,
        "xraySecurityDropDown");
    row("xray snapshots", false, C::Xray, Proto::Xray, Page::PageProtocolXraySnapshots, "xraySnapshotCreateButton");
    row("sftp", false, C::Sftp, Proto::Sftp, Page::PageServiceSftpSettings, "sftpPasswordFieldCopyButton");
    row("tor website", false, C::TorWebSite, Proto::TorWebSite, Page::PageServiceTorWebsiteSettings,
        "torWebsiteAddressFieldCopyButton");
    row("dns", false, C::Dns, Proto::Dns, Page::PageServiceDnsSettings, "dnsRemoveButton");
    row("socks5", false, C::Socks5Proxy, Proto::Socks5Proxy, Page::PageServiceSocksProxySettings,
        "socksSaveButton");
    row("mtproxy", false, C::MtProxy, Proto::MtProxy, Page::PageServiceMtProxySettings, "proxySaveButton");
    row("telemt", false, C::Telemt, Proto::Telemt, Page::PageServiceTelemtSettings, "proxyTlsEmulationSwitch");
    // In the read-only rows the item's name decides the check: a name ending in "Notice" must be
    // visible, as in the Xray row, and another name, such as this save button, must be hidden.
    row("wireguard read-only", true, C::WireGuard, Proto::WireGuard, Page::PageProtocolWireGuardSettings,
        "wireGuardSaveButton");
    row("xray read-only", true, C::Xray, Proto::Xray, Page::PageProtocolXraySettings, "xrayReadOnlyNotice");
}

void TestProtocolPages::pageLoadsWithoutWarnings()
{
    QFETCH(bool, readOnly);
    QFETCH(int, container);
    QFETCH(int, proto);
    QFETCH(int, page);
    QFETCH(QString, actionItem);

    const QString server = readOnly ? servers.readOnly : servers.own;
    QVERIFY(openPage(server, DockerContainer(container), Proto(proto), Page(page)));
    // Null when the name is missing on the page or belongs to an object that is not visual; the
    // failure message then gives the name that was looked for.
    auto *item = qobject_cast<QQuickItem *>(onPage(actionItem));
    QVERIFY2(item, qPrintable(actionItem));
    if (readOnly) {
        // Shown without the edit controls; the Xray page says why.
        if (actionItem.endsWith(QLatin1String("Notice")))
            QVERIFY(item->isVisible());
        else
            QVERIFY(!item->isVisible());
        // Runs for both read-only rows. The Xray save button may be absent, as on the WireGuard
        // page, or present but hidden.
        QVERIFY(!onPage(QStringLiteral("xraySaveButton")) ||
                !qobject_cast<QQuickItem *>(onPage(QStringLiteral("xraySaveButton")))->isVisible());
    } else {
        QVERIFY(item->isVisible());
    }
    // Spaces in the row name become hyphens for the file name: "xray xpadding bytes" is saved as
    // protocol-page-xray-xpadding-bytes.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QVERIFY(!kit->saveScreenshot(QStringLiteral("protocol-page-") + name).isEmpty());
    // Read last, so that warnings from starting the frame, opening the page and taking the
    // screenshot all count.
    const QString reported = messages->qmlWarnings();
    QVERIFY2(reported.isEmpty(), qPrintable(reported));
}

// ---------------------------------------------------------------- guards

void TestProtocolPages::saveRefusedWhileConnected_data()
{
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("proto");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("saveButton");
    // True makes the edited container the server's default one, which the active connection then
    // runs through; false leaves WireGuard there and edits another container.
    QTest::addColumn<bool>("isDefaultContainer");

    QTest::newRow("wireguard server side") << int(C::WireGuard) << int(Proto::WireGuard)
                                           << int(Page::PageProtocolWireGuardSettings)
                                           << QStringLiteral("wireGuardSaveButton") << true;
    // The settings of this device have their own page and save button, so the refusal is checked
    // there as well as on the server side page.
    QTest::newRow("wireguard this device") << int(C::WireGuard) << int(Proto::WireGuard)
                                           << int(Page::PageProtocolWireGuardClientSettings)
                                           << QStringLiteral("wireGuardClientSaveButton") << true;
    QTest::newRow("twg") << int(C::Twg2) << int(Proto::Twg) << int(Page::PageProtocolTwgSettings)
                         << QStringLiteral("twgSaveButton") << true;
    QTest::newRow("openvpn") << int(C::OpenVpn) << int(Proto::OpenVpn) << int(Page::PageProtocolOpenVpnSettings)
                             << QStringLiteral("openVpnSaveButton") << true;
    QTest::newRow("xray") << int(C::Xray) << int(Proto::Xray) << int(Page::PageProtocolXraySettings)
                          << QStringLiteral("xraySaveButton") << true;
    QTest::newRow("socks5") << int(C::Socks5Proxy) << int(Proto::Socks5Proxy)
                            << int(Page::PageServiceSocksProxySettings) << QStringLiteral("socksSaveButton") << true;
    QTest::newRow("mtproxy") << int(C::MtProxy) << int(Proto::MtProxy) << int(Page::PageServiceMtProxySettings)
                             << QStringLiteral("proxySaveButton") << true;
    // Another container of the same server is not under the tunnel: it asks.
    QTest::newRow("not the connected container")
        << int(C::Socks5Proxy) << int(Proto::Socks5Proxy) << int(Page::PageServiceSocksProxySettings)
        << QStringLiteral("socksSaveButton") << false;
}

void TestProtocolPages::saveRefusedWhileConnected()
{
    QFETCH(int, container);
    QFETCH(int, proto);
    QFETCH(int, page);
    QFETCH(QString, saveButton);
    QFETCH(bool, isDefaultContainer);

    kit->core()->serversController()->setDefaultContainer(
        servers.own, isDefaultContainer ? DockerContainer(container) : C::WireGuard);
    kit->setConnectionState(Vpn::ConnectionState::Connected);
    QVERIFY(openPage(servers.own, DockerContainer(container), Proto(proto), Page(page)));
    // Taken after the page has opened, so the depth includes it, and any page pushed by the click
    // would show as a difference.
    const int depth = kit->stackDepth();
    // Set up before the click, so that even a short busy phase is recorded.
    QSignalSpy busy(kit->core()->installUiController(), &InstallUiController::isBusyChanged);

    click(onPage(saveButton));
    QObject *question = onPage(QStringLiteral("saveSettingsQuestionDrawer"));
    QVERIFY(question);
    // The contrast case: the question must open and no refusal may appear. It returns here because
    // the checks below describe a refusal.
    if (!isDefaultContainer) {
        QTRY_VERIFY(question->property("opened").toBool());
        QVERIFY(notifications->isEmpty());
        return;
    }
    // Checked without waiting: the refusal has to be raised while the click is still being
    // handled, and only once.
    QCOMPARE(notifications->count(), 1);
    QCOMPARE(notifications->at(0).at(0).toString(),
             QStringLiteral("Unable change settings while there is an active connection"));
    // Nothing else: no question, no page, no server work.
    QVERIFY(!question->property("visible").toBool());
    QCOMPARE(kit->currentPage(), pagePath(Page(page)));
    QCOMPARE(kit->stackDepth(), depth);
    QVERIFY(busy.isEmpty());
    QVERIFY(errors->isEmpty());
}

// ---------------------------------------------------------------- TessaroWG

void TestProtocolPages::twgSaveRefusedOnClashingValues_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QString>("reason");

    // Values that pass, so that a failing row differs from them in one respect only. With these
    // sizes the two handshakes come to 50 + 148 = 198 and 100 + 92 = 192 bytes.
    const QStringList distinct{"1020325451", "3288052141", "1766607858", "2528465083"};
    const QStringList spread{"50", "100", "20", "10"};
    // H1 and H3 hold the same number; the sizes are the passing ones, so only the headers can
    // cause the refusal.
    QTest::newRow("two equal headers") << QStringList{"1020325451", "3288052141", "1020325451", "2528465083"}
                                       << spread << QStringLiteral("The values of the H1-H4 fields must be unique");
    // 10 + 148 (init) = 66 + 92 (response): the two handshakes look alike.
    QTest::newRow("equal init and response sizes")
        << distinct << QStringList{"10", "66", "20", "10"}
        << QStringLiteral("The values of the S1-S4 fields must not make two packets of the same size");
    // An empty reason stands for a save that is allowed: the error text stays empty and the
    // question opens.
    QTest::newRow("distinct values ask") << distinct << spread << QString();
}

void TestProtocolPages::twgSaveRefusedOnClashingValues()
{
    QFETCH(QStringList, headers);
    QFETCH(QStringList, sizes);
    QFETCH(QString, reason);

    QVERIFY(openPage(servers.own, C::Twg2, Proto::Twg, Page::PageProtocolTwgSettings));
    // Fills H1 to H4 and S1 to S4; the loop counts from 0, the field names from 1. All eight are
    // entered, so the outcome does not depend on the values in the stored config.
    for (int i = 0; i < 4; ++i) {
        enterText(onPage(QStringLiteral("twgH%1Field").arg(i + 1)), headers.at(i));
        enterText(onPage(QStringLiteral("twgS%1Field").arg(i + 1)), sizes.at(i));
    }
    click(onPage(QStringLiteral("twgSaveButton")));
    QObject *shown = onPage(QStringLiteral("twgSaveError"));
    QVERIFY(shown);
    // Compared right after the click, so the check has to run within it. In the allowed row this
    // proves that no error is shown.
    QCOMPARE(shown->property("text").toString(), reason);
    QObject *question = onPage(QStringLiteral("saveSettingsQuestionDrawer"));
    // The wait is needed only for the drawer that opens; a refused save must leave it hidden at
    // once.
    if (reason.isEmpty())
        QTRY_VERIFY(question->property("opened").toBool());
    else
        QVERIFY(!question->property("visible").toBool());
}

// ---------------------------------------------------------------- Xray

void TestProtocolPages::xrayChecksShownOnThePages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("role");
    // The model role and value that are set before the field's page opens, such as transport to
    // xhttp for the path and host fields. An empty role leaves the stored settings as they are.
    QTest::addColumn<QString>("switchRole");
    QTest::addColumn<QString>("switchValue");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // The object that shows the check's text; it differs by page, while the refused save on the
    // main page reports the same message as an error.
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("message");

    const QString noSwitch;
    // One above the highest valid port, 65535.
    QTest::newRow("port out of range") << int(Page::PageProtocolXraySettings) << QString() << noSwitch << QString()
                                       << QStringLiteral("xrayPortField") << QStringLiteral("65536")
                                       << QStringLiteral("xrayValidationErrors")
                                       << QStringLiteral("Port must be in the range of 1 to 65535");
    QTest::newRow("port not a number") << int(Page::PageProtocolXraySettings) << QString() << noSwitch << QString()
                                       << QStringLiteral("xrayPortField") << QStringLiteral("12ab")
                                       << QStringLiteral("xrayValidationErrors")
                                       << QStringLiteral("Port must be in the range of 1 to 65535");
    // A wildcard with no name after the dot, so there is no domain left to accept.
    QTest::newRow("bare wildcard sni") << int(Page::PageProtocolXraySecuritySettings) << QString()
                                       << QStringLiteral("security") << QStringLiteral("tls")
                                       << QStringLiteral("xraySniField") << QStringLiteral("*.")
                                       << QStringLiteral("xraySecurityValidationErrors")
                                       << QStringLiteral("SNI: enter a valid IP address or domain name");
    QTest::newRow("path without slash") << int(Page::PageProtocolXrayTransportSettings) << QString()
                                        << QStringLiteral("transport") << QStringLiteral("xhttp")
                                        << QStringLiteral("xhttpPathField") << QStringLiteral("api")
                                        << QStringLiteral("xrayTransportValidationErrors")
                                        << QStringLiteral("Path must start with \"/\"");
    // Digits only are neither a dotted address nor a domain name for this check.
    QTest::newRow("host of digits only") << int(Page::PageProtocolXrayTransportSettings) << QString()
                                         << QStringLiteral("transport") << QStringLiteral("xhttp")
                                         << QStringLiteral("xhttpHostField") << QStringLiteral("12345")
                                         << QStringLiteral("xrayTransportValidationErrors")
                                         << QStringLiteral("Host: enter a valid IP address or domain name");
}

void TestProtocolPages::xrayChecksShownOnThePages()
{
    QFETCH(int, page);
    QFETCH(QString, switchRole);
    QFETCH(QString, switchValue);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, shownIn);
    QFETCH(QString, message);

    XrayConfigModel *model = kit->core()->findChild<XrayConfigModel *>();
    QVERIFY(model);
    // Opened first even for the rows about another page: this loads the stored settings into the
    // model, and closing the other page later leads back here.
    QVERIFY(openPage(servers.own, C::Xray, Proto::Xray, Page::PageProtocolXraySettings));
    if (!switchRole.isEmpty()) {
        // roleNames maps numbers to names, so key() looks it up backwards; an unknown name would
        // give 0. The switch has to follow openPage, which loads the settings and would replace a
        // value set earlier.
        const int role = model->roleNames().key(switchRole.toLatin1());
        QVERIFY(model->setData(model->index(0), switchValue, role));
    }
    if (page != Page::PageProtocolXraySettings) {
        emit kit->core()->pageController()->goToPage(Page(page), false);
        QTRY_COMPARE(kit->currentPage(), pagePath(Page(page)));
    }
    QObject *errorsShown = onPage(shownIn);
    QVERIFY(errorsShown);
    // Empty before the bad value is entered, which proves that the message below comes from that
    // value and not from the stored settings or the switch.
    QCOMPARE(errorsShown->property("text").toString(), QString());

    enterText(onPage(field), value);
    QTRY_COMPARE(errorsShown->property("text").toString(), message);

    // The save on the main page is refused with the same text.
    if (page != Page::PageProtocolXraySettings) {
        // The bad value has to outlive the page it was typed on, since the save on the main page
        // must still refuse it.
        emit kit->core()->pageController()->closePage();
        QTRY_COMPARE(kit->currentPage(), pagePath(Page::PageProtocolXraySettings));
    }
    click(onPage(QStringLiteral("xraySaveButton")));
    // Exactly one error, raised within the click, and the question stays closed: the check comes
    // before the question.
    QCOMPARE(errors->count(), 1);
    QCOMPARE(errors->at(0).at(0).toString(), message);
    QVERIFY(!onPage(QStringLiteral("saveSettingsQuestionDrawer"))->property("visible").toBool());
}

// ---------------------------------------------------------------- snapshots

void TestProtocolPages::snapshotsCreateApplyExportImport()
{
    // Has to live until the function ends, because the export below may open the folder it saved
    // to.
    FolderOpenSink folders;
    XrayConfigModel *model = kit->core()->findChild<XrayConfigModel *>();
    auto *snapshots = kit->core()->findChild<XrayConfigSnapshotsModel *>();
    QVERIFY(model && snapshots);
    QVERIFY(openPage(servers.own, C::Xray, Proto::Xray, Page::PageProtocolXraySnapshots));
    // The numbers in the button names below are row numbers, so the test relies on starting with
    // no snapshots.
    QCOMPARE(snapshots->rowCount(), 0);
    const int portRole = model->roleNames().key("port");
    // Remembered before the edit. The comparison after applying proves something only while the
    // stored port differs from the 8443 set below.
    const QString savedPort = model->data(model->index(0), portRole).toString();

    // Create from the settings being edited.
    click(onPage(QStringLiteral("xraySnapshotCreateButton")));
    QCOMPARE(snapshots->rowCount(), 1);
    // The buttons of a row are made by the page after the model has changed, so they may appear a
    // little later than the row itself.
    QTRY_VERIFY(onPage(QStringLiteral("xraySnapshotApplyButton0")));

    // Apply it over an edit: the edited settings come back.
    QVERIFY(model->setData(model->index(0), QStringLiteral("8443"), portRole));
    click(onPage(QStringLiteral("xraySnapshotApplyButton0")));
    QCOMPARE(model->data(model->index(0), portRole).toString(), savedPort);

    // Export through the main file dialog, answered here: the offered file
    // in the documents folder is taken.
    QObject *dialog = kit->find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Asked before mkpath creates the folder, so that only a folder made by this test is removed
    // and an existing one keeps its contents.
    const bool madeDocuments = !QDir(documents).exists();
    QVERIFY(QDir().mkpath(documents));
    // A guard, because a failing QVERIFY returns from the function early and the folder has to go
    // in that case too.
    const auto removeDocuments = qScopeGuard([&] {
        if (madeDocuments)
            QDir(documents).removeRecursively();
    });
    QString file;
    // Queued before the click, because the click returns only after the dialog is answered: the
    // timer fires while the dialog is waiting. The dialog as context object cancels the call if it
    // is destroyed first.
    QTimer::singleShot(0, dialog, [this, dialog, &file] {
        // In another mode the path stays empty, and the comparison after the click then fails.
        if (dialog->property("isSaveMode").toBool())
            file = dialog->property("choice").toUrl().toLocalFile();
        QVERIFY2(user->click(QStringLiteral("fileDialogAcceptButton")), qPrintable(user->lastError()));
    });
    click(onPage(QStringLiteral("xraySnapshotExportButton0")));
    QCOMPARE(file, documents + QStringLiteral("/RAW (TCP) Reality.json"));
    QVERIFY(QFile::exists(file));
    // The count is checked first because last() must not be called on an empty list.
    QTRY_VERIFY(!notifications->isEmpty() &&
                notifications->last().at(0).toString() == QStringLiteral("File saved: ") + file);
    // Keeps only the read bits for group and others and expects none of them: the exported
    // settings may be readable by the owner alone.
    QCOMPARE(QFile(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // Import of that file: a second entry with the same settings.
    chooseFile(*user, file);
    click(onPage(QStringLiteral("xraySnapshotImportButton")));
    QCOMPARE(snapshots->rowCount(), 2);
    QCOMPARE(notifications->last().at(0).toString(), QStringLiteral("Configuration imported successfully"));
    // Compares the ports of the two entries, which shows that the settings survived the way out to
    // the file and back.
    QCOMPARE(snapshots->applyConfig(1).port, snapshots->applyConfig(0).port);
    QVERIFY(errors->isEmpty());

    // Delete.
    QTRY_VERIFY(onPage(QStringLiteral("xraySnapshotDeleteButton1")));
    click(onPage(QStringLiteral("xraySnapshotDeleteButton1")));
    QCOMPARE(snapshots->rowCount(), 1);
    // Removed by hand, since the guard deletes the folder only when the test made it.
    QFile::remove(file);
}

void TestProtocolPages::hostileSnapshotFileRefused_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("not json") << QByteArray("#!/bin/sh\nrm -rf ~\n");
    // Valid JSON with a plausible entry inside, but the outermost value is a list instead of an
    // object.
    QTest::newRow("an array") << QByteArray(R"([{"serverConfig": {"port": "443"}}])");
    // An object with the expected member names, but a number and a string where other types
    // belong.
    QTest::newRow("wrong member types") << QByteArray(R"({"id": 7, "serverConfig": "port=443"})");
    // Well-formed and of the right types, so reading it succeeds; only the checks of the port and
    // the SNI can stop it. Both values carry shell text after a valid beginning.
    QTest::newRow("settings the page refuses")
        << QByteArray(R"json({"displayName": "x", "serverConfig": {"port": "443; reboot", "xray_security": "reality",)json"
                      R"json( "xray_sni": "a.example.org$(reboot)"}})json");
    // Valid JSON again, so the size has to be the reason: 17 bytes before the filler and 2 after
    // it make the file 19 bytes larger than the limit.
    QTest::newRow("too large") << (QByteArray(R"({"displayName": ")") +
                                   QByteArray(XrayConfigSnapshotsModel::kMaxImportSize, 'a') + QByteArray("\"}"));
}

void TestProtocolPages::hostileSnapshotFileRefused()
{
    QFETCH(QByteArray, content);

    auto *snapshots = kit->core()->findChild<XrayConfigSnapshotsModel *>();
    QVERIFY(snapshots);
    QVERIFY(openPage(servers.own, C::Xray, Proto::Xray, Page::PageProtocolXraySnapshots));
    const QString file = tessaro::test::scratchDir() + QStringLiteral("/hostile.json");
    {
        // The braces around this end the file object's life, so the content is flushed and closed
        // before the import reads it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(content), content.size());
    }
    QObject *dialog = kit->find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    chooseFile(*user, file);
    click(onPage(QStringLiteral("xraySnapshotImportButton")));
    // Checked straight after the click: the import has to be refused within it and leave no
    // partial entry behind.
    QCOMPARE(snapshots->rowCount(), 0);
    QCOMPARE(errors->count(), 1);
    // Only the beginning is compared, so that the rest of the message may name the cause, which
    // differs between the rows.
    QVERIFY(errors->at(0).at(0).toString().startsWith(QLatin1String("Failed to import configuration")));
    QVERIFY(notifications->isEmpty());
    QFile::remove(file);
}

// ---------------------------------------------------------------- on the server

void TestProtocolPages::saveOnServer_data()
{
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("proto");
    // The port the container is installed on; the value typed on the page differs from it, so a
    // match on the server can come only from the save.
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("saveButton");
    // A path inside the container, or empty when the change shows in the docker calls instead of
    // in a file.
    QTest::addColumn<QString>("serverFile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("wireguard port") << int(C::WireGuard) << int(Proto::WireGuard) << 51820
                                    << int(Page::PageProtocolWireGuardSettings)
                                    << QStringLiteral("wireGuardPortField") << QStringLiteral("51999")
                                    << QStringLiteral("wireGuardSaveButton")
                                    << QStringLiteral("/opt/tessaro/wireguard/wg0.conf")
                                    << QStringLiteral("ListenPort = 51999");
    // The expected text is a port mapping of host to container. The journal also holds the calls
    // of the install on 38093, which cannot match it.
    QTest::newRow("socks5 port") << int(C::Socks5Proxy) << int(Proto::Socks5Proxy) << 38093
                                 << int(Page::PageServiceSocksProxySettings)
                                 << QStringLiteral("socksPortField") << QStringLiteral("38199")
                                 << QStringLiteral("socksSaveButton")
                                 << QString() << QStringLiteral("38199:38199/tcp");
}

void TestProtocolPages::saveOnServer()
{
    QFETCH(int, container);
    QFETCH(int, proto);
    QFETCH(int, port);
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, saveButton);
    QFETCH(QString, serverFile);
    QFETCH(QString, expected);

    const QString serverId = installOnKit(DockerContainer(container), Proto(proto), port);
    QVERIFY(!serverId.isEmpty());
    QVERIFY(openPage(serverId, DockerContainer(container), Proto(proto), Page(page)));

    QObject *input = onPage(field);
    QVERIFY(input);
    // Only the text is set and editingFinished is not raised, unlike in enterText: the save has to
    // take what stands in the field, as when a user types and clicks at once.
    input->setProperty("text", value);

    saveThroughTheQuestion(saveButton, Page(page));
    // A failed check inside the helper returns only from the helper, so the test has to ask before
    // it goes on to the server.
    if (QTest::currentTestFailed())
        return;

    // The server changed: the file the settings are written to, or, for a
    // service published on its port, the container run again on the new one.
    if (serverFile.isEmpty()) {
        // The journal gives each docker call as a list of arguments; they are joined to one line
        // per call so that the mapping can be searched and a failure prints them all.
        QStringList dockerCalls;
        for (const QStringList &call : sshd.journalCalls(QStringLiteral("docker")))
            dockerCalls.append(call.join(QLatin1Char(' ')));
        QVERIFY2(dockerCalls.join(QLatin1Char('\n')).contains(expected), qPrintable(dockerCalls.join(QLatin1Char('\n'))));
    } else {
        QFile onServer(sshd.containerPath(ContainerProps::containerToString(DockerContainer(container)), serverFile));
        QVERIFY2(onServer.open(QIODevice::ReadOnly), qPrintable(onServer.fileName()));
        QVERIFY2(QString::fromUtf8(onServer.readAll()).contains(expected), qPrintable(expected));
    }
}

// Returns a value, so QVERIFY cannot be used here; a failure is logged and gives an empty id,
// which the callers check.
QString TestProtocolPages::installOnKit(DockerContainer container, Proto proto, int port)
{
    // Removes the containers left by earlier rows, since the server is shared. The journal is
    // cleared afterwards, so these removals are not in it either.
    sshd.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
    sshd.clearJournal();
    InstallUiController *install = kit->core()->installUiController();
    kit->core()->installController()->setBusyCheckWait({10, 3});
    const ServerCredentials credentials = sshd.passwordCredentials();
    install->setProcessedServerCredentials(QStringLiteral("%1:%2").arg(credentials.hostName).arg(credentials.port),
                                           credentials.userName, credentials.secretData);
    // Made before the install starts; wait() returns true only for a signal that arrives while it
    // is waiting.
    QSignalSpy installed(install, &InstallUiController::installServerFinished);
    install->install(container, port, ProtocolProps::defaultTransportProto(proto), QString());
    // An error message counts as failure even if the finished signal came, and it is printed as
    // the reason. A timeout without an error prints an empty one.
    if (!installed.wait(kInstallWaitMs) || !errors->isEmpty()) {
        qWarning().noquote() << "install did not finish:" << (errors->isEmpty() ? QString() : errors->at(0).at(0).toString());
        return {};
    }
    ServersController *serversController = kit->core()->serversController();
    // The new server is taken to be the last in the list, after the fixture servers stored in
    // init.
    return serversController->getServerId(serversController->getServersCount() - 1);
}

// Uses QVERIFY and QCOMPARE, so it can return half way; callers have to check currentTestFailed
// afterwards.
void TestProtocolPages::saveThroughTheQuestion(const QString &saveButton, Page page)
{
    InstallUiController *install = kit->core()->installUiController();
    QSignalSpy finished(install, &InstallUiController::updateContainerFinished);
    click(onPage(saveButton));
    QObject *question = openSaveQuestion();
    QVERIFY(question);
    QCOMPARE(question->property("headerText").toString(), QStringLiteral("Save settings?"));
    QCOMPARE(question->property("descriptionText").toString(),
             QStringLiteral("All users with whom you shared a connection with will no longer be able to connect to it."));
    QCOMPARE(question->property("yesButtonText").toString(), QStringLiteral("Continue"));
    QCOMPARE(question->property("noButtonText").toString(), QStringLiteral("Cancel"));
    // Looked up below the question itself, so a button of another drawer on the page cannot be
    // taken.
    click(question->findChild<QObject *>(QStringLiteral("questionDrawerYesButton")));

    // The installing page shows the work and closes when it is done.
    QTRY_COMPARE(kit->currentPage(), pagePath(Page::PageSetupWizardInstalling));
    QVERIFY(finished.wait(kInstallWaitMs));
    QTRY_COMPARE(kit->currentPage(), pagePath(page));
    QVERIFY2(errors->isEmpty(), qPrintable(errors->isEmpty() ? QString() : errors->at(0).at(0).toString()));
    // The latest notification is the one compared, so earlier ones from the install do not matter
    // here.
    QCOMPARE(notifications->last().at(0).toString(), QStringLiteral("Settings updated successfully"));
}

// The user picks another transport on the transport page, goes back and
// saves on the Xray page: the server's Xray file carries the new transport.
void TestProtocolPages::xrayTransportSavedOnServer()
{
    const QString serverId = installOnKit(DockerContainer::Xray, Proto::Xray, 443);
    QVERIFY(!serverId.isEmpty());
    QVERIFY(openPage(serverId, DockerContainer::Xray, Proto::Xray, Page::PageProtocolXraySettings));

    click(onPage(QStringLiteral("xrayTransportButton")));
    QTRY_COMPARE(kit->currentPage(), pagePath(Page::PageProtocolXrayTransportSettings));
    QObject *dropDown = onPage(QStringLiteral("xrayTransportDropDown"));
    QVERIFY(dropDown);
    // The list opens in a drawer that the drop-down holds as a property; its opened state shows
    // when the entries can be used.
    QObject *drawer = dropDown->property("drawer").value<QObject *>();
    QVERIFY(drawer);
    click(onPage(QStringLiteral("xrayTransportDropDownField")));
    QTRY_VERIFY(drawer->property("opened").toBool());
    QObject *entry = nullptr;
    // Searched in the whole window instead of the page, since the open drawer's list need not lie
    // under the page item. The number counts from 0, so this is the second entry. The inner
    // brackets keep the assignment inside the macro's condition.
    QTRY_VERIFY((entry = kit->find(QStringLiteral("xrayTransportDropDownListItem1"))));
    click(entry);
    // Confirms that the second entry was XHTTP; reordering the list would fail here and not later
    // on the server.
    QTRY_COMPARE(onPage(QStringLiteral("xrayTransportDropDown"))->property("text").toString(), QStringLiteral("XHTTP"));
    click(onPage(QStringLiteral("protocolXrayTransportSettingsBackButton")));
    QTRY_COMPARE(kit->currentPage(), pagePath(Page::PageProtocolXraySettings));

    saveThroughTheQuestion(QStringLiteral("xraySaveButton"), Page::PageProtocolXraySettings);
    if (QTest::currentTestFailed())
        return;

    // The container was made again with the new settings; its file takes the
    // transport when the next client config is issued, as the share page
    // issues one.
    const QString path = sshd.containerPath(ContainerProps::containerToString(DockerContainer::Xray),
                                            QStringLiteral("/opt/tessaro/xray/server.json"));
    // Opens the file anew on each call, so the polling below sees changes. A file that cannot be
    // opened reads as empty, which keeps the wait going.
    const auto written = [&path] {
        QFile onServer(path);
        return onServer.open(QIODevice::ReadOnly) ? onServer.readAll() : QByteArray();
    };
    ExportUiController *exporter = kit->core()->exportUiController();
    // Set up before the export starts, so that an error raised at once is recorded too.
    QSignalSpy exportErrors(exporter, qOverload<ErrorCode>(&ExportUiController::exportErrorOccurred));
    exporter->generateXrayConfig(serverId, QStringLiteral("Transport check"));
    // Ends on the new transport or on an export error, so a failed export does not use up the
    // three minutes; the check after it tells the two apart. The quotes in the searched text match
    // a whole JSON string.
    QTRY_VERIFY2_WITH_TIMEOUT(written().contains("\"xhttp\"") || !exportErrors.isEmpty(), written().constData(),
                              kInstallWaitMs);
    QVERIFY(exportErrors.isEmpty());
}

TESSARO_COMPOSITION_TEST_MAIN(TestProtocolPages)

#include "tst_protocolpages.moc"
