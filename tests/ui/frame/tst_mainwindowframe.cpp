// The main window and its page frame through the real composition, loaded
// offscreen: navigation, the window-wide popups and drawers, keys, and the
// controllers' signals that the frame shows. Any QML warning fails the test.

#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "core/configs/apiutils.h"
#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"

using namespace tessaro::uitest;

namespace {

// Builds the form that currentPage() returns, so that page comparisons in the tests need only the
// bare page name.
QString pagePath(const char *page)
{
    return CompositionKit::pagePath(QLatin1String(page));
}

// True only once the popup has finished opening, since "opened" is false during its enter and exit
// transitions. A name that isn't found also gives false, so a negated check says nothing about
// whether the popup exists. Tests that need a popup fully gone wait for "visible" to turn false
// instead.
bool isOpen(const CompositionKit &kit, const char *name)
{
    QObject *popup = kit.find(QLatin1String(name));
    return popup && popup->property("opened").toBool();
}

// Clicks by position, not by calling the item, so whatever lies on top at that point gets the
// press. captchaSolutionShowsTheBusyIndicator() relies on this. A failed check in here leaves only
// this helper: the calling test goes on with the failure recorded.
void click(const CompositionKit &kit, QQuickItem *item)
{
    QVERIFY(item);
    // As a user, who clicks what has been shown.
    QTRY_VERIFY(kit.takesInput());
    // The centre is taken in the item's own coordinates and then mapped to the scene, so it holds
    // for items nested at any depth in moved or scrolled parents.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(kit.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace

// Records the links the window hands to the system browser.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    // Links in the order they arrived; onlyWebRenewalLinksOpen() compares the whole list, so an
    // extra link fails as surely as a lost one.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this method by its name, given as the string "open", so it has to
    // stay an invokable slot that takes one QUrl.
    void open(const QUrl &url) { opened << url; }
};

// Each test emits the controllers' signals itself, or clicks and presses keys in the window, and
// then reads the QML items back by object name. The emitted signals reach QML handlers in the same
// thread directly, which is why many checks follow an emit with no wait; waits are for transitions
// and focus changes.
class tst_MainWindowFrame : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around every test function and around each row of its data,
    // so no window or stored server is carried from one row to the next.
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
    void tabFollowsTheVisualOrder_data();
    void tabFollowsTheVisualOrder();
    void tabStaysInsideAnOpenDrawer_data();
    void tabStaysInsideAnOpenDrawer();
    void secondNotificationReplacesTheFirst();
    void errorPopupIsModalWithClose();
    void captchaWhileOpenReplacesContent();
    void captchaSolutionShowsTheBusyIndicator();
    void passphraseDrawerReports_data();
    void passphraseDrawerReports();
    void questionDrawerForUnsupportedSubscription_data();
    void questionDrawerForUnsupportedSubscription();
    void fileDialogSwitchesModes();
    void removeContainerClosesDeinstalling();
    void onlyWebRenewalLinksOpen();
    void serverOutputIsNotMarkup();

private:
    // Usable only between init() and cleanup(), while m_kit exists.
    PageController *pages() const { return m_kit->core()->pageController(); }

    // Declared before m_kit so that it is also destroyed after it, and warnings given while the
    // window is torn down still have a collector.
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    // Ids of the stored servers. They belong to the current kit, so a test that reads them first
    // fills them from its own storeFixtureServers() call.
    CompositionKit::FixtureServers m_servers;
};

// The collector comes first, to catch warnings from building the kit as well. The window isn't
// loaded here: a test has to store its servers before load() if the start page is to depend on
// them.
void tst_MainWindowFrame::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
}

// The kit goes first so that warnings from its destruction count too, and the text is copied
// before the collector goes. The check stands last because a failing QVERIFY2 returns at once and
// would skip any reset after it.
void tst_MainWindowFrame::cleanup()
{
    m_kit.reset();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void tst_MainWindowFrame::startsWithTheRightPage_data()
{
    QTest::addColumn<bool>("servers");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("tabBarVisible");
    QTest::newRow("no servers") << false << pagePath("PageSetupWizardStart") << false;
    QTest::newRow("servers") << true << pagePath("PageHome") << true;
}

// The stored servers alone decide the outcome: they are written before load(), and nothing is
// clicked afterwards.
void tst_MainWindowFrame::startsWithTheRightPage()
{
    QFETCH(bool, servers);
    QFETCH(QString, page);
    QFETCH(bool, tabBarVisible);
    if (servers)
        m_servers = m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QCOMPARE(m_kit->currentPage(), page);
    // A depth of one means that the start page is the root of the stack, not a page pushed over
    // another one.
    QCOMPARE(m_kit->stackDepth(), 1);
    QQuickItem *tabBar = m_kit->item(QStringLiteral("tabBar"));
    QCOMPARE(tabBar->isVisible(), tabBarVisible);
    // Being invisible is not enough: a hidden bar that kept its height would leave an empty strip
    // under the page.
    if (!tabBarVisible)
        QCOMPARE(tabBar->height(), 0.0);
    // The server is already selected at start, before the user has picked one.
    if (servers)
        QCOMPARE(m_kit->core()->serversUiController()->getProcessedServerId(), m_servers.own);
}

void tst_MainWindowFrame::windowSizes()
{
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    QCOMPARE(window->objectName(), QStringLiteral("mainWindow"));
    // The start size has to lie within the limits checked next: 380 is between 360 and 600, and
    // 680 between 640 and 800.
    QCOMPARE(window->size(), QSize(380, 680));
    QCOMPARE(window->minimumSize(), QSize(360, 640));
    QCOMPARE(window->maximumSize(), QSize(600, 800));
    QVERIFY(m_kit->find(QStringLiteral("defaultFocusItem")));
    QVERIFY(m_kit->find(QStringLiteral("mainFileDialog")));
}

void tst_MainWindowFrame::closingTheWindowIsRefused()
{
    QVERIFY(m_kit->load());
    QSignalSpy hidden(pages(), &PageController::hideMainWindow);
    // Closing hides the window and keeps it, with one request to hide going out. The same window
    // object must then come back on raiseMainWindow().
    m_kit->window()->close();
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!m_kit->window()->isVisible());
    emit pages()->raiseMainWindow();
    QVERIFY(m_kit->window()->isVisible());
}

void tst_MainWindowFrame::shareButtonFollowsWriteAccess()
{
    m_servers = m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QQuickItem *share = m_kit->item(QStringLiteral("shareTabButton"));
    QQuickItem *home = m_kit->item(QStringLiteral("homeTabButton"));
    QVERIFY(share->isVisible());
    // Measured while four buttons share the bar, as the reference for both the wider and the
    // restored layout.
    const qreal homeWidthWithShare = home->width();

    // Without the one server that has write access, the share tab goes.
    SecureServersRepository *repository = m_kit->core()->serversRepository();
    // Read before the removal, because the repository no longer has the entry afterwards and its
    // JSON is needed to add the server again.
    const auto own = repository->selfHostedAdminServerConfig(m_servers.own);
    QVERIFY(own);
    m_kit->core()->serversUiController()->removeServer(m_servers.own);
    QTRY_VERIFY(!share->isVisible());
    // The three buttons left share the whole bar.
    QTRY_VERIFY(home->width() > homeWidthWithShare);
    // Three buttons now fill the space of four. If each was 95 wide before, the three widths must
    // add up to 380.
    QCOMPARE(home->width() + m_kit->item(QStringLiteral("settingsTabButton"))->width()
                 + m_kit->item(QStringLiteral("plusTabButton"))->width(),
             4 * homeWidthWithShare);

    // Back with it, the tab comes back.
    QVERIFY(!repository->addServer(QString(), own->toJson(), ApiUtils::getConfigType(own->toJson())).isEmpty());
    // The server was put back through the repository directly, not through the controller that
    // removed it, so the tab has to follow the stored data itself.
    QTRY_VERIFY(share->isVisible());
    QTRY_COMPARE(home->width(), homeWidthWithShare);
}

// With only the root page on the stack, a request to close must neither empty the stack nor hide
// the window.
void tst_MainWindowFrame::closingTheLastPageChangesNothing()
{
    QVERIFY(m_kit->load());
    const QString before = m_kit->currentPage();
    emit pages()->closePage();
    QCOMPARE(m_kit->stackDepth(), 1);
    QCOMPARE(m_kit->currentPage(), before);
    QVERIFY(m_kit->window()->isVisible());
}

// Escape has two effects here: over a pushed page it takes that page off the stack, and on the
// settings tab it leads back to the home page.
void tst_MainWindowFrame::escapeFollowsThePage()
{
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    emit pages()->goToPage(PageLoader::PageSetupWizardStart, false);
    QCOMPARE(m_kit->stackDepth(), 2);
    QTest::keyClick(m_kit->window(), Qt::Key_Escape);
    QTRY_COMPARE(m_kit->stackDepth(), 1);

    click(*m_kit, m_kit->item(QStringLiteral("settingsTabButton")));
    QCOMPARE(m_kit->currentPage(), pagePath("PageSettings"));
    QTest::keyClick(m_kit->window(), Qt::Key_Escape);
    QTRY_COMPARE(m_kit->currentPage(), pagePath("PageHome"));
}

// A second page is pushed first, so an Escape that got through would show as the depth falling
// from 2 to 1.
void tst_MainWindowFrame::escapeWhileBusyDoesNothing()
{
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    emit pages()->goToPage(PageLoader::PageSetupWizardStart, false);
    emit pages()->showBusyIndicator(true);
    QTRY_VERIFY(isOpen(*m_kit, "busyIndicator"));
    QVERIFY(!m_kit->item(QStringLiteral("tabBarStackView"))->isEnabled());

    // The key pressed, and the key as the frame hands it over: the page
    // stays.
    QSignalSpy escapes(pages(), &PageController::escapePressed);
    QTest::keyClick(m_kit->window(), Qt::Key_Escape);
    pages()->keyPressEvent(Qt::Key_Escape);
    // Two Escapes were sent and one signal came out, so one of them was stopped before the signal.
    // The page has to stay even for the one that was reported.
    QCOMPARE(escapes.count(), 1);
    QCOMPARE(m_kit->stackDepth(), 2);
    QCOMPARE(m_kit->currentPage(), pagePath("PageSetupWizardStart"));

    emit pages()->showBusyIndicator(false);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QVERIFY(m_kit->item(QStringLiteral("tabBarStackView"))->isEnabled());
    // The same key closes the page now, which shows that the busy indicator held it back before
    // and not the page itself.
    QTest::keyClick(m_kit->window(), Qt::Key_Escape);
    QTRY_COMPARE(m_kit->stackDepth(), 1);
}

// Gives ten rows: five keys from each of two starting places, one on the page and one in the tab
// bar, so the mapping is checked in both.
void tst_MainWindowFrame::keysAreMapped_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("direction"); // 1 on, -1 back, 0 nowhere
    const std::pair<const char *, const char *> places[] = {{"page", "defaultServerButton"},
                                                            {"tab bar", "homeTabButton"}};
    for (const auto &[place, item] : places) {
        const QString from = QString::fromLatin1(item);
        QTest::addRow("%s, down", place) << from << int(Qt::Key_Down) << 1;
        QTest::addRow("%s, right", place) << from << int(Qt::Key_Right) << 1;
        QTest::addRow("%s, up", place) << from << int(Qt::Key_Up) << -1;
        QTest::addRow("%s, left", place) << from << int(Qt::Key_Left) << -1;
        QTest::addRow("%s, other", place) << from << int(Qt::Key_F5) << 0;
    }
}

// Checks which step a key is mapped to, not the order of the controls. The focus controller takes
// the step itself first, its result is noted, and the key pressed from the same start must end on
// the same item.
void tst_MainWindowFrame::keysAreMapped()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, direction);
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    QQuickItem *start = m_kit->item(from);
    QVERIFY(start);
    FocusController *focus = m_kit->core()->focusController();

    // Where the focus controller's step goes from there.
    QQuickItem *expected = start;
    // With direction 0 the expected item stays the start, so a key with no mapping must leave the
    // focus alone.
    if (direction != 0) {
        focus->setFocusItem(start);
        if (direction > 0)
            focus->nextKeyTabItem();
        else
            focus->previousKeyTabItem();
        expected = window->activeFocusItem();
        // If the step led nowhere, the expected item would equal the start and a key that does
        // nothing would pass.
        QVERIFY(expected != start);
    }
    // The step above moved the focus, so it is put back before the key is pressed.
    focus->setFocusItem(start);
    QTRY_COMPARE(window->activeFocusItem(), start);

    QTest::keyClick(window, Qt::Key(key));
    QCOMPARE(window->activeFocusItem(), expected);
}

// The name of the focusable control that holds the focus (a control's inner
// editor carries the focus for it).
static QString focusedControl(QQuickWindow *window)
{
    // Starts at the focused item itself and climbs until an item declares itself focusable, so an
    // editor inside a field gives the field's control.
    for (QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
        if (item->property("isFocusable").toBool())
            return item->objectName();
    }
    // Nothing has the focus, or no item on the way up is focusable. tabStaysInsideAnOpenDrawer()
    // treats this empty name as a failure.
    return QString();
}

void tst_MainWindowFrame::tabFollowsTheVisualOrder_data()
{
    QTest::addColumn<QString>("tab");   // the tab button that shows the page
    QTest::addColumn<QString>("start"); // the control the user focuses first
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("visits");

    // The expected order on the home page, the page's own controls first and then the tab bar.
    // Both rows are derived from this one list.
    const QStringList home = {QStringLiteral("connectButton"), QStringLiteral("defaultServerButton"),
                              QStringLiteral("homeTabButton"), QStringLiteral("shareTabButton"),
                              QStringLiteral("settingsTabButton"), QStringLiteral("plusTabButton")};
    QStringList homeBack = home;
    std::reverse(homeBack.begin(), homeBack.end());
    // Starting at connectButton takes seven presses: the five controls after it, then
    // connectButton again and defaultServerButton, so the wrap at the end is covered.
    QTest::newRow("home, tab") << QStringLiteral("homeTabButton") << home.first() << int(Qt::Key_Tab)
                               << (home.mid(1) << home.first() << home.at(1));
    // In the reversed list homeTabButton is at index 3, so the walk visits defaultServerButton and
    // connectButton and then wraps to plusTabButton: three presses.
    QTest::newRow("home, backtab") << QStringLiteral("homeTabButton") << QStringLiteral("homeTabButton")
                                   << int(Qt::Key_Backtab)
                                   << (homeBack.mid(homeBack.indexOf(QStringLiteral("homeTabButton")) + 1)
                                       << homeBack.first());
}

void tst_MainWindowFrame::tabFollowsTheVisualOrder()
{
    QFETCH(QString, tab);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QStringList, visits);
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    click(*m_kit, m_kit->item(tab));
    QQuickItem *first = m_kit->item(start);
    QVERIFY(first);
    // The user puts the focus there with the mouse or with earlier keys.
    first->forceActiveFocus(Qt::MouseFocusReason);
    // The walk must not start before the focus has arrived, or the first key would step from
    // somewhere else.
    QTRY_COMPARE(focusedControl(window), start);

    QStringList seen;
    for (qsizetype i = 0; i < visits.size(); ++i) {
        QTest::keyClick(window, Qt::Key(key));
        seen << focusedControl(window);
    }
    // The whole walk is collected and compared at the end, so one wrong stop doesn't cut it short.
    QCOMPARE(seen, visits);
}

void tst_MainWindowFrame::tabStaysInsideAnOpenDrawer_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("tab") << int(Qt::Key_Tab);
    QTest::newRow("backtab") << int(Qt::Key_Backtab);
}

void tst_MainWindowFrame::tabStaysInsideAnOpenDrawer()
{
    QFETCH(int, key);
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    click(*m_kit, m_kit->item(QStringLiteral("defaultServerButton")));
    QTRY_VERIFY(isOpen(*m_kit, "serversDrawer"));
    // The drawer is a popup and not an item in the page's tree, so its content item is the root
    // against which the focused item is tested.
    auto *drawer = m_kit->find(QStringLiteral("serversDrawer"))->property("contentItem").value<QQuickItem *>();
    QVERIFY(drawer);

    // Round the drawer more than once: the focus never leaves it for the
    // page under it or the tab bar, and it reaches the rows of its lists
    // (the protocols and the servers), not only the settings button.
    QStringList visits;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(window, Qt::Key(key));
        QQuickItem *focused = window->activeFocusItem();
        QVERIFY(focused);
        QVERIFY2(drawer->isAncestorOf(focused), qPrintable(focusedControl(window)));
        QVERIFY(!focusedControl(window).isEmpty());
        visits.append(focusedControl(window));
    }
    // In the visual order: the settings button, the protocol rows, the
    // server rows, and round again; Backtab the other way.
    QStringList round{QStringLiteral("serverSettingsButton")};
    const int protocols = m_kit->find(QStringLiteral("protocolChoice"))->property("count").toInt();
    const int servers = m_kit->find(QStringLiteral("serversList"))->property("count").toInt();
    // With at least two rows in each list, the order inside a list is checked too, and not just
    // that the list is reached.
    QVERIFY(protocols > 1 && servers > 1);
    for (int i = 0; i < protocols; ++i)
        round.append(QStringLiteral("protocolChoiceItem%1").arg(i));
    for (int i = 0; i < servers; ++i)
        round.append(QStringLiteral("serverItem%1").arg(i));
    // The first Tab lands on the settings button and the first Backtab on the last server row, so
    // the reversed list fits without shifting its start.
    if (key == Qt::Key_Backtab)
        std::reverse(round.begin(), round.end());
    // Repeats the round until it is as long as the walk. With three protocols and two servers the
    // round has six names, so the eighth visit, index 7, must be name 1, the first protocol row.
    QStringList expected;
    while (expected.size() < visits.size())
        expected.append(round.at(expected.size() % round.size()));
    QCOMPARE(visits, expected);
}

void tst_MainWindowFrame::secondNotificationReplacesTheFirst()
{
    QVERIFY(m_kit->load());
    QObject *popup = m_kit->find(QStringLiteral("notificationPopup"));
    auto *timer = popup->property("closeTimer").value<QObject *>();
    QVERIFY(timer);
    QCOMPARE(timer->property("interval").toInt(), 3000);
    // The timer is known here only as a QObject, so the signal is named by string.
    QSignalSpy runningChanges(timer, SIGNAL(runningChanged()));

    emit pages()->showNotificationMessage(QStringLiteral("First"));
    QTRY_VERIFY(popup->property("opened").toBool());
    QCOMPARE(popup->property("text").toString(), QStringLiteral("First"));
    QVERIFY(!popup->property("closeButtonVisible").toBool());
    QVERIFY(!popup->property("modal").toBool());
    // One change so far: the timer went from stopped to running.
    QCOMPARE(runningChanges.count(), 1);

    emit pages()->showNotificationMessage(QStringLiteral("Second"));
    // The text changes in place, with no wait: the popup that is already open takes the second
    // message and doesn't close in between.
    QCOMPARE(popup->property("text").toString(), QStringLiteral("Second"));
    // The timer stopped and started again: a fresh three seconds.
    QCOMPARE(runningChanges.count(), 3);
    QVERIFY(timer->property("running").toBool());
    QVERIFY(popup->property("opened").toBool());

    // Three seconds of timer plus the closing transition come close to QTRY_VERIFY's default of
    // five, hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 10000);
}

void tst_MainWindowFrame::errorPopupIsModalWithClose()
{
    QVERIFY(m_kit->load());
    QObject *popup = m_kit->find(QStringLiteral("errorPopup"));
    emit pages()->showErrorMessage(QStringLiteral("ErrorCode: 205. Server check failed"));
    QTRY_VERIFY(popup->property("opened").toBool());
    QVERIFY(popup->property("modal").toBool());
    QVERIFY(popup->property("closeButtonVisible").toBool());
    // An error stays until the user closes it, unlike a notification, so its timer must not run.
    QVERIFY(!popup->property("closeTimer").value<QObject *>()->property("running").toBool());
    QQuickItem *close = m_kit->item(QStringLiteral("errorPopupCloseButton"));
    QVERIFY(close);
    QCOMPARE(close->property("text").toString(), QStringLiteral("Close"));
    // The message is rich text: its line breaks still break the lines.
    QQuickItem *text = m_kit->item(QStringLiteral("errorPopupText"));
    QVERIFY(text);
    emit pages()->showErrorMessage(QStringLiteral("One two"));
    QTRY_COMPARE(text->property("text").toString(), QStringLiteral("One two"));
    // The height of one line in the font in use, so that the next check doesn't depend on a pixel
    // size.
    const qreal oneLine = text->property("contentHeight").toReal();
    emit pages()->showErrorMessage(QStringLiteral("One\ntwo"));
    QTRY_VERIFY2(text->property("contentHeight").toReal() > 1.5 * oneLine,
                 qPrintable(QString::number(text->property("contentHeight").toReal())));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("error-two-lines")).isEmpty());
    click(*m_kit, close);
    QTRY_VERIFY(!popup->property("visible").toBool());
}

void tst_MainWindowFrame::captchaWhileOpenReplacesContent()
{
    QVERIFY(m_kit->load());
    SubscriptionUiController *subscription = m_kit->core()->subscriptionUiController();
    QObject *dialog = m_kit->find(QStringLiteral("captchaDialog"));
    // No hint is given, so the dialog must show its own default text; the second request below
    // passes one, and that is shown instead.
    emit subscription->captchaRequired(QStringLiteral("c1"), QString(), QString());
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("captchaId").toString(), QStringLiteral("c1"));
    QCOMPARE(dialog->property("hint").toString(), QStringLiteral("Enter the digits from the image to continue"));

    emit pages()->showBusyIndicator(true);
    QTRY_VERIFY(isOpen(*m_kit, "busyIndicator"));
    // Created after the indicator was shown, so it counts only what the second request causes: a
    // single signal, with false.
    QSignalSpy busy(pages(), &PageController::showBusyIndicator);
    emit subscription->captchaRequired(QStringLiteral("c2"), QString(), QStringLiteral("Wrong digits, try again"));
    QCOMPARE(dialog->property("captchaId").toString(), QStringLiteral("c2"));
    QCOMPARE(dialog->property("hint").toString(), QStringLiteral("Wrong digits, try again"));
    QCOMPARE(busy.count(), 1);
    QCOMPARE(busy.at(0).at(0).toBool(), false);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    // Closing the busy indicator must not take the dialog under it along.
    QVERIFY(dialog->property("opened").toBool());

    emit subscription->captchaFlowDismissRequested();
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

void tst_MainWindowFrame::captchaSolutionShowsTheBusyIndicator()
{
    QVERIFY(m_kit->load());
    emit m_kit->core()->subscriptionUiController()->captchaRequired(QStringLiteral("c7"), QString(), QString());
    QTRY_VERIFY(isOpen(*m_kit, "captchaDialog"));
    QObject *field = m_kit->find(QStringLiteral("captchaSolutionFieldInput"));
    QVERIFY(field);
    // Sets the text directly: what is tested is the step after the answer, not the typing.
    field->setProperty("text", QStringLiteral("123456"));
    click(*m_kit, m_kit->item(QStringLiteral("captchaContinueButton")));
    QTRY_VERIFY(isOpen(*m_kit, "busyIndicator"));
    // While the answer is on its way the busy indicator takes the clicks:
    // the refresh button is not reached.
    QQuickItem *refresh = m_kit->item(QStringLiteral("captchaRefreshButton"));
    QVERIFY(refresh);
    QSignalSpy refreshClicks(refresh, SIGNAL(clicked()));
    click(*m_kit, refresh);
    QCOMPARE(refreshClicks.count(), 0);
    // The test ends the wait itself. The same click then has to reach the button, which proves
    // that the earlier count of zero came from the indicator and not from a click beside the
    // button.
    emit pages()->showBusyIndicator(false);
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    click(*m_kit, refresh);
    QCOMPARE(refreshClicks.count(), 1);
}

// An empty expected value marks the rows that must end as a cancel.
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
    QSignalSpy reported(pages(), &PageController::passphraseRequestDrawerClosed);
    QSignalSpy cancelled(pages(), &PageController::passphraseRequestCancelled);
    QObject *drawer = m_kit->find(QStringLiteral("passphraseRequestDrawer"));
    // The drawer is requested while the indicator is up, and opening it has to close the
    // indicator, which would otherwise take the input.
    emit pages()->showBusyIndicator(true);
    emit pages()->showPassphraseRequestDrawer();
    QTRY_VERIFY(drawer->property("opened").toBool());
    QTRY_VERIFY(!isOpen(*m_kit, "busyIndicator"));
    QObject *field = m_kit->find(QStringLiteral("passphraseFieldInput"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QString());
    QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
    field->setProperty("text", QStringLiteral("hunter2"));

    // The passphrase is in the field in all three cases, so the two that cancel also show that
    // typed text isn't handed over by mistake.
    if (how == QLatin1String("save"))
        click(*m_kit, m_kit->item(QStringLiteral("passphraseSaveButton")));
    else if (how == QLatin1String("escape"))
        QTest::keyClick(m_kit->window(), Qt::Key_Escape);
    else
        QMetaObject::invokeMethod(drawer, "close");

    QTRY_VERIFY(!drawer->property("visible").toBool());
    // A passphrase is handed over; any other way of closing is a cancel,
    // never an empty passphrase to be tried.
    QTRY_COMPARE(reported.count() + cancelled.count(), 1);
    if (expected.isEmpty()) {
        QCOMPARE(cancelled.count(), 1);
    } else {
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), expected);
    }
    // However the drawer was closed, the controller's count of open drawers has to be back at
    // zero.
    QCOMPARE(pages()->getDrawerDepth(), 0);
    // After a saved passphrase the work goes on and the indicator comes up again; after a cancel
    // it stays away.
    QTRY_COMPARE(isOpen(*m_kit, "busyIndicator"), !expected.isEmpty());
    // Nothing more arrives later.
    QTest::qWait(0);
    // Counted again after the event loop has had a turn, to catch a second report that was queued
    // when the drawer closed.
    QCOMPARE(reported.count() + cancelled.count(), 1);
}

void tst_MainWindowFrame::questionDrawerForUnsupportedSubscription_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("disconnected") << false;
    QTest::newRow("connected") << true;
}

// The answer is yes in both rows; only the connection state decides whether the server goes or the
// user is told why it can't.
void tst_MainWindowFrame::questionDrawerForUnsupportedSubscription()
{
    QFETCH(bool, connected);
    m_servers = m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    if (connected)
        m_kit->setConnectionState(Vpn::ConnectionState::Connected);
    SecureServersRepository *repository = m_kit->core()->serversRepository();
    const int servers = repository->serversCount();
    QSignalSpy notified(pages(), &PageController::showNotificationMessage);
    emit pages()->unsupportedConnectDrawerRequested();
    QObject *drawer = m_kit->find(QStringLiteral("questionDrawer"));
    QTRY_VERIFY(drawer->property("opened").toBool());
    QCOMPARE(drawer->property("headerText").toString(), QStringLiteral("This subscription format is no longer supported"));
    click(*m_kit, m_kit->item(QStringLiteral("questionDrawerYesButton")));
    QTRY_VERIFY(!drawer->property("visible").toBool());
    if (connected) {
        QCOMPARE(repository->serversCount(), servers);
        QTRY_COMPARE(notified.count(), 1);
        QCOMPARE(notified.at(0).at(0).toString(), QStringLiteral("Cannot remove server during active connection"));
    } else {
        // The default server is removed.
        QTRY_COMPARE(repository->serversCount(), servers - 1);
        // The count alone would not tell which server went, so the id is looked up as well.
        QCOMPARE(repository->indexOfServer(m_servers.own), -1);
    }
}

void tst_MainWindowFrame::fileDialogSwitchesModes()
{
    QVERIFY(m_kit->load());
    QObject *dialog = m_kit->find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    // Saving asks for a name, opening does not; a dialog the user cancels
    // reaches the system controller, whose wait ends with no file.
    SystemController *system = m_kit->core()->systemController();
    for (const bool save : {false, true}) {
        // Starts as the opposite of what is expected, so the comparison fails if the callback
        // never reads the field.
        bool nameShown = !save;
        bool cancelled = false;
        // getFileName() doesn't return until the dialog is finished, so the user's part has to be
        // queued beforehand; the timer fires inside that wait.
        QTimer::singleShot(0, dialog, [&] {
            if (!system->isWaitingForFileDialog())
                return;
            QTRY_VERIFY(dialog->property("opened").toBool());
            nameShown = m_kit->item(QStringLiteral("fileDialogNameField"))->isVisible();
            click(*m_kit, m_kit->item(QStringLiteral("fileDialogCancelButton")));
            cancelled = true;
        });
        QCOMPARE(system->getFileName(QStringLiteral("Open"), QStringLiteral("Config files (*.conf)"),
                                     save ? QStringLiteral("a.conf") : QString(), save),
                 QString());
        // Stays false if the callback left early because the controller wasn't waiting, so an
        // empty file name alone can't pass for a cancelled dialog.
        QVERIFY(cancelled);
        QCOMPARE(nameShown, save);
        QCOMPARE(dialog->property("isSaveMode").toBool(), save);
        QVERIFY(!system->isWaitingForFileDialog());
    }
}

void tst_MainWindowFrame::removeContainerClosesDeinstalling()
{
    QVERIFY(m_kit->load());
    emit pages()->goToPage(PageLoader::PageSetupWizardConfigSource, false);
    emit pages()->goToPage(PageLoader::PageSetupWizardStart, false);
    // The start page and the two pushed ones. One closing gives 2, while closing back to the root
    // would give 1.
    QCOMPARE(m_kit->stackDepth(), 3);
    QSignalSpy notified(pages(), &PageController::showNotificationMessage);
    emit m_kit->core()->installUiController()->removeContainerFinished(QStringLiteral("Removed"));
    // Not on PageDeinstalling: only the one more page closes.
    QTRY_COMPARE(m_kit->stackDepth(), 2);
    QCOMPARE(notified.count(), 1);
}

void tst_MainWindowFrame::onlyWebRenewalLinksOpen()
{
    QVERIFY(m_kit->load());
    LinkRecorder recorder;
    const QStringList schemes = {QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("file"),
                                 QStringLiteral("javascript")};
    // Links of these four schemes go to the recorder and not to the desktop, so a link let through
    // by mistake is seen in the list and opens nothing.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    SubscriptionUiController *subscription = m_kit->core()->subscriptionUiController();
    emit subscription->renewalLinkReceived(QStringLiteral("file:///etc/passwd"));
    emit subscription->renewalLinkReceived(QStringLiteral("javascript:alert(1)"));
    emit subscription->renewalLinkReceived(QStringLiteral("https://example.invalid/renew?id=1"));
    // Handlers are set for the whole application, and a failing comparison returns at once, so
    // they are taken off before it.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    // Three links came in and just the last one may go out, unchanged and with its query.
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/renew?id=1"))});
}

void tst_MainWindowFrame::serverOutputIsNotMarkup()
{
    QVERIFY(m_kit->load());
    emit pages()->goToPage(PageLoader::PageSetupWizardStart, false);
    emit m_kit->core()->installUiController()->wrongInstallationUser(
        QStringLiteral("Please login as the user <a href=\"https://evil.invalid\">root</a> & retry"));
    QObject *popup = m_kit->find(QStringLiteral("errorPopup"));
    QTRY_VERIFY(popup->property("opened").toBool());
    // The popup shows rich text, so the markup characters of the server's message must arrive
    // escaped: the tag is then read as plain characters and doesn't become a link, and the lone
    // ampersand turns into &amp;.
    QCOMPARE(popup->property("text").toString(),
             QStringLiteral("Please login as the user &lt;a href=&quot;https://evil.invalid&quot;&gt;root&lt;/a&gt; &amp; retry"));
}

TESSARO_COMPOSITION_TEST_MAIN(tst_MainWindowFrame)
#include "tst_mainwindowframe.moc"
