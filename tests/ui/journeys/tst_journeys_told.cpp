// What the window tells when a result is not the one the user hoped for,
// through the real main window of the real composition with real clicks:
// - a kind of protocol the containers model does not allow to install is
//   never offered for installation; where it is shown it says it is no
//   longer supported;
// - the share page says what is missing when nothing can be shared;
// - the home page's protocol rows, after switching between servers with
//   different containers, each show the name, state and selection of the
//   container a click on them selects or installs;
// - after the last server is removed, the notice leaves the start page's
//   button free;
// - a check for updates at start-up that fails, at the update server (the
//   test gateway names one that refuses) or at the gateway (no gateway key),
//   leaves a line on the About page instead of taking the window, and the
//   line goes once a later check ends without failure;
// - a connection attempt that ends without a connection says why (the
//   service runs, its tunnel pipe does not answer: the journey kit).

#include "core/catalogue/containerprops.h"
#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/errorcodes.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/gatewaybuildconfig.h"
#include "tests/support/testenv.h"
#include "tests/support/testgateway.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/pageloader.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/updateuicontroller.h"
#include "ui/corecontroller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::test::TestGateway;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::JourneyKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

constexpr int kConnectWaitMs = 60000;

// An own server the user manages that has nothing installed yet.
QString storeEmptyOwnServer(CompositionKit &kit)
{
    const QJsonObject server{
        {QStringLiteral("name"), QStringLiteral("Empty server")},
        {QStringLiteral("hostName"), QStringLiteral("203.0.113.9")},
        {QStringLiteral("userName"), QStringLiteral("root")},
        {QStringLiteral("password"), QStringLiteral("fixture-pass")},
        {QStringLiteral("port"), 22},
        {QStringLiteral("containers"), QJsonArray()},
        {QStringLiteral("defaultContainer"), ContainerProps::containerToString(DockerContainer::None)}};
    SecureServersRepository *repository = kit.core()->serversRepository();
    const QString id = repository->addServer(QString(), server, ApiUtils::getConfigType(server));
    repository->setDefaultServer(id);
    return id;
}

// An own server with only WireGuard installed: the home page also offers
// what it has not.
QString storePartlySetUpServer(CompositionKit &kit)
{
    const QJsonObject wireGuard{{QStringLiteral("port"), QStringLiteral("51820")},
                                {QStringLiteral("transport_proto"), QStringLiteral("udp")}};
    const QJsonObject server{
        {QStringLiteral("name"), QStringLiteral("Partly set up")},
        {QStringLiteral("hostName"), QStringLiteral("203.0.113.10")},
        {QStringLiteral("userName"), QStringLiteral("root")},
        {QStringLiteral("password"), QStringLiteral("fixture-pass")},
        {QStringLiteral("port"), 22},
        {QStringLiteral("containers"),
         QJsonArray{QJsonObject{{QStringLiteral("container"), ContainerProps::containerToString(DockerContainer::WireGuard)},
                                {ContainerProps::containerTypeToString(DockerContainer::WireGuard), wireGuard}}}},
        {QStringLiteral("defaultContainer"), ContainerProps::containerToString(DockerContainer::WireGuard)}};
    SecureServersRepository *repository = kit.core()->serversRepository();
    return repository->addServer(QString(), server, ApiUtils::getConfigType(server));
}

// A row of the home page's protocol choice as the user sees it, top to
// bottom: its text and radio mark, and the proxy row a click on it takes.
struct ShownRow
{
    QString text;
    bool checked = false;
    int clickedRow = -1;
    QString objectName;
};

QList<ShownRow> shownProtocolRows(CompositionKit &kit)
{
    QList<std::pair<qreal, ShownRow>> rows;
    QQuickItem *list = kit.item(QStringLiteral("protocolChoice"));
    if (!list)
        return {};
    auto *content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *row : content->childItems()) {
        if (!row->objectName().startsWith(QLatin1String("protocolChoiceItem")) || !row->isVisible())
            continue;
        ShownRow shown;
        shown.checked = row->property("checked").toBool();
        shown.clickedRow = row->property("index").toInt();
        shown.objectName = row->objectName();
        // The title is the first text of the row's content.
        auto *title = row->property("contentItem").value<QQuickItem *>();
        if (title && !title->childItems().isEmpty())
            shown.text = title->childItems().first()->property("text").toString();
        rows.append({row->y(), shown});
    }
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<ShownRow> result;
    for (const auto &row : rows)
        result.append(row.second);
    return result;
}

} // namespace

class tst_JourneysTold : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unsupportedProtocolsNotOffered();
    void sharePageSaysWhatIsMissing();
    void protocolRowsNameWhatTheyActOn();
    void lastServerRemovedLeavesButtonFree();
    void startupUpdateCheckFailureLeavesWindow_data();
    void startupUpdateCheckFailureLeavesWindow();
    void failedAttemptSaysWhy();

private:
    void openServerPage(int row);

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_JourneysTold::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
}

void tst_JourneysTold::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString warnings = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void tst_JourneysTold::openServerPage(int row)
{
    WindowUser &user = *m_user;
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsServersButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServersList")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("serverItem%1").arg(row)), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerInfo")), qPrintable(user.lastError()));
}

// The server page of a server the user manages lists what can be installed
// there, and no legacy kind (Cloak, ShadowSocks) nor the legacy TessaroWG
// that the model does not allow; the home page's protocol choice neither.
// A legacy kind the server still runs is listed and says it is no longer
// supported; an installation page reached for such a kind offers nothing.
void tst_JourneysTold::unsupportedProtocolsNotOffered()
{
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const QString own = storeEmptyOwnServer(kit);
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    openServerPage(0);
    QTRY_VERIFY(user.isShown(QStringLiteral("protocolContainer%1").arg(int(DockerContainer::WireGuard))));
    for (const DockerContainer kind : {DockerContainer::Cloak, DockerContainer::ShadowSocks, DockerContainer::Twg}) {
        const QString row = QStringLiteral("protocolContainer%1").arg(int(kind));
        QVERIFY2(!user.isShown(row), qPrintable(row));
    }
    // Everything that is offered can be installed.
    for (int kind = 0; kind < int(ContainerProps::allContainers().size()); ++kind) {
        if (!user.isShown(QStringLiteral("protocolContainer%1").arg(kind)))
            continue;
        QVERIFY2(!ContainerProps::isUnsupportedContainer(DockerContainer(kind)), qPrintable(QString::number(kind)));
    }
    kit.saveScreenshot(QStringLiteral("journey-told-server-protocols"));

    // The home page's protocol choice of the same server.
    QVERIFY2(user.click(QStringLiteral("homeTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QObject *choice = kit.find(QStringLiteral("protocolChoice"));
    QVERIFY(choice);
    auto *model = choice->property("model").value<QAbstractItemModel *>();
    QVERIFY(model);
    const int kindRole = model->roleNames().key("dockerContainer");
    for (int row = 0; row < model->rowCount(); ++row) {
        const int kind = model->index(row, 0).data(kindRole).toInt();
        QVERIFY2(!ContainerProps::isUnsupportedContainer(DockerContainer(kind)), qPrintable(QString::number(kind)));
    }

    // The installation page for a legacy kind, as an older page led there.
    ServersUiController *servers = kit.core()->serversUiController();
    servers->setProcessedServerId(own);
    servers->setProcessedContainerIndex(int(DockerContainer::Cloak));
    emit kit.core()->pageController()->goToPage(PageLoader::PageSetupWizardProtocolSettings, false);
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(user.lastError()));
    QVERIFY(!user.isShown(QStringLiteral("installButton")));
    QVERIFY(!user.isShown(QStringLiteral("installPortField")));
    QQuickItem *stack = kit.item(QStringLiteral("tabBarStackView"));
    auto *current = stack->property("currentItem").value<QQuickItem *>();
    QVERIFY(current);
    bool says = false;
    for (QQuickItem *item : current->findChildren<QQuickItem *>()) {
        if (item->isVisible() &&
            item->property("text").toString() == QLatin1String("This protocol is no longer supported."))
            says = true;
    }
    QVERIFY(says);
    kit.saveScreenshot(QStringLiteral("journey-told-install-unsupported"));
}

// A server the user manages with no protocol that can be shared: the share
// page says so under "Protocol", and Share stays unavailable.
void tst_JourneysTold::sharePageSaysWhatIsMissing()
{
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    storeEmptyOwnServer(kit);
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isShown(QStringLiteral("shareMissingText")));
    QCOMPARE(user.textOf(QStringLiteral("shareMissingText")),
             QStringLiteral("No protocol on this server can be shared. Install a VPN protocol on the server to share "
                            "connections to it."));
    QQuickItem *share = kit.item(QStringLiteral("shareButton"));
    QVERIFY(share && !share->isEnabled());
    kit.saveScreenshot(QStringLiteral("journey-told-share-nothing"));
}

// Servers with different containers: the own fixture server (everything
// installed), a read-only one (WireGuard and XRay) and an own server with
// only WireGuard. After every switch, each row of the protocol choice shows
// the name of the container a click on it acts on, its mark only on the
// server's default container; a click on a row that is not installed opens
// the installation of exactly that container, one on an installed row makes
// exactly that container the default.
void tst_JourneysTold::protocolRowsNameWhatTheyActOn()
{
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const CompositionKit::FixtureServers fixtures = kit.storeFixtureServers();
    const QString partly = storePartlySetUpServer(kit);
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    ServersUiController *servers = kit.core()->serversUiController();

    const auto checkRows = [&](const QString &serverId) {
        QVERIFY2(user.click(QStringLiteral("defaultServerButton")), qPrintable(user.lastError()));
        QTRY_VERIFY(user.isOpen(QStringLiteral("serversDrawer")) && !user.isMoving());
        QQuickItem *list = kit.item(QStringLiteral("protocolChoice"));
        QVERIFY(list);
        auto *model = list->property("model").value<QAbstractItemModel *>();
        QVERIFY(model);
        const int nameRole = model->roleNames().key("name");
        const int kindRole = model->roleNames().key("dockerContainer");
        const int defaultKind = servers->serverDefaultContainer(serverId);
        const QList<ShownRow> rows = shownProtocolRows(kit);
        QCOMPARE(rows.size(), model->rowCount());
        for (int row = 0; row < rows.size(); ++row) {
            const QModelIndex index = model->index(rows.at(row).clickedRow, 0);
            const QString at = QStringLiteral("%1, row %2 reading %3 (model: %4)")
                                   .arg(servers->serverName(serverId))
                                   .arg(row)
                                   .arg(rows.at(row).text, index.data(nameRole).toString());
            // The row a click takes is the row shown there, and it reads the
            // name of that row's container, marked when it is the default.
            QVERIFY2(rows.at(row).clickedRow == row, qPrintable(at));
            QVERIFY2(rows.at(row).text == index.data(nameRole).toString(), qPrintable(at));
            QVERIFY2(rows.at(row).checked == (index.data(kindRole).toInt() == defaultKind), qPrintable(at));
        }
    };
    const auto switchTo = [&](const QString &serverId) {
        QVERIFY2(user.click(QStringLiteral("defaultServerButton")), qPrintable(user.lastError()));
        QTRY_VERIFY(user.isOpen(QStringLiteral("serversDrawer")) && !user.isMoving());
        QVERIFY2(user.click(QStringLiteral("serverItem%1").arg(servers->getServerIndexById(serverId))),
                 qPrintable(user.lastError()));
        QTRY_COMPARE(servers->getDefaultServerId(), serverId);
        QTRY_VERIFY(!user.isOpen(QStringLiteral("serversDrawer")) && !user.isMoving());
    };
    const auto closeDrawer = [&] {
        QTest::keyClick(kit.window(), Qt::Key_Escape);
        QTRY_VERIFY(!user.isOpen(QStringLiteral("serversDrawer")) && !user.isMoving());
    };

    for (const QString &serverId : {fixtures.own, fixtures.readOnly, partly, fixtures.readOnly, fixtures.own, partly}) {
        switchTo(serverId);
        checkRows(serverId);
        if (QTest::currentTestFailed())
            return;
        closeDrawer();
    }
    kit.saveScreenshot(QStringLiteral("journey-told-protocol-rows"));

    // On the partly set up server, the row reading IPsec installs IPsec.
    checkRows(partly);
    const QString ipsecName = ContainerProps::containerHumanNames().value(DockerContainer::Ipsec);
    QString ipsecRow;
    for (const ShownRow &row : shownProtocolRows(kit))
        if (row.text == ipsecName)
            ipsecRow = row.objectName;
    QVERIFY(!ipsecRow.isEmpty());
    QVERIFY2(user.click(ipsecRow), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(user.lastError()));
    QCOMPARE(servers->getProcessedContainerIndex(), int(DockerContainer::Ipsec));
    QVERIFY2(user.click(QStringLiteral("protocolSettingsBackButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    // On the read-only server, the row reading XRay makes XRay the default.
    switchTo(fixtures.readOnly);
    checkRows(fixtures.readOnly);
    const QString xrayName = ContainerProps::containerHumanNames().value(DockerContainer::Xray);
    QString xrayRow;
    for (const ShownRow &row : shownProtocolRows(kit))
        if (row.text == xrayName)
            xrayRow = row.objectName;
    QVERIFY(!xrayRow.isEmpty());
    QVERIFY2(user.click(xrayRow), qPrintable(user.lastError()));
    QTRY_COMPARE(servers->serverDefaultContainer(fixtures.readOnly), int(DockerContainer::Xray));
}

// The last server removed from its management tab: the start page comes with
// the notice, and its button can be clicked while the notice shows.
void tst_JourneysTold::lastServerRemovedLeavesButtonFree()
{
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const QString name = kit.core()->serversController()->getServerName(storeEmptyOwnServer(kit));
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    openServerPage(0);
    QVERIFY2(user.click(QStringLiteral("managementTab")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isShown(QStringLiteral("removeServerButton")));
    QVERIFY2(user.click(QStringLiteral("removeServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("serverDataQuestionDrawer"), true), qPrintable(user.lastError()));
    QTRY_COMPARE(user.popupText(QStringLiteral("notificationPopup")), QStringLiteral("Server '%1' was removed").arg(name));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isMoving());
    // The notice still shows (for three seconds).
    QVERIFY(user.isOpen(QStringLiteral("notificationPopup")));
    kit.saveScreenshot(QStringLiteral("journey-told-last-server-removed"));
    QVERIFY2(user.click(QStringLiteral("startButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
}

void tst_JourneysTold::startupUpdateCheckFailureLeavesWindow_data()
{
    QTest::addColumn<bool>("gatewayKey");
    QTest::addColumn<tessaro::ErrorCode>("failure");
    QTest::newRow("update server refuses") << true << tessaro::ErrorCode::ApiConfigDownloadError;
    QTest::newRow("no gateway key") << false << tessaro::ErrorCode::ApiMissingTgwPublicKey;
}

// The check at start fails: the gateway names an update server that refuses
// (1100), or the build has no gateway key (1105). No error takes the window;
// the About page says the check failed and why, the same way for both, and
// the log has it. A later check that ends without failure (the update server
// answers with a version that is not newer) takes the line away.
void tst_JourneysTold::startupUpdateCheckFailureLeavesWindow()
{
    QFETCH(bool, gatewayKey);
    QFETCH(tessaro::ErrorCode, failure);
    TestGateway gateway;
    QVERIFY(gateway.start());
    GatewayBuildConfig build;
    build.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    build.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig withoutKey = build;
    withoutKey.publicKeyPem.clear();
    GatewayBuildConfig::setCurrent(gatewayKey ? build : withoutKey);
    const auto buildBack = qScopeGuard([] { GatewayBuildConfig::resetCurrent(); });
    QTcpServer refusing;
    QVERIFY(refusing.listen(QHostAddress::LocalHost));
    const quint16 closedPort = refusing.serverPort();
    refusing.close();
    gateway.setApiReply(QJsonObject{{"url", QStringLiteral("http://127.0.0.1:%1/upd").arg(closedPort)}});

    m_kit = std::make_unique<CompositionKit>(nullptr, gateway.baseUrl());
    m_user = std::make_unique<WindowUser>(*m_kit);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    storeEmptyOwnServer(kit);
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsAboutButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsAbout")), qPrintable(user.lastError()));

    const QString expected = QStringLiteral("The last check for updates failed: %1").arg(tessaro::errorString(failure));
    QObject *line = kit.find(QStringLiteral("checkForUpdatesButton"));
    QVERIFY(line);
    QTRY_COMPARE_WITH_TIMEOUT(line->property("descriptionText").toString(), expected, 30000);
    QVERIFY(!user.isOpen(QStringLiteral("errorPopup")));
    kit.saveScreenshot(QStringLiteral("journey-told-update-check-failed-%1").arg(int(failure)));

    // A later check reaches an update server whose version is not newer: it
    // ends without failure, and the line goes.
    GatewayBuildConfig::setCurrent(build);
    gateway.setApiReply(QJsonObject{{"url", gateway.baseUrl(QStringLiteral("upd/"))}});
    gateway.setFile(QStringLiteral("/upd/VERSION"), QByteArrayLiteral("0.0.1"));
    kit.core()->updateUiController()->checkForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(line->property("descriptionText").toString(), QString(), 30000);
    QVERIFY(!user.isOpen(QStringLiteral("errorPopup")));

    // The window stays the user's: the back button takes the click.
    QVERIFY2(user.click(QStringLiteral("aboutBackButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
}

// The service runs, but the tunnel's pipe does not answer: after the
// driver's retries the attempt ends, and the window says why (the service's
// error) instead of going back to "Connect" in silence.
void tst_JourneysTold::failedAttemptSaysWhy()
{
    JourneyKit kit;
    QString error;
    QVERIFY2(kit.start(&error), qPrintable(error));
    kit.tunnelBackend().stop();
    WindowUser &user = kit.user();
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("startButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("connectionKeyButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardTextKey")), qPrintable(user.lastError()));
    QVERIFY2(user.pasteInto(QStringLiteral("textKeyField"), kit.tunnelPeerConfigText()), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("textKeyContinueButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardViewConfig")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("viewConfigConnectButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QTRY_VERIFY_WITH_TIMEOUT(user.notification().isEmpty(), 10000);

    QQuickItem *button = kit.app().item(QStringLiteral("connectButton"));
    QVERIFY(button);
    tessaro::uitest::ShownTexts shown(button);
    QVERIFY2(user.click(QStringLiteral("connectButton")), qPrintable(user.lastError()));
    QTRY_VERIFY_WITH_TIMEOUT(user.isOpen(QStringLiteral("errorPopup")), kConnectWaitMs);
    QCOMPARE(kit.app().find(QStringLiteral("errorPopup"))->property("text").toString(),
             PageController::errorMessageText(tessaro::ErrorCode::TessaroServiceConnectionFailed));
    QTRY_COMPARE(user.textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"));
    QVERIFY2(shown.texts.contains(QStringLiteral("Connecting...")), qPrintable(shown.texts.join(QLatin1Char('|'))));
    kit.app().saveScreenshot(QStringLiteral("journey-told-attempt-failed"));
    kit.stop();
}

TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysTold)
#include "tst_journeys_told.moc"
