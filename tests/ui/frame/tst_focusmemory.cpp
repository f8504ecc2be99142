// No key answers what the user does not see, through the real composition
// with real key presses: a question opened again starts on its answer that
// changes nothing, whatever was answered the time before; after an action
// the focus stays where the user works (the row that took the place of a
// removed one, the control an import or a save was started from), with its
// ring; a drawer, the file dialog and the captcha opened from a control
// start afresh at each opening and give the focus back to that control; and
// a drawer that slides in takes no Tab from its first control.

#include "core/catalogue/containerprops.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <memory>

using tessaro::DockerContainer;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::focusedControl;
using tessaro::uitest::nameOf;
using tessaro::uitest::sceneRect;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

QQuickItem *visualChild(QQuickItem *item, const QString &objectName)
{
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = visualChild(child, objectName))
            return found;
    }
    return nullptr;
}

// The named item inside a drawer or pop-up (several of a page's questions
// have answers of the same name).
QQuickItem *itemIn(QObject *popup, const QString &objectName)
{
    auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? visualChild(content, objectName) : nullptr;
}

// The focus is in the drawer or pop-up (on one of its controls or on
// itself, before the user moves it).
bool hasFocusIn(QQuickWindow *window, QObject *popup)
{
    auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    QQuickItem *popupItem = content ? content->parentItem() : nullptr;
    QQuickItem *focused = window->activeFocusItem();
    return popupItem && focused && (focused == popupItem || popupItem->isAncestorOf(focused));
}

void clickOn(QQuickWindow *window, QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, sceneRect(item).center().toPoint());
}

} // namespace

class tst_FocusMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reopenedQuestionStartsOnItsSafeAnswer_data();
    void reopenedQuestionStartsOnItsSafeAnswer();
    void answeredQuestionTakesNoKeyNextTime();
    void drawerStartsOnItsFirstControlAndGivesTheFocusBack_data();
    void drawerStartsOnItsFirstControlAndGivesTheFocusBack();
    void removedRowHandsTheFocusToItsNeighbour();
    void importAndSaveKeepTheFocusOnTheirButtons();
    void cancelledFileDialogGivesTheFocusBack_data();
    void cancelledFileDialogGivesTheFocusBack();
    void tabWhileADrawerSlidesInLandsOnItsFirstControl();
    void captchaStartsAfreshAndGivesTheFocusBack();
    void homeDrawerShowsTheChosenProtocol();
    void emptiedSiteFieldShowsNoError();

private:
    QQuickWindow *window() const { return m_kit->window(); }
    PageController *pages() const { return m_kit->core()->pageController(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), Qt::Key(key), modifiers);
    }
    void openPage(const QString &page);
    // The split tunnelling page with the sites typed into its field, each
    // added with Return.
    void openSitesWith(const QStringList &sites);
    int siteCount() const;
    bool isOpen(const QString &drawer) const { return m_user->isOpen(drawer); }
    void expectFocusWithRing(const QString &control);

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_FocusMemory::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_FocusMemory::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void tst_FocusMemory::openPage(const QString &page)
{
    const int value = QMetaEnum::fromType<PageLoader::PageEnum>().keyToValue(page.toLatin1().constData());
    QVERIFY(value >= 0);
    emit pages()->goToPage(PageLoader::PageEnum(value), false);
    QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    // A page that asks for its data as it opens (a gateway key) holds the
    // keys under its busy indicator until the answer comes.
    QObject *busy = m_kit->find(QStringLiteral("busyIndicator"));
    QVERIFY(busy);
    QTRY_VERIFY(!busy->property("visible").toBool());
}

void tst_FocusMemory::openSitesWith(const QStringList &sites)
{
    openPage(QStringLiteral("PageSettingsSplitTunneling"));
    for (const QString &site : sites) {
        QVERIFY2(m_user->typeInto(QStringLiteral("siteField"), site), qPrintable(m_user->lastError()));
        press(Qt::Key_Return);
    }
    QTRY_COMPARE(siteCount(), int(sites.size()));
}

int tst_FocusMemory::siteCount() const
{
    QObject *list = m_kit->find(QStringLiteral("sitesList"));
    return list ? list->property("count").toInt() : -1;
}

void tst_FocusMemory::expectFocusWithRing(const QString &control)
{
    QTRY_VERIFY(!m_user->isMoving());
    QTRY_COMPARE(nameOf(focusedControl(window())), control);
    QVERIFY2(focusedControl(window())->property("visualFocus").toBool(),
             qPrintable(control + QStringLiteral(" shows no focus ring")));
}

void tst_FocusMemory::reopenedQuestionStartsOnItsSafeAnswer_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("container");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("drawer");
    // False where the question's other answer is itself a choice (it opens
    // a file dialog): the question is then left with Escape only.
    QTest::addColumn<bool>("noAnswerCloses");
    // True for a question the program asks by itself (a connection to a
    // subscription it no longer supports) over the control the user is on.
    QTest::addColumn<bool>("asked");
    const QString own = QStringLiteral("own");
    const QString readOnly = QStringLiteral("readOnly");
    const QString gateway = QStringLiteral("gateway");
    const int none = -1;
    const int wireGuard = int(DockerContainer::WireGuard);
    const auto row = [](const char *name, const char *page, const char *tab, const QString &server, int container,
                        const char *opener, const char *drawer, bool noAnswerCloses = true, bool asked = false) {
        QTest::newRow(name) << QString::fromLatin1(page) << QString::fromLatin1(tab) << server << container
                            << QString::fromLatin1(opener) << QString::fromLatin1(drawer) << noAnswerCloses << asked;
    };
    row("reset settings", "PageSettingsApplication", "", own, none, "resetSettingsButton", "resetSettingsDrawer");
    row("remove server", "PageSettingsServerInfo", "managementTab", own, none, "removeServerButton",
        "serverDataQuestionDrawer");
    row("clear logs", "PageSettingsLogging", "", own, none, "clearLogsButton", "clearLogsDrawer");
    row("clear site list", "PageSettingsSplitTunneling", "", own, none, "clearSitesButton", "clearSitesDrawer");
    row("remove protocol", "PageSettingsServerProtocol", "", own, wireGuard, "removeContainerButton",
        "serverProtocolQuestionDrawer");
    row("clear protocol profile", "PageSettingsServerProtocol", "", readOnly, wireGuard, "clearProfileButton",
        "serverProtocolQuestionDrawer");
    row("remove protocol from its raw page", "PageProtocolRaw", "", own, wireGuard, "removeContainerButton",
        "protocolRawQuestionDrawer");
    row("remove dns service", "PageServiceDnsSettings", "", own, int(DockerContainer::Dns), "dnsRemoveButton",
        "dnsRemoveQuestionDrawer");
    row("remove gateway service", "PageSettingsApiServerInfo", "", gateway, none, "removeApiServerButton",
        "apiServerInfoQuestionDrawer");
    row("unlink this device", "PageSettingsApiServerInfo", "", gateway, none, "unlinkDeviceButton",
        "apiServerInfoQuestionDrawer");
    row("reload gateway config", "PageSettingsApiServerInfo", "", gateway, none, "reloadApiConfigButton",
        "apiServerInfoQuestionDrawer");
    row("kill switch import or save", "PageSettingsKillSwitchExceptions", "", own, none, "importExportDnsButton",
        "importExportDnsDrawer", false);
    row("unsupported subscription", "PageHome", "", gateway, none, "connectButton", "questionDrawer", true, true);
}

// A question opened by keys and cancelled by keys, then opened again: the
// first Tab lands on its answer that changes nothing each time, with its
// ring, and Return there changes nothing; the focus comes back to the
// control the question was opened from. Opened once more with Return
// alone pressed in it, nothing is answered; and once by the mouse, its
// answer that changes nothing clicked.
void tst_FocusMemory::reopenedQuestionStartsOnItsSafeAnswer()
{
    QFETCH(QString, page);
    QFETCH(QString, tab);
    QFETCH(QString, server);
    QFETCH(int, container);
    QFETCH(QString, opener);
    QFETCH(QString, drawer);
    QFETCH(bool, noAnswerCloses);
    QFETCH(bool, asked);
    const CompositionKit::FixtureServers servers = m_kit->storeFixtureServers();
    const int stored = m_kit->core()->serversRepository()->serversCount();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    const QString serverId = server == QLatin1String("readOnly")  ? servers.readOnly
                             : server == QLatin1String("gateway") ? servers.gateway
                                                                  : servers.own;
    m_kit->core()->serversUiController()->setProcessedServerId(serverId);
    if (container >= 0)
        m_kit->core()->serversUiController()->setProcessedContainerIndex(container);
    const QStringList serversBefore = m_kit->core()->serversRepository()->serverIds();
    if (page == QLatin1String("PageSettingsSplitTunneling"))
        openSitesWith({QStringLiteral("example.com")});
    else if (page != QLatin1String("PageHome"))
        openPage(page);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(!m_user->isMoving());
    const auto open = [&] {
        if (asked)
            emit pages()->unsupportedConnectDrawerRequested();
        else
            press(Qt::Key_Return);
    };
    if (!tab.isEmpty()) {
        QVERIFY2(m_user->click(tab), qPrintable(m_user->lastError()));
        QTRY_VERIFY(!m_user->isMoving());
    }
    QVERIFY2(m_user->stepFocusTo(opener, Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    for (int opening = 1; opening <= 4; ++opening) {
        open();
        QTRY_VERIFY(isOpen(drawer) && !m_user->isMoving());
        if (opening == 4) {
            // Return alone answers nothing: the focus is on no answer.
            press(Qt::Key_Return);
            QTest::qWait(300);
            QVERIFY(isOpen(drawer));
        }
        press(Qt::Key_Tab);
        expectFocusWithRing(QStringLiteral("questionDrawerNoButton"));
        if (opening == 1)
            QVERIFY(!m_kit->saveScreenshot(QStringLiteral("question-reopened-") + opener).isEmpty());
        if (opening == 2 || !noAnswerCloses) {
            // Escape closes it as the answer that changes nothing does.
            press(Qt::Key_Escape);
        } else {
            press(Qt::Key_Return);
        }
        QTRY_VERIFY(!isOpen(drawer));
        expectFocusWithRing(opener);
    }
    // By the mouse.
    if (asked)
        open();
    else
        QVERIFY2(m_user->click(opener), qPrintable(m_user->lastError()));
    QTRY_VERIFY(isOpen(drawer) && !m_user->isMoving());
    if (noAnswerCloses) {
        QQuickItem *noButton = itemIn(m_kit->find(drawer), QStringLiteral("questionDrawerNoButton"));
        QVERIFY(noButton);
        clickOn(window(), noButton);
    } else {
        press(Qt::Key_Escape);
    }
    QTRY_VERIFY(!isOpen(drawer) && !m_user->isMoving());
    QTRY_COMPARE(nameOf(focusedControl(window())), opener);

    QCOMPARE(m_kit->core()->serversRepository()->serversCount(), stored);
    QCOMPARE(m_kit->core()->serversRepository()->serverIds(), serversBefore);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
    if (page == QLatin1String("PageSettingsSplitTunneling"))
        QCOMPARE(siteCount(), 1);
}

void tst_FocusMemory::drawerStartsOnItsFirstControlAndGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("drawer");
    // True for a drawer the program opens by itself (an update found) over
    // the control the user is on.
    QTest::addColumn<bool>("opensByItself");
    QTest::newRow("language") << QStringLiteral("PageSettingsApplication") << QStringLiteral("languageButton")
                              << QStringLiteral("languageDrawer") << false;
    QTest::newRow("installed applications")
        << QStringLiteral("PageSettingsAppSplitTunneling") << QStringLiteral("installedAppsButton")
        << QStringLiteral("installedAppsDrawer") << false;
    QTest::newRow("changelog") << QStringLiteral("PageSettingsAbout") << QStringLiteral("checkForUpdatesButton")
                               << QStringLiteral("changelogDrawer") << true;
}

// A drawer opened by keys: the first Tab lands on its first control; moved
// further and closed with Escape, the focus is back on the control it was
// opened from, with its ring; opened again, the first Tab lands on the same
// first control, not where the focus was left. Opened by the mouse, the
// focus is back on the opener when it closes as well.
void tst_FocusMemory::drawerStartsOnItsFirstControlAndGivesTheFocusBack()
{
    QFETCH(QString, page);
    QFETCH(QString, opener);
    QFETCH(QString, drawer);
    QFETCH(bool, opensByItself);
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openPage(page);
    if (QTest::currentTestFailed())
        return;
    QObject *drawerObject = m_kit->find(drawer);
    QVERIFY(drawerObject);
    auto *drawerContent = drawerObject->property("contentItem").value<QQuickItem *>();
    QVERIFY(drawerContent);
    QVERIFY2(m_user->stepFocusTo(opener, Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    const auto open = [&] {
        if (opensByItself)
            emit pages()->showChangelogDrawer();
        else
            press(Qt::Key_Return);
    };
    QString first;
    for (int opening = 1; opening <= 3; ++opening) {
        open();
        QTRY_VERIFY(isOpen(drawer) && !m_user->isMoving());
        // None of its controls has the focus before the user moves it.
        QQuickItem *before = focusedControl(window());
        QVERIFY2(!before || !drawerContent->isAncestorOf(before), qPrintable(nameOf(before)));
        press(Qt::Key_Tab);
        QTRY_VERIFY(focusedControl(window()));
        QQuickItem *control = focusedControl(window());
        QVERIFY2(drawerContent->isAncestorOf(control), qPrintable(nameOf(control)));
        if (opening == 1)
            first = nameOf(control);
        QCOMPARE(nameOf(control), first);
        QVERIFY(control->property("visualFocus").toBool());
        // Further in, where the next opening must not start.
        press(Qt::Key_Tab);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!isOpen(drawer));
        expectFocusWithRing(opener);
    }
    // By the mouse.
    if (opensByItself)
        open();
    else
        QVERIFY2(m_user->click(opener), qPrintable(m_user->lastError()));
    QTRY_VERIFY(isOpen(drawer) && !m_user->isMoving());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(drawer) && !m_user->isMoving());
    QTRY_COMPARE(nameOf(focusedControl(window())), opener);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
}

// "Clear site list" answered with Continue by keys; a site added again and
// the question opened again: Return alone answers nothing (the focus is on
// no answer until the user moves it there), and the site stays.
void tst_FocusMemory::answeredQuestionTakesNoKeyNextTime()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("clearSitesButton"), Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_VERIFY(isOpen(QStringLiteral("clearSitesDrawer")) && !m_user->isMoving());
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("questionDrawerYesButton"), Qt::Key_Tab, 3),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_COMPARE(siteCount(), 0);
    QTRY_VERIFY(!isOpen(QStringLiteral("clearSitesDrawer")) && !m_user->isMoving());

    QVERIFY2(m_user->typeInto(QStringLiteral("siteField"), QStringLiteral("example.org")),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_COMPARE(siteCount(), 1);
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("clearSitesButton"), Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_VERIFY(isOpen(QStringLiteral("clearSitesDrawer")) && !m_user->isMoving());
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    QTest::qWait(300);
    QCOMPARE(siteCount(), 1);
    QVERIFY(isOpen(QStringLiteral("clearSitesDrawer")));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(QStringLiteral("clearSitesDrawer")));
    QCOMPARE(siteCount(), 1);
}

// Return on a site's row asks whether to remove that site; answered, the
// focus goes to the row that took its place (the last row's place: the row
// before it), with its ring, and the page is not scrolled back to its top.
void tst_FocusMemory::removedRowHandsTheFocusToItsNeighbour()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    const QStringList sites{QStringLiteral("a.example.com"), QStringLiteral("b.example.com"),
                            QStringLiteral("c.example.com"), QStringLiteral("d.example.com")};
    openSitesWith(sites);
    if (QTest::currentTestFailed())
        return;
    const auto siteShownBy = [](QQuickItem *row) { return row ? row->property("text").toString() : QString(); };
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("siteItem1"), Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    QCOMPARE(siteShownBy(focusedControl(window())), sites.at(1));
    press(Qt::Key_Return);
    QVERIFY2(m_user->answer(QStringLiteral("removeSiteDrawer"), true), qPrintable(m_user->lastError()));
    QTRY_COMPARE(siteCount(), 3);
    QTRY_VERIFY(!m_user->isMoving());
    QTRY_COMPARE_WITH_TIMEOUT(siteShownBy(focusedControl(window())), sites.at(2), 2000);
    QVERIFY(focusedControl(window())->property("visualFocus").toBool());
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("site-removed-focus-on-next")).isEmpty());

    // The last row: the one before it.
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("siteItem2"), Qt::Key_Tab, 5), qPrintable(m_user->lastError()));
    QCOMPARE(siteShownBy(focusedControl(window())), sites.at(3));
    press(Qt::Key_Return);
    QVERIFY2(m_user->answer(QStringLiteral("removeSiteDrawer"), true), qPrintable(m_user->lastError()));
    QTRY_COMPARE(siteCount(), 2);
    QTRY_COMPARE(siteShownBy(focusedControl(window())), sites.at(2));
    QVERIFY(focusedControl(window())->property("visualFocus").toBool());
    // Tab goes on from there, to the control after the list.
    press(Qt::Key_Tab);
    QCOMPARE(nameOf(focusedControl(window())), QStringLiteral("importSitesButton"));
}

// An import and a save started with Return: the file dialog and the
// import's question answered, the focus is on the control each was started
// from, with its ring.
void tst_FocusMemory::importAndSaveKeepTheFocusOnTheirButtons()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    const QString folder = tessaro::test::scratchDir() + QStringLiteral("/focus-memory");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString sitesFile = folder + QStringLiteral("/sites.json");
    {
        QFile file(sitesFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"([{"hostname":"imported.example.com","ip":""}])");
    }
    openSitesWith({QStringLiteral("a.example.com")});
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(m_user->stepFocusTo(QStringLiteral("importSitesButton"), Qt::Key_Tab, 40),
             qPrintable(m_user->lastError()));
    QVERIFY2(m_user->answerFileDialog(sitesFile), qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_VERIFY(isOpen(QStringLiteral("importSitesDrawer")) && !m_user->isMoving());
    press(Qt::Key_Tab);
    expectFocusWithRing(QStringLiteral("questionDrawerNoButton"));
    press(Qt::Key_Return);
    QTRY_COMPARE(siteCount(), 2);
    expectFocusWithRing(QStringLiteral("importSitesButton"));

    const QString saved = folder + QStringLiteral("/saved-sites.json");
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("exportSitesButton"), Qt::Key_Tab, 3), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->answerFileDialog(saved), qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_VERIFY(QFile::exists(saved));
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("mainFileDialog")));
    // The saved file's folder is opened, or a pop-up says it could not be:
    // closed by keys, the focus goes back as well.
    QTRY_VERIFY(!m_user->isMoving());
    if (m_user->isOpen(QStringLiteral("errorPopup"))) {
        QTRY_COMPARE(nameOf(focusedControl(window())), QStringLiteral("errorPopupCloseButton"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    }
    expectFocusWithRing(QStringLiteral("exportSitesButton"));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("sites-saved-focus")).isEmpty());
    QDir(folder).removeRecursively();
}

void tst_FocusMemory::cancelledFileDialogGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("opener");
    // The drawer the file dialog is asked for from, and the Tabs to its
    // answer that opens the dialog; none when the opener opens it.
    QTest::addColumn<QString>("drawer");
    QTest::addColumn<int>("tabs");
    QTest::newRow("subscription key saved")
        << QStringLiteral("PageSettingsApiSubscriptionKey") << QStringLiteral("gateway")
        << QStringLiteral("saveKeyButton") << QString() << 0;
    QTest::newRow("kill switch addresses saved")
        << QStringLiteral("PageSettingsKillSwitchExceptions") << QStringLiteral("own")
        << QStringLiteral("importExportDnsButton") << QStringLiteral("importExportDnsDrawer") << 1;
    QTest::newRow("kill switch addresses imported")
        << QStringLiteral("PageSettingsKillSwitchExceptions") << QStringLiteral("own")
        << QStringLiteral("importExportDnsButton") << QStringLiteral("importExportDnsDrawer") << 2;
    QTest::newRow("application added") << QStringLiteral("PageSettingsAppSplitTunneling") << QStringLiteral("own")
                                       << QStringLiteral("addAppButton") << QString() << 0;
}

// The file dialog asked for by keys and left with Escape, twice, then once
// by the mouse and left with its close button: the keys were in the dialog
// while it showed, and the focus is back on the control it was asked for
// from, with its ring after keys; nothing was saved or added.
void tst_FocusMemory::cancelledFileDialogGivesTheFocusBack()
{
    QFETCH(QString, page);
    QFETCH(QString, server);
    QFETCH(QString, opener);
    QFETCH(QString, drawer);
    QFETCH(int, tabs);
    const CompositionKit::FixtureServers servers = m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    m_kit->core()->serversUiController()->setProcessedServerId(server == QLatin1String("gateway") ? servers.gateway
                                                                                                  : servers.own);
    openPage(page);
    if (QTest::currentTestFailed())
        return;
    QObject *dialog = m_kit->find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    // The dialog runs while the key or click that asked for it is handled:
    // it is left from a timer once it shows.
    QTimer leaver;
    leaver.setInterval(20);
    QString focusInDialog;
    bool byMouse = false;
    bool cancelClicked = true;
    connect(&leaver, &QTimer::timeout, this, [&] {
        if (!dialog->property("opened").toBool() || m_user->isMoving())
            return;
        leaver.stop();
        focusInDialog = hasFocusIn(window(), dialog) ? QStringLiteral("in") : nameOf(focusedControl(window()));
        if (byMouse) {
            cancelClicked = m_user->click(QStringLiteral("fileDialogCancelButton"));
            if (!cancelClicked)
                QMetaObject::invokeMethod(dialog, "reject");
        } else {
            QTest::keyClick(window(), Qt::Key_Escape);
        }
    });
    QVERIFY2(m_user->stepFocusTo(opener, Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        byMouse = attempt == 3;
        focusInDialog.clear();
        leaver.start();
        if (drawer.isEmpty()) {
            if (byMouse)
                QVERIFY2(m_user->click(opener), qPrintable(m_user->lastError()));
            else
                press(Qt::Key_Return);
        } else {
            if (byMouse)
                QVERIFY2(m_user->click(opener), qPrintable(m_user->lastError()));
            else
                press(Qt::Key_Return);
            QTRY_VERIFY(isOpen(drawer) && !m_user->isMoving());
            if (byMouse) {
                QVERIFY2(m_user->click(tabs == 1 ? QStringLiteral("questionDrawerNoButton")
                                                 : QStringLiteral("questionDrawerYesButton")),
                         qPrintable(m_user->lastError()));
            } else {
                for (int i = 0; i < tabs; ++i)
                    press(Qt::Key_Tab);
                press(Qt::Key_Return);
            }
        }
        QTRY_COMPARE(focusInDialog, QStringLiteral("in"));
        QTRY_VERIFY(!dialog->property("opened").toBool());
        QVERIFY2(cancelClicked, qPrintable(m_user->lastError()));
        if (!drawer.isEmpty())
            QTRY_VERIFY(!isOpen(drawer));
        if (byMouse)
            QTRY_COMPARE(nameOf(focusedControl(window())), opener);
        else
            expectFocusWithRing(opener);
        QVERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    }
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
}

// Tab pressed at once after Return opened a question, while the drawer
// still slides in: the focus lands on the question's first answer, the one
// that changes nothing.
void tst_FocusMemory::tabWhileADrawerSlidesInLandsOnItsFirstControl()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openPage(QStringLiteral("PageSettingsApplication"));
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("resetSettingsButton"), Qt::Key_Tab, 40),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QVERIFY(m_user->isMoving());
    press(Qt::Key_Tab);
    QTRY_VERIFY(isOpen(QStringLiteral("resetSettingsDrawer")) && !m_user->isMoving());
    expectFocusWithRing(QStringLiteral("questionDrawerNoButton"));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(QStringLiteral("resetSettingsDrawer")));
}

// The captcha asked for while the user is on a control by keys: the keys
// are in it, and the first Tab of each showing lands on the same control of
// its own, not on the one the user left it on; Escape gives the focus back to the control, with its ring; shown
// once more and closed with a click on its close button, the focus is back
// there as well.
void tst_FocusMemory::captchaStartsAfreshAndGivesTheFocusBack()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openPage(QStringLiteral("PageSettingsApplication"));
    if (QTest::currentTestFailed())
        return;
    const QString opener = QStringLiteral("resetSettingsButton");
    QVERIFY2(m_user->stepFocusTo(opener, Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    QObject *captcha = m_kit->find(QStringLiteral("captchaDialog"));
    QVERIFY(captcha);
    auto *content = captcha->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    const auto ask = [this](const QString &id) {
        emit m_kit->core()->subscriptionUiController()->captchaRequired(id, QString(), QString());
    };
    QString first;
    for (int showing = 1; showing <= 3; ++showing) {
        ask(QStringLiteral("c%1").arg(showing));
        QTRY_VERIFY(captcha->property("opened").toBool() && !m_user->isMoving());
        QTRY_VERIFY(hasFocusIn(window(), captcha));
        press(Qt::Key_Tab);
        QVERIFY(focusedControl(window()) && content->isAncestorOf(focusedControl(window())));
        if (showing == 1)
            first = nameOf(focusedControl(window()));
        QCOMPARE(nameOf(focusedControl(window())), first);
        QVERIFY(focusedControl(window())->property("visualFocus").toBool());
        // Further in, where the next showing must not start.
        press(Qt::Key_Tab);
        QVERIFY(nameOf(focusedControl(window())) != first);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!captcha->property("visible").toBool());
        expectFocusWithRing(opener);
    }
    ask(QStringLiteral("c4"));
    QTRY_VERIFY(captcha->property("opened").toBool() && !m_user->isMoving());
    QVERIFY2(m_user->click(QStringLiteral("captchaCloseButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!captcha->property("visible").toBool());
    QTRY_COMPARE(nameOf(focusedControl(window())), opener);
    QVERIFY(!isOpen(QStringLiteral("resetSettingsDrawer")));
}

// The home page's drawer opened again after its protocol list was scrolled
// away from the chosen protocol: the chosen row is in view again.
void tst_FocusMemory::homeDrawerShowsTheChosenProtocol()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QVERIFY2(m_user->click(QStringLiteral("defaultServerButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(isOpen(QStringLiteral("serversDrawer")) && !m_user->isMoving());
    QQuickItem *list = m_kit->item(QStringLiteral("protocolChoice"));
    QVERIFY(list);
    QTRY_VERIFY(list->property("count").toInt() > 4);
    // The last protocol becomes the chosen one.
    const int last = list->property("count").toInt() - 1;
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    const QString lastRow = QStringLiteral("protocolChoiceItem%1").arg(last);
    QTRY_VERIFY(m_kit->item(lastRow));
    QVERIFY2(m_user->click(lastRow), qPrintable(m_user->lastError()));
    QTRY_COMPARE(list->property("selectedIndex").toInt(), last);
    // Scrolled back to the top, as a user scrolls, and closed.
    list->setProperty("contentY", 0);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(QStringLiteral("serversDrawer")) && !m_user->isMoving());

    QVERIFY2(m_user->click(QStringLiteral("defaultServerButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(isOpen(QStringLiteral("serversDrawer")) && !m_user->isMoving());
    QQuickItem *chosen = m_kit->item(lastRow);
    QVERIFY(chosen);
    QTRY_VERIFY2(sceneRect(list).contains(sceneRect(chosen)),
                 qPrintable(QStringLiteral("the chosen row at %1, the list from %2 to %3")
                                .arg(sceneRect(chosen).top())
                                .arg(sceneRect(list).top())
                                .arg(sceneRect(list).bottom())));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("home-drawer-reopened")).isEmpty());
}

// A site the field refuses shows the error; emptied with the keys, the
// field shows none.
void tst_FocusMemory::emptiedSiteFieldShowsNoError()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openPage(QStringLiteral("PageSettingsSplitTunneling"));
    QObject *field = m_kit->find(QStringLiteral("siteField"));
    QVERIFY(field);
    QVERIFY2(m_user->typeInto(QStringLiteral("siteField"), QStringLiteral("not a site")),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_VERIFY(!field->property("errorText").toString().isEmpty());
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    QTRY_COMPARE(m_user->textOf(QStringLiteral("siteFieldInput")), QString());
    QCOMPARE(field->property("errorText").toString(), QString());
    QCOMPARE(siteCount(), 0);
}

TESSARO_COMPOSITION_TEST_MAIN(tst_FocusMemory)
#include "tst_focusmemory.moc"
