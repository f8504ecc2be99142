// The real main window through the real composition (the core controller's
// page, focus, language, settings and system controllers published under
// their names): navigation requests moving the page stack, the start page
// rule, drawers and Escape, the error pop-up fed by the wiring, keyboard
// focus over the start page, a language change retranslating the visible start
// page, and the file dialog "mainFileDialog" answering the system
// controller's wait.

#include "core/controllers/serverscontroller.h"
#include "tests/support/testenv.h"
#include "tests/ui/support/compositionkit.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/serversmodel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>

using tessaro::uitest::CompositionKit;

namespace {

QString pagePath(const char *page)
{
    return QStringLiteral("qrc:/ui/qml/Pages2/%1.qml").arg(QLatin1String(page));
}

QString wireGuardText()
{
    return QStringLiteral("[Interface]\nPrivateKey = priv\nAddress = 10.0.0.2/32\n\n[Peer]\nPublicKey = pub\n"
                          "AllowedIPs = 0.0.0.0/0\nEndpoint = 192.0.2.1:443\n");
}

bool isOpen(const CompositionKit &kit, const char *name)
{
    QObject *popup = kit.find(QLatin1String(name));
    return popup && popup->property("opened").toBool();
}

} // namespace

class TestCompositionFrame : public QObject
{
    Q_OBJECT

private slots:
    void navigation();
    void drawersAndEscape();
    void errorFromTheWiring();
    void focusOverTheFrame();
    void languageRetranslatesTheFrame();
    void fileDialogAccepted();
    void fileDialogCancelled();
    void fixtureServersAndConnectionState();
};

void TestCompositionFrame::navigation()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    PageController *pages = kit.core()->pageController();

    // No servers: the setup wizard's start page.
    QCOMPARE(kit.currentPage(), pagePath("PageSetupWizardStart"));
    QCOMPARE(kit.stackDepth(), 1);

    emit pages->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    QTRY_COMPARE(kit.stackDepth(), 2);
    QCOMPARE(kit.currentPage(), pagePath("PageSetupWizardConfigSource"));
    emit pages->closePage();
    QTRY_COMPARE(kit.stackDepth(), 1);
    QCOMPARE(kit.currentPage(), pagePath("PageSetupWizardStart"));

    // A server stored: the start page becomes the home page.
    kit.core()->importConfigFromData(wireGuardText());
    QCOMPARE(kit.core()->serversController()->getServersCount(), 1);
    QVERIFY(!pages->isStartPageVisible());
    emit pages->goToPageHome();
    QTRY_COMPARE(kit.currentPage(), pagePath("PageHome"));
    emit pages->goToPage(PageLoader::PageSetupWizardStart, false);
    emit pages->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    QTRY_COMPARE(kit.stackDepth(), 3);
    emit pages->goToStartPage();
    QTRY_COMPARE(kit.stackDepth(), 1);
    QCOMPARE(kit.currentPage(), pagePath("PageHome"));

    // The window's own close only hides it.
    QTRY_VERIFY(kit.window()->isVisible());
    pages->closeWindow();
    QTRY_VERIFY(!kit.window()->isVisible());
    emit pages->raiseMainWindow();
    QTRY_VERIFY(kit.window()->isVisible());
}

void TestCompositionFrame::drawersAndEscape()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    PageController *pages = kit.core()->pageController();
    QSignalSpy escapes(pages, &PageController::escapePressed);

    emit pages->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    QTRY_COMPARE(kit.stackDepth(), 2);

    // A drawer open: Escape closes the drawer and leaves the page.
    emit pages->showPassphraseRequestDrawer();
    QTRY_VERIFY(isOpen(kit, "passphraseRequestDrawer"));
    QTRY_COMPARE(pages->getDrawerDepth(), 1);
    // Escape as the frame's key handler hands it over.
    pages->keyPressEvent(Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(kit, "passphraseRequestDrawer"));
    QTRY_COMPARE(pages->getDrawerDepth(), 0);
    QCOMPARE(kit.stackDepth(), 2);
    QCOMPARE(escapes.size(), 0);
    // Never below zero.
    QCOMPARE(pages->decrementDrawerDepth(), 0);

    // No drawer: Escape goes back.
    pages->keyPressEvent(Qt::Key_Escape);
    QCOMPARE(escapes.size(), 1);
    QTRY_COMPARE(kit.stackDepth(), 1);
}

void TestCompositionFrame::errorFromTheWiring()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    emit kit.core()->settingsUiController()->errorOccurred(tessaro::ErrorCode::RestoreBackupInvalidError);
    QTRY_VERIFY(isOpen(kit, "errorPopup"));
    const QString expected = PageController::errorMessageText(tessaro::ErrorCode::RestoreBackupInvalidError);
    QObject *popup = kit.find(QStringLiteral("errorPopup"));
    QCOMPARE(popup->property("text").toString(), expected);
}

void TestCompositionFrame::focusOverTheFrame()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    FocusController *focus = kit.core()->focusController();
    QVERIFY(focus);
    QTRY_VERIFY(kit.window()->isExposed());
    kit.window()->requestActivate();

    // Tab walks the start page's controls; Backtab walks back.
    focus->nextKeyTabItem();
    QQuickItem *first = kit.window()->activeFocusItem();
    QVERIFY(first);
    QCOMPARE(focus->focusedItem(), first);
    focus->nextKeyTabItem();
    focus->previousKeyTabItem();
    QCOMPARE(kit.window()->activeFocusItem(), first);

}

void TestCompositionFrame::languageRetranslatesTheFrame()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    QQuickItem *header = kit.item(QStringLiteral("startHeaderText"));
    QVERIFY(header);
    QCOMPARE(header->property("text").toString(), QStringLiteral("Let's get started"));

    kit.core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::Russian);
    QCOMPARE(header->property("text").toString(), QStringLiteral("Давайте начнём"));
    QCOMPARE(kit.core()->languageUiController()->getCurrentLanguageIndex(), 1);

    kit.core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
    QCOMPARE(header->property("text").toString(), QStringLiteral("Let's get started"));
}

void TestCompositionFrame::fileDialogAccepted()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    SystemController *system = kit.core()->systemController();
    const QString chosen = tessaro::test::scratchDir() + QStringLiteral("/chosen.backup");
    bool sawOpen = false;
    // The user takes the offered file.
    QTimer::singleShot(0, dialog, [&] {
        sawOpen = dialog->property("visible").toBool() && system->isWaitingForFileDialog();
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString name = system->getFileName(QStringLiteral("Save"), QStringLiteral("Backup files (*.backup)"), chosen,
                                             true, QStringLiteral("backup"));
    QVERIFY(sawOpen);
    QCOMPARE(name, chosen);
    QVERIFY(dialog->property("isSaveMode").toBool());
    QVERIFY(!system->isWaitingForFileDialog());
}

void TestCompositionFrame::fileDialogCancelled()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    SystemController *system = kit.core()->systemController();
    QTimer::singleShot(0, dialog, [dialog] { QMetaObject::invokeMethod(dialog, "reject"); });
    QCOMPARE(system->getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QVERIFY(!dialog->property("isSaveMode").toBool());
    QVERIFY(!system->isWaitingForFileDialog());
}


// The kit's fixture servers reach the servers model with their kinds and
// access, and a reported connection state reaches the connection UI
// controller through the wiring (the page tests rely on both).
void TestCompositionFrame::fixtureServersAndConnectionState()
{
    CompositionKit kit;
    const CompositionKit::FixtureServers ids = kit.storeFixtureServers();
    QVERIFY(kit.load());

    ServersModel *model = kit.core()->serversModel();
    QCOMPARE(model->rowCount(), 4);
    const auto row = [model](const QString &id) {
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->data(model->index(i), ServersModel::ServerIdRole).toString() == id)
                return i;
        }
        return -1;
    };
    const auto value = [model](int r, int role) { return model->data(model->index(r), role); };
    QVERIFY(value(row(ids.own), ServersModel::IsDefaultRole).toBool());
    QVERIFY(value(row(ids.own), ServersModel::HasWriteAccessRole).toBool());
    QVERIFY(!value(row(ids.readOnly), ServersModel::HasWriteAccessRole).toBool());
    QVERIFY(value(row(ids.gateway), ServersModel::IsServerFromGatewayApiRole).toBool());
    QVERIFY(value(row(ids.free), ServersModel::IsServerFromGatewayApiRole).toBool());
    QCOMPARE(kit.currentPage(), pagePath("PageHome"));

    ConnectionUiController *connection = kit.core()->connectionUiController();
    QVERIFY(!connection->isConnected());
    kit.setConnectionState(Vpn::ConnectionState::Connected);
    QVERIFY(connection->isConnected());
    kit.setConnectionState(Vpn::ConnectionState::Disconnected);
    QVERIFY(!connection->isConnected());
}

TESSARO_COMPOSITION_TEST_MAIN(TestCompositionFrame)
#include "tst_compositionframe.moc"
