// The keys go where the window shows them going, through the real
// composition with real key presses and, where a server is involved, the
// sshd kit: a drawer that opens as the busy indicator closes has the keys
// (a private key's passphrase is typed into its drawer and nowhere else),
// the control a busy indicator came from has the focus again once it has
// closed, Tab follows the rows the user sees (a field before the eye button
// inside it, mirrored in right-to-left languages), tab buttons switch on
// Return, a question starts on its answer that changes nothing, and a
// field scrolled into view stays clear of the tab header above it.

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/sshserverkit.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/languagemodel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using tessaro::DockerContainer;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::focusedControl;
using tessaro::uitest::nameOf;
using tessaro::uitest::sceneRect;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

constexpr int kServerWaitMs = 120000;

} // namespace

class tst_KeyboardTargets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void passphraseIsTypedIntoItsDrawer();
    void emptyPassphraseErrorClosesOnReturn();
    void continueHasTheFocusAfterItsError();
    void installHasTheFocusAfterItsError();
    void tabFollowsVisualRows_data();
    void tabFollowsVisualRows();
    void tabButtonsSwitchOnReturn_data();
    void tabButtonsSwitchOnReturn();
    void questionStartsOnTheSafeAnswer();
    void drawerGivesTheFocusBack();
    void focusedFieldStaysClearOfTheTabHeader_data();
    void focusedFieldStaysClearOfTheTabHeader();

private:
    QQuickWindow *window() const { return m_kit->window(); }
    PageController *pages() const { return m_kit->core()->pageController(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), Qt::Key(key), modifiers);
    }
    // The credentials page of the own-server setup, reached as a user does,
    // with the kit's address and login typed and the secret pasted.
    void fillCredentials(SshServerKit &server, const QString &secret);
    // Tab from the secret field to "Continue", then Return on it.
    void continueByKeys();
    // Closes the open error with Escape; the named control then has the
    // focus, shown with its ring.
    void closeErrorAndExpectFocusOn(const QString &control);

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
    QString m_address;
};

void tst_KeyboardTargets::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_KeyboardTargets::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void tst_KeyboardTargets::fillCredentials(SshServerKit &server, const QString &secret)
{
    WindowUser &user = *m_user;
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("startButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("ownServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardCredentials")), qPrintable(user.lastError()));
    m_address = QStringLiteral("%1:%2").arg(server.host()).arg(server.port());
    QVERIFY2(user.typeInto(QStringLiteral("serverAddressField"), m_address), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverLoginField"), server.userName()), qPrintable(user.lastError()));
    QVERIFY2(user.pasteInto(QStringLiteral("serverSecretField"), secret), qPrintable(user.lastError()));
}

void tst_KeyboardTargets::continueByKeys()
{
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("credentialsContinueButton"), Qt::Key_Tab, 6),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
}

void tst_KeyboardTargets::closeErrorAndExpectFocusOn(const QString &control)
{
    QTRY_VERIFY(!m_user->isMoving());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    QTRY_VERIFY(!m_user->isMoving());
    QTRY_COMPARE(nameOf(focusedControl(window())), control);
    QVERIFY2(focusedControl(window())->property("visualFocus").toBool(), "the control shows no focus ring");
}

// A private key with a passphrase: "Continue" (by keys) checks the login,
// the passphrase drawer opens as the busy indicator closes and its field has
// the focus; the passphrase typed at once (no click) goes there, Return
// saves, and the login goes on to the setup. The address and the login
// stay as typed, and no field but the drawer's ever held the passphrase.
void tst_KeyboardTargets::passphraseIsTypedIntoItsDrawer()
{
    SshServerKit server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const QString passphrase = QStringLiteral("Secret-phrase-42");
    const auto key = server.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh, passphrase);
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    fillCredentials(server, key.privateKey);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy reported(pages(), &PageController::passphraseRequestDrawerClosed);
    continueByKeys();
    if (QTest::currentTestFailed())
        return;

    QTRY_VERIFY_WITH_TIMEOUT(m_user->isOpen(QStringLiteral("passphraseRequestDrawer")), kServerWaitMs);
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("busyIndicator")) && !m_user->isMoving());
    QTRY_COMPARE(nameOf(window()->activeFocusItem()), QStringLiteral("passphraseFieldInput"));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("passphrase-drawer-focus")).isEmpty());
    for (const QChar typed : passphrase)
        QTest::keyClick(window(), typed.toLatin1());
    QCOMPARE(m_user->textOf(QStringLiteral("passphraseFieldInput")), passphrase);
    press(Qt::Key_Return);

    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardEasy"), kServerWaitMs),
             qPrintable(m_user->lastError()));
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.constFirst().constFirst().toString(), passphrase);
    QVERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    QCOMPARE(m_user->textOf(QStringLiteral("serverAddressFieldInput")), m_address);
    QCOMPARE(m_user->textOf(QStringLiteral("serverLoginFieldInput")), server.userName());
    QCOMPARE(m_user->textOf(QStringLiteral("passphraseFieldInput")), QString());
    server.stop();
}

// Return on an empty passphrase saves it as given: the server refuses the
// key (303), and Return at once closes that error, with no Tab first. The
// focus is on "Continue" again, where it came from.
void tst_KeyboardTargets::emptyPassphraseErrorClosesOnReturn()
{
    SshServerKit server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const auto key = server.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh,
                                        QStringLiteral("Secret-phrase-42"));
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    fillCredentials(server, key.privateKey);
    if (QTest::currentTestFailed())
        return;
    continueByKeys();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_user->isOpen(QStringLiteral("passphraseRequestDrawer")), kServerWaitMs);
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("busyIndicator")) && !m_user->isMoving());
    QTRY_COMPARE(nameOf(window()->activeFocusItem()), QStringLiteral("passphraseFieldInput"));
    press(Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(m_user->isOpen(QStringLiteral("errorPopup")), kServerWaitMs);
    QVERIFY2(m_user->popupText(QStringLiteral("errorPopup")).contains(QStringLiteral("303")),
             qPrintable(m_user->popupText(QStringLiteral("errorPopup"))));
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("passphraseRequestDrawer")) && !m_user->isMoving() &&
                !m_user->isOpen(QStringLiteral("busyIndicator")));
    press(Qt::Key_Return);
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    QTRY_COMPARE(nameOf(focusedControl(window())), QStringLiteral("credentialsContinueButton"));
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardCredentials")));
    QCOMPARE(m_user->textOf(QStringLiteral("serverAddressFieldInput")), m_address);
    server.stop();
}

// "Continue" pressed with Return and a wrong password: the check fails
// (300) and the busy indicator closes before "Continue" is enabled again;
// the error closed, the focus is on "Continue", with its ring.
void tst_KeyboardTargets::continueHasTheFocusAfterItsError()
{
    SshServerKit server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    const auto other =
        server.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh, QString(), false);
    fillCredentials(server, server.canUsePasswords() ? QStringLiteral("not-the-password") : other.privateKey);
    if (QTest::currentTestFailed())
        return;
    continueByKeys();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_user->isOpen(QStringLiteral("errorPopup")), kServerWaitMs);
    QVERIFY2(m_user->popupText(QStringLiteral("errorPopup")).contains(QStringLiteral("300")),
             qPrintable(m_user->popupText(QStringLiteral("errorPopup"))));
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("busyIndicator")));
    closeErrorAndExpectFocusOn(QStringLiteral("credentialsContinueButton"));
    server.stop();
}

// "Install" pressed with Return on a server without sudo: the installing
// page comes and goes, the installation fails (207); the error closed, the
// focus is on "Install" again, not on the port field.
void tst_KeyboardTargets::installHasTheFocusAfterItsError()
{
    SshServerKit server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QVERIFY(server.removeTool(QStringLiteral("sudo")));
    const QString serverId = storeKitServer(*m_kit, server);
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    m_kit->core()->serversUiController()->setProcessedServerId(serverId);
    emit pages()->goToPage(PageLoader::PageSettingsServerInfo, false);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSettingsServerInfo")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    const QString row = QStringLiteral("protocolContainer%1").arg(int(DockerContainer::OpenVpn));
    QVERIFY2(m_user->stepFocusTo(row, Qt::Key_Tab, 30), qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("installButton"), Qt::Key_Tab, 10), qPrintable(m_user->lastError()));
    QSignalSpy errors(m_kit->core()->installUiController(), &InstallUiController::installationErrorOccurred);
    press(Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(m_user->isOpen(QStringLiteral("errorPopup")), kServerWaitMs);
    QVERIFY2(m_user->popupText(QStringLiteral("errorPopup")).contains(QStringLiteral("207")),
             qPrintable(m_user->popupText(QStringLiteral("errorPopup"))));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(m_user->lastError()));
    closeErrorAndExpectFocusOn(QStringLiteral("installButton"));
    QCOMPARE(errors.count(), 1);
    server.stop();
}

void tst_KeyboardTargets::tabFollowsVisualRows_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(LanguageSettings::AvailableLanguageEnum::English);
    QTest::newRow("ar_EG") << int(LanguageSettings::AvailableLanguageEnum::Arabic);
    QTest::newRow("fa_IR") << int(LanguageSettings::AvailableLanguageEnum::Persian);
}

// A field and the eye button inside it are one row: Tab from "SSH
// Username" reaches the password field, then its eye button; the same in
// the passphrase drawer. Backtab goes the same way back.
void tst_KeyboardTargets::tabFollowsVisualRows()
{
    QFETCH(int, language);
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum(language));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(m_user->lastError()));
    emit pages()->goToPage(PageLoader::PageSetupWizardCredentials, false);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSetupWizardCredentials")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QVERIFY2(m_user->click(QStringLiteral("serverLoginFieldInput")), qPrintable(m_user->lastError()));
    QTRY_COMPARE(nameOf(focusedControl(window())), QStringLiteral("serverLoginFieldInput"));

    const auto walk = [&](const QStringList &names) {
        QStringList seen;
        for (qsizetype i = 1; i < names.size(); ++i) {
            press(Qt::Key_Tab);
            seen << nameOf(focusedControl(window()));
        }
        for (qsizetype i = names.size() - 2; i >= 0; --i) {
            press(Qt::Key_Backtab);
            seen << nameOf(focusedControl(window()));
        }
        QStringList wanted = names.mid(1);
        for (qsizetype i = names.size() - 2; i >= 0; --i)
            wanted << names.at(i);
        QCOMPARE(seen, wanted);
    };
    walk({QStringLiteral("serverLoginFieldInput"), QStringLiteral("serverSecretFieldInput"),
          QStringLiteral("serverSecretFieldEyeButton"), QStringLiteral("credentialsContinueButton")});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("rows-credentials-") + QString::fromLatin1(QTest::currentDataTag()))
                 .isEmpty());

    emit pages()->showPassphraseRequestDrawer();
    QTRY_VERIFY(m_user->isOpen(QStringLiteral("passphraseRequestDrawer")) && !m_user->isMoving());
    QTRY_COMPARE(nameOf(focusedControl(window())), QStringLiteral("passphraseFieldInput"));
    walk({QStringLiteral("passphraseFieldInput"), QStringLiteral("passphraseFieldEyeButton"),
          QStringLiteral("passphraseSaveButton")});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("rows-passphrase-") + QString::fromLatin1(QTest::currentDataTag()))
                 .isEmpty());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!m_user->isOpen(QStringLiteral("passphraseRequestDrawer")));
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
}

void tst_KeyboardTargets::tabButtonsSwitchOnReturn_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QStringList>("tabs"); // in the bar's order
    QTest::newRow("server") << QStringLiteral("PageSettingsServerInfo") << QStringLiteral("serverInfoTabBar")
                            << QStringList{QStringLiteral("protocolsTab"), QStringLiteral("servicesTab"),
                                           QStringLiteral("managementTab")};
    QTest::newRow("share") << QStringLiteral("PageShare") << QStringLiteral("shareTabBar")
                           << QStringList{QStringLiteral("shareConnectionTab"), QStringLiteral("shareUsersTab")};
}

// Return on a focused tab button selects its tab, as Space does.
void tst_KeyboardTargets::tabButtonsSwitchOnReturn()
{
    QFETCH(QString, page);
    QFETCH(QString, bar);
    QFETCH(QStringList, tabs);
    const CompositionKit::FixtureServers servers = m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    m_kit->core()->serversUiController()->setProcessedServerId(servers.own);
    const int value = QMetaEnum::fromType<PageLoader::PageEnum>().keyToValue(page.toLatin1().constData());
    emit pages()->goToPage(PageLoader::PageEnum(value), false);
    QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QObject *tabBar = m_kit->find(bar);
    QVERIFY(tabBar);
    // Every tab but the first, then the first again.
    QStringList order = tabs.mid(1);
    order << tabs.constFirst();
    for (const QString &tab : std::as_const(order)) {
        QVERIFY2(m_user->stepFocusTo(tab, tab == tabs.constFirst() ? Qt::Key_Backtab : Qt::Key_Tab, 30),
                 qPrintable(m_user->lastError()));
        press(Qt::Key_Return);
        QTRY_COMPARE(tabBar->property("currentIndex").toInt(), int(tabs.indexOf(tab)));
        QVERIFY(m_kit->find(tab)->property("checked").toBool());
        QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
        // The users' tab reads the list from the (unreachable) server under
        // the busy indicator; its error is closed, and the focus is back on
        // the tab.
        QTRY_VERIFY_WITH_TIMEOUT(!m_user->isOpen(QStringLiteral("busyIndicator")), kServerWaitMs);
        if (m_user->isOpen(QStringLiteral("errorPopup"))) {
            press(Qt::Key_Escape);
            QTRY_VERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
        }
        QTRY_COMPARE(nameOf(focusedControl(window())), tab);
    }
}

// The reset-settings question opened by keys: the first Tab is on the answer
// that changes nothing, and Return on it closes the question; the servers
// are all still there.
void tst_KeyboardTargets::questionStartsOnTheSafeAnswer()
{
    m_kit->storeFixtureServers();
    const int stored = m_kit->core()->serversRepository()->serversCount();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    emit pages()->goToPage(PageLoader::PageSettingsApplication, false);
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageSettingsApplication")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("resetSettingsButton"), Qt::Key_Tab, 40),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QObject *drawer = m_kit->find(QStringLiteral("resetSettingsDrawer"));
    QVERIFY(drawer);
    QTRY_VERIFY(drawer->property("opened").toBool() && !m_user->isMoving());
    press(Qt::Key_Tab);
    QQuickItem *first = focusedControl(window());
    QCOMPARE(nameOf(first), QStringLiteral("questionDrawerNoButton"));
    QVERIFY(drawer->property("contentItem").value<QQuickItem *>()->isAncestorOf(first));
    QVERIFY(first->property("visualFocus").toBool());
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("reset-question-first-tab")).isEmpty());
    press(Qt::Key_Return);
    QTRY_VERIFY(!drawer->property("visible").toBool());
    QCOMPARE(m_kit->core()->serversRepository()->serversCount(), stored);
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsApplication")));
}

// On the share page, Backtab from the controls at the bottom back to "User
// name": the field is scrolled into view whole, its ring included, below
// the tab header that stays on top and clear of its line.
void tst_KeyboardTargets::focusedFieldStaysClearOfTheTabHeader_data()
{
    tabFollowsVisualRows_data();
}

void tst_KeyboardTargets::focusedFieldStaysClearOfTheTabHeader()
{
    QFETCH(int, language);
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum(language));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->click(QStringLiteral("shareTabButton")), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageShare")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("shareButton"), Qt::Key_Tab, 40), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("shareClientNameFieldInput"), Qt::Key_Backtab, 40),
             qPrintable(m_user->lastError()));
    QQuickItem *field = m_kit->item(QStringLiteral("shareClientNameField"));
    QQuickItem *header = m_kit->item(QStringLiteral("shareTabBar"));
    QVERIFY(field && header);
    QQuickItem *ring = nullptr;
    for (QQuickItem *candidate : field->findChildren<QQuickItem *>(QStringLiteral("focusRing"))) {
        if (candidate->isVisible())
            ring = candidate;
    }
    QVERIFY2(ring, "the field shows no focus ring");
    QQuickItem *view = field->parentItem();
    while (view && !view->inherits("QQuickFlickable"))
        view = view->parentItem();
    QVERIFY(view);
    // The ring is drawn whole: inside the view that clips it, below the
    // header.
    QTRY_VERIFY2(sceneRect(view).contains(sceneRect(ring)) && sceneRect(ring).top() >= sceneRect(header).bottom(),
                 qPrintable(QStringLiteral("the ring's top %1, the view's top %2, the tab header's bottom %3")
                                .arg(sceneRect(ring).top())
                                .arg(sceneRect(view).top())
                                .arg(sceneRect(header).bottom())));
    QVERIFY(
        !m_kit
             ->saveScreenshot(QStringLiteral("share-user-name-focused-") + QString::fromLatin1(QTest::currentDataTag()))
             .isEmpty());
    m_kit->core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
}

// The servers drawer opened by keys from the home page's server row and
// closed with Escape: the row has the focus again, with its ring.
void tst_KeyboardTargets::drawerGivesTheFocusBack()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    QVERIFY2(m_user->stepFocusTo(QStringLiteral("defaultServerButton"), Qt::Key_Tab, 20),
             qPrintable(m_user->lastError()));
    press(Qt::Key_Return);
    QObject *drawer = m_kit->find(QStringLiteral("serversDrawer"));
    QVERIFY(drawer);
    QTRY_VERIFY(drawer->property("opened").toBool() && !m_user->isMoving());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!drawer->property("visible").toBool());
    QTRY_COMPARE(nameOf(focusedControl(window())), QStringLiteral("defaultServerButton"));
    QVERIFY2(focusedControl(window())->property("visualFocus").toBool(), "the row shows no focus ring");
}

TESSARO_COMPOSITION_TEST_MAIN(tst_KeyboardTargets)
#include "tst_keyboardtargets.moc"
