// The pages of the first start, the own-server setup, the import, the
// gateway services and the home page, inside the real main window built by
// the real composition: each page loads without a QML warning; the home
// page's guards while a connection is up or coming up; the credentials
// page's checks; the own-server flow against the sshd kit; the import of a
// key and of a WireGuard file. Screenshots go to the test output folder.

#include "core/catalogue/containerprops.h"
#include "core/controllers/serverscontroller.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "core/configs/apiutils.h"
#include "core/configs/serverconfig.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "transfer/export/exportcontroller.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/importuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"

#include <QFileInfo>
#include <QUrl>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <memory>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;

namespace {

// Limit for an answer from the SSH check, which crosses a real connection to the sshd kit and so
// needs more than the default wait of the QTRY macros.
constexpr int kSshWaitMs = 60000;
// Limit for one outcome of an installation. ownServerFlow() can use it twice: for the installation
// and then for the setup without a container.
constexpr int kInstallWaitMs = 180000;

// Emits the item's clicked signal by name instead of sending a mouse event, so position,
// visibility and enabled state play no part. It returns false when the item isn't found or has no
// such signal, and callers wrap it in QVERIFY.
bool click(const CompositionKit &kit, const QString &objectName)
{
    QObject *item = kit.find(objectName);
    return item && QMetaObject::invokeMethod(item, "clicked");
}

// Gives an empty string while the pop-up is closed, so a text left over from an earlier
// notification doesn't count as shown.
QString notificationText(const CompositionKit &kit)
{
    QObject *popup = kit.find(QStringLiteral("notificationPopup"));
    return popup && popup->property("opened").toBool() ? popup->property("text").toString() : QString();
}

// A pop-up that can't be found counts as closed.
bool isOpen(const CompositionKit &kit, const char *name)
{
    QObject *popup = kit.find(QLatin1String(name));
    return popup && popup->property("opened").toBool();
}

// A gateway service whose current country offers two protocols.
QJsonObject gatewayServerWithProtocols()
{
    // The order of the protocols matters to the tests: awg is index 0 and vless index 1, so
    // gatewayProtocolChoiceItem1 is always a change away from the current protocol.
    const QJsonObject country{{QStringLiteral("server_country_code"), QStringLiteral("de")},
                              {QStringLiteral("server_country_name"), QStringLiteral("Germany")},
                              {QStringLiteral("available_protocols"),
                               QJsonArray{QStringLiteral("awg"), QStringLiteral("vless")}}};
    // The server country code equals the code of the one entry in available_countries, which makes
    // that entry the current country. The user's country is a different one on purpose of keeping
    // the two fields apart.
    const QJsonObject api{{QStringLiteral("service_type"), QStringLiteral("tessaro-premium")},
                          {QStringLiteral("service_protocol"), QStringLiteral("awg")},
                          {QStringLiteral("server_country_code"), QStringLiteral("de")},
                          {QStringLiteral("server_country_name"), QStringLiteral("Germany")},
                          {QStringLiteral("user_country_code"), QStringLiteral("at")},
                          {QStringLiteral("available_countries"), QJsonArray{country}}};
    // The value of last_config is a string that holds JSON, not a nested object.
    const QJsonObject wireGuard{{QStringLiteral("port"), QStringLiteral("51820")},
                                {QStringLiteral("last_config"), QStringLiteral("{}")}};
    // One container is installed, so the choice between two protocols comes from the country's
    // list and not from the containers. Callers pass this object to getConfigType() and store it
    // under the type found there.
    return {{QStringLiteral("config_version"), 2},
            {QStringLiteral("name"), QStringLiteral("Gateway with protocols")},
            {QStringLiteral("hostName"), QStringLiteral("198.51.100.8")},
            {QStringLiteral("defaultContainer"), ContainerProps::containerToString(DockerContainer::Twg)},
            {QStringLiteral("containers"),
             QJsonArray{QJsonObject{{QStringLiteral("container"), ContainerProps::containerToString(DockerContainer::Twg)},
                                    {QStringLiteral("twg"), wireGuard}}}},
            {QStringLiteral("api_config"), api},
            {QStringLiteral("auth_data"), QJsonObject{{QStringLiteral("api_key"), QStringLiteral("fixture-api-key")}}}};
}

// Turns a small server description into a key with the exporter's own makeVpnKey, so the import is
// tested against what the program itself would export.
QString vpnKey()
{
    const QJsonObject server{
        {QStringLiteral("hostName"), QStringLiteral("203.0.113.9")},
        {QStringLiteral("description"), QStringLiteral("From a key")},
        {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-wireguard")},
        {QStringLiteral("containers"),
         QJsonArray{QJsonObject{{QStringLiteral("container"), QStringLiteral("tessaro-wireguard")},
                                {QStringLiteral("wireguard"), QJsonObject{{QStringLiteral("port"), QStringLiteral("51820")}}}}}}};
    return ExportController::makeVpnKey(QJsonDocument(server).toJson(QJsonDocument::Compact));
}

// The text has a blank line in the middle and ends with a line break. typedConfigKeepsItsLines()
// relies on both: it types them as Return and compares the field with the whole text.
QString wireGuardText()
{
    return QStringLiteral("[Interface]\nPrivateKey = cGNkTIMtmFAvpF3qhxa4VUYqVJcvlF7mNMBqGPZpDUF=\n"
                          "Address = 10.8.0.2/32\nDNS = 1.1.1.1\n\n[Peer]\n"
                          "PublicKey = cGFnZXMtdGVzdC1wdWJsaWMta2V5LTAwMDAwMDAwMDA=\n"
                          "AllowedIPs = 0.0.0.0/0\nEndpoint = 192.0.2.10:51820\n");
}

} // namespace

// One SSH server serves the whole run, while every test row gets a new composition and a new
// message collector. The cleanup doesn't look at the collected messages, so a test that must be
// free of QML warnings calls noWarnings() itself, as its last step.
class tst_Pages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageLoadsWithoutWarnings_data();
    void pageLoadsWithoutWarnings();
    void screenshotsInLanguages_data();
    void screenshotsInLanguages();
    void guardsWhileConnected_data();
    void guardsWhileConnected();
    void gatewayProtocolRestoredWhenTheGatewayFails();
    void credentialsAreChecked_data();
    void credentialsAreChecked();
    void ownServerFlow();
    void busyServerNoticeAndCancel();
    void importFlow_data();
    void importFlow();
    void typedConfigKeepsItsLines();
    void badKeyStays();

private:
    void noWarnings();

    SshServerKit m_ssh;
    // Declared before the kit, so that even without cleanup() the window is destroyed first and
    // the collector outlives it.
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
};

// If the SSH server can't start, the failure here makes Qt Test skip the test functions instead of
// letting each one run into its timeout.
void tst_Pages::initTestCase()
{
    QVERIFY2(m_ssh.start(), qPrintable(m_ssh.errorString()));
}

// The collector comes first, so messages from building the composition are caught as well.
void tst_Pages::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
}

// The kit goes first, so the collector is still there while the window and its QML are torn down.
void tst_Pages::cleanup()
{
    m_kit.reset();
    m_messages.reset();
}

// A failing QVERIFY2 returns from this helper only, not from the test that called it. The test is
// still marked as failed, but the lines after the call would run, which is why it stands at the
// end.
void tst_Pages::noWarnings()
{
    const QString qml = m_messages->qmlWarnings();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

// The tag of a row is the page's enum name, which the test turns into the expected path and the
// screenshot name. The second column names an item that must exist, so a page that opens without
// its content fails.
void tst_Pages::pageLoadsWithoutWarnings_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("interactiveItem");
    QTest::newRow("PageHome") << int(PageLoader::PageHome) << QStringLiteral("connectButton");
    QTest::newRow("PageSetupWizardStart") << int(PageLoader::PageSetupWizardStart) << QStringLiteral("startButton");
    QTest::newRow("PageSetupWizardConfigSource")
        << int(PageLoader::PageSetupWizardConfigSource) << QStringLiteral("kestruneCard");
    QTest::newRow("PageSetupWizardTextKey")
        << int(PageLoader::PageSetupWizardTextKey) << QStringLiteral("textKeyContinueButton");
    QTest::newRow("PageSetupWizardViewConfig")
        << int(PageLoader::PageSetupWizardViewConfig) << QStringLiteral("viewConfigConnectButton");
    QTest::newRow("PageSetupWizardQrReader")
        << int(PageLoader::PageSetupWizardQrReader) << QStringLiteral("qrReaderOtherOptionsButton");
    QTest::newRow("PageSetupWizardCredentials")
        << int(PageLoader::PageSetupWizardCredentials) << QStringLiteral("credentialsContinueButton");
    QTest::newRow("PageSetupWizardEasy") << int(PageLoader::PageSetupWizardEasy) << QStringLiteral("easyContinueButton");
    QTest::newRow("PageSetupWizardProtocols")
        << int(PageLoader::PageSetupWizardProtocols) << QStringLiteral("setupProtocolItem0");
    QTest::newRow("PageSetupWizardProtocolSettings")
        << int(PageLoader::PageSetupWizardProtocolSettings) << QStringLiteral("installButton");
    QTest::newRow("PageSetupWizardInstalling")
        << int(PageLoader::PageSetupWizardInstalling) << QStringLiteral("cancelInstallationButton");
    QTest::newRow("PageSetupWizardApiServicesList")
        << int(PageLoader::PageSetupWizardApiServicesList) << QStringLiteral("apiServicesList");
    QTest::newRow("PageSetupWizardApiFreeInfo")
        << int(PageLoader::PageSetupWizardApiFreeInfo) << QStringLiteral("freeInfoContinueButton");
    QTest::newRow("PageSetupWizardApiPremiumInfo")
        << int(PageLoader::PageSetupWizardApiPremiumInfo) << QStringLiteral("subscribeButton");
    QTest::newRow("PageSetupWizardApiTrialEmail")
        << int(PageLoader::PageSetupWizardApiTrialEmail) << QStringLiteral("trialEmailContinueButton");
    QTest::newRow("PageDevMenu") << int(PageLoader::PageDevMenu) << QStringLiteral("saveGatewayEndpointButton");
}

void tst_Pages::pageLoadsWithoutWarnings()
{
    QFETCH(int, page);
    QFETCH(QString, interactiveItem);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    // The servers are stored before load(), so the window opens with them already there.
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    // This page shows the settings of the container being processed, so one has to be chosen
    // before the page opens.
    if (page == PageLoader::PageSetupWizardProtocolSettings)
        m_kit->core()->serversUiController()->setProcessedContainerIndex(int(DockerContainer::WireGuard));
    emit m_kit->core()->pageController()->goToPage(static_cast<PageLoader::PageEnum>(page), false);
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(name));
    // The item is waited for, because items made by a list can appear later than the page that
    // holds them.
    QTRY_VERIFY2(m_kit->find(interactiveItem), qPrintable(interactiveItem));
    // saveScreenshot returns an empty string when it fails, so a page that can't be captured fails
    // the test.
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("wizard-") + name).isEmpty());
    noWarnings();
}

void tst_Pages::screenshotsInLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("English") << int(LanguageSettings::AvailableLanguageEnum::English) << QStringLiteral("en");
    QTest::newRow("Russian") << int(LanguageSettings::AvailableLanguageEnum::Russian) << QStringLiteral("ru");
    QTest::newRow("Arabic, right to left")
        << int(LanguageSettings::AvailableLanguageEnum::Arabic) << QStringLiteral("ar");
}

// The language changes after the window has loaded, so the running QML has to take up the new
// texts. The pages are then pushed one on top of another, without closing any, and each is
// captured once it is current.
void tst_Pages::screenshotsInLanguages()
{
    QFETCH(int, language);
    QFETCH(QString, suffix);

    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    m_kit->core()->languageUiController()->changeLanguage(static_cast<LanguageSettings::AvailableLanguageEnum>(language));
    const QList<PageLoader::PageEnum> pages{PageLoader::PageHome,
                                            PageLoader::PageSetupWizardStart,
                                            PageLoader::PageSetupWizardConfigSource,
                                            PageLoader::PageSetupWizardCredentials,
                                            PageLoader::PageSetupWizardEasy,
                                            PageLoader::PageSetupWizardInstalling,
                                            PageLoader::PageSetupWizardViewConfig};
    PageController *pages_ = m_kit->core()->pageController();
    for (PageLoader::PageEnum page : pages) {
        const QString path = pages_->getPagePath(page);
        emit pages_->goToPage(page, false);
        QTRY_COMPARE(m_kit->currentPage(), path);
        // The screenshot is named after the page file: "qrc:/ui/qml/Pages2/PageHome.qml" has the
        // path "/ui/qml/Pages2/PageHome.qml" and the base name "PageHome", which gives
        // "wizard-PageHome-ru" in Russian.
        const QString name = QFileInfo(QUrl(path).path()).baseName();
        QVERIFY(!m_kit->saveScreenshot(QStringLiteral("wizard-%1-%2").arg(name, suffix)).isEmpty());
    }
    // The other tests compare English texts, so the language is put back. This comes before
    // noWarnings(), so a warning caused by the change back counts too.
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
    noWarnings();
}

// Each row names a connection state, whether the gateway server is the default, the item to click,
// and the exact refusal. The wording differs by state as well as by item: a gateway protocol has
// one text while connecting and another once connected.
void tst_Pages::guardsWhileConnected_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("gatewayDefault");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("notification");

    QTest::newRow("connect button during preparation")
        << int(Vpn::Preparing) << false << QStringLiteral("connectButton")
        << QStringLiteral("Unable to disconnect during configuration preparation");
    QTest::newRow("another server while connected")
        << int(Vpn::Connected) << false << QStringLiteral("serverItem1")
        << QStringLiteral("Unable change server while there is an active connection");
    // The marker in the item's name is filled in by the test, because which protocol is not the
    // selected one is known only after loading.
    QTest::newRow("another protocol while connected")
        << int(Vpn::Connected) << false << QStringLiteral("protocolChoiceItem%1")
        << QStringLiteral("Unable change protocol while there is an active connection");
    QTest::newRow("gateway protocol while connecting")
        << int(Vpn::Connecting) << true << QStringLiteral("gatewayProtocolChoiceItem1")
        << QStringLiteral("Unable change protocol while trying to make an active connection");
    QTest::newRow("gateway protocol while connected")
        << int(Vpn::Connected) << true << QStringLiteral("gatewayProtocolChoiceItem1")
        << QStringLiteral("Cannot change protocol during active connection");
}

// Notes the default server, its container, the gateway protocol and the state text, makes one
// click that must be refused, and then compares all of them again.
void tst_Pages::guardsWhileConnected()
{
    QFETCH(int, state);
    QFETCH(bool, gatewayDefault);
    QFETCH(QString, item);
    QFETCH(QString, notification);

    const CompositionKit::FixtureServers ids = m_kit->storeFixtureServers();
    SecureServersRepository *repository = m_kit->core()->serversRepository();
    const QJsonObject gateway = gatewayServerWithProtocols();
    const QString gatewayId = repository->addServer(QString(), gateway, ApiUtils::getConfigType(gateway));
    // Without this the kit's own server stays the default, as the comparison with ids.own below
    // confirms. It has to happen before load(), so that the home page opens with the right server.
    if (gatewayDefault)
        repository->setDefaultServer(gatewayId);
    QVERIFY(m_kit->load());
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));

    ServersUiController *servers = m_kit->core()->serversUiController();
    const QString defaultServer = servers->getDefaultServerId();
    const int defaultContainer = servers->serverDefaultContainer(defaultServer);
    const QString gatewayProtocol = m_kit->core()->subscriptionUiController()->currentProtocol(gatewayId);
    QCOMPARE(defaultServer, gatewayDefault ? gatewayId : ids.own);

    // The state is set through the kit, so no tunnel is needed. The state text is read after this
    // line, which makes it the text of the guarded state that the click must leave alone.
    m_kit->setConnectionState(static_cast<Vpn::ConnectionState>(state));
    const QString stateText = m_kit->core()->connectionUiController()->connectionStateText();

    // The server and protocol items are in the servers drawer, so it has to be open first. The
    // connect button is on the page itself.
    if (item != QLatin1String("connectButton")) {
        QMetaObject::invokeMethod(m_kit->find(QStringLiteral("serversDrawer")), "open");
        QTRY_VERIFY(isOpen(*m_kit, "serversDrawer"));
    }
    if (item.contains(QLatin1String("%1"))) {
        // Another installed protocol than the default one.
        QObject *choice = m_kit->find(QStringLiteral("protocolChoice"));
        // With a single protocol there would be nothing to change to, so the test waits until the
        // choice holds at least two.
        QTRY_VERIFY(choice && choice->property("count").toInt() > 1);
        const int selected = choice->property("selectedIndex").toInt();
        // Picks an index other than the selected one: 0 selected gives protocolChoiceItem1, any
        // other selection gives protocolChoiceItem0. Clicking the selected one would change
        // nothing and prove nothing.
        item = item.arg(selected == 0 ? 1 : 0);
    }
    QTRY_VERIFY2(m_kit->find(item), qPrintable(item));
    // Created after the page has settled, so busy signals from loading aren't counted. A count of
    // 0 at the end means that the click started no work.
    QSignalSpy busy(m_kit->core()->pageController(), &PageController::showBusyIndicator);
    QVERIFY(click(*m_kit, item));

    QTRY_COMPARE(notificationText(*m_kit), notification);
    // Nothing else happened.
    QCOMPARE(busy.count(), 0);
    QCOMPARE(servers->getDefaultServerId(), defaultServer);
    QCOMPARE(servers->serverDefaultContainer(defaultServer), defaultContainer);
    // Checked in every row, also where the gateway server isn't the default, so a click on one
    // server can't change the other unnoticed.
    QCOMPARE(m_kit->core()->subscriptionUiController()->currentProtocol(gatewayId), gatewayProtocol);
    QCOMPARE(m_kit->core()->connectionUiController()->connectionStateText(), stateText);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));
    QVERIFY(!isOpen(*m_kit, "errorPopup"));
    noWarnings();
}

void tst_Pages::gatewayProtocolRestoredWhenTheGatewayFails()
{
    // The kit's gateway refuses every connection: the change of protocol
    // fails, and the previous protocol is put back.
    SecureServersRepository *repository = m_kit->core()->serversRepository();
    // No fixture servers are stored in this test, so the gateway server is the only one and its
    // protocol choice is the one in the drawer.
    const QJsonObject gateway = gatewayServerWithProtocols();
    const QString gatewayId = repository->addServer(QString(), gateway, ApiUtils::getConfigType(gateway));
    repository->setDefaultServer(gatewayId);
    QVERIFY(m_kit->load());
    SubscriptionUiController *subscription = m_kit->core()->subscriptionUiController();
    QCOMPARE(subscription->currentProtocol(gatewayId), QStringLiteral("awg"));

    QMetaObject::invokeMethod(m_kit->find(QStringLiteral("serversDrawer")), "open");
    QTRY_VERIFY(m_kit->find(QStringLiteral("gatewayProtocolChoiceItem1")));
    // The spy is in place before the click that starts the request. Its first argument names the
    // request and its second tells whether it succeeded.
    QSignalSpy finished(subscription, &SubscriptionUiController::requestFinished);
    QVERIFY(click(*m_kit, QStringLiteral("gatewayProtocolChoiceItem1")));
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.last().at(0).toString(), QStringLiteral("updateServiceFromGateway"));
    QCOMPARE(finished.last().at(1).toBool(), false);
    // The stored protocol is awg again, and the choice must agree with it: index 0 is awg, while
    // the click was on index 1. Checking both catches a list that still shows the refused
    // protocol.
    QCOMPARE(subscription->currentProtocol(gatewayId), QStringLiteral("awg"));
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QObject *choice = m_kit->find(QStringLiteral("gatewayProtocolChoice"));
    QCOMPARE(choice->property("selectedIndex").toInt(), 0);
    QTRY_VERIFY(isOpen(*m_kit, "errorPopup"));
}

// The three error columns are the texts expected under the three fields, empty where none may
// appear. The last column tells whether the SSH check starts at all.
void tst_Pages::credentialsAreChecked_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("addressError");
    QTest::addColumn<QString>("loginError");
    QTest::addColumn<QString>("secretError");
    QTest::addColumn<bool>("proceeds");

    const QString noError;
    QTest::newRow("empty address") << QString() << QStringLiteral("root") << QStringLiteral("pw")
                                   << QStringLiteral("Ip address cannot be empty") << noError << noError << false;
    // A login of two spaces counts as empty, and so does a secret of one space in the next row:
    // blanks are not accepted as input.
    QTest::newRow("empty login") << QStringLiteral("203.0.113.7") << QStringLiteral("  ") << QStringLiteral("pw")
                                 << noError << QStringLiteral("Login cannot be empty") << noError << false;
    QTest::newRow("empty secret") << QStringLiteral("203.0.113.7:22") << QStringLiteral("root") << QStringLiteral(" ")
                                  << noError << noError << QStringLiteral("Password/private key cannot be empty")
                                  << false;
    // A wrong address format shows its hint but doesn't hold the user back, unlike an empty field:
    // the SSH check still runs, and fails.
    QTest::newRow("bad format does not stop")
        << QStringLiteral("127.0.0.1:%1:22") << QStringLiteral("nobody") << QStringLiteral("wrong")
        << QStringLiteral("Enter the address in the format 255.255.255.255:88") << noError << noError << true;
    // The spaces around the address bring no format hint, so they are removed before the format is
    // judged. The user and password are wrong, so the check runs and is refused.
    QTest::newRow("wrong password stays")
        << QStringLiteral(" 127.0.0.1:%1 ") << QStringLiteral("nobody") << QStringLiteral("wrong") << noError
        << noError << noError << true;
}

void tst_Pages::credentialsAreChecked()
{
    QFETCH(QString, address);
    QFETCH(QString, login);
    QFETCH(QString, secret);
    QFETCH(QString, addressError);
    QFETCH(QString, loginError);
    QFETCH(QString, secretError);
    QFETCH(bool, proceeds);
    // The kit's port is known only at run time, so rows that use the kit carry a marker for it.
    if (address.contains(QLatin1String("%1")))
        address = address.arg(m_ssh.port());

    QVERIFY(m_kit->load());
    PageController *pages = m_kit->core()->pageController();
    emit pages->goToPage(PageLoader::PageSetupWizardCredentials, false);
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardCredentials")));
    QObject *addressField = m_kit->find(QStringLiteral("serverAddressField"));
    QObject *loginField = m_kit->find(QStringLiteral("serverLoginField"));
    QObject *secretField = m_kit->find(QStringLiteral("serverSecretField"));
    QVERIFY(addressField && loginField && secretField);
    addressField->setProperty("text", address);
    loginField->setProperty("text", login);
    secretField->setProperty("text", secret);

    InstallUiController *install = m_kit->core()->installUiController();
    QSignalSpy checked(install, &InstallUiController::sshConnectionChecked);
    QVERIFY(click(*m_kit, QStringLiteral("credentialsContinueButton")));

    // The texts are compared straight after the click, without waiting. All three fields are
    // checked in each row, so an error under the wrong field fails too.
    QCOMPARE(addressField->property("errorText").toString(), addressError);
    QCOMPARE(loginField->property("errorText").toString(), loginError);
    QCOMPARE(secretField->property("errorText").toString(), secretError);
    if (proceeds) {
        // The login is stored trimmed, and this already holds before the check has answered.
        QCOMPARE(install->processedServerCredentials().userName, login.trimmed());
        QVERIFY(checked.wait(kSshWaitMs));
        // The first argument tells whether the connection worked. Waiting for it matters for the
        // page check below, which would otherwise pass simply because no answer had come yet.
        QCOMPARE(checked.at(0).at(0).toBool(), false);
        QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    } else {
        // Runs the event loop once, so a check that was started through a queued call would still
        // be counted.
        QTest::qWait(0);
        QCOMPARE(checked.count(), 0);
    }
    // Nothing was reached, so the page stays.
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardCredentials")));
    noWarnings();
}

// Walks from the start page to the home page as a new user would, with no servers stored at first.
// Each step waits for the next page before it touches that page's items.
void tst_Pages::ownServerFlow()
{
    QVERIFY(m_kit->load());
    PageController *pages = m_kit->core()->pageController();
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardStart")));
    QVERIFY(click(*m_kit, QStringLiteral("startButton")));
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardConfigSource")));
    QVERIFY(click(*m_kit, QStringLiteral("ownServerButton")));
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardCredentials")));

    m_kit->find(QStringLiteral("serverAddressField"))
        ->setProperty("text", QStringLiteral("%1:%2").arg(m_ssh.host()).arg(m_ssh.port()));
    m_kit->find(QStringLiteral("serverLoginField"))->setProperty("text", m_ssh.userName());
    m_kit->find(QStringLiteral("serverSecretField"))->setProperty("text", m_ssh.password());
    QVERIFY(click(*m_kit, QStringLiteral("credentialsContinueButton")));
    // This page opens only after the SSH check has succeeded, so the wait is the long one.
    QTRY_COMPARE_WITH_TIMEOUT(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardEasy")), kSshWaitMs);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));

    // The easy-setup containers in their order, the first one chosen.
    QList<DockerContainer> easy;
    // Builds the expected list from the catalogue instead of naming containers: filter by
    // isEasySetupContainer, then sort by easySetupOrder. Row i must carry the header of entry i,
    // so a container added to the catalogue needs no change here.
    for (DockerContainer container : ContainerProps::allContainers()) {
        if (ContainerProps::isEasySetupContainer(container))
            easy.append(container);
    }
    std::sort(easy.begin(), easy.end(), [](DockerContainer a, DockerContainer b) {
        return ContainerProps::easySetupOrder(a) < ContainerProps::easySetupOrder(b);
    });
    QVERIFY(!easy.isEmpty());
    for (int i = 0; i < easy.size(); ++i) {
        QObject *row = m_kit->find(QStringLiteral("easySetupItem%1").arg(i));
        QVERIFY(row);
        QCOMPARE(row->property("text").toString(), ContainerProps::easySetupHeader(easy.at(i)));
        QCOMPARE(row->property("checked").toBool(), i == 0);
    }
    QVERIFY(m_kit->find(QStringLiteral("skipSetupButton"))->property("visible").toBool());
    m_kit->saveScreenshot(QStringLiteral("wizard-flow-easy"));

    // "Manual" leads to the protocol list and back.
    QVERIFY(click(*m_kit, QStringLiteral("manualSetupItem")));
    // The same button serves both ways on: with the manual item chosen it leads to the protocol
    // list, and with a container chosen, as further down, it starts the installation.
    QVERIFY(click(*m_kit, QStringLiteral("easyContinueButton")));
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardProtocols")));
    emit pages->closePage();
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardEasy")));

    // Installing the first one starts the installation of that container on
    // the server; its outcome moves on from the installing page.
    InstallUiController *install = m_kit->core()->installUiController();
    // Both spies are created before the click, so an outcome that comes quickly isn't missed.
    QSignalSpy finished(install, &InstallUiController::installServerFinished);
    QSignalSpy failed(install, &InstallUiController::installationErrorOccurred);
    QVERIFY(click(*m_kit, QStringLiteral("easySetupItem0")));
    QVERIFY(click(*m_kit, QStringLiteral("easyContinueButton")));
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardInstalling")));
    // The installing page works on the processed container, which must be the first of the sorted
    // list, as that is the row clicked.
    QCOMPARE(m_kit->core()->serversUiController()->getProcessedContainerIndex(), int(easy.first()));
    QCOMPARE(m_kit->find(QStringLiteral("installingText"))->property("text").toString(),
             QStringLiteral("Usually it takes no more than 5 minutes"));
    // Either outcome ends the wait. Whether the container can really be installed depends on the
    // machine behind the kit, so success and failure are both accepted, each with its own path to
    // the home page.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() + failed.count() > 0, kInstallWaitMs);
    if (!failed.isEmpty()) {
        // The error is shown and the installing page closed; the setup can
        // go on without a container.
        QTRY_VERIFY(isOpen(*m_kit, "errorPopup"));
        QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardEasy")));
        QMetaObject::invokeMethod(m_kit->find(QStringLiteral("errorPopup")), "close");
        // The installation failed but the server was reached, so the setup can still finish
        // without a container. It reports through the same installServerFinished signal, which
        // lets both paths share the checks below.
        QVERIFY(click(*m_kit, QStringLiteral("skipSetupButton")));
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, kInstallWaitMs);
    }
    // The finished setup closes its pages and shows home with the message.
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));
    // The wizard's pages are gone from the stack, so going back from home can't lead into the
    // finished setup.
    QCOMPARE(m_kit->stackDepth(), 1);
    // The notification must be the text that the signal carried, whichever path emitted it.
    QTRY_COMPARE(notificationText(*m_kit), finished.at(0).at(0).toString());
    // Exactly one server is stored, also after a failed installation followed by the setup without
    // a container.
    QCOMPARE(m_kit->core()->serversController()->getServersCount(), 1);
    QCOMPARE(m_kit->core()->serversUiController()->serverHostName(
                 m_kit->core()->serversUiController()->getDefaultServerId()),
             m_ssh.host());
    noWarnings();
}

// No installation runs here. The test emits the controller's signals itself and watches how the
// page reacts.
void tst_Pages::busyServerNoticeAndCancel()
{
    QVERIFY(m_kit->load());
    emit m_kit->core()->pageController()->goToPage(PageLoader::PageSetupWizardInstalling, false);
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardInstalling")));
    QObject *text = m_kit->find(QStringLiteral("installingText"));
    QObject *cancel = m_kit->find(QStringLiteral("cancelInstallationButton"));
    QVERIFY(text && cancel);
    const QString usual = QStringLiteral("Usually it takes no more than 5 minutes");
    QCOMPARE(text->property("text").toString(), usual);
    QVERIFY(!cancel->property("visible").toBool());

    InstallUiController *install = m_kit->core()->installUiController();
    // The page reacts within the emit, so the new text and the cancel button are checked without
    // waiting.
    emit install->serverIsBusy(true);
    QVERIFY(text->property("text").toString() != usual);
    QVERIFY(cancel->property("visible").toBool());
    QSignalSpy cancelled(install, &InstallUiController::cancelInstallation);
    QVERIFY(click(*m_kit, QStringLiteral("cancelInstallationButton")));
    // One click gives one cancelInstallation signal. The page stays as it is until the server is
    // reported free.
    QCOMPARE(cancelled.count(), 1);

    // The notice can be taken back: the usual text returns and the cancel button is hidden again.
    emit install->serverIsBusy(false);
    QCOMPARE(text->property("text").toString(), usual);
    QVERIFY(!cancel->property("visible").toBool());
    noWarnings();
}

void tst_Pages::importFlow_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("vpn:// key pasted") << false;
    QTest::newRow("WireGuard file") << true;
}

// The two rows differ in how the config gets in, by the file dialog or by the key page. Both meet
// on the view page, and from there they share the steps, apart from the WireGuard checkbox.
void tst_Pages::importFlow()
{
    QFETCH(bool, fromFile);

    QVERIFY(m_kit->load());
    PageController *pages = m_kit->core()->pageController();
    emit pages->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardConfigSource")));

    if (fromFile) {
        const QString file = tessaro::test::scratchDir() + QStringLiteral("/office.conf");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(wireGuardText().toUtf8());
        // Closed before the import opens it, so that the buffered text is on disk.
        out.close();
        // Removes the file when this block ends, also when a check in it fails and returns. The
        // rest of the import therefore has to work from what was already read.
        const auto removeFile = qScopeGuard([&file] { QFile::remove(file); });
        // The user picks the file in the open dialog and accepts it.
        tessaro::uitest::WindowUser user(*m_kit);
        // The answer is prepared before the click that opens the dialog, because the file name is
        // checked as soon as the click returns.
        QVERIFY(user.answerFileDialog(file));
        QVERIFY(click(*m_kit, QStringLiteral("configFileButton")));
        // The controller keeps the name without its folder.
        QVERIFY2(m_kit->core()->importUiController()->getConfigFileName() == QStringLiteral("office.conf"),
                 qPrintable(user.lastError()));
    } else {
        QVERIFY(click(*m_kit, QStringLiteral("connectionKeyButton")));
        QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardTextKey")));
        // The two leading spaces stand for a careless paste, which must be accepted like the bare
        // key.
        m_kit->find(QStringLiteral("textKeyField"))->setProperty("text", QStringLiteral("  ") + vpnKey());
        QVERIFY(click(*m_kit, QStringLiteral("textKeyContinueButton")));
    }
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardViewConfig")));
    QVERIFY(m_kit->find(QStringLiteral("trustWarningText"))->property("visible").toBool());

    ImportUiController *import = m_kit->core()->importUiController();
    QObject *convert = m_kit->find(QStringLiteral("nativeWireGuardCheckBox"));
    QVERIFY(convert);
    // The conversion is offered for the WireGuard file and hidden for the key.
    QCOMPARE(convert->property("visible").toBool(), fromFile);
    if (fromFile) {
        QCOMPARE(m_kit->find(QStringLiteral("viewConfigBackButton")) != nullptr, true);
        // Ticking the box converts nothing yet: "Connect" does, as the box
        // is then.
        const QString before = import->getConfig();
        // In Qt Quick Controls toggle() changes the box, but toggled is emitted only when the user
        // does it. The test therefore emits it too, so that the page's handler runs as after a
        // real click.
        QVERIFY(QMetaObject::invokeMethod(convert, "toggle"));
        QVERIFY(QMetaObject::invokeMethod(convert, "toggled"));
        QCOMPARE(import->getConfig(), before);
    }
    m_kit->saveScreenshot(QStringLiteral("wizard-flow-viewconfig-%1").arg(fromFile ? "file" : "key"));

    QSignalSpy imported(import, &ImportUiController::importFinished);
    QVERIFY(click(*m_kit, QStringLiteral("viewConfigConnectButton")));
    // The import must finish exactly once for one click on the button.
    QTRY_COMPARE(imported.count(), 1);
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));
    QCOMPARE(m_kit->stackDepth(), 1);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QCOMPARE(m_kit->core()->serversController()->getServersCount(), 1);
    // The setting appears in the stored config after the file import with the box ticked, and must
    // be absent after the key import, where the box was never shown.
    QCOMPARE(m_kit->settings()->backupAppConfig().contains("isObfuscationEnabled"), fromFile);
    // Closing the page cleared the import's file name.
    QTRY_COMPARE(import->getConfigFileName(), QString());
    noWarnings();
}

// Sends real key and mouse events to the window instead of setting the text, so the focus and the
// field's handling of Return are part of what is tested.
void tst_Pages::typedConfigKeepsItsLines()
{
    // The user types a WireGuard config on the key page, line by line with
    // Return between the lines, as a keyboard does; then goes on with the
    // continue button and imports it.
    QVERIFY(m_kit->load());
    emit m_kit->core()->pageController()->goToPage(PageLoader::PageSetupWizardTextKey, false);
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardTextKey")));
    QQuickWindow *window = m_kit->window();
    QQuickItem *input = m_kit->item(QStringLiteral("textKeyFieldInput"));
    QVERIFY(input);
    // The middle of the input is mapped to scene coordinates, which are what a click on the window
    // needs. Key events go to the item with the active focus, so typing waits until the field has
    // it.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      input->mapToScene(QPointF(input->width() / 2, input->height() / 2)).toPoint());
    QTRY_VERIFY(input->hasActiveFocus());
    const QString config = wireGuardText();
    // A line break is sent as the Return key and every other character as itself. The config is
    // plain ASCII, so toLatin1() loses nothing.
    for (const QChar ch : config) {
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::keyClick(window, ch.toLatin1());
    }
    // Return added lines: the whole config is in the field and the page
    // stayed.
    QCOMPARE(input->property("text").toString(), config);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardTextKey")));

    QQuickItem *next = m_kit->item(QStringLiteral("textKeyContinueButton"));
    // A mouse click, unlike the click() helper, has to reach the button where it is drawn, with
    // the long text in the field.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint());
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardViewConfig")));
    QVERIFY(click(*m_kit, QStringLiteral("viewConfigConnectButton")));
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));

    // Stored with the values of every line typed.
    SecureServersRepository *repository = m_kit->core()->serversRepository();
    QCOMPARE(repository->serversCount(), 1);
    const QString id = repository->serverIdAt(0);
    // The host name is the Endpoint line without its port.
    QCOMPARE(m_kit->core()->serversUiController()->serverHostName(id), QStringLiteral("192.0.2.10"));
    // An empty optional would mean that the server wasn't stored as a native config.
    const std::optional<tessaro::NativeServerConfig> stored = repository->nativeServerConfig(id);
    QVERIFY(stored);
    const QString json = QString::fromUtf8(QJsonDocument(stored->toJson()).toJson(QJsonDocument::Compact));
    // One value each from Address, DNS, PublicKey and the port in Endpoint is looked for in the
    // stored JSON. Lines run together while typing would lose or spoil some of them.
    for (const char *value : {"10.8.0.2/32", "1.1.1.1", "cGFnZXMtdGVzdC1wdWJsaWMta2V5LTAwMDAwMDAwMDA=", "51820"})
        QVERIFY2(json.contains(QLatin1String(value)), value);
    // The home page shows it as the default server.
    QCOMPARE(m_kit->find(QStringLiteral("defaultServerButton"))->property("text").toString(),
             m_kit->core()->serversUiController()->serverName(id));
    noWarnings();
}

// The text has the right scheme but no valid content behind it, so it gets as far as the import
// and fails there. The user stays on the page with the text to correct, and nothing is stored.
void tst_Pages::badKeyStays()
{
    QVERIFY(m_kit->load());
    emit m_kit->core()->pageController()->goToPage(PageLoader::PageSetupWizardTextKey, false);
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardTextKey")));
    m_kit->find(QStringLiteral("textKeyField"))->setProperty("text", QStringLiteral("vpn://not-a-key"));
    QVERIFY(click(*m_kit, QStringLiteral("textKeyContinueButton")));
    QTRY_VERIFY(isOpen(*m_kit, "errorPopup"));
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardTextKey")));
    // The failure must also end the busy state, or the user couldn't try again.
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QCOMPARE(m_kit->core()->serversController()->getServersCount(), 0);
    noWarnings();
}

TESSARO_COMPOSITION_TEST_MAIN(tst_Pages)
#include "tst_pages.moc"
