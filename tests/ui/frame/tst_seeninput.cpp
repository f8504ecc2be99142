// A click or a key reaches only what the user sees at that moment, through
// the real composition with real mouse and key events: the later clicks of a
// click series on a destructive row, at any pace, at most cancel the
// question the first click opened, nor does Return held down since before
// answer it, while Cancel clicked steadily is taken once the question has
// been seen; a press on a notification over the site list removes nothing,
// and notifications leave the tab bar free; what is typed into a drawer's or
// the file dialog's field at once, or as the drawer opens, is kept whole;
// Escape as a question opens closes it, and a press beside a drawer closes
// it without the clicks that follow it reaching the control under the
// shade; Return
// presses a tab button as Space does; Escape on the passphrase question is a
// cancel; every save says whether it went through (with the reason when it
// did not), and a log with nothing in it is not saved; a folder that cannot
// be read (or not even examined) says so in the file dialog.

#include "core/settings/secureserversrepository.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

using tessaro::uitest::CompositionKit;
using tessaro::uitest::focusedControl;
using tessaro::uitest::nameOf;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::sceneRect;
using tessaro::uitest::WindowUser;

namespace {

// While it lives, the process is held to the folders' own permissions, as
// any user is: root's override of them is set aside (and given back after).
class OwnPermissionsOnly
{
public:
    OwnPermissionsOnly()
    {
        if (syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_before[0], m_before[1]};
        reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_reduced = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~OwnPermissionsOnly()
    {
        if (m_reduced)
            syscall(SYS_capset, &m_header, m_before);
    }
    OwnPermissionsOnly(const OwnPermissionsOnly &) = delete;
    OwnPermissionsOnly &operator=(const OwnPermissionsOnly &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2] = {};
    bool m_reduced = false;
};

// A folder mounted by another user over SFTP (sshfs, serving a folder of
// this computer through sftp-server): its parent lists it, but this process
// may not even examine it, as with a network mount of another user.
class OtherUsersMount
{
public:
    ~OtherUsersMount()
    {
        if (m_sshfs.state() != QProcess::NotRunning)
            tessaro::test::stopProcess(m_sshfs, 5000);
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_point});
    }

    // Mounts a folder at point as the user "nobody"; false with the reason.
    bool mount(const QString &point, const QString &scratch, QString *error)
    {
        m_point = point;
        const QString served = scratch + QStringLiteral("/served");
        const QString command = scratch + QStringLiteral("/sftp");
        QFile script(command);
        if (!QDir().mkpath(served) || !QDir().mkpath(point) || !script.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("no place for the mount");
            return false;
        }
        script.write("#!/bin/sh\nexec /usr/lib/openssh/sftp-server\n");
        script.close();
        const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                              QFileDevice::ExeGroup;
        for (const QString &path : {scratch, served, command})
            QFile::setPermissions(path, everyone);
        if (::chown(QFile::encodeName(point).constData(), 65534, 65534) != 0) {
            *error = QStringLiteral("the mount point cannot be given to nobody");
            return false;
        }
        m_sshfs.setProcessChannelMode(QProcess::MergedChannels);
        m_sshfs.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                       QStringLiteral("sshfs"), QStringLiteral("-f"), QStringLiteral("-o"),
                       QStringLiteral("ssh_command=") + command, QStringLiteral("localhost:") + served, point});
        struct stat status = {};
        const bool closed = tessaro::test::waitFor(
            [&] {
                return ::stat(QFile::encodeName(point).constData(), &status) != 0 && errno == EACCES;
            },
            10000);
        if (!closed)
            *error = QStringLiteral("sshfs did not mount: ") + QString::fromLocal8Bit(m_sshfs.readAll());
        return closed;
    }

private:
    QProcess m_sshfs;
    QString m_point;
};

} // namespace

class tst_SeenInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickSeriesOnADestructiveRowAnswersNothing_data();
    void clickSeriesOnADestructiveRowAnswersNothing();
    void steadyClicksOnCancelAreAnswered();
    void pressOnANotificationOverTheListRemovesNothing_data();
    void pressOnANotificationOverTheListRemovesNothing();
    void typingAtOnceIntoADrawerKeepsEveryCharacter_data();
    void typingAtOnceIntoADrawerKeepsEveryCharacter();
    void typingAtOnceIntoTheFileDialogKeepsTheName();
    void escapeAsAQuestionOpensClosesIt();
    void pressBesideADrawerClosesIt();
    void doubleClickOnTheShadeReachesNothingUnderIt_data();
    void doubleClickOnTheShadeReachesNothingUnderIt();
    void heldReturnAnswersNoPassphraseQuestion();
    void escapeOnThePassphraseQuestionIsACancel();
    void clickMovesThePlaceTheFocusReturnsTo();
    void notificationLeavesTheTabsFree();
    void returnPressesATabButton();
    void saveSaysWhetherItWentThrough();
    void emptyServiceLogIsNotSaved();
    void folderThatCannotBeReadSaysSo();
    void folderThatCannotBeExaminedIsAFolderThatCannotBeRead();

private:
    QQuickWindow *window() const { return m_kit->window(); }
    PageController *pages() const { return m_kit->core()->pageController(); }
    FocusController *focus() const { return m_kit->core()->focusController(); }
    void openPage(const QString &page);
    void openSitesWith(const QStringList &sites);
    int siteCount() const;
    // Clicks at the point, each gapMs after the one before, as the window
    // system reports them (the second of two quick ones a double click).
    void clickSeries(const QPoint &point, int clicks, int gapMs);
    // Opens the page of a destructive row (with two sites on the site list)
    // and lays the row where the question's first answer (the one that acts,
    // unless it would open under the press) comes to be;
    // the point to click, or a null point on failure.
    QPoint rowUnderTheAnswer(const QString &page, const QString &opener, const QString &drawer);
    // Types the text as keys into the window at once, or each key delayMs
    // after the one before.
    void typeKeys(const QString &text, int delayMs = -1);
    // A key held down: its repeats, as the window system reports them.
    void repeatKey(int key, int times);
    // The window's text of an open pop-up, or empty.
    QString shown(const char *popup) const { return m_user->popupText(QLatin1String(popup)); }

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_SeenInput::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_SeenInput::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void tst_SeenInput::openPage(const QString &page)
{
    const int value = QMetaEnum::fromType<PageLoader::PageEnum>().keyToValue(page.toLatin1().constData());
    QVERIFY(value >= 0);
    emit pages()->goToPage(PageLoader::PageEnum(value), false);
    QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QObject *busy = m_kit->find(QStringLiteral("busyIndicator"));
    QVERIFY(busy);
    QTRY_VERIFY(!busy->property("visible").toBool());
}

void tst_SeenInput::openSitesWith(const QStringList &sites)
{
    openPage(QStringLiteral("PageSettingsSplitTunneling"));
    for (const QString &site : sites) {
        QVERIFY2(m_user->typeInto(QStringLiteral("siteField"), site), qPrintable(m_user->lastError()));
        QTest::keyClick(window(), Qt::Key_Return);
    }
    QTRY_COMPARE(siteCount(), int(sites.size()));
}

int tst_SeenInput::siteCount() const
{
    QObject *list = m_kit->find(QStringLiteral("sitesList"));
    return list ? list->property("count").toInt() : -1;
}

void tst_SeenInput::clickSeries(const QPoint &point, int clicks, int gapMs)
{
    const QPointF global = window()->mapToGlobal(QPointF(point));
    int &stamp = QTest::lastMouseTimestamp;
    stamp += 1000;
    for (int i = 0; i < clicks; ++i) {
        if (i > 0) {
            // The user's own pace between the clicks, the window going on
            // meanwhile.
            QTest::qWait(gapMs - 40);
            stamp += gapMs - 40;
        }
        qt_handleMouseEvent(window(), point, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, stamp);
        stamp += 40;
        if (i > 0)
            QTest::qWait(40);
        qt_handleMouseEvent(window(), point, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, stamp);
    }
    stamp += 1000;
}

void tst_SeenInput::typeKeys(const QString &text, int delayMs)
{
    for (const QChar ch : text) {
        if (ch == QLatin1Char(' '))
            QTest::keyClick(window(), Qt::Key_Space, Qt::NoModifier, delayMs);
        else
            QTest::keyClick(window(), ch.toLatin1(), Qt::NoModifier, delayMs);
    }
}

void tst_SeenInput::repeatKey(int key, int times)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    for (int i = 0; i < times; ++i) {
        qt_handleKeyEvent(window(), QEvent::KeyRelease, key, Qt::NoModifier, text, true);
        qt_handleKeyEvent(window(), QEvent::KeyPress, key, Qt::NoModifier, text, true);
        QTest::qWait(30);
    }
}

QPoint tst_SeenInput::rowUnderTheAnswer(const QString &page, const QString &opener, const QString &drawer)
{
    [&] {
        QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
        QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    }();
    if (QTest::currentTestFailed())
        return {};
    if (page == QLatin1String("PageSettingsSplitTunneling"))
        openSitesWith({QStringLiteral("example.com"), QStringLiteral("example.org")});
    else
        openPage(page);
    if (QTest::currentTestFailed())
        return {};
    QObject *question = m_kit->find(drawer);
    QQuickItem *yes = nullptr;
    if (question) {
        for (QQuickItem *candidate : question->findChildren<QQuickItem *>(QStringLiteral("questionDrawerYesButton")))
            yes = candidate;
    }
    if (!question || !yes) {
        QTest::qFail("the question or its answer is missing", __FILE__, __LINE__);
        return {};
    }
    // Where the answer comes to be: the question opened once and closed.
    QQuickItem *row = m_kit->item(opener);
    QRectF answerRect;
    [&] {
        QVERIFY2(m_user->click(opener), qPrintable(m_user->lastError()));
        QTRY_VERIFY(m_user->isOpen(drawer) && !m_user->isMoving());
        // The answer that acts comes first unless it would open under the
        // press that asked (as it may here): where the first answer shows.
        answerRect = sceneRect(yes);
        if (QQuickItem *no = question->findChild<QQuickItem *>(QStringLiteral("questionDrawerNoButton"));
            no && sceneRect(no).top() < answerRect.top())
            answerRect = sceneRect(no);
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_user->isOpen(drawer) && !m_user->isMoving());
        // The window sized so that the row lies under the answer (the
        // question is laid out from the window's bottom, the page from its
        // top).
        row = m_kit->item(opener);
        QVERIFY(row);
        const qreal shift = sceneRect(row).center().y() - answerRect.center().y();
        if (qAbs(shift) > answerRect.height() / 4) {
            window()->resize(window()->width(), int(window()->height() + shift));
            QTRY_VERIFY(!m_user->isMoving());
        }
    }();
    if (QTest::currentTestFailed())
        return {};
    return {int(answerRect.center().x()), int(sceneRect(row).center().y())};
}

void tst_SeenInput::clickSeriesOnADestructiveRowAnswersNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("drawer");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("gapMs");
    const auto rows = [](int clicks, int gap) {
        const QByteArray series = (clicks == 2 ? "double click, " : "triple click, ") + QByteArray::number(gap) + " ms";
        QTest::newRow("reset settings, " + series) << QStringLiteral("PageSettingsApplication")
                                                  << QStringLiteral("resetSettingsButton")
                                                  << QStringLiteral("resetSettingsDrawer") << clicks << gap;
        QTest::newRow("clear site list, " + series) << QStringLiteral("PageSettingsSplitTunneling")
                                                   << QStringLiteral("clearSitesButton")
                                                   << QStringLiteral("clearSitesDrawer") << clicks << gap;
        QTest::newRow("clear logs, " + series) << QStringLiteral("PageSettingsLogging")
                                              << QStringLiteral("clearLogsButton")
                                              << QStringLiteral("clearLogsDrawer") << clicks << gap;
        QTest::newRow("remove a site, " + series) << QStringLiteral("PageSettingsSplitTunneling")
                                                 << QStringLiteral("siteItem0") << QStringLiteral("removeSiteDrawer")
                                                 << clicks << gap;
    };
    for (const int gap : {120, 200, 300})
        rows(2, gap);
    for (const int gap : {100, 300, 450, 600, 800, 1000})
        rows(3, gap);
}

// The row lies where the question's answer that acts would come to be once
// it has slid in. Two or three clicks on it, at any pace a user clicks: the
// first asks (a site row too: no row goes at one click), the others answer
// nothing before the question has been seen, and after that land on its
// answer that changes nothing (the answer that acts lies away from the
// press that asked): the question is still open, or was cancelled (and a
// later click asks again). Nothing is removed, and a click on the answer
// that acts once the user has seen it answers.
void tst_SeenInput::clickSeriesOnADestructiveRowAnswersNothing()
{
    QFETCH(QString, page);
    QFETCH(QString, opener);
    QFETCH(QString, drawer);
    QFETCH(int, clicks);
    QFETCH(int, gapMs);
    if (clicks == 2)
        QVERIFY(gapMs < QGuiApplication::styleHints()->mouseDoubleClickInterval());
    m_kit->storeFixtureServers();
    const int stored = m_kit->core()->serversRepository()->serversCount();
    const QPoint point = rowUnderTheAnswer(page, opener, drawer);
    if (QTest::currentTestFailed())
        return;
    QObject *question = m_kit->find(drawer);

    clickSeries(point, clicks, gapMs);
    QTRY_VERIFY(!m_user->isMoving());
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("click-series-%1-%2-").arg(clicks).arg(gapMs) + opener).isEmpty());
    QCOMPARE(m_kit->core()->serversRepository()->serversCount(), stored);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
    if (page == QLatin1String("PageSettingsSplitTunneling"))
        QCOMPARE(siteCount(), 2);
    if (question->property("opened").toBool()) {
        QQuickItem *yes = question->findChild<QQuickItem *>(QStringLiteral("questionDrawerYesButton"));
        QVERIFY(yes);
        QVERIFY2(!sceneRect(yes).contains(point), "the answer that acts lies under the press that asked");
    } else {
        QVERIFY2(m_user->click(opener), qPrintable(m_user->lastError()));
    }

    // Seen, the answer acts.
    QVERIFY2(m_user->answer(drawer, true), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isOpen(drawer));
    if (drawer == QLatin1String("clearSitesDrawer"))
        QTRY_COMPARE(siteCount(), 0);
    if (drawer == QLatin1String("removeSiteDrawer")) {
        QTRY_COMPARE(siteCount(), 1);
        QVERIFY2(m_user->rowShowing(QStringLiteral("siteItem"), QStringLiteral("example.com")).isEmpty(),
                 "another site than the one asked about was removed");
    }
    if (page == QLatin1String("PageSettingsApplication"))
        QTRY_COMPARE(m_kit->core()->serversRepository()->serversCount(), 0);
}

// The user asks to clear the site list and clicks where Cancel shows, every
// half second from the moment the question starts to slide in: the clicks
// before it has been seen answer nothing, and the first one after that is
// taken (the held ones do not put it off); nothing is cleared.
void tst_SeenInput::steadyClicksOnCancelAreAnswered()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    const QString drawer = QStringLiteral("clearSitesDrawer");
    QObject *question = m_kit->find(drawer);
    QVERIFY(question);
    // Where Cancel shows once the question is open.
    QVERIFY2(m_user->click(QStringLiteral("clearSitesButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(m_user->isOpen(drawer) && !m_user->isMoving());
    const QPoint cancel =
        sceneRect(question->findChild<QQuickItem *>(QStringLiteral("questionDrawerNoButton"))).center().toPoint();
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!question->property("visible").toBool() && !m_user->isMoving());

    QSignalSpy answered(question, SIGNAL(aboutToHide()));
    QVERIFY2(m_user->click(QStringLiteral("clearSitesButton")), qPrintable(m_user->lastError()));
    QVERIFY(question->property("visible").toBool());
    const int bound = 20;
    int clicks = 0;
    for (; clicks < bound && answered.isEmpty(); ++clicks) {
        QTest::qWait(500);
        clickSeries(cancel, 1, 0);
    }
    QVERIFY2(clicks < bound, qPrintable(QStringLiteral("%1 clicks on Cancel were not taken").arg(clicks)));
    QTRY_VERIFY(!m_user->isMoving());
    QCOMPARE(siteCount(), 1);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsSplitTunneling")));
}

void tst_SeenInput::pressOnANotificationOverTheListRemovesNothing_data()
{
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("onItsText");
    QTest::newRow("a click as it shows") << true << 1 << false;
    QTest::newRow("a double click as it shows") << true << 2 << false;
    QTest::newRow("a click once it is seen") << false << 1 << false;
    QTest::newRow("a double click") << false << 2 << false;
    QTest::newRow("a click on its text") << false << 1 << true;
}

// A site removed from a list of ten: "Site removed: ..." shows over the
// rows at the bottom of the list. A press on it closes it and reaches
// nothing: no row under it asks or goes, the page stays, whenever and
// however it is pressed.
void tst_SeenInput::pressOnANotificationOverTheListRemovesNothing()
{
    QFETCH(bool, atOnce);
    QFETCH(int, clicks);
    QFETCH(bool, onItsText);
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QStringList sites;
    for (int i = 0; i < 10; ++i)
        sites << QStringLiteral("d%1.example.com").arg(i);
    openSitesWith(sites);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_user->click(QStringLiteral("siteItem0")), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->answer(QStringLiteral("removeSiteDrawer"), true), qPrintable(m_user->lastError()));
    QTRY_VERIFY(m_user->notification().contains(QLatin1String("Site removed")));
    QTRY_COMPARE(siteCount(), 9);
    QTRY_VERIFY(!m_user->isMoving());

    auto *content = m_kit->find(QStringLiteral("notificationPopup"))->property("contentItem").value<QQuickItem *>();
    QQuickItem *notification = content ? content->parentItem() : nullptr;
    QVERIFY(notification);
    const QRectF over = sceneRect(notification);
    // A row hidden under its upper part, where the page shows (not the tab
    // bar below it).
    QQuickItem *stack = m_kit->item(QStringLiteral("tabBarStackView"));
    QVERIFY(stack);
    const QRectF upper = over.adjusted(0, 0, 0, -over.height() / 2).intersected(sceneRect(stack));
    QPoint point;
    for (int i = 0; i < siteCount() && point.isNull(); ++i) {
        QQuickItem *row = m_kit->item(QStringLiteral("siteItem%1").arg(i));
        const QRectF hidden = row ? sceneRect(row).intersected(upper) : QRectF();
        if (!hidden.isEmpty())
            point = hidden.center().toPoint();
    }
    if (onItsText)
        point = sceneRect(m_kit->item(QStringLiteral("notificationPopupText"))).center().toPoint();
    QVERIFY2(!point.isNull(), "no row lies under the notification");
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("notification-over-the-list")).isEmpty());
    if (atOnce)
        emit pages()->showNotificationMessage(QStringLiteral("Site removed: d0.example.com"));
    else
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QVERIFY(m_user->isOpen(QStringLiteral("notificationPopup")));

    clickSeries(point, clicks, 200);
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("notificationPopup")));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QVERIFY2(!m_user->isOpen(QStringLiteral("removeSiteDrawer")), "a row under the notification asked");
    QCOMPARE(siteCount(), 9);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsSplitTunneling")));
}

void tst_SeenInput::typingAtOnceIntoADrawerKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("drawer");
    QTest::addColumn<bool>("asItOpens");
    for (const bool asItOpens : {false, true}) {
        const QByteArray when = asItOpens ? ", as it opens" : ", once open";
        QTest::newRow("rename" + when) << QStringLiteral("renameServerDrawer") << asItOpens;
        QTest::newRow("passphrase" + when) << QStringLiteral("passphraseRequestDrawer") << asItOpens;
        QTest::newRow("client name" + when) << QStringLiteral("clientInfoDrawer") << asItOpens;
    }
}

// The drawer's field has the focus from the moment the drawer starts to
// open: what the user types at once when it is open, or key by key every
// 50 ms from the moment it starts to slide in, spaces included, is all
// there, and Return after it saves it. The user's row of a shared server
// is clicked into (its field as it shows at that moment) before typing.
void tst_SeenInput::typingAtOnceIntoADrawerKeepsEveryCharacter()
{
    QFETCH(QString, drawer);
    QFETCH(bool, asItOpens);
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QSignalSpy passphrases(pages(), &PageController::passphraseRequestDrawerClosed);
    ServersUiController *servers = m_kit->core()->serversUiController();
    QString typed;
    const QString fieldName = drawer == QLatin1String("clientInfoDrawer") ? QStringLiteral("clientNameField") : QString();
    if (drawer == QLatin1String("renameServerDrawer")) {
        QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
        servers->setProcessedServerId(servers->getServerId(0));
        openPage(QStringLiteral("PageSettingsServerInfo"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(m_user->click(QStringLiteral("renameServerButton")), qPrintable(m_user->lastError()));
        typed = QStringLiteral("My home server");
    } else if (drawer == QLatin1String("clientInfoDrawer")) {
        QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
        servers->setProcessedServerId(servers->getServerId(0));
        openPage(QStringLiteral("PageShare"));
        if (QTest::currentTestFailed())
            return;
        // The row of the list the page reads from the server, as it shows
        // it.
        const QVariantMap client{{QStringLiteral("clientName"), QStringLiteral("Anna phone")},
                                 {QStringLiteral("creationDate"), QStringLiteral("1 May 2026")},
                                 {QStringLiteral("latestHandshake"), QStringLiteral("never")},
                                 {QStringLiteral("dataReceived"), QStringLiteral("0 B")},
                                 {QStringLiteral("dataSent"), QStringLiteral("0 B")},
                                 {QStringLiteral("allowedIps"), QStringLiteral("10.8.1.2/32")}};
        QObject *clients = m_kit->find(drawer);
        QVERIFY(clients);
        QVERIFY(QMetaObject::invokeMethod(clients, "show", Q_ARG(QVariant, 1), Q_ARG(QVariant, client)));
        typed = QStringLiteral("Ben tablet 2");
    } else {
        emit pages()->showPassphraseRequestDrawer();
        typed = QStringLiteral("my secret phrase 42");
    }
    QObject *opened = m_kit->find(drawer);
    QVERIFY(opened);
    QVERIFY(opened->property("visible").toBool());
    const int delayMs = asItOpens ? 50 : -1;
    if (!asItOpens)
        QTRY_VERIFY(opened->property("opened").toBool());
    else
        QVERIFY(!opened->property("opened").toBool());
    if (!fieldName.isEmpty()) {
        // Where the field shows at that moment, the drawer sliding in.
        QTest::qWait(std::max(delayMs, 0));
        QQuickItem *input = m_kit->item(fieldName + QStringLiteral("Input"));
        QVERIFY(input);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, sceneRect(input).center().toPoint());
    }
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier, delayMs);
    QTest::keyClick(window(), Qt::Key_Backspace, Qt::NoModifier, delayMs);
    typeKeys(typed, delayMs);
    if (!fieldName.isEmpty()) {
        QTRY_VERIFY(opened->property("opened").toBool());
        QCOMPARE(m_kit->find(fieldName)->property("text").toString(), typed);
        return;
    }
    QTest::keyClick(window(), Qt::Key_Return, Qt::NoModifier, delayMs);
    QTRY_VERIFY(!m_user->isOpen(drawer));
    if (drawer == QLatin1String("renameServerDrawer")) {
        QTRY_COMPARE(servers->serverName(servers->getProcessedServerId()), typed);
    } else {
        QTRY_COMPARE(passphrases.count(), 1);
        QCOMPARE(passphrases.at(0).at(0).toString(), typed);
    }
}

// The file dialog asks where to save the sites: a click into its name field
// as soon as it shows focuses the field, and the name typed at once is
// saved whole.
void tst_SeenInput::typingAtOnceIntoTheFileDialogKeepsTheName()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    const QString folder = tessaro::test::scratchDir() + QStringLiteral("/named");
    QVERIFY(QDir().mkpath(folder));
    const auto clean = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    QObject *dialog = m_kit->find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    QString fault;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, dialog, [&] {
        if (!dialog->property("opened").toBool())
            return;
        user.stop();
        QMetaObject::invokeMethod(dialog, "goToFolder", Q_ARG(QVariant, QUrl::fromLocalFile(folder)));
        QQuickItem *field = m_kit->item(QStringLiteral("fileDialogNameFieldInput"));
        if (!field) {
            fault = QStringLiteral("no name field");
            QMetaObject::invokeMethod(dialog, "reject");
            return;
        }
        // Where the field is shown once the dialog is laid out (at once:
        // it has only just opened): shown, with a size, and still. Before
        // its layout it stands still too, as an empty rectangle.
        QRectF last;
        const bool laidOut = tessaro::test::waitFor(
            [&] {
                const QRectF now = sceneRect(field);
                const bool still = now == last && !now.isEmpty() && field->isVisible();
                last = now;
                return still;
            },
            5000);
        if (!laidOut) {
            fault = QStringLiteral("the name field was not laid out");
            QMetaObject::invokeMethod(dialog, "reject");
            return;
        }
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, last.center().toPoint());
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Backspace);
        typeKeys(QStringLiteral("my backup 1"));
        QTest::keyClick(window(), Qt::Key_Return);
        if (dialog->property("visible").toBool()) {
            fault = QStringLiteral("Return did not save; the field shows \"%1\"").arg(field->property("text").toString());
            QMetaObject::invokeMethod(dialog, "reject");
        }
    });
    user.start();
    QVERIFY2(m_user->click(QStringLiteral("exportSitesButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!user.isActive() && !dialog->property("visible").toBool());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QTRY_VERIFY(QFileInfo::exists(folder + QStringLiteral("/my backup 1.json")));
}

// Escape pressed while a question only starts to slide in closes the
// question; the page behind it stays.
void tst_SeenInput::escapeAsAQuestionOpensClosesIt()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openPage(QStringLiteral("PageSettingsLogging"));
    if (QTest::currentTestFailed())
        return;
    // Gone with its page when Escape closes the page.
    const QPointer<QObject> question = m_kit->find(QStringLiteral("clearLogsDrawer"));
    QVERIFY(question);
    QVERIFY2(m_user->click(QStringLiteral("clearLogsButton")), qPrintable(m_user->lastError()));
    QVERIFY(question->property("visible").toBool() && !question->property("opened").toBool());
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!question || !question->property("visible").toBool());
    QTRY_VERIFY(!m_user->isMoving());
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsLogging")));
    // The next Escape goes to the page, as with no question: it closes.
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(m_kit->currentPage() != CompositionKit::pagePath(QStringLiteral("PageSettingsLogging")));
}

// A press on the dimmed window beside an open question closes it, as a
// cancel: nothing is cleared, and the page stays.
void tst_SeenInput::pressBesideADrawerClosesIt()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_user->click(QStringLiteral("clearSitesButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(m_user->isOpen(QStringLiteral("clearSitesDrawer")) && !m_user->isMoving());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(window()->width() / 2, 20));
    QTRY_VERIFY(!m_kit->find(QStringLiteral("clearSitesDrawer"))->property("visible").toBool());
    QCOMPARE(siteCount(), 1);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsSplitTunneling")));
}

void tst_SeenInput::doubleClickOnTheShadeReachesNothingUnderIt_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("drawer");
    QTest::addColumn<QString>("control");
    QTest::newRow("a switch") << QStringLiteral("PageSettingsApplication") << QStringLiteral("resetSettingsButton")
                              << QStringLiteral("resetSettingsDrawer") << QStringLiteral("autoConnectSwitch");
    QTest::newRow("a switch above a list")
        << QStringLiteral("PageSettingsSplitTunneling") << QStringLiteral("clearSitesButton")
        << QStringLiteral("clearSitesDrawer") << QStringLiteral("splitTunnelingSwitch");
    QTest::newRow("a row that opens a page")
        << QStringLiteral("PageSettingsServerInfo") << QStringLiteral("renameServerButton")
        << QStringLiteral("renameServerDrawer") << QStringLiteral("protocolContainer");
    QTest::newRow("the back button") << QStringLiteral("PageSettingsLogging") << QStringLiteral("clearLogsButton")
                                     << QStringLiteral("clearLogsDrawer") << QStringLiteral("loggingBackButton");
}

// A drawer is open and seen; the user double-clicks the dimmed window over
// a control beside it. The first press closes the drawer, as a cancel, and
// the second one, at that place within the double-click interval and after
// the drawer has gone, reaches nothing: no switch turns, no page or drawer
// opens, the page stays.
void tst_SeenInput::doubleClickOnTheShadeReachesNothingUnderIt()
{
    QFETCH(QString, page);
    QFETCH(QString, opener);
    QFETCH(QString, drawer);
    QFETCH(QString, control);
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    if (page == QLatin1String("PageSettingsSplitTunneling")) {
        openSitesWith({QStringLiteral("example.com")});
    } else {
        ServersUiController *servers = m_kit->core()->serversUiController();
        servers->setProcessedServerId(servers->getServerId(0));
        openPage(page);
    }
    if (QTest::currentTestFailed())
        return;
    // The control of that name, or the first row named so with a number.
    const auto controlItem = [&]() -> QQuickItem * {
        QList<QQuickItem *> items{window()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            const QString name = item->objectName();
            bool numbered = false;
            if (name.startsWith(control))
                name.mid(control.size()).toInt(&numbered);
            if (item->isVisible() && (name == control || numbered))
                return item;
            items << item->childItems();
        }
        return nullptr;
    };
    QObject *opened = m_kit->find(drawer);
    QVERIFY(opened && controlItem());
    const QVariant checked = controlItem()->property("checked");
    QVERIFY2(m_user->click(opener), qPrintable(m_user->lastError()));
    QTRY_VERIFY(m_user->isOpen(drawer) && !m_user->isMoving());
    auto *content = opened->property("contentItem").value<QQuickItem *>();
    QVERIFY(content && content->parentItem());
    const qreal top = sceneRect(content->parentItem()).top();
    const QPoint point = sceneRect(controlItem()).center().toPoint();
    QVERIFY2(point.y() < top - 4, qPrintable(QStringLiteral("%1 lies under the drawer").arg(control)));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("shade-over-") + control).isEmpty());

    // The second click 200 ms after the first by the window system's times,
    // given once the drawer is gone from the window whatever the time its
    // closing took here.
    const QPointF global = window()->mapToGlobal(QPointF(point));
    int &stamp = QTest::lastMouseTimestamp;
    stamp += 1000;
    const int first = stamp;
    qt_handleMouseEvent(window(), point, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, first);
    qt_handleMouseEvent(window(), point, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, first + 40);
    QTRY_VERIFY(!opened->property("visible").toBool());
    qt_handleMouseEvent(window(), point, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, first + 200);
    qt_handleMouseEvent(window(), point, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, first + 240);
    stamp = first + 1240;
    QTRY_VERIFY(!m_user->isMoving());
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
    QCOMPARE(controlItem()->property("checked"), checked);
    QStringList shown;
    const QList<QObject *> popups = window()->findChildren<QObject *>();
    for (QObject *popup : popups) {
        if (popup->inherits("QQuickPopup") && popup->property("visible").toBool())
            shown << popup->objectName();
    }
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1String(", ")) + QStringLiteral(" opened under the shade")));
}

// Return pressed on the control that asks for a key's passphrase and held
// down: the question's field has the focus when it opens, and the repeats
// of that Return, before and after the question has settled, save no
// passphrase. A Return pressed anew saves it.
void tst_SeenInput::heldReturnAnswersNoPassphraseQuestion()
{
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(m_user->lastError()));
    QSignalSpy answered(pages(), &PageController::passphraseRequestDrawerClosed);
    // The key went down on the control that asked (before this test's
    // window saw it); its repeats follow while the question opens.
    emit pages()->showPassphraseRequestDrawer();
    repeatKey(Qt::Key_Return, 5);
    QTRY_VERIFY(m_user->isOpen(QStringLiteral("passphraseRequestDrawer")) && !m_user->isMoving());
    repeatKey(Qt::Key_Return, 5);
    qt_handleKeyEvent(window(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QVERIFY(m_user->isOpen(QStringLiteral("passphraseRequestDrawer")));
    QCOMPARE(answered.count(), 0);

    QVERIFY2(m_user->typeInto(QStringLiteral("passphraseField"), QStringLiteral("secret")),
             qPrintable(m_user->lastError()));
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answered.at(0).at(0).toString(), QStringLiteral("secret"));
}

// Escape closes the passphrase question as a cancel: no passphrase (not
// even an empty one) is handed over, so no error about a wrong passphrase
// follows.
void tst_SeenInput::escapeOnThePassphraseQuestionIsACancel()
{
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(m_user->lastError()));
    QSignalSpy answered(pages(), &PageController::passphraseRequestDrawerClosed);
    QSignalSpy cancelled(pages(), &PageController::passphraseRequestCancelled);
    emit pages()->showPassphraseRequestDrawer();
    QTRY_VERIFY(m_user->isOpen(QStringLiteral("passphraseRequestDrawer")) && !m_user->isMoving());
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("passphraseRequestDrawer")));
    QTRY_COMPARE(cancelled.count(), 1);
    QCOMPARE(answered.count(), 0);
    QTest::qWait(0);
    QCOMPARE(shown("errorPopup"), QString());
}

// Tab puts the focus ring on the site field at the top of a long page; the
// user scrolls down and saves the sites with the mouse: when the file
// dialog has closed, the page stays where the user clicked, no ring is left
// at the top, and the next Tab goes on from the button clicked.
void tst_SeenInput::clickMovesThePlaceTheFocusReturnsTo()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QStringList sites;
    for (int i = 0; i < 16; ++i)
        sites << QStringLiteral("site%1.example.com").arg(i);
    openSitesWith(sites);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *page = m_kit->item(QStringLiteral("splitTunnelingContent"));
    QQuickItem *flickable = page;
    while (flickable && !flickable->inherits("QQuickFlickable"))
        flickable = flickable->parentItem();
    QVERIFY(flickable);
    flickable->setProperty("contentY", 0);
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("siteFieldInput"), Qt::Key_Tab, 40),
             qPrintable(m_user->lastError()));

    const QString saved = tessaro::test::scratchDir() + QStringLiteral("/mixed/sites.json");
    QVERIFY(QDir().mkpath(QFileInfo(saved).absolutePath()));
    QVERIFY2(m_user->answerFileDialog(saved), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->click(QStringLiteral("exportSitesButton")), qPrintable(m_user->lastError()));
    const qreal clickedAt = flickable->property("contentY").toReal();
    QVERIFY2(clickedAt > 0, "the page did not need scrolling");
    QTRY_VERIFY(m_user->notification().contains(saved));
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("mainFileDialog")) && !m_user->isMoving());
    QTest::qWait(100);
    QCOMPARE(flickable->property("contentY").toReal(), clickedAt);
    QVERIFY2(nameOf(focusedControl(window())) != QLatin1String("siteFieldInput"),
             "the focus went back to the site field");
    QTest::keyClick(window(), Qt::Key_Tab);
    QTRY_COMPARE(nameOf(focusedControl(window())), QStringLiteral("clearSitesButton"));
    QCOMPARE(siteCount(), int(sites.size()));
}

// A notification shows clear of the tab bar: a click on a tab while it
// shows opens the tab (the notification covers none).
void tst_SeenInput::notificationLeavesTheTabsFree()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QQuickItem *tab = m_kit->item(QStringLiteral("settingsTabButton"));
    emit pages()->showNotificationMessage(QStringLiteral("Over the page"));
    QTRY_VERIFY(m_user->isOpen(QStringLiteral("notificationPopup")));
    auto *content = m_kit->find(QStringLiteral("notificationPopup"))->property("contentItem").value<QQuickItem *>();
    QQuickItem *notification = content ? content->parentItem() : nullptr;
    QQuickItem *bar = m_kit->item(QStringLiteral("tabBar"));
    QVERIFY(tab && notification && bar);
    QVERIFY2(!sceneRect(bar).intersects(sceneRect(notification)), "the notification lies over the tab bar");
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("notification-over-the-page")).isEmpty());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, sceneRect(tab).center().toPoint());
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSettings")), qPrintable(m_user->lastError()));
}

// Return on a tab button of the bottom bar opens its tab, as Space does.
void tst_SeenInput::returnPressesATabButton()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("settingsTabButton"), Qt::Key_Tab, 40),
             qPrintable(m_user->lastError()));
    QTest::keyClick(window(), Qt::Key_Return);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSettings")), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("shareTabButton"), Qt::Key_Tab, 60), qPrintable(m_user->lastError()));
    QTest::keyClick(window(), Qt::Key_Enter);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageShare")), qPrintable(m_user->lastError()));
}

// The sites saved into a folder that cannot be written: the window says
// the file was not saved and why. Saved into a folder that can, on a
// desktop that opens no folder: the window says the file was saved, where,
// and shows no error.
void tst_SeenInput::saveSaysWhetherItWentThrough()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    const QString base = tessaro::test::scratchDir() + QStringLiteral("/saves");
    const QString closed = base + QStringLiteral("/closed");
    QVERIFY(QDir().mkpath(closed));
    QVERIFY(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto reopen = qScopeGuard([&] {
        QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir(base).removeRecursively();
    });
    {
        const OwnPermissionsOnly asAnyUser;
        QVERIFY2(m_user->answerFileDialog(closed + QStringLiteral("/sites.json")), qPrintable(m_user->lastError()));
        QVERIFY2(m_user->click(QStringLiteral("exportSitesButton")), qPrintable(m_user->lastError()));
        QTRY_VERIFY2(!shown("errorPopup").isEmpty(), qPrintable(m_user->lastError() + QStringLiteral(" / ") + m_user->notification()));
    }
    QVERIFY2(shown("errorPopup").contains(QLatin1String("could not be saved")), qPrintable(shown("errorPopup")));
    QVERIFY2(shown("errorPopup").contains(QLatin1String("cannot be written")),
             qPrintable(shown("errorPopup").replace(QLatin1Char('\n'), QLatin1Char(' '))));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("save-failed")).isEmpty());
    QVERIFY(!QFileInfo::exists(closed + QStringLiteral("/sites.json")));
    QVERIFY2(m_user->click(QStringLiteral("errorPopupCloseButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("errorPopup")) && !m_user->isMoving());

    // No program opens folders on this desktop.
    const QByteArray path = qgetenv("PATH");
    const auto pathBack = qScopeGuard([&] { qputenv("PATH", path); });
    QStringList entries = QString::fromLocal8Bit(path).split(QLatin1Char(':'));
    entries.removeIf([](const QString &entry) { return entry.contains(QLatin1String("desktop_standin")); });
    const QString noOpener = base + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(noOpener));
    QFile opener(noOpener + QStringLiteral("/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    entries.prepend(noOpener);
    qputenv("PATH", entries.join(QLatin1Char(':')).toLocal8Bit());

    const QString saved = base + QStringLiteral("/sites.json");
    QVERIFY2(m_user->answerFileDialog(saved), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->click(QStringLiteral("exportSitesButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(m_user->notification().contains(saved));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("save-done")).isEmpty());
    QVERIFY(QFileInfo(saved).size() > 0);
    QTest::qWait(200);
    QCOMPARE(shown("errorPopup"), QString());
}

// The service has written no log: its export says so and writes no file,
// without asking for one.
void tst_SeenInput::emptyServiceLogIsNotSaved()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openPage(QStringLiteral("PageSettingsLogging"));
    if (QTest::currentTestFailed())
        return;
    const QString target = tessaro::test::scratchDir() + QStringLiteral("/QuenvarService.log");
    QFile::remove(target);
    QVERIFY2(m_user->answerFileDialog(target), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->click(QStringLiteral("exportServiceLogsButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->notification().isEmpty() || !shown("errorPopup").isEmpty());
    QVERIFY2(m_user->notification().contains(QLatin1String("no logs")), qPrintable(m_user->notification()));
    QVERIFY(!m_user->isOpen(QStringLiteral("mainFileDialog")));
    QVERIFY(!QFileInfo::exists(target));
}

// A folder the user may not read, typed into the file dialog or opened
// from its list: the dialog says it cannot be read, lists nothing of it,
// and does not call it missing.
void tst_SeenInput::folderThatCannotBeReadSaysSo()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    const QString base = tessaro::test::scratchDir() + QStringLiteral("/reading");
    const QString locked = base + QStringLiteral("/locked");
    QVERIFY(QDir().mkpath(locked + QStringLiteral("/inner")));
    QFile file(locked + QStringLiteral("/sites.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[]");
    file.close();
    // Listed but not looked into: names only, no entry can be examined.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir(base).removeRecursively();
    });
    const OwnPermissionsOnly asAnyUser;
    // The dialog waits for its answer inside the click: the user's steps
    // run once it shows.
    QObject *dialog = m_kit->find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    QStringList faults;
    QStringList shownTexts;
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, dialog, [&] {
        if (!dialog->property("opened").toBool() || m_user->isMoving())
            return;
        user.stop();
        // Typed, and the folder inside it typed.
        for (const QString &typed : {locked, locked + QStringLiteral("/inner")}) {
            if (!m_user->typeInto(QStringLiteral("fileDialogFolderField"), typed + QLatin1Char('\n')))
                faults << m_user->lastError();
            shownTexts << m_kit->find(QStringLiteral("fileDialogFolderField"))->property("errorText").toString();
        }
        // Opened from the list of the folder above it.
        if (!m_user->typeInto(QStringLiteral("fileDialogFolderField"), base + QLatin1Char('\n')))
            faults << m_user->lastError();
        QString row;
        tessaro::test::waitFor(
            [&] {
                row = m_user->rowShowing(QStringLiteral("fileDialogRow"), QStringLiteral("locked"));
                return !row.isEmpty();
            },
            5000);
        if (row.isEmpty() || !m_user->click(row))
            faults << QStringLiteral("no row for the folder: ") + m_user->lastError();
        tessaro::test::waitFor([&] { return m_user->isShown(QStringLiteral("fileDialogEmptyText")); }, 5000);
        shownTexts << m_user->textOf(QStringLiteral("fileDialogEmptyText"));
        if (!m_user->rowShowing(QStringLiteral("fileDialogRow"), QStringLiteral("sites.json")).isEmpty())
            faults << QStringLiteral("the folder's entries are listed in ") + dialog->property("folder").toString() +
                          QStringLiteral(" / ") + shownTexts.join(QLatin1String(" | "));
        m_kit->saveScreenshot(QStringLiteral("folder-cannot-be-read"));
        QMetaObject::invokeMethod(dialog, "reject");
    });
    user.start();
    QVERIFY2(m_user->click(QStringLiteral("exportSitesButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!user.isActive() && !dialog->property("visible").toBool());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(shownTexts.size(), 3);
    for (const QString &text : std::as_const(shownTexts))
        QVERIFY2(text.contains(QLatin1String("cannot be read")), qPrintable(shownTexts.join(QLatin1String(" | "))));
}

// A folder the client may not even examine (another user's network
// mount) in the folder the sites are saved to: the dialog lists it as a
// folder that cannot be read, opened it says so, and neither its row nor
// its name typed saves anything beside it.
void tst_SeenInput::folderThatCannotBeExaminedIsAFolderThatCannotBeRead()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    // Where another user may reach the mount point.
    QTemporaryDir scratch(QStringLiteral("/tmp/examined-XXXXXX"));
    QVERIFY(scratch.isValid());
    const QString base = scratch.path() + QStringLiteral("/saves");
    const QString mounted = base + QStringLiteral("/share");
    QString error;
    {
        OtherUsersMount mount;
        QVERIFY2(mount.mount(mounted, scratch.path(), &error), qPrintable(error));
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);

        QObject *dialog = m_kit->find(QStringLiteral("mainFileDialog"));
        QVERIFY(dialog);
        QStringList faults;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, dialog, [&] {
            if (!dialog->property("opened").toBool() || m_user->isMoving())
                return;
            user.stop();
            if (!m_user->typeInto(QStringLiteral("fileDialogFolderField"), base + QLatin1Char('\n')))
                faults << m_user->lastError();
            QString row;
            tessaro::test::waitFor(
                [&] {
                    row = m_user->rowShowing(QStringLiteral("fileDialogRow"), QStringLiteral("share"));
                    return !row.isEmpty();
                },
                5000);
            QQuickItem *rowItem = row.isEmpty() ? nullptr : m_kit->item(row);
            if (!rowItem) {
                faults << QStringLiteral("the mounted folder is not listed");
            } else {
                if (!rowItem->property("isFolder").toBool())
                    faults << QStringLiteral("the mounted folder is listed as a file");
                if (!rowItem->property("descriptionText").toString().contains(QLatin1String("cannot be read")))
                    faults << QStringLiteral("its row says ") + rowItem->property("descriptionText").toString();
            }
            m_kit->saveScreenshot(QStringLiteral("folder-cannot-be-examined-listed"));
            // Its name typed: no file beside it.
            if (!m_user->typeInto(QStringLiteral("fileDialogNameField"), QStringLiteral("share")))
                faults << m_user->lastError();
            if (m_kit->item(QStringLiteral("fileDialogAcceptButton"))->isEnabled())
                faults << QStringLiteral("Save takes the folder's name as a file beside it");
            // Opened from its row.
            if (!row.isEmpty() && !m_user->click(row))
                faults << m_user->lastError();
            tessaro::test::waitFor([&] { return m_user->isShown(QStringLiteral("fileDialogEmptyText")); }, 5000);
            const QString said = m_user->textOf(QStringLiteral("fileDialogEmptyText"));
            if (!said.contains(QLatin1String("cannot be read")))
                faults << QStringLiteral("opened, it says: ") + said;
            if (m_kit->item(QStringLiteral("fileDialogAcceptButton"))->isEnabled())
                faults << QStringLiteral("Save takes a file inside it");
            m_kit->saveScreenshot(QStringLiteral("folder-cannot-be-examined-opened"));
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->property("visible").toBool())
                QMetaObject::invokeMethod(dialog, "reject");
        });
        user.start();
        QVERIFY2(m_user->click(QStringLiteral("exportSitesButton")), qPrintable(m_user->lastError()));
        QTRY_VERIFY(!user.isActive() && !dialog->property("visible").toBool());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    QStringList written = QDir(base).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1String(", "))));
}

TESSARO_COMPOSITION_TEST_MAIN(tst_SeenInput)

#include "tst_seeninput.moc"
