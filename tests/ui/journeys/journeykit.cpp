#include "tests/ui/journeys/journeykit.h"

#include "tests/support/testenv.h"
#include "vpn/vpnconnection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace tessaro::uitest {

namespace {

// Bounds of the connection's own teardown at the end of a journey: the
// application's shutdown uses the same order (disconnect, then the thread).
constexpr int kShutdownMs = 10000;
constexpr int kThreadQuitMs = 5000;

// The item that a mouse press at the point (scene coordinates) reaches: the
// topmost visible item there that takes mouse buttons.
QQuickItem *itemTakingPress(QQuickItem *item, const QPointF &scenePoint)
{
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    const bool clipped = item->clip() && !item->contains(local);
    if (clipped)
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *found = itemTakingPress(*it, scenePoint))
            return found;
    }
    // The overlay itself lets presses through to the page; its popups are
    // its children.
    if (!item->inherits("QQuickOverlay") && item->acceptedMouseButtons() & Qt::LeftButton && item->contains(local))
        return item;
    return nullptr;
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

} // namespace

JourneyKit::JourneyKit() : m_workDir(tessaro::test::scratchDir() + QStringLiteral("/journey")) {}

JourneyKit::~JourneyKit()
{
    stop();
}

bool JourneyKit::start(QString *error)
{
    if (!m_server.start()) {
        *error = QStringLiteral("the sshd kit did not start: ") + m_server.errorString();
        return false;
    }
    const QString unavailable = tessaro::test::WireGuardNetnsKit::unavailableReason();
    if (!unavailable.isEmpty()) {
        *error = unavailable;
        return false;
    }
    if (!m_tunnelPeer.setUp(error))
        return false;
    m_service = std::make_unique<tessaro::test::ServiceStandIn>(m_workDir + QStringLiteral("/service"));
    if (!m_service->start()) {
        *error = QStringLiteral("the service stand-in did not start: ") + QString::fromUtf8(m_service->errorOutput());
        return false;
    }
    m_backend = std::make_unique<tessaro::test::TunnelBackendStandIn>(m_workDir + QStringLiteral("/tunnel"));
    m_backend->setRealTunnel(m_tunnelPeer.clientNamespace(), m_tunnelPeer.clientInterface());
    if (!m_backend->start()) {
        *error = QStringLiteral("the tunnel stand-in did not start: ") + QString::fromUtf8(m_backend->errorOutput());
        return false;
    }

    m_connection = std::make_shared<VpnConnection>();
    m_connection->moveToThread(&m_vpnThread);
    m_vpnThread.setObjectName(QStringLiteral("VpnThread"));
    m_vpnThread.start();
    m_app = std::make_unique<CompositionKit>(m_connection);
    if (!m_app->load()) {
        *error = QStringLiteral("the main window did not load");
        return false;
    }
    // The user's window is shown and has the keyboard.
    m_app->window()->requestActivate();
    if (!QTest::qWaitForWindowActive(m_app->window())) {
        *error = QStringLiteral("the main window was not shown");
        return false;
    }
    return true;
}

void JourneyKit::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_connection && m_vpnThread.isRunning()) {
        m_connection->shutdown(kShutdownMs);
        m_vpnThread.quit();
        m_vpnThread.wait(kThreadQuitMs);
    }
    m_app.reset();
    m_connection.reset();
    if (m_backend)
        m_backend->stop();
    if (m_service)
        m_service->stop();
    m_tunnelPeer.tearDown();
    m_server.stop();
}

QString JourneyKit::tunnelPeerConfigText() const
{
    const QJsonObject c = m_tunnelPeer.clientConfig();
    const auto v = [&c](const char *key) { return c.value(QLatin1String(key)).toString(); };
    return QStringLiteral("[Interface]\nPrivateKey = %1\nAddress = 10.77.0.2/32\n\n[Peer]\nPublicKey = %2\n"
                          "PresharedKey = %3\nAllowedIPs = 10.77.0.0/24\nEndpoint = 192.168.77.2:51820\n"
                          "PersistentKeepalive = 1\n")
        .arg(v("client_priv_key"), v("server_pub_key"), v("psk_key"));
}

QQuickItem *JourneyKit::usableItem(const QString &objectName)
{
    QQuickItem *item = m_app->item(objectName);
    if (!item) {
        m_lastError = QStringLiteral("no item \"%1\" is shown").arg(objectName);
        return nullptr;
    }
    if (!item->isVisible() || !item->isEnabled()) {
        m_lastError = QStringLiteral("\"%1\" is %2").arg(objectName, item->isVisible() ? QStringLiteral("disabled")
                                                                                        : QStringLiteral("hidden"));
        return nullptr;
    }
    return item;
}

bool JourneyKit::click(const QString &objectName)
{
    QQuickItem *item = usableItem(objectName);
    if (!item)
        return false;
    QQuickWindow *window = m_app->window();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), window->size()).contains(centre)) {
        // Scrolled out of the window: a user would scroll to it; the
        // item's own click stands in for that.
        if (!QMetaObject::invokeMethod(item, "clicked")) {
            m_lastError = QStringLiteral("\"%1\" is outside the window (%2,%3 in %4x%5)")
                          .arg(objectName)
                          .arg(centre.x())
                          .arg(centre.y())
                          .arg(window->width())
                          .arg(window->height());
            return false;
        }
        return true;
    }
    // What the user sees there takes the click: an item covered by a popup
    // or a drawer is not clicked.
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    QQuickItem *pressed = itemTakingPress(root, centre);
    if (pressed && !isWithin(pressed, item) && !isWithin(item, pressed)) {
        QStringList chain;
        for (QQuickItem *at = pressed; at; at = at->parentItem()) {
            if (!at->objectName().isEmpty())
                chain.append(at->objectName());
        }
        m_lastError = QStringLiteral("\"%1\" is covered by a %2 in %3")
                          .arg(objectName, QString::fromLatin1(pressed->metaObject()->className()),
                               chain.join(QLatin1Char('/')));
        return false;
    }
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool JourneyKit::focusField(const QString &objectName)
{
    if (!click(objectName))
        return false;
    QQuickWindow *window = m_app->window();
    QQuickItem *focused = window->activeFocusItem();
    QQuickItem *item = m_app->item(objectName);
    // The click put the focus into the field (or the text input inside it).
    bool inside = false;
    for (QQuickItem *at = focused; at; at = at->parentItem()) {
        if (at == item) {
            inside = true;
            break;
        }
    }
    if (!inside) {
        m_lastError = QStringLiteral("a click on \"%1\" did not focus it").arg(objectName);
        return false;
    }
    return true;
}

bool JourneyKit::typeInto(const QString &objectName, const QString &text)
{
    if (!focusField(objectName))
        return false;
    QQuickWindow *window = m_app->window();
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::keyClick(window, ch.toLatin1());
    }
    return true;
}

bool JourneyKit::pasteInto(const QString &objectName, const QString &text)
{
    if (!focusField(objectName))
        return false;
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
    return true;
}

bool JourneyKit::waitForPage(const QString &page, int timeoutMs)
{
    const QString path = CompositionKit::pagePath(page);
    // On top and settled: a page still sliding in is not where a user can
    // click it yet.
    QObject *stack = m_app->find(QStringLiteral("tabBarStackView"));
    if (tessaro::test::waitFor(
            [&] { return m_app->currentPage() == path && stack && !stack->property("busy").toBool(); }, timeoutMs))
        return true;
    m_lastError = QStringLiteral("%1 did not come; the page is %2").arg(page, m_app->currentPage());
    return false;
}

QString JourneyKit::textOf(const QString &objectName) const
{
    QObject *object = m_app->find(objectName);
    return object ? object->property("text").toString() : QString();
}

bool JourneyKit::isShown(const QString &objectName) const
{
    QQuickItem *item = m_app->item(objectName);
    return item && item->isVisible();
}

QString JourneyKit::notification() const
{
    QObject *popup = m_app->find(QStringLiteral("notificationPopup"));
    return popup && popup->property("opened").toBool() ? popup->property("text").toString() : QString();
}

bool JourneyKit::answerFileDialog(const QString &path)
{
    // The dialog is opened by the click that follows this call and waits for
    // its answer; the answer is given as soon as events run again.
    QObject *dialog = m_app->find(QStringLiteral("mainFileDialog"));
    if (!dialog) {
        m_lastError = QStringLiteral("no file dialog");
        return false;
    }
    QTimer::singleShot(0, dialog, [dialog, path] {
        dialog->setProperty("selectedFile", QUrl::fromLocalFile(path));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    return true;
}

} // namespace tessaro::uitest
