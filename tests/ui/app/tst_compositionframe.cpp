// The real main window through the real composition (the core controller's
// page, focus, language, settings and system controllers published under
// their names): navigation requests moving the page stack, the start page
// rule, drawers and Escape, the error pop-up fed by the wiring, keyboard
// focus over the start page, a language change retranslating the visible start
// page, and the file dialog "mainFileDialog", answered with the mouse and
// the keys, ending the system controller's wait.

#include "core/controllers/serverscontroller.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/containersmodel.h"
#include "ui/models/serversmodel.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>

using tessaro::uitest::CompositionKit;

namespace {

// navigation() passes this text to importConfigFromData() and then expects exactly one stored
// server, so it has to stay readable as a single WireGuard configuration.
QString wireGuardText()
{
    return QStringLiteral("[Interface]\nPrivateKey = priv\nAddress = 10.0.0.2/32\n\n[Peer]\nPublicKey = pub\n"
                          "AllowedIPs = 0.0.0.0/0\nEndpoint = 192.0.2.1:443\n");
}

// A name that find() does not know counts as closed, so a check for "not open" only means
// something after the same name has been seen open. The tests therefore wait for the open state
// first and for the closed state afterwards.
bool isOpen(const CompositionKit &kit, const char *name)
{
    QObject *popup = kit.find(QLatin1String(name));
    return popup && popup->property("opened").toBool();
}

} // namespace

// Each test builds its own CompositionKit, so no window, page stack or drawer depth carries over
// from one to the next. The slots ending in _data fill the rows for the slot of the same name,
// which then runs once per row with a fresh kit. Requests are mostly made by emitting the
// controllers' signals, as other code would, and the result is read back from the window.
class TestCompositionFrame : public QObject
{
    Q_OBJECT

private slots:
    void navigation();
    void drawersAndEscape();
    void errorFromTheWiring();
    void focusOverTheFrame();
    void openDrawerIsTheFocusRoot();
    void tabsReplaceTheStackWithoutTransition();
    void languageRetranslatesTheFrame();
    void fileDialogAccepted();
    void fileDialogCancelled();
    void fileDialogAnsweredWithANamedFile_data();
    void fileDialogAnsweredWithANamedFile();
    void fixtureServersAndConnectionState();
    void qmlTypes_data();
    void qmlTypes();
    void containersModelFilters_data();
    void containersModelFilters();
    void errorTextIsTranslated();
};

// Requests go in as signals of the page controller and are judged by two readings, the page on top
// and the stack's depth. The depth tells a pushed page from a replaced one, which the page name
// alone cannot.
void TestCompositionFrame::navigation()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    PageController *pages = kit.core()->pageController();

    // No servers: the setup wizard's start page.
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardStart")));
    QCOMPARE(kit.stackDepth(), 1);

    emit pages->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    QTRY_COMPARE(kit.stackDepth(), 2);
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardConfigSource")));
    emit pages->closePage();
    QTRY_COMPARE(kit.stackDepth(), 1);
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardStart")));

    // A server stored: the start page becomes the home page.
    kit.core()->importConfigFromData(wireGuardText());
    // One imported text gives one server, and that alone makes isStartPageVisible() false. The
    // next requests depend on this, because the same start request now has to end on PageHome.
    QCOMPARE(kit.core()->serversController()->getServersCount(), 1);
    QVERIFY(!pages->isStartPageVisible());
    emit pages->goToPageHome();
    QTRY_COMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));
    // Two pages are pushed over the home page, 1 + 2 = 3, so that goToStartPage() has something to
    // unwind. It must come back to depth 1 and land on PageHome, although a setup start page lies
    // in the stack as well.
    emit pages->goToPage(PageLoader::PageSetupWizardStart, false);
    emit pages->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    QTRY_COMPARE(kit.stackDepth(), 3);
    emit pages->goToStartPage();
    QTRY_COMPARE(kit.stackDepth(), 1);
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));

    // The window's own close only hides it.
    QTRY_VERIFY(kit.window()->isVisible());
    // The window was seen visible just before. Without that wait, the check for a hidden window
    // could pass on one that had not been shown yet.
    pages->closeWindow();
    QTRY_VERIFY(!kit.window()->isVisible());
    emit pages->raiseMainWindow();
    QTRY_VERIFY(kit.window()->isVisible());
}

// Escape has two meanings, told apart here by the drawer depth: at depth 1 it closes the drawer
// and escapePressed stays silent, at depth 0 it emits escapePressed and the page is popped. The
// stack is first brought to depth 2 so that a wrongly popped page would show.
void TestCompositionFrame::drawersAndEscape()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    PageController *pages = kit.core()->pageController();
    // The spy has to exist before the first key, because the test also proves that the Escape
    // spent on the drawer emits nothing.
    QSignalSpy escapes(pages, &PageController::escapePressed);

    emit pages->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    QTRY_COMPARE(kit.stackDepth(), 2);

    // A drawer open: Escape closes the drawer and leaves the page.
    emit pages->showPassphraseRequestDrawer();
    QTRY_VERIFY(isOpen(kit, "passphraseRequestDrawer"));
    // The popup's state and the controller's count are two separate values, so both are awaited
    // before the key is sent. The same pair is awaited again after the drawer closes, so that the
    // second Escape starts from depth 0.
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
    // The signal is emitted during the key call and can be counted at once. The page change that
    // answers it may take longer, hence the polling on the next line.
    QCOMPARE(escapes.size(), 1);
    QTRY_COMPARE(kit.stackDepth(), 1);
}

// The error is raised on the settings controller and nothing is called on the pop-up or the page
// controller, so the pop-up can only open if the two are connected.
void TestCompositionFrame::errorFromTheWiring()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    emit kit.core()->settingsUiController()->errorOccurred(tessaro::ErrorCode::RestoreBackupInvalidError);
    QTRY_VERIFY(isOpen(kit, "errorPopup"));
    // The expected text comes from the function that makes error messages, so the comparison holds
    // whatever the wording is. The literal wording is checked in errorTextIsTranslated().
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
    // A window has an active focus item worth reading only when it is shown and active, so
    // exposure is awaited and activation requested before the first Tab.
    QTRY_VERIFY(kit.window()->isExposed());
    kit.window()->requestActivate();

    // Tab walks the start page's controls; Backtab walks back.
    focus->nextKeyTabItem();
    QQuickItem *first = kit.window()->activeFocusItem();
    QVERIFY(first);
    // The controller keeps its own idea of the focused item. It must agree with the window's, or
    // the next Tab would start from a different place than the user sees.
    QCOMPARE(focus->focusedItem(), first);
    // One step on and one step back has to end on the very item the walk began with.
    focus->nextKeyTabItem();
    focus->previousKeyTabItem();
    QCOMPARE(kit.window()->activeFocusItem(), first);
}

// While a drawer is open the focus walk is confined to it, and once it closes the walk returns to
// the page. The test follows three things together: the controller's root object, the drawer depth
// and where the focus really lies.
void TestCompositionFrame::openDrawerIsTheFocusRoot()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    FocusController *focus = kit.core()->focusController();
    PageController *pages = kit.core()->pageController();
    QTRY_VERIFY(kit.window()->isExposed());
    kit.window()->requestActivate();
    QObject *drawer = kit.find(QStringLiteral("passphraseRequestDrawer"));
    QVERIFY(drawer);
    // Climbs the parent chain from the item until it meets the drawer's content item. The content
    // item itself counts as inside, and a null item, meaning that nothing has focus, counts as
    // outside.
    const auto insideDrawer = [drawer](QQuickItem *item) {
        auto *content = drawer->property("contentItem").value<QQuickItem *>();
        for (; item; item = item->parentItem()) {
            if (item == content)
                return true;
        }
        return false;
    };

    emit pages->showPassphraseRequestDrawer();
    QTRY_VERIFY(isOpen(kit, "passphraseRequestDrawer"));
    QCOMPARE(focus->rootObject(), drawer);
    QCOMPARE(pages->getDrawerDepth(), 1);
    // Tab and Backtab stay inside the open drawer.
    for (int step = 0; step < 4; ++step) {
        // The focus is checked after every single step, because a walk that left the drawer and
        // came back would look right at the end. The step number is the failure message and tells
        // which Tab went outside.
        focus->nextKeyTabItem();
        QVERIFY2(insideDrawer(kit.window()->activeFocusItem()), qPrintable(QString::number(step)));
    }
    focus->previousKeyTabItem();
    QVERIFY(insideDrawer(kit.window()->activeFocusItem()));

    // Closed, the drawer is no longer the root and the depth is back.
    QMetaObject::invokeMethod(drawer, "close");
    // The drawer is held as a plain QObject, so its close function is called by name. This closes
    // it without Escape, and the depth must still fall back to 0.
    QTRY_VERIFY(!isOpen(kit, "passphraseRequestDrawer"));
    QTRY_VERIFY(focus->rootObject() != drawer);
    QTRY_COMPARE(pages->getDrawerDepth(), 0);
    focus->nextKeyTabItem();
    QVERIFY(!insideDrawer(kit.window()->activeFocusItem()));
}

// A click on a tab must drop whatever is stacked and show the tab's page at once. The page, depth
// and index are compared without polling on purpose: waiting would also accept a change that
// arrives through an animation.
void TestCompositionFrame::tabsReplaceTheStackWithoutTransition()
{
    CompositionKit kit;
    // The servers are stored before load(), so the window comes up with the home page as its root,
    // and home is the tab the walk starts from.
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    QTRY_VERIFY(kit.window()->isExposed());
    PageController *pages = kit.core()->pageController();
    QObject *stack = kit.find(QStringLiteral("tabBarStackView"));
    QVERIFY(stack);
    // An extra page takes the stack to depth 2, so the first tab click has to replace two pages
    // with one rather than just swap the top.
    emit pages->goToPage(PageLoader::PageSetupWizardStart, false);
    QTRY_COMPARE(kit.stackDepth(), 2);

    // The rows are in click order, while index is the button's place in the tab bar. Starting from
    // home, the bar goes 0, 2, 3, 1, 0, so each click really changes the tab, and ending on 0
    // leaves a real change for the settings request after the loop.
    const struct
    {
        const char *button;
        const char *page;
        int index;
    } tabs[] = {{"settingsTabButton", "PageSettings", 2},
                {"plusTabButton", "PageSetupWizardConfigSource", 3},
                {"shareTabButton", "PageShare", 1},
                {"homeTabButton", "PageHome", 0}};
    for (const auto &tab : tabs) {
        QQuickItem *button = kit.item(QLatin1String(tab.button));
        QVERIFY2(button, tab.button);
        // The button's middle is taken in its own coordinates and mapped to the window's, which is
        // what mouseClick() expects. A button 80 by 40 whose corner is at (100, 600) is clicked at
        // (140, 620).
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(kit.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QLatin1String(tab.page)));
        QCOMPARE(kit.stackDepth(), 1);
        QVERIFY2(!stack->property("busy").toBool(), "a tab change runs no transition");
        QCOMPARE(kit.find(QStringLiteral("tabBar"))->property("currentIndex").toInt(), tab.index);
    }

    // The same change asked for by signal instead of by mouse: it too must be complete when emit
    // returns, and must move the tab bar's index along with the page.
    emit pages->goToPageSettings();
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettings")));
    QCOMPARE(kit.find(QStringLiteral("tabBar"))->property("currentIndex").toInt(), 2);
    QVERIFY(!stack->property("busy").toBool());
}

// The header item is looked up once and kept through both changes, so the text must change in the
// existing item; a page built anew would not satisfy this. The texts are compared directly after
// changeLanguage(), so the retranslation has to be done when it returns.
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

// The user opens a save dialog and takes the offered file with its button.
void TestCompositionFrame::fileDialogAccepted()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    SystemController *system = kit.core()->systemController();
    tessaro::uitest::WindowUser user(kit);
    const QString chosen = tessaro::test::scratchDir() + QStringLiteral("/chosen.backup");
    bool sawOpen = false;
    bool clicked = false;
    // getFileName() returns only when the dialog is answered, so the answer has to be queued
    // before the call. The zero timer fires once that wait runs the event loop. The lambda only
    // records what it saw, because a failing QVERIFY inside it would leave the lambda and not the
    // test.
    QTimer::singleShot(0, dialog, [&] {
        sawOpen = dialog->property("visible").toBool() && system->isWaitingForFileDialog();
        clicked = user.click(QStringLiteral("fileDialogAcceptButton"));
    });
    const QString name = system->getFileName(QStringLiteral("Save"), QStringLiteral("Backup files (*.backup)"), chosen,
                                             true, QStringLiteral("backup"));
    QVERIFY(sawOpen);
    QVERIFY2(clicked, qPrintable(user.lastError()));
    QCOMPARE(name, chosen);
    QVERIFY(dialog->property("isSaveMode").toBool());
    QVERIFY(!system->isWaitingForFileDialog());
}

// A cancelled dialog is reported as an empty name. The shorter call, without the save argument,
// must also leave the dialog in open mode.
void TestCompositionFrame::fileDialogCancelled()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    SystemController *system = kit.core()->systemController();
    tessaro::uitest::WindowUser user(kit);
    bool cancelled = false;
    QTimer::singleShot(0, dialog, [&] { cancelled = user.cancelFileDialog(); });
    QCOMPARE(system->getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QVERIFY2(cancelled, qPrintable(user.lastError()));
    QVERIFY(!dialog->property("isSaveMode").toBool());
    QVERIFY(!system->isWaitingForFileDialog());
}

// Two modes, each with and without an earlier dialog of the other kind, give four rows. The
// earlier dialog matters because the same dialog object serves both kinds and could keep its last
// choice.
void TestCompositionFrame::fileDialogAnsweredWithANamedFile_data()
{
    QTest::addColumn<bool>("isSaveMode");
    QTest::addColumn<bool>("afterAnotherDialog");
    QTest::newRow("open") << false << false;
    QTest::newRow("open after a save") << false << true;
    QTest::newRow("save") << true << false;
    QTest::newRow("save after an open") << true << true;
}

// The dialog answers with the file the user chose in it (the file's row
// clicked, or its name typed), and the file an earlier dialog answered with
// is not what a later one starts from.
void TestCompositionFrame::fileDialogAnsweredWithANamedFile()
{
    QFETCH(bool, isSaveMode);
    QFETCH(bool, afterAnotherDialog);

    // Created before the kit, so that messages printed while the window loads are collected too.
    tessaro::uitest::QmlMessageCollector messages;
    const QString folder = tessaro::test::scratchDir() + QStringLiteral("/configs");
    QVERIFY(QDir().mkpath(folder));
    // A failing check returns from the function early; the guard removes the folder on that path
    // as well, so files do not leak into the next row's folder listing.
    const auto removeFolder = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    // Other files come first in the folder, so the dialog's own first pick
    // is never the named file by chance.
    for (const QString &name : {QStringLiteral("a.conf"), QStringLiteral("b.log"), QStringLiteral("peer.conf")}) {
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Interface]\n");
    }
    // Saving names a file that is not in the folder, so it has to be typed. Opening names
    // peer.conf, which is there and comes after a.conf and b.log.
    const QString named = folder + (isSaveMode ? QStringLiteral("/new.log") : QStringLiteral("/peer.conf"));

    CompositionKit kit;
    QVERIFY(kit.load());
    QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    SystemController *system = kit.core()->systemController();
    tessaro::uitest::WindowUser user(kit);
    // Runs one dialog of the given kind and blocks until it is answered, so a timer holding the
    // answer must be set before each call.
    const auto ask = [&](bool save) {
        return save ? system->getFileName(QStringLiteral("Save"), QStringLiteral("Logs files (*.log)"),
                                          QStringLiteral("offered.log"), true, QStringLiteral("log"))
                    : system->getFileName(QStringLiteral("Open config file"),
                                          QStringLiteral("Config files (*.vpn *.ovpn *.conf *.json)"));
    };
    // The other kind of dialog may answer first: a save with a file that
    // does not exist (yet), an open with one that does.
    const QString earlier = folder + (isSaveMode ? QStringLiteral("/a.conf") : QStringLiteral("/missing.log"));
    // For "save after an open" this runs an open dialog answered with a.conf. For "open after a
    // save" it runs a save dialog answered with missing.log, which no step creates.
    if (afterAnotherDialog) {
        // If the file cannot be chosen, the dialog is rejected. Otherwise getFileName() would go
        // on waiting and the test would hang instead of failing with the user's last error.
        QTimer::singleShot(0, dialog, [&] {
            if (!user.chooseInFileDialog(earlier))
                QMetaObject::invokeMethod(dialog, "reject");
        });
        QVERIFY2(ask(!isSaveMode) == earlier, qPrintable(user.lastError()));
    }

    // An empty string is a possible starting choice, so a text that is no path marks the case
    // where the timer never found the dialog open.
    QString startedOn = QStringLiteral("<not opened>");
    bool chosen = false;
    QTimer::singleShot(0, dialog, [&] {
        if (!system->isWaitingForFileDialog() || !dialog->property("visible").toBool())
            return;
        // Read before the user acts: afterwards the property would hold the new choice, and a
        // leftover from the earlier dialog could no longer be seen.
        startedOn = dialog->property("choice").toUrl().toLocalFile();
        chosen = user.chooseInFileDialog(named);
        if (!chosen)
            QMetaObject::invokeMethod(dialog, "reject");
    });
    const QString answer = ask(isSaveMode);
    QVERIFY2(chosen, qPrintable(user.lastError()));
    QCOMPARE(answer, named);
    QVERIFY(!system->isWaitingForFileDialog());
    QVERIFY(!dialog->property("visible").toBool());
    // In the rows without an earlier dialog, earlier is still a path in the folder, so there the
    // check says only that the dialog did not start on that file.
    QVERIFY2(startedOn != QLatin1String("<not opened>") && startedOn != earlier, qPrintable(startedOn));
    // Warnings from elsewhere are let through. Only messages that mention FileDialog fail the
    // test, and the full list is printed then.
    QVERIFY2(messages.messages().filter(QStringLiteral("FileDialog")).isEmpty(),
             qPrintable(messages.messages().join(QLatin1Char('\n'))));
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
    // Finds a server's row by its id, so the checks do not depend on the order in which the model
    // lists the four servers.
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
    // Both the gateway and the free fixture count as gateway servers, whereas the own and
    // read-only ones are told apart by write access.
    QVERIFY(value(row(ids.gateway), ServersModel::IsServerFromGatewayApiRole).toBool());
    QVERIFY(value(row(ids.free), ServersModel::IsServerFromGatewayApiRole).toBool());
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));

    ConnectionUiController *connection = kit.core()->connectionUiController();
    QVERIFY(!connection->isConnected());
    // The state is read back without polling, so the report has to pass through the wiring to the
    // UI controller within the call.
    kit.setConnectionState(Vpn::ConnectionState::Connected);
    QVERIFY(connection->isConnected());
    kit.setConnectionState(Vpn::ConnectionState::Disconnected);
    QVERIFY(!connection->isConnected());
}

void TestCompositionFrame::qmlTypes_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("acceptable");
    // Two modules with four hosts each give eight rows. The module name is part of the row's tag,
    // so a failure says which of the two validators is at fault.
    for (const char *uri : {"MtProxyConfig", "TelemtConfig"}) {
        const QString u = QLatin1String(uri);
        QTest::addRow("%s name", uri) << u << QStringLiteral("proxy.example.org") << true;
        QTest::addRow("%s address", uri) << u << QStringLiteral("203.0.113.7") << true;
        QTest::addRow("%s space", uri) << u << QStringLiteral("proxy example") << false;
        // A hex escape in C++ takes every hex digit that follows. Here the dot ends it, so the
        // string holds one control character and then ".org"; a letter from a to f in that place
        // would be swallowed.
        QTest::addRow("%s control", uri) << u << QStringLiteral("proxy\x07.org") << false;
    }
}

void TestCompositionFrame::qmlTypes()
{
    QFETCH(QString, uri);
    QFETCH(QString, host);
    QFETCH(bool, acceptable);
    CompositionKit kit;
    // The pages make these themselves: the public host field's validator on
    // both MTProto proxy pages and the installed applications list.
    QQmlComponent component(kit.engine());
    // Only one of the two proxy modules is imported in each row, so PublicHostInputValidator can
    // only come from the module under test.
    component.setData(QStringLiteral("import QtQuick\n"
                                     "import %1 1.0\n"
                                     "import InstalledAppsModel 1.0\n"
                                     "TextInput {\n"
                                     "    property var apps: InstalledAppsModel {}\n"
                                     "    validator: PublicHostInputValidator {}\n"
                                     "}\n")
                          .arg(uri)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/qmlTypes.qml")));
    // create() gives null when an import or a type is missing, and the error text is then the
    // useful output. The object is declared after the kit and the component, so it is destroyed
    // before the engine it lives in.
    std::unique_ptr<QObject> input(component.create());
    QVERIFY2(input, qPrintable(component.errorString()));
    auto *apps = input->property("apps").value<QAbstractItemModel *>();
    QVERIFY(apps);
    QCOMPARE(apps->rowCount(), 0);
    // A text set from code is kept even if the validator refuses it, so the refusal shows only in
    // acceptableInput.
    input->setProperty("text", host);
    QCOMPARE(input->property("acceptableInput").toBool(), acceptable);
}

void TestCompositionFrame::containersModelFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("role");
    QTest::newRow("installed") << QStringLiteral("installedContainers") << int(ContainersModel::IsInstalledRole);
    QTest::newRow("services") << QStringLiteral("serviceContainers") << int(ContainersModel::IsServiceContainerRole);
    QTest::newRow("VPN") << QStringLiteral("vpnContainers") << int(ContainersModel::IsVpnContainerRole);
}

// The shared filter sets of the containers model, as a page uses them.
void TestCompositionFrame::containersModelFilters()
{
    QFETCH(QString, filter);
    QFETCH(int, role);
    CompositionKit kit;
    const CompositionKit::FixtureServers ids = kit.storeFixtureServers();
    // The window is not loaded in this test, so no page selects a server. It is done here, before
    // the rows are read, so that the filter and the expected set are both worked out for the same
    // one.
    kit.core()->serversUiController()->setProcessedServerId(ids.own);
    QQmlComponent component(kit.engine());
    component.setData(QStringLiteral("import QtQuick\n"
                                     "import SortFilterProxyModel 0.2\n"
                                     "import ContainersModelFilters 1.0\n"
                                     "SortFilterProxyModel {\n"
                                     "    sourceModel: ContainersModel\n"
                                     "    filters: ContainersModelFilters.%1\n"
                                     "}\n")
                          .arg(filter)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/containersModelFilters.qml")));
    // The name ContainersModel in the text above is resolved through the root context, where the
    // kit's models are published.
    std::unique_ptr<QObject> proxy(component.create(kit.engine()->rootContext()));
    QVERIFY2(proxy, qPrintable(component.errorString()));
    auto *filtered = qobject_cast<QAbstractItemModel *>(proxy.get());
    QVERIFY(filtered);

    // Exactly the rows of the kind; the VPN set leaves out what can neither
    // be installed here nor is installed.
    const ContainersModel *all = kit.core()->containersModel();
    // The expected set is worked out from the source model's roles, without using the filter. It
    // holds container ids and not row numbers, because a row has another number in the filtered
    // model.
    QSet<int> expected;
    for (int row = 0; row < all->rowCount(); ++row) {
        const QModelIndex index = all->index(row);
        bool passes = index.data(role).toBool();
        // A VPN container that is not installed needs both other flags: allowed but unsupported is
        // left out, allowed and supported stays. An installed one stays whatever those two say.
        if (role == ContainersModel::IsVpnContainerRole)
            passes = passes && (index.data(ContainersModel::IsInstalledRole).toBool() ||
                                (index.data(ContainersModel::IsInstallationAllowedRole).toBool() &&
                                 index.data(ContainersModel::IsSupportedRole).toBool()));
        if (passes)
            expected.insert(index.data(ContainersModel::DockerContainerRole).toInt());
    }
    // Two empty sets would compare equal, so a fixture without a matching container would make the
    // test pass without checking anything.
    QVERIFY(!expected.isEmpty());
    QSet<int> shown;
    for (int row = 0; row < filtered->rowCount(); ++row)
        shown.insert(filtered->index(row, 0).data(ContainersModel::DockerContainerRole).toInt());
    QCOMPARE(shown, expected);
}

// An error shown on the pop-up is in the language loaded when it shows (its
// text is translated then), and in English again once the translation goes.
void TestCompositionFrame::errorTextIsTranslated()
{
    CompositionKit kit;
    QVERIFY(kit.load());
    QTranslator russian;
    // The test brings its own small catalogue and installs it directly, so the first half does not
    // depend on the translations the language controller loads.
    QVERIFY(russian.load(QStringLiteral(":/tests/compositionframe/errors_ru.qm")));
    QVERIFY(QCoreApplication::installTranslator(&russian));
    // Takes the translator out if a check fails and returns early. It is declared after the
    // translator and so runs while that object still exists.
    auto removeTranslation = qScopeGuard([&russian] { QCoreApplication::removeTranslator(&russian); });

    QObject *popup = nullptr;
    emit kit.core()->settingsUiController()->errorOccurred(tessaro::ErrorCode::ServerCheckFailed);
    QTRY_VERIFY(isOpen(kit, "errorPopup"));
    popup = kit.find(QStringLiteral("errorPopup"));
    QVERIFY(popup);
    // Only the end is compared, since the message has a part before the ". " that is not what this
    // test is about.
    QVERIFY2(popup->property("text").toString().endsWith(QStringLiteral(". Сбой проверки сервера")),
             qPrintable(popup->property("text").toString()));
    QMetaObject::invokeMethod(popup, "close");
    QTRY_VERIFY(!isOpen(kit, "errorPopup"));

    // The translation has to go in the middle of the test, for the English half. The guard is
    // dismissed first so that it does not remove the translator a second time at the end.
    removeTranslation.dismiss();
    QCoreApplication::removeTranslator(&russian);
    kit.core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
    emit kit.core()->settingsUiController()->errorOccurred(tessaro::ErrorCode::ServerCheckFailed);
    QTRY_VERIFY(isOpen(kit, "errorPopup"));
    // This comparison would hold in any language, as both sides are made under the same
    // translation. The literal ending checked after it is what pins the text to English.
    QCOMPARE(popup->property("text").toString(),
             PageController::errorMessageText(tessaro::ErrorCode::ServerCheckFailed));
    QVERIFY(popup->property("text").toString().endsWith(QStringLiteral(". Server check failed")));
}

// The generated moc source has to be included in this file, because the Q_OBJECT class is defined
// here and not in a header.
TESSARO_COMPOSITION_TEST_MAIN(TestCompositionFrame)
#include "tst_compositionframe.moc"
