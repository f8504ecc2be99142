// A modal pop-up keeps the keyboard whatever moves behind it, through the
// real composition with real key presses: an installation that fails on a
// server without sudo (sshd kit), a removal that fails, a gateway error
// (test gateway) arriving while the busy indicator closes and a page slides
// in, and two pop-ups in a row. While a pop-up is open, Tab and Backtab stay
// in it, typed text and Return, Space and Escape reach nothing behind it;
// when the last one closes, the focus is on the current page: on the control
// it came from when that page is still current.

#include "core/configs/serverconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/gatewaycontroller.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/support/testgateway.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/corecontroller.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using tessaro::DockerContainer;
using tessaro::test::GatewayRequest;
using tessaro::test::HttpResponse;
using tessaro::test::SshServerKit;
using tessaro::test::TestGateway;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

constexpr int kServerWaitMs = 120000;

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
    return window->activeFocusItem();
}

} // namespace

class tst_ModalKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installErrorKeepsTheKeyboard_data();
    void installErrorKeepsTheKeyboard();
    void removalErrorKeepsTheKeyboard();
    void gatewayErrorWhileThePageChanges();
    void twoPopupsInARow();

private:
    QQuickWindow *window() const { return m_kit->window(); }
    PageController *pages() const { return m_kit->core()->pageController(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), Qt::Key(key), modifiers);
    }
    QQuickItem *currentPage() const;
    QQuickItem *popupArea(const QString &popup) const;
    // Tab, Backtab, arrows and typed text with the pop-up open: the focus
    // stays in it, and the page behind neither changes nor takes the text.
    void keysStayIn(const QString &popup);
    // After the last pop-up closed: the page is the one expected, its own
    // control has the focus, and Tab goes on inside it.
    void focusBackOn(const QString &page);

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_ModalKeyboard::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_ModalKeyboard::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

QQuickItem *tst_ModalKeyboard::currentPage() const
{
    return m_kit->item(QStringLiteral("tabBarStackView"))->property("currentItem").value<QQuickItem *>();
}

QQuickItem *tst_ModalKeyboard::popupArea(const QString &popup) const
{
    QObject *dialog = m_kit->find(popup);
    auto *content = dialog ? dialog->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

void tst_ModalKeyboard::keysStayIn(const QString &popup)
{
    QQuickItem *area = popupArea(popup);
    QVERIFY(area);
    QTRY_VERIFY(m_user->isOpen(popup) && !m_user->isMoving());
    const QString page = m_kit->currentPage();
    const int depth = m_kit->stackDepth();
    const auto inside = [&] {
        QQuickItem *focused = window()->activeFocusItem();
        return focused && (focused == area || area->isAncestorOf(focused));
    };
    const int keys[] = {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Up};
    for (const int key : keys) {
        press(key);
        QVERIFY2(inside(), qPrintable(QStringLiteral("after key %1 the focus is on %2 behind %3")
                                          .arg(key, 0, 16)
                                          .arg(nameOf(focusedControl(window())), popup)));
    }
    for (const QChar typed : QStringLiteral("10.0.0.1"))
        QTest::keyClick(window(), typed.toLatin1());
    QVERIFY2(inside(), qPrintable(nameOf(focusedControl(window()))));
    QVERIFY(m_user->isOpen(popup));
    QCOMPARE(m_kit->currentPage(), page);
    QCOMPARE(m_kit->stackDepth(), depth);
}

void tst_ModalKeyboard::focusBackOn(const QString &page)
{
    QTRY_VERIFY(!m_user->isMoving());
    QCOMPARE(m_kit->currentPage(), CompositionKit::pagePath(page));
    QQuickItem *current = currentPage();
    QVERIFY(current);
    // On the page's own item, or on the window's for a page that names none.
    QTRY_VERIFY2(current->isAncestorOf(window()->activeFocusItem()) ||
                     nameOf(window()->activeFocusItem()) == QLatin1String("defaultFocusItem"),
                 qPrintable(QStringLiteral("the focus is on %1").arg(nameOf(focusedControl(window())))));
    // Tab goes on from the control the user was on: one of the page's, or
    // the tab bar after the page's last control.
    press(Qt::Key_Tab);
    QQuickItem *next = focusedControl(window());
    QVERIFY2(next && (current->isAncestorOf(next) || next->objectName().endsWith(QLatin1String("TabButton"))),
             qPrintable(nameOf(next)));
}

void tst_ModalKeyboard::installErrorKeepsTheKeyboard_data()
{
    QTest::addColumn<int>("closeKey");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Own-server setup on a server without sudo: the installation fails with
// 207, the installing page leaves and the easy setup page becomes current
// behind the error. The keys stay in the error; Escape, or Return or Space
// on its "Close", closes only the error: the setup does not start again and
// the page behind stays.
void tst_ModalKeyboard::installErrorKeepsTheKeyboard()
{
    QFETCH(int, closeKey);
    SshServerKit server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QVERIFY(server.removeTool(QStringLiteral("sudo")));
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    WindowUser &user = *m_user;
    QSignalSpy errors(m_kit->core()->installUiController(), &InstallUiController::installationErrorOccurred);

    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("startButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("ownServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardCredentials")), qPrintable(user.lastError()));
    const QString address = QStringLiteral("%1:%2").arg(server.host()).arg(server.port());
    QVERIFY2(user.typeInto(QStringLiteral("serverAddressField"), address), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverLoginField"), server.userName()), qPrintable(user.lastError()));
    const auto key = server.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    QVERIFY2(user.pasteInto(QStringLiteral("serverSecretField"),
                            server.canUsePasswords() ? server.password() : key.privateKey),
             qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("credentialsContinueButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardEasy"), kServerWaitMs), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("easyContinueButton")), qPrintable(user.lastError()));

    QTRY_VERIFY_WITH_TIMEOUT(user.isOpen(QStringLiteral("errorPopup")), kServerWaitMs);
    QCOMPARE(errors.count(), 1);
    QVERIFY2(user.popupText(QStringLiteral("errorPopup")).contains(QStringLiteral("207")),
             qPrintable(user.popupText(QStringLiteral("errorPopup"))));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardEasy")), qPrintable(user.lastError()));
    keysStayIn(QStringLiteral("errorPopup"));
    if (QTest::currentTestFailed())
        return;
    m_kit->saveScreenshot(QStringLiteral("modal-install-error"));

    press(closeKey);
    QTRY_VERIFY(!m_kit->find(QStringLiteral("errorPopup"))->property("visible").toBool());
    focusBackOn(QStringLiteral("PageSetupWizardEasy"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_kit->core()->serversRepository()->serversCount(), 0);
    server.stop();
}

// A removal that fails (the server no longer answers): the removal page
// leaves and the protocol page becomes current again behind the error.
void tst_ModalKeyboard::removalErrorKeepsTheKeyboard()
{
    SshServerKit server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const QString serverId = storeKitServer(*m_kit, server);
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    WindowUser &user = *m_user;
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    m_kit->core()->serversUiController()->setProcessedServerId(serverId);
    emit pages()->goToPage(PageLoader::PageSettingsServerInfo, false);
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerInfo")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("protocolContainer%1").arg(int(DockerContainer::WireGuard))),
             qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerProtocol")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isMoving());
    QVERIFY2(user.click(QStringLiteral("removeContainerButton")), qPrintable(user.lastError()));
    // The server has gone away meanwhile: the removal fails.
    server.stop();
    QVERIFY2(user.answer(QStringLiteral("serverProtocolQuestionDrawer"), true), qPrintable(user.lastError()));

    QTRY_VERIFY_WITH_TIMEOUT(user.isOpen(QStringLiteral("errorPopup")), kServerWaitMs);
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerProtocol")), qPrintable(user.lastError()));
    keysStayIn(QStringLiteral("errorPopup"));
    if (QTest::currentTestFailed())
        return;
    press(Qt::Key_Escape);
    QTRY_VERIFY(!m_kit->find(QStringLiteral("errorPopup"))->property("visible").toBool());
    focusBackOn(QStringLiteral("PageSettingsServerProtocol"));
    // The server keeps its container.
    QVERIFY(m_kit->core()->serversRepository()->selfHostedAdminServerConfig(serverId)->containers.contains(
        DockerContainer::WireGuard));
}

// A gateway server opened from the servers list: the busy indicator shows
// while the account information is asked for, the gateway refuses, and a
// page slides in as the error opens and the busy indicator closes. The keys
// stay in the error; closed, the focus is on the page now current.
void tst_ModalKeyboard::gatewayErrorWhileThePageChanges()
{
    GatewayBuildConfig config;
    config.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    config.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig::setCurrent(config);
    GatewayController::resetSelectedProxy();
    TestGateway gateway;
    QVERIFY(gateway.start());
    auto held = std::make_unique<QObject>();
    gateway.setApiHandler([&held](const GatewayRequest &request) {
        HttpResponse reply = TestGateway::encryptedReply(
            request, QJsonObject{{"http_status", 422}, {"message", "Failed to retrieve subscription information."}},
            422);
        reply.heldBy = held.get();
        return reply;
    });
    QVERIFY(m_kit->core()->appSettingsRepository()->setGatewayEndpoint(gateway.baseUrl()));
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    WindowUser &user = *m_user;
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    emit pages()->goToPage(PageLoader::PageSettingsServersList, false);
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServersList")), qPrintable(user.lastError()));
    const QString row = user.rowShowing(QStringLiteral("serverItem"), QStringLiteral("Gateway premium"));
    QVERIFY2(!row.isEmpty(), "no gateway server row");
    QVERIFY2(user.click(row), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("busyIndicator")));
    QTRY_VERIFY_WITH_TIMEOUT(!gateway.apiRequests().isEmpty(), 20000);

    // The reply comes as a controller moves the window to another page.
    held.reset();
    emit pages()->goToPage(PageLoader::PageSettingsAbout, true);
    QTRY_VERIFY_WITH_TIMEOUT(user.isOpen(QStringLiteral("errorPopup")), 20000);
    QTRY_VERIFY(!user.isOpen(QStringLiteral("busyIndicator")));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsAbout")), qPrintable(user.lastError()));
    keysStayIn(QStringLiteral("errorPopup"));
    if (QTest::currentTestFailed())
        return;
    press(Qt::Key_Escape);
    QTRY_VERIFY(!m_kit->find(QStringLiteral("errorPopup"))->property("visible").toBool());
    focusBackOn(QStringLiteral("PageSettingsAbout"));
    GatewayBuildConfig::resetCurrent();
}

// The captcha opens over an error: the keys stay in the captcha; Escape
// closes it and they stay in the error; Escape closes that, and the control
// that had the focus before the first one opened has it again.
void tst_ModalKeyboard::twoPopupsInARow()
{
    m_kit->storeFixtureServers();
    QVERIFY2(m_user->loadActive(), qPrintable(m_user->lastError()));
    QVERIFY2(m_user->waitForPage(QStringLiteral("PageHome")), qPrintable(m_user->lastError()));
    QTRY_VERIFY(!m_user->isMoving());
    // Tab to a control of the page.
    QQuickItem *before = nullptr;
    for (int i = 0; i < 10 && !(before && currentPage()->isAncestorOf(before)); ++i) {
        press(Qt::Key_Tab);
        before = focusedControl(window());
    }
    QVERIFY(before && currentPage()->isAncestorOf(before));

    emit pages()->showErrorMessage(QStringLiteral("Server check failed"));
    keysStayIn(QStringLiteral("errorPopup"));
    // The busy indicator comes and goes over it.
    emit pages()->showBusyIndicator(true);
    QTRY_VERIFY(m_user->isOpen(QStringLiteral("busyIndicator")));
    press(Qt::Key_Tab);
    emit pages()->showBusyIndicator(false);
    QTRY_VERIFY(!m_kit->find(QStringLiteral("busyIndicator"))->property("visible").toBool());
    keysStayIn(QStringLiteral("errorPopup"));

    emit m_kit->core()->subscriptionUiController()->captchaRequired(QStringLiteral("c1"), QString(), QString());
    keysStayIn(QStringLiteral("captchaDialog"));
    m_kit->saveScreenshot(QStringLiteral("modal-two-popups"));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!m_kit->find(QStringLiteral("captchaDialog"))->property("visible").toBool());
    QVERIFY(m_user->isOpen(QStringLiteral("errorPopup")));
    keysStayIn(QStringLiteral("errorPopup"));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!m_kit->find(QStringLiteral("errorPopup"))->property("visible").toBool());
    QTRY_COMPARE(nameOf(focusedControl(window())), nameOf(before));
    QVERIFY(before->property("visualFocus").toBool());
    QCOMPARE(m_kit->core()->focusController()->rootObject(), m_kit->engine()->rootObjects().constFirst());
}

TESSARO_COMPOSITION_TEST_MAIN(tst_ModalKeyboard)
#include "tst_modalkeyboard.moc"
