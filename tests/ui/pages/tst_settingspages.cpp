// The settings pages inside the real main window, through the real
// composition on fixture servers: every page loads without QML warnings
// (with a screenshot for review), the actions refused while connected, the
// DNS fields' checks, a backup saved and restored through the file dialog
// "mainFileDialog" answered by the test, the logging switch and the clearing
// of the logs, the site list's check of a new entry, the version line
// that turns on developer mode, and the texts of the right-to-left and
// non-Latin languages (the version line's order, the kill switch's name).

#include "core/controllers/serverscontroller.h"
#include "core/logging/logger.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/appsplittunnelingmodel.h"
#include "ui/models/ipsplittunnelingmodel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;

namespace {

// False for a popup that does not exist as well as for a closed one, so a check that a drawer is
// closed also passes on pages without it.
bool isOpen(const CompositionKit &kit, const QString &name)
{
    QObject *popup = kit.find(name);
    return popup && popup->property("opened").toBool();
}

// Gives an empty string while the popup is closed, so a text left over from an earlier message is
// not taken for a new one. Comparing with QString() therefore means that no notification is
// showing.
QString notification(const CompositionKit &kit)
{
    return isOpen(kit, QStringLiteral("notificationPopup"))
               ? kit.find(QStringLiteral("notificationPopup"))->property("text").toString()
               : QString();
}

// A press on a list item or a button, as its click handler sees it.
void click(QObject *item)
{
    // A failed check leaves this helper and not the calling test, which goes on with its next line
    // although it is already marked as failed.
    QVERIFY2(item, "no such item");
    QVERIFY(item->property("enabled").toBool());
    // Calls the signal directly, with no mouse position involved, so the item need not be scrolled
    // into view. False means that the item has no such member.
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
}

// A switch flipped by the user.
void flip(QObject *item)
{
    QVERIFY2(item, "no such switch");
    // Both calls are needed. toggle changes the checked state, but Qt Quick Controls emit toggled
    // only when a user does it, so the signal is sent by hand to reach the page's handler.
    QVERIFY(QMetaObject::invokeMethod(item, "toggle"));
    QVERIFY(QMetaObject::invokeMethod(item, "toggled"));
}

// An item shown inside a drawer of the page (list delegates included).
QQuickItem *drawerItem(const CompositionKit &kit, const QString &drawer, const QString &name)
{
    // The search starts at the drawer's contentItem, because a popup's content does not hang below
    // the page in the tree of items. A name found here belongs to this drawer and not to another
    // one.
    QObject *found = kit.find(drawer);
    // A missing drawer puts a null pointer into the list; the loop drops it and the function
    // returns null, which click then reports as "no such item".
    QList<QQuickItem *> pending{found ? found->property("contentItem").value<QQuickItem *>() : nullptr};
    // Takes from the front and appends the children at the end, so the tree is searched level by
    // level and, of two items with the same name, the one nearer the top is found.
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item)
            continue;
        if (item->objectName() == name)
            return item;
        // childItems follows the visual tree, and that is where the delegates of a list are.
        pending << item->childItems();
    }
    return nullptr;
}

// The characters of text[from, from + length) in the order a reader sees
// them from left to right when the whole text is laid out as a paragraph of
// the given direction (the Unicode bidirectional algorithm, as the window's
// labels lay it out).
QString visualOrder(const QString &text, qsizetype from, qsizetype length, Qt::LayoutDirection direction,
                    const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // The paragraph's direction decides where neutral characters such as brackets, commas and
    // spaces end up, so it has to be the one the label uses.
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the text on one line. Positions are compared by x alone, which would
    // mean nothing across two lines.
    line.setLineWidth(1e6);
    layout.endLayout();
    QList<QPair<qreal, QChar>> placed;
    for (qsizetype i = from; i < from + length; ++i) {
        // Asks for one character at a time, so that each x belongs to a known character. One
        // without a glyph ends the function with a readable text, which then fails the caller's
        // comparison and shows up in its message.
        const QList<QGlyphRun> runs = layout.glyphRuns(int(i), 1);
        if (runs.isEmpty() || runs.constFirst().positions().isEmpty())
            return QStringLiteral("(no glyph for %1)").arg(text.at(i));
        placed.append({runs.constFirst().positions().constFirst().x(), text.at(i)});
    }
    // Ordering by x turns the stored order into the seen one: A, B, C placed at 30, 20 and 10 give
    // "CBA", at 10, 20 and 30 "ABC". The sort is stable, so characters with the same x keep their
    // stored order.
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QString visual;
    for (const auto &entry : std::as_const(placed))
        visual += entry.second;
    return visual;
}

// The texts a user reads on the page's items.
QStringList shownTexts(QQuickItem *root)
{
    QStringList texts;
    // The same walk through the visual tree as in drawerItem, but over the whole tree and
    // collecting texts.
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item)
            continue;
        // isVisible also takes the parents into account, so an item inside a hidden one adds
        // nothing either, although its children are still visited.
        if (item->isVisible()) {
            for (const char *property : {"text", "headerText", "descriptionText"}) {
                // Items without such a property return an invalid value, which the type check
                // below drops. A control and the label inside it may both report the same text;
                // the callers do not mind duplicates.
                const QVariant value = item->property(property);
                if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
                    texts << value.toString();
            }
        }
        pending << item->childItems();
    }
    return texts;
}

} // namespace

// init gives each test function, and each row of a data-driven one, a new collector, window and
// set of fixture servers, and cleanup destroys them; just the URL handlers last for the whole run.
// A test usually goes to its page with openPage, acts through click, flip or answerFileDialog, and
// then compares the controllers, the models and the popups.
class TestSettingsPages : public QObject
{
    Q_OBJECT

public slots:
    // Every URL the pages hand to the desktop ends here.
    void openedUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageLoadsWithoutWarnings_data();
    void pageLoadsWithoutWarnings();
    void screenshotsInRussian();
    void guardsWhileConnected_data();
    void guardsWhileConnected();
    void dnsFieldsAreChecked_data();
    void dnsFieldsAreChecked();
    void dnsPageFollowsTheDefaultServer();
    void backupSavedAndRestored_data();
    void backupSavedAndRestored();
    void loggingSwitchAndClearLogs();
    void siteEntryIsChecked_data();
    void siteEntryIsChecked();
    void siteListLockedByTheServersOwnSplit();
    void installedAppsPickedFromTheDrawer();
    void languageChosenFromTheList();
    void twelfthVersionClickEnablesDevMode();
    void versionLineInOrderRightToLeft();
    void killSwitchNamedInEveryLanguage_data();
    void killSwitchNamedInEveryLanguage();

private:
    // Switches the interface's language the way the language list does.
    void switchLanguage(LanguageSettings::AvailableLanguageEnum language);
    // A kit with the fixture servers, loaded, showing page.
    void openPage(PageLoader::PageEnum page);
    // Runs action and answers the file dialog it opens: "cancel" cancels,
    // "offered" accepts the file the page offers, a path opens that file.
    // Returns the file accepted ("cancel" when cancelled), empty when no
    // dialog opened.
    QString answerFileDialog(const QString &file, const std::function<void()> &action);

    // Made before the kit and released after it, so that it covers the window's whole life. Tests
    // read it at their end.
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    CompositionKit::FixtureServers m_ids;
    // Filled by openedUrl and emptied by init, so its size counts the URLs of the current test.
    QList<QUrl> m_openedUrls;
};

void TestSettingsPages::initTestCase()
{
    // Qt keeps this object and the slot's name and calls the slot by that name. Renaming openedUrl
    // without changing the string would still compile, but the URLs would no longer arrive.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openedUrl");
}

void TestSettingsPages::cleanupTestCase()
{
    // The handlers refer to this object, so they are taken back before it is destroyed.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestSettingsPages::init()
{
    // The collector comes first, so that warnings from loading the main window are caught too, and
    // the servers are stored before load, so that the window starts with them.
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_ids = m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    m_openedUrls.clear();
}

void TestSettingsPages::cleanup()
{
    // The reverse of the order in init: the window goes while the collector still exists.
    m_kit.reset();
    m_messages.reset();
}

void TestSettingsPages::openPage(PageLoader::PageEnum page)
{
    emit m_kit->core()->pageController()->goToPage(page, false);
    // Turning the enum value into text gives its key, for example "PageSettingsDns", from which
    // pagePath makes the path that currentPage reports.
    const QString name = QVariant::fromValue(page).toString();
    // On a timeout this returns from openPage alone; the test goes on and may report further
    // failures that follow from the wrong page.
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(name));
}

QString TestSettingsPages::answerFileDialog(const QString &file, const std::function<void()> &action)
{
    // Without the dialog object the action is not run at all and the result is empty, the same as
    // when no dialog opened.
    QObject *dialog = m_kit->find(QStringLiteral("mainFileDialog"));
    if (!dialog)
        return {};
    // The user answers the dialog once it shows, with the mouse and the
    // keys: a timer that is still armed after the action means that no
    // dialog opened.
    tessaro::uitest::WindowUser user(*m_kit);
    QString answered;
    // The answer has to be given while action is still running: the click that opens the dialog
    // comes back only after the dialog has closed, and the timer fires in the event loop running
    // meanwhile.
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, dialog, [&] {
        // Ticks that come before the dialog has opened do nothing, and the next one looks again 20
        // ms later.
        if (!dialog->property("opened").toBool())
            return;
        // Stopped before anything is pressed, so that a later tick cannot begin a second answer
        // while this one is being given.
        answer.stop();
        if (file == QLatin1String("cancel")) {
            // When the press fails, the error text comes back in place of the file name, so a
            // caller that compares the result shows the reason in its message. The other two
            // branches do the same.
            answered = user.cancelFileDialog() ? file : user.lastError();
        } else if (file == QLatin1String("offered")) {
            // The page's offer, taken as it stands.
            answered = dialog->property("choice").toUrl().toLocalFile();
            // The offered file has been read before this press, while the dialog was still open
            // and held its choice.
            if (!user.click(QStringLiteral("fileDialogAcceptButton")))
                answered = user.lastError();
        } else {
            answered = user.chooseInFileDialog(file) ? file : user.lastError();
        }
    });
    answer.start();
    action();
    // When no dialog came up, the timer is still running here; stopping it keeps it from answering
    // a dialog opened later.
    answer.stop();
    return answered;
}

// Each row names a page and an item on it that has to exist once the page is on top. The page
// travels as an int, since the column is declared as one, and is cast back in the test.
void TestSettingsPages::pageLoadsWithoutWarnings_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("item");

    QTest::newRow("settings") << int(PageLoader::PageSettings) << QStringLiteral("settingsConnectionButton");
    QTest::newRow("connection") << int(PageLoader::PageSettingsConnection) << QStringLiteral("serverDnsSwitch");
    QTest::newRow("dns") << int(PageLoader::PageSettingsDns) << QStringLiteral("dnsSaveButton");
    QTest::newRow("application") << int(PageLoader::PageSettingsApplication)
                                 << QStringLiteral("resetSettingsButton");
    QTest::newRow("news") << int(PageLoader::PageSettingsNewsNotifications) << QStringLiteral("newsList");
    QTest::newRow("news detail") << int(PageLoader::PageSettingsNewsDetail)
                                 << QStringLiteral("newsDetailBackButton");
    QTest::newRow("backup") << int(PageLoader::PageSettingsBackup) << QStringLiteral("makeBackupButton");
    QTest::newRow("about") << int(PageLoader::PageSettingsAbout) << QStringLiteral("versionButton");
    QTest::newRow("logging") << int(PageLoader::PageSettingsLogging) << QStringLiteral("clearLogsButton");
    QTest::newRow("site split tunnelling") << int(PageLoader::PageSettingsSplitTunneling)
                                           << QStringLiteral("addSiteButton");
    QTest::newRow("app split tunnelling") << int(PageLoader::PageSettingsAppSplitTunneling)
                                          << QStringLiteral("addAppButton");
    QTest::newRow("kill switch") << int(PageLoader::PageSettingsKillSwitch) << QStringLiteral("killSwitchSwitch");
    QTest::newRow("kill switch exceptions") << int(PageLoader::PageSettingsKillSwitchExceptions)
                                            << QStringLiteral("addDnsExceptionButton");
}

void TestSettingsPages::pageLoadsWithoutWarnings()
{
    QFETCH(int, page);
    QFETCH(QString, item);

    openPage(PageLoader::PageEnum(page));
    QVERIFY2(m_kit->find(item), qPrintable(item));
    // A picture can be taken only of a window that is really drawn.
    QTRY_VERIFY(m_kit->window()->isExposed());

    const QString name = QVariant::fromValue(PageLoader::PageEnum(page)).toString();
    QVERIFY(!m_kit->saveScreenshot(name).isEmpty());
    // Checked last, so that warnings from loading the window, opening the page and drawing it all
    // count.
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

// Every settings page once more with the interface switched to Russian the
// way the language list does it, for review of the translated texts.
void TestSettingsPages::screenshotsInRussian()
{
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::Russian);
    // Makes sure that the switch has taken place before any picture is taken; without it English
    // pictures could be stored under names ending in "_ru".
    QTRY_COMPARE(m_kit->core()->languageUiController()->getCurrentLanguageIndex(),
                 int(LanguageSettings::AvailableLanguageEnum::Russian));
    // The pages of pageLoadsWithoutWarnings_data without the news detail page. A page added there
    // has to be added here by hand.
    const QList<PageLoader::PageEnum> pages{PageLoader::PageSettings,
                                            PageLoader::PageSettingsConnection,
                                            PageLoader::PageSettingsDns,
                                            PageLoader::PageSettingsApplication,
                                            PageLoader::PageSettingsNewsNotifications,
                                            PageLoader::PageSettingsBackup,
                                            PageLoader::PageSettingsAbout,
                                            PageLoader::PageSettingsLogging,
                                            PageLoader::PageSettingsSplitTunneling,
                                            PageLoader::PageSettingsAppSplitTunneling,
                                            PageLoader::PageSettingsKillSwitch,
                                            PageLoader::PageSettingsKillSwitchExceptions};
    for (PageLoader::PageEnum page : pages) {
        openPage(page);
        const QString name = QVariant::fromValue(page).toString();
        QVERIFY2(!m_kit->saveScreenshot(name + QStringLiteral("_ru")).isEmpty(), qPrintable(name));
    }
    // The settings page shows its texts in Russian.
    openPage(PageLoader::PageSettings);
    // The pictures are for people to look at, so one known text is compared as well, to prove that
    // the translation is in use.
    QObject *connection = m_kit->find(QStringLiteral("settingsConnectionButton"));
    QVERIFY(connection);
    QCOMPARE(connection->property("text").toString(), QStringLiteral("Соединение"));
    // Goes back to English, the language whose texts the other tests compare with.
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

void TestSettingsPages::guardsWhileConnected_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("isSwitch");
    QTest::addColumn<QString>("expected");
    // The page the action leaves on top, and its content that stays
    // disabled (empty when the action stays on its page).
    QTest::addColumn<int>("resultPage");
    QTest::addColumn<QString>("lockedContent");

    const QString splitTunneling = QStringLiteral("Cannot change split tunneling settings during active connection");
    const QString killSwitch = QStringLiteral("KillSwitch settings cannot be changed during an active connection");
    // The split tunnelling pages may be opened while connected. In this row and the next one the
    // click leads to another page, the notification shows there and the page's content is
    // disabled; the remaining rows stay where they are.
    QTest::newRow("open site split tunnelling")
        << int(PageLoader::PageSettingsConnection) << QStringLiteral("connectionSiteSplitTunnelingButton") << false
        << splitTunneling << int(PageLoader::PageSettingsSplitTunneling) << QStringLiteral("splitTunnelingContent");
    QTest::newRow("open app split tunnelling")
        << int(PageLoader::PageSettingsConnection) << QStringLiteral("connectionAppSplitTunnelingButton") << false
        << splitTunneling << int(PageLoader::PageSettingsAppSplitTunneling)
        << QStringLiteral("appSplitTunnelingContent");
    QTest::newRow("kill switch") << int(PageLoader::PageSettingsKillSwitch) << QStringLiteral("killSwitchSwitch")
                                 << true << killSwitch << int(PageLoader::PageSettingsKillSwitch) << QString();
    QTest::newRow("strict kill switch")
        << int(PageLoader::PageSettingsKillSwitch) << QStringLiteral("strictKillSwitchSwitch") << true << killSwitch
        << int(PageLoader::PageSettingsKillSwitch) << QString();
    QTest::newRow("reset all settings")
        << int(PageLoader::PageSettingsApplication) << QStringLiteral("resetSettingsButton") << false
        << QStringLiteral("Cannot reset settings during active connection") << int(PageLoader::PageSettingsApplication)
        << QString();
    QTest::newRow("restore backup") << int(PageLoader::PageSettingsBackup) << QStringLiteral("restoreBackupButton")
                                    << false << QStringLiteral("Cannot restore backup settings during active connection")
                                    << int(PageLoader::PageSettingsBackup) << QString();
}

// Notes the values that a reset, a restored backup or a flipped switch would change, tries the
// action while connected, and then compares them all again.
void TestSettingsPages::guardsWhileConnected()
{
    QFETCH(int, page);
    QFETCH(QString, item);
    QFETCH(bool, isSwitch);
    QFETCH(QString, expected);
    QFETCH(int, resultPage);
    QFETCH(QString, lockedContent);

    SettingsUiController *settings = m_kit->core()->settingsUiController();
    ServersUiController *servers = m_kit->core()->serversUiController();
    // The kill switch on and its strict mode off, so that both switches can
    // be flipped; the default server is the one the pages work on.
    settings->toggleKillSwitch(true);
    settings->toggleStrictKillSwitch(false);
    servers->setProcessedServerId(m_ids.own);
    // Restoring a backup or resetting the settings could change the number of servers or sites, so
    // both are counted before the action.
    const int serverCount = servers->getServersCount();
    const int siteCount = m_kit->core()->ipSplitTunnelingModel()->rowCount();

    openPage(PageLoader::PageEnum(page));
    // Set with the page already open, so its controls have to follow the change. A page that the
    // click opens next starts out in the connected state.
    m_kit->setConnectionState(Vpn::ConnectionState::Connected);
    QObject *target = m_kit->find(item);
    QVERIFY2(target, qPrintable(item));
    // For a plain button this is false before and after; for a switch it is the position that must
    // be back after the refusal.
    const bool wasChecked = target->property("checked").toBool();

    QString dialogAnswer;
    // Buttons are pressed under answerFileDialog, so that a file dialog opened against the rule
    // would be cancelled and not hold up the test. It would then return "cancel", and the
    // comparison with an empty string below would fail.
    if (isSwitch)
        flip(target);
    else
        dialogAnswer = answerFileDialog(QStringLiteral("cancel"), [target] { click(target); });

    QTRY_COMPARE(notification(*m_kit), expected);
    const QString resultName = QVariant::fromValue(PageLoader::PageEnum(resultPage)).toString();
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(resultName));
    if (!lockedContent.isEmpty()) {
        QObject *content = m_kit->find(lockedContent);
        QVERIFY(content);
        QVERIFY(!content->property("enabled").toBool());
    }
    // Nothing else happened: no dialog, drawer or error, no setting changed.
    QCOMPARE(dialogAnswer, QString());
    QVERIFY(!isOpen(*m_kit, QStringLiteral("errorPopup")));
    QVERIFY(!isOpen(*m_kit, QStringLiteral("resetSettingsDrawer")));
    // flip has really changed the switch, so in the two switch rows this holds only if the page
    // has put it back after refusing.
    QCOMPARE(target->property("checked").toBool(), wasChecked);
    QVERIFY(settings->isKillSwitchEnabled());
    QVERIFY(!settings->isStrictKillSwitchEnabled());
    QCOMPARE(servers->getServersCount(), serverCount);
    QCOMPARE(m_kit->core()->ipSplitTunnelingModel()->rowCount(), siteCount);
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

void TestSettingsPages::dnsFieldsAreChecked_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QString>("primaryError");
    QTest::addColumn<QString>("secondaryError");

    const QString none;
    const QString invalid = QStringLiteral("Enter a valid IPv4 address");
    // The spaces around the second address must not make it invalid, and the test expects it to be
    // stored without them.
    QTest::newRow("both valid") << QStringLiteral("9.9.9.9") << QStringLiteral(" 149.112.112.112 ") << none << none;
    QTest::newRow("no secondary") << QStringLiteral("9.9.9.9") << QString() << none << none;
    // Two spaces count as empty, so the message is the one for a missing address and not the one
    // for an invalid address. An empty secondary field, as in the row above, is allowed.
    QTest::newRow("empty primary") << QStringLiteral("  ") << QStringLiteral("1.0.0.1")
                                   << QStringLiteral("Primary DNS cannot be empty") << none;
    QTest::newRow("primary not an address") << QStringLiteral("dns.example") << QStringLiteral("1.0.0.1") << invalid
                                            << none;
    QTest::newRow("octet out of range") << QStringLiteral("9.9.9.9") << QStringLiteral("1.0.0.256") << none
                                        << invalid;
    // Both fields must show their error at once: a wrong primary address does not end the check
    // before the secondary one.
    QTest::newRow("too few octets") << QStringLiteral("9.9.9") << QStringLiteral("1.0.0") << invalid << invalid;
}

void TestSettingsPages::dnsFieldsAreChecked()
{
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(QString, primaryError);
    QFETCH(QString, secondaryError);

    SettingsUiController *settings = m_kit->core()->settingsUiController();
    // The values from before are kept, because in the refused rows they must still be stored at
    // the end.
    const QString storedPrimary = settings->getPrimaryDns();
    const QString storedSecondary = settings->getSecondaryDns();
    openPage(PageLoader::PageSettingsDns);
    QObject *primaryField = m_kit->find(QStringLiteral("primaryDnsField"));
    QObject *secondaryField = m_kit->find(QStringLiteral("secondaryDnsField"));
    QVERIFY(primaryField && secondaryField);
    QCOMPARE(primaryField->property("text").toString(), storedPrimary);
    primaryField->setProperty("text", primary);
    secondaryField->setProperty("text", secondary);

    click(m_kit->find(QStringLiteral("dnsSaveButton")));

    // Compared right after the click without waiting: the page checks both fields within its click
    // handler.
    QCOMPARE(primaryField->property("errorText").toString(), primaryError);
    QCOMPARE(secondaryField->property("errorText").toString(), secondaryError);
    const bool saved = primaryError.isEmpty() && secondaryError.isEmpty();
    // Nothing is stored unless both fields passed.
    QCOMPARE(settings->getPrimaryDns(), saved ? primary.trimmed() : storedPrimary);
    QCOMPARE(settings->getSecondaryDns(), saved ? secondary.trimmed() : storedSecondary);
    // In the refused rows the expected text is empty, meaning that no notification is open; the
    // errors are shown at the fields.
    QTRY_COMPARE(notification(*m_kit), saved ? QStringLiteral("Settings saved") : QString());
}

void TestSettingsPages::dnsPageFollowsTheDefaultServer()
{
    SettingsUiController *settings = m_kit->core()->settingsUiController();
    settings->setPrimaryDns(QStringLiteral("9.9.9.9"));
    settings->setSecondaryDns(QString());

    // An own server: the fields can be edited and restored to the defaults.
    openPage(PageLoader::PageSettingsDns);
    QVERIFY(m_kit->find(QStringLiteral("dnsContent"))->property("enabled").toBool());
    click(m_kit->find(QStringLiteral("dnsRestoreDefaultButton")));
    QTRY_COMPARE(notification(*m_kit), QStringLiteral("Settings have been reset"));
    QCOMPARE(settings->getPrimaryDns(), QStringLiteral("1.1.1.1"));
    QCOMPARE(settings->getSecondaryDns(), QStringLiteral("1.0.0.1"));
    QCOMPARE(m_kit->find(QStringLiteral("primaryDnsField"))->property("text").toString(), QStringLiteral("1.1.1.1"));
    // The page has to be closed before it is opened again. openPage waits for the current path,
    // and the old instance would already satisfy that.
    emit m_kit->core()->pageController()->closePage();

    // A gateway server brings its own DNS: the page says so and stays
    // read-only.
    m_kit->core()->serversUiController()->setDefaultServer(m_ids.gateway);
    // Opened anew after the default server has changed, as the notification is expected on
    // arriving at the page.
    openPage(PageLoader::PageSettingsDns);
    QTRY_COMPARE(notification(*m_kit), QStringLiteral("Default server does not support custom DNS"));
    QVERIFY(!m_kit->find(QStringLiteral("dnsContent"))->property("enabled").toBool());
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

void TestSettingsPages::backupSavedAndRestored_data()
{
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("restores");

    // Empty: the file the page saved.
    QTest::newRow("saved backup") << QByteArray() << true;
    // Starts like JSON but breaks off, so reading it has to fail. This row expects the error popup
    // and unchanged settings.
    QTest::newRow("not a backup") << QByteArray("{\"Conf\": broken") << false;
}

// Saves a backup, changes two things and then restores: either the saved file, which must undo
// both changes, or a damaged one, which must leave them as they are.
void TestSettingsPages::backupSavedAndRestored()
{
    QFETCH(QByteArray, replacement);
    QFETCH(bool, restores);

    SettingsUiController *settings = m_kit->core()->settingsUiController();
    ServersUiController *servers = m_kit->core()->serversUiController();
    settings->setPrimaryDns(QStringLiteral("9.9.9.9"));

    // The user takes the file the page offers: a name in the user's folders,
    // never in the program's working folder.
    openPage(PageLoader::PageSettingsBackup);
    const QString saved =
        answerFileDialog(QStringLiteral("offered"), [this] { click(m_kit->find(QStringLiteral("makeBackupButton"))); });
    QVERIFY(QFileInfo(saved).isAbsolute());
    QVERIFY(saved.startsWith(QDir::homePath()));
    QTRY_VERIFY(notification(*m_kit).startsWith(QLatin1String("File saved: ")));
    QVERIFY(QFile::exists(saved));
    // The backup holds server keys: only its owner may read it.
    QCOMPARE(QFile::permissions(saved) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QString file = saved;
    if (!replacement.isEmpty()) {
        file = tessaro::test::scratchDir() + QStringLiteral("/damaged.backup");
        // Lives in this block alone: its destructor closes the file, and so writes out the buffer,
        // before the page reads it.
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(replacement);
    }

    // Something changes after the backup.
    settings->setPrimaryDns(QStringLiteral("8.8.8.8"));
    // The second change. With five servers before it, four remain; a successful restore brings
    // back five, which is serversAfterChange + 1, and a refused one leaves four.
    servers->removeServer(m_ids.free);
    const int serversAfterChange = servers->getServersCount();

    // Getting the same path back proves that the dialog opened and took the file. An empty result
    // would mean that no dialog came up, and any other text is the reason the choice failed.
    QCOMPARE(answerFileDialog(file, [this] { click(m_kit->find(QStringLiteral("restoreBackupButton"))); }), file);
    if (restores) {
        QTRY_COMPARE(notification(*m_kit), QStringLiteral("Settings restored from backup file"));
        QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));
        QCOMPARE(settings->getPrimaryDns(), QStringLiteral("9.9.9.9"));
        QCOMPARE(servers->getServersCount(), serversAfterChange + 1);
    } else {
        QTRY_VERIFY(isOpen(*m_kit, QStringLiteral("errorPopup")));
        // The expected text is made from the error code, so a reworded message does not break the
        // test, while a different error does.
        QCOMPARE(m_kit->find(QStringLiteral("errorPopup"))->property("text").toString(),
                 PageController::errorMessageText(tessaro::ErrorCode::RestoreBackupInvalidError));
        // Nothing stored is lost.
        QCOMPARE(settings->getPrimaryDns(), QStringLiteral("8.8.8.8"));
        QCOMPARE(servers->getServersCount(), serversAfterChange);
        QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsBackup")));
    }
    // In the first row both names are the same file; the second call then finds nothing and merely
    // returns false.
    QFile::remove(saved);
    QFile::remove(file);
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

void TestSettingsPages::loggingSwitchAndClearLogs()
{
    SettingsUiController *settings = m_kit->core()->settingsUiController();
    // The switch is flipped, not set, so the test has to start with logging off for the first flip
    // to turn it on.
    QVERIFY(!settings->isLoggingEnabled());
    openPage(PageLoader::PageSettingsLogging);

    flip(m_kit->find(QStringLiteral("enableLogsSwitch")));
    QVERIFY(settings->isLoggingEnabled());
    QTRY_COMPARE(notification(*m_kit),
                 QStringLiteral("Logging is enabled. Note that logs will be automatically disabled after 14 days, "
                                "and all log files will be deleted."));
    static const Logger logger(QStringLiteral("TestSettingsPages"));
    // This line is the mark followed through the whole test: it must show up in the log, then in
    // the exported file, and be gone after clearing.
    logger.info() << "a line written before the logs are cleared";
    QTRY_VERIFY(Logger::getLogFile().contains(QLatin1String("a line written before the logs are cleared")));

    // Exporting the log writes it where the user chose.
    const QString exported =
        answerFileDialog(QStringLiteral("offered"), [this] { click(m_kit->find(QStringLiteral("exportLogsButton"))); });
    QVERIFY(QFileInfo(exported).isAbsolute());
    QTRY_VERIFY(notification(*m_kit).startsWith(QLatin1String("File saved: ")));
    QVERIFY(tessaro::test::readFile(exported).contains("a line written before the logs are cleared"));
    QFile::remove(exported);

    // Clearing asks first.
    click(m_kit->find(QStringLiteral("clearLogsButton")));
    QTRY_VERIFY(isOpen(*m_kit, QStringLiteral("clearLogsDrawer")));
    // The button's name does not say which question it belongs to, so it is looked up inside this
    // drawer.
    click(drawerItem(*m_kit, QStringLiteral("clearLogsDrawer"), QStringLiteral("questionDrawerYesButton")));
    QTRY_COMPARE(notification(*m_kit), QStringLiteral("Logs have been cleaned up"));
    // Looks for the marked line and not for an empty log, which other messages written since could
    // have filled again.
    QVERIFY(!Logger::getLogFile().contains(QLatin1String("a line written before the logs are cleared")));

    // A second flip turns logging off again, which checks the other direction and leaves the
    // setting as it was found.
    flip(m_kit->find(QStringLiteral("enableLogsSwitch")));
    QVERIFY(!settings->isLoggingEnabled());
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

// The listed column is the text expected in the site list. It is empty in the refused rows, where
// the list must not grow.
void TestSettingsPages::siteEntryIsChecked_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("listed");

    const QString invalid = QStringLiteral("Enter a valid IP address or domain name");
    QTest::newRow("address") << QStringLiteral("203.0.113.9") << QString() << QStringLiteral("203.0.113.9");
    QTest::newRow("network") << QStringLiteral("198.51.100.0/24") << QString() << QStringLiteral("198.51.100.0/24");
    QTest::newRow("words") << QStringLiteral("not a site") << invalid << QString();
    // One word without a dot is refused, although it is a usable host name.
    QTest::newRow("no dot") << QStringLiteral("localhost") << invalid << QString();
    // It has dots like a domain name, so it must not be let through as one after failing as an
    // address.
    QTest::newRow("octet over 255") << QStringLiteral("300.1.2.3") << invalid << QString();
    // Nothing is left once the scheme is taken away, so there is no site to add.
    QTest::newRow("scheme only") << QStringLiteral("https://") << invalid << QString();
}

void TestSettingsPages::siteEntryIsChecked()
{
    QFETCH(QString, entry);
    QFETCH(QString, error);
    QFETCH(QString, listed);

    IpSplitTunnelingModel *sites = m_kit->core()->ipSplitTunnelingModel();
    // The old row count is also the index of the row to be added: with two sites before, the new
    // one is at index 2 and the count becomes 3.
    const int before = sites->rowCount();
    openPage(PageLoader::PageSettingsSplitTunneling);
    QObject *field = m_kit->find(QStringLiteral("siteField"));
    QVERIFY(field);
    field->setProperty("text", entry);
    click(m_kit->find(QStringLiteral("addSiteButton")));

    QCOMPARE(field->property("errorText").toString(), error);
    if (error.isEmpty()) {
        QCOMPARE(sites->rowCount(), before + 1);
        QCOMPARE(sites->index(before).data(IpSplitTunnelingModel::UrlRole).toString(), listed);
        QTRY_COMPARE(notification(*m_kit), QStringLiteral("New site added: %1").arg(listed));
        // The field is emptied after a successful entry, ready for the next one.
        QCOMPARE(field->property("text").toString(), QString());
    } else {
        QCOMPARE(sites->rowCount(), before);
        // The text stays for the user to correct.
        QCOMPARE(field->property("text").toString(), entry);
    }
}

// The user opens the installed applications, ticks two of the three and
// adds them: both join the application list, the third does not.
void TestSettingsPages::installedAppsPickedFromTheDrawer()
{
    const QString root = tessaro::test::scratchDir() + QStringLiteral("/installed-apps");
    // Guards run in the reverse order of their declaration, so the environment is restored before
    // the folder it points to is removed. Both also run when a failed check leaves the test early.
    const auto removeRoot = qScopeGuard([&root] { QDir(root).removeRecursively(); });
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const auto restoreEnvironment = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("XDG_DATA_DIRS", dataDirs);
    });
    QVERIFY(QDir().mkpath(root + QStringLiteral("/share/applications")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/bin")));
    for (const QString &name : {QStringLiteral("Browser"), QStringLiteral("Editor"), QStringLiteral("Mail")}) {
        const QString program = root + QStringLiteral("/bin/") + name.toLower();
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // The desktop entry written next names this file as its program, so it exists and can be
        // executed by its owner.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile entry(root + QStringLiteral("/share/applications/%1.desktop").arg(name.toLower()));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // arg fills "%1" and "%2" alone. The "%u" stays in the file, where it is the desktop
        // entry's placeholder for a URL. The file is closed when entry goes out of scope at the
        // end of each round.
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %u\n").arg(name, program).toUtf8());
    }
    // The user's data folder now holds the three entries, and the system's list points to a folder
    // that does not exist. Applications installed on the machine stay out of the drawer, so the
    // row numbers used below are fixed. Both are set before the drawer is opened and the list is
    // read.
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_DATA_DIRS", (root + QStringLiteral("/none")).toUtf8());

    AppSplitTunnelingModel *listed = m_kit->core()->appSplitTunnelingModel();
    const int before = listed->rowCount();
    openPage(PageLoader::PageSettingsAppSplitTunneling);
    click(m_kit->find(QStringLiteral("installedAppsButton")));
    QTRY_VERIFY(isOpen(*m_kit, QStringLiteral("installedAppsDrawer")));
    // The list is read in the background and sorted by name.
    QTRY_VERIFY(drawerItem(*m_kit, QStringLiteral("installedAppsDrawer"), QStringLiteral("installedAppItem2")));
    // Sorted by name, the rows are Browser at 0, Editor at 1 and Mail at 2. Waiting for row 2
    // above made sure that the list had arrived.
    QCOMPARE(drawerItem(*m_kit, QStringLiteral("installedAppsDrawer"), QStringLiteral("installedAppItem0"))
                 ->property("text")
                 .toString(),
             QStringLiteral("Browser"));
    m_kit->saveScreenshot(QStringLiteral("PageSettingsAppSplitTunneling_installedApps"));

    for (const QString &name : {QStringLiteral("installedAppItem0"), QStringLiteral("installedAppItem2")}) {
        QQuickItem *row = drawerItem(*m_kit, QStringLiteral("installedAppsDrawer"), name);
        QVERIFY2(row, qPrintable(name));
        // What follows is a real mouse event, which goes to whatever lies at that point, so the
        // window has to be ready for input first.
        QTRY_VERIFY(m_kit->takesInput());
        // Aims 12 pixels from the row's left edge at half its height, in window coordinates: a row
        // 48 high at (0, 100) is pressed at (12, 124).
        QTest::mouseClick(m_kit->window(), Qt::LeftButton, {}, row->mapToScene(QPointF(12, row->height() / 2)).toPoint());
        QTRY_VERIFY2(row->property("checked").toBool(), qPrintable(name));
    }
    click(drawerItem(*m_kit, QStringLiteral("installedAppsDrawer"), QStringLiteral("addSelectedAppsButton")));
    QTRY_VERIFY(!isOpen(*m_kit, QStringLiteral("installedAppsDrawer")));
    QTRY_COMPARE(notification(*m_kit), QStringLiteral("The selected applications have been added"));

    QCOMPARE(listed->rowCount(), before + 2);
    QStringList names;
    // The rows from the old count onwards are the new ones. Their names are sorted before the
    // comparison, so the order in which they were added does not matter.
    for (int row = before; row < listed->rowCount(); ++row)
        names << listed->index(row).data(AppSplitTunnelingModel::AppPathRole).toString();
    names.sort();
    // For these rows AppPathRole yields the application's name, not the path of its program.
    // Editor was not ticked and must be missing.
    QCOMPARE(names, (QStringList{QStringLiteral("Browser"), QStringLiteral("Mail")}));
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

void TestSettingsPages::siteListLockedByTheServersOwnSplit()
{
    // A WireGuard config that routes only one network through the tunnel.
    ServersUiController *servers = m_kit->core()->serversUiController();
    const int count = servers->getServersCount();
    m_kit->core()->importConfigFromData(
        QStringLiteral("[Interface]\nPrivateKey = priv\nAddress = 10.0.0.2/32\n\n[Peer]\nPublicKey = pub\n"
                       "AllowedIPs = 10.10.0.0/16\nEndpoint = 192.0.2.1:443\n"));
    QCOMPARE(servers->getServersCount(), count + 1);
    // The imported server is the last one, so the old count is its index: with five servers
    // before, it is number 5 counted from zero.
    servers->setDefaultServer(servers->getServerId(count));
    // Checks the condition for the lock first. If the config were not recognised as split, the
    // test would fail here and not at the page's missing notification.
    QVERIFY(servers->isDefaultServerDefaultContainerHasSplitTunneling());

    openPage(PageLoader::PageSettingsSplitTunneling);
    QTRY_COMPARE(notification(*m_kit), QStringLiteral("Default server does not support split tunneling function"));
    QVERIFY(!m_kit->find(QStringLiteral("splitTunnelingContent"))->property("enabled").toBool());
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

void TestSettingsPages::languageChosenFromTheList()
{
    LanguageUiController *languages = m_kit->core()->languageUiController();
    openPage(PageLoader::PageSettingsApplication);
    click(m_kit->find(QStringLiteral("languageButton")));
    QTRY_VERIFY(isOpen(*m_kit, QStringLiteral("languageDrawer")));
    // The rows follow the language list: the second is Russian.
    QTRY_VERIFY(drawerItem(*m_kit, QStringLiteral("languageDrawer"), QStringLiteral("languageItem1")));
    click(drawerItem(*m_kit, QStringLiteral("languageDrawer"), QStringLiteral("languageItem1")));
    QTRY_VERIFY(!isOpen(*m_kit, QStringLiteral("languageDrawer")));
    QCOMPARE(languages->getCurrentLanguageIndex(), int(LanguageSettings::AvailableLanguageEnum::Russian));
    // The button shows the language under its own name. It is waited for, since the text follows
    // the change of language.
    QTRY_COMPARE(m_kit->find(QStringLiteral("languageButton"))->property("descriptionText").toString(),
                 QStringLiteral("Русский"));
    languages->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

void TestSettingsPages::twelfthVersionClickEnablesDevMode()
{
    SettingsUiController *settings = m_kit->core()->settingsUiController();
    // Developer mode must be off at first, or the clicks below would prove nothing.
    QVERIFY(!settings->isDevModeEnabled());
    openPage(PageLoader::PageSettingsAbout);
    QObject *version = m_kit->find(QStringLiteral("versionButton"));
    QVERIFY(version);
    QCOMPARE(version->property("text").toString(),
             QStringLiteral("Software version: %1").arg(settings->getAppVersionText()));
    // The line shows the version with no-break spaces, so that it is not wrapped in the middle.
    // The plain version is converted in the same way before it is looked for.
    QVERIFY(version->property("text").toString().contains(settings->getAppVersion().replace(u' ', QChar(0x00A0))));

    // Eleven clicks must not be enough; the mode comes with the twelfth. This pins the threshold
    // from both sides.
    for (int i = 0; i < 11; ++i)
        click(version);
    QVERIFY(!settings->isDevModeEnabled());
    click(version);
    QVERIFY(settings->isDevModeEnabled());

    // The settings tab now offers the developer console.
    emit m_kit->core()->pageController()->goToPageSettings();
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettings")));
    QTRY_VERIFY(m_kit->find(QStringLiteral("settingsDevConsoleButton"))->property("visible").toBool());

    // The privacy policy opens on the product's web site.
    openPage(PageLoader::PageSettingsAbout);
    click(m_kit->find(QStringLiteral("privacyPolicyButton")));
    // The URL arrives through openedUrl and no browser starts. init emptied the list, so the one
    // entry comes from this click.
    QTRY_COMPARE(m_openedUrls.size(), 1);
    QCOMPARE(m_openedUrls.constFirst().path(), QStringLiteral("/policy"));
}

void TestSettingsPages::switchLanguage(LanguageSettings::AvailableLanguageEnum language)
{
    m_kit->core()->languageUiController()->changeLanguage(language);
    // Waits until the controller reports the new language, so that the pages opened afterwards are
    // built under it. A timeout returns from this helper and not from the test.
    QTRY_COMPARE(m_kit->core()->languageUiController()->getCurrentLanguageIndex(), int(language));
}

// The version line ("4.8.0.0 (Dec 16 2026, e265f60)") inside the Arabic
// sentence reads as it does in English: its brackets and parts keep their
// places.
void TestSettingsPages::versionLineInOrderRightToLeft()
{
    SettingsUiController *settings = m_kit->core()->settingsUiController();
    const QString version = settings->getAppVersion();
    // The brackets and the comma are the characters that change places in right-to-left text.
    // Without them in the version the comparison below would prove little, so their presence is
    // required.
    QVERIFY(version.contains(u'(') && version.contains(u','));
    switchLanguage(LanguageSettings::AvailableLanguageEnum::Arabic);
    openPage(PageLoader::PageSettingsAbout);
    QTRY_VERIFY(m_kit->window()->isExposed());
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("PageSettingsAbout_ar")).isEmpty());
    auto *line = qobject_cast<QQuickItem *>(m_kit->find(QStringLiteral("versionButton")));
    QVERIFY(line);
    const QString text = line->property("text").toString();
    // The sentence itself has to be right-to-left; an untranslated English line would keep the
    // version in order and pass for the wrong reason.
    QVERIFY2(text.isRightToLeft(), qPrintable(text));
    // Spaces that do not break count as spaces.
    const auto plain = [](QString shown) { return shown.replace(QChar(0x00A0), u' '); };
    // plain swaps one character for one character, so an index found in the converted text is also
    // valid in the original one, which is what visualOrder gets.
    const qsizetype at = plain(text).indexOf(version);
    QVERIFY2(at >= 0, qPrintable(text));
    // The characters of the version, read from left to right as they are placed, must give the
    // version itself. A closing bracket that jumped to the left end, for example, would come first
    // and fail the comparison. The label's own font is used for the layout.
    QCOMPARE(plain(visualOrder(text, at, version.size(), Qt::RightToLeft, line->property("font").value<QFont>())),
             version);
    switchLanguage(LanguageSettings::AvailableLanguageEnum::English);
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

// All of these languages are written in other scripts than Latin, so a Latin "kill" in a text
// points to an untranslated piece. The code column serves to pick the Arabic rows for a
// screenshot.
void TestSettingsPages::killSwitchNamedInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("code");
    using Language = LanguageSettings::AvailableLanguageEnum;
    QTest::newRow("Arabic") << int(Language::Arabic) << QStringLiteral("ar");
    QTest::newRow("Persian") << int(Language::Persian) << QStringLiteral("fa");
    QTest::newRow("Urdu") << int(Language::Urdu) << QStringLiteral("ur");
    QTest::newRow("Hindi") << int(Language::Hindi) << QStringLiteral("hi");
    QTest::newRow("Burmese") << int(Language::Burmese) << QStringLiteral("my");
    QTest::newRow("Chinese") << int(Language::China_cn) << QStringLiteral("zh");
    QTest::newRow("Russian") << int(Language::Russian) << QStringLiteral("ru");
    QTest::newRow("Ukrainian") << int(Language::Ukrainian) << QStringLiteral("uk");
}

// The kill switch is named in the language of the interface, as every other
// text is, on the connection page and the kill switch's own pages.
void TestSettingsPages::killSwitchNamedInEveryLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, code);
    switchLanguage(LanguageSettings::AvailableLanguageEnum(language));
    for (const PageLoader::PageEnum page : {PageLoader::PageSettingsConnection, PageLoader::PageSettingsKillSwitch,
                                            PageLoader::PageSettingsKillSwitchExceptions}) {
        openPage(page);
        const QString name = QVariant::fromValue(page).toString();
        QTRY_VERIFY(m_kit->window()->isExposed());
        if (code == QLatin1String("ar") && page != PageLoader::PageSettingsKillSwitchExceptions)
            QVERIFY(!m_kit->saveScreenshot(name + QStringLiteral("_ar")).isEmpty());
        // Starts at the window's root, so the texts of the frame around the page are examined
        // along with the page's own.
        const QStringList texts = shownTexts(m_kit->window()->contentItem());
        // With an empty list the loop below would pass without having looked at anything.
        QVERIFY2(!texts.isEmpty(), qPrintable(name));
        for (const QString &text : texts)
            QVERIFY2(!text.contains(QLatin1String("kill"), Qt::CaseInsensitive), qPrintable(name + QStringLiteral(": ") + text));
    }
    // The connection page's entry is there, in the language's own words.
    openPage(PageLoader::PageSettingsConnection);
    const QString entry = m_kit->find(QStringLiteral("connectionKillSwitchButton"))->property("text").toString();
    // A missing label holds no "kill" either and would go unnoticed in the loop above, so the
    // entry must have a text.
    QVERIFY(!entry.isEmpty());
    switchLanguage(LanguageSettings::AvailableLanguageEnum::English);
    // The page stays open through the switch back, so its text has to change in place; it is given
    // time for that.
    QTRY_COMPARE(m_kit->find(QStringLiteral("connectionKillSwitchButton"))->property("text").toString(),
                 QStringLiteral("KillSwitch"));
    QVERIFY2(m_messages->qmlWarnings().isEmpty(), qPrintable(m_messages->qmlWarnings()));
}

TESSARO_COMPOSITION_TEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
