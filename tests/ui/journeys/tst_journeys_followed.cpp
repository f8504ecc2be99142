// What the window shows back when the user acts, through the real main
// window of the real composition with real clicks:
// - a link that the desktop cannot open (no browser: no xdg-open on the
//   PATH) says so in the window, with the link;
// - a folder that the desktop cannot open ("Open logs folder", the folder of
//   a saved backup) says so in the window, with the folder;
// - the service's "Open logs folder" is offered only where the service has
//   a log folder, and never reports an empty path;
// - the settings tab's icon follows the news-notification switch both ways,
//   and the application and connection switches show the stored state after
//   a backup restored it.

#include "core/controllers/settingscontroller.h"
#include "core/logging/logger.h"
#include "gateway/models/newsmodel.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QScopeGuard>

#include <memory>

using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

const QString kNewsIcon = QStringLiteral("qrc:/images/controls/settings-news.svg");
const QString kPlainIcon = QStringLiteral("qrc:/images/controls/settings.svg");

} // namespace

class tst_JourneysFollowed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void linkThatCannotOpenIsReported_data();
    void linkThatCannotOpenIsReported();
    void folderThatCannotOpenIsReported_data();
    void folderThatCannotOpenIsReported();
    void serviceLogsFolderOfferedWhereItIs_data();
    void serviceLogsFolderOfferedWhereItIs();
    void settingsIconFollowsNewsSwitch();
    void switchesShowRestoredState();

private:
    QString settingsIcon() const;
    // Settings, then the page behind the button of the settings page.
    void openSettingsPage(const QString &button, const QString &page);
    // One unread news item from the gateway.
    void haveUnreadNews();

    QString m_dir;
    QByteArray m_path;
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_JourneysFollowed::initTestCase()
{
    m_dir = tessaro::test::scratchDir() + QStringLiteral("/followed");
    QVERIFY(QDir().mkpath(m_dir + QStringLiteral("/nobrowser")));
    m_path = qgetenv("PATH");
}

void tst_JourneysFollowed::cleanupTestCase()
{
    QDir(m_dir).removeRecursively();
}

void tst_JourneysFollowed::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_JourneysFollowed::cleanup()
{
    qputenv("PATH", m_path);
    m_user.reset();
    m_kit.reset();
    const QString warnings = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

QString tst_JourneysFollowed::settingsIcon() const
{
    QObject *button = m_kit->find(QStringLiteral("settingsTabButton"));
    return button ? button->property("image").toString() : QString();
}

void tst_JourneysFollowed::openSettingsPage(const QString &button, const QString &page)
{
    WindowUser &user = *m_user;
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(button), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(page), qPrintable(user.lastError()));
}

void tst_JourneysFollowed::haveUnreadNews()
{
    QJsonObject item;
    item.insert(QStringLiteral("id"), QStringLiteral("news-1"));
    item.insert(QStringLiteral("title"), QStringLiteral("New locations"));
    item.insert(QStringLiteral("content"), QStringLiteral("Two more countries."));
    item.insert(QStringLiteral("timestamp"), QStringLiteral("2026-12-01T10:00:00Z"));
    m_kit->core()->newsModel()->updateModel(QJsonArray{item});
    QVERIFY(m_kit->core()->newsModel()->hasUnread());
}

// ---------------------------------------------------------------- links

void tst_JourneysFollowed::linkThatCannotOpenIsReported_data()
{
    QTest::addColumn<bool>("servers");
    QTest::addColumn<QStringList>("path"); // buttons clicked, each followed by the page it opens
    QTest::addColumn<QString>("link");
    QTest::newRow("Kestrune card") << false << QStringList{"startButton", "PageSetupWizardConfigSource"}
                                   << QStringLiteral("kestruneCard");
    QTest::newRow("documentation") << true
                                   << QStringList{"settingsTabButton", "PageSettings", "settingsAboutButton",
                                                  "PageSettingsAbout"}
                                   << QStringLiteral("documentationButton");
}

void tst_JourneysFollowed::linkThatCannotOpenIsReported()
{
    QFETCH(bool, servers);
    QFETCH(QStringList, path);
    QFETCH(QString, link);
    WindowUser &user = *m_user;
    // No browser on this desktop.
    qputenv("PATH", QFile::encodeName(m_dir + QStringLiteral("/nobrowser")));
    if (servers)
        m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    if (!servers)
        QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    for (int i = 0; i + 1 < path.size(); i += 2) {
        QVERIFY2(user.click(path.at(i)), qPrintable(user.lastError()));
        QVERIFY2(user.waitForPage(path.at(i + 1)), qPrintable(user.lastError()));
    }
    QVERIFY(!user.isOpen(QStringLiteral("errorPopup")));
    QVERIFY2(user.click(link), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    const QString shown = user.popupText(QStringLiteral("errorPopup"));
    QVERIFY2(shown.contains(QLatin1String("The link could not be opened: http")), qPrintable(shown));
    m_kit->saveScreenshot(QStringLiteral("journey-link-not-opened-%1").arg(link));
    // The user closes the message and stays where the link was.
    QVERIFY2(user.click(QStringLiteral("errorPopupCloseButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("errorPopup")));
    QVERIFY2(user.waitForPage(path.last()), qPrintable(user.lastError()));
}

// Before any folder opened in this program: the desktop's opener, once
// found, is kept for the program's life.
void tst_JourneysFollowed::folderThatCannotOpenIsReported_data()
{
    QTest::addColumn<QStringList>("path"); // buttons clicked, each followed by the page it opens
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("savesFile"); // the button saves into m_dir through the file dialog
    QTest::newRow("Open logs folder") << QStringList{"settingsTabButton", "PageSettings", "settingsApplicationButton",
                                                     "PageSettingsApplication", "loggingButton", "PageSettingsLogging"}
                                      << QStringLiteral("openLogsFolderButton") << false;
    QTest::newRow("backup saved") << QStringList{"settingsTabButton", "PageSettings", "settingsBackupButton",
                                                 "PageSettingsBackup"}
                                  << QStringLiteral("makeBackupButton") << true;
}

void tst_JourneysFollowed::folderThatCannotOpenIsReported()
{
    QFETCH(QStringList, path);
    QFETCH(QString, button);
    QFETCH(bool, savesFile);
    WindowUser &user = *m_user;
    // No file manager on this desktop.
    qputenv("PATH", QFile::encodeName(m_dir + QStringLiteral("/nobrowser")));
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    for (int i = 0; i + 1 < path.size(); i += 2) {
        QVERIFY2(user.click(path.at(i)), qPrintable(user.lastError()));
        QVERIFY2(user.waitForPage(path.at(i + 1)), qPrintable(user.lastError()));
    }
    const QString saved = m_dir + QStringLiteral("/settings.backup");
    QFile::remove(saved);
    if (savesFile)
        QVERIFY2(user.answerFileDialog(saved), qPrintable(user.lastError()));
    QVERIFY2(user.click(button), qPrintable(user.lastError()));
    if (savesFile) {
        // The save went through: that is what the window says. The folder
        // shown afterwards is extra, and its failure is not the save's.
        QTRY_COMPARE(user.notification(), QStringLiteral("File saved: %1").arg(saved));
        QVERIFY(QFile::exists(saved));
        QVERIFY(!user.isOpen(QStringLiteral("errorPopup")));
        QFile::remove(saved);
        return;
    }
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    QCOMPARE(user.popupText(QStringLiteral("errorPopup")),
             QStringLiteral("The folder could not be opened: %1").arg(Logger::logsFolder(false)));
    m_kit->saveScreenshot(QStringLiteral("journey-folder-not-opened-%1").arg(button));
    QVERIFY2(user.click(QStringLiteral("errorPopupCloseButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("errorPopup")));
    QVERIFY2(user.waitForPage(path.last()), qPrintable(user.lastError()));
    QFile::remove(saved);
}

// The service's "Open logs folder" is offered only where the service has a
// log folder (a system data folder named ProgramData); there, a folder the
// desktop cannot open is reported with its path, never with an empty one.
void tst_JourneysFollowed::serviceLogsFolderOfferedWhereItIs_data()
{
    QTest::addColumn<bool>("hasFolder");
    QTest::newRow("no service log folder") << false;
    QTest::newRow("service log folder") << true;
}

void tst_JourneysFollowed::serviceLogsFolderOfferedWhereItIs()
{
    QFETCH(bool, hasFolder);
    WindowUser &user = *m_user;
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const auto restore = qScopeGuard([dataDirs] { qputenv("XDG_DATA_DIRS", dataDirs); });
    const QString systemData = m_dir + QStringLiteral("/ProgramData");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(hasFolder ? systemData : m_dir + QStringLiteral("/share")));
    qputenv("PATH", QFile::encodeName(m_dir + QStringLiteral("/nobrowser")));
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsApplicationButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsApplication")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("loggingButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsLogging")), qPrintable(user.lastError()));
    // The client's own folder is offered either way.
    QVERIFY(user.isShown(QStringLiteral("openLogsFolderButton")));
    m_kit->saveScreenshot(QStringLiteral("journey-logging-service-folder-%1").arg(hasFolder ? "shown" : "none"));
    if (!hasFolder) {
        QVERIFY(!user.isShown(QStringLiteral("openServiceLogsFolderButton")));
        QVERIFY(!user.click(QStringLiteral("openServiceLogsFolderButton")));
        QVERIFY(!user.isOpen(QStringLiteral("errorPopup")));
        return;
    }
    QVERIFY2(user.click(QStringLiteral("openServiceLogsFolderButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    QCOMPARE(user.popupText(QStringLiteral("errorPopup")),
             QStringLiteral("The folder could not be opened: %1/Quenvar/log").arg(systemData));
    QVERIFY2(user.click(QStringLiteral("errorPopupCloseButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("errorPopup")));
}

// ---------------------------------------------------------------- settings

void tst_JourneysFollowed::settingsIconFollowsNewsSwitch()
{
    WindowUser &user = *m_user;
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    haveUnreadNews();
    QTRY_COMPARE(settingsIcon(), kNewsIcon);
    openSettingsPage(QStringLiteral("settingsApplicationButton"), QStringLiteral("PageSettingsApplication"));
    QVERIFY(m_kit->find(QStringLiteral("newsNotificationsSwitch"))->property("checked").toBool());

    QVERIFY2(user.click(QStringLiteral("newsNotificationsSwitch")), qPrintable(user.lastError()));
    QTRY_COMPARE(settingsIcon(), kPlainIcon);
    QVERIFY(!m_kit->core()->settingsController()->isNewsNotificationsEnabled());
    QVERIFY(!m_kit->find(QStringLiteral("newsNotificationsSwitch"))->property("checked").toBool());

    QVERIFY2(user.click(QStringLiteral("newsNotificationsSwitch")), qPrintable(user.lastError()));
    QTRY_COMPARE(settingsIcon(), kNewsIcon);
    QVERIFY(m_kit->core()->settingsController()->isNewsNotificationsEnabled());
}

// The switches show what a restored backup stored, after the user's own
// clicks on them, and the tab's icon follows the restored news switch.
void tst_JourneysFollowed::switchesShowRestoredState()
{
    WindowUser &user = *m_user;
    m_kit->storeFixtureServers();
    SettingsUiController *settings = m_kit->core()->settingsUiController();
    settings->toggleNewsNotificationsEnabled(false);
    settings->toggleScreenshotsEnabled(false);
    settings->toggleTessaroDns(false);
    const QString backup = m_dir + QStringLiteral("/switches.backup");
    QFile file(backup);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(m_kit->core()->settingsController()->backupAppConfig()) > 0);
    file.close();
    settings->toggleNewsNotificationsEnabled(true);
    settings->toggleScreenshotsEnabled(true);
    settings->toggleTessaroDns(true);
    QVERIFY(m_kit->load());
    haveUnreadNews();
    QTRY_COMPARE(settingsIcon(), kNewsIcon);

    // The user's clicks, both ways, before the restore.
    openSettingsPage(QStringLiteral("settingsApplicationButton"), QStringLiteral("PageSettingsApplication"));
    for (int i = 0; i < 2; ++i)
        QVERIFY2(user.click(QStringLiteral("screenshotsSwitch")), qPrintable(user.lastError()));
    QVERIFY(m_kit->find(QStringLiteral("screenshotsSwitch"))->property("checked").toBool());
    openSettingsPage(QStringLiteral("settingsConnectionButton"), QStringLiteral("PageSettingsConnection"));
    for (int i = 0; i < 2; ++i)
        QVERIFY2(user.click(QStringLiteral("serverDnsSwitch")), qPrintable(user.lastError()));
    QVERIFY(m_kit->find(QStringLiteral("serverDnsSwitch"))->property("checked").toBool());

    // The restore, through the backup page and the file dialog.
    openSettingsPage(QStringLiteral("settingsBackupButton"), QStringLiteral("PageSettingsBackup"));
    QVERIFY2(user.answerFileDialog(backup), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("restoreBackupButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!m_kit->core()->settingsController()->isNewsNotificationsEnabled());
    QTRY_COMPARE(settingsIcon(), kPlainIcon);
    QTRY_COMPARE(user.notification(), QStringLiteral("Settings restored from backup file"));
    m_kit->saveScreenshot(QStringLiteral("journey-restored"));
    // The message goes by itself and uncovers the tab bar.
    QTRY_VERIFY_WITH_TIMEOUT(user.notification().isEmpty() && !user.isMoving(), 20000);

    openSettingsPage(QStringLiteral("settingsApplicationButton"), QStringLiteral("PageSettingsApplication"));
    QTRY_VERIFY(!m_kit->find(QStringLiteral("screenshotsSwitch"))->property("checked").toBool());
    QVERIFY(!m_kit->find(QStringLiteral("newsNotificationsSwitch"))->property("checked").toBool());
    openSettingsPage(QStringLiteral("settingsConnectionButton"), QStringLiteral("PageSettingsConnection"));
    QTRY_VERIFY(!m_kit->find(QStringLiteral("serverDnsSwitch"))->property("checked").toBool());
}

TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysFollowed)
#include "tst_journeys_followed.moc"
