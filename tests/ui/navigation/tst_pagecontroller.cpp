// The page controller over a real settings store: the page path rule for
// every page, the start page rule, drawer depth and Escape, start-up
// visibility, the error pop-up texts, and its navigation signals driving a
// page stack in QML offscreen.

#include "tests/core/servers/serverfixtures.h"

#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/settings/secureappsettingsrepository.h"
#include "ui/controllers/pagecontroller.h"

#include <QFile>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using PageLoader::PageEnum;

namespace {

// Each call gives a new name within the process, starting with "navigation-1", so a Setup doesn't
// meet the servers that an earlier test or data row stored.
QString uniqueApp()
{
    static int n = 0;
    return QStringLiteral("navigation-%1").arg(++n);
}

// The store, both repositories, both controllers and the page controller.
struct Setup
{
    Setup()
        : store(uniqueApp()), appSettings(store.settings.get()), servers(store.repository.get(), &appSettings),
          settings(store.repository.get(), &appSettings), pages(&servers, &settings)
    {
    }

    // Stores directly in the repository and returns the new server's id, which callers check is
    // not empty. The config type is worked out from the same JSON, so type and content can't
    // disagree.
    QString addServer()
    {
        const QJsonObject server = fixtures::adminServer(QStringLiteral("Lab"));
        return store.repository->addServer(QString(), server, ApiUtils::getConfigType(server));
    }

    // The order of the fields matters: members are built in this order and destroyed in reverse.
    // The controllers hold pointers into the store and to each other, so each one must come after
    // what it points to.
    fixtures::Store store;
    SecureAppSettingsRepository appSettings;
    ServersController servers;
    SettingsController settings;
    PageController pages;
};

} // namespace

class TestPageController : public QObject
{
    Q_OBJECT

private slots:
    void pagePath_data();
    void pagePath();
    void pageFilesInResources();
    void startPageRule();
    void drawerDepth();
    void escape_data();
    void escape();
    void showOnStartup();
    void errorMessage_data();
    void errorMessage();
    void navigationInQml();
};

// Builds one row per enum key. The key is both the row's tag and the expected file name, so
// PageHome expects "qrc:/ui/qml/Pages2/PageHome.qml".
void TestPageController::pagePath_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("path");
    const QMetaEnum pages = QMetaEnum::fromType<PageEnum>();
    // The number of keys and the separate pageCount constant are both pinned to 68. Adding or
    // removing a page means changing the enum, the constant and these two numbers together.
    QCOMPARE(pages.keyCount(), 68);
    QCOMPARE(PageLoader::pageCount, 68);
    for (int i = 0; i < pages.keyCount(); ++i) {
        // The values run 0 to 67 without a gap.
        QCOMPARE(pages.value(i), i);
        QTest::newRow(pages.key(i)) << i
                                    << QStringLiteral("qrc:/ui/qml/Pages2/%1.qml").arg(QLatin1String(pages.key(i)));
    }
}

void TestPageController::pagePath()
{
    QFETCH(int, page);
    QFETCH(QString, path);
    Setup setup;
    QCOMPARE(setup.pages.getPagePath(static_cast<PageEnum>(page)), path);
    // The expected paths come from a formula over the enum keys. This one is written out in full,
    // so a mistake in the formula itself would show.
    if (page == PageLoader::PageSettingsAbout)
        QCOMPARE(path, QStringLiteral("qrc:/ui/qml/Pages2/PageSettingsAbout.qml"));
}

// Until every page is built, this lists the pages whose files are in the
// resources; the IKEv2 settings page never has one.
void TestPageController::pageFilesInResources()
{
    Setup setup;
    QStringList present;
    QStringList missing;
    const QMetaEnum pages = QMetaEnum::fromType<PageEnum>();
    for (int i = 0; i < pages.keyCount(); ++i) {
        const auto page = static_cast<PageEnum>(pages.value(i));
        // QFile finds resources under ":/", while "qrc:/" is the form for URLs, so the first three
        // characters are dropped.
        const QString file = setup.pages.getPagePath(page).mid(3); // "qrc:/x" -> ":/x"
        // This page is the one whose absence is asserted. It is skipped afterwards so that it
        // doesn't appear among the pages still to be built.
        if (page == PageLoader::PageProtocolIKev2Settings) {
            QVERIFY2(!QFile::exists(file), "the IKEv2 settings page has no file");
            continue;
        }
        (QFile::exists(file) ? present : missing).append(QLatin1String(pages.key(i)));
    }
    // Both lists are only logged. A page without a file doesn't fail the test.
    qInfo().noquote() << "pages in the resources:" << present.size() << present.join(QLatin1Char(' '));
    qInfo().noquote() << "pages not built yet:" << missing.size() << missing.join(QLatin1Char(' '));
}

// The same Setup is asked before and after a server is stored. The answers change without any call
// that tells the page controller about the server, and the navigation bar colour follows the same
// rule as the visibility.
void TestPageController::startPageRule()
{
    Setup setup;
    QVERIFY(setup.pages.isStartPageVisible());
    QCOMPARE(setup.pages.getInitialPageNavigationBarColor(), 0xFF0E0E11u);
    QVERIFY(!setup.addServer().isEmpty());
    QVERIFY(!setup.pages.isStartPageVisible());
    QCOMPARE(setup.pages.getInitialPageNavigationBarColor(), 0xFF1C1D21u);
}

// Both step functions return the new depth, and the count never goes below zero: a decrement at 0
// returns 0.
void TestPageController::drawerDepth()
{
    Setup setup;
    PageController &pages = setup.pages;
    QCOMPARE(pages.getDrawerDepth(), 0);
    QCOMPARE(pages.decrementDrawerDepth(), 0);
    QCOMPARE(pages.getDrawerDepth(), 0);
    QCOMPARE(pages.incrementDrawerDepth(), 1);
    QCOMPARE(pages.incrementDrawerDepth(), 2);
    // A negative depth is ignored, not clamped to 0: the count stays at 2 from the two increments,
    // and the next decrement gives 1.
    pages.setDrawerDepth(-1);
    QCOMPARE(pages.getDrawerDepth(), 2);
    QCOMPARE(pages.decrementDrawerDepth(), 1);
    pages.setDrawerDepth(0);
    QCOMPARE(pages.getDrawerDepth(), 0);
    QVERIFY(!pages.isTriggeredByConnectButton());
    pages.setTriggeredByConnectButton(true);
    QVERIFY(pages.isTriggeredByConnectButton());
}

// With no drawer open, Escape and Back emit escapePressed. With a drawer open, Escape emits
// closeTopDrawer instead and lowers the depth by one, so two drawers give one close and a depth of
// 1. Other keys emit neither signal and leave the depth alone.
void TestPageController::escape_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("escapes");
    QTest::addColumn<int>("drawerCloses");
    QTest::addColumn<int>("depthAfter");
    QTest::newRow("escape, no drawer") << int(Qt::Key_Escape) << 0 << 1 << 0 << 0;
    QTest::newRow("back, no drawer") << int(Qt::Key_Back) << 0 << 1 << 0 << 0;
    QTest::newRow("escape, one drawer") << int(Qt::Key_Escape) << 1 << 0 << 1 << 0;
    QTest::newRow("escape, two drawers") << int(Qt::Key_Escape) << 2 << 0 << 1 << 1;
    QTest::newRow("other key ignored") << int(Qt::Key_Return) << 1 << 0 << 0 << 1;
    QTest::newRow("tab ignored") << int(Qt::Key_Tab) << 0 << 0 << 0 << 0;
}

void TestPageController::escape()
{
    QFETCH(int, key);
    QFETCH(int, depth);
    QFETCH(int, escapes);
    QFETCH(int, drawerCloses);
    QFETCH(int, depthAfter);
    Setup setup;
    setup.pages.setDrawerDepth(depth);
    // The spies are attached after the depth is set, so they count only what the key press emits.
    QSignalSpy escaped(&setup.pages, &PageController::escapePressed);
    QSignalSpy closed(&setup.pages, &PageController::closeTopDrawer);
    setup.pages.keyPressEvent(static_cast<Qt::Key>(key));
    QCOMPARE(escaped.size(), escapes);
    QCOMPARE(closed.size(), drawerCloses);
    QCOMPARE(setup.pages.getDrawerDepth(), depthAfter);
}

// The two spies live through the whole test and their counts add up: the first start raises, the
// second hides, and closeWindow hides once more, which leaves one raise and two hides.
void TestPageController::showOnStartup()
{
    Setup setup;
    QSignalSpy raised(&setup.pages, &PageController::raiseMainWindow);
    QSignalSpy hidden(&setup.pages, &PageController::hideMainWindow);
    setup.pages.showOnStartup();
    QCOMPARE(raised.size(), 1);
    QCOMPARE(hidden.size(), 0);

    // Start minimised counts only while start with the system is on.
    QVERIFY(setup.appSettings.setStartMinimized(true));
    QVERIFY(!setup.pages.shouldStartMinimized());
    setup.settings.toggleAutoStart(true);
    QVERIFY(setup.pages.shouldStartMinimized());
    setup.pages.showOnStartup();
    QCOMPARE(hidden.size(), 1);
    // With start with the system off again, shouldStartMinimized no longer applies, yet
    // closeWindow still hides the window.
    setup.settings.toggleAutoStart(false);

    setup.pages.closeWindow();
    QCOMPARE(hidden.size(), 2);
    QCOMPARE(raised.size(), 1);
}

void TestPageController::errorMessage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("message");
    // Takes the expected text from errorString and cuts off its "ErrorCode: 205. " prefix, because
    // the pop-up puts the code inside a link of its own. If the prefix is missing, the result
    // starts with '<', which errorMessage() rejects before it compares anything.
    const auto messageOf = [](int code) {
        const QString text = tessaro::errorString(code);
        const QString prefix = QStringLiteral("ErrorCode: %1. ").arg(code);
        return text.startsWith(prefix) ? text.mid(prefix.size()) : QStringLiteral("<no prefix in %1>").arg(text);
    };
    QTest::newRow("205 not in sudo") << 205 << QStringLiteral("troubleshooting/error-codes/#error-205-serverusernotinsudo")
                                     << messageOf(205);
    QTest::newRow("904 invalid backup")
        << 904 << QStringLiteral("troubleshooting/error-codes/#error-904-restorebackupinvaliderror") << messageOf(904);
    QTest::newRow("1200 open error") << 1200 << QStringLiteral("troubleshooting/error-codes/#error-1200-openerror")
                                     << messageOf(1200);
    // A value without a key has an empty anchor key.
    QTest::newRow("undeclared 999") << 999 << QStringLiteral("troubleshooting/error-codes/#error-999-")
                                    << messageOf(999);
}

void TestPageController::errorMessage()
{
    QFETCH(int, code);
    QFETCH(QString, link);
    QFETCH(QString, message);
    QVERIFY(!message.startsWith(QLatin1Char('<')));
    Setup setup;
    // The signal has two overloads. The test emits the one with an error code, and the controller
    // answers by emitting the one with the finished text, so the spy has to name the text
    // overload.
    QSignalSpy texts(&setup.pages, qOverload<const QString &>(&PageController::showErrorMessage));
    emit setup.pages.showErrorMessage(static_cast<tessaro::ErrorCode>(code));
    QCOMPARE(texts.size(), 1);
    // The arguments fill the markers in order: the link goes into href, the code into the link's
    // label, and the message after the closing tag. For 205 the label reads "ErrorCode: 205".
    QCOMPARE(texts.at(0).at(0).toString(),
             QStringLiteral("<a href=\"%1\" style=\"color: #FBB26A;\">ErrorCode: %2</a>. %3").arg(link).arg(code).arg(message));
}

void TestPageController::navigationInQml()
{
    Setup setup;
    // The page enum and the PageController context property must both be in place before load(),
    // because the QML uses them while it is being created.
    PageController::declareQmlPageEnum();
    QQmlApplicationEngine engine;
    QList<QQmlError> warnings;
    // Warnings are collected for the whole run and judged at the end, where they are printed first
    // so that a failure shows their text.
    connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError> &list) { warnings << list; });
    engine.rootContext()->setContextProperty(QStringLiteral("PageController"), &setup.pages);
    engine.load(QUrl(QStringLiteral("qrc:/tests/navigation/fixtureframe.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    QObject *root = engine.rootObjects().constFirst();
    auto *stack = root->findChild<QQuickItem *>(QStringLiteral("tabBarStackView"));
    QVERIFY(stack);
    // currentPath is a function of the QML root, so it is called by name and its result comes back
    // as a QVariant.
    const auto current = [root] {
        QVariant path;
        QMetaObject::invokeMethod(root, "currentPath", Q_RETURN_ARG(QVariant, path));
        return path.toString();
    };
    const auto depth = [stack] { return stack->property("depth").toInt(); };
    const auto path = [&setup](PageEnum page) { return setup.pages.getPagePath(page); };

    // No servers: the stack starts with the setup wizard's start page.
    QCOMPARE(depth(), 1);
    QCOMPARE(current(), path(PageLoader::PageSetupWizardStart));

    // The first push leaves the second argument at its default, so the depth of 3 (start, config
    // source, text key) is waited for. The pushes further down pass false and are checked without
    // waiting.
    emit setup.pages.goToPage(PageLoader::PageSetupWizardConfigSource);
    emit setup.pages.goToPage(PageLoader::PageSetupWizardTextKey, false);
    QTRY_COMPARE_WITH_TIMEOUT(depth(), 3, 5000);
    QCOMPARE(current(), path(PageLoader::PageSetupWizardTextKey));

    emit setup.pages.closePage();
    QCOMPARE(depth(), 2);
    QCOMPARE(current(), path(PageLoader::PageSetupWizardConfigSource));

    // Escape on the config source page goes home; with a server now stored
    // home is the home page.
    QVERIFY(!setup.addServer().isEmpty());
    setup.pages.keyPressEvent(Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(current(), path(PageLoader::PageHome), 5000);
    QCOMPARE(depth(), 1);

    // Escape on another page pops it; on the last page it asks to hide.
    emit setup.pages.goToPage(PageLoader::PageSettingsAbout, false);
    emit setup.pages.goToPage(PageLoader::PageSettingsLogging, false);
    setup.pages.keyPressEvent(Qt::Key_Escape);
    QCOMPARE(current(), path(PageLoader::PageSettingsAbout));
    emit setup.pages.goToStartPage();
    QCOMPARE(depth(), 1);
    QCOMPARE(current(), path(PageLoader::PageHome));

    // With a drawer open, Escape closes the drawer and leaves the stack.
    QCOMPARE(setup.pages.incrementDrawerDepth(), 1);
    setup.pages.keyPressEvent(Qt::Key_Escape);
    QCOMPARE(root->property("closedDrawers").toInt(), 1);
    QCOMPARE(setup.pages.getDrawerDepth(), 0);
    QCOMPARE(current(), path(PageLoader::PageHome));
    // The drawer's own decrement as it closes keeps the depth at 0.
    QCOMPARE(setup.pages.decrementDrawerDepth(), 0);

    setup.pages.closeWindow();
    // A count of exactly 1 also shows that none of the Escape presses before it asked to hide the
    // window.
    QCOMPARE(root->property("hiddenRequests").toInt(), 1);
    for (const QQmlError &warning : std::as_const(warnings))
        qWarning().noquote() << warning.toString();
    QVERIFY(warnings.isEmpty());
}

QTEST_MAIN(TestPageController)
#include "tst_pagecontroller.moc"
