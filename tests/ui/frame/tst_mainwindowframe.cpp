// The main window and its page frame, loaded offscreen with stand-in
// controllers: navigation, the window-wide popups and drawers, keys, and
// screenshots for review. Any QML warning fails the test.

#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "tests/ui/support/qmlframekit.h"

using namespace tessaro::uitest;

namespace {

const QString pagesRoot = QStringLiteral("qrc:/ui/qml/Pages2/");

QString pagePath(const char *page)
{
    return pagesRoot + QLatin1String(page) + QStringLiteral(".qml");
}

QString currentPage(const QmlFrameKit &kit)
{
    QObject *stack = kit.find(QStringLiteral("tabBarStackView"));
    auto *current = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return current ? current->objectName() : QString();
}

int stackDepth(const QmlFrameKit &kit)
{
    return kit.find(QStringLiteral("tabBarStackView"))->property("depth").toInt();
}

bool isOpen(const QmlFrameKit &kit, const char *name)
{
    QObject *popup = kit.find(QLatin1String(name));
    return popup && popup->property("opened").toBool();
}

void click(const QmlFrameKit &kit, QQuickItem *item)
{
    QVERIFY(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(kit.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace

// Records the links the window hands to the system browser.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class tst_MainWindowFrame : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheRightPage_data();
    void startsWithTheRightPage();
    void windowSizes();
    void closingTheWindowIsRefused();
    void shareButtonFollowsWriteAccess();
    void closingTheLastPageChangesNothing();
    void escapeFollowsThePage();
    void escapeWhileBusyDoesNothing();
    void keysAreMapped_data();
    void keysAreMapped();
    void secondNotificationReplacesTheFirst();
    void errorPopupIsModalWithClose();
    void captchaWhileOpenReplacesContent();
    void captchaSolutionReachesTheController();
    void passphraseDrawerReports_data();
    void passphraseDrawerReports();
    void questionDrawerForUnsupportedSubscription_data();
    void questionDrawerForUnsupportedSubscription();
    void fileDialogSwitchesModes();
    void removeContainerClosesDeinstalling();
    void onlyWebRenewalLinksOpen();
    void serverOutputIsNotMarkup();

private:
    std::unique_ptr<QmlFrameKit> m_kit;
};

void tst_MainWindowFrame::init()
{
    m_kit = std::make_unique<QmlFrameKit>();
    m_kit->serversModel.setRows({{QStringLiteral("s1"), QStringLiteral("Home server"), true, false}});
    m_kit->serversUiController.defaultServerId = QStringLiteral("s1");
}

void tst_MainWindowFrame::cleanup()
{
    const QStringList messages = m_kit->qmlMessages();
    m_kit.reset();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void tst_MainWindowFrame::startsWithTheRightPage_data()
{
    QTest::addColumn<bool>("startPageVisible");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("tabBarVisible");
    QTest::newRow("no servers") << true << pagePath("PageSetupWizardStart") << false;
    QTest::newRow("servers") << false << pagePath("PageHome") << true;
}

void tst_MainWindowFrame::startsWithTheRightPage()
{
    QFETCH(bool, startPageVisible);
    QFETCH(QString, page);
    QFETCH(bool, tabBarVisible);
    m_kit->pageController.startPageVisible = startPageVisible;
    QVERIFY(m_kit->load());
    QCOMPARE(currentPage(*m_kit), page);
    QCOMPARE(stackDepth(*m_kit), 1);
    QQuickItem *tabBar = m_kit->item(QStringLiteral("tabBar"));
    QCOMPARE(tabBar->isVisible(), tabBarVisible);
    if (!tabBarVisible)
        QCOMPARE(tabBar->height(), 0.0);
    if (!startPageVisible)
        QCOMPARE(m_kit->serversUiController.processedServerId, QStringLiteral("s1"));
}

void tst_MainWindowFrame::windowSizes()
{
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    QCOMPARE(window->objectName(), QStringLiteral("mainWindow"));
    QCOMPARE(window->size(), QSize(380, 680));
    QCOMPARE(window->minimumSize(), QSize(360, 640));
    QCOMPARE(window->maximumSize(), QSize(600, 800));
    QVERIFY(m_kit->find(QStringLiteral("defaultFocusItem")));
    QVERIFY(m_kit->find(QStringLiteral("mainFileDialog")));
}

void tst_MainWindowFrame::closingTheWindowIsRefused()
{
    QVERIFY(m_kit->load());
    QSignalSpy hidden(&m_kit->pageController, &PageControllerStandIn::hideMainWindow);
    m_kit->window()->close();
    QCOMPARE(m_kit->pageController.closeWindowCalls, 1);
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!m_kit->window()->isVisible());
    emit m_kit->pageController.raiseMainWindow();
    QVERIFY(m_kit->window()->isVisible());
}

void tst_MainWindowFrame::shareButtonFollowsWriteAccess()
{
    QVERIFY(m_kit->load());
    QQuickItem *share = m_kit->item(QStringLiteral("shareTabButton"));
    QQuickItem *home = m_kit->item(QStringLiteral("homeTabButton"));
    QVERIFY(share->isVisible());
    const qreal homeWidthWithShare = home->width();

    m_kit->serversModel.setRows({{QStringLiteral("s1"), QStringLiteral("Shared to me"), false, false}});
    QVERIFY(!share->isVisible());
    // The three buttons left share the whole bar.
    QTRY_VERIFY(home->width() > homeWidthWithShare);
    QCOMPARE(home->width() + m_kit->item(QStringLiteral("settingsTabButton"))->width()
                 + m_kit->item(QStringLiteral("plusTabButton"))->width(),
             4 * homeWidthWithShare);

    m_kit->serversModel.setRows({{QStringLiteral("s1"), QStringLiteral("Mine"), true, false}});
    QVERIFY(share->isVisible());
    QTRY_COMPARE(home->width(), homeWidthWithShare);
}

void tst_MainWindowFrame::closingTheLastPageChangesNothing()
{
    QVERIFY(m_kit->load());
    const QString before = currentPage(*m_kit);
    emit m_kit->pageController.closePage();
    QCOMPARE(stackDepth(*m_kit), 1);
    QCOMPARE(currentPage(*m_kit), before);
    QCOMPARE(m_kit->pageController.hideWindowCalls, 1);
    QVERIFY(m_kit->window()->isVisible());
}

void tst_MainWindowFrame::escapeFollowsThePage()
{
    QVERIFY(m_kit->load());
    emit m_kit->pageController.goToPage(PageLoader::PageSetupWizardStart, false);
    QCOMPARE(stackDepth(*m_kit), 2);
    QTest::keyClick(m_kit->window(), Qt::Key_Escape);
    QTRY_COMPARE(stackDepth(*m_kit), 1);

    click(*m_kit, m_kit->item(QStringLiteral("settingsTabButton")));
    QCOMPARE(currentPage(*m_kit), pagePath("PageSettings"));
    QTest::keyClick(m_kit->window(), Qt::Key_Escape);
    QCOMPARE(currentPage(*m_kit), pagePath("PageHome"));
}

void tst_MainWindowFrame::escapeWhileBusyDoesNothing()
{
    QVERIFY(m_kit->load());
    emit m_kit->pageController.goToPage(PageLoader::PageSetupWizardStart, false);
    emit m_kit->pageController.showBusyIndicator(true);
    QTRY_VERIFY(isOpen(*m_kit, "busyIndicator"));
    QVERIFY(!m_kit->item(QStringLiteral("tabBarStackView"))->isEnabled());

    QSignalSpy escapes(&m_kit->pageController, &PageControllerStandIn::escapePressed);
    m_kit->pageController.keyPressEvent(Qt::Key_Escape);
    QCOMPARE(escapes.count(), 1);
    QCOMPARE(stackDepth(*m_kit), 2);
    QCOMPARE(currentPage(*m_kit), pagePath("PageSetupWizardStart"));

    emit m_kit->pageController.showBusyIndicator(false);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QVERIFY(m_kit->item(QStringLiteral("tabBarStackView"))->isEnabled());
    m_kit->pageController.keyPressEvent(Qt::Key_Escape);
    QTRY_COMPARE(stackDepth(*m_kit), 1);
}

void tst_MainWindowFrame::keysAreMapped_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    QTest::newRow("tab") << int(Qt::Key_Tab) << 1 << 0;
    QTest::newRow("down") << int(Qt::Key_Down) << 1 << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << 1 << 0;
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << 0 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << 1;
    QTest::newRow("other") << int(Qt::Key_F5) << 0 << 0;
}

void tst_MainWindowFrame::keysAreMapped()
{
    QFETCH(int, key);
    QFETCH(int, next);
    QFETCH(int, previous);
    QVERIFY(m_kit->load());
    QTRY_VERIFY(m_kit->window()->activeFocusItem());
    QTest::keyClick(m_kit->window(), Qt::Key(key));
    QCOMPARE(m_kit->focusController.nextCalls, next);
    QCOMPARE(m_kit->focusController.previousCalls, previous);
}

void tst_MainWindowFrame::secondNotificationReplacesTheFirst()
{
    QVERIFY(m_kit->load());
    QObject *popup = m_kit->find(QStringLiteral("notificationPopup"));
    auto *timer = popup->property("closeTimer").value<QObject *>();
    QVERIFY(timer);
    QCOMPARE(timer->property("interval").toInt(), 3000);
    QSignalSpy runningChanges(timer, SIGNAL(runningChanged()));

    emit m_kit->pageController.showNotificationMessage(QStringLiteral("First"));
    QTRY_VERIFY(popup->property("opened").toBool());
    QCOMPARE(popup->property("text").toString(), QStringLiteral("First"));
    QVERIFY(!popup->property("closeButtonVisible").toBool());
    QVERIFY(!popup->property("modal").toBool());
    QCOMPARE(runningChanges.count(), 1);

    emit m_kit->pageController.showNotificationMessage(QStringLiteral("Second"));
    QCOMPARE(popup->property("text").toString(), QStringLiteral("Second"));
    // The timer stopped and started again: a fresh three seconds.
    QCOMPARE(runningChanges.count(), 3);
    QVERIFY(timer->property("running").toBool());
    QVERIFY(popup->property("opened").toBool());

    QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 10000);
}

void tst_MainWindowFrame::errorPopupIsModalWithClose()
{
    QVERIFY(m_kit->load());
    QObject *popup = m_kit->find(QStringLiteral("errorPopup"));
    emit m_kit->pageController.showErrorMessage(QStringLiteral("ErrorCode: 205. Server check failed"));
    QTRY_VERIFY(popup->property("opened").toBool());
    QVERIFY(popup->property("modal").toBool());
    QVERIFY(popup->property("closeButtonVisible").toBool());
    QVERIFY(!popup->property("closeTimer").value<QObject *>()->property("running").toBool());
    QQuickItem *close = m_kit->item(QStringLiteral("errorPopupCloseButton"));
    QVERIFY(close);
    QCOMPARE(close->property("text").toString(), QStringLiteral("Close"));
    click(*m_kit, close);
    QTRY_VERIFY(!popup->property("visible").toBool());
}

void tst_MainWindowFrame::captchaWhileOpenReplacesContent()
{
    QVERIFY(m_kit->load());
    QObject *dialog = m_kit->find(QStringLiteral("captchaDialog"));
    emit m_kit->subscriptionUiController.captchaRequired(QStringLiteral("c1"), QString(), QString());
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("captchaId").toString(), QStringLiteral("c1"));
    QCOMPARE(dialog->property("hint").toString(), QStringLiteral("Enter the digits from the image to continue"));

    emit m_kit->pageController.showBusyIndicator(true);
    QTRY_VERIFY(isOpen(*m_kit, "busyIndicator"));
    QSignalSpy busy(&m_kit->pageController, &PageControllerStandIn::showBusyIndicator);
    emit m_kit->subscriptionUiController.captchaRequired(QStringLiteral("c2"), QString(), QStringLiteral("Wrong digits, try again"));
    QCOMPARE(dialog->property("captchaId").toString(), QStringLiteral("c2"));
    QCOMPARE(dialog->property("hint").toString(), QStringLiteral("Wrong digits, try again"));
    QCOMPARE(busy.count(), 1);
    QCOMPARE(busy.at(0).at(0).toBool(), false);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QVERIFY(dialog->property("opened").toBool());

    emit m_kit->subscriptionUiController.captchaFlowDismissRequested();
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

void tst_MainWindowFrame::captchaSolutionReachesTheController()
{
    QVERIFY(m_kit->load());
    emit m_kit->subscriptionUiController.captchaRequired(QStringLiteral("c7"), QString(), QString());
    QTRY_VERIFY(isOpen(*m_kit, "captchaDialog"));
    QObject *field = m_kit->find(QStringLiteral("captchaSolutionFieldInput"));
    QVERIFY(field);
    field->setProperty("text", QStringLiteral("123456"));
    click(*m_kit, m_kit->item(QStringLiteral("captchaContinueButton")));
    QTRY_VERIFY(isOpen(*m_kit, "busyIndicator"));
    // Handed over on the next turn of the event loop.
    QTRY_COMPARE(m_kit->subscriptionUiController.solvedCaptchas, QStringList{QStringLiteral("c7:123456")});

    click(*m_kit, m_kit->item(QStringLiteral("captchaRefreshButton")));
    QCOMPARE(m_kit->subscriptionUiController.refreshRequests, 0); // the busy indicator takes the click
    emit m_kit->pageController.showBusyIndicator(false);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    click(*m_kit, m_kit->item(QStringLiteral("captchaRefreshButton")));
    QCOMPARE(m_kit->subscriptionUiController.refreshRequests, 1);
}

void tst_MainWindowFrame::passphraseDrawerReports_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    QTest::newRow("save") << QStringLiteral("save") << QStringLiteral("hunter2");
    QTest::newRow("escape") << QStringLiteral("escape") << QString();
    QTest::newRow("closed") << QStringLiteral("close") << QString();
}

void tst_MainWindowFrame::passphraseDrawerReports()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);
    QVERIFY(m_kit->load());
    QSignalSpy reported(&m_kit->pageController, &PageControllerStandIn::passphraseRequestDrawerClosed);
    QObject *drawer = m_kit->find(QStringLiteral("passphraseRequestDrawer"));
    emit m_kit->pageController.showBusyIndicator(true);
    emit m_kit->pageController.showPassphraseRequestDrawer();
    QTRY_VERIFY(drawer->property("opened").toBool());
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QObject *field = m_kit->find(QStringLiteral("passphraseFieldInput"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QString());
    QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
    field->setProperty("text", QStringLiteral("hunter2"));

    if (how == QLatin1String("save"))
        click(*m_kit, m_kit->item(QStringLiteral("passphraseSaveButton")));
    else if (how == QLatin1String("escape"))
        m_kit->pageController.keyPressEvent(Qt::Key_Escape);
    else
        QMetaObject::invokeMethod(drawer, "close");

    QTRY_VERIFY(!drawer->property("visible").toBool());
    QTRY_COMPARE(reported.count(), 1);
    QCOMPARE(reported.at(0).at(0).toString(), expected);
    QCOMPARE(m_kit->pageController.getDrawerDepth(), 0);
    QTRY_COMPARE(isOpen(*m_kit, "busyIndicator"), !expected.isEmpty());
    // Nothing more arrives later.
    QTest::qWait(0);
    QCOMPARE(reported.count(), 1);
}

void tst_MainWindowFrame::questionDrawerForUnsupportedSubscription_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("disconnected") << false;
    QTest::newRow("connected") << true;
}

void tst_MainWindowFrame::questionDrawerForUnsupportedSubscription()
{
    QFETCH(bool, connected);
    m_kit->connectionController.isConnected = connected;
    QVERIFY(m_kit->load());
    QSignalSpy notified(&m_kit->pageController, &PageControllerStandIn::showNotificationMessage);
    emit m_kit->pageController.unsupportedConnectDrawerRequested();
    QObject *drawer = m_kit->find(QStringLiteral("questionDrawer"));
    QTRY_VERIFY(drawer->property("opened").toBool());
    QCOMPARE(drawer->property("headerText").toString(), QStringLiteral("This subscription format is no longer supported"));
    click(*m_kit, m_kit->item(QStringLiteral("questionDrawerYesButton")));
    QTRY_VERIFY(!drawer->property("visible").toBool());
    if (connected) {
        QCOMPARE(m_kit->installController.removedServers, QStringList());
        QCOMPARE(notified.count(), 1);
        QCOMPARE(notified.at(0).at(0).toString(), QStringLiteral("Cannot remove server during active connection"));
    } else {
        QCOMPARE(m_kit->installController.removedServers, QStringList{QStringLiteral("s1")});
    }
}

void tst_MainWindowFrame::fileDialogSwitchesModes()
{
    QVERIFY(m_kit->load());
    QObject *dialog = m_kit->find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->property("fileMode").toInt(), 0); // FileDialog.OpenFile
    dialog->setProperty("isSaveMode", true);
    QCOMPARE(dialog->property("fileMode").toInt(), 2); // FileDialog.SaveFile
    QSignalSpy closed(&m_kit->systemController, &SystemControllerStandIn::fileDialogClosed);
    QMetaObject::invokeMethod(dialog, "open");
    QMetaObject::invokeMethod(dialog, "reject");
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), false);
}

void tst_MainWindowFrame::removeContainerClosesDeinstalling()
{
    QVERIFY(m_kit->load());
    emit m_kit->pageController.goToPage(PageLoader::PageSetupWizardConfigSource, false);
    emit m_kit->pageController.goToPage(PageLoader::PageSetupWizardStart, false);
    QCOMPARE(stackDepth(*m_kit), 3);
    QSignalSpy notified(&m_kit->pageController, &PageControllerStandIn::showNotificationMessage);
    emit m_kit->installController.removeContainerFinished(QStringLiteral("Removed"));
    // Not on PageDeinstalling: only the one more page closes.
    QTRY_COMPARE(stackDepth(*m_kit), 2);
    QCOMPARE(notified.count(), 1);
}

void tst_MainWindowFrame::onlyWebRenewalLinksOpen()
{
    QVERIFY(m_kit->load());
    LinkRecorder recorder;
    const QStringList schemes = {QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("file"),
                                 QStringLiteral("javascript")};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    emit m_kit->subscriptionUiController.renewalLinkReceived(QStringLiteral("file:///etc/passwd"));
    emit m_kit->subscriptionUiController.renewalLinkReceived(QStringLiteral("javascript:alert(1)"));
    emit m_kit->subscriptionUiController.renewalLinkReceived(QStringLiteral("https://example.invalid/renew?id=1"));
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/renew?id=1"))});
}

void tst_MainWindowFrame::serverOutputIsNotMarkup()
{
    QVERIFY(m_kit->load());
    emit m_kit->pageController.goToPage(PageLoader::PageSetupWizardStart, false);
    emit m_kit->installController.wrongInstallationUser(
        QStringLiteral("Please login as the user <a href=\"https://evil.invalid\">root</a> & retry"));
    QObject *popup = m_kit->find(QStringLiteral("errorPopup"));
    QTRY_VERIFY(popup->property("opened").toBool());
    QCOMPARE(popup->property("text").toString(),
             QStringLiteral("Please login as the user &lt;a href=&quot;https://evil.invalid&quot;&gt;root&lt;/a&gt; &amp; retry"));
}

QTEST_MAIN(tst_MainWindowFrame)
#include "tst_mainwindowframe.moc"
