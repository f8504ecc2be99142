// No key answers what the user does not see, through the real composition
// with real key presses: a question opened again starts on its answer that
// changes nothing, whatever was answered the time before; after an action
// the focus stays where the user works (the row that took the place of a
// removed one, the control an import or a save was started from), with its
// ring; and a drawer that slides in takes no Tab from its first control.

#include "core/settings/secureserversrepository.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

QString nameOf(const QQuickItem *item)
{
    return item ? item->objectName() : QStringLiteral("(none)");
}

// The control that has the keyboard focus (the focusable item holding it).
QQuickItem *focusedControl(QQuickWindow *window)
{
    for (QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
        if (item->property("isFocusable").toBool())
            return item;
    }
    return nullptr;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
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
    void removedRowHandsTheFocusToItsNeighbour();
    void importAndSaveKeepTheFocusOnTheirButtons();
    void tabWhileADrawerSlidesInLandsOnItsFirstControl();
    void homeDrawerShowsTheChosenProtocol();
    void emptiedSiteFieldShowsNoError();

private:
    QQuickWindow *window() const { return m_kit->window(); }
    PageController *pages() const { return m_kit->core()->pageController(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), Qt::Key(key), modifiers);
    }
    bool loadActive();
    // Presses the key until the named control has the focus (at most
    // `bound` times).
    bool stepTo(const QString &name, int key, int bound);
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

bool tst_FocusMemory::loadActive()
{
    if (!m_kit->load())
        return false;
    window()->requestActivate();
    return QTest::qWaitForWindowActive(window());
}

bool tst_FocusMemory::stepTo(const QString &name, int key, int bound)
{
    QStringList visited;
    for (int i = 0; i < bound; ++i) {
        press(key);
        visited << nameOf(focusedControl(window()));
        if (visited.constLast() == name)
            return true;
    }
    qWarning("%s not reached: %s", qPrintable(name), qPrintable(visited.join(QLatin1String(", "))));
    return false;
}

void tst_FocusMemory::openPage(const QString &page)
{
    const int value = QMetaEnum::fromType<PageLoader::PageEnum>().keyToValue(page.toLatin1().constData());
    QVERIFY(value >= 0);
    emit pages()->goToPage(PageLoader::PageEnum(value), false);
    QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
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
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("drawer");
    QTest::newRow("reset settings") << QStringLiteral("PageSettingsApplication") << QString()
                                    << QStringLiteral("resetSettingsButton") << QStringLiteral("resetSettingsDrawer");
    QTest::newRow("remove server") << QStringLiteral("PageSettingsServerInfo") << QStringLiteral("managementTab")
                                   << QStringLiteral("removeServerButton")
                                   << QStringLiteral("serverDataQuestionDrawer");
    QTest::newRow("clear logs") << QStringLiteral("PageSettingsLogging") << QString()
                                << QStringLiteral("clearLogsButton") << QStringLiteral("clearLogsDrawer");
    QTest::newRow("clear site list") << QStringLiteral("PageSettingsSplitTunneling") << QString()
                                     << QStringLiteral("clearSitesButton") << QStringLiteral("clearSitesDrawer");
}

// A question opened by keys and cancelled by keys, then opened again: the
// first Tab lands on its answer that changes nothing each time, with its
// ring, and Return there changes nothing; the focus comes back to the
// control the question was opened from.
void tst_FocusMemory::reopenedQuestionStartsOnItsSafeAnswer()
{
    QFETCH(QString, page);
    QFETCH(QString, tab);
    QFETCH(QString, opener);
    QFETCH(QString, drawer);
    const CompositionKit::FixtureServers servers = m_kit->storeFixtureServers();
    const int stored = m_kit->core()->serversRepository()->serversCount();
    QVERIFY(loadActive());
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    m_kit->core()->serversUiController()->setProcessedServerId(servers.own);
    if (page == QLatin1String("PageSettingsSplitTunneling"))
        openSitesWith({QStringLiteral("example.com")});
    else
        openPage(page);
    if (QTest::currentTestFailed())
        return;
    if (!tab.isEmpty()) {
        QVERIFY2(m_user->click(tab), qPrintable(m_user->lastError()));
        QTRY_VERIFY(!m_user->isMoving());
    }
    QVERIFY2(stepTo(opener, Qt::Key_Tab, 40), qPrintable(nameOf(focusedControl(window()))));
    for (int opening = 1; opening <= 3; ++opening) {
        press(Qt::Key_Return);
        QTRY_VERIFY(isOpen(drawer) && !m_user->isMoving());
        press(Qt::Key_Tab);
        expectFocusWithRing(QStringLiteral("questionDrawerNoButton"));
        if (opening == 1)
            QVERIFY(!m_kit->saveScreenshot(QStringLiteral("question-reopened-") + opener).isEmpty());
        if (opening == 2) {
            // Escape closes it as the answer that changes nothing does.
            press(Qt::Key_Escape);
        } else {
            press(Qt::Key_Return);
        }
        QTRY_VERIFY(!isOpen(drawer));
        expectFocusWithRing(opener);
    }
    QCOMPARE(m_kit->core()->serversRepository()->serversCount(), stored);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
    if (page == QLatin1String("PageSettingsSplitTunneling"))
        QCOMPARE(siteCount(), 1);
}

// "Clear site list" answered with Continue by keys; a site added again and
// the question opened again: Return alone answers nothing (the focus is on
// no answer until the user moves it there), and the site stays.
void tst_FocusMemory::answeredQuestionTakesNoKeyNextTime()
{
    m_kit->storeFixtureServers();
    QVERIFY(loadActive());
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openSitesWith({QStringLiteral("example.com")});
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(stepTo(QStringLiteral("clearSitesButton"), Qt::Key_Tab, 40), qPrintable(nameOf(focusedControl(window()))));
    press(Qt::Key_Return);
    QTRY_VERIFY(isOpen(QStringLiteral("clearSitesDrawer")) && !m_user->isMoving());
    QVERIFY2(stepTo(QStringLiteral("questionDrawerYesButton"), Qt::Key_Tab, 3),
             qPrintable(nameOf(focusedControl(window()))));
    press(Qt::Key_Return);
    QTRY_COMPARE(siteCount(), 0);
    QTRY_VERIFY(!isOpen(QStringLiteral("clearSitesDrawer")) && !m_user->isMoving());

    QVERIFY2(m_user->typeInto(QStringLiteral("siteField"), QStringLiteral("example.org")),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_COMPARE(siteCount(), 1);
    QVERIFY2(stepTo(QStringLiteral("clearSitesButton"), Qt::Key_Tab, 40), qPrintable(nameOf(focusedControl(window()))));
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

// Return on a site's row removes that site; the focus goes to the row that
// took its place (the last row's place: the row before it), with its ring,
// and the page is not scrolled back to its top.
void tst_FocusMemory::removedRowHandsTheFocusToItsNeighbour()
{
    m_kit->storeFixtureServers();
    QVERIFY(loadActive());
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    const QStringList sites{QStringLiteral("a.example.com"), QStringLiteral("b.example.com"),
                            QStringLiteral("c.example.com"), QStringLiteral("d.example.com")};
    openSitesWith(sites);
    if (QTest::currentTestFailed())
        return;
    const auto siteShownBy = [](QQuickItem *row) { return row ? row->property("text").toString() : QString(); };
    QVERIFY2(stepTo(QStringLiteral("siteItem1"), Qt::Key_Tab, 40), qPrintable(nameOf(focusedControl(window()))));
    QCOMPARE(siteShownBy(focusedControl(window())), sites.at(1));
    press(Qt::Key_Return);
    QTRY_COMPARE(siteCount(), 3);
    QTRY_VERIFY(!m_user->isMoving());
    QTRY_COMPARE_WITH_TIMEOUT(siteShownBy(focusedControl(window())), sites.at(2), 2000);
    QVERIFY(focusedControl(window())->property("visualFocus").toBool());
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("site-removed-focus-on-next")).isEmpty());

    // The last row: the one before it.
    QVERIFY2(stepTo(QStringLiteral("siteItem2"), Qt::Key_Tab, 5), qPrintable(nameOf(focusedControl(window()))));
    QCOMPARE(siteShownBy(focusedControl(window())), sites.at(3));
    press(Qt::Key_Return);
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
    QVERIFY(loadActive());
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

    QVERIFY2(stepTo(QStringLiteral("importSitesButton"), Qt::Key_Tab, 40),
             qPrintable(nameOf(focusedControl(window()))));
    QVERIFY2(m_user->answerFileDialog(sitesFile), qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QTRY_VERIFY(isOpen(QStringLiteral("importSitesDrawer")) && !m_user->isMoving());
    press(Qt::Key_Tab);
    expectFocusWithRing(QStringLiteral("questionDrawerNoButton"));
    press(Qt::Key_Return);
    QTRY_COMPARE(siteCount(), 2);
    expectFocusWithRing(QStringLiteral("importSitesButton"));

    const QString saved = folder + QStringLiteral("/saved-sites.json");
    QVERIFY2(stepTo(QStringLiteral("exportSitesButton"), Qt::Key_Tab, 3), qPrintable(nameOf(focusedControl(window()))));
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

// Tab pressed at once after Return opened a question, while the drawer
// still slides in: the focus lands on the question's first answer, the one
// that changes nothing.
void tst_FocusMemory::tabWhileADrawerSlidesInLandsOnItsFirstControl()
{
    m_kit->storeFixtureServers();
    QVERIFY(loadActive());
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    openPage(QStringLiteral("PageSettingsApplication"));
    QVERIFY2(stepTo(QStringLiteral("resetSettingsButton"), Qt::Key_Tab, 40),
             qPrintable(nameOf(focusedControl(window()))));
    press(Qt::Key_Return);
    QVERIFY(m_user->isMoving());
    press(Qt::Key_Tab);
    QTRY_VERIFY(isOpen(QStringLiteral("resetSettingsDrawer")) && !m_user->isMoving());
    expectFocusWithRing(QStringLiteral("questionDrawerNoButton"));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(QStringLiteral("resetSettingsDrawer")));
}

// The home page's drawer opened again after its protocol list was scrolled
// away from the chosen protocol: the chosen row is in view again.
void tst_FocusMemory::homeDrawerShowsTheChosenProtocol()
{
    m_kit->storeFixtureServers();
    QVERIFY(loadActive());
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
    QVERIFY(loadActive());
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
