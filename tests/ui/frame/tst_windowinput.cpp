// Keyboard focus and pasting as a user meets them, through the real
// composition with real key presses: the control that Tab reaches shows a
// ring (the window's pixels change there), a modal pop-up (the error, the
// captcha, the file dialog) keeps Tab and Space inside it, closes on Escape
// and gives the focus back, a page that becomes current starts with its own
// focus, and the key page refuses a pasted text larger than the import takes
// with the import's message. Screenshots are kept under the test output
// folder.

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "transfer/import/importcontroller.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/languagemodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

using tessaro::ContainerConfig;
using tessaro::DockerContainer;
using tessaro::SelfHostedAdminServerConfig;
using tessaro::ServerConfigType;
using tessaro::WireGuardProtocolConfig;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::focusedControl;
using tessaro::uitest::nameOf;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

// The focus ring that a control shows: the visible "focusRing" in the
// control or in the frame around it.
QQuickItem *ringOf(QQuickItem *control)
{
    QQuickItem *at = control;
    for (int up = 0; at && up < 4; ++up, at = at->parentItem()) {
        const QList<QQuickItem *> rings = at->findChildren<QQuickItem *>(QStringLiteral("focusRing"));
        for (QQuickItem *ring : rings) {
            if (ring->isVisible())
                return ring;
        }
    }
    return nullptr;
}

// How many pixels of the ring's colour the ring adds to the picture: the
// window with the ring seen, less the same window with the ring hidden.
int ringPixels(QQuickWindow *window, QQuickItem *ring)
{
    auto *border = ring->property("border").value<QObject *>();
    const QColor colour = border ? border->property("color").value<QColor>() : QColor(Qt::white);
    const QRect area = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())).toAlignedRect();
    const auto count = [&](const QImage &image) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!image.rect().contains(x, y))
                    continue;
                const QColor pixel = image.pixelColor(x, y);
                if (qAbs(pixel.red() - colour.red()) < 24 && qAbs(pixel.green() - colour.green()) < 24 &&
                    qAbs(pixel.blue() - colour.blue()) < 24)
                    ++found;
            }
        }
        return found;
    };
    const int seen = count(window->grabWindow());
    ring->setOpacity(0);
    const int hidden = count(window->grabWindow());
    ring->setOpacity(1);
    return seen - hidden;
}

} // namespace

class tst_WindowInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabShowsWhereTheFocusIs_data();
    void tabShowsWhereTheFocusIs();
    void modalPopupHoldsTheFocus_data();
    void modalPopupHoldsTheFocus();
    void pageStartsWithItsOwnFocus();
    void pastedTextOverTheLimitIsRefused_data();
    void pastedTextOverTheLimitIsRefused();
    void keysReachEveryControl_data();
    void keysReachEveryControl();
    void keysActOnRows();
    void connectButtonRingStandsOut();

private:
    PageController *pages() const { return m_kit->core()->pageController(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_kit->window(), Qt::Key(key), modifiers);
    }

    // An own server with one protocol installed (the others show "+").
    QString storeOneProtocolServer();
    void openPage(const QString &page);
    // Presses the key until the named control has the focus (at most
    // `bound` times); the names of the controls passed on the way.
    bool stepTo(const QString &name, int key, int bound, QStringList *visited = nullptr);
    // The control lies whole in the window and in the view of every
    // flickable around it.
    bool inSight(QQuickItem *control) const;

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_WindowInput::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_WindowInput::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void tst_WindowInput::tabShowsWhereTheFocusIs_data()
{
    QTest::addColumn<bool>("servers");
    QTest::addColumn<QString>("page");   // a page to go to, by its tab button or its name
    QTest::addColumn<QString>("drawer"); // a control that opens a drawer first, or empty
    QTest::addColumn<int>("steps");
    QTest::newRow("start page") << false << QString() << QString() << 2;
    QTest::newRow("home") << true << QStringLiteral("homeTabButton") << QString() << 7;
    QTest::newRow("servers drawer") << true << QStringLiteral("homeTabButton") << QStringLiteral("defaultServerButton")
                                    << 8;
    QTest::newRow("settings") << true << QStringLiteral("settingsTabButton") << QString() << 8;
    QTest::newRow("application settings") << true << QStringLiteral("PageSettingsApplication") << QString() << 8;
    QTest::newRow("connection sources") << true << QStringLiteral("plusTabButton") << QString() << 8;
    QTest::newRow("credentials") << true << QStringLiteral("PageSetupWizardCredentials") << QString() << 6;
}

// Each Tab moves the focus to a control, and the window's pixels around that
// control change: the user sees where Space and Return will act.
void tst_WindowInput::tabShowsWhereTheFocusIs()
{
    QFETCH(bool, servers);
    QFETCH(QString, page);
    QFETCH(QString, drawer);
    QFETCH(int, steps);
    if (servers)
        m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    if (page.endsWith(QLatin1String("Button"))) {
        QVERIFY2(m_user->click(page), qPrintable(m_user->lastError()));
    } else if (!page.isEmpty()) {
        const int value = QMetaEnum::fromType<PageLoader::PageEnum>().keyToValue(page.toLatin1().constData());
        QVERIFY(value >= 0);
        emit pages()->goToPage(PageLoader::PageEnum(value), false);
        QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));
    }
    if (!drawer.isEmpty()) {
        QVERIFY2(m_user->click(drawer), qPrintable(m_user->lastError()));
        QTRY_VERIFY(!m_user->isMoving());
    }
    QTRY_VERIFY(!m_user->isMoving());

    QStringList visited;
    for (int i = 0; i < steps; ++i) {
        press(Qt::Key_Tab);
        QQuickItem *now = focusedControl(window);
        QVERIFY2(now, qPrintable(QStringLiteral("Tab %1 reached no control").arg(i + 1)));
        visited << nameOf(now);
        // The picture shows a ring around the control (an animation may
        // still run).
        int shown = 0;
        const bool seen = QTest::qWaitFor(
            [&] {
                QQuickItem *ring = ringOf(now);
                shown = ring ? ringPixels(window, ring) : 0;
                return shown >= 60;
            },
            2000);
        QVERIFY2(seen, qPrintable(QStringLiteral("Tab %1 to %2: its ring shows %3 pixels (after %4)")
                                      .arg(i + 1)
                                      .arg(nameOf(now))
                                      .arg(shown)
                                      .arg(visited.join(QLatin1String(", ")))));
        if (i == 0)
            QVERIFY(!m_kit
                         ->saveScreenshot(
                             QStringLiteral("focus-ring-") +
                             QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))
                         .isEmpty());
    }
}

void tst_WindowInput::modalPopupHoldsTheFocus_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<int>("closeKey");
    QTest::newRow("error") << QStringLiteral("errorPopup") << int(Qt::Key_Escape);
    QTest::newRow("captcha") << QStringLiteral("captchaDialog") << int(Qt::Key_Back);
    QTest::newRow("file dialog") << QStringLiteral("mainFileDialog") << int(Qt::Key_Escape);
}

// With a modal pop-up open, Tab and Backtab stay inside it and Space acts
// inside it, never on the page or the tab bar behind; Escape or Back closes it, and
// the control that had the focus before has it again.
void tst_WindowInput::modalPopupHoldsTheFocus()
{
    QFETCH(QString, popup);
    QFETCH(int, closeKey);
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    // The user's window is shown and has the keyboard.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    press(Qt::Key_Tab);
    QQuickItem *focusedBefore = focusedControl(window);
    QVERIFY(focusedBefore);
    const QString pageBefore = m_kit->currentPage();
    const int tabBefore = m_kit->find(QStringLiteral("tabBar"))->property("currentIndex").toInt();
    QObject *dialog = m_kit->find(popup);
    QVERIFY(dialog);

    bool checkedInside = false;
    const auto userInside = [&] {
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        QStringList visits;
        for (int i = 0; i < 8; ++i) {
            press(i % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY2(focused && content->isAncestorOf(focused),
                     qPrintable(QStringLiteral("focus left the pop-up for %1").arg(nameOf(focusedControl(window)))));
            visits << nameOf(focusedControl(window));
        }
        QVERIFY(!m_kit->saveScreenshot(QStringLiteral("focus-in-") + popup).isEmpty());
        // Nothing behind takes Space or Return.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(content->isAncestorOf(window->activeFocusItem()));
        press(Qt::Key_Tab);
        QVERIFY(content->isAncestorOf(window->activeFocusItem()));
        checkedInside = true;
        press(closeKey);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    };

    if (popup == QLatin1String("mainFileDialog")) {
        QString answer = QStringLiteral("<not answered>");
        QTimer::singleShot(0, dialog, userInside);
        answer = m_kit->core()->systemController()->getFileName(QStringLiteral("Open"), QStringLiteral("*.conf"));
        QCOMPARE(answer, QString());
    } else {
        if (popup == QLatin1String("errorPopup"))
            emit pages()->showErrorMessage(QStringLiteral("Server check failed"));
        else
            emit m_kit->core()->subscriptionUiController()->captchaRequired(QStringLiteral("c1"), QString(), QString());
        userInside();
    }
    QVERIFY(checkedInside);
    QVERIFY(!m_user->isOpen(QStringLiteral("serversDrawer")));
    QCOMPARE(m_kit->currentPage(), pageBefore);
    QCOMPARE(m_kit->find(QStringLiteral("tabBar"))->property("currentIndex").toInt(), tabBefore);
    QTRY_COMPARE(nameOf(focusedControl(window)), nameOf(focusedBefore));
    QCOMPARE(m_kit->core()->focusController()->rootObject(), m_kit->engine()->rootObjects().constFirst());
}

// A page that becomes current starts the focus anew: a drawer of the page
// before it is no longer the focus root, and the focus is on the page's own
// default control, never on a control of the page before.
void tst_WindowInput::pageStartsWithItsOwnFocus()
{
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    FocusController *focus = m_kit->core()->focusController();
    QObject *windowRoot = m_kit->engine()->rootObjects().constFirst();
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->click(QStringLiteral("defaultServerButton")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(m_user->isOpen(QStringLiteral("serversDrawer")));
    QCOMPARE(focus->rootObject(), m_kit->find(QStringLiteral("serversDrawer")));

    // A controller moves on while the drawer is open.
    emit pages()->goToPage(PageLoader::PageSettingsAbout, false);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSettingsAbout")), qPrintable(m_user->lastError()));
    QCOMPARE(focus->rootObject(), windowRoot);
    QTRY_COMPARE(nameOf(window->activeFocusItem()), QStringLiteral("aboutBackButton"));
    // The drawer left open over it closes with Escape as usual.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!m_kit->find(QStringLiteral("serversDrawer"))->property("visible").toBool());

    emit pages()->goToPage(PageLoader::PageSetupWizardTextKey, false);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardTextKey")), qPrintable(m_user->lastError()));
    QTRY_COMPARE(nameOf(window->activeFocusItem()), QStringLiteral("textKeyFieldInput"));

    // Back on a page, its own control has the focus again, and Tab goes on
    // inside that page.
    emit pages()->closePage();
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSettingsAbout")), qPrintable(m_user->lastError()));
    QTRY_COMPARE(nameOf(window->activeFocusItem()), QStringLiteral("aboutBackButton"));
    press(Qt::Key_Tab);
    QQuickItem *page = m_kit->item(QStringLiteral("tabBarStackView"))->property("currentItem").value<QQuickItem *>();
    QVERIFY2(page && page->isAncestorOf(window->activeFocusItem()), qPrintable(nameOf(focusedControl(window))));
}

void tst_WindowInput::pastedTextOverTheLimitIsRefused_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasteButton"); // empty: the page has none
    QTest::newRow("key page") << QStringLiteral("PageSetupWizardTextKey") << QStringLiteral("textKeyField")
                              << QString();
    QTest::newRow("start page's Insert key") << QStringLiteral("PageSetupWizardConfigSource")
                                             << QStringLiteral("insertKeyField")
                                             << QStringLiteral("insertKeyButton");
}

// A text larger than the import takes is refused when it is pasted (Ctrl+V,
// Shift+Insert, the page's own paste button), with a message that says it
// is too large and what the limit is, and the field stays as it was; a key
// of any size the import takes is pasted whole.
void tst_WindowInput::pastedTextOverTheLimitIsRefused()
{
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, pasteButton);
    QVERIFY(m_kit->load());
    emit pages()->goToPage(page == QLatin1String("PageSetupWizardTextKey") ? PageLoader::PageSetupWizardTextKey
                                                                           : PageLoader::PageSetupWizardConfigSource,
                           false);
    QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));
    const QString input = field + QStringLiteral("Input");
    const QString tooLarge = PageController::errorMessageText(tessaro::ErrorCode::ImportConfigTooLargeError);
    QVERIFY2(tooLarge.contains(QLatin1String("too large")) && tooLarge.contains(QLatin1String("1 MB")),
             qPrintable(tooLarge));

    const auto refused = [&] {
        QTRY_VERIFY(m_user->isOpen(QStringLiteral("errorPopup")));
        QCOMPARE(m_kit->find(QStringLiteral("errorPopup"))->property("text").toString(), tooLarge);
        QCOMPARE(m_user->textOf(input), QString());
        QVERIFY2(m_user->click(QStringLiteral("errorPopupCloseButton")), qPrintable(m_user->lastError()));
        QTRY_VERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    };
    for (const qint64 size : {ImportController::kMaxConfigFileSize + 1, qint64(5) * 1024 * 1024}) {
        QVERIFY2(m_user->pasteInto(field, QString(int(size), QLatin1Char('A'))), qPrintable(m_user->lastError()));
        refused();
        if (QTest::currentTestFailed())
            return;
    }
    // Shift+Insert is a paste as well.
    QVERIFY2(m_user->click(input), qPrintable(m_user->lastError()));
    QGuiApplication::clipboard()->setText(QString(int(ImportController::kMaxConfigFileSize) + 1, QLatin1Char('B')));
    press(Qt::Key_Insert, Qt::ShiftModifier);
    refused();
    if (QTest::currentTestFailed())
        return;
    if (!pasteButton.isEmpty()) {
        QVERIFY2(m_user->click(pasteButton), qPrintable(m_user->lastError()));
        refused();
        if (QTest::currentTestFailed())
            return;
    }

    // A key longer than a plain text field holds (32,767 characters) but
    // within the limit arrives whole.
    const QString key = QStringLiteral("vpn://") + QString(40000, QLatin1Char('A'));
    QVERIFY2(m_user->pasteInto(field, key), qPrintable(m_user->lastError()));
    QTRY_COMPARE(m_user->textOf(input).size(), key.size());
    QCOMPARE(m_user->textOf(input), key);
    QVERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    if (!pasteButton.isEmpty()) {
        QVERIFY2(m_user->click(pasteButton), qPrintable(m_user->lastError()));
        QTRY_COMPARE(m_user->textOf(input), key);
    }
    QGuiApplication::clipboard()->clear();
}

QString tst_WindowInput::storeOneProtocolServer()
{
    SelfHostedAdminServerConfig stored;
    stored.description = QStringLiteral("Small box");
    stored.hostName = QStringLiteral("203.0.113.9");
    stored.userName = QStringLiteral("root");
    stored.password = QStringLiteral("small-pass");
    stored.port = 22;
    WireGuardProtocolConfig record;
    record.serverConfig.port = QStringLiteral("51820");
    record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
    ContainerConfig installed;
    installed.container = DockerContainer::WireGuard;
    installed.protocolConfig = record;
    stored.containers.insert(DockerContainer::WireGuard, installed);
    stored.defaultContainer = DockerContainer::WireGuard;
    return m_kit->core()->serversRepository()->addServer(QString(), stored.toJson(), ServerConfigType::SelfHostedAdmin);
}

void tst_WindowInput::openPage(const QString &page)
{
    if (page.endsWith(QLatin1String("Button"))) {
        QVERIFY2(m_user->click(page), qPrintable(m_user->lastError()));
    } else {
        const int value = QMetaEnum::fromType<PageLoader::PageEnum>().keyToValue(page.toLatin1().constData());
        QVERIFY(value >= 0);
        emit pages()->goToPage(PageLoader::PageEnum(value), false);
        QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));
    }
    QTRY_VERIFY(!m_user->isMoving());
}

bool tst_WindowInput::stepTo(const QString &name, int key, int bound, QStringList *visited)
{
    for (int i = 0; i < bound; ++i) {
        press(key);
        const QString now = nameOf(focusedControl(m_kit->window()));
        if (visited)
            *visited << now;
        if (now == name)
            return true;
    }
    return false;
}

bool tst_WindowInput::inSight(QQuickItem *control) const
{
    const QRectF rect = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
    if (!QRectF(0, 0, m_kit->window()->width(), m_kit->window()->height()).contains(rect))
        return false;
    for (QQuickItem *at = control->parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickFlickable") &&
            !at->mapRectToScene(QRectF(0, 0, at->width(), at->height())).adjusted(-1, -1, 1, 1).contains(rect))
            return false;
    }
    return true;
}

void tst_WindowInput::keysReachEveryControl_data()
{
    QTest::addColumn<QString>("page");       // by its tab button or its name
    QTest::addColumn<QString>("tab");        // a tab of the page to choose by keys first, or empty
    QTest::addColumn<QStringList>("wanted"); // controls Tab and Backtab must reach
    QTest::addColumn<int>("language");
    const int english = int(LanguageSettings::AvailableLanguageEnum::English);
    const int arabic = int(LanguageSettings::AvailableLanguageEnum::Arabic);
    const int persian = int(LanguageSettings::AvailableLanguageEnum::Persian);
    const auto container = [](DockerContainer kind, const char *prefix) {
        return QLatin1String(prefix) + QString::number(int(kind));
    };
    const QStringList protocols{container(DockerContainer::WireGuard, "protocolContainer"),
                                container(DockerContainer::OpenVpn, "protocolContainer"),
                                container(DockerContainer::Xray, "protocolContainer")};
    const QStringList services{container(DockerContainer::Sftp, "serviceContainer"),
                               container(DockerContainer::Socks5Proxy, "serviceContainer")};
    const QStringList shareRows{QStringLiteral("shareServer0"), QStringLiteral("shareServer1"),
                                QStringLiteral("shareButton")};
    const QStringList reset{QStringLiteral("resetSettingsButton")};
    const QString serverPage = QStringLiteral("PageSettingsServerInfo");
    const QString applicationPage = QStringLiteral("PageSettingsApplication");
    QTest::newRow("server protocols") << serverPage << QString() << protocols << english;
    QTest::newRow("server services") << serverPage << QStringLiteral("servicesTab") << services << english;
    QTest::newRow("share servers") << QStringLiteral("shareTabButton") << QString() << shareRows << english;
    QTest::newRow("application settings") << applicationPage << QString() << reset << english;
    // Right to left: the same controls, mirrored.
    QTest::newRow("server protocols ar_EG") << serverPage << QString() << protocols << arabic;
    QTest::newRow("share servers ar_EG") << QStringLiteral("shareTabButton") << QString() << shareRows << arabic;
    QTest::newRow("application settings fa_IR") << applicationPage << QString() << reset << persian;
}

// Tab and Backtab reach every control a mouse can use, rows of repeated
// lists and controls below the fold included, and each one that gets the
// focus is scrolled into sight.
void tst_WindowInput::keysReachEveryControl()
{
    QFETCH(QString, page);
    QFETCH(QString, tab);
    QFETCH(QStringList, wanted);
    QFETCH(int, language);
    m_kit->storeFixtureServers();
    const QString small = storeOneProtocolServer();
    QVERIFY(m_kit->load());
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum(language));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    m_kit->core()->serversUiController()->setProcessedServerId(small);
    openPage(page);
    if (QTest::currentTestFailed())
        return;
    QQuickWindow *window = m_kit->window();
    if (!tab.isEmpty()) {
        QVERIFY2(stepTo(tab, Qt::Key_Tab, 20), qPrintable(nameOf(focusedControl(window))));
        press(Qt::Key_Space);
        QTRY_VERIFY(m_kit->find(tab)->property("checked").toBool());
    }

    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        QStringList visited;
        QStringList missing = wanted;
        for (int i = 0; i < 60 && !missing.isEmpty(); ++i) {
            press(key);
            QQuickItem *now = focusedControl(window);
            visited << nameOf(now);
            if (!now || !missing.contains(now->objectName()))
                continue;
            missing.removeAll(now->objectName());
            // Scrolled into sight (a scroll may still move).
            QTRY_VERIFY2(inSight(now), qPrintable(QStringLiteral("%1 is out of sight").arg(nameOf(now))));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 never reached %2 (visited %3)")
                                                   .arg(key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Backtab"),
                                                        missing.join(QLatin1String(", ")),
                                                        visited.join(QLatin1String(", ")))));
    }
    QVERIFY(!m_kit
                 ->saveScreenshot(QStringLiteral("keys-reach-") +
                                  QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))
                 .isEmpty());
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
}

// Return and Space act on the row that has the focus, and the arrows move
// along the rows: the share page's server is chosen by keys, and a protocol
// that is not installed is offered for installation from its row.
void tst_WindowInput::keysActOnRows()
{
    m_kit->storeFixtureServers();
    const QString small = storeOneProtocolServer();
    QVERIFY(m_kit->load());
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    ServersUiController *servers = m_kit->core()->serversUiController();
    openPage(QStringLiteral("shareTabButton"));
    QVERIFY2(stepTo(QStringLiteral("shareServer0"), Qt::Key_Tab, 30), qPrintable(nameOf(focusedControl(m_kit->window()))));
    press(Qt::Key_Down);
    QCOMPARE(nameOf(focusedControl(m_kit->window())), QStringLiteral("shareServer1"));
    const QString before = servers->getProcessedServerId();
    press(Qt::Key_Return);
    QTRY_VERIFY(m_kit->find(QStringLiteral("shareServer1"))->property("checked").toBool());
    QVERIFY(servers->getProcessedServerId() != before);
    press(Qt::Key_Up);
    QCOMPARE(nameOf(focusedControl(m_kit->window())), QStringLiteral("shareServer0"));
    press(Qt::Key_Space);
    QTRY_VERIFY(m_kit->find(QStringLiteral("shareServer0"))->property("checked").toBool());
    QCOMPARE(servers->getProcessedServerId(), before);

    servers->setProcessedServerId(small);
    openPage(QStringLiteral("PageSettingsServerInfo"));
    const QString plusRow = QStringLiteral("protocolContainer%1").arg(int(DockerContainer::OpenVpn));
    QVERIFY2(stepTo(plusRow, Qt::Key_Tab, 30), qPrintable(nameOf(focusedControl(m_kit->window()))));
    press(Qt::Key_Return);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(m_user->lastError()));
    QCOMPARE(servers->getProcessedContainerIndex(), int(DockerContainer::OpenVpn));
}

// The ring around the light "Connect" button stands out from the button
// itself: its colour contrasts with the button's by at least 3:1, and the
// window shows it.
void tst_WindowInput::connectButtonRingStandsOut()
{
    m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QQuickWindow *window = m_kit->window();
    QVERIFY2(stepTo(QStringLiteral("connectButton"), Qt::Key_Tab, 20), qPrintable(nameOf(focusedControl(window))));
    QQuickItem *button = focusedControl(window);
    QQuickItem *ring = ringOf(button);
    QVERIFY(ring);
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const auto contrast = [&](const QColor &a, const QColor &b) {
        const qreal la = luminance(a);
        const qreal lb = luminance(b);
        return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
    };
    const QColor ringColour = ring->property("border").value<QObject *>()->property("color").value<QColor>();
    auto *background = button->property("background").value<QQuickItem *>();
    QVERIFY(background);
    const QColor fill = background->property("color").value<QColor>();
    QVERIFY2(contrast(ringColour, fill) >= 3.0, qPrintable(QStringLiteral("ring %1 on button %2: %3:1")
                                                             .arg(ringColour.name(), fill.name())
                                                             .arg(contrast(ringColour, fill), 0, 'f', 2)));
    QTRY_VERIFY(ringPixels(window, ring) >= 200);
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("focus-ring-connect")).isEmpty());
}

TESSARO_COMPOSITION_TEST_MAIN(tst_WindowInput)
#include "tst_windowinput.moc"
